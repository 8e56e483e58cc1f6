#include "SolvanePhaserAudioProcessorEditor.h"

#include "AboutText.h"
#include "SharedTooltipWindow.h"
#include "SpeedScaleLabels.h"
#include "SolvanePhaserAudioProcessor.h"
#include "presets/FactoryPresets.h"
#include "uikit/KnobSlider.h"
#include "uikit/RotateHue.h"

#include <BinaryData.h>

namespace
{
    namespace Layout = ControlLayout;
    namespace Kind = ControlLayout::Kind;

    bool isKnob (int kind)
    {
        return kind == Kind::smallKnobDark || kind == Kind::smallKnobLight || kind == Kind::bigKnobDark
            || kind == Kind::bigKnobLight || kind == Kind::metalKnob;
    }

    void setUpKnob (orbm::UIKit::KnobSlider& knob, const Layout::Control& row)
    {
        knob.startAngle = Layout::knobStartAngle;
        knob.endAngle = Layout::knobEndAngle;
        knob.updateTickPositions();
        knob.tickCount = row.tickCount;
        knob.updateTickPositions();
        knob.tickStyle = row.tickStyle;

        // Each knob decoded its own ticks, so turning them marks this knob only.
        if (row.litTickHueTurn != 0.0f)
            orbm::UIKit::rotateHue (knob.litTick, row.litTickHueTurn);
    }
}

SolvanePhaserAudioProcessorEditor::SolvanePhaserAudioProcessorEditor (SolvanePhaserAudioProcessor& p,
                                                                      juce::AudioProcessorValueTreeState& t)
    : AudioProcessorEditorWithModals (p),
      processorRef (p),
      tree (t),
      optionsMenu (p, *this),
      tooltipWindow (acquireSharedTooltipWindow())
{
    optionsMenu.setMouseCursor (juce::MouseCursor::PointingHandCursor);

    FactoryPresets::fillTables (presetCategories, presetNames, presetXml);

    modal.body.picture = juce::ImageCache::getFromMemory (BinaryData::about_png, BinaryData::about_pngSize);
    modal.body.hasPicture = modal.body.picture.isValid();

    scale = processorRef.guiSize;

    juce::Desktop::getInstance().setDefaultLookAndFeel (&editorLookAndFeel);
    tooltipWindow->setOpaque (false);

    for (int i = 0; i < Layout::numControls; ++i)
        createControl ((Layout::Index) i);

    createHostIndications();

    addAndMakeVisible (optionsMenu);
    addChildComponent (modal);

    // The panel is opaque: held without alpha, the renderer copies it rather
    // than blending it, which is most of a repaint's cost.
    panelImage = juce::ImageFileFormat::loadFrom (BinaryData::panel_png, (size_t) BinaryData::panel_pngSize)
                     .convertedToFormat (juce::Image::RGB);

    setSize (Layout::scaled ((float) Layout::designWidth, scale), Layout::scaled ((float) Layout::designHeight, scale));

    about.window.scroller.text = AboutText::make (processorRef.wrapperType);
    about.window.scrollPosition = (float) about.window.getHeight();

    configureValuePopups();
}

SolvanePhaserAudioProcessorEditor::~SolvanePhaserAudioProcessorEditor() = default;

void SolvanePhaserAudioProcessorEditor::createHostIndications()
{
    std::vector<ParameterIndicationOverlay::Target> targets;
    hostMenuOpener = std::make_unique<HostParameterMenuOpener> ([this] { return processorRef.showHostParameterMenu; });

    for (size_t i = 0; i < controls.size(); ++i)
    {
        auto* component = controls[i] != nullptr ? controls[i]->getComponent() : nullptr;

        if (component == nullptr)
            continue;

        const juce::String id (Layout::controls[i].parameterId);
        targets.push_back ({ id, [component] { return component->getBounds(); } });
        hostMenuOpener->watch (*component, id);
    }

    indicationOverlay = std::make_unique<ParameterIndicationOverlay> (processorRef.indications, std::move (targets));
    addAndMakeVisible (*indicationOverlay);
}

void SolvanePhaserAudioProcessorEditor::createControl (ControlLayout::Index index)
{
    const auto& row = Layout::controls[(size_t) index];
    auto& slot = controls[(size_t) index];

    slot = std::make_unique<AttachedControl> (tree, row.parameterId, row.kind, index == Layout::manual);

    if (isKnob (row.kind))
        if (auto* knob = dynamic_cast<orbm::UIKit::KnobSlider*> (slot->slider.get()))
            setUpKnob (*knob, row);

    if (index == Layout::lfoSync && slot->button != nullptr)
    {
        slot->button->setTooltip ("Sync to host");
        slot->button->onStateChange = [this] { repaint(); };
    }

    if (index == Layout::lfoShape && slot->slider != nullptr)
    {
        slot->slider->setRange (0.0, 4.0, 1.0);
        slot->slider->onValueChange = [this] { lfoShapeSwitchMoved(); };
    }

    if (auto* component = slot->getComponent())
        addAndMakeVisible (*component);
}

void SolvanePhaserAudioProcessorEditor::lfoShapeSwitchMoved()
{
    const auto* shapeSwitch = controls[Layout::lfoShape]->slider.get();
    const auto position = (int) shapeSwitch->getValue();

    if (position >= 0 && position <= 4)
        processorRef.lfo.shape.store (position + 1, std::memory_order_relaxed);
}

bool SolvanePhaserAudioProcessorEditor::syncIsOn() const
{
    const auto* syncSwitch = controls[Layout::lfoSync] != nullptr ? controls[Layout::lfoSync]->button.get() : nullptr;
    return syncSwitch != nullptr && syncSwitch->getToggleState();
}

void SolvanePhaserAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.drawImage (panelImage,
                 0, 0, Layout::scaled ((float) Layout::designWidth, scale), Layout::scaled ((float) Layout::designHeight, scale),
                 0, 0, Layout::designWidth, Layout::designHeight);

    SpeedScaleLabels::paint (g, scale, syncIsOn());
}

void SolvanePhaserAudioProcessorEditor::resized()
{
    modal.setBounds (getLocalBounds());

    if (indicationOverlay != nullptr)
        indicationOverlay->setBounds (getLocalBounds());

    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i] != nullptr)
            if (auto* component = controls[i]->getComponent())
                component->setBounds (Layout::boundsOf (Layout::controls[i], scale));

    optionsMenu.setBounds (Layout::optionsBounds (scale));
}

void SolvanePhaserAudioProcessorEditor::configureValuePopups()
{
    for (size_t i = 0; i < controls.size(); ++i)
    {
        const auto& row = Layout::controls[i];
        auto* control = controls[i].get();

        if (row.bubbleX == Layout::noBubble || control == nullptr || control->slider == nullptr)
            continue;

        control->slider->setPopupDisplayEnabled (true, true, nullptr, 2000);
        control->anchorValueBubble ({ Layout::scaled ((float) row.bubbleX, scale), control->slider->getHeight() / 2 });
    }
}
