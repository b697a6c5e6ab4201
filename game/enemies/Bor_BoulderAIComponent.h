#pragma once
// The boulder the stone man throws: a fruit (its roam bounces it along the
// ground) with a damage stim switched on once it is older than the stim
// delay, a limited life (a few bounces, or a while without one), and a
// flight back when a player punches it (Bor_AIBoulderSentBackBehavior),
// which breaks it as soon as its phantom overlaps a body. Punched by its
// own faction it breaks; when its stone man reports dying it breaks at
// once while young, else after a delay. A boulder knows its stone man only
// by the events it sends: a stone man gone first leaves the boulder to its
// own life rules.
//
// Bor_BoulderAIComponent_Template's fields, after the fruit's: the sent-back
// behaviour (a tagged behaviour template; another class leaves it empty),
// sent-back max time (seconds, negative for none), max bounces, last bounce
// delay, max time without bounce, death delay after the stone man, min age
// at the stone man's death, stim delay (seconds), sent-back speed and the
// strong one (hit kind 3). Instance data: the fruit's.
//
// Scene state only, not in checkpoints. Main thread only; nothing is
// allocated after load.
#include <cfloat>

#include "game/enemies/Bor_FruitAIComponent.h"

namespace ZOK {

class Bor_AIBoulderSentBackBehavior;
class Bor_AIFruitRoamingBehavior;
class Bor_StimComponent;

class Bor_BoulderAIComponent_Template : public Bor_FruitAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BoulderAIComponent_Template, Bor_FruitAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BoulderAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_BoulderAIComponent_Template() = default;
    ~Bor_BoulderAIComponent_Template() override;
    Bor_BoulderAIComponent_Template(const Bor_BoulderAIComponent_Template&) = delete;
    Bor_BoulderAIComponent_Template& operator=(const Bor_BoulderAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_sentBackBehavior = nullptr; // owned, null when empty
    f32 m_sentBackMaxTime = -1.f;                     // seconds; negative: no limit
    f32 m_maxBounces = 3.f;
    f32 m_lastBounceDelay = 0.5f;        // seconds
    f32 m_maxTimeWithoutBounce = 3.f;    // seconds
    f32 m_deathDelayAfterStoneMan = 2.f; // seconds
    f32 m_minAgeAtStoneManDeath = 0.5f;  // seconds
    f32 m_stimDelay = 0.5f;              // seconds
    f32 m_sentBackSpeed = 10.f;
    f32 m_sentBackSpeedStrong = 20.f;
};

class Bor_BoulderAIComponent : public Bor_FruitAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BoulderAIComponent, Bor_FruitAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BoulderAIComponent, MemoryId::mId_Factory)

public:
    // Hit feedback closer together than this (seconds) plays once.
    static constexpr f32 HitFxInterval = 0.5f;
    // The attacker's hit kind that sends the boulder back faster.
    static constexpr i32 StrongHitType = 3;
    // The filter of the flight's overlap test.
    static constexpr u32 FlightEncroachFilter = 2;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;
    void processHit(PunchStim* stim) override;
    bool isInDeathCondition() const override;

    void startSentBack(const PunchStim* stim);
    void updateSentBack();

    Bor_AIBoulderSentBackBehavior* getSentBackBehavior() const { return m_sentBack; }
    Bor_StimComponent* getStim() const { return m_stim; }
    bool isFlying() const;
    f32 getAge() const { return m_age; } // seconds
    f32 getHitFxTimer() const { return m_hitFxTimer; }
    f32 getStoneManDeathTimer() const { return m_stoneManDeathTimer; }
    i32 isStoneManDying() const { return m_stoneManDying; }
    i32 hasStruckLivingActor() const { return m_struckLivingActor; }
    i32 isEncroaching() const { return m_encroaching; }
    i32 isHitByOwnFaction() const { return m_hitByOwnFaction; }
    // Counts for the demo: punches that sent it back, hit feedbacks played.
    u32 getSentBackCount() const { return m_sentBackCount; }
    u32 getHitFxCount() const { return m_hitFxCount; }

private:
    const Bor_BoulderAIComponent_Template* getBoulderTemplate() const;
    const Bor_AIFruitRoamingBehavior* getRoam() const;

    Bor_AIBoulderSentBackBehavior* m_sentBack = nullptr; // in the behaviour list
    Bor_StimComponent* m_stim = nullptr;
    f32 m_hitFxTimer = FLT_MAX;
    f32 m_age = 0.f;
    f32 m_stoneManDeathTimer = 0.f;
    i32 m_stoneManDying = 0;
    i32 m_struckLivingActor = 0;
    i32 m_encroaching = 0;
    i32 m_hitByOwnFaction = 0;
    u32 m_sentBackCount = 0;
    u32 m_hitFxCount = 0;
};

} // namespace ZOK
