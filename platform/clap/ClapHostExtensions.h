#pragma once

#include "ClapAbi.h"
#include "ClapEventLoopHost.h"

namespace solvane::clap
{
// The host's optional extensions, looked up once when the plug-in is
// initialised. Every call checks that the host offers the extension and the
// function, so a host that lacks one still works.
class ClapHostExtensions : public ClapEventLoopHost
{
public:
    explicit ClapHostExtensions (const clap_host& host);

    // Asks the host for its extensions; the plug-in may not do this before init.
    void lookUp();

    // Without a thread-check extension no thread counts as the audio thread.
    bool isAudioThread() const;

    void log (clap_log_severity severity, const char* message) const;

    void requestCallback() const;
    void requestFlush() const;
    void rescanParams (clap_param_rescan_flags flags) const;

    // The plug-in's tail changed (audio thread).
    void tailChanged() const;

    // The editor's window: false when the host has no way to take the request.
    bool requestResize (uint32_t width, uint32_t height) const;

    bool canRunEventLoop() const override;
    bool registerFd (int fd, clap_posix_fd_flags_t flags) const override;
    bool unregisterFd (int fd) const override;
    bool registerTimer (uint32_t periodMs, clap_id& timerId) const override;
    bool unregisterTimer (clap_id timerId) const override;

    // Preset loading: what the host hears after it asked for a preset.
    void presetLoaded (uint32_t kind, const char* location, const char* loadKey) const;
    void presetLoadFailed (uint32_t kind, const char* location, const char* loadKey, const char* message) const;

    // The host's menu for a parameter: null when the host offers none.
    const clap_host_context_menu* contextMenu() const noexcept  { return menu; }

    const clap_host& host;

private:
    template <typename Extension>
    const Extension* find (const char* id) const;

    const clap_host_params* params = nullptr;
    const clap_host_thread_check* threadCheck = nullptr;
    const clap_host_log* logger = nullptr;
    const clap_host_tail* tail = nullptr;
    const clap_host_gui* gui = nullptr;
    const clap_host_posix_fd_support* posixFd = nullptr;
    const clap_host_timer_support* timers = nullptr;
    const clap_host_preset_load* presetLoad = nullptr;
    const clap_host_context_menu* menu = nullptr;
};
}
