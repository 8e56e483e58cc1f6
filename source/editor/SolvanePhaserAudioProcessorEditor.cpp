#include "SolvanePhaserAudioProcessorEditor.h"

#include "AboutText.h"
#include "PanelLabels.h"
#include "SharedTooltipWindow.h"
#include "SpeedScaleLabels.h"
#include "SolvanePhaserAudioProcessor.h"
#include "FactoryPresets.h"
#include "KnobSlider.h"
#include "PictureSetUser.h"

namespace
{
    namespace Layout = ControlLayout;
    namespace Kind = ControlLayout::Kind;

    bool isKnob (int kind)
    {
        return kind == Kind::smallKnobDark || kind == Kind::smallKnobLight || kind == Kind::bigKnobDark
            || kind == Kind::bigKnobLight || kind == Kind::metalKnob;
    }

    // A control is drawn from its pictures, scaled and turned, only when it
    // changes; every other repaint of the window (uncovered, moved, a
    // neighbour changing) copies the last drawing at the window's scale. From
    // the doubled pictures those drawings take four times the memory, so there
    // the small and metal knobs, whose many turned ticks are the dear part of
    // a repaint, keep theirs; the big knob (a third of the memory, its body
    // drawn from a picture larger than it), the switches and the slider draw anew.
    bool keepsLastDrawing (int kind, orbm::UIKit::PictureSet set)
    {
        return set == orbm::UIKit::PictureSet::normal || kind == Kind::metalKnob
            || kind == Kind::smallKnobDark || kind == Kind::smallKnobLight;
    }

    void setUpKnob (orbm::UIKit::KnobSlider& knob, const Layout::Control& row, orbm::UIKit::PictureCache& pictures)
    {
        knob.startAngle = Layout::knobStartAngle;
        knob.endAngle = Layout::knobEndAngle;
        knob.updateTickPositions();
        knob.tickCount = row.tickCount;
        knob.updateTickPositions();
        knob.tickStyle = row.tickStyle;

        // The turned ticks are shared too, by every knob and editor that turns them alike.
        if (row.litTickHueTurn != 0.0f)
            knob.litTick = pictures.hueTurned (orbm::UIKit::PictureId::tickLit, row.litTickHueTurn);
    }
}

