/*
 * Tests the knob widgets by painting them into images and reading pixels back. The checks cover
 * where ticks sit on the sweep, which ticks each tick style lights, the circular hit area, where
 * the indicator sits and how it dims, the cursor, and how values map to angles. TickedKnob sets up
 * a SmallKnob with 21 ticks at its picture size and reads the tone at each tick. Most tick tests
 * therefore compare sets of tick indices, built with range() and valueAtDegrees().
 */
#include "WidgetTestSupport.h"

#include "BigKnob.h"
#include "LeftClickOnly.h"
#include "MetalKnob.h"
#include "SmallKnob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace orbm::UIKit;
using widget_test::Tone;

namespace
{
    // A small knob set up as the editor sets its knobs: 21 ticks over 585..855 degrees,
    // painted at the pictures' own size so every tick is 13 px wide.
    struct TickedKnob
    {
        explicit TickedKnob (int style, double lo = 0.0, double hi = 1.0)
        {
            knob.setRange (lo, hi);
            knob.startAngle = 585.0;
            knob.endAngle = 855.0;
            knob.updateTickPositions();
            knob.tickCount = 21;
            // tickPositions is rebuilt only by updateTickPositions, as the first test shows, so a
            // call must follow the tickCount change before tickTones reads the positions.
            knob.updateTickPositions();
            knob.tickStyle = style;
            // At 361 px the picture is unscaled, so tickTones can use a centre of 180 and a tick
            // radius of 112.5 without scaling.
            knob.setBounds (0, 0, 361, 361);
        }

        // The tone under the centre of each tick.
        std::vector<Tone> tickTones()
        {
            const auto image = widget_test::render (knob);
            std::vector<Tone> tones;

            // Each position is a unit vector from the knob centre, with y growing downwards,
            // listed from the start angle to the end angle; index i of the result is tick i.
            for (const auto& [ux, uy] : knob.tickPositions)
            {
                // a little right of and below the centre, clear of the dot's hot spot
                const auto x = 180 + (int) std::lround (112.5 * ux) + 2;
                // Example: the top tick (0, -1) gives x = 180 + 0 + 2 = 182 and y = 180 +
                // lround(-112.5) + 2 = 180 - 113 + 2 = 69.
                const auto y = 180 + (int) std::lround (112.5 * uy) + 2;
                tones.push_back (widget_test::toneOf (image.getPixelAt (x, y)));
            }
            return tones;
        }

        // The ticks showing `tone`.
        std::set<int> ticksShowing (Tone tone)
        {
            std::set<int> result;
            const auto tones = tickTones();
            // Indices follow tickPositions order, so 0 is the tick at the start angle.
            for (int i = 0; i < (int) tones.size(); ++i)
                if (tones[(size_t) i] == tone)
                    result.insert (i);
            return result;
        }

        SmallKnob knob { false };
    };

    // Both ends are included, so range (0, 20) has all 21 ticks; a first greater than last gives
    // an empty set.
    std::set<int> range (int first, int last)
    {
        std::set<int> s;
        for (int i = first; i <= last; ++i)
            s.insert (i);
        return s;
    }

    // Value on a 0..1 range whose angle is the given whole number of degrees on 585..855.
    double valueAtDegrees (double degrees)
    {
        // Linear over the 270 degree sweep: 720 gives 135 / 270 = 0.5 (the top), 842 gives about
        // 0.952 and 841 about 0.948.
        return (degrees - 585.0) / 270.0;
    }
}

