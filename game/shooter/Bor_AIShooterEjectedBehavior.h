#pragma once
// The behaviour of an actor a vacuum spat out: it flies as a projectile
// through its flight action (normally a Bor_AIShooterProjectileAction, which
// takes its direction from the Bor_EventShooterEjectActor that starts this
// behaviour), counts the hits its flight reports successful, and ends the
// flight: after the template's number of hits (0: no limit) by taking the
// behaviour after hits; when a player's damaging hit meets it, or the flight
// action ends, by taking the behaviour after flight (a flight that died off
// screen retires the actor). The template may also retire the actor when the
// flight action ends and kill it when the flight ends.
//
// Bor_AIShooterEjectedBehavior_Template's fields, after the behaviour name:
// the flight action (a tagged action template), retire when done, kill at
// end, maximum hits, behaviour after hits, behaviour after flight.
//
// Main thread only.
#include "core/id/StringID.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_AIShooterProjectileAction;
class EventHitSuccessful;

class Bor_AIShooterEjectedBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterEjectedBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIShooterEjectedBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIShooterEjectedBehavior_Template() = default;
    ~Bor_AIShooterEjectedBehavior_Template() override;
    Bor_AIShooterEjectedBehavior_Template(const Bor_AIShooterEjectedBehavior_Template&) = delete;
    Bor_AIShooterEjectedBehavior_Template& operator=(const Bor_AIShooterEjectedBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_projectileAction = nullptr; // owned
    i32 m_retireWhenDone = 1;
    i32 m_killAtEnd = 0;
    u32 m_maxHits = 0; // 0: no limit
    StringID m_behaviorAfterHits;
    StringID m_behaviorAfterFlight;
};

class Bor_AIShooterEjectedBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterEjectedBehavior, AIBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    void onActionFinished() override;

    // --- steps ---
    void onHitSuccessful(EventHitSuccessful* event);
    // Nonzero: the flight ended; 0: its hits are used up.
    void ejectActionFinished(int ended);

    u32 getHitCount() const { return m_hitCount; }
    AIAction* getFlightAction() const { return m_flight; }
    Bor_AIShooterProjectileAction* getProjectileAction() const { return m_projectile; }

private:
    const Bor_AIShooterEjectedBehavior_Template* getEjectedTemplate() const;
    void switchTo(const StringID& name);

    u32 m_hitCount = 0;
    AIAction* m_flight = nullptr;
    Bor_AIShooterProjectileAction* m_projectile = nullptr;
};

} // namespace ZOK
