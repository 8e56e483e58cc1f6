#include "ValueBubble.h"

#include <algorithm>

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

    placeBeside (slider, target);
    setVisible (true);
    repaint();
}

void ValueBubble::placeBeside (juce::Slider& slider, juce::Rectangle<int> target)
{
    // The same distances the framework's own slider bubble keeps.
    constexpr int distance = 10, arrowLength = 10;
    const auto placements = slider.getLookAndFeel().getSliderPopupPlacement (slider);

    const auto* parent = getParentComponent();
    const auto clear = areasToKeepClear ? areasToKeepClear (slider) : std::vector<juce::Rectangle<int>>();

    if (parent == nullptr || clear.empty())
        return setPosition (target, distance, arrowLength);

    // What shows of the bubble: its body, inside a margin of `distance` all
    // round, with the darkest rim of its shadow, and the arrow from the body
    // to the target's edge.
    const auto shown = [&] (juce::Rectangle<int> pointedAt)
    {
        const auto body = getBounds().reduced (distance - 3);
        const auto onRight = body.getX() >= pointedAt.getCentreX();
        const auto tipX = onRight ? pointedAt.getRight() : pointedAt.getX();
        const auto tipY = pointedAt.getCentreY();
        const auto arrow = onRight ? juce::Rectangle<int>::leftTopRightBottom (tipX, tipY - 3, body.getX(), tipY + 3)
                                   : juce::Rectangle<int>::leftTopRightBottom (body.getRight(), tipY - 3, tipX, tipY + 3);
        return std::pair { body, arrow };
    };

    const auto fits = [&] (juce::Rectangle<int> pointedAt)
    {
        const auto [body, arrow] = shown (pointedAt);

        if (! parent->getLocalBounds().contains (body))
            return false;

        return std::none_of (clear.begin(), clear.end(), [&, b = body, a = arrow] (const auto& area)
        {
            return area.intersects (b) || area.intersects (a);
        });
    };

    // The arrow keeps pointing at the slider: the bubble moves by at most
    // half the slider's height.
    int width = 0, height = 0;
    getContentSize (width, height);
    const auto step = juce::jmax (2, height / 4);
    const auto reach = slider.getHeight() / 2 - 1;

    for (int shift = 0; shift <= reach; shift += step)
    {
        for (const auto dy : { -shift, shift })
        {
            for (const auto side : { juce::BubbleComponent::right, juce::BubbleComponent::left })
            {
                if ((placements & side) == 0)
                    continue;

                setAllowedPlacement (side);
                setPosition (target.translated (0, dy), distance, arrowLength);

                if (fits (target.translated (0, dy)))
                {
                    setAllowedPlacement (placements);
                    return;
                }
            }

            if (shift == 0)
                break;
        }
    }

    // Nowhere clear: beside the slider at its height, as always.
    setAllowedPlacement (placements);
    setPosition (target, distance, arrowLength);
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
