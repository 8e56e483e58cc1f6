// The editor from the keyboard: stepping values, the focus order and mark,
// Space, Escape, and typing a value into the field. Keys are handed to the
// editor as its window would hand them on.

#include "EditorTestSupport.h"
#include "GestureLog.h"
#include "MessageLoop.h"
#include "XErrorsTolerated.h"

#include "ControlFocusOrder.h"
#include "KeyboardStep.h"
#include "ValueTextParser.h"
#include "OptionsMenuItems.h"
#include "processor/ProcessorProbe.h"

#include <gtest/gtest.h>

using namespace editor_test;
namespace Layout = ControlLayout;

namespace
{
    using juce::KeyPress;
    using juce::ModifierKeys;

    // Tests for the editor's keyboard and typed-value handling: how a key steps a value, how typed
    // text becomes a value, the Tab order and focus mark, the options menu from the keyboard, and
    // the value field. KeyboardFixture hands a key to editor->interaction->keyPressed together
    // with the component it came from, and records each parameter change through a GestureLog.
    // KeyboardFixtureOnScreen also places the editor in a real desktop window, for tests that need
    // focus or events from the window's peer. Cases that share a fixture run in order, so each
    // starts from the values the one before left, and the log is cleared before each case.
    const ModifierKeys noMods, shift (ModifierKeys::shiftModifier), ctrl (ModifierKeys::ctrlModifier);

    // The character defaults to 0, so cases that need a typed character, such as Space or a
    // letter, pass it explicitly.
    KeyPress key (int code, ModifierKeys mods = {}, juce::juce_wchar character = 0)
    {
        return KeyPress (code, mods, character);
    }

    struct KeyboardFixture : EditorFixture
    {
        // Base classes are built before members, so the processor already exists when the log
        // attaches to it.
        KeyboardFixture() : EditorFixture (1.0f), log (processor) {}

        // Passing the control's component as the origin makes the key arrive as if that control
        // had the focus. The result is whether the editor used the key; false means it goes on to
        // the host.
        bool press (Layout::Index control, const KeyPress& k)
        {
            return editor->interaction->keyPressed (k, &component (control));
        }

        // Holds one line per event, such as "begin depth", "depth 51", "end depth", which the
        // gesture tests compare whole.
        GestureLog log;
    };

    // The same, with the editor in a window of its own on the X server, for
    // focus and keys that go through the framework's real window.
    struct KeyboardFixtureOnScreen : KeyboardFixture
    {
        // A bare component sized to the editor and put on the desktop with no style flags, so the
        // editor fills the window and the framework can give it real keyboard focus.
        KeyboardFixtureOnScreen()
        {
            window.addAndMakeVisible (*editor);
            window.setSize (editor->getWidth(), editor->getHeight());
            window.addToDesktop (0);
            window.setVisible (true);
        }

        ~KeyboardFixtureOnScreen()
        {
            // Detaches the editor from the window before the window member is destroyed, because
            // the editor is owned elsewhere in the fixture.
            window.removeChildComponent (editor.get());
        }

        juce::Component window;
    };

    using Lines = std::vector<std::string>;

    // A window just put on the screen takes the keyboard once the server shows it.
    void takeFocus (juce::Component& c)
    {
        // The grab sits inside the condition, so it is tried again on every pass until focus lands
        // or the limit runs out; the result is not returned, and callers check the focus
        // themselves.
        runMessagesUntil ([&] { c.grabKeyboardFocus(); return c.hasKeyboardFocus (false); }, 2000);
    }
}

