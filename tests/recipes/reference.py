#!/usr/bin/env python3
"""The recipe tests' own computation, apart from the recipes and the
program: two files of numbers compared, and a division done the plain way.
Each prints the first difference it finds and ends with status 1.

  reference.py same GOT EXPECTED [GOT EXPECTED]...
      each two files hold the same points, within 1e-12 of each value
  reference.py divide RESPONSE EXCITATION RESULT
      RESULT is the response divided by the excitation: a line for each
      excitation point inside the response's range whose amplitude is above
      1e-50 in magnitude, the response taken at an equal frequency (within
      0.0001 Hz) or interpolated linearly between the two points around it,
      the frequency to the 6 digits and the ratio to the 5 digits printed
  reference.py turned RESPONSE EXCITATION RESULT
      the same division turned over, excitation by response, from the ratio
      as printed: to 1.2e-4 of each ratio
  reference.py loglog PROFILE MEASURED RESULT
      RESULT is MEASURED divided by PROFILE interpolated linearly in
      log(amplitude) over log(frequency), at each measured frequency inside
      the profile's range
"""
import math
import sys


def points(name):
    """The file's numbers, two at a time."""
    with open(name) as f:
        numbers = [float(w) for w in f.read().split()]
    return list(zip(numbers[0::2], numbers[1::2]))


def close(a, b, relative):
    return abs(a - b) <= relative * max(abs(a), abs(b)) or (a == 0 and b == 0)


def same(got, expected):
    g, e = points(got), points(expected)
    for i, (p, q) in enumerate(zip(g, e)):
        if not (close(p[0], q[0], 1e-12) and close(p[1], q[1], 1e-12)):
            print("%s: point %d: %r, where %r was due" % (got, i + 1, p, q))
            return 1
    if len(g) != len(e):
        print("%s: %d points, where %d were due" % (got, len(g), len(e)))
        return 1
    return 0


def all_same(names):
    return max(same(got, expected) for got, expected in zip(names[0::2], names[1::2]))


def linear(response, f):
    for rf, ra in response:
        if abs(rf - f) <= 1e-4:
            return ra
    for (f0, a0), (f1, a1) in zip(response, response[1:]):
        if f0 < f < f1:
            return a0 + (a1 - a0) * (f - f0) / (f1 - f0)
    return None


def loglog(profile, f):
    for (f0, a0), (f1, a1) in zip(profile, profile[1:]):
        if f0 <= f <= f1:
            t = math.log(f / f0) / math.log(f1 / f0)
            return a0 * math.exp(t * math.log(a1 / a0))
    return None


def compare_result(due, result, ratio_digits=6e-5):
    """due: (frequency, ratio) pairs; result: the result file's name."""
    got = points(result)
    for i, ((f, r), (gf, gr)) in enumerate(zip(due, got)):
        # The result prints 6 digits of the frequency and 5 of the ratio.
        if not (close(f, gf, 6e-6) and close(r, gr, ratio_digits)):
            print("line %d: %r %r, where %r %r was due" % (i + 1, gf, gr, f, r))
            return 1
    if len(got) != len(due) or not due:
        print("%d lines, where %d were due" % (len(got), len(due)))
        return 1
    return 0


def divide(response, excitation, result, turned=False):
    r = points(response)
    due = []
    for f, a in points(excitation):
        value = linear(r, f)
        if value is not None and abs(a) > 1e-50:
            due.append((f, a / value if turned else value / a))
    return compare_result(due, result, 1.2e-4 if turned else 6e-5)


def divide_by_profile(profile, measured, result):
    p = points(profile)
    due = []
    for f, a in points(measured):
        value = loglog(p, f)
        if value is not None:
            due.append((f, a / value))
    return compare_result(due, result)


def main():
    what = sys.argv[1]
    if what == "same":
        return all_same(sys.argv[2:])
    if what == "divide":
        return divide(sys.argv[2], sys.argv[3], sys.argv[4])
    if what == "turned":
        return divide(sys.argv[2], sys.argv[3], sys.argv[4], turned=True)
    if what == "loglog":
        return divide_by_profile(sys.argv[2], sys.argv[3], sys.argv[4])
    print("unknown check " + what)
    return 2


if __name__ == "__main__":
    sys.exit(main())
