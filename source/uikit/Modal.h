#pragma once

#include "CancelButton.h"
#include "ModalBody.h"
#include "ModalFlags.h"
#include "ModalSettings.h"
#include "OKButton.h"

#include <functional>

namespace orbm
{
    // An in-window modal layer: it covers its parent, fades in a blurred and
    // dimmed picture of the window behind a dark panel, and takes every click
    // while visible. It is not a separate window and uses none of the
    // framework's modal machinery.
    class Modal : public juce::Component,
                  public juce::Timer
    {
    public:
        enum class results { ok = 1, cancel = 2, clickedOutside = 3, replaced = 4 };

        Modal();

        // Opens the overlay, or, while it is open, replaces its panel at once and
        // keeps the background and fade it already has.
        void show (const ModalSettings& settings);

        // Closes the overlay as its Cancel button would (the Escape key).
        void dismiss();

        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;
        void resized() override;
        void timerCallback() override;

        // Called once when the modal closes; cleared afterwards.
        std::function<void (results, Modal*)> onResult;

        ModalBody body;
        OKButton okButton;
        CancelButton cancelButton;
        int bodyWidth = 300, bodyHeight = 100;
        juce::Image shadow;
        juce::Image reducedSnapshot;
        juce::Image blurredSnapshot;
        float fade = 1.0f;
        int blurStep = 0;

        static constexpr int tickMilliseconds = 40;

    private:
        void close (results result);
        void takeOwnSnapshot();

        // Set when an opening has no background of its own: its first tick takes
        // a fresh picture of the window instead of reusing an old one.
        bool snapshotPending = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Modal)
    };
}
