/*
 * Wraps the host's clap_host and the optional host extensions that lookUp finds, so the rest of
 * the plug-in can call into the host without checking for each one. Every wrapper tests both the
 * extension pointer and the function it calls, and otherwise does nothing or returns false. The
 * pointers start null, so calls made before lookUp behave as though the host offered nothing. The
 * descriptor and timer wrappers implement the event loop's host interface.
 */
#include "ClapHostExtensions.h"

namespace solvane::clap
{
ClapHostExtensions::ClapHostExtensions (const clap_host& h) : host (h) {}

// A host without get_extension is treated as offering no extensions at all.
template <typename Extension>
const Extension* ClapHostExtensions::find (const char* id) const
{
    if (host.get_extension == nullptr)
        return nullptr;

    return static_cast<const Extension*> (host.get_extension (&host, id));
}

void ClapHostExtensions::lookUp()
{
    params = find<clap_host_params> (CLAP_EXT_PARAMS);
    threadCheck = find<clap_host_thread_check> (CLAP_EXT_THREAD_CHECK);
    logger = find<clap_host_log> (CLAP_EXT_LOG);
    tail = find<clap_host_tail> (CLAP_EXT_TAIL);
    gui = find<clap_host_gui> (CLAP_EXT_GUI);
    posixFd = find<clap_host_posix_fd_support> (CLAP_EXT_POSIX_FD_SUPPORT);
    timers = find<clap_host_timer_support> (CLAP_EXT_TIMER_SUPPORT);

    // Hosts that predate the final ids still offer these under their draft ones.
    presetLoad = find<clap_host_preset_load> (CLAP_EXT_PRESET_LOAD);

    if (presetLoad == nullptr)
        presetLoad = find<clap_host_preset_load> (CLAP_EXT_PRESET_LOAD_COMPAT);

    // Same fallback: the final id is preferred, and the draft one is used only when the host does
    // not answer to it.
    menu = find<clap_host_context_menu> (CLAP_EXT_CONTEXT_MENU);

    if (menu == nullptr)
        menu = find<clap_host_context_menu> (CLAP_EXT_CONTEXT_MENU_COMPAT);
}

bool ClapHostExtensions::isAudioThread() const
{
    if (threadCheck == nullptr || threadCheck->is_audio_thread == nullptr)
        return false;

    return threadCheck->is_audio_thread (&host);
}

void ClapHostExtensions::log (clap_log_severity severity, const char* message) const
{
    if (logger != nullptr && logger->log != nullptr)
        logger->log (&host, severity, message);
}

// Asks the host for a later on_main_thread call; does nothing when the host leaves the function
// null.
void ClapHostExtensions::requestCallback() const
{
    if (host.request_callback != nullptr)
        host.request_callback (&host);
}

void ClapHostExtensions::requestFlush() const
{
    if (params != nullptr && params->request_flush != nullptr)
        params->request_flush (&host);
}

void ClapHostExtensions::rescanParams (clap_param_rescan_flags flags) const
{
    if (params != nullptr && params->rescan != nullptr)
        params->rescan (&host, flags);
}

void ClapHostExtensions::tailChanged() const
{
    if (tail != nullptr && tail->changed != nullptr)
        tail->changed (&host);
}

bool ClapHostExtensions::requestResize (uint32_t width, uint32_t height) const
{
    return gui != nullptr && gui->request_resize != nullptr && gui->request_resize (&host, width, height);
}

// Demands both register and unregister in both extensions, so anything the loop registers can also
// be removed later.
bool ClapHostExtensions::canRunEventLoop() const
{
    return posixFd != nullptr && posixFd->register_fd != nullptr && posixFd->unregister_fd != nullptr
        && timers != nullptr && timers->register_timer != nullptr && timers->unregister_timer != nullptr;
}

bool ClapHostExtensions::registerFd (int fd, clap_posix_fd_flags_t flags) const
{
    return posixFd != nullptr && posixFd->register_fd != nullptr && posixFd->register_fd (&host, fd, flags);
}

bool ClapHostExtensions::unregisterFd (int fd) const
{
    return posixFd != nullptr && posixFd->unregister_fd != nullptr && posixFd->unregister_fd (&host, fd);
}

bool ClapHostExtensions::registerTimer (uint32_t periodMs, clap_id& timerId) const
{
    // Reset before the call so a failed or missing registration leaves the caller with
    // CLAP_INVALID_ID rather than a stale id.
    timerId = CLAP_INVALID_ID;
    return timers != nullptr && timers->register_timer != nullptr && timers->register_timer (&host, periodMs, &timerId);
}

bool ClapHostExtensions::unregisterTimer (clap_id timerId) const
{
    return timers != nullptr && timers->unregister_timer != nullptr && timers->unregister_timer (&host, timerId);
}
void ClapHostExtensions::presetLoaded (uint32_t kind, const char* location, const char* loadKey) const
{
    if (presetLoad != nullptr && presetLoad->loaded != nullptr)
        presetLoad->loaded (&host, kind, location, loadKey);
}

void ClapHostExtensions::presetLoadFailed (uint32_t kind, const char* location, const char* loadKey, const char* message) const
{
    // The 0 fills the os_error argument, since this failure comes with a message rather than an
    // operating-system error code.
    if (presetLoad != nullptr && presetLoad->on_error != nullptr)
        presetLoad->on_error (&host, kind, location, loadKey, 0, message);
}
}
