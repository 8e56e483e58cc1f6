#include "SpectrogramAnalyser.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>

namespace solvane::render
{
namespace
{
    // The FFT is as long as the next power of two above 1/12 s of audio: 4096
    // points at 44.1 and 48 kHz, bins of about 11 Hz. That resolves the
    // phaser's lowest notches (a few hundred Hz apart near the minimum
    // frequency) while a frame still spans only 85 ms, short enough to follow
    // an LFO of a few Hz.
    int fftSizeFor (double sampleRate)
    {
        int n = 256;

        while (n < sampleRate / 12.0 && n < (1 << 16))
            n *= 2;

        return n;
    }

    // A four-term Blackman-Harris window. Its side lobes lie 92 dB below the
    // main lobe, under the bottom of the colour scale, so a loud partial
    // cannot paint a haze over the rest of the picture; a Hann window's
    // lobes (31 dB down) would fill the notches we want to see. The price is
    // a main lobe eight bins wide, which the long FFT makes affordable.
    std::vector<float> blackmanHarris (int n)
    {
        std::vector<float> w ((size_t) n);

        for (int i = 0; i < n; ++i)
        {
            const auto x = juce::MathConstants<double>::twoPi * i / n;
            w[(size_t) i] = (float) (0.35875 - 0.48829 * std::cos (x) + 0.14128 * std::cos (2.0 * x) - 0.01168 * std::cos (3.0 * x));
        }

        return w;
    }

    // Which bins make up each row: the mean power of the bins whose centres lie
    // in the row, or, for rows narrower than a bin (the low end of the log
    // axis), the power interpolated between the two bins around the row's centre.
    struct RowBins
    {
        int first = 0;
        int last = -1;          // first..last inclusive; empty when last < first
        int below = 0;          // for interpolation: bins below and below + 1
        float fraction = 0.0f;
        bool aboveNyquist = false;
    };

    std::vector<RowBins> rowBinsFor (const LogFrequencyAxis& axis, double binHz, int bins)
    {
        std::vector<RowBins> result ((size_t) axis.rows);

        for (int r = 0; r < axis.rows; ++r)
        {
            auto& row = result[(size_t) r];
            const auto lowBin = axis.edge (r) / binHz;
            const auto highBin = axis.edge (r + 1) / binHz;

            if (lowBin > bins - 1)
            {
                row.aboveNyquist = true;
                continue;
            }

            row.first = (int) std::ceil (lowBin);
            row.last = std::min ((int) std::ceil (highBin) - 1, bins - 1);

            const auto centreBin = std::min (axis.centre (r) / binHz, (double) (bins - 1));
            row.below = std::min ((int) centreBin, bins - 2);
            row.fraction = (float) (centreBin - row.below);
        }

        return result;
    }

    float rowPower (const RowBins& row, const float* power)
    {
        if (row.aboveNyquist)
            return 0.0f;

        if (row.last >= row.first)
        {
            double sum = 0.0;

            for (int k = row.first; k <= row.last; ++k)
                sum += power[k];

            return (float) (sum / (row.last - row.first + 1));
        }

        return power[row.below] + row.fraction * (power[row.below + 1] - power[row.below]);
    }

    // The power of each row over the samples from to to (fractional): the mean
    // of the frames centred in that span, or, with fewer frames than columns,
    // a blend of the two frames around its centre.
    void columnPowers (const std::vector<float>& framePowers, int rows, int frames, int hop, double from, double to,
                       std::vector<float>& column)
    {
        const auto firstFrame = (int) std::ceil (from / hop);
        const auto endFrame = std::min (frames, (int) std::ceil (to / hop));

        if (endFrame > firstFrame)
        {
            std::fill (column.begin(), column.end(), 0.0f);

            for (int f = firstFrame; f < endFrame; ++f)
                for (int r = 0; r < rows; ++r)
                    column[(size_t) r] += framePowers[(size_t) f * (size_t) rows + (size_t) r];

            for (auto& p : column)
                p /= (float) (endFrame - firstFrame);

            return;
        }

        const auto position = std::min ((from + to) * 0.5 / hop, (double) (frames - 1));
        const auto before = (int) position;
        const auto after = std::min (before + 1, frames - 1);
        const auto t = (float) (position - before);

        for (int r = 0; r < rows; ++r)
        {
            const auto a = framePowers[(size_t) before * (size_t) rows + (size_t) r];
            const auto b = framePowers[(size_t) after * (size_t) rows + (size_t) r];
            column[(size_t) r] = a + t * (b - a);
        }
    }
}

struct SpectrogramAnalyser::Fft
{
    explicit Fft (int n)
        : input (fftwf_alloc_real ((size_t) n)),
          output (fftwf_alloc_complex ((size_t) n / 2 + 1)),
          plan (fftwf_plan_dft_r2c_1d (n, input, output, FFTW_ESTIMATE))
    {
    }

