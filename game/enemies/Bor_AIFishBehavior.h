#pragma once
// A fish held in place until something sets it off. EventTrigger (when the
// fish is not flying or hit already), or EventActivate while the struggle
// action is current, releases it: it flies toward its "release" sub-anchor,
// accelerating to releaseMaxSpeed, spinning when rotateWhileFlying is set,
// and bouncing off what it sweeps into. Touching an edge whose game
// material hurts stops it: it plays the spike-hit action and then takes
// that material's hit (the largest hurt level among the contacts).
//
// The struggle action is created but never made current: EventActivate
// therefore releases the fish only while no action is current and the
// template gives no struggle action (both empty).
//
// Bor_AIFishBehavior_Template's fields, after the behaviour name: struggle,
// release and spike-hit actions (tagged action templates, owned; the
// spike-hit slot is used only when it is a Bor_AIReceiveCameraEjectHitAction),
// release max speed, release acceleration, rotate while flying (int),
// rotation speed (Angle per second), two floats kept in the format.
//
// Scene data only; main thread only.
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "game/ai/Bor_AIGroundBaseBehavior.h"

namespace ZOK {

class Bor_AIReceiveCameraEjectHitAction;
class PhantomComponent;
class TweenComponent;

class Bor_AIFishBehavior_Template : public Bor_AIGroundBaseBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFishBehavior_Template, Bor_AIGroundBaseBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIFishBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIFishBehavior_Template() = default;
    ~Bor_AIFishBehavior_Template() override;
    Bor_AIFishBehavior_Template(const Bor_AIFishBehavior_Template&) = delete;
    Bor_AIFishBehavior_Template& operator=(const Bor_AIFishBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_struggleAction = nullptr; // owned
    AIAction_Template* m_releaseAction = nullptr;  // owned
    AIAction_Template* m_spikeHitAction = nullptr; // owned
    f32 m_releaseMaxSpeed = 1.f;
    f32 m_releaseAcceleration = 1.f; // per second
    i32 m_rotateWhileFlying = 1;
    Angle m_rotationSpeed;     // per second
    f32 m_unusedFloat1 = 1.f;  // kept in the format, not read
    f32 m_unusedFloat2 = 0.1f; // kept in the format, not read
};

class Bor_AIFishBehavior : public Bor_AIGroundBaseBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFishBehavior, Bor_AIGroundBaseBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIFishBehavior, MemoryId::mId_Factory)

public:
    static constexpr u32 ContactFilter = 2;

    Bor_AIFishBehavior() = default;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override {}
    void onActionFinished() override;

    void startStruggle();
    void startRelease();
    void updateRelease(f32 dt);
    bool checkContacts();
    void onSpikeHitFinished();

    const Vec3d& getReleaseTarget() const { return m_releaseTarget; }
    const Vec2d& getFlightDirection() const { return m_flightDirection; }
    f32 getSpeed() const { return m_speed; }
    u32 getSpikeHitLevel() const { return m_spikeHitLevel; }
    const Vec2d& getSpikeHitDirection() const { return m_spikeHitDirection; }
    AIAction* getStruggleAction() const { return m_struggleAction; }
    AIAction* getReleaseAction() const { return m_releaseAction; }
    Bor_AIReceiveCameraEjectHitAction* getSpikeHitAction() const { return m_spikeHitAction; }
    // For a test or a tool that sets the flight by hand.
    void setPreviousPosition(const Vec2d& pos) { m_previousPosition = pos; }

private:
    const Bor_AIFishBehavior_Template* getFishTemplate() const;

    AIAction* m_struggleAction = nullptr;
    AIAction* m_releaseAction = nullptr;
    Bor_AIReceiveCameraEjectHitAction* m_spikeHitAction = nullptr;
    PhantomComponent* m_phantom = nullptr;
    TweenComponent* m_tween = nullptr;
    Vec3d m_releaseTarget;
    Vec2d m_flightDirection;
    f32 m_speed = 0.f;
    Vec2d m_previousPosition;
    u32 m_spikeHitLevel = 0;
    Vec2d m_spikeHitDirection;
    Vec2d m_spikeHitPosition;
};

} // namespace ZOK
