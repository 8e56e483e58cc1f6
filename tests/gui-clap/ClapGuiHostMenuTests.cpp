// A real right click (XTest, under the private X server) on a control of the
// editor embedded in our own X11 host: a host that offers its menu is asked
// to show it for that parameter at the pointer; without one nothing happens;
// either way no value changes.

#include "ClapParamId.h"
#include "GuiHostFixture.h"

using namespace gui_clap_test;
using solvane::clap::paramIdFor;

TEST_F (GuiHostTest, ARightClickOnAControlAsksForTheHostsMenuOnlyWhenTheHostHasOne)
{
    for (const auto hostHasMenu : { true, false })
    {
        SCOPED_TRACE (hostHasMenu ? "host with a menu" : "host without one");

        solvane::host::GuiHostFeatures features;
        features.contextMenu = hostHasMenu;
        newHost (features);
        openEditor();
        host->run (300);

        const auto centre = ControlLayout::boundsOf (ControlLayout::controls[ControlLayout::feedback], 0.666f).getCentre();
        const auto before = host->plugin().paramValue (paramIdFor ("feedback"));

        window().movePointer (centre.x, centre.y);
        host->run (80);
        window().pressButton (3);
        host->run (80);
        window().releaseButton (3);
        host->run (300);
        movePointerAway();

        const auto& popups = host->plugin().menuPopups;

        if (hostHasMenu)
        {
            ASSERT_EQ (popups.size(), 1u);
            EXPECT_EQ (popups[0].target.kind, CLAP_CONTEXT_MENU_TARGET_KIND_PARAM);
            EXPECT_EQ (popups[0].target.id, paramIdFor ("feedback"));
            EXPECT_NEAR (popups[0].x, centre.x, 2);
            EXPECT_NEAR (popups[0].y, centre.y, 2);
            ASSERT_EQ (popups[0].pluginItems.size(), 1u);
            EXPECT_EQ (popups[0].pluginItems[0].label, "Reset to default");
        }
        else
        {
            EXPECT_TRUE (popups.empty());
        }

        EXPECT_EQ (host->plugin().paramValue (paramIdFor ("feedback")), before);
        EXPECT_TRUE (host->sentParamEvents.empty()) << "a right click reached the host as a change";
    }
}
