#!/usr/bin/env bash
# Configures the build folder of a CMake preset (CMakePresets.json) after
# installing the dependency sets it needs (install_deps.sh). CMake's own
# progress is shown only when configuring fails; its warnings and errors
# show as they come.
# Usage: configure.sh PRESET "SET..." [CMAKE_OPTION]...
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
sets=$2
shift 2

# shellcheck disable=SC2086  # the sets are words
bash scripts/install_deps.sh $sets
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cmake --preset "$preset" "$@" > "$log"; then
  cat "$log" >&2
  exit 1
fi
