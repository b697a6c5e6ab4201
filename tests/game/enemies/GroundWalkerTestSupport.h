#pragma once
// A walker for the ground behaviours' tests: the real mover on real
// polylines, an AI component that makes the template's behaviour current
// and counts the behaviour ends it is told of, and a target actor.
#include <gtest/gtest.h>

#include "engine/actors/Actor.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/ai/FactionManager.h"
#include "tests/gameplay/ai/AITestSupport.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace walkertest {

using namespace ZOK;

class CountingAI : public aitest::RecAIComponent {
    ZOK_DECLARE_CLASS_CRC(CountingAI, aitest::RecAIComponent)
    ZOK_DECLARE_CREATE_NEW(CountingAI, MemoryId::mId_ConfigTemplate)

public:
    void onBehaviorFinished() override { ++finished; }
    int finished = 0;
};
class CountingAI_Template : public aitest::RecAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(CountingAI_Template, aitest::RecAIComponent_Template)

public:
    ActorComponent* createComponent() const override { return CountingAI::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return CountingAI::GetClassCRCStatic(); }
};

class WalkerFixture : public movertest::MoverFixture {
protected:
    void SetUp() override {
        MoverFixture::SetUp();
        registerEvents(m_actors.getEventsFactory());
        // Factions 0 (the hero's) and 1 (the walkers') are enemies.
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(2);
        for (u32 a = 0; a < 2; ++a)
            for (u32 b = 0; b < 2; ++b)
                rows[a].m_relations.push_back(0);
        rows[0].m_relations[1] = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        rows[1].m_relations[0] = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        m_factions.setRelations(rows);
        m_aiTpl.m_faction = 1;
    }
    void TearDown() override {
        m_ai = nullptr;
        clearAll();
        MoverFixture::TearDown();
    }
    // The walker standing at x on the polylines made so far (stuck at once
    // when there is ground under it), facing right, its behaviour made from
    // tpl (which the component template then owns).
    template <class B>
    B* walker(TemplateAIBehavior* tpl, f32 x, f32 groundY = 0.f, bool stick = true) {
        delete m_aiTpl.m_behavior;
        m_aiTpl.m_behavior = tpl;
        mover(Vec2d(x, groundY + 1.f));
        m_moverActor->onBecomeActive();
        if (stick)
            m_mover->forceFindStickEdge();
        m_ai = zoktest::addLoadedComponent<CountingAI>(*m_moverActor, m_aiTpl);
        return DynamicCast<B>(m_ai->getCurrentBehavior());
    }
    // An actor of that faction in the AI registry at at.
    Actor* other(Vec2d at, u32 faction = 0) {
        Actor* a = new Actor();
        a->setPos(Vec3d(at.x, at.y, 0.f));
        a->onBecomeActive();
        m_owners.push_back(a);
        if (AIData* data = m_registry.addActor(ActorRef(a), DepthRange(0.f)))
            data->m_faction = faction;
        return a;
    }
    static bool walkingLeft(const AIBehavior* b, AIAction* move) {
        (void)b;
        const AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(move);
        return walk && walk->isWalkingLeft();
    }
    static void setWalkLeft(AIAction* move, bool left) {
        if (AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(move))
            walk->setWalkLeft(left ? 1 : 0);
    }

    FactionManager m_factions;
    AIManager m_registry;
    CountingAI_Template m_aiTpl;
    CountingAI* m_ai = nullptr;
};

} // namespace walkertest
