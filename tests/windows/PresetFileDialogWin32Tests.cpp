// "Save preset..." on Windows opens the system's own file dialog: titled as the
// menu item, proposing the name the editor proposes, in the user presets
// folder, and what the user confirms there is saved as a preset.

#include "editor/EditorTestSupport.h"

#include "OptionsMenuItems.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <thread>
#include <vector>

using namespace editor_test;
namespace Items = orbm::Legacy::OptionsMenuItems;

namespace
{
// Pumps this thread's message queue until done() returns true or the limit passes, sleeping 10 ms
// between passes. done is checked before each pass, so a condition that is already true returns at
// once. Nothing is returned, so callers check their own condition afterwards.
void serveMessagesUntil (const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;

    while (! done() && std::chrono::steady_clock::now() < end)
    {
        MSG message;

        while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage (&message);
            DispatchMessageW (&message);
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
}

juce::String textOf (HWND window)
{
    wchar_t text[512] {};
    // WM_GETTEXT takes the buffer size in characters and copies at most 511 of them plus a
    // terminator, so longer text is cut.
    SendMessageW (window, WM_GETTEXT, std::size (text), reinterpret_cast<LPARAM> (text));
    return juce::String (text);
}

// A shown top-level window of this process with this title.
HWND findOwnWindowTitled (const juce::String& title)
{
    // Carries the wanted title into the callback and the found handle back out, both through the
    // LPARAM pointer.
    struct Search
    {
        juce::String title;
        HWND found = nullptr;
    } search { title };

    EnumWindows ([] (HWND window, LPARAM data) -> BOOL
                 {
                     auto& s = *reinterpret_cast<Search*> (data);
                     DWORD process = 0;
                     GetWindowThreadProcessId (window, &process);
                     wchar_t text[256] {};
                     GetWindowTextW (window, text, int (std::size (text)));

                     // Only visible windows of this process whose title matches exactly are taken,
                     // with titles read into 256 characters. Returning FALSE stops the enumeration
                     // at the first match.
                     if (process == GetCurrentProcessId() && IsWindowVisible (window) && s.title == juce::String (text))
                     {
                         s.found = window;
                         return FALSE;
                     }

                     return TRUE;
                 },
                 reinterpret_cast<LPARAM> (&search));
    return search.found;
}

std::vector<HWND> editFieldsOf (HWND dialog)
{
    std::vector<HWND> fields;
    // EnumChildWindows visits every descendant, not only direct children, and each one whose class
    // name is Edit, in any letter case, is collected in enumeration order.
    EnumChildWindows (dialog, [] (HWND child, LPARAM data) -> BOOL
                      {
                          wchar_t className[64] {};
                          GetClassNameW (child, className, int (std::size (className)));

                          if (juce::String (className).equalsIgnoreCase ("Edit"))
                              reinterpret_cast<std::vector<HWND>*> (data)->push_back (child);

                          return TRUE;
                      },
                      reinterpret_cast<LPARAM> (&fields));
    return fields;
}
}

TEST (PresetFileDialogWin32, SaveUsesTheSystemDialogWithTheProposedNameInTheUserPresets)
{
    EditorFixture f;
    auto& menu = f.editor->optionsMenu;
    ASSERT_TRUE (menu.useSystemDialog) << "Windows always has its own file dialog";

    f.setParameter ("poles", 30.0f);
    menu.lastPresetName = "Warm Sweep";
    // The code below serves messages to let the dialog appear, so handleMenuResult must return
    // while the dialog is still open.
    menu.handleMenuResult (Items::savePreset);

    HWND dialog = nullptr;
    // The assignment inside the condition keeps the found handle for the checks that follow; the
    // search is repeated on each pass for up to 20 seconds.
    serveMessagesUntil ([&] { return (dialog = findOwnWindowTitled ("Save preset")) != nullptr; },
                        std::chrono::seconds (20));
    ASSERT_NE (dialog, nullptr) << "no window titled \"Save preset\"";

    // The proposed name is in the dialog's file name field.
    HWND nameField = nullptr;
    // The search repeats until a field holds the proposed text. If several Edit fields hold it,
    // the last one enumerated is kept.
    serveMessagesUntil ([&]
                        {
                            for (auto* field : editFieldsOf (dialog))
                                if (textOf (field) == "Warm Sweep")
                                    nameField = field;

                            return nameField != nullptr;
                        },
                        std::chrono::seconds (5));
    ASSERT_NE (nameField, nullptr) << "the dialog does not propose \"Warm Sweep\"";

    // The user types another name and confirms: it lands in the user presets.
    const juce::String typed = juce::String::fromUTF8 (u8"Chosen – Zoë");
    SendMessageW (nameField, WM_SETTEXT, 0, reinterpret_cast<LPARAM> (typed.toWideCharPointer()));
    // Posted rather than sent, so the dialog handles the confirmation inside the message loop
    // served below instead of inside this call.
    PostMessageW (dialog, WM_COMMAND, MAKEWPARAM (IDOK, BN_CLICKED), 0);

    const auto saved = getUserPresetsFolder().getChildFile (typed + ".xml");
    // Waits for both the file and a non-empty preset list, so the checks below see the written
    // file and the processor's refreshed list together.
    serveMessagesUntil ([&] { return saved.existsAsFile() && ! f.processor.getUserPresetNames().empty(); },
                        std::chrono::seconds (20));
    ASSERT_TRUE (saved.existsAsFile()) << saved.getFullPathName();
    // The saved file must hold the poles value of 30 set above, written as 30.0 and followed by
    // CRLF.
    EXPECT_TRUE (saved.loadFileAsString().contains ("<PARAM id=\"poles\" value=\"30.0\"/>\r\n"));
    EXPECT_EQ (f.processor.getUserPresetNames(), (std::vector<juce::String> { typed }));
    // After confirming, no visible window with this title may remain in the process.
    EXPECT_EQ (findOwnWindowTitled ("Save preset"), nullptr) << "the dialog stayed open";
}
