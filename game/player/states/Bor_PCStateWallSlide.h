#pragma once
// StateWallSlide: the hero held against a steep wall edge, sliding down it.
// The mover stays stuck to the wall, the speed runs along it, an entry boost
// fades out, the fall is capped and the actor turns to lie along the wall;
// meeting the wall while falling slowly grips for a moment (mover off).
// From here the hero wall-jumps, lets go (stick away from the wall long
// enough), hangs from the wall's top, goes on rising as a jump, falls when
// the wall ends or lands when the edge turns into ground.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class PolyLineEdge;

class StateWallSlide : public Bor_State {
    BOR_DECLARE_STATE(StateWallSlide, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateWallSlide)

public:
    static constexpr u32 NoEdge = 0xFFFFFFFFu;

    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    StringID getAnimAction() const override;

    // The speed along the wall, with the entry blend and the cap.
    Vec2d calculateSpeed(f32 dt, const PolyLineEdge& edge);
    // The actor angle that turns toward lying along the wall.
    f32 calculateRotation(f32 dt, const PolyLineEdge& edge);
    // rad/s: from the template's low speed to its high one, between the two
    // angular speeds; an empty speed range gives the higher angular speed.
    f32 getAngularSpeed() const;

    // The wall the hero slides down, given by the state that changes here.
    void setWallPolyline(const ObjectRef& polyline, u32 edgeIndex) {
        m_wallPolyline = polyline;
        m_wallEdgeIndex = edgeIndex;
    }
    const ObjectRef& getWallPolyline() const { return m_wallPolyline; }
    u32 getWallEdgeIndex() const { return m_wallEdgeIndex; }

    ObjectRef m_wallPolyline;
    u32 m_wallEdgeIndex = NoEdge;
    f32 m_targetAngle = 0.f;     // radians
    f32 m_entrySpeed = 0.f;      // the mover's speed on entry
    f32 m_entryBoostTimer = 0.f; // seconds left of the entry blend
    f32 m_releaseTimer = 0.f;    // seconds left with the stick away before letting go
    f32 m_gripTimer = 0.f;       // seconds left of the grip (mover off)
    bool m_justEntered = false;
    bool m_sustainJump = false; // a sustained jump goes on while the button is held
    bool m_fromStanceOne = false;
    bool m_gripDone = false;
    u32 m_slideCount = 0; // slides begun (the program's closing report)
};

} // namespace ZOK
