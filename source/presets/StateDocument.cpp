#include "StateDocument.h"

#include "Utf8Repair.h"
#include "XmlTextGuard.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
    // Tells the framework's tree about parameter values that changed without
    // their listeners being called yet (a host's change is applied on the audio
    // thread and reported later on the main thread). Until then the tree holds
    // the old value, and a state load that happens to carry that old value would
    // be taken for no change at all.
    void reportUnreportedChanges (juce::AudioProcessorValueTreeState& parameters)
    {
        for (auto* parameter : parameters.processor.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

            if (ranged == nullptr)
                continue;

            const auto* known = parameters.getRawParameterValue (ranged->getParameterID());
            const auto normalised = ranged->getValue();

            if (known != nullptr && known->load() != ranged->convertFrom0to1 (normalised))
                ranged->sendValueChangedMessageToListeners (normalised);
        }
    }

    // The tree's PARAM children may not say what the parameters hold: the
    // framework leaves a child it appended for a parameter that kept its value
    // without any value, and of two value attributes it reads the first while
    // the XML keeps the last. The document gets each parameter's value wherever
    // its text would read back as something else.
    void writeCurrentValues (juce::AudioProcessorValueTreeState& parameters, juce::XmlElement& document)
    {
        static const juce::Identifier id ("id"), value ("value");

        for (auto* child : document.getChildIterator())
        {
            auto* parameter = parameters.getParameter (child->getStringAttribute (id));

            if (parameter == nullptr)
                continue;

            const auto current = parameter->convertFrom0to1 (parameter->getValue());

            if (! child->hasAttribute (value) || (float) child->getDoubleAttribute (value) != current)
                child->setAttribute (value, (double) current);
        }
    }

    // The parser keeps an attribute given twice, the tree reads the first and
    // the XML written from the tree keeps the last: a PARAM child with two ids
    // would be saved as another parameter's. Only the first is kept.
    void keepFirstOfRepeatedProperties (juce::ValueTree& tree)
    {
        std::vector<std::pair<juce::Identifier, juce::var>> firsts;

        for (int i = 0; i < tree.getNumProperties(); ++i)
        {
            const auto name = tree.getPropertyName (i);
            const auto seen = std::any_of (firsts.begin(), firsts.end(), [&] (const auto& p) { return p.first == name; });

            if (! seen)
                firsts.emplace_back (name, tree.getProperty (name));
        }

        if ((int) firsts.size() == tree.getNumProperties())
            return;

        tree.removeAllProperties (nullptr);

        for (const auto& [name, value] : firsts)
            tree.setProperty (name, value, nullptr);
    }

    // A value of "nan" would pass through the parameter's clamping untouched and
    // leave the parameter, and everything computed from it, not a number. It is
    // read like any other text that is no number: as 0, then clamped.
    void replaceNotANumberValues (juce::ValueTree& tree)
    {
        static const juce::Identifier value ("value");

        for (auto child : tree)
            if (child.hasProperty (value) && std::isnan ((double) child.getProperty (value)))
                child.setProperty (value, 0.0, nullptr);
    }
}

namespace StateDocument
{
std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    const auto repaired = Utf8Repair::withBrokenUtf8Replaced (text);

    if (XmlTextGuard::wouldTripTheParser (repaired))
        return {};

    return juce::parseXML (repaired);
}

bool isForTree (const juce::XmlElement& document, const juce::AudioProcessorValueTreeState& parameters)
{
    // The comparison ignores case, as hasTagName does, without its debug
    // assertion about differently cased tags.
    return document.getTagName().equalsIgnoreCase (parameters.state.getType().toString());
}

std::unique_ptr<juce::XmlElement> fromCurrentTree (juce::AudioProcessorValueTreeState& parameters)
{
    reportUnreportedChanges (parameters);

    // copyState writes every reported change into the tree before copying it;
    // the framework would otherwise do that only on its timer.
    auto document = parameters.copyState().createXml();

    if (document != nullptr)
        writeCurrentValues (parameters, *document);

    return document;
}

void replaceTree (juce::AudioProcessorValueTreeState& parameters, const juce::XmlElement& document)
{
    auto tree = juce::ValueTree::fromXml (document);
    keepFirstOfRepeatedProperties (tree);

    for (auto child : tree)
        keepFirstOfRepeatedProperties (child);

    replaceNotANumberValues (tree);
    reportUnreportedChanges (parameters);
    parameters.replaceState (tree);
}

void applyText (juce::AudioProcessorValueTreeState& parameters, const juce::String& text)
{
    const auto document = parse (text);

    if (document != nullptr && isForTree (*document, parameters))
        replaceTree (parameters, *document);
}
}
