#pragma once
// StateBounceToLayer: an arc flight to an actor on another depth layer. Its checks report no change and its update does
// nothing until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateBounceToLayer : public Bor_State {
    BOR_DECLARE_STATE(StateBounceToLayer, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateBounceToLayer)

public:
    StringID getAnimAction() const override;
    // The flight's target actor, the offset from it and the hurt level.
    void setData(ObjectRef target, const Vec2d& offset, u32 hurtLevel) {
        m_target = target;
        m_offset = offset;
        m_hurtLevel = hurtLevel;
    }
    const ObjectRef& getTarget() const { return m_target; }
    const Vec2d& getOffset() const { return m_offset; }
    u32 getHurtLevel() const { return m_hurtLevel; }

private:
    ObjectRef m_target;
    Vec2d m_offset = Vec2d(0.f, 0.f);
    u32 m_hurtLevel = 0;
};

} // namespace ZOK
