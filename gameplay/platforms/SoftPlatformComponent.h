#pragma once
// Turns an animated actor into a soft platform: each template body sits on
// a skeleton bone (or, with a trailing "*" on the name, on the bone's end),
// named bone pairs become constraints. Each frame static bodies follow the
// animation, constraint rest lengths follow the animated bone distances,
// and bones carrying a moving body are re-aimed so the drawn skeleton bends
// with the simulated bodies.
//
// Skeleton space: the actor's local frame with y down, divided by the
// actor's x scale. The bone order is built once, at readModel; a skeleton
// that changes later is not picked up (the bone walks stay bounded by the
// current bone count). Main thread only.
#include <string>

#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class SoftPlatform;
struct AnimBoneDyn;

class SoftPlatformComponent_Template;

class SoftPlatformComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SoftPlatformComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SoftPlatformComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 NoIndex = 0xFFFFFFFFu;

    struct BodyData {
        StringID m_boneId;         // of the template's name, asterisk included
        u32 m_boneIndex = NoIndex; // in the current skeleton
        i32 m_useBoneEnd = 0;      // the body sits at the bone's end
    };
    struct BoneOrderEntry {
        u32 m_bodyIndex = NoIndex; // the body on this bone's start
        u32 m_boneIndex = NoIndex;
        u32 m_parentEntry = NoIndex; // entry of the parent bone; none for a root
        Vec2d m_endPos;              // this frame, skeleton space
        f32 m_angle = 0.f;           // this frame, skeleton space
    };
    typedef SafeArray<BodyData, 8, MemoryId::mId_Gameplay> BodyList;
    typedef SafeArray<BoneOrderEntry, 8, MemoryId::mId_Gameplay> BoneOrder;

    SoftPlatformComponent();
    ~SoftPlatformComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;
    void onResourceReady() override;
    void validate(int& valid) override { valid = 1; }

    // --- added virtual operations ---
    virtual void readModel();
    // A plain SoftPlatform; the swinging rope makes a SwingSoftPlatform.
    virtual void createSoftPlatform();
    virtual void processAnimUpdated();

    // The first body on that bone name (a trailing "*": its end); NoIndex
    // when none.
    u32 findBodyIndex(const std::string& name) const;
    void clear();
    void updateConstraints();
    void updateTransforms();
    void updateBodyBone(BoneOrderEntry& entry);
    void updatePhysBodyRotations();
    void syncPhysWithAnim();

    SoftPlatform* getSoftPlatform() const { return m_softPlatform; }
    const BodyList& getBodies() const { return m_bodies; }
    const BoneOrder& getBoneOrder() const { return m_boneOrder; }
    i32 isModelRead() const { return m_modelRead; }
    i32 isResetPending() const { return m_resetPending; }
    const SoftPlatformComponent_Template* getSoftTemplate() const;

    // The skeleton-space helpers (y down).
    static Vec2d skelTurn(const Vec2d& v, f32 angle);
    static f32 skelAngleOf(const Vec2d& unit);

protected:
    // The body's bone point (end or start) in world space; false without one.
    bool getBodyBonePoint(u32 body, Vec2d& out) const;
    // World to skeleton space with this frame's transform.
    Vec2d toSkeleton(const Vec2d& p) const;
    void orderBonesRecursive(u32 bone, SafeArray<u8, 8, MemoryId::mId_Gameplay>& visited,
                             SafeArray<u32, 8, MemoryId::mId_Gameplay>& entryOf);

    AnimLightComponent* m_animLight;
    SoftPlatform* m_softPlatform; // owned
    BodyList m_bodies;
    BoneOrder m_boneOrder;
    i32 m_modelRead;
    i32 m_resetPending;
    // This frame's world-to-skeleton transform.
    Vec2d m_skelOrigin;
    Vec2d m_skelX;
    Vec2d m_skelY;
    f32 m_skelScale;
};

// Bodies, constraints, the five force factors, the game material, the
// polyline switch; serialised in that order.
class SoftPlatformComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(SoftPlatformComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SoftPlatformComponent_Template, MemoryId::mId_Factory)

public:
    // Serialised: bone name, static, gravity, wind, use bone angle, angle
    // offset.
    struct BodyData {
        std::string m_boneName;
        f32 m_gravityMultiplier = 1.f;
        f32 m_windMultiplier = 1.f;
        Angle m_angleOffset;
        i32 m_static = 0;
        i32 m_useBoneAngle = 0;
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    };
    struct ConstraintData {
        std::string m_boneA;
        std::string m_boneB;
        Angle m_minAngle;
        Angle m_maxAngle;
        f32 m_minLengthOffset = 0.f;
        f32 m_maxLengthOffset = 0.f;
        f32 m_stiffness = 1.f;
        f32 m_damping = 0.f;
        i32 m_limitAngle = 0;
        i32 m_limitLength = 0;
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    };

    SoftPlatformComponent_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return SoftPlatformComponent::GetClassCRCStatic(); }

    Vector<BodyData, MemoryId::mId_Vector> m_bodies;
    Vector<ConstraintData, MemoryId::mId_Vector> m_constraints;
    f32 m_weightFactor = 1.f;
    f32 m_landForceFactor = 1.f;
    f32 m_hitForceFactor = 1.f;
    f32 m_impulseFactor = 1.f;
    f32 m_movingPolylineForceFactor = 0.f;
    Path m_gameMaterial;
    i32 m_usePolyline = 0;
};

} // namespace ZOK
