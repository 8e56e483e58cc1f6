#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orbm
{
    // The plug-in's few fixed colours (ARGB), shared by the look-and-feel,
    // the editor and the widget kit.
    constexpr juce::uint32 popupGrey = 0xf0aaaaaa; // popups, tooltips, bubbles
    constexpr juce::uint32 darkGrey  = 0xff222222; // editors, buttons, lists, the modal body
    constexpr juce::uint32 midGrey   = 0xff444444; // corner resizer
    constexpr juce::uint32 okGreen   = 0xff0cca23;
    constexpr juce::uint32 cancelRed = 0xffde1919;
}

// Short spellings used by the widget code.
#define SHARED_POPUP_GREY orbm::popupGrey
#define SHARED_DARK_GREY  orbm::darkGrey
#define SHARED_MID_GREY   orbm::midGrey
#define SHARED_OK_GREEN   orbm::okGreen
#define SHARED_CANCEL_RED orbm::cancelRed
