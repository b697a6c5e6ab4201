#pragma once
// A polyline component for platforms made of a tree of hinged bones:
// branches, planks and bridges that bend under the characters on them,
// swing when hit, blown or pushed by passing characters, squash under
// landings and spring back.
//
// Each hinge is a skeleton bone whose extra angle the component computes
// every update and adds to the bone's local angle (and whose scale takes
// the squash); a hinge's target angle comes from the weights on its child
// hinges, a damped spring drives the angle towards it. Platforms are
// animation polylines whose users weigh on one hinge and tilt and squash
// it; moving polylines push the hinge of the point a character moves
// through. Unless the data says otherwise, every hinge and platform gets a
// polyline of its own with a phantom, for hits.
//
// Angles and torques are counter-clockwise positive, as bone angles are.
// Positions of bones are those of the last animation step (the pose is
// sampled afresh before the update). Bone indexes from data are checked
// against the pose's bones, parent walks are bounded by the hinge count.
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/math/Angle.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

class HingePlatformComponent_Template;
struct AnimBoneDyn;

class HingePlatformComponent : public PolylineComponent {
    ZOK_DECLARE_CLASS_CRC(HingePlatformComponent, PolylineComponent)
    ZOK_DECLARE_CREATE_NEW(HingePlatformComponent, MemoryId::mId_ConfigTemplate)

public:
    typedef SafeArray<u32, 8, MemoryId::mId_SafeArray> IndexList;

    // One hinge, in template order.
    struct HingeBone {
        u32 m_boneIndex = NoIndex;
        u32 m_leafIndex = NoIndex; // its leaf record (hinges without children)
        u32 m_parentBoneIndex = NoIndex;
        u32 m_parentHingeIndex = NoIndex;
        f32 m_targetAngle = 0.f;
        f32 m_angle = 0.f; // added to the bone's local angle
        f32 m_angularSpeed = 0.f;
        Vec2d m_squashScale = Vec2d(1.f, 1.f); // the platform squash drives x
        Vec2d m_localGravity;                  // gravity in the bone's frame
        Vec2d m_lastStart;                     // the bone at the last animation step
        Vec2d m_lastEnd;
        Vec2d m_lastAnimatedEnd; // the end without the hinge's own angle
        i32 m_hasBone = 0;       // the bone exists in the pose
        IndexList m_children;
        ProceduralPolyline* m_polyline = nullptr; // own polyline and phantom, or null
    };
    // A hinge without children, with the local angles of its bone chain
    // (the leaf's bone, its parent, ... the root) of this update.
    struct Leaf {
        u32 m_hingeIndex = NoIndex;
        IndexList m_bones;
        SafeArray<f32, 8, MemoryId::mId_SafeArray> m_angles;
    };
    struct Platform {
        u32 m_boneIndex = NoIndex;
        u32 m_weightBoneIndex = NoIndex;
        u32 m_hingeIndex = NoIndex;       // hinge of m_bone: takes the squash
        u32 m_weightHingeIndex = NoIndex; // hinge of m_weightBone: takes weight and tilt
        f32 m_squashSpeed = 0.f;
        f32 m_targetSquash = 1.f;
        ProceduralPolyline* m_polyline = nullptr; // own polyline and phantom, or null
    };
    typedef Vector<HingeBone, MemoryId::mId_Vector> HingeList;
    typedef Vector<Leaf, MemoryId::mId_Vector> LeafList;
    typedef Vector<Platform, MemoryId::mId_Vector> PlatformList;

    HingePlatformComponent();
    // clear().
    ~HingePlatformComponent() override;

