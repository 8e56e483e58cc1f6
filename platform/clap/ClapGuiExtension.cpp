/*
 * Fills the host's gui extension table with functions that find the instance behind the plugin
 * pointer and forward to its ClapGui. Each returns false, or does nothing, when the pointer names
 * no instance or an out-parameter is null, before the gui is touched. The host cannot resize the
 * editor and floating windows are refused, so the calls that only matter for those answer false or
 * ignore their arguments.
 */
#include "ClapExtensions.h"
#include "ClapPluginInstance.h"

namespace solvane::clap
{
namespace
{
    ClapGui* guiOf (const clap_plugin* plugin)
    {
        auto* instance = ClapPluginInstance::from (plugin);
        return instance != nullptr ? &instance->getGui() : nullptr;
    }

    bool isApiSupported (const clap_plugin* plugin, const char* api, bool isFloating)
    {
        return guiOf (plugin) != nullptr && ClapGui::isApiSupported (api, isFloating);
    }

    // Names the one window system this build supports, always as an embedded window.
    bool getPreferredApi (const clap_plugin* plugin, const char** api, bool* isFloating)
    {
        if (guiOf (plugin) == nullptr || api == nullptr || isFloating == nullptr)
            return false;

        *api = NativeWindow::api;
        *isFloating = false;
        return true;
    }

    // A second create while an editor exists fails inside ClapGui rather than replacing the
    // window.
    bool create (const clap_plugin* plugin, const char* api, bool isFloating)
    {
        auto* gui = guiOf (plugin);
        return gui != nullptr && gui->create (api, isFloating);
    }

    void destroy (const clap_plugin* plugin)
    {
        if (auto* gui = guiOf (plugin))
            gui->destroy();
    }

    bool setScale (const clap_plugin* plugin, double scale)
    {
        auto* gui = guiOf (plugin);
        return gui != nullptr && gui->setScale (scale);
    }

    // Both out-pointers are checked here because ClapGui takes them as references.
    bool getSize (const clap_plugin* plugin, uint32_t* width, uint32_t* height)
    {
        auto* gui = guiOf (plugin);
        return gui != nullptr && width != nullptr && height != nullptr && gui->getSize (*width, *height);
    }

    bool canResize (const clap_plugin*)
    {
        return false;
    }

    // Returns all-zero hints, in line with canResize answering false, and succeeds for any live
    // instance.
    bool getResizeHints (const clap_plugin* plugin, clap_gui_resize_hints_t* hints)
    {
        if (guiOf (plugin) == nullptr || hints == nullptr)
            return false;

        *hints = {};
        return true;
    }

    bool adjustSize (const clap_plugin* plugin, uint32_t* width, uint32_t* height)
    {
        auto* gui = guiOf (plugin);
        return gui != nullptr && width != nullptr && height != nullptr && gui->adjustSize (*width, *height);
    }

    bool setSize (const clap_plugin* plugin, uint32_t width, uint32_t height)
    {
        auto* gui = guiOf (plugin);
        return gui != nullptr && gui->setSize (width, height);
    }

    bool setParent (const clap_plugin* plugin, const clap_window_t* window)
    {
        auto* gui = guiOf (plugin);
        return gui != nullptr && gui->setParent (window);
    }

    // Only floating windows have a transient parent or a title.
    bool setTransient (const clap_plugin*, const clap_window_t*)
    {
        return false;
    }

    void suggestTitle (const clap_plugin*, const char*) {}

    bool show (const clap_plugin* plugin)
    {
        auto* gui = guiOf (plugin);
        return gui != nullptr && gui->show();
    }

    bool hide (const clap_plugin* plugin)
    {
        auto* gui = guiOf (plugin);
        return gui != nullptr && gui->hide();
    }
}

const clap_plugin_gui& guiExtension()
{
    // Positional initialiser: the order must match the fields of clap_plugin_gui, from
    // is_api_supported to hide, or the host would reach the wrong function.
    static const clap_plugin_gui extension {
        isApiSupported, getPreferredApi, create, destroy, setScale, getSize, canResize, getResizeHints,
        adjustSize, setSize, setParent, setTransient, suggestTitle, show, hide,
    };

    return extension;
}
}
