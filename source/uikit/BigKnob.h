#pragma once

#include "KnobSlider.h"
#include "TrimmedPicture.h"

namespace orbm::UIKit
{
    // The big knob. Its indicator is a separate child that is turned by a
    // component transform on every value change, so the body never repaints
    // just to move the indicator.
    class BigKnob : public KnobSlider
    {
    public:
        // The rotating indicator; it never takes clicks, so they reach the knob.
        class Marker : public juce::Component
        {
        public:
            Marker();
            void paint (juce::Graphics& g) override;

            juce::Image image;

        private:
            TrimmedPicture trim;

            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Marker)
        };

        explicit BigKnob (bool light);

        void enablementChanged() override;
        void paint (juce::Graphics& g) override;
        void resized() override;

        Marker marker;
        juce::Image darkBody, lightBody;
        bool light;

    private:
        void turnMarker();

        const juce::Image& body();

        TrimmedPicture bodyTrim;
        bool darkFetched = ! light, lightFetched = light;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BigKnob)
    };
}
