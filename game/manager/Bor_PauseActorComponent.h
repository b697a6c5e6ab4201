#pragma once
// A trigger that keeps its linked objects frozen while no player is near
// and wakes them with a short fade when one enters its detector. From load
// the linked actors' updates are paused and the linked objects are given
// opacity 0, the opacity a fade-in starts from (left as they were, they
// would show at full opacity and drop to 0 when a player enters); the
// trigger's enter unpauses them
// and fades their opacity from 0 to 1 in half a second; its exit fades them
// from 1 to 0 and pauses them again when the fade ends. A trigger firing
// during a fade starts nothing. Linked friezes fade with the actors.
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

class Bor_PauseActorComponent_Template : public TriggerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_PauseActorComponent_Template, TriggerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_PauseActorComponent_Template, MemoryId::mId_Factory)

public:
    // The trigger's record: this template adds no field.
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_PauseActorComponent : public TriggerComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PauseActorComponent, TriggerComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PauseActorComponent, MemoryId::mId_Factory)

public:
    // Opacity change per second of a fade.
    static constexpr f32 FadeSpeed = 2.f;

    enum class Phase { Asleep, Waking, Awake, Sleeping };

    Bor_PauseActorComponent() = default;
    ~Bor_PauseActorComponent() override = default;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    void sendEvent(ActorRef activator, int enter, int fromCheckpoint) override;
    using TriggerComponent::sendEvent;

    // Each linked actor resolved relative to this actor whose pause mark
    // differs from pause gets pauseUpdate or unpauseUpdate.
    void pauseChildren(int pause);

    f32 getFadeAlpha() const { return m_fadeAlpha; }
    i32 isFading() const { return m_fading; }
    i32 isFadingOut() const { return m_fadingOut; }
    // Where the children stand: asleep or awake between fades, waking or
    // sleeping during one.
    Phase getPhase() const;
    static const char* phaseName(Phase phase);
    // Wakings and sleeps started by every pause actor of the run.
    static u32 s_wokenTotal;
    static u32 s_sleptTotal;

private:
    void growBoxOverDetector();
    void applyAlpha();

    PlayerDetectorComponent* m_detectorOfPlayers = nullptr;
    f32 m_fadeAlpha = 0.f;
    i32 m_fadingOut = 0;
    i32 m_fading = 0;
    bool m_awake = false;
    // The load's opacity 0 is given again on the first update: a linked
    // object loaded after this actor may have set its own since.
    bool m_hidePending = false;
};

} // namespace ZOK
