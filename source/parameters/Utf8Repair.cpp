/*
 * Walks the bytes of a text, copying each lead byte together with all its continuation bytes and
 * putting U+FFFD in place of any byte that starts no complete sequence; text with no such byte
 * comes back as it was.
 */
#include "Utf8Repair.h"

#include <cstring>
#include <string>

namespace Utf8Repair
{
juce::String withBrokenUtf8Replaced (const juce::String& text)
{
    const auto* bytes = reinterpret_cast<const juce::uint8*> (text.toRawUTF8());
    const auto size = std::strlen (text.toRawUTF8());

    std::string repaired;
    bool anyReplaced = false;

    for (size_t i = 0; i < size;)
    {
        const auto first = bytes[i];
        // Continuation bytes 0x80 to 0xbf and bytes from 0xf8 up cannot lead a character, so they
        // are marked -1.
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
            // Only the bad lead byte is dropped, so the bytes after it are tried again as leads.
            ++i;
        }
    }

    return anyReplaced ? juce::String::fromUTF8 (repaired.data(), (int) repaired.size()) : text;
}
}
