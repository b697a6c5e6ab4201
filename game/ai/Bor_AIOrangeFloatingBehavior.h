#pragma once
// A floating orange: a floating object that a push, a landing or another
// orange's contact sets drifting sideways at one of two speeds (the fast one
// for a push faster than a threshold). It turns round at an obstacle ahead
// (not in the first quarter second of a move), passes its speed on to an
// orange it runs into, and swims back to its home x (where it was when it
// became current), slowing down over the last stretch.
//
// Bor_AIOrangeFloatingBehavior_Template's fields, after the floating
// object's: slow speed (6), fast speed (10), fast push threshold (5),
// arrival distance (1), home tolerance (0.75).
//
// Main thread only; nothing is allocated per frame.
#include "game/ai/Bor_AIWaterFloatingBehavior.h"

namespace ZOK {

class EventBlockedByPolyline;
class EventOrangeContact;

class Bor_AIOrangeFloatingBehavior_Template : public Bor_AIWaterFloatingBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIOrangeFloatingBehavior_Template, Bor_AIWaterFloatingBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIOrangeFloatingBehavior_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_slowSpeed = 6.f;
    f32 m_fastSpeed = 10.f;
    f32 m_fastPushThreshold = 5.f;
    f32 m_arrivalDistance = 1.f;
    f32 m_homeTolerance = 0.75f;
};

class Bor_AIOrangeFloatingBehavior : public Bor_AIWaterFloatingBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIOrangeFloatingBehavior, Bor_AIWaterFloatingBehavior)

public:
    enum OrangeState : i32 { Idle = 0, Moving = 1, Arrival = 2 };
    // The start of a move during which an obstacle does not turn it round.
    static constexpr f32 TOGGLE_DIRECTION_DELAY = 0.25f;
    // The force that keeps the drift at its speed.
    static constexpr f32 DriftForce = 10.f;

    IRTTIObject* CreateNewObject() const override { return nullptr; }
    // The floating load, then the mover's blocks and the oranges' contacts.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    // Idle at home: the home is where the actor is now.
    void onActivate() override;

    // The floating push, then a landing sets it drifting the lander's way.
    void processStickOnPolyline(const EventStickOnPolyline* event) override;
    void processBlockedEvent(const EventBlockedByPolyline* event);
    void processOrangeContactEvent(const EventOrangeContact* event);

    OrangeState getOrangeState() const { return m_orangeState; }
    f32 getHomeX() const { return m_homeX; }
    f32 getWantedSpeed() const { return m_wantedSpeed; }
    f32 getMoveTime() const { return m_moveTime; }
    const Bor_AIOrangeFloatingBehavior_Template* getOrangeTemplate() const;

private:
    void changeState(OrangeState state, const Vec2d& speed);
    void computeWantedSpeedAndArrivalFactor(f32 x);
    // The drift force toward the speed given.
    void driveTo(f32 speed);

    f32 m_homeX = 0.f;
    f32 m_wantedSpeed = 0.f;
    f32 m_lastOffset = 0.f;
    f32 m_moveTime = 0.f;
    OrangeState m_orangeState = OrangeState(-1);
};

} // namespace ZOK
