/*
 * Lays out and paints the credits text; the same static layOut lets the window measure the strip's
 * height for a given column width.
 */
#include "AboutScroller.h"

#include "SharedFonts.h"

namespace orbm
{
AboutScroller::AboutScroller()
{
    // Clicks fall through to the window, which pauses or speeds the crawl.
    setInterceptsMouseClicks (false, false);
    setBufferedToImage (true);
}

juce::TextLayout AboutScroller::layOut (const juce::String& text, float maxWidth)
{
    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::topLeft);
    attributed.append (text, SharedFonts::regular(), juce::Colours::white);

    juce::TextLayout layout;
    layout.createLayout (attributed, maxWidth);
    return layout;
}

void AboutScroller::paint (juce::Graphics& g)
{
    layOut (text, (float) getWidth()).draw (g, juce::Rectangle<int> (0, 0, getWidth(), getHeight() + 20).toFloat());
}
}