// Checks KeyboardStep::valueAfter alone. An empty result means the key is not the control's and
// goes on to the host.
TEST (KeyboardStep, StepsAlongTheTravelAndAtLeastOneStepOfASteppedRange)
{
    // Depth has no step, so a key moves a share of the travel: up adds 1, Shift adds 0.1 and Page
    // adds 10 on its 0 to 100 range.
    const juce::NormalisableRange<float> depth (0.0f, 100.0f);
    // Poles step by whole numbers: one percent of the 60-pole travel is 0.6, which is raised to
    // one pole, and a page of 6 moves 14 to 20.
    const juce::NormalisableRange<float> poles (4.0f, 64.0f, 1.0f);
    const juce::NormalisableRange<float> onOff (0.0f, 1.0f, 1.0f);
    // Gain steps by tenths over a 36 dB travel: one percent is 0.36, which lands on the nearest
    // tenth, so 0 moves down to -0.4.
    const juce::NormalisableRange<float> gain (-30.0f, 6.0f, 0.1f);

    struct Case
    {
        const char* what;
        // A reference into the ranges declared above, which outlive the case array.
        const juce::NormalisableRange<float>& range;
        float value;
        KeyPress key;
        std::optional<float> expected;
    };

    // The end cases show clamping: 99.5 plus 1 stops at 100, and 0 minus 10 stays at 0.
    const Case cases[] {
        { "up",                  depth, 50.0f, key (KeyPress::upKey), 51.0f },
        { "right",               depth, 50.0f, key (KeyPress::rightKey), 51.0f },
        { "down",                depth, 50.0f, key (KeyPress::downKey), 49.0f },
        { "left",                depth, 50.0f, key (KeyPress::leftKey), 49.0f },
        { "shift-up is fine",    depth, 50.0f, key (KeyPress::upKey, shift), 50.1f },
        { "page up",             depth, 50.0f, key (KeyPress::pageUpKey), 60.0f },
        { "page down",           depth, 50.0f, key (KeyPress::pageDownKey), 40.0f },
        { "home",                depth, 50.0f, key (KeyPress::homeKey), 0.0f },
        { "end",                 depth, 50.0f, key (KeyPress::endKey), 100.0f },
        { "stops at the top",    depth, 99.5f, key (KeyPress::upKey), 100.0f },
        { "stops at the bottom", depth, 0.0f, key (KeyPress::pageDownKey), 0.0f },
        { "one pole up",         poles, 14.0f, key (KeyPress::upKey), 15.0f },
        { "six poles a page",    poles, 14.0f, key (KeyPress::pageUpKey), 20.0f },
        { "fine is still a pole", poles, 14.0f, key (KeyPress::downKey, shift), 13.0f },
        { "switch on",           onOff, 0.0f, key (KeyPress::upKey), 1.0f },
        { "switch off",          onOff, 1.0f, key (KeyPress::leftKey), 0.0f },
        { "gain in tenths",      gain, 0.0f, key (KeyPress::downKey), -0.4f },
        { "ctrl-up is the host's", depth, 50.0f, key (KeyPress::upKey, ctrl), std::nullopt },
        { "shift-page is the host's", depth, 50.0f, key (KeyPress::pageUpKey, shift), std::nullopt },
        { "letters are the host's", depth, 50.0f, key ('a', noMods, 'a'), std::nullopt },
        { "space is the host's", depth, 50.0f, key (KeyPress::spaceKey, noMods, ' '), std::nullopt },
    };

    for (const auto& c : cases)
    {
        const auto result = KeyboardStep::valueAfter (c.key, c.range, c.value);
        // ASSERT rather than EXPECT, so an empty result is never dereferenced below.
        ASSERT_EQ (result.has_value(), c.expected.has_value()) << c.what;

        if (c.expected)
            EXPECT_NEAR (*result, *c.expected, 1.0e-4f) << c.what;
    }
}

