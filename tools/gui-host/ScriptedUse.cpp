#include "ScriptedUse.h"

#include "host/ClapGuiHost.h"
#include "host/X11HostWindow.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace solvane::host
{
namespace
{
    // Spots of the 1192-pixel-wide panel.
    struct Spot { int x, y; };

    constexpr Spot depth { 1097, 167 }, feedback { 206, 193 }, poles { 363, 171 }, sync { 654, 88 },
                   mix { 508, 352 }, options { 933, 354 };
    constexpr int designWidth = 1192;
}

void runScriptedUse (ClapGuiHost& host)
{
    auto& window = *host.window();
    const auto factor = (double) window.width() / designWidth;

    const auto moveTo = [&] (Spot s, int dx = 0, int dy = 0)
    {
        window.movePointer ((int) (s.x * factor) + dx, (int) (s.y * factor) + dy);
        host.run (60);
    };

    const auto drag = [&] (Spot s, int dy)
    {
        moveTo (s);
        window.pressButton();
        host.run (60);

        for (int i = 1; i <= 8; ++i)
            moveTo (s, 0, dy * i / 8);

        window.releaseButton();
        host.run (60);
    };

    const auto click = [&] (Spot s)
    {
        moveTo (s);
        window.pressButton();
        host.run (60);
        window.releaseButton();
        host.run (100);
    };

    // Hover and drag the knobs, turn the wheel.
    moveTo (depth);
    host.run (400);
    drag (depth, -40);
    drag (poles, 30);
    drag (mix, 0);
    moveTo (feedback);
    window.scrollWheel (true);
    host.run (100);

    // The sync switch twice, then the keyboard.
    click (sync);
    click (sync);
    click (feedback);
    window.tapKey (XK_Up);
    window.tapKey (XK_Tab);
    window.tapKey (XK_Down);
    host.run (100);

    // A typed value.
    window.tapKey (XK_Return);
    host.run (150);
    window.typeText ("40");
    window.tapKey (XK_Return);
    host.run (200);

    // The options menu, opened and closed.
    click (options);
    host.run (300);
    window.tapKey (XK_Escape);
    host.run (200);

    // A rest on the sync switch, long enough for its tooltip.
    moveTo (sync);
    host.run (1500);

    // And away.
    window.movePointer (window.width() + 100, window.height() + 100);
    host.run (100);
}
}
