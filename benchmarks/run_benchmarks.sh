#!/usr/bin/env bash
# Times the conversions and whole program runs on 1,000,000-point files, as
# a user scripts it (answers piped in), beside two peers doing the same job:
# a plain fscanf/fprintf program and a numpy script. Build first: make
# benchmark does, in build-benchmark. Usage: run_benchmarks.sh [PROGRAM]
# (another frq_ratio to time, such as an earlier build;
# build-benchmark/frq_ratio by default)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build-benchmark/benchmarks
make_spectrum_files=build-benchmark/tests/tools/make_spectrum_files
program=$(realpath "${1:-build-benchmark/frq_ratio}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== Rendering one result line (render_e x2 vs snprintf)"
"$bin/rendering_benchmark" --benchmark_min_time=0.5 2>/dev/null | grep BM_
echo "== Reading 1,000,000-point files (read_spectrum_table vs fscanf; %.6e, %.18e, %.17g), then 25 MB of hostile shapes"
"$bin/reading_benchmark" 2>/dev/null | grep BM_

answers=$'response.txt excitation.txt result.txt\n'
seconds() { echo "$1" | awk '{print $1}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

# The last five responses do not ascend; each should take about as long as
# typical.
typical=""
for kind in typical below zeros descending swapped sweeps zigzag shuffled; do
  mkdir -p "$work/$kind"
  "$make_spectrum_files" "$kind" "$work/$kind"
  figures=$("$bin/time_program" 5 "$work/$kind" "$answers" "$program")
  [ -n "$typical" ] || typical=$(seconds "$figures")
  printf '== Whole run, %-11s frq_ratio:  %s  (%sx typical)\n' "$kind" "$figures" \
    "$(ratio "$(seconds "$figures")" "$typical")"
done

# The peers on the same files, each run in turn with frq_ratio (a machine
# whose speed drifts slows both sides of a pair alike): the typical files,
# then the same points in full precision ("%.18e" as numpy.savetxt writes,
# "%.17g"). The ratio is the median of the pairs'.
side_by_side() {
  local folder=$1 label=$2 runs=$3 name=$4 peer=$5
  local out
  out=$("$bin/time_program" "$runs" "$folder" "$answers" "$program" "$peer")
  printf '== Whole run, %-11s in turn with the %s, %s pairs: frq_ratio %sx faster\n' "$label" "$name" "$runs" \
    "$(sed -n 3p <<< "$out")"
  printf '   frq_ratio:  %s\n   %s:  %s\n' "$(sed -n 1p <<< "$out")" "$name" "$(sed -n 2p <<< "$out")"
}
peers() {
  side_by_side "$1" "$2" 5 "fscanf/fprintf program" "$PWD/$bin/fscanf_division"
  side_by_side "$1" "$2" 3 "numpy script" "$PWD/benchmarks/numpy_division.py"
}
peers "$work/typical" typical
for shape in e18 g17; do
  mkdir -p "$work/$shape"
  "$make_spectrum_files" typical "$work/$shape" "$shape"
  figures=$("$bin/time_program" 5 "$work/$shape" "$answers" "$program")
  printf '== Whole run, %-11s frq_ratio:  %s  (%sx typical)\n' "typical-$shape" "$figures" \
    "$(ratio "$(seconds "$figures")" "$typical")"
  peers "$work/$shape" "typical-$shape"
done

echo "== This machine's limits per stage, on the typical files (the conversions and the rendering: above)"
"$bin/stage_limits" "$work/typical/response.txt" "$work/typical/excitation.txt" "$work"