// ValueTextParser::parse returns a normalised value, which the checks turn back into a plain value
// with convertFrom0to1 or into display text with getText.
TEST (ValueTextParser, AcceptsWhatTheParameterShowsAndNothingElse)
{
    SolvanePhaserAudioProcessor processor;
    auto& tree = processor.getParameterTree();
    // The one sync switch is set before every case, because the meaning of lfo_speed text depends
    // on it.
    auto* sync = tree.getParameter ("lfo_sync");

    struct Case
    {
        const char* id;
        const char* typed;
        bool synced;
        std::optional<float> plain;   // nothing: no value
    };

    // Some stored values are offset from what is shown: feedback and mix are stored one above, so
    // 23.5% becomes 24.5, and phase is stored two above, so -0.5 becomes 1.5.
    const Case cases[] {
        { "depth",        "80%",          false, 80.0f },
        { "depth",        " 80 ",         false, 80.0f },
        { "depth",        "80 %",         false, 80.0f },
        { "depth",        "250",          false, 100.0f },    // kept in range
        { "gain",         "-6 dB",        false, -6.0f },
        { "gain",         "-6db",         false, -6.0f },
        { "gain",         "+3",           false, 3.0f },
        { "min_freq",     "303 Hz",       false, 303.0f },
        { "poles",        "12",           false, 12.0f },
        { "poles",        "12 pole",      false, 12.0f },
        { "feedback",     "23.5%",        false, 24.5f },     // stored one above the percentage
        { "mix_amount",   "80W/20D",      false, 81.0f },
        { "mix_amount",   "80%",          false, 81.0f },
        { "phase",        "-0.5",         false, 1.5f },
        { "phase",        ".25",          false, 2.25f },
        { "lfo_shape",    "triangle",     false, 1.0f },
        { "lfo_shape",    "RANDOM",       false, 4.0f },
        { "lfo_sync",     "on",           false, 1.0f },
        { "lfo_sync",     "Off",          false, 0.0f },
        { "manual",       "1",            false, 1.0f },
        { "lfo_speed",    "2.5 Hz",       false, 2.5f },
        { "lfo_speed",    "1/8 dotted",   true,  std::nullopt },  // filled in below
        { "depth",        "",             false, std::nullopt },
        { "depth",        "abc",          false, std::nullopt },
        { "depth",        "12 apples",    false, std::nullopt },
        { "depth",        "-",            false, std::nullopt },
        { "gain",         "6 Hz",         false, std::nullopt },
        { "lfo_shape",    "7",            false, std::nullopt },
        { "lfo_shape",    "squiggle",     false, std::nullopt },
        { "lfo_sync",     "maybe",        false, std::nullopt },
        { "lfo_speed",    "1/8 Dotted",   false, std::nullopt },  // a division means nothing unsynced
        // Written as the panel's scales print them, or as people write numbers.
        { "max_freq",     "1.5 kHz",      false, 4000.0f },   // below the range: its lowest
        { "max_freq",     "12 kHz",       false, 12000.0f },
        { "max_freq",     "12kHz",        false, 12000.0f },
        { "max_freq",     "12k",          false, 12000.0f },
        { "max_freq",     "12 K",         false, 12000.0f },
        { "max_freq",     "12000hz",      false, 12000.0f },
        { "min_freq",     "1.5 kHz",      false, 1500.0f },
        { "min_freq",     "1,5k",         false, 1500.0f },
        { "min_freq",     "1e3",          false, 1000.0f },
        { "min_freq",     "2.5E+3 Hz",    false, 2500.0f },
        { "lfo_speed",    "3,5",          false, 3.5f },
        { "gain",         "\u22126 dB",   false, -6.0f },
        { "gain",         "\u2212" "2,5",  false, -2.5f },
        { "phase",        "\u22120.5",    false, 1.5f },
        { "poles",        "24.6",         false, 25.0f },
        { "poles",        "24.4",         false, 24.0f },
        { "poles",        "24,5 poles",   false, 25.0f },
        { "poles",        "2e1",          false, 20.0f },
        { "depth",        "1e999",        false, std::nullopt },  // no finite number
        { "depth",        "3e",           false, std::nullopt },  // a stray letter, not an exponent
        { "gain",         "12k",          false, std::nullopt },  // kilo means nothing to decibels
        { "depth",        "12 kHz",       false, std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.id) + " \"" + c.typed + "\"");
        // Notifying sets the value as a host would, so lfo_speed reads typed text as a division or
        // a rate according to this case.
        sync->setValueNotifyingHost (c.synced ? 1.0f : 0.0f);
        auto& parameter = *tree.getParameter (c.id);
        // fromUTF8 reads the literal's bytes as UTF-8, which the cases with the minus sign U+2212
        // need.
        const auto parsed = ValueTextParser::parse (parameter, juce::String::fromUTF8 (c.typed));

        // The normalised value of a synced division is not written in the table, so this case
        // checks the round trip through the parameter's own text.
        if (juce::String (c.typed) == "1/8 dotted")
        {
            ASSERT_TRUE (parsed.has_value());
            EXPECT_EQ (parameter.getText (*parsed, 0), "1/8 Dotted");
            continue;
        }

        // The two sides must agree on presence before a value is compared, so a missing result is
        // never dereferenced.
        ASSERT_EQ (parsed.has_value(), c.plain.has_value());

        if (c.plain)
            EXPECT_NEAR (parameter.convertFrom0to1 (*parsed), *c.plain, 0.01f);
    }
}

