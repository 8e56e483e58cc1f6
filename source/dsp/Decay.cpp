// The two decays, with the chain at one coefficient a = (1 - p) / (1 + p):
//
// The loop. An all-pass chain has unit gain at every frequency, so the loop
// gives back `feedback` of what it got on each round trip; a round trip takes
// one sample plus the chain's group delay, which is largest at DC:
// n (1 + a) / (1 - a) = n / p. The slowest part of the ring therefore falls
// by a factor `feedback` every 1 + n / p samples.
//
// The chain. n first-order sections with their pole at a ring, for large t,
// as (1 - a^2)^n C(t - 1, n - 1) a^(t - n); what is still to come after t
// (the end of a held input) is that over (1 - a). Found by bisection past the
// envelope's peak.
//
// Measured against the real chains (a held input, then silence, until the
// output is 120 dB below where it was), this is never short and is within
// a few per cent from 50 % feedback up; at few poles and little feedback,
// where the two decays overlap instead of following one another, it is up
// to a third long.

#include "Decay.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PhaserCore
{
namespace
{
double chainDecaySamples (int n, double a)
{
    if (! (a > 0.0 && a < 1.0))
        return (double) n;

    const double logQuiet = std::log (quietLevel);
    const double logRest = std::log1p (-a * a) * n - std::log1p (-a) - std::lgamma ((double) n);
    const auto logEnvelope = [&] (double t)
    {
        return logRest + std::lgamma (t) - std::lgamma (t - n + 1.0) + (t - n) * std::log (a);
    };

    double low = std::max ((double) n, (n - 1) / (1.0 - a));
    double high = 2.0 * low + 16.0;

    while (logEnvelope (high) > logQuiet && high < 1.0e12)
        high *= 2.0;

    for (int i = 0; i < 48 && high - low > 0.5; ++i)
    {
        const double middle = 0.5 * (low + high);
        (logEnvelope (middle) > logQuiet ? low : high) = middle;
    }

    return high;
}
} // namespace

double tailSamples (int numPoles, float feedback, float lowN)
{
    const double fb = std::abs ((double) feedback);

    if (! (fb < 1.0) || ! std::isfinite (lowN))
        return std::numeric_limits<double>::infinity();

    const int n = std::max (1, numPoles);
    const double p = std::max ((double) lowN, 1.0e-9);
    const double a = (1.0 - p) / (1.0 + p);
    const double chain = chainDecaySamples (n, a);

    if (fb <= 0.0)
        return chain;

    const double roundTrip = 1.0 + n * (1.0 + a) / (1.0 - a);
    const double loop = roundTrip * std::log (quietLevel) / std::log (fb);
    return std::max (chain, loop + std::max (0.0, chain - roundTrip));
}
} // namespace PhaserCore
