#include "SpectrogramPicture.h"

#include "SpectrogramColours.h"
#include "editor/SharedFonts.h"

#include <array>
#include <cmath>

namespace solvane::render
{
namespace
{
    constexpr int titleHeight = 48;
    constexpr int labelBandHeight = 20;
    constexpr int leftMargin = 62;
    constexpr int rightMargin = 86;
    constexpr int bottomMargin = 44;
    constexpr int colourBarGap = 16;
    constexpr int colourBarWidth = 14;
    constexpr int minPlotWidth = 120;
    constexpr int minPlotHeight = 60;

    const juce::Colour background (0xff16171a);
    const juce::Colour textColour (0xffd0d0d0);
    const juce::Colour tickColour (0xff8a8a8a);

    juce::Font font (float height)            { return orbm::SharedFonts::regular().withHeight (height); }
    juce::Font boldFont (float height)        { return orbm::SharedFonts::semiBold().withHeight (height); }

    void drawGrid (juce::Image& image, juce::Rectangle<int> plot, const SpectrogramGrid& grid, float topDb)
    {
        const auto range = topDb - grid.floorDb;
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

        // The colours of 1024 levels are worked out once rather than per pixel.
        std::array<juce::Colour, 1024> palette;

        for (size_t i = 0; i < palette.size(); ++i)
            palette[i] = spectrogramColour ((float) i / (float) (palette.size() - 1));

        for (int y = 0; y < plot.getHeight(); ++y)
        {
            const auto row = grid.frequencies.rows - 1 - y;

            for (int x = 0; x < plot.getWidth(); ++x)
            {
                const auto fraction = (grid.level (x, row) - grid.floorDb) / range;
                const auto index = (size_t) juce::jlimit (0, (int) palette.size() - 1, (int) std::lround (fraction * (palette.size() - 1)));
                pixels.setPixelColour (plot.getX() + x, plot.getY() + y, palette[index]);
            }
        }
    }

    juce::String frequencyText (double hz)
    {
        return hz >= 1000.0 ? juce::String (hz / 1000.0) + "k" : juce::String ((int) hz);
    }

    void drawFrequencyAxis (juce::Graphics& g, juce::Rectangle<int> plot, const LogFrequencyAxis& axis)
    {
        g.setFont (font (12.0f));

        for (double decade = 10.0; decade <= 10000.0; decade *= 10.0)
        {
            for (int m = 1; m <= 9; ++m)
            {
                const auto hz = decade * m;

                if (hz < axis.lowHz - 0.001 || hz > axis.highHz + 0.001)
                    continue;

                const auto y = (float) plot.getBottom() - (float) axis.position (hz);
                const auto labelled = m == 1 || m == 2 || m == 5;
                const auto length = labelled ? 6.0f : 3.0f;

                g.setColour (tickColour);
                g.drawLine ((float) plot.getX() - length, y, (float) plot.getX(), y, 1.0f);

                if (labelled)
                {
                    g.setColour (textColour);
                    g.drawText (frequencyText (hz), juce::Rectangle<float> ((float) plot.getX() - 48.0f, y - 7.0f, 38.0f, 14.0f),
                                juce::Justification::centredRight, false);
                }
            }
        }

        g.setColour (textColour);
        g.drawText ("Hz", juce::Rectangle<int> (plot.getX() - 48, plot.getY() - labelBandHeight, 38, labelBandHeight),
                    juce::Justification::centredRight, false);
    }

    double timeStep (double duration, int columns)
    {
        static constexpr std::array<double, 19> steps { 0.01, 0.02, 0.05, 0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 5.0, 10.0,
                                                        15.0, 30.0, 60.0, 120.0, 300.0, 600.0, 1800.0, 3600.0 };

        for (auto step : steps)
            if (step * columns / duration >= 70.0)
                return step;

        return steps.back();
    }

    void drawTimeAxis (juce::Graphics& g, const std::vector<juce::Rectangle<int>>& plots, const TimeAxis& axis)
    {
        if (axis.durationSeconds <= 0.0)
            return;

        const auto step = timeStep (axis.durationSeconds, axis.columns);
        const auto decimals = step < 0.1 ? 2 : step < 1.0 ? 1 : 0;
        const auto& last = plots.back();
        g.setFont (font (12.0f));

        for (int i = 0;; ++i)
        {
            const auto t = i * step;

            if (t > axis.durationSeconds + 1e-9)
                break;

            const auto x = (float) last.getX() + (float) axis.position (t);

            g.setColour (tickColour);

            for (const auto& plot : plots)
                g.drawLine (x, (float) plot.getBottom(), x, (float) plot.getBottom() + (&plot == &last ? 6.0f : 3.0f), 1.0f);

            g.setColour (textColour);
            g.drawText (juce::String (t, decimals), juce::Rectangle<float> (x - 30.0f, (float) last.getBottom() + 7.0f, 60.0f, 14.0f),
                        juce::Justification::centred, false);
        }

        g.drawText ("time (s)", juce::Rectangle<int> (last.getX(), last.getBottom() + 23, last.getWidth(), 16),
                    juce::Justification::centred, false);
    }

