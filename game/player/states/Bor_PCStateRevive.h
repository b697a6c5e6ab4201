#pragma once
// The revive flight's tunings, held by value in the hero's controller
// record: its duration and the shape of its two-piece curve. Positional.
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class CSerializerObject;

class StateRevive_Template {
public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    f32 m_reviveDuration = 1.f; // seconds
    f32 m_startTangentScale = 2.f;
    f32 m_apexHeight = 3.f; // above the reviver, across the flight
    f32 m_apexTangentScale = 2.f;
};

// StateRevive: coming back to life: the flight from the dead soul to the reviving player. Its checks report no change
// and its update does nothing until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
class StateRevive : public Bor_State {
    BOR_DECLARE_STATE(StateRevive, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateRevive)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
