#include "HostState.h"

#include "StateDocument.h"

#include <cmath>

namespace
{
    // "VC2!" read as a little-endian number.
    constexpr juce::uint32 blobMagic = 0x21324356;
    constexpr int headerSize = 8;

    const juce::Identifier guiSizeAttribute ("gui_size");
}

namespace HostState
{
void write (juce::AudioProcessorValueTreeState& parameters, float guiSize, juce::MemoryBlock& destData)
{
    auto document = StateDocument::fromCurrentTree (parameters);

    if (document == nullptr)
        return;

    // Overwrites a gui_size that a preset left in the tree, so it appears once.
    document->setAttribute (guiSizeAttribute, (double) guiSize);
    juce::AudioProcessor::copyXmlToBinary (*document, destData);
}

void restore (juce::AudioProcessorValueTreeState& parameters, float& guiSize, const void* data, int sizeInBytes)
{
    const auto document = unwrap (data, sizeInBytes);

    if (document == nullptr)
        return;

    // The size factor is taken before the tag is looked at.
    guiSize = guiSizeFrom (*document, guiSize);

    if (StateDocument::isForTree (*document, parameters))
        StateDocument::replaceTree (parameters, *document);
}

std::unique_ptr<juce::XmlElement> unwrap (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != blobMagic)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return {};

    // A length past the end of the blob is read up to the end.
    return StateDocument::parse (juce::String::fromUTF8 (bytes + headerSize,
                                                         juce::jmin (sizeInBytes - headerSize, length)));
}

float guiSizeFrom (const juce::XmlElement& document, float currentGuiSize)
{
    const auto requested = document.getDoubleAttribute (guiSizeAttribute, 0.0);

    if (requested == 0.0)
        return 1.0f;

    if (! std::isfinite (requested) || requested < minGuiSize || requested > maxGuiSize)
        return currentGuiSize;

    return (float) requested;
}
}
