/*
 * Builds the About text by filling placeholders in the compiled-in about.txt: the version string
 * with a leading v, and the VST trademark line, empty outside the VST3 wrapper.
 */
#include "AboutText.h"

#include <BinaryData.h>

namespace AboutText
{
juce::String fillIn (const juce::String& source, juce::AudioProcessor::WrapperType wrapperType)
{
    const juce::String trademark = wrapperType == juce::AudioProcessor::wrapperType_VST3
        ? "VST is a trademark of Steinberg Media Technologies GmbH, registered in Europe and other countries.\n"
        : "";

    return source.replace ("{{versionString}}", "v" SOLVANE_VERSION_STRING)
                 .replace ("{{VST}}", trademark);
}

juce::String make (juce::AudioProcessor::WrapperType wrapperType)
{
    return fillIn (juce::String::fromUTF8 (BinaryData::about_txt, BinaryData::about_txtSize), wrapperType);
}
}
