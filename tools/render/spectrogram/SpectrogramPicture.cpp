/*
 * Lays out and paints the spectrogram picture: a title band, then stacked panels, each a label
 * band above a plot, with a shared time axis under the last plot and a colour bar for each run of
 * panels of the same kind. makeSpectrogram checks the request, builds the layout through
 * SpectrogramLayout::make, analyses the signals at the layout's column count and frequency axis,
 * and passes the panels to drawSpectrogram. Level panels share one dB scale from the floor to the
 * top, and change panels share a symmetric scale of plus and minus changeDb.
 */
#include "SpectrogramPicture.h"

#include "SpectrogramColours.h"
#include "SharedFonts.h"

#include <array>
#include <cmath>

namespace solvane::render
{
namespace
{
    // Pixel sizes of the layout; SpectrogramLayout::make derives the smallest allowed picture
    // height from the title, bottom margin, label band, minimum plot height and gap.
    constexpr int titleHeight = 62;
    constexpr int panelGap = 8;
    constexpr int labelBandHeight = 20;
    constexpr int leftMargin = 62;
    constexpr int rightMargin = 86;
    constexpr int bottomMargin = 44;
    constexpr int colourBarGap = 16;
    constexpr int colourBarWidth = 14;
    constexpr int minPlotHeight = 100;

    const juce::Colour background (0xff16171a);
    const juce::Colour textColour (0xffd0d0d0);
    const juce::Colour tickColour (0xff8a8a8a);

    juce::Font font (float height)            { return orbm::SharedFonts::regular().withHeight (height); }
    juce::Font boldFont (float height)        { return orbm::SharedFonts::semiBold().withHeight (height); }

    // The colour scale of a kind of plot: the dB at its bottom and top, and
    // the colour at a fraction 0..1 of the way up.
    struct Scale
    {
        float bottomDb, topDb;
        PanelKind kind;

        // A change scale maps fraction 0..1 onto -1..1, so the middle of its bar shows the
        // no-change colour.
        juce::Colour colourAt (float fraction) const
        {
            return kind == PanelKind::level ? spectrogramColour (fraction) : changeColour (fraction * 2.0f - 1.0f);
        }
    };

    // A level scale takes its bottom from the floorDb of the first level panel, or -100 dB when
    // there is none. makeSpectrogram gives every level grid the same floor, so one bar serves them
    // all.
    Scale scaleFor (PanelKind kind, const std::vector<SpectrogramPanel>& panels, SpectrogramScales scales)
    {
        if (kind == PanelKind::change)
            return { -scales.changeDb, scales.changeDb, kind };

        for (const auto& p : panels)
            if (p.kind == PanelKind::level)
                return { p.grid.floorDb, scales.topDb, kind };

        return { -100.0f, scales.topDb, kind };
    }

    // Writes pixels directly, one grid cell per pixel, so the plot must be no wider than the
    // grid's columns and no taller than its rows. Plot row y counted from the top shows grid row
    // rows - 1 - y, because grid row 0 holds the lowest frequencies. Each level's fraction of the
    // scale is rounded onto the 1024 palette entries and clamped, so levels past either end take
    // the end colours. For example, with a scale from -100 to 0 dB, -40 dB is fraction 0.6, which
    // gives index lround (613.8) = 614.
    void drawGrid (juce::Image& image, juce::Rectangle<int> plot, const SpectrogramGrid& grid, const Scale& scale)
    {
        const auto range = scale.topDb - scale.bottomDb;
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

        // The colours of 1024 levels are worked out once rather than per pixel.
        std::array<juce::Colour, 1024> palette;

        for (size_t i = 0; i < palette.size(); ++i)
            palette[i] = scale.colourAt ((float) i / (float) (palette.size() - 1));

        for (int y = 0; y < plot.getHeight(); ++y)
        {
            const auto row = grid.frequencies.rows - 1 - y;

            for (int x = 0; x < plot.getWidth(); ++x)
            {
                const auto fraction = (grid.level (x, row) - scale.bottomDb) / range;
                const auto index = (size_t) juce::jlimit (0, (int) palette.size() - 1, (int) std::lround (fraction * (palette.size() - 1)));
                pixels.setPixelColour (plot.getX() + x, plot.getY() + y, palette[index]);
            }
        }
    }

