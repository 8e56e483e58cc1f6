// The LV2's editor as a lilv host with an X11 window of its own shows it: the
// plug-in instance through instance-access, the UI embedded in the host's
// window and run by idle calls. What the user does in the editor, and values
// the plug-in sets itself (a state restored while the editor is open), reach
// the host's control ports through write_function, between ui:touch gestures;
// values the host sets are never sent back.

#include "PrivateXServer.h"
#include "gui-clap/GuiHostFixture.h"
#include "editor/EditorTestSupport.h"
#include "hosts/Lv2LilvHost.h"
#include "host/X11HostWindow.h"

#include "ControlLayout.h"

#include <gtest/gtest.h>

#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>

#include <dlfcn.h>

#include <chrono>
#include <thread>

namespace
{
namespace Layout = ControlLayout;
using host_test::Lv2LilvHost;

// One write_function call from the UI: the port index and the float written to it.
struct PortWrite
{
    uint32_t port;
    float value;
};

// One ui:touch call: grabbed is true when a gesture starts on the port and false when it ends.
struct Touch
{
    uint32_t port;
    bool grabbed;
};

class Lv2UiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& x = gui_clap_test::PrivateXServer::get();
        ASSERT_TRUE (x.isRunning()) << x.failure() << " (Debian package xvfb)";

        std::string error;
        // The host window, 1200 x 450, is larger than the 793 x 288 size the editor asks for.
        window = solvane::host::X11HostWindow::open (1200, 450, "lv2 host", error);
        ASSERT_NE (window, nullptr) << error;

        ASSERT_TRUE (host.instantiate (256));
        host.run (256);

