#!/usr/bin/env python3
"""Writes a look-alike universal file of functions (datasets 58) for the
recipe tests, in every data form: real or complex ordinates, single or
double precision, abscissas in the data or evenly spaced, as measuring
programs write them; with other datasets before and between, and line ends
as asked. Beside it, for each dataset 58 in turn, FILE.N.txt holds the
frequencies and the ordinates' magnitudes that the file holds, as exact
as Python reads them back from the file's own text: what a recipe that
takes dataset N out must give.

Usage: make_universal_file.py FILE [crlf] [bare] [small]
  crlf: lines end in CR LF; bare: the file starts with its first dataset 58
  (no datasets of units and header before it); small: a few points each.
"""
import math
import sys

# Fortran's list of fields of each form: the numbers a data line holds and
# each one's width, by (ordinate type, evenly spaced).
#   2 real single, 4 real double, 5 complex single, 6 complex double.
FIELDS = {
    (2, True): ["%13.5E"] * 6,
    (2, False): ["%13.5E"] * 6,
    (4, True): ["%20.12E"] * 4,
    (4, False): ["%13.5E", "%20.12E"] * 2,
    (5, True): ["%13.5E"] * 6,
    (5, False): ["%13.5E"] * 6,
    (6, True): ["%20.12E"] * 4,
    (6, False): ["%13.5E", "%20.12E", "%20.12E"],
}


def header_dataset(number, lines):
    return ["%6d" % -1, "%6d" % number] + lines + ["%6d" % -1]


def function_dataset(title, kind, even, frequencies, values):
    """values: reals, or (real, imaginary) pairs for a complex kind."""
    complex_kind = kind in (5, 6)
    count = len(frequencies)
    start = frequencies[0] if even else 0.0
    step = frequencies[1] - frequencies[0] if even else 0.0
    lines = ["%6d" % -1, "%6d" % 58, title, "NONE", "13-DEC-26 08:00:00", "Look-alike for the recipe tests", "NONE"]
    lines.append("%5d%10d%5d%10d %-10s%10d%4d %-10s%10d%4d" % (9, 1, 1, 0, "RESP", 1, 3, "NONE", 0, 0))
    lines.append("%10d%10d%10d%13.5E%13.5E%13.5E" % (kind, count, 1 if even else 0, start, step, 0.0))
    lines.append("%10d%5d%5d%5d %-20s %-20s" % (18, 0, 0, 0, "Frequency", "Hz"))
    lines.append("%10d%5d%5d%5d %-20s %-20s" % (12, 1, 0, 0, "Acceleration", "g^2/Hz"))
    lines.append("%10d%5d%5d%5d %-20s %-20s" % (0, 0, 0, 0, "NONE", "NONE"))
    lines.append("%10d%5d%5d%5d %-20s %-20s" % (0, 0, 0, 0, "NONE", "NONE"))
    numbers = []
    for f, v in zip(frequencies, values):
        if not even:
            numbers.append(f)
        numbers.extend(v if complex_kind else [v])
    fields = FIELDS[(kind, even)]
    texts = []
    line = ""
    for i, x in enumerate(numbers):
        text = fields[i % len(fields)] % x
        texts.append(text)
        line += text
        if i % len(fields) == len(fields) - 1:
            lines.append(line)
            line = ""
    if line:
        lines.append(line)
    lines.append("%6d" % -1)
    # What the file holds, read back from its own text.
    read = [float(t) for t in texts]
    per = (1 if even else 2) + (1 if complex_kind else 0)
    points = []
    for i in range(count):
        group = read[i * per:(i + 1) * per]
        x = float("%13.5E" % start) + i * float("%13.5E" % step) if even else group[0]
        y = group[-2:] if complex_kind else group[-1:]
        points.append((x, math.sqrt(sum(c * c for c in y))))
    return lines, points


def spectrum(count, first, last, seed):
    """Frequencies spaced evenly from first to last, and a smooth response
    with a resonance, the same for a seed."""
    step = (last - first) / (count - 1)
    frequencies = [first + i * step for i in range(count)]
    real = []
    complex_values = []
    for f in frequencies:
        r = 1.0 / complex(1.0 - (f / (300.0 + 40 * seed)) ** 2, 0.05 * f / 300.0)
        complex_values.append((r.real * (1 + seed), r.imag * (1 + seed)))
        real.append(abs(r) ** 2 * (0.5 + seed))
    return frequencies, real, complex_values


def main():
    name = sys.argv[1]
    crlf = "crlf" in sys.argv[2:]
    lines = [] if "bare" in sys.argv[2:] else header_dataset(151, ["look-alike.uff", "NONE", "frq_ratio tests", "13-DEC-26 08:00:00", "NONE",
                                 "13-DEC-26 08:00:00", "NONE"])
    lines += [] if "bare" in sys.argv[2:] else header_dataset(164, ["%10d%-20s%10d" % (1, "SI", 2), "%25.16E%25.16E%25.16E" % (1.0, 1.0, 1.0),
                                  "%25.16E" % 0.0])
    # Each form once, abscissas evenly spaced and in the data by turns, at
    # frequencies that differ between datasets.
    forms = [(5, False), (2, True), (6, True), (4, False), (5, True), (2, False), (6, False), (4, True)]
    for n, (kind, even) in enumerate(forms, start=1):
        count = 3 + n if "small" in sys.argv[2:] else 37 + 5 * n
        frequencies, real, complex_values = spectrum(count, 2.0 + n, 1000.0 - 3 * n, n)
        values = complex_values if kind in (5, 6) else real
        title = "Look-alike %d: %s, %s" % (n, {2: "real", 4: "real double", 5: "complex", 6: "complex double"}[kind],
                                          "even" if even else "uneven")
        data, points = function_dataset(title, kind, even, frequencies, values)
        lines += data
        with open("%s.%d.txt" % (name, n), "w") as out:
            for x, y in points:
                out.write("%r %r\n" % (x, y))
        if n == 4:
            lines += header_dataset(1858, ["%12d" % 1] + ["%12d" % 0] * 3)
    end = "\r\n" if crlf else "\n"
    with open(name, "w", newline="") as out:
        out.write(end.join(lines) + end)


if __name__ == "__main__":
    main()
