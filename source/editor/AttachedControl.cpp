/*
 * Builds one editor control: a kit widget chosen by its kind code, wrapped so that it reacts to
 * the left button only (and, for sliders, adjusts finely), and bound to one tree parameter by an
 * attachment. The constructor picks the slider path or the button path by comparing the kind with
 * the first button code, so it sets only one of the two widget pointers, and getComponent repeats
 * the same test. The value bubble anchor is made lazily, on the first anchoring call, and only
 * when a slider exists. An unknown code leaves both the widget and its attachment null.
 */
#include "AttachedControl.h"

#include "ChangeGestureSliderAttachment.h"
#include "ControlLayout.h"
#include "BigKnob.h"
#include "FineAdjust.h"
#include "HorizontalMultiSwitch.h"
#include "HorizontalSlider.h"
#include "HorizontalSwitch.h"
#include "IconButton.h"
#include "LeftClickOnly.h"
#include "MetalKnob.h"
#include "PushButton.h"
#include "SmallKnob.h"
#include "VerticalMultiSwitch.h"
#include "VerticalSwitch.h"

namespace
{
    using orbm::UIKit::LeftClickOnly;

    // Every slider kind moves finely with Shift held.
    template <typename W>
    using SliderWidget = orbm::UIKit::FineAdjust<LeftClickOnly<W>>;
    namespace Kind = ControlLayout::Kind;

    // Returns null for any code that is not a listed slider kind, including 5 and 9, which are
    // below the first button code; the constructor then makes no attachment. Dark kinds pass false
    // and Light kinds pass true to the knob constructor.
    std::unique_ptr<juce::Slider> makeSlider (int kind)
    {
        using namespace orbm::UIKit;

        switch (kind)
        {
            case Kind::smallKnobDark:   return std::make_unique<SliderWidget<SmallKnob>> (false);
            case Kind::smallKnobLight:  return std::make_unique<SliderWidget<SmallKnob>> (true);
            case Kind::bigKnobDark:     return std::make_unique<SliderWidget<BigKnob>> (false);
            case Kind::bigKnobLight:    return std::make_unique<SliderWidget<BigKnob>> (true);

            // Knobs and switches dragged along one axis get a resize cursor for that axis: up-down
            // for the metal knob and the vertical multi-switch, left-right for the fader and the
            // horizontal multi-switch. Small and big knobs keep their default cursor.
            case Kind::metalKnob:
            {
                auto knob = std::make_unique<SliderWidget<MetalKnob>>();
                knob->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
                return knob;
            }

            case Kind::horizontalSlider:
            {
                auto fader = std::make_unique<SliderWidget<HorizontalSlider>>();
                fader->setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
                return fader;
            }

            case Kind::verticalMultiSwitch:
            {
                auto selector = std::make_unique<SliderWidget<VerticalMultiSwitch>>();
                selector->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
                return selector;
            }

            case Kind::horizontalMultiSwitch:
            {
                auto selector = std::make_unique<SliderWidget<HorizontalMultiSwitch>>();
                selector->setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
                return selector;
            }

            default:
                return {};
        }
    }

    // The flag matters only for the icon button, where it sets toggleOnClick; the other button
    // kinds ignore it.
    std::unique_ptr<juce::Button> makeButton (int kind, bool flag)
    {
        using namespace orbm::UIKit;

        std::unique_ptr<juce::Button> result;

        switch (kind)
        {
            case Kind::verticalSwitch:    result = std::make_unique<LeftClickOnly<VerticalSwitch>>(); break;
            case Kind::horizontalSwitch:  result = std::make_unique<LeftClickOnly<HorizontalSwitch>>(); break;
            case Kind::pushButton:        result = std::make_unique<LeftClickOnly<PushButton>>(); break;

            case Kind::iconButton:
            {
                auto icon = std::make_unique<LeftClickOnly<IconButton>>();
                icon->toggleOnClick = flag;
                result = std::move (icon);
                break;
            }

            // Returns here rather than breaking, so a null result never reaches the cursor call
            // below.
            default:
                return {};
        }

        result->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        return result;
    }
}

// The parameter may be null when the id is unknown to the tree; the widget is still made and only
// the binding is skipped.
AttachedControl::AttachedControl (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId,
                                  int kindCode, bool flag)
    : kind (kindCode)
{
    auto* parameter = tree.getParameter (parameterId);

    // Any code below 10, negative ones included, takes the slider path, so a slider code without a
    // widget ends with both pointers null.
    if (kind < Kind::firstButton)
    {
        slider = makeSlider (kind);

        // The gesture-aware attachment is kept through the framework's slider attachment pointer;
        // it needs both a widget and a parameter.
        if (slider != nullptr && parameter != nullptr)
            sliderAttachment = std::make_unique<ChangeGestureSliderAttachment> (*parameter, *slider);
    }
    else
    {
        button = makeButton (kind, flag);

        if (button != nullptr && parameter != nullptr)
            buttonAttachment = std::make_unique<juce::ButtonParameterAttachment> (*parameter, *button, nullptr);
    }
}

AttachedControl::~AttachedControl() = default;

// Decides by the kind rather than by which pointer is set; an unknown code gives null on either
// path.
juce::Component* AttachedControl::getComponent() const noexcept
{
    if (kind < Kind::firstButton)
        return slider.get();

    return button.get();
}

// Does nothing for buttons. The anchor is bound to the first bubble passed; later calls only move
// its point, and a different bubble passed later is ignored.
void AttachedControl::anchorValueBubble (juce::Point<int> pointInSlider, ValueBubble& bubble)
{
    if (slider == nullptr)
        return;

    if (bubbleAnchor == nullptr)
        bubbleAnchor = std::make_unique<ValueBubbleAnchor> (*slider, bubble);

    bubbleAnchor->setAnchor (pointInSlider);
}