    ~Fft()
    {
        fftwf_destroy_plan (plan);
        fftwf_free (output);
        fftwf_free (input);
    }

    float* input;
    fftwf_complex* output;
    fftwf_plan plan;
};

SpectrogramAnalyser::SpectrogramAnalyser (double sampleRate)
    : rate (sampleRate),
      size (fftSizeFor (sampleRate)),
      window (blackmanHarris (size)),
      fft (std::make_unique<Fft> (size))
{
    // A full-scale sine on a bin reads |X| = sum (w) / 2, so this scale makes
    // it 0 dB (power 1).
    double sum = 0.0;

    for (auto w : window)
        sum += w;

    powerScale = (float) std::pow (2.0 / sum, 2.0);
}

SpectrogramAnalyser::~SpectrogramAnalyser() = default;

// Fills power with the spectrum of one frame starting at sample start (the
// signal silent outside its ends), its power summed over the channels.
void SpectrogramAnalyser::powerSpectrum (const juce::AudioBuffer<float>& audio, int firstChannel, int channels, int start,
                                         std::vector<float>& power)
{
    const auto total = audio.getNumSamples();
    const auto bins = (int) power.size();
    std::fill (power.begin(), power.end(), 0.0f);

    for (int ch = 0; ch < channels; ++ch)
    {
        const auto* samples = audio.getReadPointer (firstChannel + ch);

        for (int i = 0; i < size; ++i)
        {
            const auto s = start + i;
            fft->input[i] = (s >= 0 && s < total) ? samples[s] * window[(size_t) i] : 0.0f;
        }

        fftwf_execute (fft->plan);

        for (int k = 0; k < bins; ++k)
        {
            const auto re = fft->output[k][0];
            const auto im = fft->output[k][1];
            power[(size_t) k] += re * re + im * im;
        }
    }
}

SpectrogramGrid SpectrogramAnalyser::analyse (const juce::AudioBuffer<float>& audio, int columns,
                                              LogFrequencyAxis frequencies, float floorDb, int channel)
{
    const auto total = audio.getNumSamples();
    const auto firstChannel = channel >= 0 ? channel : 0;
    const auto channels = channel >= 0 ? (channel < audio.getNumChannels() ? 1 : 0) : audio.getNumChannels();
    const auto bins = size / 2 + 1;
    const auto rows = frequencies.rows;

    SpectrogramGrid grid;
    grid.times = { total / rate, columns };
    grid.frequencies = frequencies;
    grid.floorDb = floorDb;
    grid.levels.assign ((size_t) rows * (size_t) columns, floorDb);

    if (total == 0 || channels == 0 || columns < 1 || rows < 1)
        return grid;

    // Frames are centred on multiples of the hop, the first on sample 0 (the
    // signal is taken as silent outside its ends). Short signals get a hop of
    // a quarter frame, 75 % overlap, so every sample is seen about equally and
    // several frames fall into each column. A long signal would make tens of
    // thousands of frames for a picture a thousand columns wide: there the hop
    // grows so that at most eight frames land in a column and are averaged.
    // That keeps a ten-minute file to about a second of work and still covers
    // most of each column.
    const auto samplesPerColumn = (double) total / columns;
    const auto hop = std::max (size / 4, (int) std::ceil (samplesPerColumn / 8.0));
    const auto frames = (total - 1) / hop + 1;

    const auto rowBins = rowBinsFor (frequencies, binHz(), bins);
    std::vector<float> framePowers ((size_t) frames * (size_t) rows);
    std::vector<float> power ((size_t) bins);

    for (int f = 0; f < frames; ++f)
    {
        powerSpectrum (audio, firstChannel, channels, f * hop - size / 2, power);

        const auto scale = powerScale / (float) channels;
        auto* out = framePowers.data() + (size_t) f * (size_t) rows;

        for (int r = 0; r < rows; ++r)
            out[r] = scale * rowPower (rowBins[(size_t) r], power.data());
    }

    const auto floorPower = std::pow (10.0f, floorDb / 10.0f);
    std::vector<float> column ((size_t) rows);

    for (int c = 0; c < columns; ++c)
    {
        columnPowers (framePowers, rows, frames, hop, samplesPerColumn * c, samplesPerColumn * (c + 1), column);

        for (int r = 0; r < rows; ++r)
        {
            const auto p = column[(size_t) r];
            grid.levels[(size_t) r * (size_t) columns + (size_t) c] = p > floorPower ? 10.0f * std::log10 (p) : floorDb;
        }
    }

    return grid;
}

SpectrogramGrid levelChange (const SpectrogramGrid& before, const SpectrogramGrid& after)
{
    constexpr float quietDb = 20.0f;

    auto change = after;
    change.floorDb = 0.0f;

    for (size_t i = 0; i < change.levels.size() && i < before.levels.size(); ++i)
        change.levels[i] = before.levels[i] > before.floorDb + quietDb ? after.levels[i] - before.levels[i] : 0.0f;

    return change;
}
}
