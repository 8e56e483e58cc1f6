#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace orbm::UIKit
{
    // Lets only the left mouse button operate a widget: presses, drags and
    // releases of any other button are dropped before the widget sees them.
    // Double-clicks, the wheel and hover events pass through unchanged.
    template <typename W>
    class LeftClickOnly : public W
    {
    public:
        template <typename... Args>
        explicit LeftClickOnly (Args&&... args) : W (std::forward<Args> (args)...) {}

        void mouseDown (const juce::MouseEvent& e) override
        {
            if (e.mods.isLeftButtonDown())
                W::mouseDown (e);
        }

        void mouseDrag (const juce::MouseEvent& e) override
        {
            if (e.mods.isLeftButtonDown())
                W::mouseDrag (e);
        }

        void mouseUp (const juce::MouseEvent& e) override
        {
            if (e.mods.isLeftButtonDown())
                W::mouseUp (e);
        }
    };
}

namespace orbm
{
    // The same wrapper for widgets outside the kit (the modal's buttons).
    template <typename W>
    using LeftClickOnly = UIKit::LeftClickOnly<W>;
}
