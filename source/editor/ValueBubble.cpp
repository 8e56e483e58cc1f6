#include "ValueBubble.h"

ValueBubble::ValueBubble()
{
    // The pointer passes through: a bubble never takes the hover from a control.
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
}

ValueBubble::~ValueBubble() = default;

void ValueBubble::showFor (juce::Slider& slider, juce::Rectangle<int> target)
{
    stopTimer();

    auto& look = slider.getLookAndFeel();
    font = look.getSliderPopupFont (slider);
    setAllowedPlacement (look.getSliderPopupPlacement (slider));

    visibleFor = &slider;
    text = slider.getTextFromValue (slider.getValue());

    // The same distances the framework's own slider bubble keeps.
    setPosition (target, 10, 10);
    setVisible (true);
    repaint();
}

void ValueBubble::hideAfter (int milliseconds)
{
    if (isVisible())
        startTimer (milliseconds);
}

void ValueBubble::hide()
{
    stopTimer();
    visibleFor = nullptr;
    setVisible (false);
}

void ValueBubble::timerCallback()
{
    hide();
}

void ValueBubble::paintContent (juce::Graphics& g, int width, int height)
{
    g.setFont (font);
    g.setColour (findColour (juce::TooltipWindow::textColourId, true));
    g.drawFittedText (text, juce::Rectangle<int> (width, height), juce::Justification::centred, 1);
}

void ValueBubble::getContentSize (int& width, int& height)
{
    width = font.getStringWidth (text) + 18;
    height = (int) (font.getHeight() * 1.6f);
}