    void drawColourLegend (juce::Graphics& g, juce::Rectangle<int> bar, float floorDb, float topDb)
    {
        for (int y = 0; y < bar.getHeight(); ++y)
        {
            g.setColour (spectrogramColour (1.0f - (float) y / (float) std::max (1, bar.getHeight() - 1)));
            g.fillRect (bar.getX(), bar.getY() + y, bar.getWidth(), 1);
        }

        g.setColour (tickColour);
        g.drawRect (bar.expanded (1), 1);

        const auto range = topDb - floorDb;
        auto step = 10.0f;

        while (step < range && bar.getHeight() * step / range < 22.0f)
            step *= 2.0f;

        g.setFont (font (12.0f));

        for (auto db = std::ceil (floorDb / step) * step; db <= topDb + 0.001f; db += step)
        {
            const auto y = (float) bar.getBottom() - (db - floorDb) / range * (float) bar.getHeight();
            g.setColour (tickColour);
            g.drawLine ((float) bar.getRight() + 1.0f, y, (float) bar.getRight() + 5.0f, y, 1.0f);
            g.setColour (textColour);
            g.drawText (juce::String ((int) db), juce::Rectangle<float> ((float) bar.getRight() + 8.0f, y - 7.0f, 40.0f, 14.0f),
                        juce::Justification::centredLeft, false);
        }

        g.setColour (textColour);
        g.drawText ("dB", juce::Rectangle<int> (bar.getX() - 4, bar.getY() - labelBandHeight, 40, labelBandHeight),
                    juce::Justification::centredLeft, false);
    }
}

std::optional<SpectrogramLayout> SpectrogramLayout::make (int width, int height, int panels, std::string& error)
{
    const auto minHeight = titleHeight + bottomMargin + panels * (labelBandHeight + minPlotHeight);

    if (panels < 1 || width < minWidth || height < minHeight || width > maxSide || height > maxSide)
    {
        error = "a spectrogram of " + std::to_string (panels) + (panels == 1 ? " signal" : " signals") + " needs a size from "
              + std::to_string (minWidth) + "x" + std::to_string (minHeight) + " to " + std::to_string (maxSide) + "x"
              + std::to_string (maxSide) + ", not " + std::to_string (width) + "x" + std::to_string (height);
        return std::nullopt;
    }

    SpectrogramLayout layout;
    layout.width = width;
    layout.height = height;
    layout.title = { 0, 0, width, titleHeight };

    const auto plotWidth = width - leftMargin - rightMargin;
    const auto plotHeight = (height - titleHeight - bottomMargin) / panels - labelBandHeight;
    jassert (plotWidth >= minPlotWidth && plotHeight >= minPlotHeight);

    auto y = titleHeight;

    for (int i = 0; i < panels; ++i)
    {
        layout.labels.emplace_back (leftMargin, y, plotWidth, labelBandHeight);
        layout.plots.emplace_back (leftMargin, y + labelBandHeight, plotWidth, plotHeight);
        y += labelBandHeight + plotHeight;
    }

    const auto top = layout.plots.front().getY();
    layout.colourBar = { leftMargin + plotWidth + colourBarGap, top, colourBarWidth, layout.plots.back().getBottom() - top };
    return layout;
}

juce::Image drawSpectrogram (const SpectrogramLayout& layout, const std::vector<SpectrogramPanel>& panels,
                             const juce::String& title, float topDb)
{
    juce::Image image (juce::Image::RGB, layout.width, layout.height, true);

    {
        juce::Graphics g (image);
        g.fillAll (background);
    }

    for (size_t i = 0; i < panels.size() && i < layout.plots.size(); ++i)
        drawGrid (image, layout.plots[i], panels[i].grid, topDb);

    juce::Graphics g (image);

    g.setColour (textColour);
    g.setFont (font (13.0f));
    g.drawFittedText (title, layout.title.reduced (12, 4), juce::Justification::centredLeft, 3, 1.0f);

    for (size_t i = 0; i < panels.size() && i < layout.plots.size(); ++i)
    {
        g.setColour (textColour);
        g.setFont (boldFont (13.0f));
        g.drawText (panels[i].label, layout.labels[i], juce::Justification::centredLeft, true);
        drawFrequencyAxis (g, layout.plots[i], panels[i].grid.frequencies);
    }

    if (! panels.empty())
    {
        drawTimeAxis (g, layout.plots, panels.front().grid.times);
        drawColourLegend (g, layout.colourBar, panels.front().grid.floorDb, topDb);
    }

    return image;
}

std::optional<juce::Image> makeSpectrogram (const std::vector<std::pair<juce::String, const juce::AudioBuffer<float>*>>& signals,
                                            double sampleRate, const SpectrogramRequest& request, std::string& error)
{
    if (! (request.floorDb < request.topDb))
    {
        error = "the bottom of the colour scale must lie below its top";
        return std::nullopt;
    }

    const auto layout = SpectrogramLayout::make (request.width, request.height, (int) signals.size(), error);

    if (! layout)
        return std::nullopt;

    SpectrogramAnalyser analyser (sampleRate);
    std::vector<SpectrogramPanel> panels;

    for (const auto& [label, audio] : signals)
        panels.push_back ({ label, analyser.analyse (*audio, layout->columns(), layout->frequencyAxis(), request.floorDb) });

    return drawSpectrogram (*layout, panels, request.title, request.topDb);
}
}
