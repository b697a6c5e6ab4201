#pragma once
// Bends a chain of bones of the actor's animation along the path its
// origin has just travelled, so that a long body follows its head: each
// bone points at the place the path had reached the chain's length so far
// behind the head.
//
// Template record: the bone names, head end first. The sampling step (0.1)
// is not part of the record.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "gameplay/sequence/TrajectoryProvider.h"

namespace ZOK {

class AnimLightComponent;
class DeformOnTrajectoryComponent_Template;

class DeformOnTrajectoryComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DeformOnTrajectoryComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DeformOnTrajectoryComponent, MemoryId::mId_Factory)

public:
    struct Bone {
        i32 m_index = -1;
        f32 m_length = 0.f;
    };

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void onBecomeActive() override;
    // Records the origin, then bends the chain. Bones whose pose is not
    // evaluated yet (the first frames after a load) are measured here.
    void Update(f32 dt) override;

    void initBones();
    void initTrajectory();
    void placeBonesOnTrajectory();

    const Vector<Bone>& getBones() const { return m_bones; }
    const TrajectoryProvider& getTrajectory() const { return m_trajectory; }
    const DeformOnTrajectoryComponent_Template* getDeformTemplate() const;

private:
    // The animation's world bones again from the local angles written here.
    void recomputePose();
    bool bonesMeasured() const;

    AnimLightComponent* m_anim = nullptr;
    Vector<Bone> m_bones;
    TrajectoryProvider m_trajectory;
    i32 m_trajectoryReady = 0;
};

class DeformOnTrajectoryComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DeformOnTrajectoryComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DeformOnTrajectoryComponent_Template, MemoryId::mId_Factory)

public:
    static constexpr f32 Step = 0.1f;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return DeformOnTrajectoryComponent::GetClassCRCStatic(); }

    Vector<StringID> m_boneNames;
};

} // namespace ZOK
