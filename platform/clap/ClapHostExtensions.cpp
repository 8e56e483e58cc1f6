#include "ClapHostExtensions.h"

namespace solvane::clap
{
ClapHostExtensions::ClapHostExtensions (const clap_host& h) : host (h) {}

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
}