// The ticks are spaced 270 / 20 = 13.5 degrees apart, so tick 10 lands at 585 + 135 = 720 degrees,
// the top. Each position is (sin, -cos) of its angle, so 585 (that is, 225) degrees gives (-0.707,
// 0.707).
TEST (KnobTicks, PositionsRunFromStartToEndAngle)
{
    SmallKnob knob (false);
    EXPECT_EQ (knob.tickPositions.size(), 2u); // the defaults: 216 and 504 degrees

    knob.startAngle = 585.0;
    knob.endAngle = 855.0;
    knob.tickCount = 21;
    knob.updateTickPositions();
    ASSERT_EQ (knob.tickPositions.size(), 21u);

    const auto root = std::sqrt (0.5);
    EXPECT_NEAR (knob.tickPositions.front().first, -root, 1e-9); // lower left
    EXPECT_NEAR (knob.tickPositions.front().second, root, 1e-9);
    EXPECT_NEAR (knob.tickPositions[10].first, 0.0, 1e-9);       // top
    EXPECT_NEAR (knob.tickPositions[10].second, -1.0, 1e-9);
    EXPECT_NEAR (knob.tickPositions.back().first, root, 1e-9);   // lower right
    EXPECT_NEAR (knob.tickPositions.back().second, root, 1e-9);

    // A single tick sits at the start angle, not in the middle of the sweep.
    knob.tickCount = 1;
    knob.updateTickPositions();
    ASSERT_EQ (knob.tickPositions.size(), 1u);
    EXPECT_NEAR (knob.tickPositions.front().first, -root, 1e-9);

    // Zero ticks must leave the list empty rather than dividing by a zero spacing.
    knob.tickCount = 0;
    knob.updateTickPositions();
    EXPECT_TRUE (knob.tickPositions.empty());
}

// Style 2 lights tick 0 up to the tick the value has reached, so even the minimum value lights one
// tick.
TEST (KnobTicks, StyleTwoLightsFromTheStartUpToTheValue)
{
    struct Case { const char* what; double value; std::set<int> lit; };
    const Case cases[] = {
        { "minimum lights only the first tick", 0.0, { 0 } },
        { "maximum lights every tick", 1.0, range (0, 20) },
        { "top of the sweep", 0.5, range (0, 10) },
        // Deciding angles step by 270/21, so the last tick (drawn at 855) decides at 842.
        { "the last tick lights early, at 842 degrees", valueAtDegrees (842.0), range (0, 20) },
        { "but not at 841 degrees", valueAtDegrees (841.0), range (0, 19) },
    };

    for (const auto& c : cases)
    {
        // A fresh knob for each case, so no value or image carries over between cases.
        TickedKnob k (2);
        k.knob.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (k.ticksShowing (Tone::orange), c.lit) << c.what;
        // Every tick must read as either orange or dark, with no third tone, so the two sets
        // together cover all 21.
        EXPECT_EQ (k.ticksShowing (Tone::orange).size() + k.ticksShowing (Tone::dark).size(), 21u) << c.what;
    }
}

// Style 5 treats the middle of a -1..1 range as zero and the top tick (10) as its home. Positive
// values light green ticks to the right of it and negative values light red ticks to the left. A
// tiny positive value lights tick 10, but a tiny negative one lights nothing.
TEST (KnobTicks, BipolarStyleLightsFromZeroTowardsTheValue)
{
    struct Case { const char* what; double value; std::set<int> green, red; };
    const Case cases[] = {
        { "zero lights nothing", 0.0, {}, {} },
        { "a small positive value lights the top tick", 0.01, { 10 }, {} },
        { "a small negative value lights nothing", -0.01, {}, {} },
        { "-0.2 lights the top tick and its left neighbour", -0.2, {}, { 9, 10 } },
        { "maximum lights the right half", 1.0, range (10, 20), {} },
        { "minimum lights the left half", -1.0, {}, range (0, 10) },
    };

    for (const auto& c : cases)
    {
        TickedKnob k (5, -1.0, 1.0);
        k.knob.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (k.ticksShowing (Tone::green), c.green) << c.what;
        EXPECT_EQ (k.ticksShowing (Tone::red), c.red) << c.what;
        // The bipolar style never uses the orange of style 2.
        EXPECT_TRUE (k.ticksShowing (Tone::orange).empty()) << c.what;
    }
}

