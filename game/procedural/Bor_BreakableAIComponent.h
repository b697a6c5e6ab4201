#pragma once
// A placed object (a crate, a wall, a door panel) punched apart in stages.
// Each accepted hit takes the AI health down; the health lost says how many
// destruction stages are earned, and the stages' animations play one after
// the other. The last stage stops the collision (the phantom is paused),
// tells the own actor it is dead (EventDead) and asks the game manager for
// the template's reward, for the last attacker. Bor_EventBreakableBreak
// breaks it (flag set) or rebuilds it (flag clear) without a death or a
// reward; Bor_EventBreakableQuery asks whether it is broken.
//
// Bor_BreakableAIComponent_Template's fields, after the game AI base's:
// break reward (a tagged event: its class id under "NAME", then its
// fields), damage of a punch of type 6, damage from behind, damage from the
// front (0xFFFFFFFF: the hit level's), look angle offset, hit angle limit
// (radians; 0: any), repair animation, check attacker side, stages (a
// counted array of four animation names each: hit, destruction, destruction
// from the front, broken), destroyed animation, destroyed animation from
// the front, reset on checkpoint.
// The instance's, in checkpoint data only (flags 4 or 8), after the AI
// base's health: current stage, earned stages.
//
// Needs an animation light component for the stages and a phantom for the
// hit shape. Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "core/serialize/SerializerObject.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class Event;
class HitStim;

class Bor_BreakableAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BreakableAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BreakableAIComponent_Template, MemoryId::mId_Factory)

public:
    // The value of a damage field that means "the damage of the hit's level".
    static constexpr u32 LevelDamage = 0xFFFFFFFFu;
    // The punch type whose hits take m_specialHitDamage.
    static constexpr i32 SpecialPunchType = 6;

    // One stage, as an object: hit, destruction, destruction from the front,
    // broken animations.
    struct DestructionStage {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        StringID m_hitAnim;                  // a hit that earns nothing new
        StringID m_destructionAnim;          // invalid: the stage is skipped
        StringID m_destructionAnimFromFront; // in place of the above after a hit from the front
        StringID m_brokenAnim;               // the pose of a break carried out on becoming active
    };

    Bor_BreakableAIComponent_Template() = default;
    ~Bor_BreakableAIComponent_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    u32 getStageCount() const { return u32(m_stages.size()); }

    Event* m_breakReward = nullptr; // owned; a spawn-reward request, or no reward
    u32 m_specialHitDamage = 100;
    u32 m_damageFromBehind = LevelDamage;
    u32 m_damageFromFront = LevelDamage;
    Angle m_lookAngleOffset; // radians, added to the actor's angle
    Angle m_hitAngleLimit;   // radians; 0: hits from any direction
    StringID m_repairAnim;
    i32 m_checkAttackerSide = 1;
    Vector<DestructionStage, MemoryId::mId_Vector> m_stages; // first to last
    StringID m_destroyedAnim;
    StringID m_destroyedAnimFromFront;
    i32 m_resetOnCheckpoint = 0;
};

namespace SerializerDetail {
// A stage takes four names: a stage count read from the data is checked
// against the bytes left.
template <>
struct MinBytes<Bor_BreakableAIComponent_Template::DestructionStage> {
    static constexpr u32 value = 16;
};
} // namespace SerializerDetail

class Bor_BreakableAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BreakableAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BreakableAIComponent, MemoryId::mId_Factory)

public:
    Bor_BreakableAIComponent() = default;
    ~Bor_BreakableAIComponent() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;

    // The stages earned after a hit that leaves health of maxHealth: the
    // share of the health lost, clamped to [0, stageCount]; every stage
    // when the object has no health to lose (maxHealth <= 0).
    static u32 computeEarnedStages(i32 maxHealth, i32 health, u32 stageCount);

    const Bor_BreakableAIComponent_Template* getBreakableTemplate() const;
    u32 getStageCount() const;
    bool isDestroyed() const { return m_earnedStages >= getStageCount(); }
    u32 getCurrentStage() const { return m_currentStage; }
    u32 getEarnedStages() const { return m_earnedStages; }
    int getHitSide() const { return m_hitSide; }
    bool isPlayingDestruction() const { return m_isPlayingDestruction; }
    bool isPlayingRepair() const { return m_isPlayingRepair; }
    bool isBreakRequested() const { return m_breakRequested; }
    bool isRebuildRequested() const { return m_rebuildRequested; }
    const Bor_EventSpawnReward* getBreakReward() const { return m_reward; }

    // The handling of a punch; false when it was refused.
    bool processStim(HitStim* stim);
    // True when a destruction (or the destroyed) animation was started.
    bool playNextAvailableDestruction();

private:
    void reactivateActor();
    void playAnim(const StringID& name);
    void playDefaultAnim();
    bool currentAnimFinished() const;

    u32 m_currentStage = 0; // the next stage to destroy
    u32 m_earnedStages = 0; // stages earned; playback catches up to it
    int m_hitSide = 0;      // 0 none pending; +1 from behind; -1 from the front
    bool m_isPlayingDestruction = false;
    bool m_breakRequested = false;
    bool m_rebuildRequested = false;
    bool m_isPlayingRepair = false;
    Bor_EventSpawnReward* m_reward = nullptr; // owned copy of the template's break reward
};

} // namespace ZOK
