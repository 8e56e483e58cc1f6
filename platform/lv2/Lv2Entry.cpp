// The library's two exported descriptors: the plug-in and its X11 UI.

#include "Lv2PluginInstance.h"
#include "Lv2Ui.h"
#include "Lv2Urids.h"

#include <lv2/instance-access/instance-access.h>

#include <cstring>

namespace
{
using solvane::lv2::Lv2PluginInstance;
using solvane::lv2::Lv2Ui;

// Each handle the host passes back is the pointer that instantiate returned, so a static cast
// recovers the instance.
Lv2PluginInstance* instanceOf (LV2_Handle h)
{
    return static_cast<Lv2PluginInstance*> (h);
}

// The descriptor and bundle path are ignored; the sample rate and host features go to the factory,
// whose result the host keeps as the handle.
LV2_Handle instantiate (const LV2_Descriptor*, double sampleRate, const char*, const LV2_Feature* const* features)
{
    return Lv2PluginInstance::create (sampleRate, features);
}

void connectPort (LV2_Handle h, uint32_t port, void* data)
{
    instanceOf (h)->connectPort (port, data);
}

void activate (LV2_Handle h)      { instanceOf (h)->activate(); }
void run (LV2_Handle h, uint32_t n) { instanceOf (h)->run (n); }
void deactivate (LV2_Handle h)    { instanceOf (h)->deactivate(); }
// The instance is owned through its handle, and this is its only deletion.
void cleanup (LV2_Handle h)       { delete instanceOf (h); }

// The flags and per-call features are ignored; saving uses only the host's store function and
// handle.
LV2_State_Status saveState (LV2_Handle h, LV2_State_Store_Function store, LV2_State_Handle handle,
                            uint32_t, const LV2_Feature* const*)
{
    return instanceOf (h)->save (store, handle);
}

LV2_State_Status restoreState (LV2_Handle h, LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                               uint32_t, const LV2_Feature* const*)
{
    return instanceOf (h)->restore (retrieve, handle);
}

uint32_t getOptions (LV2_Handle h, LV2_Options_Option* options)       { return instanceOf (h)->getOptions (options); }
uint32_t setOptions (LV2_Handle h, const LV2_Options_Option* options) { return instanceOf (h)->setOptions (options); }

// LV2 asks with no handle, so the tables serve every instance; function-local statics are built
// once on first use. Any other URI gets null, which the host reads as unsupported.
const void* extensionData (const char* uri)
{
    static const LV2_State_Interface state { saveState, restoreState };
    static const LV2_Options_Interface options { getOptions, setOptions };

    if (std::strcmp (uri, LV2_STATE__interface) == 0)
        return &state;

    if (std::strcmp (uri, LV2_OPTIONS__interface) == 0)
        return &options;

    return nullptr;
}

// Fields follow the order of LV2_Descriptor: the plug-in URI, the lifecycle callbacks, then the
// extension lookup.
const LV2_Descriptor pluginDescriptor {
    solvane::lv2::Lv2Uris::plugin, instantiate, connectPort, activate, run, deactivate, cleanup, extensionData
};

Lv2Ui* uiOf (LV2UI_Handle h)
{
    return static_cast<Lv2Ui*> (h);
}

// Only this library's plug-in URI gets a UI; a null or different one returns null, which the host
// takes as failure.
LV2UI_Handle uiInstantiate (const LV2UI_Descriptor*, const char* pluginUri, const char*, LV2UI_Write_Function write,
                            LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features)
{
    if (pluginUri == nullptr || std::strcmp (pluginUri, solvane::lv2::Lv2Uris::plugin) != 0)
        return nullptr;

    return Lv2Ui::create (write, controller, widget, features);
}

void uiCleanup (LV2UI_Handle h)
{
    delete uiOf (h);
}

void uiPortEvent (LV2UI_Handle h, uint32_t index, uint32_t size, uint32_t format, const void* buffer)
{
    uiOf (h)->portEvent (index, size, format, buffer);
}

// The UI's idle result goes back unchanged; under the LV2 idle interface, nonzero tells the host
// the UI was closed.
int uiIdle (LV2UI_Handle h)
{
    return uiOf (h)->idle();
}

const void* uiExtensionData (const char* uri)
{
    static const LV2UI_Idle_Interface idle { uiIdle };

    if (std::strcmp (uri, LV2_UI__idleInterface) == 0)
        return &idle;

    return nullptr;
}

const LV2UI_Descriptor uiDescriptor {
    solvane::lv2::Lv2Uris::ui, uiInstantiate, uiCleanup, uiPortEvent, uiExtensionData
};
}

// Hosts ask with rising indices until null; only index 0 answers, so the library lists one
// plug-in.
extern "C" __attribute__ ((visibility ("default"))) const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    return index == 0 ? &pluginDescriptor : nullptr;
}

// Same scheme for UIs: index 0 is the one X11 UI.
extern "C" __attribute__ ((visibility ("default"))) const LV2UI_Descriptor* lv2ui_descriptor (uint32_t index)
{
    return index == 0 ? &uiDescriptor : nullptr;
}
