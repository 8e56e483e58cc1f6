/*
 * Draws a large rotary slider from cached pictures: a body image scaled from its 800-pixel design
 * to the component, and a separate marker component that turns with the value. The body for the
 * starting tone is fetched at construction, and body() fetches the current tone's picture on its
 * first paint. resized sets the circular hit area from the design numbers and centres the marker;
 * resizes and value changes both rotate it.
 */
#include "BigKnob.h"

#include "PictureCache.h"

namespace orbm::UIKit
{
    namespace
    {
        // Design sizes of the body and marker artwork; every other coordinate here is in the
        // body's 800-pixel space, scaled by width / 800.
        constexpr int bodySide = 800;
        constexpr int markerSide = 405;
    }

    BigKnob::Marker::Marker()
    {
        image = PictureCache::acquire()->get (PictureId::bigKnobIndicator);
        setInterceptsMouseClicks (false, false);
    }

    void BigKnob::Marker::paint (juce::Graphics& g)
    {
        // Scales the 405-pixel marker art to the component's current bounds.
        trim.draw (g, image, juce::AffineTransform::scale ((float) getWidth() / (float) markerSide,
                                                           (float) getHeight() / (float) markerSide));
    }

    BigKnob::BigKnob (bool isLight) : light (isLight)
    {
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);

        addAndMakeVisible (marker);
        onValueChange = [this] { turnMarker(); };

        (light ? lightBody : darkBody) = PictureCache::acquire()->get (light ? PictureId::bigKnobLight
                                                                             : PictureId::bigKnobDark);
    }

    const juce::Image& BigKnob::body()
    {
        // The other tone's body is fetched only if the knob ever changes tone.
        if (light && ! lightFetched)
            lightBody = PictureCache::acquire()->get (PictureId::bigKnobLight);
        else if (! light && ! darkFetched)
            darkBody = PictureCache::acquire()->get (PictureId::bigKnobDark);

        (light ? lightFetched : darkFetched) = true;
        return light ? lightBody : darkBody;
    }

    // Only the marker dims, to a quarter; the body is drawn unchanged.
    void BigKnob::enablementChanged()
    {
        marker.setAlpha (isEnabled() ? 1.0f : 0.25f);
    }

    void BigKnob::resized()
    {
        juce::Slider::resized();

        const auto w = getWidth(), h = getHeight();
        const auto s = (float) w / (float) bodySide;
        // Centre (400, 400) and radius 165 in design pixels; at width 200, s is 0.25, giving
        // centre (100, 100) and radius 41.
        hitCentre = { (int) (400.0f * s), (int) (400.0f * s) };
        hitRadius = (float) (int) (165.0f * s);

        const auto m = (int) ((float) markerSide * s);
        // Centres the scaled marker: at width 200, m is 101 and x is (200 - 101) * 0.5, truncated
        // to 49.
        marker.setBounds ((int) ((float) (w - m) * 0.5f), (int) ((float) (h - m) * 0.5f), m, m);
        turnMarker();
    }

    void BigKnob::turnMarker()
    {
        // Pivot is the body's centre, (400, 400) scaled; at width 200 that is (100, 100).
        const auto c = ((float) getWidth() / (float) bodySide) * 400.0f;
        marker.setTransform (juce::AffineTransform::rotation (getValueAngle(), c, c));
    }

    void BigKnob::paint (juce::Graphics& g)
    {
        const auto w = getWidth(), h = getHeight();
        const auto s = (float) w / (float) bodySide;

        bodyTrim.draw (g, body(),
                       juce::AffineTransform::scale ((float) w / (float) bodySide, (float) h / (float) bodySide));

        // Ticks appear only for a nonzero style; the origin moves to the body's centre so
        // drawTicks works around (0, 0) at a radius of 180 design pixels.
        if (tickStyle != 0)
        {
            g.setOrigin ((int) (400.0f * s), (int) (400.0f * s));
            drawTicks (g, s, 180.0f * s);
        }
    }
}
