/*
 * Checks that the editor chooses its picture set from its GUI size times the host's scale factor,
 * and that decoded pictures live in one PictureCache that all open editors share. Each test opens
 * editors through EditorFixture inside a TemporaryHome. It then compares image widths, pixel-data
 * pointers and the cache's decode state. Host scaling is applied while the editor sits in a plain
 * parent, as in the plug-in's window. The cache comes from PictureCache::find and stays alive only
 * while some editor or caller still holds it.
 */
#include "EditorTestSupport.h"

#include "MetalKnob.h"
#include "PictureCache.h"

#include <gtest/gtest.h>

using namespace editor_test;
using orbm::UIKit::PictureCache;
using orbm::UIKit::PictureId;
using orbm::UIKit::PictureSet;
namespace Layout = ControlLayout;

namespace
{
    // Reaches the poles control's knob, which these tests take to be a MetalKnob, so its face
    // image can be checked.
    const orbm::UIKit::MetalKnob& polesKnob (const SolvanePhaserAudioProcessorEditor& editor)
    {
        return *dynamic_cast<const orbm::UIKit::MetalKnob*> (editor.control (Layout::poles)->getComponent());
    }
}

TEST (EditorPictures, TheEffectiveScaleChoosesThePictureSet)
{
    TemporaryHome home;

    // The doubled set (2384, 740, 600) is expected once guiSize × hostScale goes above 1. For
    // example 0.666 × 2 = 1.332 and 1.0 × 1.5 = 1.5 take it, while 0.5 × 2 = 1.0 stays on the
    // normal set.
    struct Case { float guiSize, hostScale; int panelWidth, faceWidth, aboutHeight; };
    const Case cases[] {
        { 0.5f,   1.0f, 1192, 370, 300 },
        { 1.0f,   1.0f, 1192, 370, 300 },
        { 0.5f,   2.0f, 1192, 370, 300 },
        { 1.0f,   1.5f, 2384, 740, 600 },
        { 0.666f, 2.0f, 2384, 740, 600 },
        { 1.0f,   2.0f, 2384, 740, 600 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.guiSize) + " at host scale " + juce::String (c.hostScale));
        EditorFixture f (c.guiSize);

        // In a plain parent, scaled by the host as in the plug-in's window.
        juce::Component holder;
        holder.addAndMakeVisible (*f.editor);
        f.editor->setScaleFactor (c.hostScale);

        EXPECT_EQ (f.editor->panelImage.getWidth(), c.panelWidth);
        EXPECT_EQ (polesKnob (*f.editor).faceImage.getWidth(), c.faceWidth);
        EXPECT_EQ (f.editor->modal.body.picture.getHeight(), c.aboutHeight);

        // Back at the host's 1.0 the normal set returns.
        f.editor->setScaleFactor (1.0f);
        // At host scale 1.0 only the GUI size counts; no case here goes above 1.0, so each row
        // expects the normal 1192 width.
        EXPECT_EQ (f.editor->panelImage.getWidth(), c.guiSize > 1.0f ? 2384 : 1192);
        // Detaches the editor so that holder, declared after the fixture and destroyed first, no
        // longer lists it as a child.
        holder.removeChildComponent (f.editor.get());
    }
}

TEST (EditorPictures, TwoEditorsShareTheDecodedPictures)
{
    TemporaryHome home;
    EditorFixture first (1.0f);
    auto cache = PictureCache::find();
    ASSERT_NE (cache, nullptr) << "an open editor holds the cache";
    // The decode count after one editor is the baseline that a second editor must not raise.
    const auto decoded = cache->numDecoded();

    EditorFixture second (1.0f);
    EXPECT_EQ (cache->numDecoded(), decoded) << "nothing decoded again for the second editor";

    // Equal pixel-data pointers mean both editors draw from the same decoded image rather than
    // from separate decodes.
    EXPECT_EQ (first.editor->panelImage.getPixelData(), second.editor->panelImage.getPixelData());
    EXPECT_EQ (first.editor->modal.body.picture.getPixelData(), second.editor->modal.body.picture.getPixelData());
    EXPECT_EQ (polesKnob (*first.editor).faceImage.getPixelData(), polesKnob (*second.editor).faceImage.getPixelData());

    // The turned ticks of the frequency knobs are shared too, and differ from the plain ones.
    const auto* firstMin = dynamic_cast<orbm::UIKit::KnobSlider*> (first.editor->control (Layout::minFreq)->getComponent());
    const auto* secondMin = dynamic_cast<orbm::UIKit::KnobSlider*> (second.editor->control (Layout::minFreq)->getComponent());
    const auto* firstGain = dynamic_cast<orbm::UIKit::KnobSlider*> (first.editor->control (Layout::gain)->getComponent());
    ASSERT_TRUE (firstMin != nullptr && secondMin != nullptr && firstGain != nullptr);
    EXPECT_EQ (firstMin->litTick.getPixelData(), secondMin->litTick.getPixelData());
    // The minimum-frequency knob's lit tick must differ from the gain knob's, because the
    // frequency knobs use turned ticks.
    EXPECT_NE (firstMin->litTick.getPixelData(), firstGain->litTick.getPixelData());

    // Only the set in use: nothing of the doubled set at 1.0.
    for (const auto id : { PictureId::panel, PictureId::about, PictureId::metalKnobFace, PictureId::sliderThumb })
        EXPECT_FALSE (cache->isDecoded (id, PictureSet::doubled));

    // A weak_ptr watches the cache's lifetime without keeping it alive. Resetting the test's own
    // shared_ptr leaves the editors as its only holders.
    std::weak_ptr<PictureCache> watched = cache;
    cache.reset();
    first.editor.reset();
    EXPECT_FALSE (watched.expired()) << "the second editor still draws from it";
    second.editor.reset();
    EXPECT_TRUE (watched.expired()) << "released with the last editor";
}

TEST (EditorPictures, AnEditorShownAtTwiceItsSizeKeepsOnlyTheDoubledCopies)
{
    TemporaryHome home;
    EditorFixture f (1.0f);
    juce::Component holder;
    holder.addAndMakeVisible (*f.editor);
    // A GUI size of 1.0 at host scale 2.0 gives an effective scale of 2.0, which selects the
    // doubled set.
    f.editor->setScaleFactor (2.0f);

    auto cache = PictureCache::find();
    ASSERT_NE (cache, nullptr);

    for (const auto id : { PictureId::panel, PictureId::about, PictureId::metalKnobFace, PictureId::sliderThumb })
    {
        EXPECT_TRUE (cache->isDecoded (id, PictureSet::doubled)) << (int) id;
        // The switch also releases the normal copies decoded when the editor opened at 1.0, so
        // only one set stays in memory.
        EXPECT_FALSE (cache->isDecoded (id, PictureSet::normal)) << (int) id;
    }

    holder.removeChildComponent (f.editor.get());
}
