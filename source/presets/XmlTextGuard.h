#pragma once

#include <juce_core/juce_core.h>

// Keeps text away from the framework's XML parser where the parser would read
// past the end of it, recurse until the stack runs out or loop for ever. Host
// blobs and preset files are outside input: any of them may be such a text.
namespace XmlTextGuard
{
    // True for text nested deeper than any document of ours could be, and for
    // text with constructs our documents never hold and the parser mishandles:
    // processing instructions past the XML declaration, a DTD, hexadecimal
    // character references.
    bool wouldTripTheParser (const juce::String& text);
}
