#include "ValueTextField.h"

#include "ControlArea.h"
#include "FocusMark.h"
#include "SharedColours.h"
#include "SharedFonts.h"
#include "ValueTextParser.h"

#include <cmath>

ValueTextField::ValueTextField()
{
    setMultiLine (false);
    setJustification (juce::Justification::centred);
    setSelectAllWhenFocused (false);
    setEscapeAndReturnKeysConsumed (true);

    // The caret blinks on a timer of its own that, once started, runs for as
    // long as the caret exists, shown or not: it exists only while the field
    // is open, so an editor whose field was used once does not keep waking.
    setCaretVisible (false);
    setColour (juce::TextEditor::highlightColourId, juce::Colour (FocusMark::colour).withAlpha (0.45f));
    setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);

    onReturnKey = [this] { apply(); };
    onEscapeKey = [this] { cancel(); };
    onFocusLost = [this] { cancel(); };
}

ValueTextField::~ValueTextField() = default;

juce::String ValueTextField::noValueMessage (const juce::String& typed)
{
    return "Not a value: " + typed.trim();
}

void ValueTextField::open (juce::Component& target, juce::RangedAudioParameter& p, float scale)
{
    control = &target;
    parameter = &p;

    const auto height = juce::jmax (18, (int) (26.0f * scale));
    const auto width = juce::jmax ((int) (130.0f * scale), 64);
    auto bounds = juce::Rectangle<int> (width, height).withCentre (visibleAreaOf (target).getCentre());

    if (auto* parent = getParentComponent())
        bounds = bounds.constrainedWithin (parent->getLocalBounds());

    setBounds (bounds);
    setFont (orbm::SharedFonts::semiBold().withHeight ((float) height * 0.6f));
    setIndents (4, juce::jmax (0, (height - (int) getFont().getHeight()) / 2));
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (orbm::darkGrey).brighter (0.4f));
    setText (p.getCurrentValueAsText(), false);
    selectAll();

    setCaretVisible (true);
    setVisible (true);
    grabKeyboardFocus();
}

void ValueTextField::apply()
{
    if (parameter == nullptr)
        return close (false);

    const auto typed = getText();

    if (const auto value = ValueTextParser::parse (*parameter, typed))
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (*value);
        parameter->endChangeGesture();
        return close (true);
    }

    if (! typed.startsWith (noValueMessage ({})))
        showWholly (noValueMessage (typed));

    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (orbm::cancelRed));
    selectAll();
    repaint();
}

int ValueTextField::widthShowing (const juce::String& text) const
{
    // The text, the indents at either side, the border and the caret's room.
    return (int) std::ceil (getFont().getStringWidthFloat (text)) + 2 * getLeftIndent()
         + getBorder().getLeftAndRight() + 4;
}

void ValueTextField::showWholly (const juce::String& message)
{
    // The field widens around its centre as far as the editor allows; what
    // still does not fit loses the end of what was typed.
    const auto room = getParentComponent() != nullptr ? getParentComponent()->getWidth() : getWidth();
    auto text = message;

    for (auto keep = message.length() - noValueMessage ({}).length(); widthShowing (text) > room && keep > 0; --keep)
        text = message.substring (0, noValueMessage ({}).length() + keep - 1) + juce::String::charToString (0x2026);

    if (widthShowing (text) > room)
        text = "Not a value";

    const auto width = juce::jlimit (getWidth(), juce::jmax (getWidth(), room), widthShowing (text));

    if (width > getWidth())
    {
        auto bounds = getBounds().withSizeKeepingCentre (width, getHeight());

        if (auto* parent = getParentComponent())
            bounds = bounds.constrainedWithin (parent->getLocalBounds());

        setBounds (bounds);
    }

    setText (text, false);
}

void ValueTextField::cancel()
{
    if (isVisible())
        close (false);
}

void ValueTextField::close (bool applied)
{
    if (closing)
        return;

    const juce::ScopedValueSetter<bool> guard (closing, true);
    auto* target = control.getComponent();
    const auto hadKeyboard = hasKeyboardFocus (true);

    setVisible (false);
    setCaretVisible (false);
    control = nullptr;
    parameter = nullptr;

    if (target != nullptr && onClosed)
        onClosed (*target, applied, hadKeyboard);
}
