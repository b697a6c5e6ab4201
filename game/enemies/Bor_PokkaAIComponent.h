#pragma once
// The Pokka's mind. On the fixed-AI base, whose behaviour is the Pokka's
// hopping or tweened behaviour, it adds a receive-hit, a death and a crush
// behaviour and decides how punches, crush queries and crushes reach them:
// while the Pokka bristles (its behaviour sets the flag) all three are
// ignored. It kills the Pokka when it is squashed between polylines or
// falls into swimming water (splashing the water's owner when it has a
// mover), and keeps the time since the last crush and the bristling flag
// that the Pokka behaviours read.
//
// Bor_PokkaAIComponent_Template's fields, after the fixed-AI base's: the
// receive-hit, death and crush behaviours (tagged behaviour templates),
// the squash ratio (the largest encroachment allowed, as a fraction of the
// mover's radius), restart hit (a punch during the reaction restarts it).
// Instance fields (scene and edit passes only, not in checkpoints), after
// the base's: start floating, start delay (seconds), wait for trigger,
// home horizontal only.
//
// Main thread only.
#include <cfloat>

#include "game/ai/Bor_FixedAIComponent.h"

namespace ZOK {

class PunchStim;

class Bor_PokkaAIComponent_Template : public Bor_FixedAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_PokkaAIComponent_Template, Bor_FixedAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_PokkaAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_PokkaAIComponent_Template() = default;
    ~Bor_PokkaAIComponent_Template() override;
    Bor_PokkaAIComponent_Template(const Bor_PokkaAIComponent_Template&) = delete;
    Bor_PokkaAIComponent_Template& operator=(const Bor_PokkaAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_receiveHitBehavior = nullptr; // owned; null: none
    TemplateAIBehavior* m_deathBehavior = nullptr;      // owned
    TemplateAIBehavior* m_crushBehavior = nullptr;      // owned
    f32 m_squashRatio = 0.6f;                           // of the mover's radius
    i32 m_restartHit = 0;
};

class Bor_PokkaAIComponent : public Bor_FixedAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PokkaAIComponent, Bor_FixedAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PokkaAIComponent, MemoryId::mId_Factory)

public:
    // Crushes closer together than this (seconds) count as one.
    static constexpr f32 RecentCrushTime = 0.25f;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onBehaviorFinished() override;

    // The reaction to a punch; the tweened Pokka hands its punches here too.
    void processHit(PunchStim* stim);

    AIBehavior* getReceiveHitBehavior() const { return m_receiveHitBehavior; }
    AIBehavior* getDeathBehavior() const { return m_deathBehavior; }
    AIBehavior* getCrushBehavior() const { return m_crushBehavior; }

    // --- what the Pokka behaviours read and write ---
    f32 getTimeSinceCrush() const { return m_timeSinceCrush; }
    bool wasCrushedRecently() const { return m_timeSinceCrush < RecentCrushTime; }
    i32 isBristling() const { return m_bristling; }
    void setBristling(int on) { m_bristling = on ? 1 : 0; }
    i32 getStartFloating() const { return m_startFloating; }
    f32 getStartDelay() const { return m_startDelay; }
    i32 getWaitForTrigger() const { return m_waitForTrigger; }
    i32 getHomeHorizontalOnly() const { return m_homeHorizontalOnly; }
    void setStartFloating(int on) { m_startFloating = on; }
    void setStartDelay(f32 seconds) { m_startDelay = seconds; }
    void setWaitForTrigger(int on) { m_waitForTrigger = on; }
    void setHomeHorizontalOnly(int on) { m_homeHorizontalOnly = on; }

private:
    const Bor_PokkaAIComponent_Template* getPokkaTemplate() const;
    bool isCurrent(const AIBehavior* behavior) const { return behavior && m_currentBehavior == behavior; }
    // Health 0 and the death behaviour.
    void die();
    // In swimming water: the splash and the death; true when it died.
    bool checkSwimRegion();
    bool checkSquashed();

    AIBehavior* m_receiveHitBehavior = nullptr; // in the behaviour list
    AIBehavior* m_deathBehavior = nullptr;
    AIBehavior* m_crushBehavior = nullptr;
    f32 m_timeSinceCrush = FLT_MAX; // seconds
    i32 m_bristling = 0;
    i32 m_startFloating = 0;
    f32 m_startDelay = 0.f; // seconds
    i32 m_waitForTrigger = 0;
    i32 m_homeHorizontalOnly = 0;
};

} // namespace ZOK
