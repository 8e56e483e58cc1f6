#pragma once

#include "SpectrogramAxes.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <vector>

namespace solvane::render
{
// Levels in dB on a grid of time columns and log-frequency rows, the picture
// before colours. 0 dB is the level of a full-scale sine; nothing is below floorDb.
struct SpectrogramGrid
{
    TimeAxis times;
    LogFrequencyAxis frequencies;
    float floorDb = -100.0f;
    std::vector<float> levels;   // row by row, row 0 the lowest frequencies

    float level (int column, int row) const { return levels[(size_t) row * (size_t) times.columns + (size_t) column]; }
};

// How much louder or quieter each cell of after is than the same cell of
// before, in dB: the response of whatever turned one into the other, moment
// by moment. Cells where before lies within 20 dB of its floor carry too
// little signal to say anything and read 0. Both grids need the same axes.
SpectrogramGrid levelChange (const SpectrogramGrid& before, const SpectrogramGrid& after);

// Short-time spectra of a mono or stereo signal, reduced to a SpectrogramGrid.
// Owns the FFT plan and buffers, so one analyser serves several signals of
// the same sample rate.
class SpectrogramAnalyser
{
public:
    explicit SpectrogramAnalyser (double sampleRate);
    ~SpectrogramAnalyser();

    SpectrogramAnalyser (const SpectrogramAnalyser&) = delete;
    SpectrogramAnalyser& operator= (const SpectrogramAnalyser&) = delete;

    int fftSize() const noexcept         { return size; }
    double binHz() const noexcept        { return rate / size; }

    // Half the width of the window's main lobe in bins: a pure sine spreads
    // over this many bins either side of its own and lies below the window's
    // side lobes (92 dB down) beyond that.
    static constexpr int mainLobeHalfWidthBins = 4;

    // With channel -1 the channels are combined by averaging their power, so
    // a notch shows as deep as it is in both channels and barely at all where
    // only one has it; 0 or 1 analyses that channel alone.
    SpectrogramGrid analyse (const juce::AudioBuffer<float>& audio, int columns, LogFrequencyAxis frequencies,
                             float floorDb, int channel = -1);

private:
    struct Fft;

    void powerSpectrum (const juce::AudioBuffer<float>& audio, int firstChannel, int channels, int start,
                        std::vector<float>& power);

    double rate;
    int size;
    std::vector<float> window;
    float powerScale;
    std::unique_ptr<Fft> fft;
};
}
