#include "LFO.h"

namespace orbm::Legacy
{
namespace
{
// The process-wide slot: it never keeps the tables alive by itself, so they
// go with the last oscillator that holds them.
std::weak_ptr<const LFO::LookUpTables> sharedTables;
juce::SpinLock sharedTablesLock;
} // namespace

LFO::LookUpTables::LookUpTables()
{
    for (auto& table : tables)
        table.reserve ((size_t) tableSize + 1);

    auto& sine = tables[0];
    auto& triangle = tables[1];
    auto& square = tables[2];
    auto& ramp = tables[3];

    // The angle is accumulated by repeated addition, not index * step: the two
    // differ in the last bits, and the table has always been the accumulated one.
    const double angleStep = juce::MathConstants<double>::twoPi / (double) tableSize;
    double angle = 0.0;

    for (int i = 0; i < tableSize; ++i)
    {
        sine.push_back (std::sin (angle));
        angle += angleStep;
    }

    // Falls from 0 to -1, turns, rises to +1, turns, falls again; each turning
    // point is held for one extra point.
    double value = 0.0;
    double delta = -1.0 / 8192.0;

    for (int i = 0; i < tableSize; ++i)
    {
        triangle.push_back (value);
        value += delta;

        if (value < -1.0)
        {
            value = -1.0;
            delta = -delta;
        }
        else if (value > 1.0)
        {
            value = 1.0;
            delta = -delta;
        }
    }

    for (int i = 0; i < tableSize; ++i)
        square.push_back (i < tableSize / 2 ? -1.0 : 1.0);

    value = -1.0;

    for (int i = 0; i < tableSize; ++i)
    {
        ramp.push_back (value);
        value += 1.0 / 16384.0;
    }
}

std::shared_ptr<const LFO::LookUpTables> LFO::LookUpTables::acquire()
{
    const juce::SpinLock::ScopedLockType lock (sharedTablesLock);

    if (auto live = sharedTables.lock())
        return live;

    auto fresh = std::make_shared<const LookUpTables>();
    sharedTables = fresh;
    return fresh;
}
} // namespace orbm::Legacy
