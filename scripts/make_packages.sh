#!/usr/bin/env bash
# Packs what the install rules install: the Debian package from the Linux
# build, the zip from the Windows build. Both land in BUILD_FOLDER/packages.
# Usage: make_packages.sh BUILD_FOLDER WINDOWS_BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
for config in "$build/CPackConfig.cmake" "$windows/CPackConfig.cmake"; do
  log=$(mktemp)
  if ! cpack --config "$config" -B "$build/packages" > "$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
  sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$log"
  rm -f "$log"
done
