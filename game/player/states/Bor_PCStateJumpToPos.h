#pragma once
// StateJumpToPos: a scripted move to a target position. Its checks report no change and its update does nothing
// until its behaviour is built; entry starts its animation action (the falling state's).
// WAITS: the state's behaviour (its checks and its update).
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateJumpToPos : public Bor_State {
    BOR_DECLARE_STATE(StateJumpToPos, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateJumpToPos)

public:
    StringID getAnimAction() const override;
    // The kinds of target: a point, an object, or a point of a polyline's
    // edge. Each setter replaces the target.
    enum TargetKind : u32 { Target_None = 0, Target_Pos = 1, Target_Obj = 2, Target_Poly = 3 };
    void setTargetPos(const Vec2d& pos) {
        m_kind = Target_Pos;
        m_targetPos = pos;
    }
    void setTargetObj(ObjectRef obj) {
        m_kind = Target_Obj;
        m_targetObj = obj;
    }
    void setTargetPoly(ObjectRef polyline, u32 edgeIndex, f32 posOnEdge) {
        m_kind = Target_Poly;
        m_targetObj = polyline;
        m_edgeIndex = edgeIndex;
        m_posOnEdge = posOnEdge;
    }
    u32 getTargetKind() const { return m_kind; }
    const Vec2d& getTargetPos() const { return m_targetPos; }
    const ObjectRef& getTargetObj() const { return m_targetObj; }
    u32 getEdgeIndex() const { return m_edgeIndex; }
    f32 getPosOnEdge() const { return m_posOnEdge; }

private:
    u32 m_kind = Target_None;
    Vec2d m_targetPos = Vec2d(0.f, 0.f);
    ObjectRef m_targetObj;
    u32 m_edgeIndex = 0xFFFFFFFFu;
    f32 m_posOnEdge = 0.f;
};

} // namespace ZOK
