/*
 * Records every parameter notification a processor sends its listeners as one text line each, so
 * tests can compare what a host would see against a list. The constructor registers with the
 * processor and the destructor unregisters, so a log must not outlive its processor. Value lines
 * are converted from the normalised range to plain units when the parameter is ranged.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

namespace editor_test
{
    // What a processor tells its host about parameter changes, one line each:
    // "begin depth", "depth 51", "end depth" (values in the parameter's units).
    class GestureLog : private juce::AudioProcessorListener
    {
    public:
        explicit GestureLog (juce::AudioProcessor& p) : processor (p)   { processor.addListener (this); }
        ~GestureLog() override                                          { processor.removeListener (this); }

        std::vector<std::string> lines;

    private:
        static juce::String idOf (juce::AudioProcessor* p, int index)
        {
            // Ranged parameters are named by their ID; any other parameter falls back to its index
            // number.
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p->getParameters()[index]))
                return ranged->getParameterID();

            return juce::String (index);
        }

        void audioProcessorParameterChanged (juce::AudioProcessor* p, int index, float value) override
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p->getParameters()[index]);
            const auto plain = ranged != nullptr ? ranged->convertFrom0to1 (value) : value;
            // Four decimals, then trailing zeros and a trailing dot are cut: 51.0 becomes
            // "51.0000", then "51.", then "51", and 0.25 becomes "0.25".
            lines.push_back ((idOf (p, index) + " " + juce::String (plain, 4).trimCharactersAtEnd ("0").trimCharactersAtEnd (".")).toStdString());
        }

        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor* p, int index) override
        {
            lines.push_back (("begin " + idOf (p, index)).toStdString());
        }

        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor* p, int index) override
        {
            lines.push_back (("end " + idOf (p, index)).toStdString());
        }

        // Whole-processor changes are ignored, so they never add a line.
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        juce::AudioProcessor& processor;
    };
}