TEST (KnobTicks, StyleOneAndZero)
{
    // Style 1 keeps every tick dark, even at the maximum value.
    TickedKnob unlit (1);
    unlit.knob.setValue (1.0);
    EXPECT_EQ (unlit.ticksShowing (Tone::dark).size(), 21u);

    // Style 0 draws no ring: the tick spots look exactly like the bare body.
    TickedKnob none (0);
    none.knob.setValue (1.0);
    TickedKnob bare (0);
    bare.knob.setValue (1.0);
    // Emptying both tick pictures gives a reference knob that cannot draw ticks. Equal pixels at
    // each exact tick centre mean style 0 painted nothing there.
    bare.knob.unlitTick = {};
    bare.knob.litTick = {};
    const auto a = widget_test::render (none.knob);
    const auto b = widget_test::render (bare.knob);
    for (const auto& [ux, uy] : none.knob.tickPositions)
    {
        const auto x = 180 + (int) std::lround (112.5 * ux), y = 180 + (int) std::lround (112.5 * uy);
        EXPECT_EQ (a.getPixelAt (x, y), b.getPixelAt (x, y));
    }
}

TEST (KnobTicks, DisabledKnobShowsEveryTickUnlit)
{
    for (int style : { 2, 5 })
    {
        // A -1..1 range so that style 5 has something to light at 1.0 when enabled.
        TickedKnob k (style, -1.0, 1.0);
        k.knob.setValue (1.0);
        k.knob.setEnabled (false);
        // Being disabled overrides the value, so neither style lights anything.
        EXPECT_EQ (k.ticksShowing (Tone::dark).size(), 21u) << "style " << style;
    }
}

TEST (KnobTicks, PicturesAreDrawnAtTheKnobsScale)
{
    // At half size the lit first tick is found at half the radius.
    TickedKnob k (2);
    k.knob.setBounds (0, 0, 180, 180);
    k.knob.setValue (0.0);
    const auto image = widget_test::render (k.knob);
    // At 180 px the scale is 180 / 361, just under one half. The centre 180.5 is scaled and then
    // cut to a whole pixel before the scaled tick offset is added.
    const auto s = 180.0f / 361.0f;
    const auto c = (float) (int) (180.5f * s);
    const auto& [ux, uy] = k.knob.tickPositions.front();
    EXPECT_TRUE (widget_test::isOrange (image.getPixelAt ((int) std::lround (c + 112.5f * s * (float) ux),
                                                          (int) std::lround (c + 112.5f * s * (float) uy))));
}

namespace
{
    // Scales the picture's circle to a square component of the given side. The centre and radius
    // are cut to whole pixels, then the test checks that a point r - 1 from the centre is inside,
    // the radius itself is outside, and three box corners are outside.
    template <typename Knob>
    void expectHitCircle (Knob& knob, int side, float pictureSide, float pictureCentre, float pictureRadius)
    {
        knob.setBounds (0, 0, side, side);
        const auto s = (float) side / pictureSide;
        const auto c = (int) (pictureCentre * s);
        // Example radii: small 125 x 116 / 361 = 40.17 gives 40, big 165 x 274 / 800 = 56.51 gives
        // 56, and metal 125 x 190 / 370 = 64.19 gives 64.
        const auto r = (float) (int) (pictureRadius * s);

        EXPECT_TRUE (knob.hitTest (c, c));
        EXPECT_TRUE (knob.hitTest (c + (int) r - 1, c));
        EXPECT_FALSE (knob.hitTest (c + (int) r, c));        // the radius itself is outside
        EXPECT_FALSE (knob.hitTest (0, 0));                  // corners of the square box
        EXPECT_FALSE (knob.hitTest (side - 1, side - 1));
        EXPECT_FALSE (knob.hitTest (side - 1, 0));
    }
}

// In each call the picture centre is half the picture side, so the scaled centre sits near the
// middle of the component.
TEST (KnobHitArea, OnlyTheCircleTakesClicks)
{
    SmallKnob small (false);
    expectHitCircle (small, 116, 361.0f, 180.5f, 125.0f);
    BigKnob big (false);
    expectHitCircle (big, 274, 800.0f, 400.0f, 165.0f);
    MetalKnob metal;
    expectHitCircle (metal, 190, 370.0f, 185.0f, 125.0f);
}

