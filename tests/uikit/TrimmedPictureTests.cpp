/*
 * Checks TrimmedPicture against plain image drawing. drawn() paints a picture onto a fixed dark,
 * part-opaque background, either through TrimmedPicture::draw or through
 * Graphics::drawImageTransformed. largestDifference() then compares the two results channel by
 * channel. The cases cover several transforms and the area findVisibleArea reports for a real
 * picture, a fully clear image, an opaque RGB image and a null image. One more case reuses a
 * single TrimmedPicture for two pictures in turn.
 */
#include "Pictures.h"
#include "TrimmedPicture.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

using namespace orbm::UIKit;

namespace
{
    // Both paths share the same 200 by 200 target, fill and opacity, so any difference between the
    // two results comes from the drawing path alone. The 0.8 opacity makes blending part of what
    // is compared.
    juce::Image drawn (const juce::Image& picture, const juce::AffineTransform& t, bool trimmed)
    {
        juce::Image target (juce::Image::ARGB, 200, 200, true);
        juce::Graphics g (target);
        g.fillAll (juce::Colour (0xff202124));
        g.setOpacity (0.8f);

        if (trimmed)
        {
            // A fresh TrimmedPicture for each call, so nothing kept from an earlier draw can
            // affect the comparison.
            TrimmedPicture trim;
            trim.draw (g, picture, t);
        }
        else
        {
            g.drawImageTransformed (picture, t);
        }
        return target;
    }

    // Walks the first image's bounds, so both images must be at least that size; those from
    // drawn() are always 200 by 200. Alpha is not compared, only red, green and blue.
    int largestDifference (const juce::Image& a, const juce::Image& b)
    {
        int worst = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                worst = juce::jmax (worst, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                    std::abs (p.getBlue() - q.getBlue()));
            }
        return worst;
    }
}

TEST (TrimmedPicture, DrawsWhatTheWholePictureWouldDraw)
{
    const auto indicator = loadPicture (BinaryData::small_knob_indicator_png, BinaryData::small_knob_indicator_pngSize);
    const auto tick = loadPicture (BinaryData::tick_lit_png, BinaryData::tick_lit_pngSize);
    // Scales by 116/361, about 0.32; the rotation pivot (58, 58) is the centre of a 116-pixel
    // square, half of 116 on each axis.
    const auto s = 116.0f / 361.0f;

    struct Case { const char* what; const juce::Image* picture; juce::AffineTransform transform; };
    const Case cases[] = {
        { "indicator turned", &indicator, juce::AffineTransform::scale (s).rotated (2.1f, 58.0f, 58.0f).translated (30.3f, 20.7f) },
        { "indicator at full size", &indicator, juce::AffineTransform::translation (-80.0f, -60.0f) },
        { "tick scaled", &tick, juce::AffineTransform::scale (0.4f).translated (77.6f, 13.2f) },
        { "tick enlarged", &tick, juce::AffineTransform::scale (2.0f).translated (10.0f, 10.0f) },
    };

    // A tolerance of one level allows rounding differences between the two drawing paths; anything
    // larger fails with the case's description.
    for (const auto& c : cases)
        EXPECT_LE (largestDifference (drawn (*c.picture, c.transform, false), drawn (*c.picture, c.transform, true)), 1)
            << c.what;
}

TEST (TrimmedPicture, VisibleAreaHugsTheShape)
{
    const auto indicator = loadPicture (BinaryData::small_knob_indicator_png, BinaryData::small_knob_indicator_pngSize);
    // (180, 119) must lie inside the area, and the area must be under 361 * 361 / 20, which
    // integer division makes 130321 / 20 = 6516 pixels.
    const auto area = TrimmedPicture::findVisibleArea (indicator);
    EXPECT_TRUE (area.contains (180, 119));
    EXPECT_LT (area.getWidth() * area.getHeight(), 361 * 361 / 20);

    // A fully transparent ARGB image has nothing visible, so the area must be empty.
    juce::Image clear (juce::Image::ARGB, 10, 10, true);
    EXPECT_TRUE (TrimmedPicture::findVisibleArea (clear).isEmpty());

    // An RGB image has no alpha channel, so every pixel counts as visible and the area is the
    // whole image; a default-constructed null image gives an empty area.
    juce::Image opaque (juce::Image::RGB, 10, 10, true);
    EXPECT_EQ (TrimmedPicture::findVisibleArea (opaque), opaque.getBounds());
    EXPECT_TRUE (TrimmedPicture::findVisibleArea ({}).isEmpty());
}

TEST (TrimmedPicture, FollowsAPictureSwap)
{
    // One trim drawing two different pictures in turn must not reuse the first one's area.
    juce::Image left (juce::Image::ARGB, 20, 20, true), right (juce::Image::ARGB, 20, 20, true);
    // One opaque pixel near each side, 15 columns apart, so an area fitted to one picture cannot
    // contain the other's pixel.
    left.setPixelAt (2, 10, juce::Colours::white);
    right.setPixelAt (17, 10, juce::Colours::white);

    TrimmedPicture trim;
    juce::Image target (juce::Image::ARGB, 20, 20, true);
    {
        juce::Graphics g (target);
        trim.draw (g, left, {});
        trim.draw (g, right, {});
    }
    // Full alpha at both pixels shows that each draw covered its own picture's pixel.
    EXPECT_EQ (target.getPixelAt (2, 10).getAlpha(), 255);
    EXPECT_EQ (target.getPixelAt (17, 10).getAlpha(), 255);
}
