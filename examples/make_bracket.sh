#!/bin/sh
# Makes the bracket example: a bracket with one resonance at 42 Hz and 5 %
# damping, driven at its base by a shaker whose level ripples around 0.5 g.
# The response is its acceleration in g at 0.25 Hz steps from 2 to 250 Hz;
# the excitation is the shaker's level at 0.5 Hz steps from 5 to 200 Hz.
# Their ratio is the bracket's transmissibility.
cd "$(dirname "$0")" || exit 1
awk 'function level(f) { return 0.5 * (1 + 0.03 * sin(2 * pi * f / 23)) }
     function transmissibility(f,  r, d) {
       r = f / 42; d = 2 * 0.05 * r
       return sqrt((1 + d * d) / ((1 - r * r) ^ 2 + d * d))
     }
     BEGIN {
       pi = atan2(0, -1)
       for (i = 0; i <= 992; i++) { f = 2 + i * 0.25; printf "%.2f %.6g\n", f, level(f) * transmissibility(f) > "bracket_response.txt" }
       for (i = 0; i <= 390; i++) { f = 5 + i * 0.5; printf "%.1f %.6g\n", f, level(f) > "bracket_excitation.txt" }
     }'
