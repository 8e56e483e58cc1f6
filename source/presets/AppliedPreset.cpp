#include "AppliedPreset.h"

void AppliedPreset::record (Source newSource, const juce::String& newName, const juce::String& newWhere,
                            const juce::AudioProcessor& processor)
{
    source = newSource;
    name = newName;
    where = newWhere;
    values.clear();

    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
}

void AppliedPreset::clear()
{
    source = Source::none;
    name = {};
    where = {};
    values.clear();
}

bool AppliedPreset::isCurrent (const juce::AudioProcessor& processor) const
{
    if (source == Source::none)
        return false;

    const auto& parameters = processor.getParameters();

    if ((size_t) parameters.size() != values.size())
        return false;

    // Exact comparison: the values are the parameters' own stored ones, and
    // any change at all, even one step, means the sound is no longer the preset's.
    for (size_t i = 0; i < values.size(); ++i)
        if (parameters[(int) i]->getValue() != values[i])
            return false;

    return true;
}

juce::String AppliedPreset::describe (const juce::AudioProcessor& processor) const
{
    if (source == Source::none)
        return {};

    return "Preset: " + name + (isCurrent (processor) ? "" : " (modified)");
}
