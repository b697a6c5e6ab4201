#pragma once
// A strike with a shape of its own: at the hit marker a pooled PunchStim
// with the shape, placed at the template's offset in the actor's frame and
// mirrored when the actor faces left, goes to the stims manager, which
// sweeps it against the phantoms. A live target decides the facing: the
// actor faces left exactly when the target is to its left; without one the
// actor's flip decides. No pooled stim that frame: no hit.
//
// Bor_AIPerformHitPunchAction_Template's fields, after the strike base's:
// hit shape (a tagged shape: its class CRC under "NAME" through the
// physics world's shape factory, then its fields; a circle of radius 1 by
// default), hit offset.
//
// Main thread only.
#include "core/math/Vec2d.h"
#include "game/ai/Bor_AIPerformHitAction.h"

namespace ZOK {

class PhysShape;

class Bor_AIPerformHitPunchAction_Template : public Bor_AIPerformHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPerformHitPunchAction_Template, Bor_AIPerformHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIPerformHitPunchAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIPerformHitPunchAction_Template();
    ~Bor_AIPerformHitPunchAction_Template() override;
    Bor_AIPerformHitPunchAction_Template(const Bor_AIPerformHitPunchAction_Template&) = delete;
    Bor_AIPerformHitPunchAction_Template& operator=(const Bor_AIPerformHitPunchAction_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;
    // Takes the shape (null: none).
    void setHitShape(PhysShape* shape);

    PhysShape* m_hitShape; // owned; null when the data named none or an unknown class
    Vec2d m_hitOffset;     // in the actor's frame
};

class Bor_AIPerformHitPunchAction : public Bor_AIPerformHitAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPerformHitPunchAction, Bor_AIPerformHitAction)

public:
    Bor_AIPerformHitPunchAction();
    ~Bor_AIPerformHitPunchAction() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    // The base's, then the shape cloned from the template's.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override { AIAction::onActivate(); }
    void performHit() override;

    const PhysShape* getShape() const { return m_shape; }
    // The hits handed to the stims manager.
    u32 getHitsSent() const { return m_hitsSent; }

protected:
    PhysShape* m_shape; // owned clone
    u32 m_hitsSent;
};

} // namespace ZOK
