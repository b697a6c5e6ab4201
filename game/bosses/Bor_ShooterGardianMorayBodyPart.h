#pragma once
// The shooter guardian moray's body part (Bor_ShooterGardianMoray.h): an
// actor part carrying two weak points on two bones of its animation. A weak
// point takes damage by hit level from the part's damage list, plays its hit
// and death states through an animation input and gives rewards when
// destroyed; only the tail takes hits on its body. The part's health follows
// the number of active players and the boss health multiplier of the
// shooter mode; a multiplier step whose divisor would be 0 (a multiplier of
// 0 applied before, or a base health of 0) keeps the health as it was.
//
// Template fields after the body part's: the two weak-point bones, the
// weak-point radius (0.25), the reward actor's path, the weak-point health
// (-1: any hit destroys it), rewards per weak point and for the tail, the
// reward event (class under "NAME"), the contact stim's hit type (-1, 0 to
// 16, 19 to 23) and punch type (-1, 0, 1, 3 to 7) and hit level, the tail
// actor's path, the transformation animation and the extra health per
// additional player (1, a fraction of the base health).
//
// Each weak point is a circle phantom of the physics world owned by the
// boss actor and following its bone; while it lives it punches whoever
// touches it every frame, and the players' hits on it reach the boss, whose
// snake offers them to the parts. The last live part turns into the tail:
// a tail actor is spawned (hidden while the transformation animation plays)
// and becomes the part's actor; the part before a dying tail starts its own
// transformation on the tail's marker. The tail bends only part of the way
// from the part before it, easing in over 0.3 s after a transformation. The
// last tail, once dead, stays on screen out of the live list until its
// death animation ends.
//
// Main thread only.
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "engine/physics/PhysShapes.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"

namespace ZOK {

class Bor_EventSpawnReward;
class PhysPhantom;

class Bor_ShooterGardianMorayBodyPart_Template : public BodyPart_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterGardianMorayBodyPart_Template, BodyPart_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterGardianMorayBodyPart_Template, MemoryId::mId_Factory)

public:
    Bor_ShooterGardianMorayBodyPart_Template() = default;
    ~Bor_ShooterGardianMorayBodyPart_Template() override;
    Bor_ShooterGardianMorayBodyPart_Template(const Bor_ShooterGardianMorayBodyPart_Template&) = delete;
    Bor_ShooterGardianMorayBodyPart_Template& operator=(const Bor_ShooterGardianMorayBodyPart_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BodyPartBase* createBodyPart() const override;

    StringID m_firstTobbonBone;
    StringID m_secondTobbonBone;
    f32 m_tobbonRadius = 0.25f;
    Path m_rewardPath;
    i32 m_tobbonHealth = -1; // -1: any hit destroys it
    u32 m_rewardsPerTobbon = 0;
    u32 m_tailRewards = 0;
    Bor_EventSpawnReward* m_rewardEvent = nullptr; // owned; null when none
    i32 m_hitType = -1;
    i32 m_punchType = 0;
    u32 m_hitLevel = 0;
    Path m_tailPath;
    StringID m_transformAnim;
    f32 m_healthPerPlayer = 1.f;
};

class Bor_ShooterGardianMorayBodyPart : public BodyPart {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterGardianMorayBodyPart, BodyPart)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterGardianMorayBodyPart, MemoryId::mId_System)

public:
    enum TobbonState : i32 { Tobbon_Idle = 0, Tobbon_Hit = 1, Tobbon_Dying = 2, Tobbon_Dead = 3 };

    // One weak point.
    struct Tobbon {
        PhysPhantom* m_phantom = nullptr; // in the physics world; null once destroyed
        PhysShapeCircle m_shape;
        i32 m_boneIndex = -1; // resolved from the bone when needed
        i32 m_health = -1;
        TobbonState m_state = Tobbon_Idle;
        TobbonState m_requestedState = Tobbon_Idle;
        StringID m_bone;
        i32 m_forced = 0;
        StringID m_input;
    };

    // Markers of the animations.
    static constexpr u32 FirstTobbonFinished = 0x71AA21D5u;
    static constexpr u32 SecondTobbonFinished = 0xE13F58B8u;
    static constexpr u32 TailDying = 0xF3CAC3EDu;
    static constexpr u32 ShowTail = 0x6718CAA7u;
    // The tail's ease from its own direction after a transformation (s).
    static constexpr f32 TailBlendTime = 0.3f;

    Bor_ShooterGardianMorayBodyPart() = default;
    ~Bor_ShooterGardianMorayBodyPart() override;
    Bor_ShooterGardianMorayBodyPart(const Bor_ShooterGardianMorayBodyPart&) = delete;
    Bor_ShooterGardianMorayBodyPart& operator=(const Bor_ShooterGardianMorayBodyPart&) = delete;

    void onInit() override;
    void clear() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void positionOnTrajectory(const Vec3d& pos, f32 angle) override;
    void onTrajectoryUpdate() override;
    bool receiveHit(HitStim* stim, int otherSide) override;
    bool processHitStim(HitStim* stim) override;
    bool removeAndKeepAliveOnDeath() override;
    bool updateKeepAlive(f32 dt) override;
    void onAnimFinished() override;
    Actor* createBodyPart() override;
    Actor* spawnBodyPart() override;

    void updateMultiPlayerHealth();
    Actor* spawnTail();
    void startTailTransformation();
    void swapToTail();
    void updateTobbon(Tobbon& tobbon);
    void changeTobbonState(Tobbon& tobbon, TobbonState state);
    void onTobbonStateFinished(Tobbon& tobbon);
    bool receiveTobbonHit(Tobbon& tobbon, HitStim* stim);
    void sendTobbonStim(Tobbon& tobbon);
    void setTobbonInput(const Tobbon& tobbon);
    // The reward actors of a destroyed weak point.
    void spawnTobbonRewards(const Tobbon& tobbon);
    // The weak point gives its phantom's place; none gives the part's.
    void sendGletsReward(u32 count, HitStim* stim, const Tobbon* tobbon = nullptr);
    void createPhantom(PhysPhantom*& phantom, PhysShapeCircle& shape);
    void destroyPhantom(PhysPhantom*& phantom);
    // Whether this part's actor is the tail.
    bool isTail() const { return m_tail.isValid() && m_actorRenderer.getSpawnedRef() == m_tail.getObjectRef(); }
    const ActorRef& getTail() const { return m_tail; }
    u32 getRewardActorsSpawned() const { return m_rewardActorsSpawned; }

    const Bor_ShooterGardianMorayBodyPart_Template* getGardianPartTemplate() const;

    Tobbon m_firstTobbon;
    Tobbon m_secondTobbon;
    i32 m_maxHealth = 0;
    SpawneeGenerator m_rewardGenerator;
    SpawneeGenerator m_tailGenerator;
    ActorRef m_tail;
    Bor_EventSpawnReward* m_rewardEvent = nullptr; // owned
    i32 m_tailRewardSent = 0;
    f32 m_healthMultiplier = 1.f;
    f32 m_prevHealthMultiplier = 1.f;
    f32 m_tailBlendTimer = 0.f; // seconds
    u32 m_rewardActorsSpawned = 0;
};

} // namespace ZOK
