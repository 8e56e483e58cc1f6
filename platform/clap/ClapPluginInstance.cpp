#include "ClapPluginInstance.h"

#include "ClapExtensions.h"
#include "ClapPluginFactory.h"

#include "SolvanePhaserAudioProcessor.h"

#include <cmath>

namespace solvane::clap
{
struct ClapPluginInstance::Callbacks
{
    static bool init (const clap_plugin* p)
    {
        auto* instance = from (p);
        return instance != nullptr && instance->init();
    }

    static void destroy (const clap_plugin* p)
    {
        delete from (p);
    }

    static bool activate (const clap_plugin* p, double sampleRate, uint32_t, uint32_t maxFrames)
    {
        auto* instance = from (p);
        return instance != nullptr && instance->activate (sampleRate, maxFrames);
    }

    static void deactivate (const clap_plugin* p)
    {
        if (auto* instance = from (p))
            instance->deactivate();
    }

    static bool startProcessing (const clap_plugin* p)
    {
        auto* instance = from (p);
        return instance != nullptr && instance->startProcessing();
    }

    static void stopProcessing (const clap_plugin* p)
    {
        if (auto* instance = from (p))
            instance->stopProcessing();
    }

    static void reset (const clap_plugin* p)
    {
        if (auto* instance = from (p))
            instance->reset();
    }

    static clap_process_status process (const clap_plugin* p, const clap_process* block)
    {
        auto* instance = from (p);
        return instance != nullptr ? instance->process (block) : CLAP_PROCESS_ERROR;
    }

    static const void* getExtension (const clap_plugin* p, const char* id)
    {
        return from (p) != nullptr ? pluginExtension (id) : nullptr;
    }

