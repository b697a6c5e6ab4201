#pragma once
// The whole life of an actor that is itself a bullet: its bullet logic
// (Bor_BasicBullet) flies it with its mover switched off; when the bullet
// dies, the action finishes and the AI's health drops to 0. An
// EventSetDirection turns the bullet and makes its sender the launcher; a
// zero direction keeps the one it had.
//
// Bor_AIBasicBulletAction_Template's fields, after the action's: the bullet
// template (one nested object), owner from direction (stored, no longer
// read: the launcher is always the direction's sender).
//
// Main thread only.
#include "game/shooter/Bor_BasicBullet.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class Bor_AIBasicBulletAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBasicBulletAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBasicBulletAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIBasicBulletAction_Template() : m_bullet(), m_ownerFromDirection(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    Bor_BasicBullet_Template m_bullet;
    i32 m_ownerFromDirection;
};

class Bor_AIBasicBulletAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBasicBulletAction, AIAction)

public:
    ~Bor_AIBasicBulletAction() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onDeactivate() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;

    const Bor_BasicBullet& getBullet() const { return m_bullet; }

    // Bullets in flight in the whole program, and those that ended.
    static u32 s_inFlight;
    static u32 s_ended;
    static u32 s_endedOnGeometry;

private:
    Bor_BasicBullet m_bullet;
    Vec2d m_keptDirection; // the last direction given that was not zero
    int m_flying = 0;
};

} // namespace ZOK
