#include "uikit/MetalKnob.h"

#include "uikit/Pictures.h"

#include <BinaryData.h>

namespace orbm::UIKit
{
    namespace
    {
        constexpr int pictureSide = 370;
        constexpr float pictureCentre = 185.0f;
    }

    MetalKnob::MetalKnob()
    {
        bodyImage = loadPicture (BinaryData::metal_knob_body_png, BinaryData::metal_knob_body_pngSize);
        faceImage = loadPicture (BinaryData::metal_knob_face_png, BinaryData::metal_knob_face_pngSize);
        indicator = loadPicture (BinaryData::metal_knob_indicator_png, BinaryData::metal_knob_indicator_pngSize);
    }

    void MetalKnob::resized()
    {
        juce::Slider::resized();

        const auto s = (float) getWidth() / (float) pictureSide;
        hitCentre = { (int) (pictureCentre * s), (int) (pictureCentre * s) };
        hitRadius = (float) (int) (125.0f * s);
    }

    void MetalKnob::paint (juce::Graphics& g)
    {
        const auto w = getWidth(), h = getHeight();
        const auto s = (float) w / (float) pictureSide;
        const auto turn = juce::AffineTransform::scale (s).rotated (getValueAngle(), pictureCentre * s,
                                                                    pictureCentre * s);

        bodyTrim.draw (g, bodyImage,
                       juce::AffineTransform::scale ((float) w / (float) pictureSide, (float) h / (float) pictureSide));
        faceTrim.draw (g, faceImage, turn);

        if (indicatorVisible)
        {
            g.setOpacity (isEnabled() ? 1.0f : 0.25f);
            indicatorTrim.draw (g, indicator, turn);
            g.setOpacity (1.0f);
        }

        if (tickStyle != 0)
        {
            g.setOrigin ((int) (pictureCentre * s), (int) (pictureCentre * s));
            drawTicks (g, 0.5f * s, 145.0f * s);
        }
    }
}
