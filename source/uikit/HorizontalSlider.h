#pragma once

#include "PictureSetUser.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orbm::UIKit
{
    // A linear fader: a ribbed roller running in a groove with rounded ends.
    // The thumb fills the slider's height; its centre travels between the two
    // ends of the straight groove.
    class HorizontalSlider : public juce::Slider,
                             public PictureSetUser
    {
    public:
        HorizontalSlider();

        void paint (juce::Graphics& g) override;
        void usePictureSet (PictureSet set) override;

        // Where paint() puts the thumb's left edge, for the current value and width.
        int getThumbX() const;

        juce::Image leftEnd, groove, rightEnd, thumb;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalSlider)
    };
}
