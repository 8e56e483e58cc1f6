#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orbm::ModalIcons
{
    // The modal buttons' icons: small white SVG drawings on a 30 x 30 view box,
    // recoloured by the buttons. Never null.
    std::unique_ptr<juce::Drawable> tick();
    std::unique_ptr<juce::Drawable> cross();
}
