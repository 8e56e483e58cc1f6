/*
 * Draws the speed knob's scale ends that depend on the sync switch. Every position is in panel
 * coordinates at size 1 and is multiplied by `scale`. `paint` sets the font and colour once, then
 * draws either the two free-running labels or the four sync labels. In sync it also calls
 * `drawGroupBorders`, which draws two solid lines out from the knob's centre and two dashed arcs
 * built by `arcPath`.
 */
#include "SpeedScaleLabels.h"

#include "SharedFonts.h"

namespace SpeedScaleLabels
{
namespace
{
    constexpr juce::uint32 labelColour = 0xff717171;
    constexpr float fontHeight = 8.0f;

    struct Label
    {
        const char* text;
        float x, y;
        bool rightAligned;
    };

    constexpr Label freeRunningLabels[] {
        { "0Hz",     535.0f, 155.0f, true },
        { "31.75Hz", 695.0f, 155.0f, false },
    };

    constexpr Label syncLabels[] {
        { "1/16th",  535.0f, 155.0f, true },
        { "Dotted",  697.0f, 155.0f, false },
        { "2 Bars",  533.0f, 102.0f, true },
        { "Triplet", 690.0f,  94.0f, false },
    };

    constexpr float labelWidth = 100.0f, labelHeight = 20.0f;

    // The speed knob's centre, and the directions of the two group borders.
    constexpr float centreX = 664.25f, centreY = 138.25f;
    constexpr float lineLength = 39.0f;
    constexpr float lineThickness = 1.5f;
    const juce::Point<float> firstBorder  { -0.7772999549534012f, -0.6291301773317192f };
    const juce::Point<float> secondBorder {  0.6240558624077782f, -0.7813797288095489f };

    constexpr float arcOpacity = 0.666f;
    constexpr float arcDiameter = 74.5f;
    constexpr float arcs[][2] { { -0.764918f, 0.640495f }, { 0.792729f, 2.322230f } };
    constexpr float arcStep = 0.05f;
    constexpr float dashLength = 3.0f;
    constexpr int numDashes = 9;

    // Truncates toward zero so label boxes sit on whole pixels: 535 at scale 0.666 gives 356.31,
    // drawn at 356.
    int scaled (float v, float scale)   { return (int) (v * scale); }

    void drawLabel (juce::Graphics& g, const Label& label, float scale)
    {
        // Each label has a 100 by 20 box at its point. A right-aligned label ends at its box's
        // right edge, so "0Hz" at x 535 ends at 635 at size 1.
        const juce::Rectangle<float> box ((float) scaled (label.x, scale), (float) scaled (label.y, scale),
                                          (float) scaled (labelWidth, scale), (float) scaled (labelHeight, scale));
        g.drawText (label.text, box,
                    label.rightAligned ? juce::Justification::centredRight : juce::Justification::centredLeft,
                    true);
    }

    void drawGroupBorders (juce::Graphics& g, float scale)
    {
        // Unlike the label boxes, the centre and line length are not truncated.
        const juce::Point<float> centre (centreX * scale, centreY * scale);
        const auto length = lineLength * scale;

        // The lines keep their thickness at every size.
        for (const auto& direction : { firstBorder, secondBorder })
            g.drawLine ({ centre, centre + direction * length }, lineThickness);

        // The lines above are drawn at full opacity; only the arcs after this are drawn at
        // `arcOpacity`.
        g.setOpacity (arcOpacity);

        // Unlike the lines, the arcs' thickness scales with the size.
        const juce::PathStrokeType stroke (lineThickness * scale, juce::PathStrokeType::mitered,
                                           juce::PathStrokeType::butt);
        float dashes[numDashes];
        // All nine dash and gap lengths are equal, so dashes and gaps alternate evenly; at scale
        // 0.666 each is 1.998 pixels.
        std::fill (std::begin (dashes), std::end (dashes), dashLength * scale);

        for (const auto& arc : arcs)
        {
            juce::Path dashed;
            // The radius is half the diameter, 37.25 at size 1.
            stroke.createDashedStroke (dashed, arcPath (centre, arcDiameter * scale * 0.5f, arc[0], arc[1]),
                                       dashes, numDashes);

            // Stroking the dashes' outlines again draws each dash as a small blob.
            g.strokePath (dashed, stroke);
        }
    }
}

// Angle 0 gives (0, -1), straight up, and because y grows downwards, larger angles go clockwise.
// The loop stops short of `toAngle` and the last `lineTo` adds the exact end. When `toAngle` lies
// within one step of `fromAngle`, the path is one straight segment.
juce::Path arcPath (juce::Point<float> centre, float radius, float fromAngle, float toAngle)
{
    const auto pointAt = [&] (float angle)
    {
        return centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * radius;
    };

    juce::Path path;
    path.startNewSubPath (pointAt (fromAngle));

    for (auto angle = fromAngle + arcStep; angle < toAngle; angle += arcStep)
        path.lineTo (pointAt (angle));

    path.lineTo (pointAt (toAngle));
    return path;
}

void paint (juce::Graphics& g, float scale, bool sync)
{
    g.setFont (orbm::SharedFonts::bold().withHeight (fontHeight * scale));
    g.setColour (juce::Colour (labelColour));

    // Free-running shows only the two end labels, with no borders or arcs.
    if (! sync)
    {
        for (const auto& label : freeRunningLabels)
            drawLabel (g, label, scale);

        return;
    }

    for (const auto& label : syncLabels)
        drawLabel (g, label, scale);

    drawGroupBorders (g, scale);
}
}
