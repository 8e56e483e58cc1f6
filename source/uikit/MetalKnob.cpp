/*
 * Paints the metal knob from three cached pictures laid out on a 370-unit square design. The body
 * is stretched to the component, while the face and the indicator are scaled by the width and
 * turned about the design centre by the value's angle. resized keeps the round hit area in the
 * same design units. When a tick style is set, the ticks are drawn around that centre at half the
 * design scale.
 */
#include "MetalKnob.h"

#include "PictureCache.h"

namespace orbm::UIKit
{
    namespace
    {
        constexpr int pictureSide = 370;
        constexpr float pictureCentre = 185.0f;
    }

    MetalKnob::MetalKnob()
    {
        usePictureSet (PictureSet::normal);
    }

    void MetalKnob::usePictureSet (PictureSet set)
    {
        auto pictures = PictureCache::acquire();
        bodyImage = pictures->get (PictureId::metalKnobBody, set);
        faceImage = pictures->get (PictureId::metalKnobFace, set);
        indicator = pictures->get (PictureId::metalKnobIndicator, set);
        repaint();
    }

    void MetalKnob::resized()
    {
        juce::Slider::resized();

        const auto s = (float) getWidth() / (float) pictureSide;
        hitCentre = { (int) (pictureCentre * s), (int) (pictureCentre * s) };
        // The hit radius is 125 design units truncated to whole pixels; a 74-pixel-wide knob gets
        // s = 0.2, a centre of (37, 37) and a radius of 25.
        hitRadius = (float) (int) (125.0f * s);
    }

    void MetalKnob::paint (juce::Graphics& g)
    {
        const auto w = getWidth(), h = getHeight();
        const auto s = (float) w / (float) pictureSide;
        const auto turn = juce::AffineTransform::scale (s).rotated (getValueAngle(), pictureCentre * s,
                                                                    pictureCentre * s);

        // The doubled pictures have twice the pixels over the same design size.
        const auto perPixel = [] (const juce::Image& picture)
        {
            // A picture wider than the design, such as a 740-pixel doubled one, gets k = 2 and is
            // halved first so the design-unit transform fits it.
            const auto k = picture.getWidth() > pictureSide ? (float) picture.getWidth() / (float) pictureSide : 1.0f;
            return juce::AffineTransform::scale (1.0f / k);
        };

        // Only the body is scaled separately in each direction, so a non-square component
        // stretches it while the face and indicator follow the width alone.
        bodyTrim.draw (g, bodyImage,
                       perPixel (bodyImage).scaled ((float) w / (float) pictureSide, (float) h / (float) pictureSide));
        faceTrim.draw (g, faceImage, perPixel (faceImage).followedBy (turn));

        if (indicatorVisible)
        {
            // A disabled knob shows the indicator at quarter opacity; opacity is put back
            // afterwards so later drawing is not dimmed.
            g.setOpacity (isEnabled() ? 1.0f : 0.25f);
            indicatorTrim.draw (g, indicator, perPixel (indicator).followedBy (turn));
            g.setOpacity (1.0f);
        }

        if (tickStyle != 0)
        {
            // drawTicks expects the origin at the knob's centre, and setOrigin moves it there for
            // the rest of this paint.
            g.setOrigin ((int) (pictureCentre * s), (int) (pictureCentre * s));
            drawTicks (g, 0.5f * s, 145.0f * s);
        }
    }
}
