#pragma once

#include "SolvanePhaserAudioProcessor.h"

#include <cstddef>

// Feeds arbitrary bytes to every entry that takes outside state: as a host blob
// to setStateInformation, as text to loadPresetXml, and as the text of a
// well-wrapped blob. After each step every parameter must hold a finite legal
// value, loadPresetXml must leave the size factor alone, and saving then
// restoring must change nothing. Returns what went wrong, or empty text.
// Shared by the corpus regression test and the fuzz target.
juce::String exerciseStateInput (SolvanePhaserAudioProcessor& processor, const void* data, size_t size);

// Feeds the same bytes, as text a user typed into a host's value field, to
// every parameter's text-to-value: the value must be legal, and once applied
// the text the parameter then shows must read back to itself (a host checks a
// text entry that way). Returns what went wrong, or empty text.
juce::String exerciseValueText (SolvanePhaserAudioProcessor& processor, const void* data, size_t size);
