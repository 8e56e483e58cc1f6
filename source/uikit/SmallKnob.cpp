/*
 * Draws the small knob from cached pictures made for a 361-pixel square, scaled to the component:
 * the body first, then the indicator turned about the picture centre by the slider's value angle,
 * then optional ticks. The constructor fetches only the starting tone's body, and body() fetches
 * the other one the first time it is needed.
 */
#include "SmallKnob.h"

#include "PictureCache.h"

namespace orbm::UIKit
{
    namespace
    {
        constexpr int pictureSide = 361;
        constexpr float pictureCentre = 180.5f;
    }

    SmallKnob::SmallKnob (bool isLight) : light (isLight)
    {
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);

        auto pictures = PictureCache::acquire();
        (light ? lightBody : darkBody) = pictures->get (light ? PictureId::smallKnobLight : PictureId::smallKnobDark);
        indicator = pictures->get (PictureId::smallKnobIndicator);
    }

    const juce::Image& SmallKnob::body()
    {
        // The other tone's body is fetched only if the knob ever changes tone.
        if (light && ! lightFetched)
            lightBody = PictureCache::acquire()->get (PictureId::smallKnobLight);
        else if (! light && ! darkFetched)
            darkBody = PictureCache::acquire()->get (PictureId::smallKnobDark);

        (light ? lightFetched : darkFetched) = true;
        return light ? lightBody : darkBody;
    }

    void SmallKnob::resized()
    {
        juce::Slider::resized();

        const auto s = (float) getWidth() / (float) pictureSide;
        // pictureCentre * s is always width / 2, since 180.5 is half of 361; a width of 120 gives
        // a centre of (60, 60) and a radius of 125 * 120 / 361 ≈ 41.55, truncated to 41.
        hitCentre = { (int) (pictureCentre * s), (int) (pictureCentre * s) };
        hitRadius = (float) (int) (125.0f * s);
    }

    void SmallKnob::paint (juce::Graphics& g)
    {
        const auto w = getWidth(), h = getHeight();
        const auto s = (float) w / (float) pictureSide;

        // The body is stretched to the full width and height separately, while the indicator and
        // ticks use the width scale only.
        bodyTrim.draw (g, body(),
                       juce::AffineTransform::scale ((float) w / (float) pictureSide, (float) h / (float) pictureSide));

        // A disabled knob shows its indicator at quarter opacity; opacity goes back to 1 before
        // the ticks are drawn.
        g.setOpacity (isEnabled() ? 1.0f : 0.25f);
        indicatorTrim.draw (g, indicator, juce::AffineTransform::scale (s).rotated (getValueAngle(),
                                                                                    pictureCentre * s,
                                                                                    pictureCentre * s));
        g.setOpacity (1.0f);

        if (tickStyle != 0)
        {
            // The origin moves to the picture centre so drawTicks works around (0, 0); its radius
            // argument is 112.5 picture pixels, scaled.
            g.setOrigin ((int) (pictureCentre * s), (int) (pictureCentre * s));
            drawTicks (g, s, 112.5f * s);
        }
    }
}
