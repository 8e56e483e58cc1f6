#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orbm
{
    // The dark panel in the middle of the modal overlay: an optional picture at
    // its left, a title line, a message text and a content component that the
    // caller owns.
    class ModalBody : public juce::Component
    {
    public:
        ModalBody() = default;

        void paint (juce::Graphics& g) override;
        void resized() override;

        // The area left for the text or the content: inside the margins, below
        // the title, above the buttons and right of the picture. With `fill` (and
        // flag 64 set) it is the whole panel.
        juce::Rectangle<int> contentArea (bool fill) const;

        bool showsPicture() const;

        juce::String title, text;
        int flags = 0;
        juce::Component* content = nullptr;
        juce::Image picture;
        bool hasPicture = false;
        int pictureWidth = 0;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModalBody)
    };
}
