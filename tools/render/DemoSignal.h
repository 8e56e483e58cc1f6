#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace solvane::render
{
// The built-in demo: four bars of drums (kick, snare, hats) over a chord pad
// and a bass line, in stereo, peaking a little below full scale. Made in code
// and the same on every run for a given rate and tempo.
juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double tempo);
}
