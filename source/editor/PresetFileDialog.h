#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace PresetFileDialogParts
{
    // Made before the dialog box, which needs the browser when it is built.
    struct Browser
    {
        Browser (int flags, const juce::File& start);

        juce::WildcardFileFilter filter;
        juce::FileBrowserComponent browser;
    };
}

// The file dialog of "Load preset..." and "Save preset..." where the system
// offers none of its own: the framework's file browser in a window of its
// own with a title ("Load preset", "Save preset") and the window manager's
// frame, drawn at the scale of the editor it was opened from, so that a
// dialog opened from an editor the host shows at 200 % is at 200 % too.
class PresetFileDialog : private PresetFileDialogParts::Browser,
                         public juce::FileChooserDialogBox
{
public:
    enum class Mode { load, save };

    // `start` is the folder to open, or the file whose name a save proposes.
    PresetFileDialog (Mode mode, const juce::File& start, const juce::Component& openedFrom);
    ~PresetFileDialog() override;

    // Shows the dialog centred over the editor; `onClose` gets the chosen
    // file, or none when it was cancelled.
    void launch (std::function<void (const juce::File&)> onClose);

    float getDesktopScaleFactor() const override;

    static juce::String titleFor (Mode mode)    { return mode == Mode::save ? "Save preset" : "Load preset"; }

private:
    float scale;
    juce::Component::SafePointer<juce::Component> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetFileDialog)
};
