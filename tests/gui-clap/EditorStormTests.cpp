// A long seeded random run of real pointer and key events on the editor in
// our own CLAP host: moves, clicks, double-clicks, drags with and without
// modifiers, the wheel, the options menu and its choices (sizes, presets, the
// About panel), typed values, Tab and the other keys. Afterwards, and now and
// then during the run, every parameter must be within its range and its value
// text must read back to a value that shows the same text.
//
// SOLVANE_STORM_EVENTS sets the length (a short run by default) and
// SOLVANE_STORM_SEED the seed; a failure names both and the last events.

#include "GuiHostFixture.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <deque>

using namespace gui_clap_test;

namespace
{
// Unset or empty variables give the fallback. Text that atoi cannot read gives 0, which for the
// event count means a run of no steps.
int fromEnvironment (const char* name, int fallback)
{
    const char* text = std::getenv (name);
    return text != nullptr && *text != 0 ? std::atoi (text) : fallback;
}

// Navigation, editing and a few printable keys. These reach whichever control or text field has
// the focus at the time.
const unsigned long storm_keys[] {
    XK_Tab, XK_Up, XK_Down, XK_Left, XK_Right, XK_Page_Up, XK_Page_Down, XK_Home, XK_End,
    XK_space, XK_Return, XK_Escape, XK_BackSpace, XK_Delete, XK_a, XK_z, XK_1, XK_period, XK_minus,
};

// Candidate entries for the value field: plain and signed numbers, numbers with units, very large
// and tiny magnitudes, nan and inf, empty and blank text, and text that is not a value at all.
const char* const storm_texts[] {
    "80%", "-6 dB", "1/8 Dotted", "triangle", "random", "on", "off", "12", "0", "-0", "3.5", "1e9", "-1e9",
    "nan", "inf", "abc", "", "   ", "12 apples", "50W/50D", "4kHz", "1/1", "99999999999999999999", "-.", "+",
};

class Storm
{
public:
    Storm (solvane::host::ClapGuiHost& h, int seed) : host (h), random (seed) {}

    void step()
    {
        // Out of 100: move 14, click 16, double-click 4, drag 16, wheel 8, key 20, typed value 8,
        // menu 8, and host scale or rest 6.
        const auto choice = random.nextInt (100);

        if (choice < 14)        move();
        else if (choice < 30)   click (false);
        else if (choice < 34)   click (true);
        else if (choice < 50)   drag();
        else if (choice < 58)   wheel();
        else if (choice < 78)   key();
        else if (choice < 86)   typeValue();
        else if (choice < 94)   menu();
        else                    scaleOrRest();
    }

    std::string lastEvents() const
    {
        // Joins up to the last twelve noted actions, oldest first. These are printed when a check
        // fails.
        std::string text;

        for (const auto& e : recent)
            text += e + "; ";

        return text;
    }

private:
    juce::Point<int> anywhere (int margin = 0)
    {
        auto& w = *host.window();
        // nextInt on a range excludes its end. A margin of 40 on a 600 px wide window gives x from
        // -40 to 639, so moves can leave the window.
        return { random.nextInt ({ -margin, w.width() + margin }), random.nextInt ({ -margin, w.height() + margin }) };
    }

    void note (const std::string& what)
    {
        recent.push_back (what);

        // Only the twelve newest actions are kept.
        if (recent.size() > 12)
            recent.pop_front();
    }

    void holdModifiers (unsigned int mods, bool down)
    {
        auto& w = *host.window();
        const std::pair<unsigned int, unsigned long> keys[] { { ShiftMask, XK_Shift_L }, { ControlMask, XK_Control_L },
                                                              { Mod1Mask, XK_Alt_L } };

        // Each set mask bit presses or releases its left-hand key. Calls with the same mask
        // release exactly the keys that were pressed.
        for (const auto& [mask, symbol] : keys)
            if ((mods & mask) != 0)
                down ? w.pressKey (symbol) : w.releaseKey (symbol);
    }

    unsigned int randomModifiers()
    {
        const auto r = random.nextInt (10);
        // Of ten outcomes: six give no modifier, one each gives Shift, Ctrl or Alt, and one gives
        // Shift with Ctrl.
        return r < 6 ? 0u : r == 6 ? (unsigned) ShiftMask : r == 7 ? (unsigned) ControlMask : r == 8 ? (unsigned) Mod1Mask
                                                                                              : (unsigned) (ShiftMask | ControlMask);
    }

    void move()
    {
        const auto p = anywhere (40);
        note ("move " + p.toString().toStdString());
        host.window()->movePointer (p.x, p.y);
        host.run (random.nextInt ({ 5, 60 }));
    }