TEST (EditorKeyboard, TabFollowsThePanelAsTheEyeReadsItThenTheOptionsButtonAndRoundAgain)
{
    // The upper columns left to right, each top to bottom; then the lower row.
    const auto order = ControlFocusOrder::panelOrder();
    // Fourteen panel controls; the options button comes after them as the last stop.
    const std::array<Layout::Index, Layout::numControls> expected {
        Layout::stereoWidth, Layout::feedback, Layout::poles, Layout::maxFreq, Layout::minFreq,
        Layout::lfoSync, Layout::lfoSpeed, Layout::lfoAmount, Layout::lfoShape, Layout::phase, Layout::manual,
        Layout::depth, Layout::mixAmount, Layout::gain
    };
    EXPECT_EQ (order, expected);

    XErrorsTolerated xErrors;
    KeyboardFixtureOnScreen f;

    std::vector<juce::Component*> stops;

    for (auto index : order)
        stops.push_back (&f.component (index));

    // The options button closes the cycle, so Tab from it goes back to the first control.
    stops.push_back (&f.editor->optionsMenu);

    // No control takes the focus by itself: the editor keeps it, and Tab
    // goes from there to the first stop, Shift-Tab to the last.
    takeFocus (*f.editor);
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), f.editor.get());
    // With the editor itself focused, Shift-Tab goes to the last stop and Tab to the first.
    EXPECT_TRUE (f.editor->interaction->keyPressed (key (KeyPress::tabKey, shift), f.editor.get()));
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), stops.back());
    takeFocus (*f.editor);
    // The editor's own focus handles no arrows, so Up goes on to the host.
    EXPECT_FALSE (f.editor->interaction->keyPressed (key (KeyPress::upKey), f.editor.get())) << "the host's";
    EXPECT_TRUE (f.editor->interaction->keyPressed (key (KeyPress::tabKey), f.editor.get()));
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), stops.front());

    takeFocus (f.component (Layout::stereoWidth));

    // Going to stops.size() inclusive makes the last pass Tab from the options button, where i %
    // stops.size() wraps to the first control.
    for (size_t i = 1; i <= stops.size(); ++i)
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        ASSERT_EQ (focused, stops[i - 1]) << i;
        EXPECT_TRUE (f.editor->interaction->keyPressed (key (KeyPress::tabKey), focused));
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), stops[i % stops.size()]) << i;
        // The focus mark follows every move of the focus.
        EXPECT_EQ (f.editor->interaction->focusMark.markedControl(), juce::Component::getCurrentlyFocusedComponent());
    }

    // Shift-Tab walks the same cycle backwards: from the first control to the options button, then
    // to gain, the last panel control.
    f.editor->interaction->keyPressed (key (KeyPress::tabKey, shift), &f.component (Layout::stereoWidth));
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), &f.editor->optionsMenu);
    f.editor->interaction->keyPressed (key (KeyPress::tabKey, shift), &f.editor->optionsMenu);
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), &f.component (Layout::gain));
    EXPECT_TRUE (f.log.lines.empty()) << "moving the focus changes nothing";

}

