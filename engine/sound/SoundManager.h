#pragma once
// The sound manager's bus side: it listens to the four global bus events and
// drives the bus volumes through bus mixes, eight prioritised slots layered
// over a base mix. Reached through TemplateSingleton<SoundManager>; the
// constructor registers the bus events with the event manager and the
// destructor unregisters them.
//
// The instance pools, limiters and modifier kinds come with the sound
// engine; the modifier factory exists (empty) so that bus definitions read
// their modifier lists through it.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/object/ObjectFactory.h"
#include "core/types.h"
#include "engine/events/IEventListener.h"
#include "engine/sound/BusMix.h"

namespace ZOK {

class SoundManager : public IEventListener, public TemplateSingleton<SoundManager> {
public:
    enum : u32 { BusMixSlotCount = 8 };

    SoundManager();
    virtual ~SoundManager();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Sizes the bus-mix slots to eight (slot i of priority i). The limiters
    // and the configured bus levels are read from the sound configuration
    // when the adapter has one.
    void init();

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
    // One frame of sound: the bus mixes' timer (when there is a sound
    // manager), then the adapter's update (bus fades, voices, music).
    static void staticUpdate(f32 dt);

    // The highest slot from 7 down to 1 with an owner, else 0.
    u32 getTopSlot() const;
    const BusMix* getBusMixSlot(u32 index) const { return index < m_slots.size() ? &m_slots[index] : nullptr; }
    BusMix& getBaseMix() { return m_baseMix; }
    f32 getMixTimer() const { return m_mixTimer; }
    ObjectFactory& getModifierFactory() { return m_modifierFactory; }

private:
    ObjectFactory m_modifierFactory;
    Vector<BusMix> m_slots; // eight after init, slot i of priority i
    BusMix m_baseMix;       // the base level of every bus
    f32 m_mixTimer;         // seconds left of the top mix; -1: no timer
};

} // namespace ZOK
