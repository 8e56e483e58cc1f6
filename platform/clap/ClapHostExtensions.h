#pragma once

#include "ClapAbi.h"

namespace solvane::clap
{
// The host's optional extensions, looked up once when the plug-in is
// initialised. Every call checks that the host offers the extension and the
// function, so a host that lacks one still works.
class ClapHostExtensions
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

    const clap_host& host;

private:
    template <typename Extension>
    const Extension* find (const char* id) const;

    const clap_host_params* params = nullptr;
    const clap_host_thread_check* threadCheck = nullptr;
    const clap_host_log* logger = nullptr;
};
}
