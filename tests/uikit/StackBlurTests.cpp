/*
 * Tests orbm::stackBlur against a direct triangle-weighted convolution, on seeded noise images in
 * all three pixel formats written byte by byte through BitmapData. Further tests check that a
 * single bright point spreads symmetrically and no further than the radius, that radii are clamped
 * to 2..254, and that flat images stay flat at every radius. They also check that null and 1 x 1
 * images pass through. The helpers lock the image afresh for every byte, which is slow but keeps
 * them simple on these small images.
 */
#include <gtest/gtest.h>

#include "StackBlur.h"

namespace
{
    int bytesPerPixel (const juce::Image& image)
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        // pixelStride is the byte count per pixel: 1 for SingleChannel, 3 for RGB and 4 for ARGB
        // in JUCE's software images.
        return pixels.pixelStride;
    }

    std::uint8_t byteAt (const juce::Image& image, int x, int y, int channel)
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        // channel indexes raw bytes in memory order; the tests only ever compare a byte with the
        // same byte of another image.
        return pixels.getPixelPointer (x, y)[channel];
    }

    void setByte (juce::Image& image, int x, int y, int channel, std::uint8_t value)
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
        pixels.getPixelPointer (x, y)[channel] = value;
    }

    juce::Image filledImage (juce::Image::PixelFormat format, int w, int h, std::uint8_t value)
    {
        // A software image, so the bytes written and read through BitmapData are the image's own
        // memory.
        juce::Image image (format, w, h, true, juce::SoftwareImageType());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < bytesPerPixel (image); ++c)
                    setByte (image, x, y, c, value);
        return image;
    }

    juce::Image noiseImage (juce::Image::PixelFormat format, int w, int h, juce::int64 seed)
    {
        juce::Random random (seed);
        // Starts from a cleared image of the right format and size, then overwrites every byte
        // with 0..255 from the seeded Random, so each case is repeatable.
        auto image = filledImage (format, w, h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < bytesPerPixel (image); ++c)
                    setByte (image, x, y, c, (std::uint8_t) random.nextInt (256));
        return image;
    }

    bool sameBytes (const juce::Image& a, const juce::Image& b)
    {
        // Walks only a's size and stride, so both images must share size and format.
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                for (int c = 0; c < bytesPerPixel (a); ++c)
                    if (byteAt (a, x, y, c) != byteAt (b, x, y, c))
                        return false;
        return true;
    }

    // Direct convolution with the triangle weights r + 1 - |d|, edge pixels
    // repeated, each pass rounded down: the result the sliding stack must give,
    // up to the one-step rounding of its multiply-and-shift in each pass.
    std::vector<int> referenceBlur (const juce::Image& image, int channel, int radius)
    {
        const int w = image.getWidth(), h = image.getHeight();
        // (r + 1)^2 is the sum of the triangle weights; for r = 2: 1 + 2 + 3 + 2 + 1 = 9.
        const int weight = (radius + 1) * (radius + 1);
        std::vector<int> rows ((size_t) (w * h)), out ((size_t) (w * h));

        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                int sum = 0;
                for (int d = -radius; d <= radius; ++d)
                    sum += (radius + 1 - std::abs (d)) * byteAt (image, juce::jlimit (0, w - 1, x + d), y, channel);
                rows[(size_t) (y * w + x)] = sum / weight;
            }

        // The column pass reads the rows already rounded down, as a two-pass blur would, not the
        // source.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                int sum = 0;
                for (int d = -radius; d <= radius; ++d)
                    sum += (radius + 1 - std::abs (d)) * rows[(size_t) (juce::jlimit (0, h - 1, y + d) * w + x)];
                out[(size_t) (y * w + x)] = sum / weight;
            }

        return out;
    }
}

TEST (StackBlur, MatchesDirectConvolution)
{
    struct Case { juce::Image::PixelFormat format; int w, h, radius; };
    // Cases include a radius wider than both sides of the image and a one-pixel-wide image.
    const Case cases[] {
        { juce::Image::SingleChannel, 13, 9, 2 },
        { juce::Image::SingleChannel, 13, 9, 5 },
        { juce::Image::SingleChannel, 13, 9, 20 },   // radius beyond both sides
        { juce::Image::SingleChannel, 1, 7, 3 },
        { juce::Image::ARGB, 11, 6, 2 },
        { juce::Image::ARGB, 11, 6, 7 },
        { juce::Image::RGB, 10, 12, 4 },
    };

    for (const auto& c : cases)
    {
        // The seed mixes width and radius, giving each case its own repeatable noise: 13 * 100 + 5
        // = 1305.
        const auto source = noiseImage (c.format, c.w, c.h, c.w * 100 + c.radius);
        auto blurred = source.createCopy();
        orbm::stackBlur (blurred, c.radius);

        int worst = 0;
        bool below = false;

        for (int channel = 0; channel < bytesPerPixel (source); ++channel)
        {
            const auto expected = referenceBlur (source, channel, c.radius);

            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                {
                    // Blurred minus reference: the stack may come out above the reference by its
                    // rounding, never below.
                    const int diff = byteAt (blurred, x, y, channel) - expected[(size_t) (y * c.w + x)];
                    below |= diff < 0;
                    // worst keeps the largest excess over every channel and pixel of the case,
                    // checked against 2 below.
                    worst = std::max (worst, diff);
                }
        }

        EXPECT_FALSE (below) << "format " << c.format << " radius " << c.radius;
        EXPECT_LE (worst, 2) << "format " << c.format << " radius " << c.radius;
    }
}

