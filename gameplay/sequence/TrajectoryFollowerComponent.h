#pragma once
// Walks its actor along a trajectory graph from node to node, with a speed
// from the link, from the nearest pursuing player's distance, from a
// run-time override or from its template, smoothed; writes the actor's
// position, angle and facing every frame. It starts on a trigger, on its
// first update, on a node list, or at the node a trajectory spawner gives.
// It may drive a progress input of the actor's animation and play a
// per-link animation.
//
// Template record: base speed, smoothing, camera-relative, restart on a
// trigger while travelling, destroy at the end, drive the progress input,
// start by itself, apply the angle, apply the depth, pursuer range, speed at
// the range or beyond, speed at distance 0 or ahead. No instance data.
#include "core/container/SafeArray.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"
#include "gameplay/sequence/TrajectorySegment.h"

namespace ZOK {

class AnimatedComponent;
class EventTrigger;
class LinkComponent;
class TrajectoryFollowerComponent_Template;
class TrajectoryNodeComponent;

class TrajectoryFollowerComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(TrajectoryFollowerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(TrajectoryFollowerComponent, MemoryId::mId_Factory)

public:
    typedef SafeArray<ActorRef, 8, MemoryId::mId_SafeArray> NodeRefList;
    // The node steps one update takes at most: a graph whose links all
    // finish at once (a cycle of hops) holds the follower where it is.
    static constexpr u32 MaxStepsPerUpdate = 64;
    // The progress input's name hash.
    static constexpr u32 ProgressInput = 0x99057A36u;

    TrajectoryFollowerComponent() {}
    ~TrajectoryFollowerComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;

    // At the first linked actor carrying a node; nothing without one.
    void activate();
    void activate(TrajectoryNodeComponent* node);
    // Walks the list's nodes in order (nothing for an empty list).
    void activate(const NodeRefList& nodes);
    void deactivate();
    // With a node list of two or more: the list and the place turned round.
    void reverse();
    void setRuntimeSpeed(f32 speed, int immediate);

    void processTrigger(EventTrigger* event);
    TrajectoryNodeComponent* selectNextNode(TrajectoryNodeComponent* node) const;
    static TrajectoryNodeComponent* getNode(const ActorRef& ref);
    void updatePosAndAngle(f32 dt, const Vec3d& offset);

    const TrajectoryFollowerComponent_Template* getFollowerTemplate() const;
    bool isActive() const { return m_active != 0; }
    const TrajectoryData& getData() const { return m_data; }
    f32 getSpeed() const { return m_speed; }
    f32 getTargetSpeed() const { return m_targetSpeed; }
    const NodeRefList& getNodeList() const { return m_nodeList; }

    // While set the follower waits at the end of its current link.
    int m_hold = 0;

private:
    TrajectoryNodeComponent* firstLinkedNode() const;
    void faceFirstLink();

    i32 m_active = 0;
    NodeRefList m_nodeList;
    u32 m_listIndex = 0;
    TrajectoryData m_data;
    i32 m_skipProgressInput = 0;
    f32 m_speed = 0.f;
    f32 m_targetSpeed = 0.f;
    i32 m_runtimeSpeed = 0;
    i32 m_segmentStartFlip = 0;
    Vec2d m_lastCamera;
    Vec2d m_cameraOffset;
    i32 m_startOnFirstUpdate = 0;
    LinkComponent* m_link = nullptr;
    AnimatedComponent* m_animated = nullptr;
};

class TrajectoryFollowerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(TrajectoryFollowerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(TrajectoryFollowerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return TrajectoryFollowerComponent::GetClassCRCStatic(); }

    f32 m_speed = 1.f;
    f32 m_smoothing = 1.f;
    i32 m_cameraRelative = 0;
    i32 m_retrigger = 0;
    i32 m_destroyAtEnd = 0;
    i32 m_driveProgressInput = 1;
    i32 m_autoStart = 0;
    i32 m_applyAngle = 1;
    i32 m_applyDepth = 1;
    f32 m_pursuerRange = 0.f;
    f32 m_pursuerMinSpeed = 0.f;
    f32 m_pursuerMaxSpeed = 1.f;
};

} // namespace ZOK
