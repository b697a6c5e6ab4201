#pragma once
// Holds the actor on a bone of another actor (the owning behaviour names
// it): over m_blendTime the actor slides from where it is onto the bone,
// then stays on it, facing the way it moved. The actor's other components
// are told of each move and its physics of the forced move. Nothing happens
// while the target or its bone is missing; it never finishes by itself.
//
// AIStickBoneAction_Template's fields: the action base's, then bone name,
// use bone end (int; the bone's end point instead of its start), blend
// time (seconds). No animation by default.
//
// Main thread only.
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class PhysComponent;

class AIStickBoneAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIStickBoneAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIStickBoneAction_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    StringID m_boneName;
    i32 m_useBoneEnd = 0;
    f32 m_blendTime = 0.1f;
};

class AIStickBoneAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIStickBoneAction, AIAction)

public:
    static constexpr u32 NoBone = 0xFFFFFFFFu;

    IRTTIObject* CreateNewObject() const override { return nullptr; }
    // The base's, then the physics cached.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The blend restarted and the bone looked up on the target's animation.
    void onActivate() override;
    void update(f32 dt) override;

    void setTargetActor(const Actor* actor) { m_targetActor.setActor(actor); }
    u32 getBoneIndex() const { return m_boneIndex; }
    f32 getBlendTimer() const { return m_blendTimer; }

    ActorRef m_targetActor; // written by the owning behaviour

protected:
    const AIStickBoneAction_Template& boneTemplate() const;

    PhysComponent* m_anyPhysComponent = nullptr;
    f32 m_blendTimer = 0.f;
    u32 m_boneIndex = NoBone;
};

} // namespace ZOK
