#pragma once

#include "SpectrogramAnalyser.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <string>
#include <vector>

namespace solvane::render
{
// What a plot shows: levels (0 dB a full-scale sine) or the change in level
// from one signal to another (processed against dry), each with its own
// colours and legend.
enum class PanelKind
{
    level,
    change
};

// Where everything goes in a spectrogram picture of a given size: the title
// band at the top, the plots stacked above each other (each with a label
// band above it), the frequency labels to the left, the time labels below the
// last plot and, to the right, a colour legend beside each run of plots of
// the same kind.
struct SpectrogramLayout
{
    int width = 0;
    int height = 0;
    juce::Rectangle<int> title;
    std::vector<juce::Rectangle<int>> labels;
    std::vector<juce::Rectangle<int>> plots;

    struct ColourBar
    {
        juce::Rectangle<int> bounds;
        PanelKind kind;
    };

    std::vector<ColourBar> colourBars;

    static constexpr int minWidth = 480;
    static constexpr int maxSide = 10000;

    // Nothing, with the reason in error, when the picture is too small for
    // that many plots or unreasonably large.
    static std::optional<SpectrogramLayout> make (int width, int height, const std::vector<PanelKind>& panels,
                                                  std::string& error);

    // The frequency and time axes of a plot: one grid row per pixel row, one
    // column per pixel column.
    LogFrequencyAxis frequencyAxis() const   { return { 20.0, 20000.0, plots.front().getHeight() }; }
    int columns() const                      { return plots.front().getWidth(); }
};

struct SpectrogramPanel
{
    juce::String label;
    PanelKind kind = PanelKind::level;
    SpectrogramGrid grid;   // made with the layout's frequencyAxis() and columns()
};

struct SpectrogramScales
{
    float topDb = 0.0f;        // the top of the level scale; each level grid's floorDb is its bottom
    float changeDb = 12.0f;    // the change scale runs from -changeDb to +changeDb
};

// Draws the whole picture. The level legend uses the first level panel's floor.
juce::Image drawSpectrogram (const SpectrogramLayout& layout, const std::vector<SpectrogramPanel>& panels,
                             const juce::String& title, SpectrogramScales scales);

struct SpectrogramRequest
{
    int width = 1200;
    int height = 560;
    float floorDb = -100.0f;
    SpectrogramScales scales;
    juce::String title;   // what was rendered; after a line break, the settings
};

// The kinds of plot drawn for a processed signal, with its dry input or
// without: processed alone; or dry, processed, and the change from dry to
// processed (for stereo, one change plot per channel, since the channels'
// notches lie apart and would blur each other).
std::vector<PanelKind> spectrogramPanelKinds (bool withDry, int channels);

// Analyses the signals (same rate and length; dry may be null) and draws them.
std::optional<juce::Image> makeSpectrogram (const juce::AudioBuffer<float>& processed, const juce::AudioBuffer<float>* dry,
                                            double sampleRate, const SpectrogramRequest& request, std::string& error);
}