TEST (KnobHitArea, ACornerClickReachesTheComponentBelow)
{
    juce::Component parent;
    parent.setBounds (0, 0, 200, 200);
    parent.setVisible (true);
    LeftClickOnly<SmallKnob> knob (false);
    knob.setBounds (10, 10, 116, 116);
    parent.addAndMakeVisible (knob);

    // (12, 12) lies inside the knob's box (10..126) but outside its circle, so hitTest refuses it
    // and the parent gets the point.
    EXPECT_EQ (parent.getComponentAt (12, 12), &parent);
    EXPECT_EQ (parent.getComponentAt (10 + 58, 10 + 58), &knob);

    // The big knob's indicator never takes the click itself.
    LeftClickOnly<BigKnob> big (false);
    big.setBounds (0, 0, 200, 200);
    big.setVisible (true);
    big.setValue (big.getMinimum());
    // With the value at the minimum, the marker child is turned to one side. The point must still
    // resolve to the knob itself, not the marker.
    EXPECT_EQ (big.getComponentAt (100, 100), &big);
}

namespace
{
    // Loose thresholds that accept the indicator's anti-aliased orange pixels as well as its core.
    bool isLitOrange (juce::Colour c) { return c.getRed() > 180 && c.getGreen() > 90 && c.getBlue() < 110; }

    // Orange of the indicator, found in the upper half of the knob where the
    // indicator sits at the top of the sweep (no ticks drawn).
    juce::Point<float> indicatorSpot (juce::Component& knob)
    {
        const auto image = widget_test::render (knob);
        // The centroid is taken over the whole image, so any other orange in the picture would
        // pull the spot away from the indicator.
        return widget_test::centroid (image, image.getBounds(), isLitOrange);
    }
}

TEST (KnobIndicator, TurnsWithTheValue)
{
    // Small knob at the picture's size: the pill sits 61 px from the centre.
    SmallKnob small (false);
    small.setRange (0.0, 1.0);
    small.startAngle = 585.0;
    small.endAngle = 855.0;
    small.setBounds (0, 0, 361, 361);

    struct Case { double value; float degrees; };
    // 585, 720 and 855 degrees wrap to 225, 0 and 135. For example, value 0 expects the spot near
    // (180.5 - 43.1, 180.5 + 43.1), since 61 x sin 45 degrees is about 43.1, within 3 px.
    for (const auto& c : { Case { 0.0, 225.0f }, Case { 0.5, 0.0f }, Case { 1.0, 135.0f } })
    {
        small.setValue (c.value);
        const auto spot = indicatorSpot (small);
        const auto a = juce::degreesToRadians (c.degrees);
        EXPECT_NEAR (spot.x, 180.5f + 61.0f * std::sin (a), 3.0f) << c.value;
        EXPECT_NEAR (spot.y, 180.5f - 61.0f * std::cos (a), 3.0f) << c.value;
    }

    // The big knob turns its marker child; value changes reach it through onValueChange.
    BigKnob big (false);
    big.setRange (0.0, 1.0);
    big.startAngle = 585.0;
    big.endAngle = 855.0;
    big.setBounds (0, 0, 400, 400);
    // The 400 px big knob is half its 800 px picture, so the 86 px marker radius becomes 43 px
    // around the centre (200, 200).
    const auto s = 400.0f / 800.0f;
    for (const auto& c : { Case { 0.0, 225.0f }, Case { 0.5, 0.0f }, Case { 1.0, 135.0f } })
    {
        // A synchronous notification makes onValueChange turn the marker before the image is
        // rendered.
        big.setValue (c.value, juce::sendNotificationSync);
        const auto spot = indicatorSpot (big);
        const auto a = juce::degreesToRadians (c.degrees);
        EXPECT_NEAR (spot.x, 200.0f + 86.0f * s * std::sin (a), 3.0f) << c.value;
        EXPECT_NEAR (spot.y, 200.0f - 86.0f * s * std::cos (a), 3.0f) << c.value;
    }
}

