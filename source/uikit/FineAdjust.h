#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace orbm::UIKit
{
    // Lets a slider be moved at a tenth of its normal rate while Shift is held:
    // a drag then travels a tenth of the pointer's way, and a wheel turn moves
    // a tenth as far (still at least one step of a stepped range). Shift may be
    // pressed or let go in the middle of a drag without the value jumping.
    // Velocity mode, double-click to default and the other modifiers keep
    // working as before.
    template <typename W>
    class FineAdjust : public W
    {
    public:
        static constexpr float fineRate = 0.1f;

        template <typename... Args>
        explicit FineAdjust (Args&&... args) : W (std::forward<Args> (args)...) {}

        void mouseDown (const juce::MouseEvent& e) override
        {
            lastPointer = e.position;
            dragPosition = e.position;
            W::mouseDown (e);
        }

        void mouseDrag (const juce::MouseEvent& e) override
        {
            // The slider measures a drag from where it started: it is handed a
            // pointer that moved only a tenth as far while Shift was down.
            const auto rate = e.mods.isShiftDown() ? fineRate : 1.0f;
            dragPosition += (e.position - lastPointer) * rate;
            lastPointer = e.position;
            W::mouseDrag (e.withNewPosition (dragPosition));
        }

        void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override
        {
            if (! e.mods.isShiftDown())
                return W::mouseWheelMove (e, wheel);

            auto fine = wheel;
            fine.deltaX *= fineRate;
            fine.deltaY *= fineRate;
            W::mouseWheelMove (e, fine);
        }

    private:
        juce::Point<float> lastPointer, dragPosition;
    };
}
