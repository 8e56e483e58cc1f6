#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// In the stand-alone application, on X11: the framework reads the X server's
// events when the connection has something new to read. Some of its steps
// that do not come from the X input (a posted message, a timer) wait for the
// server's answer, and the X library then takes in the events the server sent
// meanwhile; those wait in the library's queue, unread, until something new
// arrives on the connection, which may be the user's next input. Where
// shared-memory drawing is not to be had (over the network, in many
// containers), nothing else comes: a menu item chosen with the mouse closes
// the menu and opens the audio settings in one such step, and the window
// shows the closed menu until the pointer moves again.
//
// Windows open and close together with changes of the keyboard focus. For a
// short while after each change, this looks for such events a few times a
// second and hands them on, by sending the window one harmless event of its
// own, which wakes the reading. Main thread only.
class ReadAheadWindowEvents : private juce::FocusChangeListener,
                              private juce::Timer
{
public:
    // The events reach the window of this component.
    explicit ReadAheadWindowEvents (juce::Component& component);
    ~ReadAheadWindowEvents() override;

    // Hands the waiting events on; false when none were waiting.
    bool handOn();

    static constexpr int watchMs = 2000;
    static constexpr int intervalMs = 40;

private:
    void globalFocusChanged (juce::Component*) override;
    void timerCallback() override;

    juce::Component& component;
    juce::uint32 watchEnd = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReadAheadWindowEvents)
};
