/*
 * Paints the Options button in fixed colours, with the text height following scale: at scale 1.5,
 * the word is 22.5 pixels tall.
 */
#include "OptionsButtonLook.h"

#include "SharedFonts.h"

namespace orbm::Legacy::OptionsButtonLook
{
void paint (juce::Graphics& g, juce::Rectangle<int> bounds, float scale)
{
    g.setColour (juce::Colour (0xff1c1c1c));
    g.fillRect (bounds);

    g.setColour (juce::Colour (0xff000000));
    g.drawRect (bounds, 1);

    g.setColour (juce::Colour (0xffffffff));
    g.setFont (SharedFonts::regular().withHeight (15.0f * scale));
    g.drawText ("Options", bounds, juce::Justification::centred, true);
}
}
