#pragma once

#include <juce_core/juce_core.h>

// Keeps text away from the framework's XML parser where the parser would read
// past the end of it, recurse until the stack runs out or loop for ever. Host
// blobs and preset files are outside input: any of them may be such a text.
namespace XmlTextGuard
{
    // The parser steps over a multi-byte character by its first byte alone, so a
    // first byte without its continuation bytes (text that is not UTF-8, or that
    // was cut off) makes it step past the end of the text. Such bytes become U+FFFD.
    juce::String withBrokenUtf8Replaced (const juce::String& text);

    // True for text nested deeper than any document of ours could be, and for
    // text with constructs our documents never hold and the parser mishandles:
    // processing instructions past the XML declaration, a DTD, hexadecimal
    // character references.
    bool wouldTripTheParser (const juce::String& text);
}
