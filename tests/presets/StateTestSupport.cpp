/*
 * Helpers shared by the state tests: reading parameter values in plain units, setting them as a
 * host would, building blobs and XML documents, and extracting the document text from a saved
 * blob. Blobs built here hold the magic, a 32-bit length field, the text bytes and a trailing
 * zero. documentTextOf reads that layout back by dropping eight bytes in front and one at the end.
 */
#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace StateTestSupport
{
// Tries each known parameter type in turn: a bool gives 1 or 0 and a choice gives its index. An id
// of any other type, or one not in the tree (the casts then get null), records a test failure and
// gives 0.
float valueOf (SolvanePhaserAudioProcessor& processor, const char* id)
{
    auto* parameter = processor.getParameterTree().getParameter (id);

    if (auto* f = dynamic_cast<juce::AudioParameterFloat*> (parameter))   return f->get();
    if (auto* i = dynamic_cast<juce::AudioParameterInt*> (parameter))     return (float) i->get();
    if (auto* b = dynamic_cast<juce::AudioParameterBool*> (parameter))    return b->get() ? 1.0f : 0.0f;
    if (auto* c = dynamic_cast<juce::AudioParameterChoice*> (parameter))  return (float) c->getIndex();

    ADD_FAILURE_AT (__FILE__, __LINE__);
    return 0.0f;
}

// Keyed by id, so two maps compare equal only when every id and value match, whatever order the
// parameters are in.
std::map<juce::String, float> allValues (SolvanePhaserAudioProcessor& processor)
{
    std::map<juce::String, float> values;

    for (auto* parameter : processor.getParameters())
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();
        values[id] = valueOf (processor, id.toRawUTF8());
    }

    return values;
}

void setAsHost (SolvanePhaserAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.getParameterTree().getParameter (id);
    // The host-facing setter takes a normalised value, so the plain value is converted through the
    // parameter's range first.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

juce::MemoryBlock wrapAsBlob (const juce::String& text)
{
    // The length field defaults to the UTF-8 byte count, not the character count: the text "é"
    // gives 2.
    return wrapAsBlob (text, (juce::int32) std::strlen (text.toRawUTF8()));
}

// lengthField is written as given even when it disagrees with the bytes, so tests can hand the
// loader a blob whose header is wrong.
juce::MemoryBlock wrapAsBlob (const juce::String& text, juce::int32 lengthField)
{
    juce::MemoryBlock blob;
    juce::MemoryOutputStream out (blob, false);
    out.write ("VC2!", 4);
    out.writeInt (lengthField);
    // The full UTF-8 text is written whatever lengthField says.
    out.write (text.toRawUTF8(), std::strlen (text.toRawUTF8()));
    out.writeByte (0);
    out.flush();
    return blob;
}

juce::MemoryBlock saveState (SolvanePhaserAudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

void loadState (SolvanePhaserAudioProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

juce::String documentTextOf (const juce::MemoryBlock& blob)
{
    // Fewer than nine bytes cannot hold the eight-byte header plus the trailing zero, so empty
    // text is returned.
    if (blob.getSize() < 9)
        return {};

    // For a 20-byte blob this reads 11 bytes of text starting at offset 8.
    return juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, (int) blob.getSize() - 9);
}

juce::String documentWith (std::initializer_list<std::pair<const char*, const char*>> params,
                           const juce::String& rootTag, const juce::String& rootAttributes)
{
    // Builds the whole document on one line; ids, values and rootAttributes are inserted as given,
    // with no escaping.
    juce::String text ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + rootTag);

    if (rootAttributes.isNotEmpty())
        text << " " << rootAttributes;

    text << ">";

    for (const auto& [id, value] : params)
        text << "<PARAM id=\"" << id << "\" value=\"" << value << "\"/>";

    return text + "</" + rootTag + ">";
}
}
