#!/usr/bin/env bash
# The reader alone on one core, against an earlier build's, in pairs run in
# turn (a machine whose speed drifts slows both sides of a pair alike): each
# side reads the file 5 times per run (read_timing, built in both trees).
# Prints both sides' medians and the median of the pairs' ratios, this
# build's time over the earlier one's: of the wall clock, and of the
# processor time each spent itself (steadier where others share the cores).
# Usage: reading_pairs.sh EARLIER_READ_TIMING THIS_READ_TIMING FILE PAIRS [CORE]
set -euo pipefail
earlier=$1 this=$2 file=$3 pairs=$4 core=${5:-1}
ratios=() mine=() theirs=() own_ratios=()
for ((k = 0; k < pairs; k++)); do
  read -r a a_own _ < <(taskset -c "$core" "$earlier" "$file" 5)
  read -r b b_own _ < <(taskset -c "$core" "$this" "$file" 5)
  theirs+=("$a") mine+=("$b")
  ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.4f", b / a}')")
  own_ratios+=("$(awk -v a="$a_own" -v b="$b_own" 'BEGIN {printf "%.4f", b / a}')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
printf '%s: earlier %s ms, this %s ms, ratio %s; processor time ratio %s (medians of %s pairs)\n' \
  "$(basename "$file")" "$(median "${theirs[@]}")" "$(median "${mine[@]}")" "$(median "${ratios[@]}")" \
  "$(median "${own_ratios[@]}")" "$pairs"
