#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// The small field in which a value is typed for a control. It opens over the
// control with the parameter's current text selected; Return applies the
// text as one change gesture of the parameter, Escape or a click elsewhere
// closes it without a change. Text that reads as no value changes nothing:
// the field stays open and says so.
class ValueTextField : public juce::TextEditor
{
public:
    ValueTextField();
    ~ValueTextField() override;

    // Opens over the control (a child of this field's parent) for its parameter.
    void open (juce::Component& control, juce::RangedAudioParameter& parameter, float scale);

    // Closes without a change.
    void cancel();

    bool isOpen() const noexcept                    { return isVisible(); }
    juce::Component* openFor() const noexcept       { return control.getComponent(); }

    // What the field says after text that reads as no value.
    static juce::String noValueMessage (const juce::String& typed);

    // Called after the field closed, applied or not, with the control it was
    // for; hadKeyboard: the field still had the keyboard (closed by a key),
    // rather than having lost it to a click elsewhere.
    std::function<void (juce::Component& control, bool applied, bool hadKeyboard)> onClosed;

private:
    void apply();
    void close (bool applied);

    // Shows the message in full, widening the field within the editor, or as
    // much of it as the editor's width allows.
    void showWholly (const juce::String& message);
    int widthShowing (const juce::String& text) const;

    juce::Component::SafePointer<juce::Component> control;
    juce::RangedAudioParameter* parameter = nullptr;
    bool closing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueTextField)
};
