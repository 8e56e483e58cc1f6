#pragma once

#include "AboutWindow.h"

namespace orbm
{
    // The credits panel shown in the modal overlay: a container filled by the
    // scrolling window.
    class About : public juce::Component
    {
    public:
        About();

        void resized() override;

        AboutWindow window;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (About)
    };
}
