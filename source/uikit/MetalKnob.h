#pragma once

#include "KnobSlider.h"
#include "PictureSetUser.h"
#include "TrimmedPicture.h"

namespace orbm::UIKit
{
    // The metal knob: a still rim and shadow, a brushed face that turns with the
    // value, and a small orange dot; its ticks sit outside the rim at half size.
    class MetalKnob : public KnobSlider,
                      public PictureSetUser
    {
    public:
        MetalKnob();

        void paint (juce::Graphics& g) override;
        void resized() override;
        void usePictureSet (PictureSet set) override;

        bool indicatorVisible = true;
        juce::Image indicator, faceImage, bodyImage;

    private:
        TrimmedPicture bodyTrim, faceTrim, indicatorTrim;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetalKnob)
    };
}
