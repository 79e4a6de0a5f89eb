#!/usr/bin/python3
"""The same job done with numpy, as a yardstick for the whole-run benchmark:
read the three names from standard input, load both files, take the response
at each excitation frequency it covers (a point within 0.0001 Hz, else linear
interpolation), divide, and save the result lines."""
import sys

import numpy as np


def main():
    names = sys.stdin.read().split()
    response = np.fromfile(names[0], sep=" ").reshape(-1, 2)
    excitation = np.fromfile(names[1], sep=" ").reshape(-1, 2)
    fr, ar = response[:, 0], response[:, 1]
    fe, ae = excitation[:, 0], excitation[:, 1]
    covered = (fe > fr[0] - 0.0001) & (fe < fr[-1] + 0.0001) & (np.abs(ae) > 1e-50)
    f = fe[covered]
    k = np.clip(np.searchsorted(fr, f), 1, len(fr) - 1)
    near = np.where(np.abs(fr[k - 1] - f) < np.abs(fr[k] - f), k - 1, k)
    at = np.where(np.abs(fr[near] - f) < 0.0001, ar[near], np.interp(f, fr, ar))
    np.savetxt(names[2], np.column_stack((f, at / ae[covered])), fmt="%14.5e %14.4e ", newline="\r\n")


main()
