#pragma once
// The friend goes through the exit the players took: decided while the
// fact teleportTrigger holds the copy of a trigger event. The node takes
// the event out of the fact (the fact and its event go; the node keeps its
// own copies), writes usingTeleport = 1 while it runs and removes it at the
// end (a Bor_EventTeleportUsed removing it ends the traversal at the next
// update).
// - A page exit (Bor_EventTriggerChangePage): the friend is first placed
//   inside the main camera's view when it is outside (no clamp without a
//   main camera controller), its physics is switched off, and each update
//   an EventTeleport moves it along a spline of kind 1 built once: its
//   position (time 0), with a mover the momentum point (its speed's
//   direction, at most 2 away; time 0.5 x min(speed, 5) / 5), the exit's
//   enter point at its depth (1.5), and the exit point (2.5; raised by the
//   friend's centre above its feet unless that point is in a "Swim"
//   region). Spline time runs on faster the better the friend keeps its
//   heading and ever faster past the first segment; the traversal ends in
//   the frame that starts at the last point, and the physics comes back on
//   deactivation.
// - A door (Bor_EventTriggerEnterDoor, its sender the door): the friend
//   walks toward the door's entry point until it is behind it (a direction
//   test, not a distance), is teleported to the entry point of the door of
//   the used door's first link (at that door's depth plus the friend's
//   template's forced depth when it forces one), and walks toward that
//   door's exit point until it is behind it. A door without a link that
//   resolves ends the node.
// Another event class in the fact ends the node at once.
//
// Template: no field of its own. Main thread only.
#include "core/id/ObjectRef.h"
#include "core/math/Spline.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "game/events/Bor_PageEvents.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class BaseAIControllerComponent;

class Bor_BTActionUseTeleport_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionUseTeleport_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionUseTeleport_Template, MemoryId::mId_Factory)

public:
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;
};

class Bor_BTActionUseTeleport : public BTAction {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionUseTeleport, BTAction)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionUseTeleport, MemoryId::mId_System)

public:
    enum Mode : int { Mode_None = 0, Mode_ChangePage = 1, Mode_Door = 2 };
    static constexpr f32 SpeedMax = 5.f;
    static constexpr f32 MomentumReach = 2.f;

    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool update(float dt) override;
    bool decide(float dt) override;
    void onActivate() override;
    void onDeactivate() override;

    void prepareChangePage(const Bor_EventTriggerChangePage* event);
    void prepareEnterDoor(const Bor_EventTriggerEnterDoor* event);
    bool updateChangePage(float dt);
    bool updateEnterDoor(float dt);

    int getMode() const { return m_mode; }
    int getDoorState() const { return m_doorState; }
    const Spline& getSpline() const { return m_spline; }
    f32 getSplineTime() const { return m_splineTime; }
    int isFinished() const { return m_finished; }
    ObjectRef getDestinationDoor() const { return m_destinationDoor; }
    // Traversals started since the node was made (the demo's counts).
    u32 getPageCount() const { return m_pageCount; }
    u32 getDoorCount() const { return m_doorCount; }

private:
    void teleportTo(const Vec3d& p);

    BaseAIControllerComponent* m_aiController = nullptr;
    Bor_EventTriggerChangePage m_changePage;
    Spline m_spline;
    f32 m_splineTime = 0.f;
    Vec3d m_lastMoveDir;
    int m_finished = 0;
    ObjectRef m_enterDoor;
    int m_doorState = 0;
    Vec2d m_doorDir;
    ObjectRef m_destinationDoor;
    int m_mode = Mode_None;
    u32 m_pageCount = 0;
    u32 m_doorCount = 0;
};

} // namespace ZOK
