#pragma once
// The friend's follow walk: the engine walk toward the actor of followFact
// (an ObjectRef fact), through the waypoint network when it can help. When
// the followed actor stands in another waypoint than the friend's fact
// currentWaypoint, the walk heads for the next waypoint of the route
// (Bor_AINetworkUtils::pathFind) instead; across a jump or wall-jump link
// it first walks to the link's start and, from within 1.0 of it (measured
// on the stuck edge's line when standing), plays the jump animation and
// jumps to the route's next waypoint (GroundAIControllerComponent::
// jumpToTarget), reporting running until it has landed. The walk target is
// written into the walk template's target-actor fact. The route is planned
// when the node is decided, every 0.5 to 1.0 s while walking (the shared
// seeder draws the time) and after each landing; a replanning that falls
// due while the controller's jump started by deciding goes on waits for
// that jump's end (mid-air, still listed in the start waypoint, the friend
// would be sent back to the jump start and come down short).
//
// Landing: the actor's position within 0.00001 of the aim point on each
// axis. The ground controller's jump to a target ends with the actor's
// centre on the aim point, still in its jump mode, so the re-aim of that
// frame starts no second jump (the end-to-end test holds it).
//
// Deciding already plans and can start the controller's jump; onActivate
// then clears the node's jump flag while that jump goes on (the walk
// resumes after it). A jump started by a later replanning is followed to
// its landing.
//
// Template record: the walk's (BTActionWalkToTarget_Template), then
// m_reserved (float, 0.5, read and kept, used by nothing) and m_followFact
// (StringID; the node is invalid without it). Main thread only.
#include "core/id/ObjectRef.h"
#include "core/math/Vec3d.h"
#include "gameplay/ai/BTActionWalkToTarget.h"

namespace ZOK {

class Bor_BTActionFollowTarget_Template : public BTActionWalkToTarget_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionFollowTarget_Template, BTActionWalkToTarget_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionFollowTarget_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    f32 m_reserved = 0.5f;
    StringID m_followFact;
};

class Bor_BTActionFollowTarget : public BTActionWalkToTarget {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionFollowTarget, BTActionWalkToTarget)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionFollowTarget, MemoryId::mId_System)

public:
    // The squared distance to the jump start below which the jump starts.
    static constexpr f32 JumpStartDistSq = 1.f;
    // How near the aim point counts as landed, per axis.
    static constexpr f32 LandingEpsilon = 0.00001f;

    bool validate(Actor* actor) const override;
    bool update(float dt) override;
    bool decide(float dt) override;
    void onActivate() override;

    // searchTimer = 0.5 + 0.5 x the shared seeder's next float.
    void setSearchTime();
    // The route decision: currentTarget and the walk's target fact.
    void setCurrentTargetPos();

    ObjectRef getFollowed() const { return m_followed; }
    ObjectRef getCurrentTarget() const { return m_currentTarget; }
    f32 getSearchTimer() const { return m_searchTimer; }
    const Vec3d& getJumpPos() const { return m_jumpPos; }
    int isJumping() const { return m_jumping; }
    // Jumps started since the node was made (the demo's count).
    u32 getJumpCount() const { return m_jumpCount; }

private:
    const Bor_BTActionFollowTarget_Template* getFollowTemplate() const;
    ObjectRef readFollowed() const;
    bool hasLanded() const;

    ObjectRef m_followed;
    ObjectRef m_currentTarget;
    f32 m_searchTimer = 0.f;
    Vec3d m_jumpPos;
    int m_jumping = 0;
    u32 m_jumpCount = 0;
};

} // namespace ZOK