        const auto library = juce::File (SOLVANE_LV2_BUNDLE_PATH).getChildFile ("libsolvanePhaser.so");
        // RTLD_LOCAL keeps the UI library's symbols out of the global namespace; only the
        // descriptor at index 0 is used.
        module = ::dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (module, nullptr) << ::dlerror();
        const auto descriptorAt = reinterpret_cast<const LV2UI_Descriptor* (*) (uint32_t)> (::dlsym (module, "lv2ui_descriptor"));
        ASSERT_NE (descriptorAt, nullptr);
        descriptor = descriptorAt (0);
        ASSERT_NE (descriptor, nullptr);
    }

    void TearDown() override
    {
        closeUi();

        if (module != nullptr)
            ::dlclose (module);
    }

    void openUi()
    {
        // The parent feature carries the X window id cast to a pointer. The resize and touch
        // features point at members, so their callbacks stay valid after openUi returns.
        parentFeature = { LV2_UI__parent, reinterpret_cast<void*> (window->id()) };
        instanceFeature = { LV2_INSTANCE_ACCESS_URI, host.handle() };
        resizeFeature = { LV2_UI__resize, &resize };
        touchFeature = { LV2_UI__touch, &touch };
        mapFeature = { LV2_URID__map, host.map() };
        const LV2_Feature* features[] = { &parentFeature, &instanceFeature, &resizeFeature, &touchFeature, &mapFeature, nullptr };

        // this is passed as the controller, and writeFunction casts it back.
        ui = descriptor->instantiate (descriptor, "https://orbellinemachines.com/plugins/solvanePhaser", "",
                                      writeFunction, this, &widget, features);
        ASSERT_NE (ui, nullptr);
        // The idle interface is required because runFor calls it on every round.
        idle = static_cast<const LV2UI_Idle_Interface*> (descriptor->extension_data (LV2_UI__idleInterface));
        ASSERT_NE (idle, nullptr);

        // As hosts do: every control port's value, right after the UI is made.
        for (uint32_t port = 0; port < 14; ++port)
            sendPortEvent (port, host.controlAt (port));
    }

    void closeUi()
    {
        // The UI is cleaned up only if it was made, and the handle is cleared afterwards, so a
        // second call does nothing.
        if (ui != nullptr)
            descriptor->cleanup (ui);

        ui = nullptr;
    }

    void sendPortEvent (uint32_t port, float value)
    {
        // Format 0 means a plain float, the same format writeFunction insists on.
        descriptor->port_event (ui, port, sizeof (float), 0, &value);
    }

    // The host's loop: its window's events, the UI's idle call, a block of
    // audio with whatever the UI wrote put on the ports.
    void runFor (int milliseconds)
    {
        // Each round handles the window's X events, calls idle, runs one 256-sample block and
        // sleeps 10 ms, so 400 ms means at most about 40 rounds. A failed ASSERT here returns only
        // from runFor.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

        while (std::chrono::steady_clock::now() < end)
        {
            window->processEvents();
            ASSERT_EQ (idle->idle (ui), 0);
            host.run (256);
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
    }

    // Like a host, this records the write, stores it on the host's control port and echoes it back
    // to the UI. A failed ASSERT returns only from this callback.
    static void writeFunction (LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
    {
        auto& self = *static_cast<Lv2UiTest*> (controller);
        ASSERT_EQ (format, 0u);
        ASSERT_EQ (size, sizeof (float));
        const auto value = *static_cast<const float*> (buffer);
        self.writes.push_back ({ port, value });
        self.host.controlAt (port) = value;
        self.sendPortEvent (port, value);
    }

    // This records the size the UI asks for and resizes the host window to it; 0 tells the UI it
    // succeeded.
    static int resizeTo (LV2UI_Feature_Handle handle, int width, int height)
    {
        auto& self = *static_cast<Lv2UiTest*> (handle);
        self.size = { width, height };
        self.window->resize (width, height);
        return 0;
    }

    static void touchPort (LV2UI_Feature_Handle handle, uint32_t port, bool grabbed)
    {
        static_cast<Lv2UiTest*> (handle)->touches.push_back ({ port, grabbed });
    }

    editor_test::TemporaryHome home;
    Lv2LilvHost host;
    std::unique_ptr<solvane::host::X11HostWindow> window;
    void* module = nullptr;
    const LV2UI_Descriptor* descriptor = nullptr;
    const LV2UI_Idle_Interface* idle = nullptr;
    LV2UI_Handle ui = nullptr;
    LV2UI_Widget widget = nullptr;

    LV2UI_Resize resize { this, resizeTo };
    LV2UI_Touch touch { this, touchPort };
    LV2_Feature parentFeature {}, instanceFeature {}, resizeFeature {}, touchFeature {}, mapFeature {};

    std::vector<PortWrite> writes;
    std::vector<Touch> touches;
    juce::Point<int> size;
};

TEST_F (Lv2UiTest, EmbedsTheEditorAtItsSizeAndSendsNothingOnItsOwn)
{
    openUi();
    runFor (400);

    EXPECT_NE (widget, nullptr);
    EXPECT_EQ (window->childWindowCount(), 1);
    // size is set only in resizeTo, so this checks that the UI asked for exactly this size.
    EXPECT_EQ (size, juce::Point<int> (793, 288));

    // It draws what the editor draws anywhere.
    const auto expected = gui_clap_test::headlessEditor (0.666f);
    juce::String why;
    bool shows = false;

    // Up to 20 polls of 100 ms each, about 2 seconds.
    for (int tries = 0; tries < 20 && ! shows; ++tries)
    {
        runFor (100);
        shows = gui_clap_test::picturesMatch (window->screenshot(), expected, why);
    }

    EXPECT_TRUE (shows) << why;
    // The message is built only when the expectation fails, so writes.front() is read only when
    // writes is not empty.
    EXPECT_TRUE (writes.empty()) << writes.size() << " values sent, the first to port " << writes.front().port;

    // The host's own moves reach the knobs but are not sent back.
    host.controlAt (3) = 70.0f;
    // The host changes port 3 itself and tells the UI; writes must stay empty.
    sendPortEvent (3, 70.0f);
    runFor (200);
    EXPECT_TRUE (writes.empty());
}

TEST_F (Lv2UiTest, AStateRestoredWhileOpenReachesTheHostsControls)
{
    openUi();
    runFor (200);

    // The state comes from a fixture file in the source tree.
    auto* state = lilv_state_new_from_file (host.world(), host.map(), nullptr,
                                            (std::string (SOLVANE_SOURCE_DIR) + "/tests/hosts/fixtures/lv2-state-1.1.3/state.ttl").c_str());
    ASSERT_NE (state, nullptr);
    host.restore (state);
    lilv_state_free (state);
    runFor (300);

    // The fixture's values, in the ports' units.
    const std::map<uint32_t, float> expected {
        { 0, 612.3f }, { 2, 33.0f }, { 3, 69.0f }, { 4, 11.25f }, { 5, 1.0f }, { 6, 11.0f },
        { 8, 3.0f }, { 10, 1.0f }, { 11, 1.4f - 2.0f }, { 12, 59.5f }, { 13, -4.5f },
    };

    // Only the last value per port is kept, so repeated writes to one port count once.
    std::map<uint32_t, float> sent;

    for (const auto& w : writes)
        sent[w.port] = w.value;

    // Exactly the fixture's ports must have been written, no more and no fewer.
    ASSERT_EQ (sent.size(), expected.size());

    // The tolerance is relative: for port 11, 1.4 - 2.0 is -0.6, and std::abs makes the allowed
    // difference 6e-7.
    for (const auto& [port, value] : expected)
        EXPECT_NEAR (sent[port], value, std::abs (value) * 1.0e-6f) << "port " << port;

    EXPECT_TRUE (touches.empty()) << "a restore is no gesture";
}

TEST_F (Lv2UiTest, DraggingAKnobWritesItsPortBetweenTouches)
{
    openUi();
    runFor (300);

    constexpr float scale = 0.666f;
    // The depth knob's centre at scale 0.666, the size the editor is drawn at here.
    const auto centre = Layout::boundsOf (Layout::controls[(size_t) Layout::depth], scale).getCentre();
    window->movePointer (centre.x, centre.y);
    runFor (80);
    window->pressButton();
    runFor (80);

    // The drag goes 40 pixels up in 12 integer steps; step 6 is at centre.y - 20.
    for (int i = 1; i <= 12; ++i)
    {
        window->movePointer (centre.x, centre.y - 40 * i / 12);
        runFor (30);
    }

    window->releaseButton();
    runFor (200);

    constexpr uint32_t depthPort = 9;
    ASSERT_FALSE (touches.empty()) << "no gesture";
    EXPECT_EQ (touches.front().port, depthPort);
    EXPECT_TRUE (touches.front().grabbed);
    EXPECT_EQ (touches.back().port, depthPort);
    EXPECT_FALSE (touches.back().grabbed);

    ASSERT_FALSE (writes.empty()) << "no value written";

    for (const auto& w : writes)
        EXPECT_EQ (w.port, depthPort);

    // After dragging upward, the last value written must be above 50.
    EXPECT_GT (writes.back().value, 50.0f);

    // The plug-in plays what the host's port now holds.
    const auto document = host.savedDocument();
    ASSERT_NE (document, nullptr);
    // The comparison is exact: the document's value, narrowed to float, must equal the last value
    // written.
    EXPECT_EQ ((float) document->getChildByAttribute ("id", "depth")->getDoubleAttribute ("value"), writes.back().value);
}
}
