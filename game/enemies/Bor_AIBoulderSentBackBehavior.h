#pragma once
// A punched boulder's flight back: the mover is switched off and the boulder
// flies on its own ballistic path from the speed and direction its AI gave
// it (the actor's facing when that direction is zero), slowed by drag and
// pulled down by its own gravity, turning towards where it flies by at most
// half a turn per second. The flight never ends by itself: the boulder's AI
// breaks it when it hits something or flies too long. The mover stays off
// after the flight.
//
// Bor_AIBoulderSentBackBehavior_Template's fields, after the behaviour name:
// flight gravity, flight drag (per second).
//
// Behaviour state only, not in checkpoints. Main thread only; nothing is
// allocated after load.
#include "core/math/Vec2d.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class StickToPolylinePhysComponent;

class Bor_AIBoulderSentBackBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBoulderSentBackBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBoulderSentBackBehavior_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_flightGravity = 9.8f;
    f32 m_flightDrag = 5.f; // share of the velocity lost per second
};

class Bor_AIBoulderSentBackBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBoulderSentBackBehavior, AIBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onActivate() override;
    void onDeactivate() override;

    // Given by the boulder's AI before it makes the flight current.
    void setFlightSpeed(f32 speed) { m_flightSpeed = speed; }
    void setFlightDirection(const Vec2d& direction) { m_flightDirection = direction; }

    f32 getFlightTime() const { return m_flightTime; } // seconds; -1 while inactive
    f32 getFlightSpeed() const { return m_flightSpeed; }
    const Vec2d& getFlightDirection() const { return m_flightDirection; }
    const Vec2d& getVelocity() const { return m_velocity; }

private:
    const Bor_AIBoulderSentBackBehavior_Template* getSentBackTemplate() const;

    StickToPolylinePhysComponent* m_mover = nullptr;
    f32 m_flightTime = -1.f;
    f32 m_flightSpeed = 0.f;
    Vec2d m_flightDirection;
    Vec2d m_velocity;
};

} // namespace ZOK
