// The editor's window system as the loaded plug-in offers it: the one of the
// system it was built for, embedded, never floating; and the host-run event
// loop's extensions only where the host runs the editor's event loop (Linux).

#include "ClapTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace clap_test;

namespace
{
#if defined (_WIN32)
constexpr const char* ownApi = CLAP_WINDOW_API_WIN32;
constexpr bool eventLoopExtensions = false;
#else
constexpr const char* ownApi = CLAP_WINDOW_API_X11;
constexpr bool eventLoopExtensions = true;
#endif
}

TEST (ClapWindowSystem, TheGuiOffersThisSystemsWindowsOnlyEmbedded)
{
    auto instance = newInstance();
    const auto& plugin = instance->plugin();
    const auto* gui = static_cast<const clap_plugin_gui*> (plugin.get_extension (&plugin, CLAP_EXT_GUI));
    ASSERT_NE (gui, nullptr);

    for (const char* api : { CLAP_WINDOW_API_X11, CLAP_WINDOW_API_WIN32, CLAP_WINDOW_API_COCOA })
    {
        const bool own = std::strcmp (api, ownApi) == 0;
        EXPECT_EQ (gui->is_api_supported (&plugin, api, false), own) << api;
        EXPECT_FALSE (gui->is_api_supported (&plugin, api, true)) << api << " floating";
    }

    const char* preferred = nullptr;
    bool floating = true;
    ASSERT_TRUE (gui->get_preferred_api (&plugin, &preferred, &floating));
    EXPECT_STREQ (preferred, ownApi);
    EXPECT_FALSE (floating);

    // A parent of another window system is refused without an editor made.
    EXPECT_FALSE (gui->create (&plugin, std::strcmp (ownApi, CLAP_WINDOW_API_X11) == 0 ? CLAP_WINDOW_API_WIN32
                                                                                       : CLAP_WINDOW_API_X11, false));
}

TEST (ClapWindowSystem, TheEventLoopExtensionsOnlyWhereTheHostRunsTheEditorsLoop)
{
    auto instance = newInstance();
    const auto& plugin = instance->plugin();

    EXPECT_EQ (plugin.get_extension (&plugin, CLAP_EXT_POSIX_FD_SUPPORT) != nullptr, eventLoopExtensions);
    EXPECT_EQ (plugin.get_extension (&plugin, CLAP_EXT_TIMER_SUPPORT) != nullptr, eventLoopExtensions);
}
