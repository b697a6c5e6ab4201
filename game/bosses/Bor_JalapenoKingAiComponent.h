#pragma once
// The jalapeno king: a small boss that spits fire on its animation's cue
// (marker "MRK_Start" sends "Open" to its linked children, usually fire
// emitters, and to itself; "MRK_Stop" sends "Close"), takes enemy hits on
// the AI base's health with a short hit animation (sub-animation
// 0x3298C6D8; the same attacker does not restart it within 0.2 s) that
// stops the fire, can be crushed only while it stands roughly upright
// (within pi/4 - 0.01 of upright), and is defeated when its health runs
// out, when its animation set has no hit sub-animation (the first enemy
// hit), or when crushed. A defeat by a hit sends the template's reward to
// the game manager; a crush gives none. The defeated flag travels with
// checkpoint data, and a defeated king is disabled on a checkpoint reload.
// Without an animation component its animation steps are skipped (it then
// has no hit sub-animation either).
//
// Bor_JalapenoKingAiComponent_Template's fields, after the AI base's: the
// reward, a tagged event (its class under "NAME", made by the events
// factory; kept only when it is a Bor_EventSpawnReward).
//
// Main thread only.
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

class Bor_EventSpawnReward;
class HitStim;
class LinkComponent;

class Bor_JalapenoKingAiComponent_Template : public AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_JalapenoKingAiComponent_Template, AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_JalapenoKingAiComponent_Template, MemoryId::mId_Factory)

public:
    Bor_JalapenoKingAiComponent_Template() = default;
    ~Bor_JalapenoKingAiComponent_Template() override;
    Bor_JalapenoKingAiComponent_Template(const Bor_JalapenoKingAiComponent_Template&) = delete;
    Bor_JalapenoKingAiComponent_Template& operator=(const Bor_JalapenoKingAiComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // Owned; null without a reward.
    Bor_EventSpawnReward* m_rewardEvent = nullptr;
};

class Bor_JalapenoKingAiComponent : public AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_JalapenoKingAiComponent, AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_JalapenoKingAiComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 HitSubAnim = 0x3298C6D8u;
    static constexpr f32 HitCooldown = 0.2f; // seconds
    // Crushable at or below this angle from upright, or at or above its
    // mirror (radians in [0, 2 pi)).
    static constexpr f32 CrushLow = 0.7753982f;
    static constexpr f32 CrushHigh = 5.5077877f;

    Bor_JalapenoKingAiComponent() = default;
    ~Bor_JalapenoKingAiComponent() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;

    const Bor_JalapenoKingAiComponent_Template* getKingTemplate() const;

    void startFire();
    void stopFire();

    i32 isFiring() const { return m_firing; }
    i32 isDefeated() const { return m_defeated; }
    i32 isHitReaction() const { return m_hitReaction; }
    f32 getHitCooldown() const { return m_hitCooldown; }
    const Bor_EventSpawnReward* getRewardEvent() const { return m_rewardEvent; }
    // What the program's frame line and report count.
    u32 getFires() const { return m_fires; }
    u32 getHits() const { return m_hits; }
    u32 getRewardsSent() const { return m_rewardsSent; }

private:
    void processHit(HitStim* stim);
    void defeat(HitStim* stim);
    void playAnim(const StringID& name, u32 blend);
    void sendGeneric(const char* id);

    LinkComponent* m_linkComponent = nullptr;
    i32 m_firing = 0;
    i32 m_defeated = 0;
    i32 m_hitReaction = 0;
    f32 m_hitCooldown = 0.f;
    Bor_EventSpawnReward* m_rewardEvent = nullptr; // owned copy of the template's
    u32 m_fires = 0;
    u32 m_hits = 0;
    u32 m_rewardsSent = 0;
};

} // namespace ZOK
