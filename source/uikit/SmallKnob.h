#pragma once

#include "KnobSlider.h"
#include "TrimmedPicture.h"

namespace orbm::UIKit
{
    // The small knob: a dark or light body with an orange pill that circles the cap.
    class SmallKnob : public KnobSlider
    {
    public:
        explicit SmallKnob (bool light);

        void paint (juce::Graphics& g) override;
        void resized() override;

        juce::Image indicator, darkBody, lightBody;
        bool light;

    private:
        const juce::Image& body();

        TrimmedPicture bodyTrim, indicatorTrim;
        bool darkFetched = ! light, lightFetched = light;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallKnob)
    };
}
