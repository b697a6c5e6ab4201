#pragma once
// The flight of a creature the shooter player spat out: its bullet logic
// flies it with its mover off, its phantom switched to the shape
// "EjectPhantom", its animation drawn at the template's offset and a white
// trail on; the eject event gives the direction, the owner and its faction,
// and the speed when the bullet template has none. While it flies it
// cannot be hit. The action ends with the bullet.
//
// The eject event's four values: the direction (values 0 and 1), then the
// speed vector (values 2 and 3).
//
// Bor_AIShooterProjectileAction_Template's fields, after the action's: the
// bullet template (one nested object), animation offset.
//
// Main thread only.
#include "core/math/Vec2d.h"
#include "game/shooter/Bor_BasicBullet.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class Bor_AIShooterProjectileAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterProjectileAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIShooterProjectileAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIShooterProjectileAction_Template() : m_bullet(), m_animOffset(0.f, 0.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    Bor_BasicBullet_Template m_bullet;
    Vec2d m_animOffset;
};

class Bor_AIShooterProjectileAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterProjectileAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onDeactivate() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;

    const Bor_BasicBullet& getBullet() const { return m_bullet; }

private:
    void sendTrail(i32 on);

    Bor_BasicBullet m_bullet;
    Vec2d m_savedAnimOffset;
};

} // namespace ZOK
