// The host's menu for a parameter and its mapping and automation indications,
// through the wrapper in this process, where the processor can be reached.

#include "ClapParamId.h"
#include "ClapTestSupport.h"
#include "SolvanePhaserAudioProcessor.h"

#include <gtest/gtest.h>

using namespace clap_test;
using solvane::clap::paramIdFor;

namespace
{

// Builds a context-menu target that names one parameter by its CLAP id, so the menu tests below
// can ask for that parameter's entries and act on them.
constexpr clap_context_menu_target paramTarget (const char* id)
{
    return { CLAP_CONTEXT_MENU_TARGET_KIND_PARAM, paramIdFor (id) };
}
}

TEST (ClapContextMenu, TheEditorsRequestReachesAHostThatOffersTheMenuWithOurEntryInIt)
{
    // The in-process instance is needed so phaserOf can reach the processor and the menu function
    // the wrapper handed it.
    auto plugin = newInProcessInstance();
    auto& phaser = phaserOf (*plugin);
    // With the default host features the host offers its context menu, so the processor must have
    // been given a function to request it.
    ASSERT_TRUE (phaser.getHostParameterMenu() != nullptr);

    // The editor's request names the parameter by its string id and a position; it must become one
    // popup request to the host, with the name turned into the CLAP id and the coordinates passed
    // through unchanged.
    phaser.getHostParameterMenu() ("depth", { 120, 45 });

    ASSERT_EQ (plugin->menuPopups.size(), 1u);
    const auto& popup = plugin->menuPopups[0];
    EXPECT_EQ (popup.target.kind, CLAP_CONTEXT_MENU_TARGET_KIND_PARAM);
    EXPECT_EQ (popup.target.id, paramIdFor ("depth"));
    EXPECT_EQ (popup.x, 120);
    EXPECT_EQ (popup.y, 45);
    // The plug-in adds exactly one entry of its own to the host's menu.
    ASSERT_EQ (popup.pluginItems.size(), 1u);
    EXPECT_EQ (popup.pluginItems[0].kind, CLAP_CONTEXT_MENU_ITEM_ENTRY);
    EXPECT_EQ (popup.pluginItems[0].label, "Reset to default");
    EXPECT_TRUE (popup.pluginItems[0].enabled);
}

TEST (ClapContextMenu, WithoutTheHostsMenuNothingIsAskedFor)
{
    solvane::host::HostFeatures features;
    features.contextMenu = false;
    auto plugin = newInProcessInstance (features);
    // With the host's menu turned off the processor gets no function at all, so the editor has
    // nothing to call and no popup is ever recorded.
    EXPECT_TRUE (phaserOf (*plugin).getHostParameterMenu() == nullptr);
    EXPECT_TRUE (plugin->menuPopups.empty());
}