    static void onMainThread (const clap_plugin* p)
    {
        if (auto* instance = from (p))
            instance->onMainThread();
    }
};

const clap_plugin* ClapPluginInstance::create (const clap_host& host)
{
    // Nothing may unwind into the host.
    try
    {
        return &(new ClapPluginInstance (host))->plugin;
    }
    catch (...)
    {
        return nullptr;
    }
}

ClapPluginInstance* ClapPluginInstance::from (const clap_plugin* p) noexcept
{
    return p != nullptr ? static_cast<ClapPluginInstance*> (p->plugin_data) : nullptr;
}

ClapPluginInstance::ClapPluginInstance (const clap_host& host)
    : hostExtensions (host),
      processor (createPluginFilter())
{
    processor->setPlayHead (&playHead);
    phaser = dynamic_cast<SolvanePhaserAudioProcessor*> (processor.get());
    modulation = phaser != nullptr ? &phaser->getModulation() : nullptr;
    parameters = std::make_unique<ClapParameters> (*processor, hostExtensions, processing, modulation);
    gui = std::make_unique<ClapGui> (*processor, hostExtensions);

    plugin.desc = &pluginDescriptor();
    plugin.plugin_data = this;
    plugin.init = Callbacks::init;
    plugin.destroy = Callbacks::destroy;
    plugin.activate = Callbacks::activate;
    plugin.deactivate = Callbacks::deactivate;
    plugin.start_processing = Callbacks::startProcessing;
    plugin.stop_processing = Callbacks::stopProcessing;
    plugin.reset = Callbacks::reset;
    plugin.process = Callbacks::process;
    plugin.get_extension = Callbacks::getExtension;
    plugin.on_main_thread = Callbacks::onMainThread;
}

ClapPluginInstance::~ClapPluginInstance()
{
    // A host that destroys a running instance gets it stopped first.
    stopProcessing();
    deactivate();

    // A host that destroys the instance with its editor open gets the editor closed first.
    gui.reset();
    parameters.reset();
    processor->setPlayHead (nullptr);
    processor.reset();
}

bool ClapPluginInstance::isActive() const noexcept
{
    const auto s = stage.load();
    return s == Stage::active || s == Stage::processing;
}

bool ClapPluginInstance::init()
{
    auto expected = Stage::created;

    if (! stage.compare_exchange_strong (expected, Stage::initialised))
    {
        hostExtensions.log (CLAP_LOG_HOST_MISBEHAVING, "init called twice");
        return false;
    }

    hostExtensions.lookUp();
    offerHostParameterMenu (*this);
    return true;
}

bool ClapPluginInstance::activate (double newSampleRate, uint32_t maxFramesCount)
{
    if (stage.load() != Stage::initialised)
    {
        hostExtensions.log (CLAP_LOG_HOST_MISBEHAVING, "activate called before init or while active");
        return false;
    }

    if (! std::isfinite (newSampleRate) || newSampleRate <= 0.0 || maxFramesCount < 1 || maxFramesCount > (uint32_t) INT32_MAX)
        return false;

    parameters->notifyListenersOfHostChanges();

    sampleRate = newSampleRate;
    processor->setRateAndBufferSizeDetails (newSampleRate, (int) maxFramesCount);
    processor->prepareToPlay (newSampleRate, (int) maxFramesCount);
    audio.prepare (processor->getMainBusNumOutputChannels(), (int) maxFramesCount);
    tailReport.tell (processor->getTailLengthSeconds(), newSampleRate);
    stage = Stage::active;
    return true;
}

void ClapPluginInstance::deactivate()
{
    auto expected = Stage::active;

    if (! stage.compare_exchange_strong (expected, Stage::initialised))
    {
        if (expected == Stage::processing)
            hostExtensions.log (CLAP_LOG_HOST_MISBEHAVING, "deactivate called while processing");

        return;
    }

    processor->releaseResources();
    clearModulation();
    parameters->notifyListenersOfHostChanges();
}

bool ClapPluginInstance::startProcessing()
{
    auto expected = Stage::active;

    if (! stage.compare_exchange_strong (expected, Stage::processing))
    {
        hostExtensions.log (CLAP_LOG_HOST_MISBEHAVING, "start_processing called while inactive or processing");
        return false;
    }

    processing = true;
    return true;
}

void ClapPluginInstance::stopProcessing()
{
    auto expected = Stage::processing;

    if (stage.compare_exchange_strong (expected, Stage::active))
        processing = false;
}

void ClapPluginInstance::reset()
{
    if (isActive())
    {
        processor->reset();
        clearModulation();
    }
}

void ClapPluginInstance::clearModulation() noexcept
{
    if (modulation != nullptr)
        modulation->clear();
}

clap_process_status ClapPluginInstance::process (const clap_process* block)
{
    if (block == nullptr || stage.load() != Stage::processing)
    {
        hostExtensions.log (CLAP_LOG_HOST_MISBEHAVING, "process called outside start_processing and stop_processing");
        return CLAP_PROCESS_ERROR;
    }

    juce::ScopedNoDenormals noDenormals;

    playHead.setTransport (block->transport, sampleRate);
    parameters->applyHostEvents (block->in_events);
    parameters->sendEditorChanges (block->out_events);

    if (! outputActive.load())
        return CLAP_PROCESS_CONTINUE;

    if (! inputActive.load())
    {
        auto withoutInput = *block;
        withoutInput.audio_inputs = nullptr;
        withoutInput.audio_inputs_count = 0;
        return audio.process (*processor, withoutInput, midi) ? afterBlock() : CLAP_PROCESS_ERROR;
    }

    return audio.process (*processor, *block, midi) ? afterBlock() : CLAP_PROCESS_ERROR;
}

// Silence in and nothing left ringing: the host may stop calling until input
// or an event comes. Whenever that is, the next block starts from rest with
// the oscillator where this one left it: it runs free of the timeline (only
// a transport start at zero restarts it), so no position across the gap is
// truer than another, and catching up would cost a burst of work on the very
// block that has to start the sound.
clap_process_status ClapPluginInstance::afterBlock()
{
    if (phaser == nullptr)
        return CLAP_PROCESS_CONTINUE;

    tailReport.afterBlock (phaser->getTailOfLastBlock(), sampleRate, hostExtensions);
    return phaser->isAtRest() ? CLAP_PROCESS_SLEEP : CLAP_PROCESS_CONTINUE;
}

void ClapPluginInstance::flushParameters (const clap_input_events* in, const clap_output_events* out)
{
    parameters->applyHostEvents (in);

    // While inactive the flush runs on the main thread, so the listeners can hear
    // of the new values at once; while active it runs on the audio thread and
    // they hear of them in the main-thread callback the parameters request.
    if (! isActive())
        parameters->notifyListenersOfHostChanges();

    parameters->sendEditorChanges (out);
}

void ClapPluginInstance::onMainThread()
{
    parameters->notifyListenersOfHostChanges();
}
}
