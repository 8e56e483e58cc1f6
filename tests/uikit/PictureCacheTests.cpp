#include <gtest/gtest.h>

#include "HorizontalSlider.h"
#include "MetalKnob.h"
#include "PictureCache.h"
#include "RotateHue.h"
#include "SmallKnob.h"

#include <cmath>

using namespace orbm::UIKit;

namespace
{
    constexpr PictureId doubledPictures[] {
        PictureId::panel, PictureId::about,
        PictureId::metalKnobBody, PictureId::metalKnobFace, PictureId::metalKnobIndicator,
        PictureId::sliderLeft, PictureId::sliderGroove, PictureId::sliderRight, PictureId::sliderThumb,
    };

    // Premultiplied channels of a pixel, as the renderer blends them.
    std::array<int, 4> channels (const juce::Image::BitmapData& pixels, int x, int y)
    {
        if (pixels.pixelFormat == juce::Image::RGB)
        {
            const auto c = pixels.getPixelColour (x, y);
            return { c.getRed(), c.getGreen(), c.getBlue(), 255 };
        }

        const auto* p = reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y));
        return { p->getRed(), p->getGreen(), p->getBlue(), p->getAlpha() };
    }

    struct Difference
    {
        double mean = 0.0;
        int largest = 0;
    };

    // Each 2 x 2 block of the doubled picture averaged, against the normal pixel.
    Difference differenceWhenHalved (const juce::Image& normal, const juce::Image& doubled)
    {
        const juce::Image::BitmapData n (normal, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData d (doubled, juce::Image::BitmapData::readOnly);
        double total = 0.0;
        Difference result;

        for (int y = 0; y < n.height; ++y)
        {
            for (int x = 0; x < n.width; ++x)
            {
                const auto want = channels (n, x, y);
                const auto a = channels (d, 2 * x, 2 * y), b = channels (d, 2 * x + 1, 2 * y),
                           c = channels (d, 2 * x, 2 * y + 1), e = channels (d, 2 * x + 1, 2 * y + 1);

                for (size_t i = 0; i < 4; ++i)
                {
                    const auto average = (a[i] + b[i] + c[i] + e[i]) / 4.0;
                    const auto off = std::abs (average - want[i]);
                    total += off;
                    result.largest = juce::jmax (result.largest, (int) std::ceil (off));
                }
            }
        }

        result.mean = total / (4.0 * n.width * n.height);
        return result;
    }
}

TEST (PictureCache, EffectiveScaleAboveOneDrawsFromTheDoubledSet)
{
    struct Case { float guiSize, hostScale; PictureSet expected; };
    const Case cases[] {
        { 0.5f,   1.0f, PictureSet::normal },
        { 0.666f, 1.0f, PictureSet::normal },
        { 1.0f,   1.0f, PictureSet::normal },
        { 0.5f,   2.0f, PictureSet::normal },    // exactly the design size
        { 0.666f, 1.5f, PictureSet::normal },    // 0.999
        { 1.0f,   1.5f, PictureSet::doubled },
        { 0.666f, 2.0f, PictureSet::doubled },
        { 1.0f,   2.0f, PictureSet::doubled },
        { 1.5f,   1.0f, PictureSet::doubled },   // a larger size from a host state
    };

    for (const auto& c : cases)
        EXPECT_EQ (pictureSetFor (c.guiSize * c.hostScale), c.expected) << c.guiSize << " at " << c.hostScale;
}

// The doubled copy is the same drawing at twice the resolution: halved again
// it must give the normal picture back. Both are rounded to 8 bits from the
// same drawing, and the renderer premultiplies each on its own, so a block's
// average may be off by up to a level or two here and there; a picture that
// was drawn differently (moved, recoloured, another size) is off by far more
// on average than half a level.
TEST (PictureCache, DoubledPicturesAreTwiceTheSizeAndTheSameWhenHalved)
{
    auto cache = PictureCache::acquire();

    for (const auto id : doubledPictures)
    {
        SCOPED_TRACE ((int) id);
        ASSERT_TRUE (PictureCache::hasDoubledCopy (id));

        const auto normal = cache->get (id, PictureSet::normal);
        const auto doubled = cache->get (id, PictureSet::doubled);
        ASSERT_TRUE (normal.isValid() && doubled.isValid());
        EXPECT_EQ (doubled.getWidth(), 2 * normal.getWidth());
        EXPECT_EQ (doubled.getHeight(), 2 * normal.getHeight());
        EXPECT_EQ (doubled.getFormat(), normal.getFormat());

        const auto off = differenceWhenHalved (normal, doubled);
        EXPECT_LE (off.mean, 0.5);
        EXPECT_LE (off.largest, 3);
    }
}

TEST (PictureCache, PicturesWithoutADoubledCopyAnswerWithTheNormalOne)
{
    auto cache = PictureCache::acquire();

    for (int i = 0; i < (int) PictureId::count; ++i)
    {
        const auto id = (PictureId) i;
        const auto normal = cache->get (id, PictureSet::normal);
        EXPECT_TRUE (normal.isValid()) << "picture " << i << " decodes";

        if (! PictureCache::hasDoubledCopy (id))
            EXPECT_EQ (cache->get (id, PictureSet::doubled).getPixelData(), normal.getPixelData()) << "picture " << i;
    }

    EXPECT_FALSE (cache->get (PictureId::count).isValid());
    EXPECT_EQ (cache->get (PictureId::panel).getFormat(), juce::Image::RGB) << "the panel is held without alpha";
}

