#include "StackBlur.h"

#include <array>
#include <vector>

namespace orbm
{
namespace
{
    constexpr int minRadius = 2;
    constexpr int maxRadius = 254;

    // A weighted sum over a radius r has weight (r + 1)^2. Instead of dividing,
    // it is multiplied by mul[r] and shifted right by shr[r], with mul in
    // (256, 512] and mul = ceil (2^shr / (r + 1)^2): the classic stack blur
    // tables. 255 * mul * (r + 1)^2 stays below 2^32.
    struct DivisionTables
    {
        std::array<std::uint32_t, maxRadius + 1> mul {};
        std::array<std::uint32_t, maxRadius + 1> shr {};
    };

    constexpr DivisionTables makeDivisionTables()
    {
        DivisionTables t;

        for (int r = 0; r <= maxRadius; ++r)
        {
            const std::uint64_t weight = (std::uint64_t) (r + 1) * (std::uint64_t) (r + 1);
            std::uint32_t shift = 9;

            while ((((std::uint64_t) 1 << (shift + 1)) + weight - 1) / weight <= 512)
                ++shift;

            t.shr[(size_t) r] = shift;
            t.mul[(size_t) r] = (std::uint32_t) ((((std::uint64_t) 1 << shift) + weight - 1) / weight);
        }

        return t;
    }

    constexpr auto divisionTables = makeDivisionTables();

    static_assert (divisionTables.mul[2] == 456 && divisionTables.shr[2] == 12);
    static_assert (divisionTables.mul[254] == 259 && divisionTables.shr[254] == 24);

    // One pass over `count` lines of `length` pixels each. A pixel's channels
    // are `channels` consecutive bytes; `pixelStep` and `lineStep` are the byte
    // distances between neighbouring pixels of a line and between lines.
    template <int channels>
    void blurLines (std::uint8_t* data, int length, int count, int pixelStep, int lineStep,
                    int radius, std::vector<std::uint8_t>& stack)
    {
        const int div = radius * 2 + 1;
        const int last = length - 1;
        const auto mul = divisionTables.mul[(size_t) radius];
        const auto shr = divisionTables.shr[(size_t) radius];

        stack.resize ((size_t) (div * channels));

        for (int line = 0; line < count; ++line)
        {
            auto* const lineStart = data + line * lineStep;
            constexpr auto n = (size_t) channels;
            std::uint32_t sum[n] {}, sumIn[n] {}, sumOut[n] {};

            // Left half of the stack: the first pixel repeated radius + 1 times.
            for (int i = 0; i <= radius; ++i)
            {
                auto* slot = stack.data() + i * channels;

                for (int c = 0; c < channels; ++c)
                {
                    slot[c] = lineStart[c];
                    sum[c] += (std::uint32_t) lineStart[c] * (std::uint32_t) (i + 1);
                    sumOut[c] += lineStart[c];
                }
            }

            // Right half: the next pixels, the last one repeated past the end.
            for (int i = 1; i <= radius; ++i)
            {
                const auto* src = lineStart + std::min (i, last) * pixelStep;
                auto* slot = stack.data() + (i + radius) * channels;

                for (int c = 0; c < channels; ++c)
                {
                    slot[c] = src[c];
                    sum[c] += (std::uint32_t) src[c] * (std::uint32_t) (radius + 1 - i);
                    sumIn[c] += src[c];
                }
            }

            int stackPointer = radius;
            int sourceIndex = std::min (radius, last);
            auto* dst = lineStart;

            for (int i = 0; i < length; ++i)
            {
                for (int c = 0; c < channels; ++c)
                    dst[c] = (std::uint8_t) ((sum[c] * mul) >> shr);

                dst += pixelStep;

                int stackStart = stackPointer + div - radius;
                if (stackStart >= div)
                    stackStart -= div;

                auto* slot = stack.data() + stackStart * channels;

                if (sourceIndex < last)
                    ++sourceIndex;

                const auto* src = lineStart + sourceIndex * pixelStep;

                for (int c = 0; c < channels; ++c)
                {
                    sum[c] -= sumOut[c];
                    sumOut[c] -= slot[c];
                    slot[c] = src[c];
                    sumIn[c] += src[c];
                    sum[c] += sumIn[c];
                }

                if (++stackPointer >= div)
                    stackPointer = 0;

                slot = stack.data() + stackPointer * channels;

                for (int c = 0; c < channels; ++c)
                {
                    sumOut[c] += slot[c];
                    sumIn[c] -= slot[c];
                }
            }
        }
    }

    template <int channels>
    void blurImage (juce::Image::BitmapData& pixels, int radius)
    {
        std::vector<std::uint8_t> stack;
        blurLines<channels> (pixels.data, pixels.width, pixels.height,
                             pixels.pixelStride, pixels.lineStride, radius, stack);
        blurLines<channels> (pixels.data, pixels.height, pixels.width,
                             pixels.lineStride, pixels.pixelStride, radius, stack);
    }
}

void stackBlur (juce::Image& image, int radius)
{
    if (! image.isValid() || image.getWidth() <= 0 || image.getHeight() <= 0)
        return;

    radius = juce::jlimit (minRadius, maxRadius, radius);

    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    // The pixel layouts differ only in how many bytes a pixel has; every byte is
    // a channel to blur (ARGB is premultiplied, so blurring it stays consistent).
    switch (pixels.pixelFormat)
    {
        case juce::Image::ARGB:          blurImage<4> (pixels, radius); break;
        case juce::Image::RGB:           if (pixels.pixelStride == 3) blurImage<3> (pixels, radius);
                                         else                         blurImage<4> (pixels, radius);
                                         break;
        case juce::Image::SingleChannel: blurImage<1> (pixels, radius); break;
        case juce::Image::UnknownFormat:
        default:                         break;
    }
}
}
