#!/usr/bin/env bash
# Configures a build folder only when it must: the first time, or when an
# option asked for differs from the folder's cache. Before configuring it
# installs the dependency sets named (install_deps.sh), so an up-to-date
# folder costs no look-up at all.
# Usage: configure.sh BUILD_FOLDER "SET..." [-DNAME=VALUE | first:-DNAME=VALUE]...
#   first:-DNAME=VALUE applies only when the folder is configured the first
#   time (make run leaves the tests as make test last set them).
# CMake's own progress goes to BUILD_FOLDER/configure.log, shown on failure;
# its warnings and errors show as they come.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
sets=$2
shift 2

cache=$build/CMakeCache.txt
options=()
first_options=()
current=1
[ -f "$cache" ] || current=0
for argument; do
  if [[ $argument == first:* ]]; then
    first_options+=("${argument#first:}")
    continue
  fi
  options+=("$argument")
  if [[ $argument =~ ^-D([A-Za-z0-9_]+)=(.*)$ ]] && [ "$current" -eq 1 ]; then
    name=${BASH_REMATCH[1]}
    value=${BASH_REMATCH[2]}
    line=$(grep -m1 -E "^$name(:[A-Z]+)?=" "$cache" || true)
    [ -n "$line" ] && [ "${line#*=}" = "$value" ] || current=0
  fi
done
[ "$current" -eq 1 ] && exit 0

# shellcheck disable=SC2086  # the sets are words
bash scripts/install_deps.sh $sets
[ -f "$cache" ] || options=("${first_options[@]}" "${options[@]}")
mkdir -p "$build"
if ! cmake -S . -B "$build" "${options[@]}" > "$build/configure.log"; then
  cat "$build/configure.log" >&2
  exit 1
fi
