#!/usr/bin/env bash
# The examples give what the README's first run says they give.
# Usage: run_examples_test.sh EXAMPLES_FOLDER FRQ_RATIO
set -uo pipefail
examples=$(cd "$1" && pwd)
program=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

run() {  # RESPONSE EXCITATION RESULT
  (cd "$work" && printf '%s %s %s\n' "$examples/$1" "$examples/$2" "$3" | setsid -w "$program" > "$3.console")
}

run resp.txt exc.txt out.txt || fail "the small example ended with exit status $?"
[ "$(cat "$work/out.txt")" = $'  1.50000e+001    2.0000e+000 \r\n  2.50000e+001    2.0000e+000 \r' ] ||
  fail "the small example's result differs"

run bracket_response.txt bracket_excitation.txt bracket_ratio.txt || fail "the bracket ended with exit status $?"
report=$(grep -A 3 'number of points' "$work/bracket_ratio.txt.console" | tr -s ' \n' ' ')
[ "$report" = " number of points = 993 starting frequency = 2 ending frequency = 250 -- number of points = 391 starting frequency = 5 ending frequency = 200 " ] ||
  fail "the bracket's report differs: $report"
[ "$(wc -l < "$work/bracket_ratio.txt")" -eq 391 ] || fail "the bracket's result does not have 391 lines"
for line in '  5.00000e+000    1.0144e+000 ' '  4.20000e+001    1.0050e+001 ' '  2.00000e+002    5.1086e-002 '; do
  grep -qxF "$line"$'\r' "$work/bracket_ratio.txt" || fail "the bracket's result lacks the line \"$line\""
done
# The peak is where the README says.
peak=$(sort -g -k2 "$work/bracket_ratio.txt" | tail -1 | tr -d '\r')
[ "$peak" = '  4.20000e+001    1.0050e+001 ' ] || fail "the bracket's peak is \"$peak\""
[ "$failed" -eq 0 ] && echo "ok: both examples"
exit "$failed"
