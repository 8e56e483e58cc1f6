/*
 * Shows the scrolling credits window and stretches it over the panel.
 */
#include "About.h"

namespace orbm
{
About::About()
{
    window.setVisible (true);
    addAndMakeVisible (window);
}

void About::resized()
{
    window.setBounds (getLocalBounds());
}
}
