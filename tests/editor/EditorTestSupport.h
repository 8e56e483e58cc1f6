#pragma once

#include "uikit/WidgetTestSupport.h"

#include "SolvanePhaserAudioProcessor.h"
#include "SolvanePhaserAudioProcessorEditor.h"
#include "PresetFolders.h"

#include <cstdlib>
#include <memory>

// Helpers for tests that open the real editor on the real processor.
namespace editor_test
{
    // Points the per-user folders (presets, ".uidefault") at a fresh temporary
    // home for the life of the object, so no test sees or touches the real ones.
    // Windows finds the application data folder without asking the
    // environment: there the plug-in's data folder is moved aside for the
    // test's life instead, and put back afterwards.
    class TemporaryHome
    {
    public:
        TemporaryHome()
            : home (juce::File::createTempFile ("home"))
        {
            home.createDirectory();

           #if JUCE_WINDOWS
            if (dataFolder.exists())
                dataFolder.moveFileTo (setAside);
           #else
            if (const char* old = std::getenv ("HOME"))
                previous = old;

            ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
           #endif
        }

        ~TemporaryHome()
        {
           #if JUCE_WINDOWS
            dataFolder.deleteRecursively();

            if (setAside.exists())
                setAside.moveFileTo (dataFolder);
           #else
            ::setenv ("HOME", previous.toRawUTF8(), 1);
           #endif
            home.deleteRecursively();
        }

        const juce::File home;

    private:
        juce::String previous;
       #if JUCE_WINDOWS
        const juce::File dataFolder { getDataFolder() };
        const juce::File setAside { dataFolder.getSiblingFile (dataFolder.getFileName() + " (set aside by a test)") };
       #endif
    };

    // A processor in a temporary home and, when asked, its editor opened at a size.
    struct EditorFixture
    {
        explicit EditorFixture (float scale = 0.666f)
        {
            processor.setGuiSize (scale);
            open();
        }

        void open()
        {
            editor = std::make_unique<SolvanePhaserAudioProcessorEditor> (processor, processor.getParameterTree());
        }

        juce::Component& component (ControlLayout::Index index) const
        {
            return *editor->control (index)->getComponent();
        }

        void setParameter (const char* id, float plainValue)
        {
            auto* parameter = processor.getParameterTree().getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
        }

        float parameterValue (const char* id) const
        {
            auto* parameter = processor.getParameterTree().getParameter (id);
            return parameter->convertFrom0to1 (parameter->getValue());
        }

        TemporaryHome home;
        SolvanePhaserAudioProcessor processor;
        std::unique_ptr<SolvanePhaserAudioProcessorEditor> editor;
    };

    inline juce::Image snapshot (juce::Component& c)
    {
        return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    }

    // Whether two pictures differ anywhere inside an area.
    inline bool differIn (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return true;

        return false;
    }
}
