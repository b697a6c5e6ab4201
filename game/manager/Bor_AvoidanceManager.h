#pragma once
// Keeps the characters that walk in groups from piling up on one spot. Each
// registered object (an enemy of an attacking group, a friend, a hero while
// active) owns one record, Bor_SquadMemberData, that it writes every frame:
// where it is and where it means to go. A member asks its record for its
// nearest neighbour on each side and how far they overlap (avoidNeighbors),
// then shifts its own target by the push it gets back.
//
// The game interface creates the manager, runs init once after start-up and
// update before every world update. The records are the manager's: a
// member's pointer stays valid until removeMember or the manager's end.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "game/manager/Bor_GameSingleton.h"

namespace ZOK {

class Bor_AvoidanceManager;

// One member's avoidance record, its fields in their order.
class Bor_SquadMemberData {
public:
    // What avoidNeighbors gives back: the push toward each side's neighbour
    // (positive: away from it), how far each overlaps, and whether this
    // member is held between them.
    struct AvoidanceData {
        f32 leftPush = 0.f;
        f32 rightPush = 0.f;
        f32 leftOverlap = 0.f;
        f32 rightOverlap = 0.f;
        bool blocked = false;
    };

    explicit Bor_SquadMemberData(ObjectRef object) : object(object) {}

    // The nearest active member of another object on each side of pos (a
    // member straight above or below counts as on the right); the first
    // found wins a tie. Null for a side without one. O(active members).
    void getNeighbors(Bor_SquadMemberData*& left, Bor_SquadMemberData*& right) const;
    // The pushes and overlaps against both neighbours; leftLeads says the
    // left side leads (it closes up on its neighbour when too far).
    void avoidNeighbors(int leftLeads, AvoidanceData& out) const;
    // One side: a is the distance to the neighbour's target, b the contact
    // distance (both radii), otherGap the room on the other side.
    void getPenetration(f32 distance, f32 contactDistance, int leads, int otherSideBlocked, f32 otherSideGap, f32& push,
                        f32& overlap, int& blocked) const;

    ObjectRef object;
    f32 radius = 1.f;
    f32 margin = 0.2f; // tolerance around contact within which no push arises
    i32 active = 1;
    Vec2d pos = Vec2d(0.f, 0.f);
    Vec2d targetPos = Vec2d(0.f, 0.f);
    i32 blocked = 0; // the member does not give way

    ZOK_ENGINE_ALLOCATION()

private:
    friend class Bor_AvoidanceManager;
    Bor_AvoidanceManager* m_manager = nullptr;
};

class Bor_AvoidanceManager : public Bor_GameSingleton<Bor_AvoidanceManager> {
public:
    typedef Vector<Bor_SquadMemberData*, MemoryId::mId_Gameplay> MemberList;

    Bor_AvoidanceManager() {}
    // Deletes every record.
    ~Bor_AvoidanceManager() override;
    Bor_AvoidanceManager(const Bor_AvoidanceManager&) = delete;
    Bor_AvoidanceManager& operator=(const Bor_AvoidanceManager&) = delete;

    virtual void init() {}
    // The active list rebuilt from the members in their order, its capacity
    // kept (dt is not used).
    virtual void update(f32 dt);

    // The object's record, made with its defaults (then update(0)) when it
    // has none; null only when the allocation fails.
    virtual Bor_SquadMemberData* addMember(ObjectRef object);
    // The object's record deleted (the others keep their order), then
    // update(0); an object without one is ignored.
    virtual void removeMember(ObjectRef object);

    Bor_SquadMemberData* findMember(ObjectRef object) const;
    const MemberList& getMembers() const { return m_members; }
    const MemberList& getActiveMembers() const { return m_activeMembers; }

private:
    MemberList m_members;
    MemberList m_activeMembers;
};

} // namespace ZOK