TEST (PictureCache, WidgetsShareTheirPicturesAndTheCacheGoesWithTheLastHolder)
{
    auto cache = PictureCache::acquire();
    SmallKnob a (false), b (false);
    MetalKnob metal;

    EXPECT_EQ (a.indicator.getPixelData(), b.indicator.getPixelData());
    EXPECT_EQ (a.unlitTick.getPixelData(), b.unlitTick.getPixelData());
    EXPECT_EQ (a.positiveTick.getPixelData(), b.positiveTick.getPixelData()) << "turned once for everyone";
    EXPECT_EQ (a.positiveTick.getPixelData(), metal.positiveTick.getPixelData());
    EXPECT_NE (a.positiveTick.getPixelData(), a.litTick.getPixelData());

    // Only the tone in use is decoded.
    EXPECT_FALSE (a.lightBody.isValid());
    EXPECT_FALSE (cache->isDecoded (PictureId::smallKnobLight, PictureSet::normal));

    // Turning one knob's tick copies it; the shared picture keeps its colours.
    const auto shared = b.litTick.getPixelAt (40, 40);
    rotateHue (a.litTick, 60.0f);
    EXPECT_NE (a.litTick.getPixelData(), b.litTick.getPixelData());
    EXPECT_EQ (b.litTick.getPixelAt (40, 40), shared);
    EXPECT_EQ (cache->get (PictureId::tickLit).getPixelAt (40, 40), shared);

    std::weak_ptr<PictureCache> watched = cache;
    cache.reset();
    EXPECT_TRUE (watched.expired());
    EXPECT_EQ (PictureCache::find(), nullptr);
    EXPECT_TRUE (a.indicator.isValid()) << "a widget's pictures outlive the cache";
}

TEST (PictureCache, SwitchingSetsKeepsOnlyTheSetInUse)
{
    auto cache = PictureCache::acquire();
    MetalKnob knob;
    HorizontalSlider slider;

    EXPECT_EQ (knob.faceImage.getWidth(), 370);
    EXPECT_FALSE (cache->isDecoded (PictureId::metalKnobFace, PictureSet::doubled));

    knob.usePictureSet (PictureSet::doubled);
    slider.usePictureSet (PictureSet::doubled);
    cache->releaseUnused();

    EXPECT_EQ (knob.faceImage.getWidth(), 740);
    EXPECT_EQ (slider.thumb.getHeight(), 106);
    EXPECT_FALSE (cache->isDecoded (PictureId::metalKnobFace, PictureSet::normal));
    EXPECT_FALSE (cache->isDecoded (PictureId::sliderThumb, PictureSet::normal));
    EXPECT_TRUE (cache->isDecoded (PictureId::metalKnobFace, PictureSet::doubled));
    EXPECT_TRUE (cache->isDecoded (PictureId::tickLit, PictureSet::normal)) << "still held by the knob";
}

// A widget draws from either set onto the same pixels. Rendered at twice its
// size, where the doubled set is used, what it draws has the same outline as
// from the stretched normal pictures: the same amount of coverage (its alpha,
// free of the brushed textures) centred on the same point. A picture off by a
// pixel moves the centre by a pixel; one drawn at the wrong size changes the
// coverage by far more than the softer edges of the stretched pictures do.
TEST (PictureCache, MetalKnobAndSliderLandOnTheSamePixelsFromEitherSet)
{
    auto cache = PictureCache::acquire();

    struct Coverage
    {
        double total = 0.0, x = 0.0, y = 0.0;
    };

    auto coverageFrom = [] (juce::Component& c, PictureSetUser& user, PictureSet set)
    {
        user.usePictureSet (set);
        const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, 2.0f);
        Coverage coverage;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto a = (double) image.getPixelAt (x, y).getFloatAlpha();
                coverage.total += a;
                coverage.x += a * x;
                coverage.y += a * y;
            }

        coverage.x /= coverage.total;
        coverage.y /= coverage.total;
        return coverage;
    };

    MetalKnob knob;
    knob.setRange (0.0, 1.0);
    knob.setValue (0.3);
    knob.setSize (190, 190);
    HorizontalSlider slider;
    slider.setRange (0.0, 1.0);
    slider.setValue (0.6);
    slider.setSize (287, 40);

    for (auto* c : { static_cast<juce::Component*> (&knob), static_cast<juce::Component*> (&slider) })
    {
        SCOPED_TRACE (c == &knob ? "metal knob" : "slider");
        auto& user = *dynamic_cast<PictureSetUser*> (c);
        const auto normal = coverageFrom (*c, user, PictureSet::normal);
        const auto doubled = coverageFrom (*c, user, PictureSet::doubled);

        EXPECT_NEAR (doubled.total / normal.total, 1.0, 0.02);
        EXPECT_NEAR (doubled.x, normal.x, 0.25);
        EXPECT_NEAR (doubled.y, normal.y, 0.25);
    }
}
