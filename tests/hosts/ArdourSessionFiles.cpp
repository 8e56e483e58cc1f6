/*
 * Reads back what Ardour saved and describes how its programs ended. parametersIn maps each PARAM
 * child's id to its value. newestFileNamed searches recursively and keeps the latest file by
 * modification time. lastSavedLv2Parameters uses it on the session's plugins folder, cuts the
 * quoted base64 text after the plug-in's StateString key, decodes it and unwraps it with
 * HostState, then hands the document to parametersIn.
 */
#include "ArdourSessionFiles.h"

#include "HostState.h"

#include <cstring>

namespace host_test
{
std::map<juce::String, double> parametersIn (const juce::XmlElement& document)
{
    std::map<juce::String, double> values;

    // When two PARAM children share an id, the later one's value wins.
    for (auto* param : document.getChildWithTagNameIterator ("PARAM"))
        values[param->getStringAttribute ("id")] = param->getDoubleAttribute ("value");

    return values;
}

juce::File newestFileNamed (const juce::File& folder, const juce::String& name)
{
    juce::File newest;

    // With no match, the result stays juce::File(), so existsAsFile() is false; on equal times the
    // first file found stays.
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, true, name))
        if (newest == juce::File() || f.getLastModificationTime() > newest.getLastModificationTime())
            newest = f;

    return newest;
}

std::map<juce::String, double> lastSavedLv2Parameters (const juce::File& session)
{
    const juce::String lv2Uri ("https://orbellinemachines.com/plugins/solvanePhaser");
    const auto stateFile = newestFileNamed (session.getChildFile ("plugins"), "state.ttl");
    const auto stateText = stateFile.loadFileAsString()
                               .fromFirstOccurrenceOf (lv2Uri + ":StateString>", false, false)
                               .fromFirstOccurrenceOf ("\"", false, false)
                               .upToFirstOccurrenceOf ("\"", false, false);
    juce::MemoryBlock blob;

    // Text that cannot be decoded and a blob HostState cannot unwrap both give an empty map, which
    // the tests read as no state saved.
    if (! blob.fromBase64Encoding (stateText))
        return {};

    const auto document = HostState::unwrap (blob.getData(), (int) blob.getSize());
    return document != nullptr ? parametersIn (*document) : std::map<juce::String, double> {};
}

std::string describe (const RunResult& run)
{
    // A timeout is reported ahead of a signal, and a signal ahead of the exit code.
    const auto ending = run.timedOut ? std::string ("timed out")
                      : run.killedBySignal != 0 ? "killed by signal " + std::to_string (run.killedBySignal)
                                                      + " (" + ::strsignal (run.killedBySignal) + ")"
                                                : "exit code " + std::to_string (run.exitCode);
    return ending + ", output:\n" + run.output;
}
}
