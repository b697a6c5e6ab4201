#pragma once
// A small world for the Grumbels' behaviours: the mover on real polylines
// with game materials (movertest::MaterialMoverFixture), the AI registry, a
// faction table in which the Grumbels (faction 1) attack the hero (faction
// 0) and turn away from faction 2, and an AI component that holds the
// behaviour under test and counts the ends it hears.
#include <gtest/gtest.h>

#include "engine/events/FluidEvents.h"
#include "engine/physics/PhysShapes.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tests/gameplay/ai/AITestSupport.h"
#include "tests/gameplay/physics/MaterialMoverTestSupport.h"

namespace grumbeltest {

using namespace ZOK;

// Counts the behaviour ends it is told of.
class EndCountingAIComponent : public aitest::RecAIComponent {
    ZOK_DECLARE_CLASS_CRC(EndCountingAIComponent, aitest::RecAIComponent)
    ZOK_DECLARE_CREATE_NEW(EndCountingAIComponent, MemoryId::mId_ConfigTemplate)

public:
    void onBehaviorFinished() override {
        ++ends;
        AIComponent::onBehaviorFinished();
    }
    int ends = 0;
};
class EndCountingAIComponent_Template : public aitest::RecAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(EndCountingAIComponent_Template, aitest::RecAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(EndCountingAIComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return EndCountingAIComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return EndCountingAIComponent::GetClassCRCStatic(); }
};

class GrumbelFixture : public movertest::MaterialMoverFixture {
protected:
    static constexpr u32 HeroFaction = 0;
    static constexpr u32 GrumbelFaction = 1;
    static constexpr u32 AvoidedFaction = 2;

    void SetUp() override {
        MaterialMoverFixture::SetUp();
        registerEvents(m_actors.getEventsFactory());
        m_actors.getEventsFactory().RegisterObject<EventSwiming>();
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(4);
        for (u32 a = 0; a < 4; ++a)
            for (u32 b = 0; b < 4; ++b)
                rows[a].m_relations.push_back(0);
        rows[GrumbelFaction].m_relations[HeroFaction] = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        rows[GrumbelFaction].m_relations[AvoidedFaction] = 8;
        m_factions.setRelations(rows);
        m_aiTpl.m_faction = GrumbelFaction;
    }
    void TearDown() override {
        m_component = nullptr;
        m_phantom = nullptr;
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        m_phantoms.clear();
        MaterialMoverFixture::TearDown();
    }
    // The actor of the behaviour at pos (stuck to the ground below when
    // stick), with a phantom of its own when asked; the behaviour current.
    template <class Behavior>
    Behavior* grumbel(TemplateAIBehavior* tpl, const Vec2d& pos, bool stick = true, bool phantom = false) {
        delete m_aiTpl.m_behavior;
        m_aiTpl.m_behavior = tpl;
        mover(pos);
        if (stick)
            m_mover->forceFindStickEdge();
        m_phantom = nullptr;
        if (phantom) {
            m_phantomTpl.setShape(new PhysShapeCircle(0.5f));
            m_phantomTpl.m_collisionFilter = ECollisionFilter(4);
            m_phantom = zoktest::addLoadedComponent<PhantomComponent>(*m_moverActor, m_phantomTpl);
        }
        m_component = zoktest::addLoadedComponent<EndCountingAIComponent>(*m_moverActor, m_aiTpl);
        m_moverActor->onBecomeActive();
        // The phantom takes its shape at its first update.
        if (m_phantom)
            m_phantom->Update(0.f);
        return DynamicCast<Behavior>(m_component->getCurrentBehavior());
    }
    // An actor of that faction at pos in the AI registry, with a phantom
    // when asked.
    Actor* other(u32 faction, const Vec2d& pos, bool phantom = false) {
        Actor* a = new Actor();
        a->setPos(Vec3d(pos.x, pos.y, 0.f));
        a->onBecomeActive();
        m_owners.push_back(a);
        if (AIData* data = m_ai.addActor(ActorRef(a), DepthRange(0.f)))
            data->m_faction = faction;
        if (phantom) {
            PhysPhantomInitCommonInfo info;
            info.m_pos = pos;
            info.m_angle = 0.f;
            info.m_owner = a->getRef();
            info.m_shape = &m_otherShape;
            info.m_group = ECollisionGroup(CollisionGroup_Actor);
            PhysPhantom* p = m_world.allocPhantom(info);
            p->updateAABB();
            m_world.insertPhantom(p, 0.f);
            m_phantoms.push_back(p);
        }
        return a;
    }
    // Every edge of the polyline made of that material.
    void dress(PolyLine* polyline, const StringID& id) {
        polyline->getPointList().setGameMaterial(id);
        polyline->forceRecomputeData();
    }

    AIManager m_ai;
    FactionManager m_factions;
    EndCountingAIComponent_Template m_aiTpl;
    EndCountingAIComponent* m_component = nullptr;
    PhantomComponent_Template m_phantomTpl;
    PhantomComponent* m_phantom = nullptr;
    PhysShapeCircle m_otherShape{0.5f};
    std::vector<PhysPhantom*> m_phantoms;
};

} // namespace grumbeltest
