#pragma once

#include <lilv/lilv.h>
#include <lv2/urid/urid.h>

#include <juce_core/juce_core.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host_test
{
// The built LV2 bundle in a lilv world of the test's own, and one instance of
// the plug-in run the way lilv hosts run it: urid:map, a buffer per control
// port, silence in, the state interface for saving.
class Lv2LilvHost
{
public:
    Lv2LilvHost();
    ~Lv2LilvHost();

    LilvWorld* world() const noexcept                   { return lilvWorld; }
    const LilvPlugin* plugin() const noexcept           { return lilvPlugin; }
    LilvNode* uri (const char* text);

    // Instantiates at 48 kHz with the given largest block (0: no options).
    bool instantiate (int maxBlockLength = 0);

    // The control port buffers, by symbol or index.
    float& control (const std::string& symbol);
    float& controlAt (uint32_t index)                   { return controls.at (index); }

    // The instance's handle, for instance-access.
    void* handle() const;

    // From the next block on, the transport port carries a time:Position at
    // the start of every block: rolling at this tempo from the first frame.
    void sendTransport (double beatsPerMinute);

    // Runs a block of frames of a sine through the plug-in.
    void run (uint32_t frames);

    // The state the plug-in saves through its state interface: the base64
    // text under its key, decoded and unwrapped; null when nothing was saved.
    std::unique_ptr<juce::XmlElement> savedDocument();
    std::string savedStateText();

    // Applies a lilv state (a preset, a saved state) the way hosts do.
    void restore (const LilvState* state);

    LV2_URID_Map* map() noexcept                        { return &uridMap; }
    // The left output of every block run so far, in one piece.
    const std::vector<float>& recorded() const noexcept { return recordedLeft; }

    static std::string bundleUri();

private:
    static LV2_URID mapUri (LV2_URID_Map_Handle handle, const char* uri);
    static const char* unmapUri (LV2_URID_Unmap_Handle handle, LV2_URID urid);
    static void setPortValue (const char* symbol, void* userData, const void* value, uint32_t size, uint32_t type);

    LilvWorld* lilvWorld = nullptr;
    const LilvPlugin* lilvPlugin = nullptr;
    LilvInstance* instance = nullptr;
    std::vector<LilvNode*> nodes;

    std::map<std::string, LV2_URID> urids;
    std::vector<std::string> uriOfUrid;
    LV2_URID_Map uridMap { this, mapUri };
    LV2_URID_Unmap uridUnmap { this, unmapUri };

    std::map<std::string, uint32_t> controlIndex;
    std::vector<float> controls;
    std::array<std::vector<float>, 2> in, out;
    std::vector<float> recordedLeft;
    alignas (8) std::array<uint8_t, 1024> transport {};
    bool transportConnected = false;
    double tempo = 0.0;
    int64_t framesRun = 0;
    int32_t maxBlock = 0;
    double phase = 0.0;
};
}