    void click (bool twice)
    {
        const auto p = anywhere();
        const auto mods = randomModifiers();
        // Button 3 comes with chance 1/8 and button 2 with 7/8 × 1/12. Otherwise the left button
        // is used.
        const auto button = random.nextInt (8) == 0 ? 3 : random.nextInt (12) == 0 ? 2 : 1;
        note (std::string (twice ? "double-click " : "click ") + p.toString().toStdString() + " button " + std::to_string (button)
              + " mods " + std::to_string (mods));

        auto& w = *host.window();
        w.movePointer (p.x, p.y);
        host.run (20);
        holdModifiers (mods, true);

        for (int i = 0; i < (twice ? 2 : 1); ++i)
        {
            w.pressButton (button);
            host.run (15);
            w.releaseButton (button);
            // The shorter 30 ms gap keeps the two clicks of a double-click close together.
            host.run (twice ? 30 : 40);
        }

        holdModifiers (mods, false);
        host.run (20);
    }

    void drag()
    {
        const auto from = anywhere();
        const auto to = from + juce::Point<int> (random.nextInt ({ -150, 150 }), random.nextInt ({ -150, 150 }));
        const auto mods = randomModifiers();
        note ("drag " + from.toString().toStdString() + " to " + to.toString().toStdString() + " mods " + std::to_string (mods));

        auto& w = *host.window();
        w.movePointer (from.x, from.y);
        host.run (15);
        holdModifiers (mods, true);
        w.pressButton();
        const auto steps = random.nextInt ({ 2, 10 });

        for (int i = 1; i <= steps; ++i)
        {
            // The path is split into equal parts, and the last step always lands on the target
            // exactly. For example, (100,100) to (160,40) in 3 steps passes (120,80), (140,60) and
            // (160,40).
            const auto p = from + (to - from) * i / steps;
            w.movePointer (p.x, p.y);
            host.run (10);
        }

        w.releaseButton();
        holdModifiers (mods, false);
        host.run (20);
    }

    void wheel()
    {
        const auto p = anywhere();
        const auto up = random.nextBool();
        const auto mods = random.nextBool() ? (unsigned) ShiftMask : 0u;
        note ("wheel " + p.toString().toStdString() + (up ? " up" : " down") + " mods " + std::to_string (mods));

        auto& w = *host.window();
        w.movePointer (p.x, p.y);
        host.run (15);
        holdModifiers (mods, true);

        // The loop runs as many times as nextInt returns, from 1 to 3 notches.
        for (int i = random.nextInt ({ 1, 4 }); --i >= 0;)
            w.scrollWheel (up);

        holdModifiers (mods, false);
        host.run (30);
    }

    void key()
    {
        const auto symbol = storm_keys[(size_t) random.nextInt ((int) std::size (storm_keys))];
        // One key in four gets a modifier, Shift or Ctrl equally often.
        const auto mods = random.nextInt (4) == 0 ? (random.nextBool() ? (unsigned) ShiftMask : (unsigned) ControlMask) : 0u;
        note ("key " + std::to_string (symbol) + " mods " + std::to_string (mods));
        host.window()->tapKey (symbol, mods);
        host.run (random.nextInt ({ 10, 40 }));
    }

    void typeValue()
    {
        const auto* text = storm_texts[(size_t) random.nextInt ((int) std::size (storm_texts))];
        // Return opens the value field for whichever control has the focus. One entry in three is
        // then abandoned with Escape instead of applied.
        const auto finish = random.nextInt (3) == 0 ? XK_Escape : XK_Return;
        note (std::string ("type \"") + text + "\"" + (finish == XK_Escape ? " then Escape" : ""));

        auto& w = *host.window();
        w.tapKey (XK_Return);
        host.run (30);
        w.typeText (text);
        w.tapKey (finish);
        host.run (40);
    }

    void menu()
    {
        // The menu is found by what changed on the screen: the top level has
        // three rows ("UI Size", "Presets", "About..."), a submenu opens
        // beside the row under the pointer; a choice lands on a random row.
        auto& w = *host.window();
        const auto options = ControlLayout::optionsBounds (currentScale());
        const auto before = w.screenshot();
        note ("menu");
        w.movePointer (options.getCentreX(), options.getCentreY());
        host.run (20);
        w.pressButton();
        host.run (15);
        w.releaseButton();
        host.run (200);

        const auto open = w.screenshot();
        const auto top = changedArea (before, open, options);

        // A change under 6 px high is taken to mean the menu did not open, and the step ends
        // there.
        if (top.getHeight() < 6)
            return;

        // For example, a 90 px tall top level gives 30 px rows, so row 1's centre is 45 px below
        // the menu's top. Rows 0 and 1 are the ones whose submenus are looked for.
        const auto rowHeight = top.getHeight() / 3;
        const auto row = random.nextInt (3);
        const juce::Point<int> rowCentre (top.getCentreX(), top.getY() + row * rowHeight + rowHeight / 2);
        note ("menu row " + std::to_string (row));
        w.movePointer (rowCentre.x, rowCentre.y);
        host.run (250);

        auto target = rowCentre;

        if (row < 2)
        {
            // Only changes outside the top level count as the submenu. Its row count assumes the
            // same row height as the top level.
            const auto sub = changedArea (open, w.screenshot(), top);

            if (sub.getHeight() >= rowHeight)
            {
                const auto rows = juce::jmax (1, sub.getHeight() / rowHeight);
                target = { sub.getCentreX(), sub.getY() + random.nextInt (rows) * rowHeight + rowHeight / 2 };
                // The pointer first crosses sideways at the row's height into the submenu, then
                // moves to the chosen row, so it never passes over the other top-level rows on the
                // way.
                w.movePointer (sub.getCentreX(), rowCentre.y);
                host.run (30);
                w.movePointer (target.x, target.y);
                host.run (200);
            }
        }

        // One time in six the pointer goes to a random spot instead, and the click there may
        // dismiss the menu.
        if (random.nextInt (6) == 0)
            target = anywhere();    // or dismissed by a click elsewhere

        note ("menu choice at " + target.toString().toStdString());
        w.movePointer (target.x, target.y);
        host.run (20);
        w.pressButton();
        w.releaseButton();
        host.run (150);
    }

