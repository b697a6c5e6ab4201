#pragma once
// StateHitReceiveCrash: thrown hard against a wall or a ceiling by a hit, the
// hero sticks flat on it for the crash animation, its mover off and its place
// held by the animated component's magic-box lock, then falls (or swims on).
// Anything else solid in the way of the stuck place releases it at once.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateHitReceiveCrash : public Bor_State {
    BOR_DECLARE_STATE(StateHitReceiveCrash, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateHitReceiveCrash)

public:
    // The surface crashed into, given before the change to this state.
    void setCrashData(ObjectRef polyline, u32 edgeIndex) {
        m_crashPolyline = polyline;
        m_crashEdgeIndex = edgeIndex;
    }
    void unstick() {
        m_crashPolyline = ObjectRef();
        m_crashEdgeIndex = 0xFFFFFFFFu;
    }
    // Released when the sweep from the last place to point touches any solid
    // but the crash surface.
    void updateStickEdge(const Vec2d& point);

    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    StringID getAnimAction() const override;

    bool isStuck() const { return m_crashPolyline.isValid(); }
    f32 getCrashAngle() const { return m_crashAngle; }
    f32 getEdgeDistance() const { return m_edgeDistance; }

    ObjectRef m_crashPolyline;
    u32 m_crashEdgeIndex = 0xFFFFFFFFu;
    Vec2d m_lastPos = Vec2d(0.f, 0.f);
    f32 m_edgeDistance = 0.f;
    f32 m_crashAngle = 0.f;
    bool m_firstFrame = false;
    bool m_deathCheckDone = false;
};

} // namespace ZOK