    // Frequencies from 1000 Hz up print as hz / 1000 followed by k; lower ones print as whole
    // hertz.
    juce::String frequencyText (double hz)
    {
        return hz >= 1000.0 ? juce::String (hz / 1000.0) + "k" : juce::String ((int) hz);
    }

    // Ticks go at 1 to 9 times each power of ten from 10 Hz, and those outside the axis are
    // skipped. The axis's fractional row position is used directly as the pixel distance up from
    // the plot's bottom edge.
    void drawFrequencyAxis (juce::Graphics& g, juce::Rectangle<int> plot, const LogFrequencyAxis& axis)
    {
        g.setFont (font (12.0f));

        // The closest labels, 200 and 500 Hz, are this far apart; on short
        // plots only the powers of ten keep their labels.
        const auto labelSpacing = axis.position (500.0) - axis.position (200.0);

        for (double decade = 10.0; decade <= 10000.0; decade *= 10.0)
        {
            for (int m = 1; m <= 9; ++m)
            {
                const auto hz = decade * m;

                if (hz < axis.lowHz - 0.001 || hz > axis.highHz + 0.001)
                    continue;

                const auto y = (float) plot.getBottom() - (float) axis.position (hz);
                // Powers of ten always get a long tick and a label. Multiples of 2 and 5 get them
                // only when 200 and 500 Hz lie at least 14 rows apart, and every other multiple
                // gets a short tick with no label.
                const auto labelled = m == 1 || ((m == 2 || m == 5) && labelSpacing >= 14.0);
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

    // Picks the smallest step in the list whose ticks land at least 70 columns apart. For example,
    // 10 s over 1000 columns rejects 0.5 s (50 columns) and takes 1 s (100 columns). When even an
    // hour is too close, the hour is used anyway.
    double timeStep (double duration, int columns)
    {
        static constexpr std::array<double, 19> steps { 0.01, 0.02, 0.05, 0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 5.0, 10.0,
                                                        15.0, 30.0, 60.0, 120.0, 300.0, 600.0, 1800.0, 3600.0 };

        for (auto step : steps)
            if (step * columns / duration >= 70.0)
                return step;

        return steps.back();
    }

    // Every plot gets a tick at each time, longer under the last plot, but only the last plot gets
    // labels. All x positions are taken from the last plot's left edge, which is correct because
    // make gives every plot the same left margin. Labels show two decimals for steps below 0.1 s,
    // one decimal below 1 s, and none otherwise.
    void drawTimeAxis (juce::Graphics& g, const std::vector<juce::Rectangle<int>>& plots, const TimeAxis& axis)
    {
        // A signal with no duration has no times to mark.
        if (axis.durationSeconds <= 0.0)
            return;

        const auto step = timeStep (axis.durationSeconds, axis.columns);
        const auto decimals = step < 0.1 ? 2 : step < 1.0 ? 1 : 0;
        const auto& last = plots.back();
        g.setFont (font (12.0f));

        for (int i = 0;; ++i)
        {
            const auto t = i * step;

            // The small tolerance keeps a tick that should land exactly on the end but overshoots
            // slightly through rounding in i * step.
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

    // Paints the bar one pixel row at a time, with the top of the scale at the top. The tick step
    // starts at 10 dB (3 dB for change) and doubles while ticks would be less than 22 pixels apart
    // and the step is still smaller than the range. For example, a 100 dB range on a 200 pixel bar
    // gives 20 pixels at 10 dB, so the step becomes 20 dB at 40 pixels. Ticks start at the first
    // multiple of the step at or above the bottom of the scale.
    void drawColourLegend (juce::Graphics& g, juce::Rectangle<int> bar, const Scale& scale)
    {
        for (int y = 0; y < bar.getHeight(); ++y)
        {
            g.setColour (scale.colourAt (1.0f - (float) y / (float) std::max (1, bar.getHeight() - 1)));
            g.fillRect (bar.getX(), bar.getY() + y, bar.getWidth(), 1);
        }

        g.setColour (tickColour);
        g.drawRect (bar.expanded (1), 1);

        const auto floorDb = scale.bottomDb;
        const auto topDb = scale.topDb;
        const auto range = topDb - floorDb;
        auto step = scale.kind == PanelKind::change ? 3.0f : 10.0f;

        while (step < range && bar.getHeight() * step / range < 22.0f)
            step *= 2.0f;

        g.setFont (font (12.0f));

        for (auto db = std::ceil (floorDb / step) * step; db <= topDb + 0.001f; db += step)
        {
            const auto y = (float) bar.getBottom() - (db - floorDb) / range * (float) bar.getHeight();
            g.setColour (tickColour);
            g.drawLine ((float) bar.getRight() + 1.0f, y, (float) bar.getRight() + 5.0f, y, 1.0f);
            g.setColour (textColour);
            // Positive changes get an explicit plus sign, and every value is truncated to whole
            // dB.
            const auto text = scale.kind == PanelKind::change && db > 0.0f ? "+" + juce::String ((int) db) : juce::String ((int) db);
            g.drawText (text, juce::Rectangle<float> ((float) bar.getRight() + 8.0f, y - 7.0f, 40.0f, 14.0f),
                        juce::Justification::centredLeft, false);
        }

        g.setColour (textColour);
        g.drawText (scale.kind == PanelKind::change ? "dB change" : "dB",
                    juce::Rectangle<int> (bar.getX() - 4, bar.getY() - labelBandHeight - 4, 80, labelBandHeight),
                    juce::Justification::centredLeft, false);
    }
}

// Rejects an empty panel list or a size outside the limits; the minimum height grows with the
// number of panels. For example, four panels need 62 + 44 + 4 × (20 + 100) + 3 × 8 = 610 pixels.
std::optional<SpectrogramLayout> SpectrogramLayout::make (int width, int height, const std::vector<PanelKind>& kinds,
                                                         std::string& error)
{
    const auto panels = (int) kinds.size();
    const auto minHeight = titleHeight + bottomMargin + panels * (labelBandHeight + minPlotHeight) + (panels - 1) * panelGap;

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
    // The height left after the title, the bottom margin and the gaps is split evenly between the
    // panels; any remainder from the division is left blank at the bottom.
    const auto plotHeight = (height - titleHeight - bottomMargin - (panels - 1) * panelGap) / panels - labelBandHeight;
    jassert (plotWidth > 0 && plotHeight >= minPlotHeight);

    auto y = titleHeight;

    for (int i = 0; i < panels; ++i)
    {
        layout.labels.emplace_back (leftMargin, y, plotWidth, labelBandHeight);
        layout.plots.emplace_back (leftMargin, y + labelBandHeight, plotWidth, plotHeight);
        y += labelBandHeight + plotHeight + panelGap;
    }

    // A panel of the same kind as the one before it stretches the previous colour bar down to its
    // own plot instead of getting a new one. The two level panels share one bar, and so do the
    // change panels.
    for (int i = 0; i < panels; ++i)
    {
        const auto top = layout.plots[(size_t) i].getY();

        if (i > 0 && kinds[(size_t) i] == kinds[(size_t) i - 1])
            layout.colourBars.back().bounds.setBottom (layout.plots[(size_t) i].getBottom());
        else
            layout.colourBars.push_back ({ { leftMargin + plotWidth + colourBarGap, top, colourBarWidth, plotHeight }, kinds[(size_t) i] });
    }

    return layout;
}

// The background is filled by a Graphics context confined to its own block, and the plots are then
// written as raw pixels before the second context draws text and axes over them. Panels beyond the
// layout's plots are ignored. The time axis comes from the first panel's grid.
juce::Image drawSpectrogram (const SpectrogramLayout& layout, const std::vector<SpectrogramPanel>& panels,
                             const juce::String& title, SpectrogramScales scales)
{
    juce::Image image (juce::Image::RGB, layout.width, layout.height, true);

    {
        juce::Graphics g (image);
        g.fillAll (background);
    }

    for (size_t i = 0; i < panels.size() && i < layout.plots.size(); ++i)
        drawGrid (image, layout.plots[i], panels[i].grid, scaleFor (panels[i].kind, panels, scales));

    juce::Graphics g (image);

    // The first line says what was rendered, the rest (the settings) wraps
    // onto at most two lines, squeezed a little if it must.
    g.setColour (textColour);
    g.setFont (font (13.0f));
    const auto firstLine = title.upToFirstOccurrenceOf ("\n", false, false);
    auto titleArea = layout.title.reduced (12, 5);
    g.drawText (firstLine, titleArea.removeFromTop (17), juce::Justification::centredLeft, true);
    g.drawFittedText (title.fromFirstOccurrenceOf ("\n", false, false).replaceCharacter ('\n', ' '), titleArea,
                      juce::Justification::topLeft, 2, 0.8f);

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

        for (const auto& bar : layout.colourBars)
            drawColourLegend (g, bar.bounds, scaleFor (bar.kind, panels, scales));
    }

    return image;
}

// The order here is the panel order makeSpectrogram must follow: without a dry signal there is a
// single level panel. With one, the dry and processed level panels come first, then one change
// panel per channel for stereo, or a single change panel for any other channel count.
std::vector<PanelKind> spectrogramPanelKinds (bool withDry, int channels)
{
    if (! withDry)
        return { PanelKind::level };

    std::vector<PanelKind> kinds { PanelKind::level, PanelKind::level };
    kinds.insert (kinds.end(), (size_t) (channels == 2 ? 2 : 1), PanelKind::change);
    return kinds;
}

std::optional<juce::Image> makeSpectrogram (const juce::AudioBuffer<float>& processed, const juce::AudioBuffer<float>* dry,
                                            double sampleRate, const SpectrogramRequest& request, std::string& error)
{
    // Written as a negation so that a NaN floor or top also fails the check.
    if (! (request.floorDb < request.scales.topDb))
    {
        error = "the bottom of the colour scale must lie below its top";
        return std::nullopt;
    }

    const auto channels = processed.getNumChannels();
    const auto layout = SpectrogramLayout::make (request.width, request.height, spectrogramPanelKinds (dry != nullptr, channels), error);

    if (! layout)
        return std::nullopt;

    // One analyser serves every analysis below, since they all share the sample rate.
    SpectrogramAnalyser analyser (sampleRate);
    const auto columns = layout->columns();
    const auto axis = layout->frequencyAxis();
    std::vector<SpectrogramPanel> panels;

    if (dry == nullptr)
    {
        panels.push_back ({ "processed", PanelKind::level, analyser.analyse (processed, columns, axis, request.floorDb) });
    }
    else
    {
        panels.push_back ({ "dry", PanelKind::level, analyser.analyse (*dry, columns, axis, request.floorDb) });
        panels.push_back ({ "processed", PanelKind::level, analyser.analyse (processed, columns, axis, request.floorDb) });

        // In stereo, the change is computed separately for each channel from single-channel grids,
        // because the averaged power would barely show a notch that only one channel has.
        // Otherwise the combined dry and processed grids already built are compared directly.
        if (channels == 2)
        {
            for (int ch = 0; ch < 2; ++ch)
            {
                const auto before = analyser.analyse (*dry, columns, axis, request.floorDb, ch);
                const auto after = analyser.analyse (processed, columns, axis, request.floorDb, ch);
                panels.push_back ({ juce::String ("change from dry to processed, ") + (ch == 0 ? "left" : "right"),
                                    PanelKind::change, levelChange (before, after) });
            }
        }
        else
        {
            panels.push_back ({ "change from dry to processed", PanelKind::change, levelChange (panels[0].grid, panels[1].grid) });
        }
    }

    return drawSpectrogram (*layout, panels, request.title, request.scales);
}
}
