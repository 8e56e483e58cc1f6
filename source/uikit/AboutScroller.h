#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orbm
{
    // The tall strip of credits that the About window moves upwards. It never
    // takes clicks (they belong to the window) and is buffered to an image, so
    // moving it does not lay out or draw the text again.
    class AboutScroller : public juce::Component
    {
    public:
        AboutScroller();

        void paint (juce::Graphics& g) override;

        // The credits laid out for a column of the given width: white Regular
        // text at its standard height, wrapped, from the top left.
        static juce::TextLayout layOut (const juce::String& text, float maxWidth);

        juce::String text;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutScroller)
    };
}
