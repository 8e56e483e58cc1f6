#pragma once

#include "SpectrogramAnalyser.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <string>
#include <vector>

namespace solvane::render
{
// Where everything goes in a spectrogram picture of a given size: the title
// band at the top, one plot per signal stacked above each other (each with a
// label band above it), the frequency labels to the left, the time labels
// below the last plot and the colour legend to the right.
struct SpectrogramLayout
{
    int width = 0;
    int height = 0;
    juce::Rectangle<int> title;
    std::vector<juce::Rectangle<int>> labels;
    std::vector<juce::Rectangle<int>> plots;
    juce::Rectangle<int> colourBar;

    static constexpr int minWidth = 320;
    static constexpr int maxSide = 10000;

    // Nothing, with the reason in error, when the picture is too small for
    // that many plots or unreasonably large.
    static std::optional<SpectrogramLayout> make (int width, int height, int panels, std::string& error);

    // The frequency and time axes of a plot: one grid row per pixel row, one
    // column per pixel column.
    LogFrequencyAxis frequencyAxis() const   { return { 20.0, 20000.0, plots.front().getHeight() }; }
    int columns() const                      { return plots.front().getWidth(); }
};

struct SpectrogramPanel
{
    juce::String label;
    SpectrogramGrid grid;   // made with the layout's frequencyAxis() and columns()
};

// Draws the whole picture. topDb is the top of the colour scale; each grid's
// floorDb its bottom (all panels share the first panel's scale).
juce::Image drawSpectrogram (const SpectrogramLayout& layout, const std::vector<SpectrogramPanel>& panels,
                             const juce::String& title, float topDb);

// Analyses each signal (same rate) and draws them one above the other.
struct SpectrogramRequest
{
    int width = 1200;
    int height = 700;
    float floorDb = -100.0f;
    float topDb = 0.0f;
    juce::String title;
};

std::optional<juce::Image> makeSpectrogram (const std::vector<std::pair<juce::String, const juce::AudioBuffer<float>*>>& signals,
                                            double sampleRate, const SpectrogramRequest& request, std::string& error);
}