    void scaleOrRest()
    {
        if (random.nextBool())
        {
            note ("rest");
            // A pause of 100 to 699 ms lets timers, such as the bubble's fade, run with no input.
            host.run (random.nextInt ({ 100, 700 }));
            return;
        }

        const double scales[] { 1.0, 1.5, 2.0 };
        const auto s = scales[(size_t) random.nextInt (3)];
        note ("host scale " + std::to_string (s));
        // The scale is set through the plugin's CLAP GUI extension, as a host would, and the
        // window size then follows.
        host.gui()->set_scale (&host.plugin().plugin(), s);
        host.run (60);
    }

    float currentScale()
    {
        // The options button moves with the editor's size; the window tells it.
        const auto width = host.window()->width();
        // Widths below 700 map to 0.5, 700 to 999 to 0.666, and 1000 or more to 1.0.
        return width < 700 ? 0.5f : width < 1000 ? 0.666f : 1.0f;
    }

    solvane::host::ClapGuiHost& host;
    juce::Random random;
    std::deque<std::string> recent;
};

// Every parameter within its range, its text reading back to itself.
::testing::AssertionResult parametersAreSound (solvane::host::ClapPluginHost& plugin)
{
    for (const auto& info : plugin.params())
    {
        const auto value = plugin.paramValue (info.id);

        // The negated range test also rejects NaN, since every comparison with NaN is false.
        if (! value || ! (*value >= info.minValue && *value <= info.maxValue))
            return ::testing::AssertionFailure() << info.name << " is " << value.value_or (-12345.0) << ", outside "
                                                 << info.minValue << " to " << info.maxValue;

        // The texts are compared rather than the values, so rounding in the display passes as long
        // as a value read back from the text shows the same text again.
        const auto text = plugin.valueToText (info.id, *value);
        const auto readBack = text ? plugin.textToValue (info.id, *text) : std::nullopt;
        const auto textAgain = readBack ? plugin.valueToText (info.id, *readBack) : std::nullopt;

        if (! text || ! readBack || textAgain != text)
            return ::testing::AssertionFailure() << info.name << " at " << *value << " shows \"" << text.value_or ("?")
                                                 << "\", which reads back as " << readBack.value_or (-12345.0)
                                                 << " showing \"" << textAgain.value_or ("?") << "\"";
    }

    return ::testing::AssertionSuccess();
}
}

TEST_F (GuiHostTest, TheEditorWithstandsAStormOfRandomInput)
{
    // The seed and length come from the environment when set and are named in every failure trace,
    // so a failing run can be repeated exactly.
    const auto seed = fromEnvironment ("SOLVANE_STORM_SEED", 20261212);
    const auto events = fromEnvironment ("SOLVANE_STORM_EVENTS", 150);
    SCOPED_TRACE ("seed " + std::to_string (seed) + ", " + std::to_string (events) + " events");

    newHost();
    // Processing is started first so that the editor's gestures and automation are exercised
    // alongside a running plugin.
    ASSERT_TRUE (host->startProcessing());
    openEditor();
    host->run (300);

    Storm storm (*host, seed);
    const auto started = juce::Time::getMillisecondCounter();

    for (int i = 0; i < events; ++i)
    {
        storm.step();

        // Checks after events 24, 49, 74 and so on. ASSERT stops the run at the first bad state,
        // while the recent actions are still known.
        if (i % 25 == 24)
            ASSERT_TRUE (parametersAreSound (host->plugin())) << "after event " << i << ": " << storm.lastEvents();
    }

    movePointerAway();
    host->run (500);
    EXPECT_TRUE (parametersAreSound (host->plugin())) << storm.lastEvents();
    // After the storm, the host's event loop must report no misuse. Once the editor is closed and
    // processing stopped, no file descriptors or timers may remain registered with it.
    EXPECT_EQ (host->eventLoop().misuseCount(), 0);

    host->closeEditor();
    host->stopProcessing();
    EXPECT_TRUE (host->eventLoop().fds().empty());
    EXPECT_EQ (host->eventLoop().timerCount(), 0u);

    // A summary of time taken, parameter events and resize requests is printed even when the run
    // passes.
    std::cout << "[ storm    ] " << events << " events, seed " << seed << ", "
              << (juce::Time::getMillisecondCounter() - started) / 1000.0 << " s, "
              << host->sentParamEvents.size() << " parameter events sent to the host, "
              << host->resizeRequests.size() << " resize requests" << std::endl;
}