TEST (EditorKeyboard, AClickOnTheBarePanelTakesTheFocusAndItsMarkFromTheControl)
{
    XErrorsTolerated xErrors;
    KeyboardFixtureOnScreen f;
    auto& window = f.window;
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);

    // Below the stereo offset and feedback knobs, left of the mix slider: no control there.
    const juce::Point<float> barePanel (140.0f, 400.0f);

    for (const auto& row : Layout::controls)
        ASSERT_FALSE (Layout::boundsOf (row, 1.0f).toFloat().contains (barePanel)) << row.parameterId;

    ASSERT_FALSE (Layout::optionsBounds (1.0f).toFloat().contains (barePanel));

    // Keys and clicks as the window hands them on, through the framework.
    const auto press = [&] (const KeyPress& k) { peer->handleKeyPress (k); };
    // A press with the left button, then a release with no buttons 50 ms later, given to the
    // window's peer as the framework would receive them.
    const auto clickPanel = [&]
    {
        const auto now = juce::Time::currentTimeMillis();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, barePanel, widget_test::leftButton,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, barePanel, noMods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now + 50);
    };

    // The pixels of the brackets' orange around the mix slider, outside it.
    auto& mix = f.component (Layout::mixAmount);
    // The mark's brackets are drawn up to 8 pixels outside the slider, so only that ring, not the
    // slider itself, is counted.
    const auto ring = mix.getBounds().expanded (8);
    const auto bracketPixels = [&]
    {
        const auto picture = snapshot (*f.editor);
        int count = 0;

        for (int y = ring.getY(); y < ring.getBottom(); ++y)
            for (int x = ring.getX(); x < ring.getRight(); ++x)
                if (! mix.getBounds().contains (x, y))
                {
                    const auto c = picture.getPixelAt (x, y);
                    const auto mark = juce::Colour (FocusMark::colour);
                    // A pixel counts when each colour channel lies within 40 of the mark's colour.
                    count += std::abs (c.getRed() - mark.getRed()) < 40 && std::abs (c.getGreen() - mark.getGreen()) < 40
                                     && std::abs (c.getBlue() - mark.getBlue()) < 40 ? 1 : 0;
                }

        return count;
    };

    f.setParameter ("mix_amount", 50.0f);
    takeFocus (mix);
    // Taken after focus is given but before any key, so it is the count with no keyboard mark
    // shown.
    const auto unmarked = bracketPixels();
    const auto start = f.parameterValue ("mix_amount");
    press (key (KeyPress::upKey));
    const auto stepped = f.parameterValue ("mix_amount");
    ASSERT_NE (stepped, start) << "the keys reach the control";
    // A key shows the mark, so more than 20 extra matching pixels must appear around the slider.
    ASSERT_GT (bracketPixels(), unmarked + 20) << "the keyboard's mark shows";

    clickPanel();
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), f.editor.get()) << "the editor itself has the focus";
    EXPECT_FALSE (f.editor->interaction->focusMark.isVisible());

    // The control left behind changes no more, and no mark comes back.
    f.log.lines.clear();
    // These keys now go to the editor, which has no control to step, so the value and the log stay
    // as they were.
    press (key (KeyPress::upKey));
    press (key (KeyPress::pageUpKey));
    EXPECT_FLOAT_EQ (f.parameterValue ("mix_amount"), stepped);
    EXPECT_TRUE (f.log.lines.empty());
    EXPECT_LE (bracketPixels(), unmarked);

    // Tab still works from there.
    press (key (KeyPress::tabKey));
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), &f.component (Layout::stereoWidth));
    EXPECT_EQ (f.editor->interaction->focusMark.markedControl(), &f.component (Layout::stereoWidth));

    // Also when the click closes a value field open over the control.
    auto& field = f.editor->interaction->textField;
    // Opens the value field over the mix slider directly, without a key, so the click below has a
    // field to close.
    f.editor->interaction->openTextField (Layout::mixAmount, true);
    ASSERT_TRUE (field.isOpen());
    clickPanel();
    EXPECT_FALSE (field.isOpen());
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), f.editor.get()) << "the editor itself has the focus";
    press (key (KeyPress::upKey));
    EXPECT_FLOAT_EQ (f.parameterValue ("mix_amount"), stepped);
    EXPECT_FALSE (f.editor->interaction->focusMark.isVisible());

}

TEST (EditorKeyboard, ReturnOrSpaceOnTheOptionsButtonOpensTheMenuWhichTheArrowsAndReturnWork)
{
    XErrorsTolerated xErrors;

    // Each key gets a fresh fixture; Space also carries its character, as a window would deliver
    // it.
    for (const auto opening : { KeyPress::returnKey, KeyPress::spaceKey })
    {
        KeyboardFixtureOnScreen f;

        auto& options = f.editor->optionsMenu;
        takeFocus (options);
        ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), &options);
        EXPECT_TRUE (f.editor->interaction->keyPressed (key (opening, noMods, opening == KeyPress::spaceKey ? ' ' : 0),
                                                        &options));

        // The open menu is the modal component, and it must lie inside the editor rather than in a
        // window of its own.
        auto* menu = juce::Component::getCurrentlyModalComponent();
        ASSERT_NE (menu, nullptr) << "the menu is open";
        EXPECT_TRUE (f.editor->isParentOf (menu));

        // "UI Size", "Presets", "About...": three steps down and Return.
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE (menu->keyPressed (key (KeyPress::downKey)));

        EXPECT_TRUE (menu->keyPressed (key (KeyPress::returnKey)));
        // The choice takes effect through the message loop, so the test runs messages until the
        // About overlay shows.
        EXPECT_TRUE (runMessagesUntil ([&] { return f.editor->modal.isVisible(); }, 2000)) << "the About shows";

        // Hidden so the fixture is torn down with no overlay open.
        f.editor->modal.setVisible (false);
    }
}

