#pragma once
// Follows another actor as on a spring: each frame a force pulls the actor
// towards the followed actor's position plus an offset (its x mirrored when
// that actor is flipped), damped by the actor's speed, and cancels the
// gravity the actor's mover applies. Nothing happens until the owning
// behaviour names the actor to follow and switches the follow on; the
// action never finishes by itself.
//
// AIFollowActorAction_Template's fields: the action base's, then offset
// (Vec3d), a second offset (Vec3d, not used by the action), stiffness,
// damping, face movement (int; the actor faces the way it is pulled).
//
// Main thread only; nothing is allocated per frame.
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class PhysComponent;

class AIFollowActorAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIFollowActorAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIFollowActorAction_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    Vec3d m_offset;
    Vec3d m_offset2; // read and kept; the action does not use it
    f32 m_stiffness = 0.f;
    f32 m_damping = 0.f;
    i32 m_faceMovement = 1;
};

class AIFollowActorAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIFollowActorAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    // The base's, then the template's offset copied and the physics cached.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void update(f32 dt) override;

    // --- added here, in slot order ---
    // The followed actor's position plus the offset (its x negated when that
    // actor is flipped); the actor's own position while it follows nobody.
    virtual Vec3d getFollowPos() const;

    Actor* getFollowActor() const { return m_followActor.getActor(); }
    void setFollowActor(const Actor* actor) { m_followActor.setActor(actor); }
    void setFollowActive(int on) { m_followActive = on ? 1 : 0; }
    const Vec3d& getOffset() const { return m_offset; }

    ActorRef m_followActor; // written by the owning behaviour
    i32 m_followActive = 0; // written by the owning behaviour; nothing happens while 0

protected:
    const AIFollowActorAction_Template& followTemplate() const;

    PhysComponent* m_anyPhysComponent = nullptr;
    Vec3d m_offset;
    Vec3d m_prevPos;
};

} // namespace ZOK
