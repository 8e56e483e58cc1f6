#pragma once

#include "ClapAbi.h"
#include "ClapEditorWindow.h"
#include "ClapHostExtensions.h"
#include "ClapNativeWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace solvane::clap
{
// The editor of one instance as the host's gui extension sees it: embedded in
// a window of the host (X11 on Linux, Win32 on Windows), never floating, at the
// size the editor chooses (the host cannot resize it); on Linux the host runs
// the framework's event loop. Every call comes on the host's main thread.
class ClapGui
{
public:
    ClapGui (juce::AudioProcessor& processor, const ClapHostExtensions& host);
    ~ClapGui();

    static bool isApiSupported (const char* api, bool isFloating);

    // Fails, leaving nothing behind, for another window system or a floating
    // window, when an editor exists already, and on Linux when the host cannot
    // run the event loop or there is no X server.
    bool create (const char* api, bool isFloating);
    void destroy();
    bool exists() const noexcept                    { return window != nullptr; }

    // Hosts give the factor either as such (1.5) or as a percentage (150).
    bool setScale (double scale);

    bool getSize (uint32_t& width, uint32_t& height) const;
    bool adjustSize (uint32_t& width, uint32_t& height) const;
    bool setSize (uint32_t width, uint32_t height);

    // Embeds the editor in the host's window and shows it at once.
    bool setParent (const clap_window* parent);
    bool show();
    bool hide();

    void onFd (int fd);
    void onTimer (clap_id id);

    // The factor a host's set_scale stands for; 0 when it stands for none.
    static double scaleFactorFrom (double hostScale);

private:
    juce::AudioProcessor& processor;
    const ClapHostExtensions& host;
    ClapEditorEventLoop eventLoop;
    std::unique_ptr<ClapEditorWindow> window;
    float hostScale = 1.0f;
};
}
