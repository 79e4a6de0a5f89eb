#!/usr/bin/env bash
# The reader alone on one core, against an earlier build's, in pairs run in
# turn (a machine whose speed drifts slows both sides of a pair alike): each
# side reads the file 5 times per run (read_timing, built in both trees).
# Prints both sides' medians and the median of the pairs' ratios, this
# build's time over the earlier one's.
# Usage: reading_pairs.sh EARLIER_READ_TIMING THIS_READ_TIMING FILE PAIRS [CORE]
set -euo pipefail
earlier=$1 this=$2 file=$3 pairs=$4 core=${5:-1}
ratios=() mine=() theirs=()
for ((k = 0; k < pairs; k++)); do
  a=$(taskset -c "$core" "$earlier" "$file" 5 | awk '{print $1}')
  b=$(taskset -c "$core" "$this" "$file" 5 | awk '{print $1}')
  theirs+=("$a") mine+=("$b")
  ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.4f", b / a}')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
printf '%s: earlier %s ms, this %s ms, ratio %s (median of %s pairs)\n' "$(basename "$file")" \
  "$(median "${theirs[@]}")" "$(median "${mine[@]}")" "$(median "${ratios[@]}")" "$pairs"
