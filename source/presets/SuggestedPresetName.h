#pragma once

#include <juce_core/juce_core.h>

// A playful two-word name ("Amused Lions", "Brave Batteries") proposed by the
// save dialog when no preset name is remembered.
juce::String makeRandomPresetName();

// The same, drawing from the given generator; lets a fixed seed reproduce a name.
juce::String makeRandomPresetName (juce::Random& random);

// The word lists the names are made from, lower case, one word per entry.
namespace SuggestedPresetNameWords
{
    juce::StringArray adjectives();
    juce::StringArray nouns();

    // Nouns used as they are: uncountable words and words already in the plural.
    juce::StringArray noPluralNouns();

    // Adjectives ending in "ing" that keep their form.
    bool isExemptFromPastTense (const juce::String& adjective);
}
