/*
 * Routes the host's callbacks for watched file descriptors and registered timers to the editor of
 * the instance they name, where the framework's event loop handles them; a plugin pointer that
 * names no instance is ignored.
 */
#include "ClapExtensions.h"
#include "ClapPluginInstance.h"

namespace solvane::clap
{
namespace
{
    // Whatever the host says is ready, the framework only reads.
    void onFd (const clap_plugin* plugin, int fd, clap_posix_fd_flags_t)
    {
        if (auto* instance = ClapPluginInstance::from (plugin))
            instance->getGui().onFd (fd);
    }

    void onTimer (const clap_plugin* plugin, clap_id timerId)
    {
        if (auto* instance = ClapPluginInstance::from (plugin))
            instance->getGui().onTimer (timerId);
    }
}

const clap_plugin_posix_fd_support& posixFdSupportExtension()
{
    static const clap_plugin_posix_fd_support extension { onFd };
    return extension;
}

const clap_plugin_timer_support& timerSupportExtension()
{
    static const clap_plugin_timer_support extension { onTimer };
    return extension;
}
}
