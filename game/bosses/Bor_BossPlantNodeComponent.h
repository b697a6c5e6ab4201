#pragma once
// A node of the plant boss's path. It names the animation the boss plays
// there, its play rate and the step one cycle of it carries the boss (a
// zero step makes a stationary node, played once in place), and holds the
// node-reached event it sends, to the boss and to its own linked children,
// when the boss starts it. Its next node is the first linked actor with a
// node of its own. Nodes are never updated or drawn.
//
// Bor_BossPlantNodeComponent_Template's fields: animation (invalid: the
// boss passes straight on), play rate (1), step, the node-reached event
// (one object group, the event's own fields). The instance serialises
// nothing.
//
// Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "game/events/Bor_BossEvents.h"

namespace ZOK {

class LinkComponent;

class Bor_BossPlantNodeComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BossPlantNodeComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BossPlantNodeComponent_Template, MemoryId::mId_Factory)

public:
    Bor_BossPlantNodeComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_anim;
    f32 m_playRate = 1.f;
    Vec2d m_step = Vec2d(0.f, 0.f);
    Bor_EventNodeReached m_nodeReached;
};

class Bor_BossPlantNodeComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BossPlantNodeComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BossPlantNodeComponent, MemoryId::mId_Factory)

public:
    Bor_BossPlantNodeComponent() = default;

    void onActorLoaded(Pickable::HotReloadType type) override;
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return false; }

    const Bor_BossPlantNodeComponent_Template* getNodeTemplate() const;

    Bor_BossPlantNodeComponent* getNextNode() const;
    // The boss's cycles to cover delta: see the .cpp. exact, when given,
    // says whether whole cycles cover it.
    f32 getRawCycleCount(const Vec2d& delta, int* exact) const;
    static f32 rawCycleCount(const Vec2d& step, const Vec2d& delta, int* exact);
    // |raw| rounded down, or up when its fraction is above 0.97.
    static u32 getCycleCount(f32 raw);
    void onNodeReached(Actor* boss);

    // The step and the animation, or the defaults without a template.
    Vec2d getStep() const;
    StringID getAnim() const;
    f32 getPlayRate() const;
    // Either coordinate of the step more than 0.00001 away from 0.
    bool hasStep() const;

private:
    LinkComponent* m_linkComponent = nullptr; // not owned
};

} // namespace ZOK
