#include "ClapExtensions.h"
#include "ClapParamId.h"
#include "ClapPluginInstance.h"
#include "SolvanePhaserAudioProcessor.h"

namespace solvane::clap
{
// The plug-in's own entries in the host's menu for a parameter ("Reset to
// default"), and the request, from a right click in the editor, that the host
// show that menu.
namespace
{
    constexpr clap_id resetToDefault = 1;

    juce::RangedAudioParameter* parameterOf (const clap_plugin* plugin, const clap_context_menu_target* target)
    {
        auto* instance = ClapPluginInstance::from (plugin);

        if (instance == nullptr || target == nullptr || target->kind != CLAP_CONTEXT_MENU_TARGET_KIND_PARAM)
            return nullptr;

        return instance->getParameters().parameterFor (target->id);
    }

    bool populate (const clap_plugin* plugin, const clap_context_menu_target* target, const clap_context_menu_builder* builder)
    {
        if (ClapPluginInstance::from (plugin) == nullptr || target == nullptr || builder == nullptr || builder->add_item == nullptr)
            return false;

        // Nothing of our own for the plug-in as a whole.
        if (target->kind != CLAP_CONTEXT_MENU_TARGET_KIND_PARAM)
            return true;

        if (parameterOf (plugin, target) == nullptr)
            return false;

        const clap_context_menu_entry entry { "Reset to default", true, resetToDefault };
        return builder->add_item (builder, CLAP_CONTEXT_MENU_ITEM_ENTRY, &entry);
    }

    bool perform (const clap_plugin* plugin, const clap_context_menu_target* target, clap_id action)
    {
        auto* parameter = parameterOf (plugin, target);

        if (parameter == nullptr || action != resetToDefault)
            return false;

        // One gesture, as if the user had double-clicked the control.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
        parameter->endChangeGesture();
        return true;
    }
}

const clap_plugin_context_menu& contextMenuExtension()
{
    static const clap_plugin_context_menu extension { populate, perform };
    return extension;
}

void offerHostParameterMenu (ClapPluginInstance& instance)
{
    auto* phaser = instance.getPhaser();
    const auto* menu = instance.getHost().contextMenu();

    if (phaser == nullptr || menu == nullptr || menu->popup == nullptr)
        return;

    const auto& host = instance.getHost().host;

    phaser->setHostParameterMenu ([menu, &host] (const juce::String& parameterId, juce::Point<int> position)
    {
        if (menu->can_popup != nullptr && ! menu->can_popup (&host))
            return;

        const clap_context_menu_target target { CLAP_CONTEXT_MENU_TARGET_KIND_PARAM, paramIdFor (parameterId.toStdString()) };
        menu->popup (&host, &target, 0, position.x, position.y);
    });
}
}
