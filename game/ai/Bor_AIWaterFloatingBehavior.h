#pragma once
// A floating object: a water behaviour that plays one float action (a
// Bor_AIWaterFloatAction, typically) and is pushed by the movers that bump
// into its polyline or land on it. A bump pushes it away from the contact
// with a force that grows with the pusher's approach speed (between two
// speeds, between two forces), unless it is backed against another actor's
// polyline in that direction; a landing pushes it by the lander's speed
// (the horizontal part more). A push acts less the faster the float already
// moves along it, and not at all from its own speed max on. Events are not
// passed to the float action.
//
// Bor_AIWaterFloatingBehavior_Template's fields, after the water base's:
// push speed min (0) and max (3), push force min (50) and max (250), own
// speed min (0) and max (5), landing force factor (25), landing force x
// factor (5), the float action (a polymorphic action template, owned).
//
// Main thread only; nothing is allocated per frame.
#include "core/math/Vec2d.h"
#include "game/ai/Bor_AIWaterBaseBehavior.h"

namespace ZOK {

class AIAction;
class AIAction_Template;
class EventPolylineBlockingContact;
class EventStickOnPolyline;

class Bor_AIWaterFloatingBehavior_Template : public Bor_AIWaterBaseBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIWaterFloatingBehavior_Template, Bor_AIWaterBaseBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIWaterFloatingBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIWaterFloatingBehavior_Template() = default;
    ~Bor_AIWaterFloatingBehavior_Template() override;
    Bor_AIWaterFloatingBehavior_Template(const Bor_AIWaterFloatingBehavior_Template&) = delete;
    Bor_AIWaterFloatingBehavior_Template& operator=(const Bor_AIWaterFloatingBehavior_Template&) = delete;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_pushSpeedMin = 0.f;
    f32 m_pushSpeedMax = 3.f;
    f32 m_pushForceMin = 50.f;
    f32 m_pushForceMax = 250.f;
    f32 m_ownSpeedMin = 0.f;
    f32 m_ownSpeedMax = 5.f;
    f32 m_landForceFactor = 25.f;
    f32 m_landForceXFactor = 5.f;
    AIAction_Template* m_floatAction = nullptr;
};

class Bor_AIWaterFloatingBehavior : public Bor_AIWaterBaseBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIWaterFloatingBehavior, Bor_AIWaterBaseBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    // Makes the float action; listens for bumps and landings.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    void onDeactivate() override;

    virtual void processBlockingEvent(const EventPolylineBlockingContact* event);
    virtual void processStickOnPolyline(const EventStickOnPolyline* event);

    AIAction* getFloatAction() const { return m_floatAction; }
    const Bor_AIWaterFloatingBehavior_Template* getFloatingTemplate() const;

protected:
    // The push scaled down by the float's own speed along it.
    Vec2d dampByOwnSpeed(const Vec2d& force) const;
    void push(const Vec2d& force);

    AIAction* m_floatAction = nullptr;
};

} // namespace ZOK
