#!/usr/bin/env bash
# Times the conversions and whole program runs on 1,000,000-point files, as
# a user scripts it (answers piped in), beside two peers doing the same job:
# a plain fscanf/fprintf program and a numpy script. Build first: make
# benchmark does.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/benchmarks
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== Rendering one result line (render_e x2 vs snprintf)"
"$bin/rendering_benchmark" --benchmark_min_time=0.5 2>/dev/null | grep BM_
echo "== Reading 25 MB: a 1,000,000-point file (read_spectrum_table vs fscanf), then hostile shapes"
"$bin/reading_benchmark" 2>/dev/null | grep BM_

answers=$'response.txt excitation.txt result.txt\n'
seconds() { echo "$1" | awk '{print $1}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

# The last five responses do not ascend; each should take about as long as
# typical.
typical=""
for kind in typical below zeros descending swapped sweeps zigzag shuffled; do
  mkdir -p "$work/$kind"
  "$bin/make_spectrum_files" "$kind" "$work/$kind"
  figures=$("$bin/time_program" 5 "$work/$kind" "$answers" "$PWD/build/frq_ratio")
  [ -n "$typical" ] || typical=$(seconds "$figures")
  printf '== Whole run, %-10s frq_ratio:  %s  (%sx typical)\n' "$kind" "$figures" \
    "$(ratio "$(seconds "$figures")" "$typical")"
done

# The peers on the typical files, in the same run.
plain=$("$bin/time_program" 3 "$work/typical" "$answers" "$PWD/$bin/fscanf_division")
printf '== Whole run, typical    fscanf/fprintf program:  %s  (frq_ratio %sx faster)\n' "$plain" \
  "$(ratio "$(seconds "$plain")" "$typical")"
numpy=$("$bin/time_program" 3 "$work/typical" "$answers" "$PWD/benchmarks/numpy_division.py")
printf '== Whole run, typical    numpy script:            %s  (frq_ratio %sx faster)\n' "$numpy" \
  "$(ratio "$(seconds "$numpy")" "$typical")"
