/*
 * Checks rotateHue on the lit tick picture decoded from embedded data: which tone its core lands
 * on for several angles, that alpha, brightness and saturation survive a turn, and that RGB,
 * single-channel and null images come back unchanged. It also checks that each small knob holds
 * its own green, red and lit ticks, so turning one leaves the others alone. Each case decodes or
 * copies a fresh picture, so no turn carries over into the next case.
 */
#include "WidgetTestSupport.h"

#include "Pictures.h"
#include "RotateHue.h"
#include "SmallKnob.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

using namespace orbm::UIKit;
using widget_test::Tone;

namespace
{
    juce::Image litTick()
    {
        return loadPicture (BinaryData::tick_lit_png, BinaryData::tick_lit_pngSize);
    }

    // The tick's core, clear of its hot centre.
    juce::Colour core (const juce::Image& tick)
    {
        return tick.getPixelAt (43, 42);
    }
}

TEST (RotateHue, TurnsTheOrangeTickGreenOrRed)
{
    struct Case { float degrees; Tone expected; };

    // 360 degrees must give the same tone as 0, and 335 the same as -25 (335 - 360 = -25), so
    // angles are taken modulo a full turn.
    for (const auto& c : { Case { 0.0f, Tone::orange }, Case { 80.0f, Tone::green }, Case { -25.0f, Tone::red },
                           Case { 360.0f, Tone::orange }, Case { 335.0f, Tone::red } })
    {
        auto tick = litTick();
        // Only ARGB pictures are turned (see the next tests), so this guards that the cases test a
        // turn at all.
        ASSERT_EQ (tick.getFormat(), juce::Image::ARGB);
        rotateHue (tick, c.degrees);
        EXPECT_EQ (widget_test::toneOf (core (tick)), c.expected) << c.degrees;
    }
}

TEST (RotateHue, KeepsAlphaBrightnessAndSaturation)
{
    const auto before = litTick();
    auto after = before.createCopy();
    rotateHue (after, 80.0f);

    // Every third pixel in each direction keeps the loop short while still crossing the whole
    // picture.
    for (int y = 0; y < before.getHeight(); y += 3)
        for (int x = 0; x < before.getWidth(); x += 3)
        {
            const auto a = before.getPixelAt (x, y), b = after.getPixelAt (x, y);
            ASSERT_EQ (a.getAlpha(), b.getAlpha());
            EXPECT_NEAR (a.getBrightness(), b.getBrightness(), 0.02f);
            // Saturation is compared only where alpha is above 64 of 255, since on faint pixels
            // rounding makes it unsteady.
            if (a.getAlpha() > 64)
                EXPECT_NEAR (a.getSaturation(), b.getSaturation(), 0.05f);
        }
}

TEST (RotateHue, LeavesOtherFormatsAndNullImagesAlone)
{
    for (auto format : { juce::Image::RGB, juce::Image::SingleChannel })
    {
        juce::Image image (format, 8, 8, true);
        // One coloured pixel on a cleared image, so any change made by the turn would show at (3,
        // 3).
        image.setPixelAt (3, 3, juce::Colour (0xffefa132u));
        const auto copy = image.createCopy();
        rotateHue (image, 80.0f);

        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ (image.getPixelAt (x, y), copy.getPixelAt (x, y));
    }

    juce::Image none;
    rotateHue (none, 80.0f);
    EXPECT_FALSE (none.isValid());
}

TEST (RotateHue, EveryKnobHasItsOwnGreenAndRedTicks)
{
    SmallKnob a (false), b (false);
    EXPECT_EQ (widget_test::toneOf (core (a.positiveTick)), Tone::green);
    EXPECT_EQ (widget_test::toneOf (core (a.negativeTick)), Tone::red);
    EXPECT_EQ (widget_test::toneOf (core (a.litTick)), Tone::orange);

    // Turning one knob's lit tick leaves the other knob's alone.
    rotateHue (a.litTick, 60.0f);
    // The turned knob's core leaves orange while the other knob's tick, decoded from the same
    // picture, stays orange.
    EXPECT_NE (widget_test::toneOf (core (a.litTick)), Tone::orange);
    EXPECT_EQ (widget_test::toneOf (core (b.litTick)), Tone::orange);
}