namespace
{
    // Brightest red of the indicator's spot, with and without the knob enabled,
    // against the same spot with no indicator at all.
    template <typename Knob, typename HideIndicator>
    void expectQuarterOpacityWhenDisabled (Knob& knob, juce::Point<int> spot, HideIndicator hide)
    {
        // Value 0.5 puts the indicator at the top, straight above the centre, where each caller's
        // spot lies.
        knob.setValue (0.5, juce::sendNotificationSync);
        const auto lit = widget_test::render (knob).getPixelAt (spot.x, spot.y);
        knob.setEnabled (false);
        const auto dim = widget_test::render (knob).getPixelAt (spot.x, spot.y);
        hide (knob);
        const auto bare = widget_test::render (knob).getPixelAt (spot.x, spot.y);

        // Loops over red and green through pointers to the Colour getters. Blue is not checked.
        for (auto channel : { &juce::Colour::getRed, &juce::Colour::getGreen })
        {
            const auto full = (float) (lit.*channel)() - (float) (bare.*channel)();
            const auto quarter = (float) (dim.*channel)() - (float) (bare.*channel)();
            // A lit difference of more than 60 ensures that the spot really shows the indicator,
            // so the ratio is not noise.
            ASSERT_GT (full, 60.0f);
            EXPECT_NEAR (quarter / full, 0.25f, 0.04f);
        }
    }
}

TEST (KnobIndicator, DisabledKnobsShowTheirIndicatorAtAQuarter)
{
    SmallKnob small (false);
    small.setRange (0.0, 1.0);
    small.startAngle = 585.0;
    small.endAngle = 855.0;
    small.setBounds (0, 0, 361, 361);
    // (180, 119) is about 61 px above the centre 180.5, where the small knob's pill sits at the
    // top.
    expectQuarterOpacityWhenDisabled (small, { 180, 119 }, [] (SmallKnob& k) { k.indicator = {}; });

    MetalKnob metal;
    metal.setRange (0.0, 1.0);
    metal.startAngle = 585.0;
    metal.endAngle = 855.0;
    metal.setBounds (0, 0, 370, 370);
    expectQuarterOpacityWhenDisabled (metal, { 184, 76 }, [] (MetalKnob& k) { k.indicatorVisible = false; });

    BigKnob big (false);
    big.setRange (0.0, 1.0);
    big.startAngle = 585.0;
    big.endAngle = 855.0;
    big.setBounds (0, 0, 800, 800);
    // Each knob hides its indicator in its own way: the small knob through an empty picture, the
    // metal knob through a flag, and the big knob by hiding its marker child.
    expectQuarterOpacityWhenDisabled (big, { 400, 400 - 86 }, [] (BigKnob& k) { k.marker.setVisible (false); });
}

TEST (KnobIndicator, CursorFollowsEnablement)
{
    SmallKnob small (false);
    MetalKnob metal;
    BigKnob big (false);
    const juce::MouseCursor resize (juce::MouseCursor::UpDownResizeCursor);
    const juce::MouseCursor normal (juce::MouseCursor::NormalCursor);

    small.setEnabled (false);
    metal.setEnabled (false);
    big.setEnabled (false);
    EXPECT_TRUE (small.getMouseCursor() == normal);
    EXPECT_TRUE (metal.getMouseCursor() == normal);
    // The big knob keeps the resize cursor while disabled; it shows being disabled only by dimming
    // its marker to a quarter.
    EXPECT_TRUE (big.getMouseCursor() == resize);
    EXPECT_NEAR (big.marker.getAlpha(), 0.25f, 0.01f);

    small.setEnabled (true);
    metal.setEnabled (true);
    big.setEnabled (true);
    EXPECT_TRUE (small.getMouseCursor() == resize);
    EXPECT_TRUE (metal.getMouseCursor() == resize);
    EXPECT_FLOAT_EQ (big.marker.getAlpha(), 1.0f);
}

// With skew 0.25, value 50 would not sit at the proportional midpoint, yet the angle follows the
// plain (50 - 0) / 100 = 0.5. That gives 585 + 135 = 720 degrees, returned unwrapped in radians.
TEST (KnobIndicator, ValueAngleIgnoresTheRangeSkew)
{
    SmallKnob knob (false);
    knob.setNormalisableRange ({ 0.0, 100.0, 0.0, 0.25 });
    knob.startAngle = 585.0;
    knob.endAngle = 855.0;
    knob.setValue (50.0);
    EXPECT_NEAR (knob.getValueAngle(), juce::degreesToRadians (720.0f), 1e-4f);
}