    // Gravity, then leaf angles, weights, targets, moving polylines, wind,
    // torques, platforms and the spring; the bones take the angles.
    void Update(f32 dt) override;
    void validate(int& valid) override { valid = 1; }
    void onBecomeActive() override;
    void onBecomeInactive() override;
    // The base, then the hinges, leaves, platforms and the hinge order.
    void readModel() override;
    // The base handling, then the push of a landing or grab on a platform.
    void processNewUser(EventStickOnPolyline* event) override;
    void processNewHanging(EventHanging* event) override;
    void processPhysBodyForceEvent(EventForceTransfer* event) override;
    void processHitStim(HitStim* hit) override;
    // The base's polylines, then updateHinges.
    void processAnimUpdated(EventAnimUpdated* event) override;
    // Not blocked when a contact touches a hinge's own polyline.
    void processQueryBlockHits(EventQueryBlocksHits* event) override;

    // Everything readModel built, then the base's clear.
    void clear();

    // A force at a world point of a platform: its x in the leaf's frame
    // pushes the squash, its y the tilt of the weight hinge.
    void applyForceOnPlatform(const Vec2d& position, const Vec2d& force, f32 tiltAngle,
                              const ProceduralPolyline* procPolyline, u32 platformIndex);
    // The platform of that polyline when the edge is one of its edges, with
    // the polyline; NoIndex otherwise.
    u32 findPlatformAtEdge(const ObjectRef& polyline, u32 edgeIndex, const ProceduralPolyline*& procPolyline) const;
    // A landing or a grab at a point of a platform: the user's speed x weight
    // x the point's two factors.
    void landOnPlatform(u32 platformIndex, const ProceduralPolyline* procPolyline, u32 edgeIndex, const Vec2d& at,
                        const Vec2d& speed, f32 weight);
    // The first hinge on that bone, or NoIndex.
    u32 findHingeDataFromBoneIndex(u32 boneIndex) const;
    // The template platform of that animation polyline, or NoIndex.
    u32 findPlatformDataFromPolylineRef(const StringID& polyline) const;
    // A vector of the actor's frame turned into the leaf bone's frame.
    Vec2d transformVectorToLocalLeaf(const Vec2d& v, u32 leafIndex) const;

    const HingeList& getHinges() const { return m_hinges; }
    HingeList& getHinges() { return m_hinges; }
    const LeafList& getLeaves() const { return m_leaves; }
    const PlatformList& getPlatforms() const { return m_platforms; }
    PlatformList& getPlatforms() { return m_platforms; }
    // Children before parents, each hinge once.
    const IndexList& getHingeOrder() const { return m_order; }
    const SafeArray<f32, 8, MemoryId::mId_SafeArray>& getWeights() const { return m_weights; }
    const SafeArray<f32, 8, MemoryId::mId_SafeArray>& getTorques() const { return m_torques; }

    // --- steps of Update, in order (on a built model of its template) ---
    void storeLeafLocalAngle();
    void calculateCurrentWeights();
    void calculateTargetAngle();
    void updateMovingPolylines();
    void addForces();
    void applyForces(f32 dt);
    void updatePlatforms(f32 dt);
    void updateTransforms(f32 dt);
    // The animation step: own polylines follow the bones and the platform
    // points, bone ends moved by the animation kick their hinges.
    void updateHinges();

private:
    const HingePlatformComponent_Template* getHingeTemplate() const;
    // The records and own polylines readModel built.
    void freeModel();
    // Built, and built from a template of the same record counts (the
    // steps index the template's records by the built ones).
    bool matchesTemplate() const;
    AnimBoneDyn* hingeBone(const HingeBone& hinge) const;
    // The hinge (with leaf and bone) that a platform tilts, or null.
    HingeBone* tiltedHinge(u32 platformIndex);
    // The hinge whose bone drives point i of a polyline, or NoIndex.
    u32 hingeOfPoint(const ProceduralPolyline* procPolyline, u32 i) const;
    void processMovingPolyline(const ProceduralPolyline* procPolyline, f32 pushFactor);
    void orderBonesRecursive(u32 hingeIndex, SafeArray<u8, 8, MemoryId::mId_SafeArray>& visited);
    ProceduralPolyline* createOwnPolyline(const StringID& name, const Vec2d* points, u32 count);
    void deleteOwnPolyline(ProceduralPolyline* procPolyline);
    void refreshOwnPolyline(ProceduralPolyline* procPolyline);
    // The hinge or platform whose own polyline has that reference.
    u32 findHingeFromOwnPolyline(const ObjectRef& ref) const;
    u32 findPlatformFromOwnPolyline(const ObjectRef& ref) const;
    // A world vector turned into the leaf's frame (minus the actor's angle,
    // then the leaf's chain).
    Vec2d toLeaf(const Vec2d& worldVector, u32 leafIndex) const;
    // The angle (0 to pi) of a lever in the leaf's frame with its x axis,
    // and its side: +1 for a positive y, else -1. False for a zero lever.
    bool leverAngle(const Vec2d& worldLever, u32 leafIndex, f32& angle, f32& side) const;

