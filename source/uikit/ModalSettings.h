#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orbm
{
    // What the modal overlay shows; see ModalFlags for the bits of `flags`.
    struct ModalSettings
    {
        const juce::Image* background = nullptr;   // null: the modal snapshots its window itself
        juce::String title;
        juce::String text;
        int flags = 0;
        int width = 0, height = 0;                 // panel size; 0 keeps the current one
        juce::Component* content = nullptr;        // not owned; must outlive the showing
        bool instant = false;                      // skip the fade-in
    };
}
