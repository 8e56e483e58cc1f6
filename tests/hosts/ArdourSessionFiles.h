#pragma once

#include "HostPrograms.h"

#include <juce_core/juce_core.h>

#include <map>
#include <string>

// What the Ardour tests read back from the sessions Ardour saved, and how
// they tell what a run of Ardour's programs did.
namespace host_test
{
// The parameter values in a state document.
std::map<juce::String, double> parametersIn (const juce::XmlElement& document);

// The newest file of that name anywhere in the folder.
juce::File newestFileNamed (const juce::File& folder, const juce::String& name);

// The parameters of the LV2 state Ardour saved last in a session.
std::map<juce::String, double> lastSavedLv2Parameters (const juce::File& session);

// How the run ended, and what it said.
std::string describe (const RunResult& run);
}
