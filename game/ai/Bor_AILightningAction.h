#pragma once
// A lightning bolt stretched between two bones: the actor (a timed spawner
// AI, bound to a parent) places the bolt it spawned at its own bone,
// turned toward the parent's bone and scaled so that its length at scale 1
// reaches it, and hits at either end every frame as the template asks.
// Without a parent (or an end point) the bolt sits at the start with the
// actor's angle and hits nothing. A bolt length of 0 is not stretched.
// Without a timed spawner AI the action ends at once.
//
// Bor_AILightningAction_Template's fields, after the action's: start bone,
// end bone, bolt length, angle offset, hit level (1), hit type (4), hit at
// start, hit at end, start hit radius (1.5), end hit radius (0.5), start
// hit offset, end hit offset.
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class TimedSpawnerAIComponent;

class Bor_AILightningAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AILightningAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AILightningAction_Template, MemoryId::mId_Factory)

public:
    Bor_AILightningAction_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    StringID m_startBone;
    StringID m_endBone;
    f32 m_boltLength; // 0: not stretched
    Angle m_angleOffset;
    u32 m_hitLevel;
    u32 m_hitType;
    i32 m_hitAtStart;
    i32 m_hitAtEnd;
    f32 m_startHitRadius;
    f32 m_endHitRadius;
    Vec2d m_startHitOffset;
    Vec2d m_endHitOffset;
};

class Bor_AILightningAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AILightningAction, AIAction)

public:
    static constexpr u32 NoBone = 0xFFFFFFFFu;

    Bor_AILightningAction();
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void update(f32 dt) override;

    // The bolt placed (and the end hits sent) for this frame.
    void placeBolt();

    void setBolt(const ObjectRef& bolt) { m_bolt = bolt; }
    void setParent(const ObjectRef& parent) { m_parent = parent; }
    const ObjectRef& getBolt() const { return m_bolt; }
    TimedSpawnerAIComponent* getSpawner() const { return m_spawner; }
    // The last placement: the start, the end, the scale (1 when not
    // stretched) and the hits sent.
    const Vec3d& getLastStart() const { return m_lastStart; }
    const Vec3d& getLastEnd() const { return m_lastEnd; }
    f32 getLastScale() const { return m_lastScale; }
    u32 getHitsSent() const { return m_hitsSent; }

private:
    void hitAt(const Vec2d& pos, f32 radius);

    ObjectRef m_parent;
    ObjectRef m_bolt;
    u32 m_startBoneIndex;
    u32 m_endBoneIndex;
    TimedSpawnerAIComponent* m_spawner;
    Vec3d m_lastStart;
    Vec3d m_lastEnd;
    f32 m_lastScale;
    u32 m_hitsSent;
};

} // namespace ZOK
