#pragma once

#include "ButtonWithLabel.h"

namespace orbm
{
    // The modal's confirming button; the editor gives it its tick icon, label
    // and colours.
    class OKButton : public ButtonWithLabel
    {
    public:
        OKButton() = default;

        std::unique_ptr<juce::Drawable> iconSource;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OKButton)
    };
}
