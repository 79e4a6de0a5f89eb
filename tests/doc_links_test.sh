#!/usr/bin/env bash
# Every link between the project's documents leads somewhere: the file it
# names exists, and a #part of a Markdown file is one of its headings, as
# the heading's anchor is made on the web (lower case, punctuation but - and
# _ dropped, each blank a -). The README's table leads into the guide by
# such anchors; a heading renamed there would leave the row leading nowhere.
# Usage: doc_links_test.sh DOCUMENT...
set -uo pipefail
failed=0

anchors() {  # MARKDOWN_FILE: one anchor a line
  awk '/^```/ { fenced = !fenced; next }
       !fenced && /^#+ / {
         h = $0; sub(/^#+ /, "", h); h = tolower(h)
         gsub(/[^a-z0-9 _-]/, "", h); gsub(/ /, "-", h)
         n = seen[h]++; print (n ? h "-" n : h)
       }' "$1"
}

# Each file's anchors, made once.
declare -A known

for document in "$@"; do
  folder=$(dirname "$document")
  # Links outside fenced blocks and code spans: [text](target).
  links=$(awk '/^```/ { fenced = !fenced; next }
               !fenced { gsub(/`[^`]*`/, ""); while (match($0, /\]\([^)]+\)/)) {
                 print substr($0, RSTART + 2, RLENGTH - 3); $0 = substr($0, RSTART + RLENGTH) } }' "$document")
  count=0
  while IFS= read -r link; do
    [ -n "$link" ] || continue
    case $link in http://* | https://* | mailto:*) continue ;; esac
    path=${link%%#*}
    anchor=
    [[ $link == *"#"* ]] && anchor=${link#*#}
    target=$document
    [ -z "$path" ] || target=$folder/$path
    count=$((count + 1))
    if [ ! -e "$target" ]; then
      echo "FAILED: $document links to $link: no file $target" >&2
      failed=1
    elif [ -n "$anchor" ] && { [ -n "${known[$target]+set}" ] || known[$target]=$(anchors "$target"); } &&
        ! grep -qxF -- "$anchor" <<< "${known[$target]}"; then
      echo "FAILED: $document links to $link: $target has no heading of that anchor" >&2
      failed=1
    fi
  done <<< "$links"
  echo "$document: $count links checked"
done
exit "$failed"
