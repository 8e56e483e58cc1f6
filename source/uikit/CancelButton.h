#pragma once

#include "ButtonWithLabel.h"

namespace orbm
{
    // The modal's dismissing button; the editor gives it its cross icon, label
    // and colours.
    class CancelButton : public ButtonWithLabel
    {
    public:
        CancelButton() = default;

        std::unique_ptr<juce::Drawable> iconSource;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CancelButton)
    };
}
