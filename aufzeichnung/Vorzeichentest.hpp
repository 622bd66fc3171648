#pragma once

// The exact two-sided sign test, for counts of paired runs: how likely a
// split of the runs that differ at least as uneven as the one seen is when
// either side is as likely as the other. Over 65536 runs the probability
// can lie far below the smallest double (2^-65535 where every run goes one
// way), so it is kept with an exponent of its own.

#include <string>

// wert * 2^zweierexponent.
struct Wahrscheinlichkeit {
  double wert = 1.0;
  long long zweierexponent = 0;
};

// p = min(1, 2 P(X <= min(eins, anderes))) for X ~ Binomial(eins + anderes,
// 1/2); exactly 1 where the two counts differ by at most 1, both 0 included.
// The tail's terms are summed one by one, each the one before times
// (n - i) / (i + 1): exact while they and the sum fit into a double's 53
// bits (counts together up to about 50), and otherwise within about
// min(eins, anderes) * 2.2e-16 of p, relatively. Counts of runs, not
// negative; the cost grows with the smaller one.
Wahrscheinlichkeit Vorzeichentest(long long eins, long long anderes);

// p in (0, 1] with three significant digits, rounded half to even: "1" for
// exactly 1; "0.0421" and "0.500" down to 0.001; below, "4.21e-05" and
// "3.21e-4567", the exponent of at least two digits. The same text on every
// machine: only the exactly rounded operations of IEEE doubles decide it.
std::string Drei_stellen(Wahrscheinlichkeit p);