    HingeList m_hinges;
    LeafList m_leaves;
    PlatformList m_platforms;
    IndexList m_order;
    SafeArray<f32, 8, MemoryId::mId_SafeArray> m_weights;
    SafeArray<f32, 8, MemoryId::mId_SafeArray> m_torques;
    Vec2d m_gravityDir;
    f32 m_lastDt;
};

class HingePlatformComponent_Template : public PolylineComponent_Template {
    ZOK_DECLARE_CLASS_CRC(HingePlatformComponent_Template, PolylineComponent_Template)
    ZOK_DECLARE_CREATE_NEW(HingePlatformComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    // One hinge bone; fields in file order.
    struct HingeBoneData {
        HingeBoneData();
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        StringID m_bone;
        StringID m_endBone; // stored, not read
        Angle m_minAngle;
        Angle m_maxAngle;
        f32 m_extraFactor; // stored, not read
        f32 m_resistance;  // weight imbalance ignored; also damps wind and hits
        f32 m_hitFactor;
        f32 m_windFactor;
        f32 m_forceFactor; // stored, not read
        f32 m_stiffness;
        f32 m_damping;
        f32 m_animImpulse;
        i32 m_noScale;
        i32 m_noCollision;
        i32 m_stiffnessByAngle;
        Angle m_stiffnessAngleMin;
        Angle m_stiffnessAngleMax;
        f32 m_stiffnessAtMax;
        i32 m_stiffnessOnlyAway;
        i32 m_clampTarget;
    };
    // One platform; fields in file order.
    struct PlatformData {
        PlatformData();
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        StringID m_polyline;
        StringID m_bone;       // its hinge takes the squash
        StringID m_weightBone; // its hinge takes the weight and the tilt
        Angle m_tiltAngle;
        f32 m_squashWeightMin;
        f32 m_squashAtMin;
        f32 m_squashWeightMax;
        f32 m_squashAtMax;
        f32 m_squashMin;
        f32 m_squashStiffness;
        f32 m_squashDamping;
        f32 m_tiltWeightMin;
        i32 m_noCollision;
        f32 m_hitImpulse;
        i32 m_downHitsOnly;
    };
    // An animation polyline whose passing characters push the hinges.
    struct MovingPolylineData {
        MovingPolylineData() : m_polyline(), m_pushResistance(0.f), m_pushFactor(100.f) {}
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        StringID m_polyline;
        f32 m_pushResistance;
        f32 m_pushFactor;
    };
    typedef Vector<HingeBoneData, MemoryId::mId_Vector> HingeBoneList;
    typedef Vector<PlatformData, MemoryId::mId_Vector> PlatformDataList;
    typedef Vector<MovingPolylineData, MemoryId::mId_Vector> MovingPolylineList;

    // The base record, then hinges, platforms and moving polylines.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return HingePlatformComponent::GetClassCRCStatic(); }

    HingeBoneList m_hingeBones;
    PlatformDataList m_platforms;
    MovingPolylineList m_movingPolylines;
};

} // namespace ZOK
