#pragma once
// The revive flight's tunings, held by value in the hero's controller
// record: its duration and the shape of its two-piece curve. Positional.
#include "core/math/Vec2d.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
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

// StateRevive: a dead hero brought back by another player: he flies along a
// two-piece cubic Bezier curve from where his soul was to the reviver (the
// end follows the reviver every frame; the curve passes apexHeight beside it
// at half time), his mover off and turned along the curve; at the end he
// takes the reviver's speed, his hit points and a short protection, and falls
// or swims on. A flight of zero duration ends on its first update at the
// reviver.
//
// Main thread only.
class StateRevive : public Bor_State {
    BOR_DECLARE_STATE(StateRevive, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateRevive)

public:
    // Given by the dead soul before the change; ignored while a reviver is
    // already set.
    void setData(ActorRef reviver, const Vec2d& startTangent, const Vec2d& endPos);

    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void updateAnimInputs() override;
    StringID getAnimAction() const override;

    // The flight's fraction done, 0 to 1 (1 for a zero duration).
    f32 getFraction() const;

    Vec2d m_startPos = Vec2d(0.f, 0.f);
    Vec2d m_startTangent = Vec2d(0.f, 0.f);
    Vec2d m_endPos = Vec2d(0.f, 0.f);
    ActorRef m_reviver;
    f32 m_elapsed = 0.f; // seconds
    bool m_finished = false;

private:
    const StateRevive_Template* reviveTemplate() const;
};

} // namespace ZOK
