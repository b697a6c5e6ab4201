#pragma once
// StateWallSlide: sliding down a wall. Its checks report no change and its update does nothing
// until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "core/id/ObjectRef.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateWallSlide : public Bor_State {
    BOR_DECLARE_STATE(StateWallSlide, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateWallSlide)

public:
    StringID getAnimAction() const override;

    // The wall the hero slides down, given when the slide starts.
    void setWallPolyline(const ObjectRef& polyline, u32 edgeIndex) {
        m_wallPolyline = polyline;
        m_wallEdgeIndex = edgeIndex;
    }
    const ObjectRef& getWallPolyline() const { return m_wallPolyline; }
    u32 getWallEdgeIndex() const { return m_wallEdgeIndex; }

private:
    ObjectRef m_wallPolyline;
    u32 m_wallEdgeIndex = 0xFFFFFFFFu;
};

} // namespace ZOK
