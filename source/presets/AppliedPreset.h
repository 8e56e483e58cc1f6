#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// The preset applied last (built-in or file) and the parameter values it left,
// so the options menu can tick it and name it for as long as nothing has been
// changed since. Kept by the processor, so it outlives any one editor.
// Message thread only.
class AppliedPreset
{
public:
    enum class Source
    {
        none,
        builtIn,
        file
    };

    // Remembers the preset and the values the parameters hold now.
    void record (Source source, const juce::String& name, const juce::String& where, const juce::AudioProcessor& processor);
    void clear();

    Source getSource() const noexcept                { return source; }
    const juce::String& getName() const noexcept     { return name; }

    // A built-in preset's load key, or a file's full path.
    const juce::String& getWhere() const noexcept    { return where; }

    // True while a preset is recorded and every parameter still holds the value
    // it had right after the preset was applied.
    bool isCurrent (const juce::AudioProcessor& processor) const;

    // The Options button's tooltip: "Preset: <name>", with " (modified)" once
    // a parameter has changed; empty before any preset was applied.
    juce::String describe (const juce::AudioProcessor& processor) const;

private:
    Source source = Source::none;
    juce::String name, where;
    std::vector<float> values;
};
