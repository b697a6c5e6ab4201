#pragma once
// The engine's owner of playing sounds. It lends sound instances from fixed
// pools (256 regular, 2 streamed) and updates every playing one once a
// frame, owns the named limiter groups of the sound configuration and the
// factory of the eight sound modifier kinds, and drives the bus volumes
// through bus mixes: eight prioritised slots layered over a base mix.
// Reached through TemplateSingleton<SoundManager>; the constructor registers
// the bus events with the event manager and the destructor unregisters them.
#include "core/TemplateSingleton.h"
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/object/ObjectFactory.h"
#include "core/types.h"
#include "engine/events/IEventListener.h"
#include "engine/sound/BusMix.h"
#include "engine/sound/SoundInstance.h"

namespace ZOK {

class Sound;
class SoundDescriptor;

class SoundManager : public IEventListener, public TemplateSingleton<SoundManager> {
public:
    enum : u32 { BusMixSlotCount = 8, RegularInstanceCount = 256, StreamInstanceCount = 2 };

    SoundManager();
    virtual ~SoundManager();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The limiter groups of the configuration (an invalid or repeated name is
    // dropped), the eight bus-mix slots (slot i of priority i), and the
    // configured buses as slot 0 and the base mix.
    void init();

    // An instance for a sound about to play (the caller then sets its
    // parameters and plays it), or null: no free instance, no room for a
    // streamed one, or no voice for a sound without delay. A streamed sound
    // already playing returns its instance with one more holder. A sound not
    // yet loaded gets an instance without a voice, waiting for its sound.
    SoundInstance* acquireInstance(Sound* sound, SoundDescriptor* descriptor);
    // Creates the voice of an instance that waited for its sound, and plays it.
    bool acquireAndPlay(SoundInstance* instance);
    // Starts the instance and lists it (once).
    void play(SoundInstance* instance);
    // The instance's stop with its fade-out.
    void stop(SoundInstance* instance);
    // One holder lets go; the last one stops the voice at once, frees the
    // instance and unlists it.
    void releaseInstance(SoundInstance* instance);
    // Every listed instance in order, then the bus mixes' timer.
    void update(f32 dt);

    // The configured limiter group of that name, or null.
    InstanceLimiter* getLimiter(StringID name) const;
    u32 getLimiterCount() const { return u32(m_limiters.size()); }
    SoundInstance& getRegularInstance(u32 i) { return m_regular[i]; }
    SoundInstance& getStreamInstance(u32 i) { return m_stream[i]; }
    const Vector<SoundInstance*>& getPlayingList() const { return m_playing; }

    // EventSetBusVolume, EventSetBusReverb, EventSetBusFilter, EventBusMix.
    void onEvent(Event* event) override;

    // With asBase: the base levels take the mix's volumes (1.0 for a bus the
    // mix lacks) and are applied. Otherwise the mix goes to the slot of its
    // priority (1 to 7; others are ignored) and is applied when it is at
    // least the top slot. A null mix does nothing.
    void playBusMix(const BusMix* mix, int asBase);
    // With asBase: every base level back to 1.0. Otherwise the slot of the
    // mix's priority loses its owner; when it was the top slot, the levels
    // of the new top are applied with the stopped mix's fade-out time.
    void stopBusMix(const BusMix* mix, int asBase);
    // The same with the configuration's mix of that name ("nosound" mutes
    // every bus); an unknown name, or no configuration, does nothing.
    void playBusMix(StringID mix, int asBase);
    void stopBusMix(StringID mix, int asBase);
    // The configuration's mix of that name, or null.
    static const BusMix* findConfigBusMix(StringID mix);
    // For each bus of the base mix: the first slot from top down to 0 that
    // sets it gives base dB + mix dB, sent to the adapter with fadeTime.
    void setBusVolumes(u32 top, f32 fadeTime);
    // Stops the top mix once its duration has run out.
    void updateBusMix(f32 dt);
    // One frame of sound, when both the sound manager and the adapter
    // exist: the manager's update, the adapter's (bus fades, voices, music
    // containers) while it runs, then the music manager's.
    static void staticUpdate(f32 dt);

    // The highest slot from 7 down to 1 with an owner, else 0.
    u32 getTopSlot() const;
    const BusMix* getBusMixSlot(u32 index) const { return index < m_slots.size() ? &m_slots[index] : nullptr; }
    BusMix& getBaseMix() { return m_baseMix; }
    f32 getMixTimer() const { return m_mixTimer; }
    ObjectFactory& getModifierFactory() { return m_modifierFactory; }

private:
    SoundInstance m_regular[RegularInstanceCount];
    SoundInstance m_stream[StreamInstanceCount];
    Vector<SoundInstance*> m_playing;           // in order of first play
    Map<StringID, InstanceLimiter*> m_limiters; // owned
    ObjectFactory m_modifierFactory;
    Vector<BusMix> m_slots; // eight after init, slot i of priority i
    BusMix m_baseMix;       // the base level of every bus
    f32 m_mixTimer;         // seconds left of the top mix; -1: no timer
};

} // namespace ZOK
