#pragma once
// The camera of boss fights, on an actor the level moves along a path: it
// looks at a bone of the actor's animation (or at the actor) from a depth,
// with an offset in the plane. The path nodes the actor reaches
// (Bor_EventNodeReached) make it main or release it and ease the depth and
// the offset to new values through logistic curves. The limiter query goes
// to its actor.
//
// Template record: the base camera's, then boneName (StringID). No instance
// record.
//
// Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/camera/BaseCameraComponent.h"
#include "engine/curves/BaseCurveParams.h"

namespace ZOK {

class AnimLightComponent;
class Bor_BossCameraComponent_Template;
class Bor_EventNodeReached;

class Bor_BossCameraComponent : public BaseCameraComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BossCameraComponent, BaseCameraComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BossCameraComponent, MemoryId::mId_Factory)

public:
    static constexpr f32 DefaultDepth = 10.f;

    Bor_BossCameraComponent() {}
    ~Bor_BossCameraComponent() override {}

    bool needsUpdate() const override { return true; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override {}
    // The base's registration, the node event, the bone name and the
    // animation component; no transition runs.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The bone's index, once the animation is there.
    void onResourceReady() override;
    // Both transitions end; depth 10, offset zero.
    void onCheckpointLoaded() override;
    void Update(f32 dt) override;
    void onEvent(Event* event) override;

    // To its actor.
    void onCameraEvent(Event* event) override;
    // The bone's (or the actor's) position plus the offset, the depth added
    // to z.
    Vec3d getCameraPosition() const override;
    f32 getDepth() const override { return m_depth; }

    void processNodeReached(const Bor_EventNodeReached* event);

    const Vec2d& getOffset() const { return m_offset; }
    const BoneID& getBone() const { return m_bone; }
    bool isDepthTransitionRunning() const { return m_depthTime < m_depthDuration; }
    bool isOffsetTransitionRunning() const { return m_offsetTime < m_offsetDuration; }
    const Bor_BossCameraComponent_Template* getBossCameraTemplate() const;

private:
    AnimLightComponent* m_animLightComponent = nullptr;
    BoneID m_bone;
    LogisticParams m_depthCurve;
    f32 m_depthTime = 0.f;
    f32 m_depthDuration = 0.f;
    f32 m_depth = DefaultDepth; // in front of the target
    LogisticParams m_offsetCurve;
    f32 m_offsetTime = 0.f;
    f32 m_offsetDuration = 0.f;
    Vec2d m_offsetStart = Vec2d(0.f, 0.f);
    Vec2d m_offsetDir = Vec2d(0.f, 0.f); // unit
    Vec2d m_offset = Vec2d(0.f, 0.f);
};

class Bor_BossCameraComponent_Template : public BaseCameraComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BossCameraComponent_Template, BaseCameraComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BossCameraComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_BossCameraComponent::GetClassCRCStatic(); }

    StringID m_boneName; // the bone to look at; invalid: the actor
};

} // namespace ZOK
