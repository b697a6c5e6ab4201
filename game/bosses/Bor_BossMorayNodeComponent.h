#pragma once
// A node of a snake's path (Bor_SnakeAIComponent). A node actor carries this
// component and a LinkComponent whose children name the nodes that may
// follow it. The head turns around a node through a quadratic curve whose
// width is the node actor's x scale (its radius), then runs straight to the
// next node's arrival point. Reaching a node sends the node's configured
// Bor_EventBossMorayNodeReached to the snake and to the node's children.
//
// Bor_BossMorayNodeComponent_Template's record: the event (one object group
// holding its own record), then one float (default 1.0) that the data keep
// and no behaviour reads. No instance data. Nodes are never updated or
// drawn.
//
// Child lists hold 64 nodes: a node with more links takes its first 64 and
// ignores the rest.
//
// Main thread only.
#include "core/container/FixedArray.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "game/events/Bor_BossEvents.h"

namespace ZOK {

class Actor;
class ChildEntry;
class LinkComponent;

class Bor_BossMorayNodeComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BossMorayNodeComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BossMorayNodeComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Bor_EventBossMorayNodeReached m_event;
    f32 m_unused = 1.f; // kept in the data, read by nobody
};

class Bor_BossMorayNodeComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BossMorayNodeComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BossMorayNodeComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 MaxChildren = 64;
    // The curves are walked in this many chords.
    static constexpr u32 CurveSteps = 1000;

    // A linked node and the link that leads to it.
    struct NodeData {
        Bor_BossMorayNodeComponent* m_node = nullptr;
        const ChildEntry* m_entry = nullptr;
    };
    typedef FixedArray<NodeData, MaxChildren> NodeList;
    typedef FixedArray<Bor_BossMorayNodeComponent*, MaxChildren> NodeComponentList;

    // One step of travel from a start node toward a target node, knowing
    // the node the head came from (if any): the curve around the start node
    // (only with a previous node), then the straight part.
    class Segment {
    public:
        Segment(const Actor* previous, const Actor* start, const Actor* target);
        // False with pos set while the distance falls inside the segment;
        // true with the segment's length taken off the distance once it goes
        // past the arrival point (pos untouched).
        bool getPosAtDist(f32& distance, Vec3d& pos) const;
        // The same with the curve's length computed once (setCurveLength).
        bool getPosAtDistCached(f32& distance, Vec3d& pos, f32 curveLength) const;
        // The length of the curve around the start node (0 without one).
        f32 computeCurveLength() const;
        Vec3d getCurvePoint(f32 t) const;

        i32 m_hasPrevious = 0;
        Vec3d m_entry;
        Vec3d m_start;
        Vec3d m_exit;
        Vec3d m_arrival;
        Vec3d m_direction; // outgoing, z = 0
        f32 m_startRadius = 0.f;
        f32 m_straightLength = 0.f; // may be negative: nodes closer than their radii

    private:
        bool walk(f32& distance, Vec3d& pos, f32 knownCurveLength) const;
    };

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return false; }
    void SerializeImpl(CSerializerObject*, ESerializeFlags) override {}
    void onActorLoaded(Pickable::HotReloadType type) override;

    // Builds the segment (previous, this node's actor, next) and samples it.
    bool move(const Actor* previous, const Actor* next, f32& distance, Vec3d& pos) const;
    // Sends the node's event to the snake, then to the node's children.
    void onNodeReached(Actor* snake);
    // The linked nodes with their links, in link order (first 64).
    static void getChildNodes(const LinkComponent* link, NodeList& out);
    // The linked node components, walking the related actors (first 64).
    static void getChildNodes(const LinkComponent* link, NodeComponentList& out);

    LinkComponent* getLinkComponent() const { return m_link; }
    const Bor_BossMorayNodeComponent_Template* getNodeTemplate() const;

private:
    LinkComponent* m_link = nullptr;
};

} // namespace ZOK
