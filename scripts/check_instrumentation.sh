#!/usr/bin/env bash
# Fails unless every object of the program's own code, the library's and the
# entry's, calls AddressSanitizer and, in the fuzz build, counts coverage for
# libFuzzer: flags that reached only the tests would prove nothing about the
# code the tests exist to check. An object of data alone (a table) has no
# code to count coverage of.
# Usage: check_instrumentation.sh BUILD_FOLDER sanitize|fuzz
set -euo pipefail
build=$1
marks=(__asan_)
[ "$2" = fuzz ] && marks+=(__sanitizer_cov_8bit_counters_init)

objects=$(find "$build/CMakeFiles/frq_core.dir" "$build/CMakeFiles/frq_ratio.dir" -name '*.o')
[ -n "$objects" ] || { echo "$build holds no objects of the program: build it first" >&2; exit 1; }
failed=0
for object in $objects; do
  symbols=$(nm "$object")
  own_code=$(nm --defined-only "$object" | awk '$2 ~ /^[Tt]$/ && $3 !~ /^(asan|sancov)\./')
  for mark in "${marks[@]}"; do
    [ "$mark" = __asan_ ] || [ -n "$own_code" ] || continue
    [[ $symbols == *"$mark"* ]] || { echo "not instrumented: $object has no $mark" >&2; failed=1; }
  done
done
[ "$failed" -eq 0 ] || exit 1
echo "$build: the library and the program instrumented ($(wc -w <<< "$objects") objects)"