TEST (EditorKeyboard, EveryKeyboardChangeIsOneGesture)
{
    KeyboardFixture f;
    // Sync starts off so Space on its button switches it on; the log is then cleared of that setup
    // change.
    f.setParameter ("lfo_sync", 0.0f);
    f.log.lines.clear();

    struct Case
    {
        Layout::Index control;
        KeyPress key;
        Lines expected;
    };

    // The cases run in order on one fixture: depth goes from 50 to 51, Page Down takes it to 41,
    // End to 100, and the two Spaces on manual switch it on and then off again.
    const Case cases[] {
        { Layout::depth,   key (KeyPress::upKey),         { "begin depth", "depth 51", "end depth" } },
        { Layout::depth,   key (KeyPress::pageDownKey),   { "begin depth", "depth 41", "end depth" } },
        { Layout::depth,   key (KeyPress::endKey),        { "begin depth", "depth 100", "end depth" } },
        { Layout::poles,   key (KeyPress::homeKey),       { "begin poles", "poles 4", "end poles" } },
        { Layout::lfoShape, key (KeyPress::upKey),        { "begin lfo_shape", "lfo_shape 2", "end lfo_shape" } },
        { Layout::lfoSync, key (KeyPress::spaceKey, noMods, ' '), { "begin lfo_sync", "lfo_sync 1", "end lfo_sync" } },
        { Layout::manual,  key (KeyPress::spaceKey, noMods, ' '), { "begin manual", "manual 1", "end manual" } },
        { Layout::manual,  key (KeyPress::spaceKey, noMods, ' '), { "begin manual", "manual 0", "end manual" } },
        { Layout::depth,   key (KeyPress::spaceKey, noMods, ' '), {} },    // the host's transport key
        { Layout::depth,   key ('s', ctrl, 's'),           {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key.getTextDescription() + " on " + Layout::controls[(size_t) c.control].parameterId);
        f.log.lines.clear();
        // A key that changes nothing must be returned unused, so the host receives it.
        EXPECT_EQ (f.press (c.control, c.key), ! c.expected.empty()) << "unused keys go on to the host";
        EXPECT_EQ (f.log.lines, c.expected);
    }

    // The widgets follow, and the shape switch drives the oscillator.
    EXPECT_EQ (f.editor->control (Layout::lfoShape)->slider->getValue(), 2.0);
    // The oscillator holds its own value for the shape, which is 3 after the switch moved to 2.
    EXPECT_EQ (probe (f.processor).lfo.shape.load(), 3);
    EXPECT_TRUE (f.editor->control (Layout::lfoSync)->button->getToggleState());
}

TEST (EditorKeyboard, EscapeClosesTheOverlayAndLeavesTheControlsAlone)
{
    KeyboardFixture f;
    // Choosing About from the menu's result shows the overlay without opening the menu.
    f.editor->optionsMenu.handleMenuResult (orbm::Legacy::OptionsMenuItems::about);
    ASSERT_TRUE (f.editor->modal.isVisible());

    // The controls under the overlay are out of reach.
    f.press (Layout::depth, key (KeyPress::upKey));
    EXPECT_TRUE (f.log.lines.empty());

    // Escape is handed on as coming from the overlay, which is where focus sits while it shows.
    EXPECT_TRUE (f.editor->interaction->keyPressed (key (KeyPress::escapeKey), &f.editor->modal));
    EXPECT_FALSE (f.editor->modal.isVisible());
}

TEST (ValueTextField, ReturnAppliesTypedTextAsOneGestureAndBadTextChangesNothing)
{
    KeyboardFixture f;
    auto& field = f.editor->interaction->textField;

    struct Case
    {
        Layout::Index control;
        const char* typed;
        Lines expected;
    };

    // The depth case sets 80, which the Escape check at the end expects to find unchanged.
    const Case cases[] {
        { Layout::depth,    "80%",      { "begin depth", "depth 80", "end depth" } },
        { Layout::gain,     "-6 dB",    { "begin gain", "gain -6", "end gain" } },
        { Layout::lfoShape, "triangle", { "begin lfo_shape", "lfo_shape 1", "end lfo_shape" } },
        { Layout::lfoSync,  "on",       { "begin lfo_sync", "lfo_sync 1", "end lfo_sync" } },
        { Layout::poles,    "twelve",   {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        f.log.lines.clear();
        EXPECT_TRUE (f.press (c.control, key (KeyPress::returnKey)));
        ASSERT_TRUE (field.isOpen());
        EXPECT_EQ (field.openFor(), &f.component (c.control));
        // The field opens holding the parameter's current display text, not an empty line.
        EXPECT_EQ (field.getText(), f.processor.getParameterTree().getParameter (Layout::controls[(size_t) c.control].parameterId)
                                        ->getCurrentValueAsText()) << "it opens on the current text";

        // The field answers Return and Escape through its message queue.
        field.setText (c.typed);
        field.keyPressed (key (KeyPress::returnKey));
        // Waits until the field closes on good text, or until its text is replaced by the no-value
        // message on bad text.
        runMessagesUntil ([&] { return ! field.isOpen() || field.getText() != c.typed; }, 1000);
        EXPECT_EQ (f.log.lines, c.expected);

        if (c.expected.empty())
        {
            EXPECT_TRUE (field.isOpen()) << "text that is no value leaves the field open";
            // Bad text is replaced by the message built from it, and the field stays open for
            // another try.
            EXPECT_EQ (field.getText(), ValueTextField::noValueMessage (c.typed));
            field.keyPressed (key (KeyPress::escapeKey));
            runMessagesUntil ([&] { return ! field.isOpen(); }, 1000);
        }

        EXPECT_FALSE (field.isOpen());
    }

    // Escape closes without a change, even after typing.
    f.log.lines.clear();
    f.press (Layout::depth, key (KeyPress::returnKey));
    // Typed but never applied: Escape drops it, and depth keeps the 80 set above.
    field.setText ("3");
    field.keyPressed (key (KeyPress::escapeKey));
    runMessagesUntil ([&] { return ! field.isOpen(); }, 1000);
    EXPECT_FALSE (field.isOpen());
    EXPECT_TRUE (f.log.lines.empty());
    EXPECT_FLOAT_EQ (f.parameterValue ("depth"), 80.0f);
}

TEST (ValueTextField, ACtrlClickOpensItAndAClickElsewhereClosesIt)
{
    KeyboardFixture f;
    auto& field = f.editor->interaction->textField;
    auto& knob = f.component (Layout::gain);
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    const ModifierKeys ctrlLeft (ModifierKeys::ctrlModifier | ModifierKeys::leftButtonModifier);

    // The editor hears of every click in it, on whatever child.
    const auto click = [&] (juce::Component& target, juce::Point<float> at, ModifierKeys mods)
    {
        // Down and up are given to the editor's interaction, which hears clicks on any child, as
        // the listener of the whole editor.
        f.editor->interaction->mouseDown (widget_test::mouseEvent (target, at, mods, at));
        f.editor->interaction->mouseUp (widget_test::mouseEvent (target, at, mods, at));
    };

    click (knob, centre, ModifierKeys (ModifierKeys::leftButtonModifier));
    EXPECT_FALSE (field.isOpen()) << "a plain click is no text entry";

    click (knob, centre, ctrlLeft);
    ASSERT_TRUE (field.isOpen());
    EXPECT_EQ (field.openFor(), &knob);
    // The field is placed over the control, so it covers the knob's centre.
    EXPECT_TRUE (field.getBounds().contains (knob.getBounds().getCentre())) << "it lies over the control";

    field.setText ("-12");
    // A click on the bare editor closes the field without applying its text, so gain keeps its
    // value of 0 and no gesture is logged.
    click (*f.editor, { 5.0f, 5.0f }, ModifierKeys (ModifierKeys::leftButtonModifier));
    EXPECT_FALSE (field.isOpen());
    EXPECT_FLOAT_EQ (f.parameterValue ("gain"), 0.0f);
    EXPECT_TRUE (f.log.lines.empty());
}

TEST (ValueTextField, TheNoValueMessageShowsWhollyInsideTheFieldAtEverySize)
{
    // The columns of the field's picture that carry the white text.
    const auto textColumns = [] (ValueTextField& field)
    {
        // Each column is scanned top to bottom for a near-white pixel, above 200 in every channel;
        // the first found adds that column and moves on to the next.
        const auto picture = field.createComponentSnapshot (field.getLocalBounds(), true, 1.0f);
        juce::Range<int> columns;

        for (int x = 0; x < picture.getWidth(); ++x)
            for (int y = 0; y < picture.getHeight(); ++y)
                if (const auto c = picture.getPixelAt (x, y); c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200)
                {
                    columns = columns.isEmpty() ? juce::Range<int> (x, x + 1) : columns.getUnionWith (x);
                    break;
                }

        return columns;
    };

    const juce::String longText = "this is certainly no number at all, not even close to one, and it goes on and on";

    for (const auto scale : { 0.5f, 0.666f, 1.0f })
    {
        // Three editor scales, four controls in different parts of the panel and three texts from
        // short to longer than the field.
        EditorFixture f (scale);
        auto& field = f.editor->interaction->textField;

        for (const auto control : { Layout::stereoWidth, Layout::lfoSync, Layout::depth, Layout::gain })
        {
            for (const auto& typed : { juce::String ("ab"), juce::String ("1.5 kx"), longText })
            {
                SCOPED_TRACE (juce::String (scale) + " " + Layout::controls[(size_t) control].parameterId + " \"" + typed + "\"");
                f.editor->interaction->openTextField (control, true);
                ASSERT_TRUE (field.isOpen());
                field.setText (typed);
                field.keyPressed (key (KeyPress::returnKey));
                runMessagesUntil ([&] { return field.getText() != typed; }, 1000);

                const auto text = field.getText();
                EXPECT_TRUE (text.startsWith ("Not a value")) << text;

                // A long message may be shortened to fit, so only short input is checked for the
                // exact message, while every case checks the opening words.
                if (typed != longText)
                {
                    EXPECT_EQ (text, ValueTextField::noValueMessage (typed));
                }

                // The field must stay inside the editor at each scale, even for a control near the
                // edge.
                EXPECT_TRUE (f.editor->getLocalBounds().contains (field.getBounds())) << field.getBounds().toString();

                // Clear of both edges: text that does not fit scrolls up to an edge.
                const auto columns = textColumns (field);
                ASSERT_FALSE (columns.isEmpty());
                // The left indent is used as the margin on both sides, so the text must start and
                // end at least that far from the field's edges.
                EXPECT_GE (columns.getStart(), field.getLeftIndent()) << columns.getStart();
                EXPECT_LE (columns.getEnd(), field.getWidth() - field.getLeftIndent()) << columns.getEnd() << " of " << field.getWidth();

                // Cancels the field so the next case opens a fresh one.
                field.cancel();
            }
        }
    }
}

TEST (ValueTextField, OnceClosedNothingOfItKeepsBlinking)
{
    // The caret blinks on a timer that, once started, runs as long as the
    // caret exists; a closed field has none.
    const auto caretsIn = [] (juce::Component& c)
    {
        int count = 0;
        // Walks every descendant, since the caret may sit below the field's direct children.
        std::function<void (juce::Component&)> visit = [&] (juce::Component& parent)
        {
            for (auto* child : parent.getChildren())
            {
                count += dynamic_cast<juce::CaretComponent*> (child) != nullptr ? 1 : 0;
                visit (*child);
            }
        };
        visit (c);
        return count;
    };

    KeyboardFixture f;
    auto& field = f.editor->interaction->textField;
    EXPECT_EQ (caretsIn (field), 0);

    f.press (Layout::depth, key (KeyPress::returnKey));
    ASSERT_TRUE (field.isOpen());
    EXPECT_EQ (caretsIn (field), 1) << "an open field shows where typing goes";

    field.setText ("70");
    // Applying 70 closes the field, after which its caret must be gone, as it was before the field
    // first opened.
    field.keyPressed (key (KeyPress::returnKey));
    runMessagesUntil ([&] { return ! field.isOpen(); }, 1000);
    ASSERT_FALSE (field.isOpen());
    EXPECT_EQ (caretsIn (field), 0);
}
