#pragma once
// The normal reaction that also fires a bullet when its animation reaches
// the launch marker, from a bone of the actor or from the actor itself.
//
// Bor_AIGround_ReceiveHitLaunchBulletAction_Template adds, after the normal
// reaction's: bullet path, bullet bone, launch marker, bullet speed.
#include "core/file/Path.h"
#include "engine/actors/Spawner.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"

namespace ZOK {

class Bor_AIGround_ReceiveHitLaunchBulletAction_Template : public Bor_AIGround_ReceiveNormalHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGround_ReceiveHitLaunchBulletAction_Template,
                          Bor_AIGround_ReceiveNormalHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGround_ReceiveHitLaunchBulletAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIGround_ReceiveHitLaunchBulletAction_Template()
        : m_bulletPath(), m_bulletBone(), m_launchMarker(), m_bulletSpeed(0.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    Path m_bulletPath;     // the bullet actor
    StringID m_bulletBone; // invalid: from the actor
    StringID m_launchMarker;
    f32 m_bulletSpeed; // 0
};

class Bor_AIGround_ReceiveHitLaunchBulletAction : public Bor_AIGround_ReceiveNormalHitAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGround_ReceiveHitLaunchBulletAction, Bor_AIGround_ReceiveNormalHitAction)

public:
    static constexpr u32 NoBone = 0xFFFFFFFFu;

    Bor_AIGround_ReceiveHitLaunchBulletAction() : m_generator(), m_launchPending(0), m_boneIndex(NoBone) {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    void validate(int&) override {}
    void update(f32 dt) override;
    void onEvent(Event* event) override;

    // Spawns the bullet; the actor launched, or null.
    Actor* launch();
    i32 isLaunchPending() const { return m_launchPending; }

private:
    SpawneeGenerator m_generator;
    i32 m_launchPending;
    u32 m_boneIndex;
};

} // namespace ZOK