TEST (ClapContextMenu, ResetToDefaultIsOneGestureToTheDefault)
{
    auto plugin = newInProcessInstance();
    plugin->inputEvents().addParamValue (paramIdFor ("poles"), 40.0);
    // Flushing applies the value outside process, so it reads back as 40 before the menu action.
    plugin->flushParams();
    ASSERT_EQ (plugin->paramValue (paramIdFor ("poles")), 40.0);

    const auto target = paramTarget ("poles");
    const auto items = plugin->pluginMenuItems (target);
    ASSERT_EQ (items.size(), 1u);
    EXPECT_TRUE (plugin->performPluginMenuAction (target, items[0].actionId));
    // The action moves poles to 14, which this test takes as its default.
    EXPECT_EQ (plugin->paramValue (paramIdFor ("poles")), 14.0);

    // The host hears it as the user's: begin, value, end.
    plugin->flushParams();
    // After flushing, the output queue holds the reset as three events in this order, the form a
    // host reads as one gesture by the user.
    const auto& out = plugin->outputEvents();
    ASSERT_EQ (out.size(), 3u);
    EXPECT_EQ (out.get (0)->type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    EXPECT_EQ (out.get (1)->type, CLAP_EVENT_PARAM_VALUE);
    EXPECT_EQ (reinterpret_cast<const clap_event_param_value*> (out.get (1))->value, 14.0);
    EXPECT_EQ (out.get (2)->type, CLAP_EVENT_PARAM_GESTURE_END);

    // Nothing for the plug-in as a whole or for an unknown parameter; unknown actions do nothing.
    EXPECT_TRUE (plugin->pluginMenuItems ({ CLAP_CONTEXT_MENU_TARGET_KIND_GLOBAL, 0 }).empty());
    // 12345u is not an id of any parameter of the plug-in, so no entries are offered for it.
    EXPECT_TRUE (plugin->pluginMenuItems ({ CLAP_CONTEXT_MENU_TARGET_KIND_PARAM, 12345u }).empty());
    // Action 99 was never offered, so performing it returns false; a valid action id aimed at an
    // unknown parameter returns false as well.
    EXPECT_FALSE (plugin->performPluginMenuAction (target, 99));
    EXPECT_FALSE (plugin->performPluginMenuAction ({ CLAP_CONTEXT_MENU_TARGET_KIND_PARAM, 12345u }, items[0].actionId));
}

TEST (ClapParamIndication, MappingAndAutomationReachTheProcessorAndClear)
{
    using A = ParameterIndications::Automation;
    auto plugin = newInProcessInstance();
    auto& indications = phaserOf (*plugin).getIndications();
    // The extension must be found under its standard id and under the compat id, and both lookups
    // must give the same table.
    const auto* ext = plugin->extension<clap_plugin_param_indication> (CLAP_EXT_PARAM_INDICATION);
    ASSERT_NE (ext, nullptr);
    EXPECT_EQ (plugin->extension<clap_plugin_param_indication> (CLAP_EXT_PARAM_INDICATION_COMPAT), ext);
    const auto* p = &plugin->plugin();

    // clap_color holds alpha, red, green, blue in that order, so this is red 10, green 20, blue
    // 250, fully opaque, the colour the processor is expected to store.
    const clap_color blue { 255, 10, 20, 250 };
    ASSERT_TRUE (plugin->indicateMapping (paramIdFor ("depth"), true, &blue, "Knob 3"));
    auto depth = indications.get ("depth");
    EXPECT_TRUE (depth.mapped);
    EXPECT_EQ (depth.mappingColour, juce::Colour (10, 20, 250));
    EXPECT_EQ (depth.mappingLabel, "Knob 3");

    // Clearing a mapping passes null for the colour and both labels; the processor must accept
    // that and mark the parameter unmapped.
    ext->set_mapping (p, paramIdFor ("depth"), false, nullptr, nullptr, nullptr);
    EXPECT_FALSE (indications.get ("depth").mapped);

    struct Case
    {
        uint32_t state;
        A expected;
    };

    // Each automation state CLAP defines maps to one processor state; 77 is none of them and is
    // expected to fall back to none.
    const Case cases[] = {
        { CLAP_PARAM_INDICATION_AUTOMATION_PRESENT, A::present },
        { CLAP_PARAM_INDICATION_AUTOMATION_PLAYING, A::playing },
        { CLAP_PARAM_INDICATION_AUTOMATION_RECORDING, A::recording },
        { CLAP_PARAM_INDICATION_AUTOMATION_OVERRIDING, A::overriding },
        { CLAP_PARAM_INDICATION_AUTOMATION_NONE, A::none },
        { 77, A::none },
    };

    for (const auto& c : cases)
    {
        // No colour is passed, so the plug-in must accept a null colour here.
        ASSERT_TRUE (plugin->indicateAutomation (paramIdFor ("gain"), c.state, nullptr));
        EXPECT_EQ (indications.get ("gain").automation, c.expected) << c.state;
    }

    // An id the plug-in does not have is ignored.
    ext->set_mapping (p, 12345u, true, &blue, "x", "y");
    // Both calls return nothing, so the test only requires that an id the plug-in lacks changes
    // nothing and does not crash.
    ext->set_automation (p, 12345u, CLAP_PARAM_INDICATION_AUTOMATION_PLAYING, nullptr);
}