SolvanePhaserAudioProcessorEditor::SolvanePhaserAudioProcessorEditor (SolvanePhaserAudioProcessor& p,
                                                                      juce::AudioProcessorValueTreeState& t)
    : AudioProcessorEditorWithModals (p),
      processorRef (p),
      tree (t),
      pictures (orbm::UIKit::PictureCache::acquire()),
      optionsMenu (p, *this)
{
    optionsMenu.setMouseCursor (juce::MouseCursor::PointingHandCursor);

    // The menu applies a preset through the processor's catalogue; the
    // documents themselves are not kept here.
    std::vector<std::vector<juce::String>> presetDocuments;
    FactoryPresets::fillTables (presetCategories, presetNames, presetDocuments);

    scale = processorRef.getGuiSize();

    // Until the editor is in a window only its own factor is known; the
    // window's scale joins in with the first paint (updatePictureSet).
    pictureSet = orbm::UIKit::pictureSetFor (effectiveScale());
    modal.body.picture = pictures->get (orbm::UIKit::PictureId::about, pictureSet);
    modal.body.hasPicture = modal.body.picture.isValid();

    juce::Desktop::getInstance().setDefaultLookAndFeel (&editorLookAndFeel);

    for (int i = 0; i < Layout::numControls; ++i)
        createControl ((Layout::Index) i);

    createHostIndications();

    addAndMakeVisible (optionsMenu);
    addChildComponent (modal);

    // Above the controls, below the modal.
    addChildComponent (valueBubble, getIndexOfChildComponent (&modal));
    valueBubble.areasToKeepClear = [this] (juce::Slider& slider) { return labelsAroundOtherThan (slider); };

    // The panel is opaque: the cache holds it without alpha, so the renderer
    // copies it rather than blending it, which is most of a repaint's cost.
    panelImage = pictures->get (orbm::UIKit::PictureId::panel, pictureSet);

    if (pictureSet != orbm::UIKit::PictureSet::normal)
        for (auto& c : controls)
            if (auto* user = dynamic_cast<orbm::UIKit::PictureSetUser*> (c != nullptr ? c->getComponent() : nullptr))
                user->usePictureSet (pictureSet);

    setSize (Layout::scaled ((float) Layout::designWidth, scale), Layout::scaled ((float) Layout::designHeight, scale));

    about.window.scroller.text = AboutText::make (processorRef.wrapperType);
    about.window.scrollPosition = (float) about.window.getHeight();

    configureValuePopups();

    if (processorRef.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
    {
        standaloneButton = std::make_unique<StandaloneWindowButton> (*this);
        readAheadEvents = std::make_unique<ReadAheadWindowEvents> (*this);
    }

    if (processorRef.wrapperType == juce::AudioProcessor::wrapperType_VST3)
        embeddedFocus = std::make_unique<solvane::embedding::EmbeddedKeyboardFocus> (*this);

    interaction = std::make_unique<EditorInteraction> (EditorParts {
        *this, modal, valueBubble, tree, [this] (ControlLayout::Index index) { return control (index); }, scale,
        optionsMenu, [this] { optionsMenu.showMenu(); } });
}

SolvanePhaserAudioProcessorEditor::~SolvanePhaserAudioProcessorEditor() = default;

void SolvanePhaserAudioProcessorEditor::createHostIndications()
{
    std::vector<ParameterIndicationOverlay::Target> targets;
    hostMenuOpener = std::make_unique<HostParameterMenuOpener> ([this] { return processorRef.getHostParameterMenu(); });

    for (size_t i = 0; i < controls.size(); ++i)
    {
        auto* component = controls[i] != nullptr ? controls[i]->getComponent() : nullptr;

        if (component == nullptr)
            continue;

        const juce::String id (Layout::controls[i].parameterId);
        targets.push_back ({ id, [component] { return component->getBounds(); } });
        hostMenuOpener->watch (*component, id);
    }

    indicationOverlay = std::make_unique<ParameterIndicationOverlay> (processorRef.getIndications(), std::move (targets));
    addAndMakeVisible (*indicationOverlay);
}

std::unique_ptr<juce::ComponentTraverser> SolvanePhaserAudioProcessorEditor::createKeyboardFocusTraverser()
{
    if (interaction != nullptr)
        return interaction->createTraverser();

    return AudioProcessorEditorWithModals::createKeyboardFocusTraverser();
}

void SolvanePhaserAudioProcessorEditor::createControl (ControlLayout::Index index)
{
    const auto& row = Layout::controls[(size_t) index];
    auto& slot = controls[(size_t) index];

    slot = std::make_unique<AttachedControl> (tree, row.parameterId, row.kind, index == Layout::manual);

    if (isKnob (row.kind))
        if (auto* knob = dynamic_cast<orbm::UIKit::KnobSlider*> (slot->slider.get()))
            setUpKnob (*knob, row, *pictures);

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
    {
        component->setBufferedToImage (keepsLastDrawing (row.kind, pictureSet));
        addAndMakeVisible (*component);
    }
}

std::vector<juce::Rectangle<int>> SolvanePhaserAudioProcessorEditor::labelsAroundOtherThan (const juce::Slider& slider) const
{
    std::vector<juce::Rectangle<int>> areas;

    for (const auto& label : PanelLabels::all())
    {
        const auto* owner = controls[(size_t) label.owner] != nullptr ? controls[(size_t) label.owner]->getComponent() : nullptr;

        if (owner != &slider)
            areas.push_back (PanelLabels::scaledBox (label, scale));
    }

    return areas;
}

void SolvanePhaserAudioProcessorEditor::lfoShapeSwitchMoved()
{
    const auto* shapeSwitch = controls[Layout::lfoShape]->slider.get();
    const auto position = (int) shapeSwitch->getValue();

    if (position >= 0 && position <= 4)
        processorRef.setOscillatorShape (position + 1);
}

bool SolvanePhaserAudioProcessorEditor::syncIsOn() const
{
    const auto* syncSwitch = controls[Layout::lfoSync] != nullptr ? controls[Layout::lfoSync]->button.get() : nullptr;
    return syncSwitch != nullptr && syncSwitch->getToggleState();
}

float SolvanePhaserAudioProcessorEditor::effectiveScale() const
{
    // The host's scale is the editor's own transform; the display's comes with
    // the window the editor is in.
    auto windowScale = juce::Component::getApproximateScaleFactorForComponent (this);

    if (const auto* peer = getPeer())
        windowScale *= (float) peer->getPlatformScaleFactor();

    return scale * windowScale;
}

void SolvanePhaserAudioProcessorEditor::updatePictureSet()
{
    const auto wanted = orbm::UIKit::pictureSetFor (effectiveScale());

    if (wanted == pictureSet)
        return;

    pictureSet = wanted;
    panelImage = pictures->get (orbm::UIKit::PictureId::panel, pictureSet);
    modal.body.picture = pictures->get (orbm::UIKit::PictureId::about, pictureSet);

    for (size_t i = 0; i < controls.size(); ++i)
    {
        if (auto* component = controls[i] != nullptr ? controls[i]->getComponent() : nullptr)
        {
            if (auto* user = dynamic_cast<orbm::UIKit::PictureSetUser*> (component))
                user->usePictureSet (pictureSet);

            component->setBufferedToImage (keepsLastDrawing (Layout::controls[i].kind, pictureSet));
        }
    }

    // The other set stays only while another editor still draws from it.
    pictures->releaseUnused();
}

void SolvanePhaserAudioProcessorEditor::setScaleFactor (float newScale)
{
    AudioProcessorEditorWithModals::setScaleFactor (newScale);
    updatePictureSet();
}

void SolvanePhaserAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Also here: moving to a display with another scale repaints the editor
    // without telling it anything else. The controls paint after the editor,
    // so they draw from the new set in the same frame.
    updatePictureSet();

    g.drawImage (panelImage,
                 0, 0, Layout::scaled ((float) Layout::designWidth, scale), Layout::scaled ((float) Layout::designHeight, scale),
                 0, 0, panelImage.getWidth(), panelImage.getHeight());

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

        // The editor's own bubble replaces the framework's, which opened as a
        // desktop window of its own (see ValueBubble).
        control->slider->setPopupDisplayEnabled (false, false, nullptr);
        control->anchorValueBubble ({ Layout::scaled ((float) row.bubbleX, scale), control->slider->getHeight() / 2 },
                                    valueBubble);
    }
}
