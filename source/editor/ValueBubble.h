#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The value bubble of the knobs and the mix slider: one per editor, shown for
// one control at a time. It is a child of the editor and is drawn into the
// editor's own window. A desktop window of its own showed black where its
// rounded corners should be see-through whenever no compositing window manager
// ran, and its appearing under the pointer read as the pointer leaving the
// knob, which took the hover bubble away again at once.
class ValueBubble : public juce::BubbleComponent,
                    private juce::Timer
{
public:
    ValueBubble();
    ~ValueBubble() override;

    // Shows the slider's current value text beside `target`, an area in the
    // editor's coordinates, with the arrow pointing at it; stops any pending hide.
    // The bubble goes to the right or the left of it, at its height or, where
    // both would cover an area to keep clear, a little higher or lower, always
    // inside the editor.
    void showFor (juce::Slider& slider, juce::Rectangle<int> target);

    // The areas of the editor a bubble for a slider must not cover (the
    // captions of the other controls), in the editor's coordinates.
    std::function<std::vector<juce::Rectangle<int>> (juce::Slider&)> areasToKeepClear;

    // Hides the bubble after a while unless it is shown again before.
    void hideAfter (int milliseconds);
    void hide();

    // The slider the bubble is shown for, or null while it is hidden.
    juce::Slider* shownFor() const noexcept     { return visibleFor.getComponent(); }
    const juce::String& getText() const noexcept { return text; }

    // How long a bubble stays once the pointer has left its control.
    static constexpr int lingerMilliseconds = 2000;

private:
    void paintContent (juce::Graphics& g, int width, int height) override;
    void getContentSize (int& width, int& height) override;
    void timerCallback() override;
    void placeBeside (juce::Slider& slider, juce::Rectangle<int> target);

    juce::Component::SafePointer<juce::Slider> visibleFor;
    juce::String text;
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueBubble)
};
