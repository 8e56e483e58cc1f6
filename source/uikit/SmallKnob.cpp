#include "uikit/SmallKnob.h"

#include "uikit/Pictures.h"

#include <BinaryData.h>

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

        darkBody = loadPicture (BinaryData::small_knob_dark_png, BinaryData::small_knob_dark_pngSize);
        lightBody = loadPicture (BinaryData::small_knob_light_png, BinaryData::small_knob_light_pngSize);
        indicator = loadPicture (BinaryData::small_knob_indicator_png, BinaryData::small_knob_indicator_pngSize);
    }

    void SmallKnob::resized()
    {
        juce::Slider::resized();

        const auto s = (float) getWidth() / (float) pictureSide;
        hitCentre = { (int) (pictureCentre * s), (int) (pictureCentre * s) };
        hitRadius = (float) (int) (125.0f * s);
    }

    void SmallKnob::paint (juce::Graphics& g)
    {
        const auto w = getWidth(), h = getHeight();
        const auto s = (float) w / (float) pictureSide;

        bodyTrim.draw (g, light ? lightBody : darkBody,
                       juce::AffineTransform::scale ((float) w / (float) pictureSide, (float) h / (float) pictureSide));

        g.setOpacity (isEnabled() ? 1.0f : 0.25f);
        indicatorTrim.draw (g, indicator, juce::AffineTransform::scale (s).rotated (getValueAngle(),
                                                                                    pictureCentre * s,
                                                                                    pictureCentre * s));
        g.setOpacity (1.0f);

        if (tickStyle != 0)
        {
            g.setOrigin ((int) (pictureCentre * s), (int) (pictureCentre * s));
            drawTicks (g, s, 112.5f * s);
        }
    }
}
