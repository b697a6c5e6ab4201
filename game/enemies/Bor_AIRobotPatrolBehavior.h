#pragma once
// The patrol of a robot that walks over every side of its platforms:
// floors, walls and ceilings. It is the Skorbo patrol with three changes:
// while active it keeps the mover stuck to walls and hands the mover its
// walking direction each walking frame, so that the walk carries on round
// corners; it judges the next edge relative to the edge it walks on, not
// to the world (a bend within about 63.4 degrees of the current edge is
// ground, whatever its orientation); and it has neither a fire effect nor
// contact tests. Its idle step never turns for a page-change actor (the
// walk step does).
//
// Bor_AIRobotPatrolBehavior_Template is laid out exactly as the Skorbo
// patrol's and adds no field; both classes derive from the patrol's, whose
// data, hooks, turn and attack tests they share.
//
// The mover's wall flags belong to the robot from activation to
// deactivation: on activation wall-sticking on, detaching at falling wall
// corners off, wall gravity on; on deactivation the mover's defaults
// (wall-sticking off, both others on).
//
// Main thread only; nothing is allocated per frame.
#include "game/enemies/Bor_AISkorboPatrolBehavior.h"

namespace ZOK {

class Bor_AIRobotPatrolBehavior_Template : public Bor_AISkorboPatrolBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIRobotPatrolBehavior_Template, Bor_AISkorboPatrolBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIRobotPatrolBehavior_Template, MemoryId::mId_Factory)

public:
    AIBehavior* createAIBehavior() const override;
};

class Bor_AIRobotPatrolBehavior : public Bor_AISkorboPatrolBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIRobotPatrolBehavior, Bor_AISkorboPatrolBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIRobotPatrolBehavior, MemoryId::mId_Factory)

public:
    void onActivate() override;
    void onDeactivate() override;
    // Blocks and page changes as the patrol keeps them; markers ignored.
    void onEvent(Event* event) override;
    void updateIdle(f32 dt) override;
    void updateMove(f32 dt) override;

    // The next edge judged in the frame of the ground under the mover.
    bool checkRelativeObstacles(PolyLine* polyline, u32 edgeIndex);
    // The next edge's class and rising flag relative to the current ground
    // direction, as the robot sees them walking that way.
    // rises is set when the next edge turns upward relative to the walk.
    static u32 classifyRelative(const Vec2d& groundDir, const Vec2d& nextDir, bool flipped, bool& rises);

    // Times its walk reached an edge of each class relative to the world
    // (ground, wall, ceiling; index 0 unused), and corners passed (each
    // change of the edge it walks on).
    u32 getEdgeTypeWalked(u32 type) const { return type < 4 ? m_edgeTypesWalked[type] : 0u; }
    u32 getCornerCount() const { return m_cornerCount; }

private:
    void noteWalkedEdge();

    u32 m_edgeTypesWalked[4] = {0, 0, 0, 0};
    u32 m_cornerCount = 0;
    ObjectRef m_lastPolyline;
    u32 m_lastEdge = NoEdge;
};

} // namespace ZOK
