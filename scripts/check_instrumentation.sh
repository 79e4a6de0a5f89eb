#!/usr/bin/env bash
# Fails unless the sanitizer or fuzz build really instruments the program's
# own code: a sanitizer flag that reaches only the test files proves nothing
# about the library and the program they exist to check.
# Usage: check_instrumentation.sh BUILD_FOLDER sanitize|fuzz
set -euo pipefail
build=$1
kind=$2
failed=0

fail() {
  echo "not instrumented: $*" >&2
  failed=1
}

missing_in() {  # LIBRARY OBJECT FOUND WHAT
  if [ -n "$2" ] && [ "$3" -eq 0 ]; then fail "$(basename "$1"): $2 has no $4"; fi
}

# Each object of the library must call into the runtime named by PATTERN.
every_object_has() {  # LIBRARY PATTERN WHAT
  local library=$1 pattern=$2 what=$3 object="" line found=0 objects=0
  while IFS= read -r line; do
    if [[ $line =~ ^(.*\.o):$ ]]; then
      missing_in "$library" "$object" "$found" "$what"
      object=${BASH_REMATCH[1]}
      found=0
      objects=$((objects + 1))
    elif [[ $line =~ $pattern ]]; then
      found=1
    fi
  done < <(nm "$library" 2>/dev/null)
  missing_in "$library" "$object" "$found" "$what"
  [ "$objects" -gt 0 ] || fail "$library holds no objects"
}

# The coverage counters libFuzzer reads are a section of their own in each
# instrumented object.
every_object_has_section() {  # LIBRARY SECTION
  local library=$1 section=$2 object="" line found=0
  while IFS= read -r line; do
    if [[ $line =~ ^(.*\.o):[[:space:]]+file\ format ]]; then
      missing_in "$library" "$object" "$found" "$section section"
      object=${BASH_REMATCH[1]}
      found=0
    elif [[ $line == *" $section "* ]]; then
      found=1
    fi
  done < <(objdump -h "$library")
  missing_in "$library" "$object" "$found" "$section section"
}

# grep reads to the end (no -q): an early exit would fail nm with SIGPIPE.
has_symbol() {  # FILE PATTERN
  nm "$1" 2>/dev/null | grep -E "$2" >/dev/null
}

program_has() {  # PROGRAM PATTERN WHAT
  has_symbol "$1" "$2" || fail "$(basename "$1") has no $3"
}

library=$build/libfrq_core.a
program=$build/frq_ratio
for file in "$library" "$program"; do
  [ -f "$file" ] || { echo "missing $file: build it first" >&2; exit 1; }
done

asan=' (U|T|t|W|w) __asan_'
ubsan=' (U|T|t|W|w) __ubsan_handle_'
every_object_has "$library" "$asan" "AddressSanitizer calls"
program_has "$program" "$asan" "AddressSanitizer calls"
program_has "$program" "$ubsan" "UndefinedBehaviorSanitizer checks"
# Some small objects have nothing UndefinedBehaviorSanitizer checks; the
# library as a whole must.
has_symbol "$library" "$ubsan" || fail "$(basename "$library") has no UndefinedBehaviorSanitizer checks"

case $kind in
  sanitize)
    # The end-to-end tests must start this program, not one built elsewhere.
    for test in dialogue_test key_wait_test; do
      binary=$build/tests/$test
      [ -f "$binary" ] || { fail "$binary is not built"; continue; }
      grep -aqF "$(cd "$build" && pwd)/frq_ratio" "$binary" || fail "$test does not run $program"
    done
    ;;
  fuzz)
    every_object_has_section "$library" __sancov_cntrs
    # An object with no comparison of its own (a few calls passed on) has no
    # comparison to trace; the library as a whole must.
    has_symbol "$library" ' U __sanitizer_cov_trace_(const_)?cmp' ||
      fail "$(basename "$library") has no comparison tracing"
    for target in "$build"/fuzz/fuzz_*; do
      [ -x "$target" ] || continue
      program_has "$target" ' (T|t) LLVMFuzzerRunDriver' "libFuzzer"
    done
    ;;
  *)
    echo "usage: $0 BUILD_FOLDER sanitize|fuzz" >&2
    exit 2
    ;;
esac

if [ "$failed" -ne 0 ]; then
  echo "$build: the $kind build does not instrument the program's own code" >&2
  exit 1
fi
case $kind in
  sanitize) echo "$build: library, program and the tests' program instrumented for the sanitizers" ;;
  fuzz) echo "$build: library and program instrumented for the sanitizers and fuzzing" ;;
esac
