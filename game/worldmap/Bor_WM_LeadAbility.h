#pragma once
// The ability of the main player's world-map character: it stands the
// character on a spot, reads the main player's stick and buttons, picks a
// path through the trajectory-node graph toward the neighbour spot nearest
// the stick's direction, walks it segment by segment at a smoothed speed,
// lands on the next spot and lets the player act on it (enter a level, go
// back to world selection, go to the costume room). Every frame it writes a
// move record into a ring of 60 that the other characters' follow
// abilities replay with a delay: single file on the way, a formation at the
// spots.
//
// Template record (an object group in the controller's): the default spot's
// object path (8-bit text), the move and reverse angles, walk speed, accel
// and blend, run speed, accel and blend, the depth offset, the followers'
// formation offsets (array of Vec3d). Main thread only; no allocation per
// frame (the ring and the candidate lists are fixed arrays).
#include "core/container/Vector.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/object/ClassCRC.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/input/IInputListener.h"
#include "game/worldmap/Bor_WM_BaseAbility.h"
#include "gameplay/sequence/TrajectorySegment.h"

namespace ZOK {

class Bor_WM_SpotComponent;
class TrajectoryNodeComponent;

namespace wmlead {

// Input actions of the input configuration.
constexpr u32 ActionConfirm = 0x872499C2u;
constexpr u32 ActionBack = 0xFCFC379Cu;
constexpr u32 ActionRoom = 0x6BAB357Bu;
constexpr u32 ActionStickX = 0x39850699u;
constexpr u32 ActionStickY = 0x38B18EF7u;
constexpr u32 ActionRun = 0x0AF418D9u;
// Segment kinds that choose a state other than walking.
constexpr u32 SegmentJump = ClassCRC::hash("jump");
constexpr u32 SegmentSwim = 0x4B05AAA2u;
constexpr u32 SegmentJumpAlt = 0x033946B4u;
constexpr u32 SegmentMoveAlt = 0x562C0D7Du;
// The worlds the ability treats apart.
constexpr u32 CostumeRoomTag = 0x601FF177u;
constexpr u32 FinalWorldTag = 0x4466E79Fu;
// The ring of move records and the follower slots.
constexpr u32 RecordCount = 60;
constexpr u32 FollowerSlots = 3;
constexpr u32 RecordsPerFollower = 20;
// The stick moves the character past this length.
constexpr f32 StickDeadZone = 0.5f;

} // namespace wmlead

class Bor_WM_LeadAbility_Template : public Bor_WM_BaseAbility_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_LeadAbility_Template, Bor_WM_BaseAbility_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_LeadAbility_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    String8 m_defaultSpotPath;
    Angle m_moveAngle = Angle(0.78539816f);
    Angle m_reverseAngle = Angle(0.78539816f);
    f32 m_walkSpeed = 1.f;
    f32 m_walkAccel = 1.f;
    f32 m_walkBlend = 1.f;
    f32 m_runSpeed = 2.f;
    f32 m_runAccel = 1.f;
    f32 m_runBlend = 1.f;
    f32 m_zOffset = 0.f;
    Vector<Vec3d> m_followerOffsets;
};

class Bor_WM_LeadAbility : public Bor_WM_BaseAbility, public IInputListener {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_LeadAbility, Bor_WM_BaseAbility)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_LeadAbility, MemoryId::mId_Gameplay)

public:
    // One frame of the leader, kept in memory only.
    struct MoveRecord {
        u32 m_valid = 0;
        Vec3d m_pos = Vec3d(0.f, 0.f, 0.f);
        f32 m_adjust = 0.f;
        i32 m_run = 0;
        u32 m_state = 0;
    };

    ~Bor_WM_LeadAbility() override;

    void onBecomeActive(u32 playerIndex) override;
    void onBecomeInactive() override;
    void update(f32 dt) override;
    void Receive(u32 player, f32 value, StringID const& action) override;

    // The controller's teleport: the character on the spot at once, every
    // record forgotten.
    void teleport(Actor* spot);
    Bor_WM_SpotComponent* getStandSpot() const;
    static Bor_WM_SpotComponent* getSpot(const ActorRef& ref);
    // A follower starts or stops following: its slot's delay and binding.
    void signalFollowing(Actor* follower, u32 playerIndex, int following);
    // The record a follower of that player replays this frame.
    MoveRecord getMoveRecord(u32 playerIndex) const;

    // The follower slot of a player index: its index among the players other
    // than the leader; 0 for the leader itself and for anything out of range.
    u32 getFollowerSlot(u32 playerIndex) const;
    // 20 records per following slot below this one, plus 20.
    u32 computeFrameOffset(u32 slot) const;
    // 1 standing; along the path the followers close up to single file.
    f32 computeAdjustFactor() const;
    // The index read for a write count and a delay: never below 0, computed
    // signed (the count is small after a reset).
    static u32 recordIndex(u32 writeIndex, u32 offset);

    // Picks the neighbour toward dir from the spot and starts the move.
    bool findMove(const Vec2d& dir, const ActorRef& from);
    // The segment starting at path entry i.
    void stepMove(u32 i);
    bool reverseMove(const Vec2d& stick);

    const Bor_WM_LeadAbility_Template* leadTemplate() const;
    const ActorRef& getStandSpotRef() const { return m_standSpot; }
    const Vector<ActorRef>& getPath() const { return m_path; }
    u32 getStep() const { return m_step; }
    f32 getSpeed() const { return m_speed; }
    const TrajectoryData& getTrajectory() const { return m_trajectory; }
    TrajectoryData& getTrajectory() { return m_trajectory; }
    u32 getWriteIndex() const { return m_writeIndex; }
    const MoveRecord& getRecord(u32 i) const { return m_records[i % wmlead::RecordCount]; }
    i32 isFollowing(u32 slot) const { return slot < wmlead::FollowerSlots ? m_following[slot] : 0; }
    u32 getFrameOffset(u32 slot) const { return slot < wmlead::FollowerSlots ? m_frameOffset[slot] : 0; }
    i32 canSelectWorld() const { return m_canSelectWorld; }
    i32 isReverseLocked() const { return m_reverseLocked; }
    i32 isListening() const { return m_listening; }
    // Spot actions taken (for the program's report): level and world
    // selections asked, room requests.
    u32 m_actionCount = 0;

private:
    bool findStandNodeRef();
    void changeStateInternal(u32 state, const ActorRef& spot);
    void applyInput();
    void updateMove(f32 dt);
    void clearListener();
    void clearRecords();
    void startTeleportToLevelSelection();
    void startTeleportToWorldSelection();
    u32 standStateOf(const ActorRef& spot) const;
    void placeAt(const Vec3d& pos);

    i32 m_canSelectWorld = 0;
    i32 m_firstEnter = 1;
    i32 m_unlockTriggered = 0;
    TrajectoryData m_trajectory;
    ActorRef m_standSpot;
    Vector<ActorRef> m_path;
    u32 m_step = 0xFFFFFFFFu;
    i32 m_reverseLocked = 0;
    f32 m_speed = 0.f;
    f32 m_speedVel = 0.f;
    i32 m_following[wmlead::FollowerSlots] = {};
    u32 m_frameOffset[wmlead::FollowerSlots] = {};
    MoveRecord m_records[wmlead::RecordCount];
    u32 m_recordCount = wmlead::RecordCount;
    u32 m_writeIndex = 0;
    i32 m_confirm = 0;
    i32 m_back = 0;
    i32 m_room = 0;
    Vec2d m_stick = Vec2d(0.f, 0.f);
    i32 m_runHeld = 0;
    i32 m_listening = 0;
};

} // namespace ZOK
