#pragma once

#include "AboutScroller.h"

namespace orbm
{
    // The clipping view of the About panel: the credits crawl up like a film's,
    // start again from the bottom once they have left the top, pause while a
    // button is held and speed up while the pop-up-menu button is held.
    class AboutWindow : public juce::Component,
                        public juce::Timer
    {
    public:
        AboutWindow();

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void visibilityChanged() override;
        void parentHierarchyChanged() override;
        void resized() override;
        void timerCallback() override;

        AboutScroller scroller;
        float scrollPosition = 0.0f;   // y of the strip's top in the window
        float speed = 0.5f;            // pixels per tick, upwards
        bool held = false;
        bool fastForward = false;

        static constexpr int tickMilliseconds = 33;
        static constexpr float normalSpeed = 0.5f;

    private:
        void runWhileShown();

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutWindow)
    };
}
