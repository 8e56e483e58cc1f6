#include "uikit/BigKnob.h"

#include "uikit/Pictures.h"

#include <BinaryData.h>

namespace orbm::UIKit
{
    namespace
    {
        constexpr int bodySide = 800;
        constexpr int markerSide = 405;
    }

    BigKnob::Marker::Marker()
    {
        image = loadPicture (BinaryData::big_knob_indicator_png, BinaryData::big_knob_indicator_pngSize);
        setInterceptsMouseClicks (false, false);
    }

    void BigKnob::Marker::paint (juce::Graphics& g)
    {
        if (image.isValid())
            g.drawImage (image, 0, 0, getWidth(), getHeight(), 0, 0, markerSide, markerSide);
    }

    BigKnob::BigKnob (bool isLight) : light (isLight)
    {
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);

        addAndMakeVisible (marker);
        onValueChange = [this] { turnMarker(); };

        darkBody = loadPicture (BinaryData::big_knob_dark_png, BinaryData::big_knob_dark_pngSize);
        lightBody = loadPicture (BinaryData::big_knob_light_png, BinaryData::big_knob_light_pngSize);
    }

    void BigKnob::enablementChanged()
    {
        marker.setAlpha (isEnabled() ? 1.0f : 0.25f);
    }

    void BigKnob::resized()
    {
        juce::Slider::resized();

        const auto w = getWidth(), h = getHeight();
        const auto s = (float) w / (float) bodySide;
        hitCentre = { (int) (400.0f * s), (int) (400.0f * s) };
        hitRadius = (float) (int) (165.0f * s);

        const auto m = (int) ((float) markerSide * s);
        marker.setBounds ((int) ((float) (w - m) * 0.5f), (int) ((float) (h - m) * 0.5f), m, m);
        turnMarker();
    }

    void BigKnob::turnMarker()
    {
        const auto c = ((float) getWidth() / (float) bodySide) * 400.0f;
        marker.setTransform (juce::AffineTransform::rotation (getValueAngle(), c, c));
    }

    void BigKnob::paint (juce::Graphics& g)
    {
        const auto w = getWidth(), h = getHeight();
        const auto s = (float) w / (float) bodySide;

        const auto& body = light ? lightBody : darkBody;
        if (body.isValid())
            g.drawImage (body, 0, 0, w, h, 0, 0, bodySide, bodySide);

        if (tickStyle != 0)
        {
            g.setOrigin ((int) (400.0f * s), (int) (400.0f * s));
            drawTicks (g, s, 180.0f * s);
        }
    }
}
