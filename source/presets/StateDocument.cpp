#include "StateDocument.h"

#include <cmath>
#include <cstring>
#include <string>

namespace
{
    // Our documents are two levels deep. The framework's parser recurses once per
    // level, so a document nested tens of thousands of levels deep (a few hundred
    // kilobytes of "<a>") would overflow the stack; anything past this is refused.
    constexpr int maxElementDepth = 64;

    const char* skipPast (const char* p, const char* terminator)
    {
        const char* found = std::strstr (p, terminator);
        return found != nullptr ? found + std::strlen (terminator) : p + std::strlen (p);
    }

    bool startsWith (const char* p, const char* prefix)
    {
        return std::strncmp (p, prefix, std::strlen (prefix)) == 0;
    }

    // Steps over a start tag whose '<' has been passed, as the parser reads it:
    // quoted attribute values, comments and processing instructions may hold '>'.
    // Tells whether the tag closes itself ("/>").
    const char* skipStartTag (const char* p, bool& closesItself)
    {
        closesItself = false;

        while (*p != 0)
        {
            if (*p == '"' || *p == '\'')
            {
                const char* closingQuote = std::strchr (p + 1, *p);

                if (closingQuote == nullptr)
                    return p + std::strlen (p);

                p = closingQuote + 1;
            }
            else if (startsWith (p, "<!--"))
            {
                p = skipPast (p + 4, "-->");
            }
            else if (startsWith (p, "<?"))
            {
                p = skipPast (p + 2, "?>");
            }
            else if (p[0] == '/' && p[1] == '>')
            {
                closesItself = true;
                return p + 2;
            }
            else if (*p == '>')
            {
                return p + 1;
            }
            else
            {
                ++p;
            }
        }

        return p;
    }

    // Among an element's children, a processing instruction followed by text
    // sends the parser into an endless loop: it steps back to read the text and
    // skips the instruction again. After an error inside a tag, or inside an
    // entity's text, the parser reads on as children where one would not expect
    // it, so any instruction other than the XML declaration is refused.
    bool holdsInstructionPastTheDeclaration (const juce::String& text)
    {
        const char* p = text.toRawUTF8();

        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;

        if (startsWith (p, "<?xml"))
            p = skipPast (p + 5, "?>");

        return std::strstr (p, "<?") != nullptr;
    }

    // Texts the framework's parser must not be given: nesting deeper than the
    // limit, which its recursion would pay for in stack, and processing
    // instructions (above).
    // Every '<' that may open an element is counted, also inside a DTD and inside
    // entity references, whose text the parser may read as elements; the count
    // can only come out too high for malformed text, never too low.
    bool wouldTripTheParser (const juce::String& text, int depthLimit)
    {
        if (holdsInstructionPastTheDeclaration (text))
            return true;

        const char* p = text.toRawUTF8();
        int depth = 0;

        while (*p != 0)
        {
            if (*p != '<')
            {
                ++p;
            }
            else if (startsWith (p, "<!--"))
            {
                p = skipPast (p + 4, "-->");
            }
            else if (startsWith (p, "<![CDATA["))
            {
                p = skipPast (p + 9, "]]>");
            }
            else if (startsWith (p, "<?"))
            {
                p = skipPast (p + 2, "?>");
            }
            else if (p[1] == '!')
            {
                p += 2;
            }
            else if (p[1] == '/')
            {
                depth = juce::jmax (0, depth - 1);
                p = skipPast (p + 2, ">");
            }
            else
            {
                if (++depth > depthLimit)
                    return true;

                bool closesItself = false;
                p = skipStartTag (p + 1, closesItself);

                if (closesItself)
                    --depth;
            }
        }

        return false;
    }

    // The framework's parser steps over a multi-byte character by its first byte
    // alone, so a first byte without its continuation bytes (text that is not
    // UTF-8, or that was cut off) makes it step past the end of the text. Such
    // bytes are replaced by U+FFFD before parsing.
    juce::String withBrokenUtf8Replaced (const juce::String& text)
    {
        const auto* bytes = reinterpret_cast<const juce::uint8*> (text.toRawUTF8());
        const auto size = std::strlen (text.toRawUTF8());

        std::string repaired;
        bool anyReplaced = false;

        for (size_t i = 0; i < size;)
        {
            const auto first = bytes[i];
            const int continuations = first < 0x80 ? 0 : first < 0xc0 ? -1 : first < 0xe0 ? 1
                                    : first < 0xf0 ? 2 : first < 0xf8 ? 3 : -1;
            bool complete = continuations >= 0 && i + (size_t) continuations < size;

            for (int k = 1; complete && k <= continuations; ++k)
                complete = (bytes[i + (size_t) k] & 0xc0) == 0x80;

            if (complete)
            {
                repaired.append (reinterpret_cast<const char*> (bytes + i), (size_t) continuations + 1);
                i += (size_t) continuations + 1;
            }
            else
            {
                repaired.append ("\xef\xbf\xbd");
                anyReplaced = true;
                ++i;
            }
        }

        return anyReplaced ? juce::String::fromUTF8 (repaired.data(), (int) repaired.size()) : text;
    }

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
    const auto safeText = withBrokenUtf8Replaced (text);

    if (wouldTripTheParser (safeText, maxElementDepth))
        return {};

    return juce::parseXML (safeText);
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
