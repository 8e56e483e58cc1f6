#pragma once

#include "StressOptions.h"
#include "StressReport.h"
#include "host/ClapGuiHost.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace solvane::stress
{
class RandomBlock;

// One plug-in instance of the run: its host (with a window for the editor)
// and its own audio thread, which processes random blocks while the instance
// is active. The main thread pauses the audio thread for what CLAP allows
// only while it does not process (deactivating, choosing ports, flushing from
// the main thread); everything else it does while the audio runs.
class StressInstance
{
public:
    // Created, active and processing; null, with the reason in error, when
    // the plug-in cannot be created or activated.
    static std::unique_ptr<StressInstance> create (const host::ClapModule& module, const std::string& pluginId, int serial, uint64_t seed,
                                                   double speed, StressReport& report, StressReport::ThreadSlot& mainSlot,
                                                   std::string& error);

    // Stops the audio thread, then closes the editor and destroys the plug-in.
    ~StressInstance();

    int serial() const noexcept                         { return number; }
    host::ClapGuiHost& gui() noexcept                   { return *guiHost; }
    host::ClapPluginHost& plugin() noexcept             { return guiHost->plugin(); }

    // The audio thread stops processing and waits; the instance is then the
    // main thread's alone until resumeAudio.
    void pauseAudio();
    void resumeAudio();

    // Only while paused.
    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate();
    bool selectChannels (uint32_t channels);

    StressInstance (const StressInstance&) = delete;
    StressInstance& operator= (const StressInstance&) = delete;

private:
    // What the audio thread allocated and locked during one call into the plug-in.
    struct AudioThreadCost
    {
        long allocations = 0;
        long locks = 0;
    };

    class AudioThreadCostCounter;

    // A block as the audio thread drew it at random.
    struct DrawnBlock
    {
        uint32_t frames = 0;
        bool badInput = false, doublePrecision = false, inPlace = false, noInput = false;
        uint64_t values = 0, modulations = 0;
        bool jumped = false;
        const clap_event_transport* transport = nullptr;
    };

    struct BlockOutcome
    {
        clap_process_status status {};
        bool finite = false;
        AudioThreadCost cost;
    };

    StressInstance (int serial, StressReport& report);

    void audioLoop (uint64_t seed, double speed);
    void processBlock (RandomBlock& block, StressReport::ThreadSlot& slot);
    DrawnBlock drawBlock (RandomBlock& block);
    template <typename Sample>
    BlockOutcome processDrawn (const DrawnBlock& drawn, Sample* const* in, Sample* const* out, StressReport::ThreadSlot& slot);
    void countBlock (const DrawnBlock& drawn);
    void checkBlock (const DrawnBlock& drawn, const BlockOutcome& outcome);
    void addToTotals (const AudioThreadCost& cost);
    void flushFromAudioThread (RandomBlock& block, StressReport::ThreadSlot& slot);

    int number;
    StressReport& report;
    std::unique_ptr<host::ClapGuiHost> guiHost;
    std::vector<host::ParamInfo> params;

    // Set by the main thread while the audio thread waits.
    double sampleRate = 48000.0;
    uint32_t maxFrames = 8192;
    uint32_t channels = 2;
    bool active = false;

    std::mutex handshake;
    std::condition_variable changed;
    bool pauseWanted = false;
    bool paused = false;
    bool quit = false;
    std::thread audioThread;
};
}
