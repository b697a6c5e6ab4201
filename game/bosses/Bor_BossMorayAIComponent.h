#pragma once
// The moray boss: a snake (Bor_SnakeAIComponent) whose fight is a list of
// steps laid out on its instance. Each plain EventTrigger the level sends
// starts the next step: its music, its tween set on the actor's
// TweenComponent, the body's collision back on, the weak point on the bone
// the step names (carried by the body parts, Bor_BossMorayBodyPart.h) and
// its missile regions. A weak-point hit (EventBossTobbonHit) stops the step
// (no further tween set, its stop trigger fired, collision off) and the boss
// swims on at its between-steps speed until the next trigger, holding still
// while its first part plays its hit; the hit ending the last step starts
// the death: the middle parts shrink while the body shakes, then, after the
// retract delay, the body slides back along its trail, after which the medal
// is shown and the boss disabled. A splash actor appears each time the head
// enters water.
//
// Template fields after the snake's: between-steps target speed (3) and
// acceleration (1), shrink duration (1 s), shrunk length (1), shake
// frequency (1) and amplitude (1), retract delay (1 s), an unused float (3),
// the two retract blend factors (0.01, 0.03), retract distance (0), retract
// end threshold (1), the splash actor's path and the music event of each
// step (an array of EventPlayMusic by value). Instance data (under 0xC3):
// the steps, then the medal actor's path, relative to the boss.
//
// A hit with no current step is ignored; a shrink duration at or below 0
// ends the shrink at once.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/id/StringID.h"
#include "engine/actors/Spawner.h"
#include "engine/sound/SoundEvents.h"
#include "game/bosses/Bor_SnakeAIComponent.h"

namespace ZOK {

class PolyLine;
class TweenComponent;

class Bor_BossMorayAIComponent_Template : public Bor_SnakeAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BossMorayAIComponent_Template, Bor_SnakeAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BossMorayAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_BossMorayAIComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_sequenceTargetSpeed = 3.f;
    f32 m_sequenceAcceleration = 1.f;
    f32 m_shrinkDuration = 1.f;
    f32 m_shrinkLength = 1.f;
    f32 m_shakeFrequency = 1.f;
    f32 m_shakeAmplitude = 1.f;
    f32 m_retractDelay = 1.f;
    f32 m_unused = 3.f; // kept in the data; nothing reads it
    f32 m_retractBlend1 = 0.01f;
    f32 m_retractBlend2 = 0.03f;
    f32 m_retractDistance = 0.f;
    f32 m_retractEndThreshold = 1.f;
    Path m_splashPath;
    Vector<EventPlayMusic> m_musics; // one a step, then the death's
};

class Bor_BossMorayAIComponent : public Bor_SnakeAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BossMorayAIComponent, Bor_SnakeAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BossMorayAIComponent, MemoryId::mId_Factory)

public:
    // The region type of water.
    static constexpr u32 WaterRegionType = 0x4B05AAA2u;
    static constexpr f32 TrajectoryLengthFactor = 10.f;

    enum State : i32 {
        State_Sequence = 0,   // a step running (or none yet)
        State_Between = 1,    // between steps
        State_Shrinking = 2,  // death, first step
        State_Retracting = 3, // death, second step
        State_Finished = 4,
    };

    // One fight step.
    struct Sequence {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        StringID m_tweenSet;  // invalid: none
        StringID m_tobboBone; // invalid: no weak point
        ObjectPath m_startTrigger;
        ObjectPath m_stopTrigger;
        Vector<ObjectPath> m_missileRegions;
    };

    Bor_BossMorayAIComponent() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void validate(int& valid) override;

    void proccessTrigger();
    void processTobboHit();
    void startCurrentSequence(int fireStartTrigger);
    void stopCurrentSequence();
    void startDeath();
    void changeState(State state);
    // The weak-point bone of the current step; invalid without one.
    const StringID& getCurrentTobbo() const;
    // The polyline of the current step's i-th missile region; null when
    // there is none.
    PolyLine* getMissileRegion(u32 i) const;
    void triggerObject(const ObjectPath& path);
    void disableCollision(int disable);
    void updateShrinkAndShake(f32 dt);
    void updateRetract(f32 dt);
    void updateSplashFX();
    bool checkIsInWater() const;
    void playMusic(u32 i);

    const Bor_BossMorayAIComponent_Template* getMorayTemplate() const;
    State getState() const { return m_state; }
    i32 getSequenceIndex() const { return m_sequenceIndex; }
    u32 getSequenceCount() const { return m_sequences.size(); }
    Vector<Sequence>& getSequences() { return m_sequences; }
    void setMedalPath(const ObjectPath& path) { m_medalPath = path; }
    f32 getDeathTimer() const { return m_deathTimer; }
    f32 getRetractValue(u32 i) const { return i == 0 ? m_retract1 : m_retract2; }
    u32 getSplashCount() const { return m_splashes; }
    u32 getTobboHits() const { return m_tobboHits; }
    // The index of the last music played (-1 before the first).
    i32 getLastMusic() const { return m_lastMusic; }

    static const char* stateName(State state);

private:
    bool validSequence() const { return m_sequenceIndex >= 0 && u32(m_sequenceIndex) < m_sequences.size(); }

    Vector<Sequence> m_sequences;
    ObjectPath m_medalPath;
    TweenComponent* m_tween = nullptr;
    i32 m_sequenceIndex = -1;
    i32 m_starting = 0;
    State m_state = State_Sequence;
    f32 m_deathTimer = 0.f;
    f32 m_retract1 = 0.f;
    f32 m_retract2 = 0.f;
    SpawneeGenerator m_splashGenerator;
    i32 m_inWater = 0;
    u32 m_splashes = 0;
    u32 m_tobboHits = 0;
    i32 m_lastMusic = -1;
};

} // namespace ZOK
