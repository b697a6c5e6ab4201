#pragma once
// StateJumpToPos: a scripted flight to a target: a fixed point, an object's
// position, a point of a polyline's edge, or the point of a polyline under
// the hero. The mover is off; the state steers the horizontal and vertical
// speeds towards the target with fixed accelerations and moves the actor by
// teleport events. It lands (idle) once within one mover radius of the
// target and not above the landing point with an edge found there; a lost
// target ends it at once (idle on an edge, else falling). Bounces and air
// punches are taken on the way.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class PolyLine;

class StateJumpToPos : public Bor_State {
    BOR_DECLARE_STATE(StateJumpToPos, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateJumpToPos)

public:
    // The steering's fixed constants.
    static constexpr f32 AccelX = 30.f;
    static constexpr f32 DecelX = 100.f;
    static constexpr f32 MaxSpeedX = 5.f;
    static constexpr f32 NearSpeedX = 1.f;
    static constexpr f32 AccelUp = 40.f;
    static constexpr f32 DecelY = 150.f;
    static constexpr f32 MaxSpeedUp = 10.f;
    static constexpr f32 Closeness = 0.05f;
    static constexpr f32 LandingTolerance = 0.8f; // of the mover's radius
    static constexpr f32 TargetLift = 0.9f;       // of the mover's radius
    static constexpr u32 NoEdge = 0xFFFFFFFFu;

    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    StringID getAnimAction() const override;

    // Each setter replaces the whole target.
    void setTargetPos(const Vec2d& pos);
    void setTargetObj(ObjectRef obj);
    // edge NoEdge: the point of the whole polyline under the hero.
    void setTargetPoly(ObjectRef polyline, u32 edge, f32 dist);
    void resetTarget();

    // The target point now, lifted against gravity by 0.9 mover radius;
    // zero when the target is lost.
    Vec2d getTargetPos() const;
    // Stand when an edge is (or is now found) under the hero, else fall.
    void exitState();
    // One step of the horizontal (vertical) speed towards currentTarget;
    // the coordinate moves by the new speed and the mover keeps it.
    void updateX(f32 dt, f32& x);
    void updateY(f32 dt, f32 x, f32& y);

    // The point of a polyline under pos: on the first edge onto which pos
    // projects, the point of the edge's line at pos.x (clamped to the edge);
    // else the projection of the polyline's centre on the first edge that
    // takes it; false when neither exists. Edges of length zero are skipped.
    static bool pointOnPolyline(const PolyLine& poly, const Vec2d& pos, Vec2d& out);

    // What the target is, read from the members set (the tests and the
    // frame line).
    enum TargetKind : u32 { Target_None = 0, Target_Pos = 1, Target_Obj = 2, Target_Poly = 3 };
    u32 getTargetKind() const;
    const ObjectRef& getTargetObj() const { return m_targetObj; }
    const ObjectRef& getTargetPoly() const { return m_targetPoly; }
    u32 getEdgeIndex() const { return m_targetEdge; }
    f32 getPosOnEdge() const { return m_targetEdgeDist; }

    Vec2d m_currentTarget = Vec2d(0.f, 0.f);
    Vec2d m_targetPos = Vec2d(0.f, 0.f);
    ObjectRef m_targetObj;
    ObjectRef m_targetPoly;
    u32 m_targetEdge = NoEdge;
    f32 m_targetEdgeDist = 0.f;
    u32 m_landCount = 0; // landings on the target (the program's closing report)
};

} // namespace ZOK
