#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orbm::SharedFonts
{
    // The three embedded League Spartan weights, each a font of height 14.
    // They are the only fonts the plug-in draws with; take a copy with
    // withHeight() for other sizes. Built on first use and kept for the life
    // of the process, so every caller shares the same typefaces.
    const juce::Font& regular();
    const juce::Font& semiBold();
    const juce::Font& bold();

    // The typeface under regular(), for the look-and-feel's default sans-serif.
    juce::Typeface::Ptr regularTypeface();
}
