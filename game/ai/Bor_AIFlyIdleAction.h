#pragma once
// A flying creature hovers around its anchor (where it was when the action
// started, or where it was moved to): every frame a spring pulls it toward
// the anchor plus a random offset of up to one unit per axis, drawn anew
// every 2 s, against its speed and the AI's gravity. It never ends by
// itself.
//
// Bor_AIFlyIdleAction_Template's fields, after the action's: stiffness (2),
// damping (0.3); the animation defaults to "IdleFly".
//
// Main thread only; nothing is allocated per frame.
#include "core/math/Vec2d.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class PhysComponent;

class Bor_AIFlyIdleAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFlyIdleAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIFlyIdleAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIFlyIdleAction_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_stiffness;
    f32 m_damping;
};

class Bor_AIFlyIdleAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFlyIdleAction, AIAction)

public:
    static constexpr f32 RetargetTime = 2.f;

    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onForceMove() override;
    void update(f32 dt) override;

    const Vec2d& getAnchor() const { return m_anchor; }
    const Vec2d& getRandomOffset() const { return m_randomOffset; }
    f32 getRetargetTimer() const { return m_retargetTimer; }

private:
    PhysComponent* m_phys = nullptr;
    Vec2d m_anchor = Vec2d(0.f, 0.f);
    Vec2d m_randomOffset = Vec2d(0.f, 0.f);
    f32 m_retargetTimer = 0.f;
};

} // namespace ZOK
