#pragma once
// The moray boss's body part (Bor_BossMorayAIComponent.h): an actor part
// playing one animation per reaction (idle, scream, weak point shown and
// hit, missile fired, the first part's close-range bite, spikes, the two
// node dives, death), carrying the boss's weak point on a bone during the
// fight steps that name one of its bones, and firing seeking jellyfish from
// a bone. Its events arrive through the boss: it registers them on the
// boss's actor, and the snake passes every event on to its parts (the snake
// template's event passing must be on).
//
// Reactions set a pending state that the next update applies (the last of
// a frame wins); only the close-range attack changes the state at once. A
// part whose owner is not a moray boss shows no weak point and fires
// nothing; a weak-point or missile bone the skeleton lacks counts as no
// bone (the part actor's position and angle). A missile is told its step's
// region, or that it has none (Bor_EventSetMissileRegion, which the seeking
// jellyfish answers).
//
// Template fields after the body part's: the weak point's actor path, the
// weak-point bones it carries ("VAL" array of StringID), the missile's
// actor path, the missile bone and the close-range attack radius (8).
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"

namespace ZOK {

class Bor_BossMorayAIComponent;
class Bor_EventBossMorayFireMissile;
class Bor_EventBossMorayNodeReached;
class EventPolylineBlockingContact;

class Bor_BossMorayBodyPart_Template : public BodyPart_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BossMorayBodyPart_Template, BodyPart_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BossMorayBodyPart_Template, MemoryId::mId_Factory)

public:
    Bor_BossMorayBodyPart_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BodyPartBase* createBodyPart() const override;

    Path m_tobboPath;
    Vector<StringID> m_tobboBones;
    Path m_missilePath;
    StringID m_missileBone;
    f32 m_closeRangeRadius = 8.f;
};

class Bor_BossMorayBodyPart : public BodyPart {
    ZOK_DECLARE_CLASS_CRC(Bor_BossMorayBodyPart, BodyPart)
    ZOK_DECLARE_CREATE_NEW(Bor_BossMorayBodyPart, MemoryId::mId_System)

public:
    enum State : i32 {
        State_Idle = 1,
        State_Scream = 2,
        State_ShowTobbo = 3,
        State_TobboHit = 4,
        State_FireMissile = 5,
        State_CloseRangeAttack = 6,
        State_Spike = 7,
        State_DiveIn = 8,
        State_Dived = 9,
        State_DiveOut = 10,
        State_Death = 11,
    };
    typedef SafeArray<ActorRef, 8, MemoryId::mId_SafeArray> MissileList;

    Bor_BossMorayBodyPart() = default;

    void onInit() override;
    void clear() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    Actor* spawnBodyPart() override;

    void startDeath();
    void updateState();
    void changeState(i32 state);
    void toggleTobbo();
    void updateTobbo();
    void processTobboHit(Event* event);
    void processFireMissile(const Bor_EventBossMorayFireMissile* event);
    void updateMissileSpawner();
    void dispatchMissiles(Event* event);
    void processSpike(EventPolylineBlockingContact* event);
    void checkCloseRangeAttack();
    void processNodeReached(Bor_EventBossMorayNodeReached* event);
    void getBoneCoord(const StringID& bone, Vec3d& pos, f32& angle) const;
    // The bone of the current step that this part carries; invalid when
    // none (or without a weak point or a moray owner).
    StringID getCurrentTobboBone() const;

    const Bor_BossMorayBodyPart_Template* getMorayPartTemplate() const;
    Bor_BossMorayAIComponent* getOwnerBoss() const { return m_ownerBoss; }
    i32 getState() const { return m_state; }
    i32 getPendingState() const { return m_pendingState; }
    const ActorRef& getTobbo() const { return m_tobbo; }
    const MissileList& getMissiles() const { return m_missiles; }
    // The animation a state plays (invalid outside 1 to 11).
    static StringID stateAnim(i32 state);
    static const char* stateName(i32 state);
    // The actor a body part shows; null for another kind of part.
    static Actor* partActor(BodyPartBase* part);

private:
    Bor_BossMorayAIComponent* m_ownerBoss = nullptr;
    i32 m_state = State_Idle;
    i32 m_pendingState = 0;
    SpawneeGenerator m_tobboGenerator;
    ActorRef m_tobbo;
    SpawneeGenerator m_missileGenerator;
    i32 m_fireRequest = 0;
    u32 m_missileRegion = 0xFFFFFFFFu;
    MissileList m_missiles;
};

} // namespace ZOK
