// The CLAP editor inside a Win32 host window, as a Windows host shows it: the
// plug-in's window becomes a child of the host's HWND at the size it reports,
// draws there, and its picture is the Linux editor's but for the rasterising
// of the text.
//
// The Linux picture comes from solvane-editor-shots of the native build;
// scripts/test-windows.sh names its folder in SOLVANE_LINUX_EDITOR_PICTURES
// (without it the comparison is skipped and the rest still runs). The picture
// taken here is written to SOLVANE_WINDOWS_EDITOR_PICTURE when that is set.

#include "clap/ClapTestSupport.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace clap_test;

namespace
{
// Delivers the thread's window messages for a while: the host's message loop.
void serveMessages (std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;

    while (std::chrono::steady_clock::now() < end)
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

// A plain top-level window with a client area of the given size.
struct HostWindow
{
    HostWindow (int width, int height)
    {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof (windowClass);
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW (nullptr);
        windowClass.lpszClassName = L"SolvaneTestHostWindow";
        windowClass.hbrBackground = static_cast<HBRUSH> (GetStockObject (BLACK_BRUSH));
        RegisterClassExW (&windowClass);

        RECT frame { 0, 0, width, height };
        AdjustWindowRect (&frame, WS_OVERLAPPEDWINDOW, FALSE);
        handle = CreateWindowExW (0, windowClass.lpszClassName, L"Test host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                  40, 40, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
        ShowWindow (handle, SW_SHOWNORMAL);
        UpdateWindow (handle);
    }

    ~HostWindow()
    {
        if (handle != nullptr)
            DestroyWindow (handle);
    }

    HWND handle = nullptr;
};

// What a window shows now, read back from its device context.
juce::Image pictureOf (HWND window)
{
    RECT client {};
    GetClientRect (window, &client);
    const int width = client.right, height = client.bottom;

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    HDC source = GetDC (window);
    HDC memory = CreateCompatibleDC (source);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection (memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* previous = SelectObject (memory, bitmap);
    BitBlt (memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    GdiFlush();

    juce::Image picture (juce::Image::RGB, width, height, false);
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::writeOnly);
    const auto* row = static_cast<const uint8_t*> (bits);

    for (int y = 0; y < height; ++y, row += width * 4)
        for (int x = 0; x < width; ++x)
            pixels.setPixelColour (x, y, juce::Colour (row[x * 4 + 2], row[x * 4 + 1], row[x * 4]));

    SelectObject (memory, previous);
    DeleteObject (bitmap);
    DeleteDC (memory);
    ReleaseDC (window, source);
    return picture;
}

struct PictureDifference
{
    double meanLevels = 0;        // mean over pixels of the largest channel difference, 0..255
    double farFraction = 0;       // pixels whose largest channel difference exceeds farLevels
    static constexpr int farLevels = 64;
};

PictureDifference differenceBetween (const juce::Image& a, const juce::Image& b)
{
    PictureDifference difference;
    double sum = 0;
    int distant = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const int d = std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                      std::abs (p.getBlue() - q.getBlue()) });
            sum += d;
            distant += d > PictureDifference::farLevels ? 1 : 0;
        }

    const double count = double (a.getWidth()) * a.getHeight();
    difference.meanLevels = sum / count;
    difference.farFraction = distant / count;
    return difference;
}

int distinctColours (const juce::Image& picture)
{
    std::vector<uint32_t> colours;

    for (int y = 0; y < picture.getHeight(); y += 3)
        for (int x = 0; x < picture.getWidth(); x += 3)
            colours.push_back (picture.getPixelAt (x, y).getARGB());

    std::sort (colours.begin(), colours.end());
    return int (std::unique (colours.begin(), colours.end()) - colours.begin());
}

// The Linux picture of the editor at this size, among solvane-editor-shots' pictures.
juce::Image linuxPictureOfSize (const juce::File& folder, int width, int height)
{
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "editor-*.png"))
    {
        if (file.getFileName() == "editor-sync.png" || file.getFileName() == "editor-about.png")
            continue;

        auto picture = juce::ImageFileFormat::loadFrom (file);

        if (picture.getWidth() == width && picture.getHeight() == height)
            return picture;
    }

    return {};
}
}

TEST (ClapWin32Editor, OpensInTheHostsWindowAndDrawsTheLinuxPicture)
{
    auto instance = newInstance();
    const auto& plugin = instance->plugin();
    const auto* gui = static_cast<const clap_plugin_gui*> (plugin.get_extension (&plugin, CLAP_EXT_GUI));
    ASSERT_NE (gui, nullptr);
    ASSERT_TRUE (gui->create (&plugin, CLAP_WINDOW_API_WIN32, false));
    ASSERT_TRUE (gui->set_scale (&plugin, 1.0));

    uint32_t width = 0, height = 0;
    ASSERT_TRUE (gui->get_size (&plugin, &width, &height));
    ASSERT_GT (width, 100u);
    ASSERT_GT (height, 100u);

    HostWindow host { int (width), int (height) };
    ASSERT_NE (host.handle, nullptr);

    clap_window parent {};
    parent.api = CLAP_WINDOW_API_WIN32;
    parent.win32 = host.handle;
    ASSERT_TRUE (gui->set_parent (&plugin, &parent));
    ASSERT_TRUE (gui->show (&plugin));
    serveMessages (std::chrono::milliseconds (1500));

    // The editor's window is a visible child of the host's, of the size it reported.
    HWND editorWindow = GetWindow (host.handle, GW_CHILD);
    ASSERT_NE (editorWindow, nullptr);
    EXPECT_EQ (GetParent (editorWindow), host.handle);
    EXPECT_TRUE (IsWindowVisible (editorWindow));
    RECT client {};
    GetClientRect (editorWindow, &client);
    EXPECT_EQ (client.right, LONG (width));
    EXPECT_EQ (client.bottom, LONG (height));

    const auto picture = pictureOf (editorWindow);
    ASSERT_TRUE (picture.isValid());

    if (const char* out = std::getenv ("SOLVANE_WINDOWS_EDITOR_PICTURE"))
    {
        juce::File file (juce::String::fromUTF8 (out));
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat().writeImageToStream (picture, stream);
    }

    // A drawn panel, not an empty or one-colour window.
    EXPECT_GT (distinctColours (picture), 200);

    gui->hide (&plugin);
    gui->destroy (&plugin);
    serveMessages (std::chrono::milliseconds (200));
    EXPECT_EQ (GetWindow (host.handle, GW_CHILD), nullptr) << "the editor's window outlived destroy";

    const char* linuxFolder = std::getenv ("SOLVANE_LINUX_EDITOR_PICTURES");

    if (linuxFolder == nullptr)
        GTEST_SKIP() << "SOLVANE_LINUX_EDITOR_PICTURES not set: no Linux picture to compare with";

    const auto linuxPicture = linuxPictureOfSize (juce::File (juce::String::fromUTF8 (linuxFolder)),
                                                  int (width), int (height));
    ASSERT_TRUE (linuxPicture.isValid()) << "no Linux editor picture of " << width << "x" << height;

    // The same panel, knobs and texts; the glyphs are rasterised by each
    // system's own font engine, so their edges differ by some levels.
    const auto difference = differenceBetween (picture, linuxPicture);
    std::cout << "editor picture against Linux: mean difference " << difference.meanLevels
              << " levels, " << difference.farFraction * 100 << " % of pixels more than "
              << PictureDifference::farLevels << " levels apart\n";
    EXPECT_LT (difference.meanLevels, 1.0);
    EXPECT_LT (difference.farFraction, 0.005);
}