TEST (StackBlur, PointSpreadsSymmetricallyOverTheRadius)
{
    for (int radius : { 2, 4, 6 })
    {
        // 2r + 7 leaves three clear pixels past the radius on each side: r = 4 gives size 15,
        // centre 7, reach 3..11.
        const int size = 2 * radius + 7, centre = size / 2;
        auto image = filledImage (juce::Image::SingleChannel, size, size, 0);
        setByte (image, centre, centre, 0, 255);
        orbm::stackBlur (image, radius);

        for (int dy = -centre; dy <= centre; ++dy)
            for (int dx = -centre; dx <= centre; ++dx)
            {
                const auto v = byteAt (image, centre + dx, centre + dy, 0);
                // Mirror in x, mirror in y, then swapped axes: the spread must match under all
                // three.
                ASSERT_EQ (v, byteAt (image, centre - dx, centre + dy, 0)) << radius;
                ASSERT_EQ (v, byteAt (image, centre + dx, centre - dy, 0)) << radius;
                ASSERT_EQ (v, byteAt (image, centre + dy, centre + dx, 0)) << radius;

                // Nothing beyond the radius; at radius 2 the weights are still
                // large enough for every pixel within it to show.
                const bool inside = std::abs (dx) <= radius && std::abs (dy) <= radius;
                if (! inside || radius == 2)
                {
                    EXPECT_EQ (v > 0, inside) << "radius " << radius << " at " << dx << "," << dy;
                }
            }

        // Along the row from the centre outwards the values never rise.
        for (int d = 1; d <= radius; ++d)
            EXPECT_LE (byteAt (image, centre + d, centre, 0), byteAt (image, centre + d - 1, centre, 0));

        // Strictly higher at the centre than at the radius, so the point is spread and not left
        // flat.
        EXPECT_GT (byteAt (image, centre, centre, 0), byteAt (image, centre + radius, centre, 0));
    }
}

TEST (StackBlur, RadiusIsHeldBetweenTwoAnd254)
{
    const auto source = noiseImage (juce::Image::SingleChannel, 300, 3, 5);

    const auto blurredWith = [&] (int radius)
    {
        auto copy = source.createCopy();
        orbm::stackBlur (copy, radius);
        return copy;
    };

    struct Case { int asked, used; };
    // 1, 0 and negative radii all blur as 2; anything above 254 blurs as 254.
    const Case cases[] { { 1, 2 }, { 0, 2 }, { -7, 2 }, { 255, 254 }, { 100000, 254 } };

    for (const auto& c : cases)
        EXPECT_TRUE (sameBytes (blurredWith (c.asked), blurredWith (c.used))) << c.asked;

    // The neighbours inside the range differ, so the clamp bounds are exactly 2 and 254.
    EXPECT_FALSE (sameBytes (blurredWith (3), blurredWith (2)));
    EXPECT_FALSE (sameBytes (blurredWith (253), blurredWith (254)));
}

TEST (StackBlur, EdgesRepeatOutwardsSoFlatImagesStayFlat)
{
    // Flat images must come back byte for byte, including at 0 and 255, where any rounding drift
    // would push a value out of range or off by one.
    for (auto format : { juce::Image::SingleChannel, juce::Image::RGB, juce::Image::ARGB })
        for (int radius : { 2, 40, 254 })
            for (std::uint8_t value : { (std::uint8_t) 0, (std::uint8_t) 1, (std::uint8_t) 128, (std::uint8_t) 255 })
            {
                // 7 x 5 with radius up to 254 means nearly every tap is a repeated edge pixel.
                auto image = filledImage (format, 7, 5, value);
                orbm::stackBlur (image, radius);
                EXPECT_TRUE (sameBytes (image, filledImage (format, 7, 5, value)))
                    << "format " << format << " radius " << radius << " value " << (int) value;
            }
}

TEST (StackBlur, DegenerateImagesAreLeftAlone)
{
    juce::Image null;
    orbm::stackBlur (null, 5);
    EXPECT_FALSE (null.isValid());

    // Every byte is 77, so whichever byte 3 is, it must still read 77.
    auto single = filledImage (juce::Image::ARGB, 1, 1, 77);
    orbm::stackBlur (single, 9);
    EXPECT_EQ (byteAt (single, 0, 0, 3), 77);
}
