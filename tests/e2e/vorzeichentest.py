"""The exact two-sided sign test in exact rational arithmetic, independent of
the program's: p = min(1, 2 P(X <= min(a, b))) for X ~ Binomial(a + b, 1/2),
and p as the program prints it, three significant digits rounded half to
even.

As a script: reads lines "a b p" (the program's counts and its p) and fails
on the first p that differs from this one.
"""
import math
import sys
from fractions import Fraction


def p_wert(a, b):
    n, k = a + b, min(a, b)
    # The tail's binomial coefficients one from the other; the last is
    # checked against math.comb.
    c, schwanz = 1, 1
    for i in range(k):
        c = c * (n - i) // (i + 1)
        schwanz += c
    assert c == math.comb(n, k)
    return min(Fraction(1), Fraction(2 * schwanz, 2 ** n))


def drei_stellen(p):
    if p == 1:
        return "1"
    d = math.floor((p.numerator.bit_length() - p.denominator.bit_length()) * math.log10(2)) - 1
    while Fraction(10) ** (d + 1) <= p:
        d += 1
    while Fraction(10) ** d > p:
        d -= 1
    # round() of a Fraction rounds half to even.
    m = round(p / Fraction(10) ** (d - 2))
    if m == 1000:
        m, d = 100, d + 1
    z = str(m)
    if d >= 0:
        return z[0] + "." + z[1:]
    if d >= -3:
        return "0." + "0" * (-d - 1) + z
    return "%s.%se-%02d" % (z[0], z[1:], -d)


if __name__ == "__main__":
    gesehen = 0
    for zeile in sys.stdin:
        a, b, ist = zeile.split()
        soll = drei_stellen(p_wert(int(a), int(b)))
        if ist != soll:
            sys.exit("%s against %s: p = %s, exactly %s" % (a, b, ist, soll))
        gesehen += 1
    if gesehen == 0:
        sys.exit("no p-value to check")
