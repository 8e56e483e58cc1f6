/*
 * Keeps one relaxed atomic offset for each parameter index below maxParameters. setOffset writes
 * an offset, offsetOf reads it, and clear sets them all back to zero. The two valueOf overloads
 * add the offset to the parameter's current value and keep the sum within the parameter's range. A
 * parameter whose index is maxParameters or more never gets an offset and always reads its base.
 */
#include "ParameterModulation.h"

#include <cmath>

bool ParameterModulation::isModulatable (const juce::AudioProcessorParameter& parameter) noexcept
{
    return juce::isPositiveAndBelow (parameter.getParameterIndex(), maxParameters)
        && (dynamic_cast<const juce::AudioParameterFloat*> (&parameter) != nullptr
            || dynamic_cast<const juce::AudioParameterInt*> (&parameter) != nullptr);
}

void ParameterModulation::setOffset (const juce::AudioProcessorParameter& parameter, double amount) noexcept
{
    if (! std::isfinite (amount) || ! isModulatable (parameter))
        return;

    // Relaxed order is enough here: each offset stands on its own, and no other data is published
    // along with it.
    offsets[(size_t) parameter.getParameterIndex()].store ((float) amount, std::memory_order_relaxed);
}

float ParameterModulation::offsetOf (const juce::AudioProcessorParameter& parameter) const noexcept
{
    const auto index = parameter.getParameterIndex();
    return juce::isPositiveAndBelow (index, maxParameters) ? offsets[(size_t) index].load (std::memory_order_relaxed)
                                                          : 0.0f;
}

void ParameterModulation::clear() noexcept
{
    for (auto& offset : offsets)
        offset.store (0.0f, std::memory_order_relaxed);
}

float ParameterModulation::valueOf (const juce::AudioParameterFloat& parameter) const noexcept
{
    const float base = parameter.get();
    const float offset = offsetOf (parameter);

    // With no offset, the base is returned as it is, with no float addition and no clamping.
    if (offset == 0.0f)
        return base;

    const auto& range = parameter.getNormalisableRange();
    return juce::jlimit (range.start, range.end, base + offset);
}

int ParameterModulation::valueOf (const juce::AudioParameterInt& parameter) const noexcept
{
    const int base = parameter.get();
    const float offset = offsetOf (parameter);

    if (offset == 0.0f)
        return base;

    const auto range = parameter.getRange();
    // The sum is rounded before it is limited: a base of 4 with an offset of 1.6 gives lround(5.6)
    // = 6, and with 0.4 it gives 4.
    const auto rounded = (int) std::lround ((double) base + (double) offset);
    return juce::jlimit (range.getStart(), range.getEnd(), rounded);
}
