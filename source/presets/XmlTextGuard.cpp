#include "XmlTextGuard.h"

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

    // Constructs our documents never hold and the parser mishandles:
    // - a processing instruction among an element's children, followed by text,
    //   sends it into an endless loop (it steps back to read the text and skips
    //   the instruction again); after an error inside a tag it reads on as
    //   children where one would not expect it, so any instruction past the XML
    //   declaration is refused;
    // - a hexadecimal character reference cut off by the end of the text (or of
    //   an entity's text) makes it step past the end;
    // - a DTD feeds its entity expansion, which can bring both of the above in
    //   through text that is not where it seems.
    bool holdsConstructTheParserMishandles (const juce::String& text)
    {
        const char* p = text.toRawUTF8();

        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;

        if (startsWith (p, "<?xml"))
            p = skipPast (p + 5, "?>");

        for (; *p != 0; ++p)
        {
            if (p[0] == '<' && p[1] == '?')
                return true;

            if (p[0] == '<' && p[1] == '!' && ! startsWith (p, "<!--") && ! startsWith (p, "<![CDATA["))
                return true;

            if (p[0] == '&' && p[1] == '#' && (p[2] == 'x' || p[2] == 'X'))
                return true;
        }

        return false;
    }

    // Every '<' that may open an element is counted, also inside a DTD and inside
    // entity references, whose text the parser may read as elements; the count
    // can only come out too high for malformed text, never too low.
    bool exceedsDepth (const juce::String& text, int depthLimit)
    {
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
}

namespace XmlTextGuard
{
bool wouldTripTheParser (const juce::String& text)
{
    return holdsConstructTheParserMishandles (text) || exceedsDepth (text, maxElementDepth);
}
}
