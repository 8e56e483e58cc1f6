#pragma once

#include "ClapEditorWindow.h"
#include "ClapEventLoopHost.h"
#include "ClapLinuxEventLoop.h"
#include "Lv2PluginInstance.h"

#include <lv2/ui/ui.h>

#include <memory>
#include <vector>

namespace solvane::lv2
{
// The editor as an LV2 X11 UI in the host's window (ui:parent), run by the
// host's idle calls (ui:idleInterface), telling the host its size (ui:resize).
// It reaches the processor through instance-access, so the editor works on
// the parameters themselves, as in every other format; what the user changes
// goes to the host's control ports through write_function, between ui:touch
// gestures, so that hosts record automation from the editor. Values the host
// did not set itself (a state or preset restored inside the plug-in, values
// that differ from the host's when the UI opens) go the same way. Changes the
// host made are never sent back. Main thread only.
class Lv2Ui : private juce::AudioProcessorParameter::Listener,
              private clap::ClapEventLoopHost
{
public:
    // Null when the host gives no parent window or no plug-in instance, or
    // when there is no X server.
    static Lv2Ui* create (LV2UI_Write_Function write, LV2UI_Controller controller,
                          LV2UI_Widget* widget, const LV2_Feature* const* features);
    ~Lv2Ui() override;

    void portEvent (uint32_t index, uint32_t size, uint32_t format, const void* buffer);

    // The host's idle call; nonzero once the UI cannot go on.
    int idle();

private:
    Lv2Ui (Lv2PluginInstance& instance, LV2UI_Write_Function write, LV2UI_Controller controller,
           const LV2UI_Resize* resize, const LV2UI_Touch* touch);

    bool open (unsigned long parent);
    void sendToHost (size_t port, float value);
    void sendDifferences();

    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    int portOfParameter (int parameterIndex) const;

    // The event loop needs no descriptors of the host: idle serves them all.
    bool canRunEventLoop() const override                                   { return true; }
    bool registerFd (int, clap_posix_fd_flags_t) const override             { return true; }
    bool unregisterFd (int) const override                                  { return true; }
    bool registerTimer (uint32_t, clap_id& id) const override               { id = 1; return true; }
    bool unregisterTimer (clap_id) const override                           { return true; }

    Lv2PluginInstance& instance;
    LV2UI_Write_Function write;
    LV2UI_Controller controller;
    const LV2UI_Resize* resize;
    const LV2UI_Touch* touch;

    clap::ClapLinuxEventLoop eventLoop;
    std::unique_ptr<clap::ClapEditorWindow> window;

    // What the host's control ports hold, as far as the UI knows.
    std::vector<float> hostValues;
    std::vector<bool> hostValueKnown;
    bool differencesSent = false;
};
}
