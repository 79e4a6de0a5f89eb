#!/usr/bin/env bash
# Installs the built program and its manual page (CMake's install rules).
# Usage: install_program.sh BUILD_FOLDER PREFIX [DESTDIR]
# Where the folder is not writable, it installs through sudo when that needs
# no password, and otherwise says how to install.
set -euo pipefail
build=$1
prefix=$2
export DESTDIR=${3:-}

# The nearest folder that exists is the one that must be writable.
target=$DESTDIR$prefix
while [ ! -d "$target" ]; do target=$(dirname "$target"); done

as_root=()
if [ ! -w "$target" ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo -n --preserve-env=DESTDIR)
  else
    echo "frq_ratio: $target is not writable; install as root:  sudo make install PREFIX=$prefix" >&2
    echo "frq_ratio: or into your home folder, no root needed:  make install PREFIX=\$HOME/.local" >&2
    exit 1
  fi
fi
"${as_root[@]}" cmake --install "$build" --prefix "$prefix"
# A program under a prefix of one's own runs by name only from a folder on
# the PATH.
case ":$PATH:" in
  *":$prefix/bin:"*) ;;
  *) [ -z "$DESTDIR" ] && echo "frq_ratio: $prefix/bin is not on your PATH; run $prefix/bin/frq_ratio, or add that folder to PATH" ;;
esac
