#pragma once
// Base of the sound adapter: the engine's interface to the sound engine and
// its buses. The constructor publishes the single instance
// (TemplateSingleton<SoundAdapter>) and the destructor withdraws it.
//
// For now the base holds the bus operations that the sound manager calls;
// the bus table, the voices and the per-source operations come with the
// sound engine. The bus operations are virtual so that a back-end takes
// them. This platform's reverb, preset and filter operations do nothing.
#include "core/TemplateSingleton.h"
#include "core/id/StringID.h"
#include "core/sound/Volume.h"
#include "core/types.h"

namespace ZOK {

class SoundAdapter : public TemplateSingleton<SoundAdapter> {
public:
    SoundAdapter();
    virtual ~SoundAdapter();

    SoundAdapter(const SoundAdapter&) = delete;
    SoundAdapter& operator=(const SoundAdapter&) = delete;

    // Keeps the value and builds the bus table from the sound
    // configuration (none yet: the table stays empty); 1 on success.
    virtual int init(int value);
    // Whether the back-end's audio library can be used; start-up and
    // shutdown depend on it.
    virtual bool isAvailable() { return false; }
    // Deletes the buses and the voices; the adapter no longer runs.
    virtual void shutdown();
    // Between a successful init and shutdown.
    bool isRunning() const { return m_running; }
    int getInitValue() const { return m_initValue; }

    // The MASTER bus's volume in decibels over no fade; nothing when the
    // configuration has no such bus. The last value asked is kept.
    void setMasterVolume(f32 linear);
    f32 getMasterVolume() const { return m_masterVolume; }
    // The identifier of the text MASTER.
    static constexpr u32 MasterBusId = 0xABF3773E;

    // Sets the linear volume of the named bus, reached over fadeTime
    // seconds; an unknown bus is left alone (the base knows no bus).
    virtual void setBusVolume(StringID bus, Volume volume, f32 fadeTime) {}
    // Reverb switch and reverb preset of a bus.
    virtual void setBusReverb(StringID bus, int active) {}
    virtual void setBusPreset(StringID bus, int preset) {}
    // The bus's current filter (kind, first and second values): the outputs
    // are left as they are when the bus has no filter to report.
    virtual void getBusFilter(StringID bus, int& kind, f32& first, f32& second) const {}
    virtual void setBusFilter(StringID bus, int kind, f32 first, f32 second) {}

    // Decibels of a linear volume: -96 for 0, 20 x log10(v) otherwise.
    static f32 linearToDecibels(f32 linear);

protected:
    bool m_running = false;

private:
    int m_initValue = 0;
    f32 m_masterVolume = 1.f;
};

} // namespace ZOK
