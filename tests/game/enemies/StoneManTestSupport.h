/*
 * Puts one stone man on a mover over flat ground and gives tests short calls to drive him. SetUp
 * fills the component template, stoneMan() turns it into a live component on the mover's actor,
 * and thrower() then reaches his roam behaviour. From there step() advances mover and component
 * together, while send() and its wrappers feed events to the same actor. Boulders made by
 * launched() belong to the fixture and are deleted in TearDown.
 */
#pragma once
// A stone man on the creature fixture's ground: its throwing cycle as its
// roam, with recording actions (two launches), a plain and a with-boulder
// hit reaction, and boulders as bare actors that note what reaches them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "game/enemies/Bor_AIStoneManAttackBehavior.h"
#include "game/enemies/Bor_StoneManAIComponent.h"
#include "game/events/Bor_BossEvents.h"
#include "game/events/Bor_CreatureEvents.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace stonemantest {

using namespace ZOK;

// A boulder's stand-in: counts the dying reports of its stone man.
class BoulderEar final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (DynamicCast<Bor_EventDyingStoneMan>(e))
            ++dying;
    }
    int dying = 0;
};

class StoneManFixture : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_actors.getAIActionsFactory().RegisterObject<aitest::RecAction_Template>();
        m_hero->setPos(Vec3d(-60.f, 0.5f, 0.f));
        m_tpl.reset(new Bor_StoneManAIComponent_Template());
        m_tpl->m_faction = CreatureFaction;
        m_tpl->m_health = 60;
        // The default levels go first, so that 20 is the only damage level against the 60 points
        // of health.
        m_tpl->m_damageLevels.clear();
        m_tpl->m_damageLevels.push_back(20);
        // A borrowed pointer for the tests: the behaviour is hung into m_tpl as its roam below.
        m_throwTpl = new Bor_AIStoneManAttackBehavior_Template();
        for (AIAction_Template** slot :
             {&m_throwTpl->m_respawnBoulderAction, &m_throwTpl->m_idleAction, &m_throwTpl->m_anticipationAction,
              &m_throwTpl->m_sleepAction, &m_throwTpl->m_wakeUpAction})
            *slot = new aitest::RecAction_Template();
        m_throwTpl->m_launchActions.push_back(new aitest::RecAction_Template());
        m_throwTpl->m_launchActions.push_back(new aitest::RecAction_Template());
        m_tpl->m_roamBehavior = m_throwTpl;
        m_tpl->m_receiveHitBehavior = reactionTemplate();
        m_tpl->m_receiveHitWithBoulderBehavior = reactionTemplate();
    }
    void TearDown() override {
        m_stoneMan = nullptr;
        for (Actor* b : m_boulders)
            delete b;
        m_boulders.clear();
        CreatureFixture::TearDown();
    }
    static Bor_AIReceiveHitBehavior_Template* reactionTemplate() {
        auto* hit = new Bor_AIReceiveHitBehavior_Template();
        hit->m_receiveHitData.push_back(creaturetest::row(new Bor_AIGround_ReceiveNormalHitAction_Template()));
        hit->m_maxHitCount = 1;
        return hit;
    }
    Bor_StoneManAIComponent* stoneMan() {
        // Lines a test has drawn itself are kept; otherwise the ground runs from x -30 to 30 at
        // height 0, which leaves the hero at x -60 beyond its end.
        if (m_lines.empty())
            line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
        mover(Vec2d(0.f, 1.f));
        m_moverActor->onBecomeActive();
        m_stoneMan = zoktest::addLoadedComponent<Bor_StoneManAIComponent>(*m_moverActor, *m_tpl);
        // At most three frames for the mover to stick to the ground, ending at the first one where
        // it does. The stone man himself is not updated here, so his first Update comes with
        // step().
        for (int i = 0; i < 3 && !m_mover->isStuck(); ++i)
            m_mover->Update(1.f / 60.f);
        return m_stoneMan;
    }
    Bor_AIStoneManAttackBehavior* thrower() const {
        // Null before stoneMan() has run, and also when his roam behaviour is of another class.
        return m_stoneMan ? DynamicCast<Bor_AIStoneManAttackBehavior>(m_stoneMan->getRoamBehavior()) : nullptr;
    }
    void step(f32 dt = 1.f / 60.f) {
        // The mover goes first, so the component sees this frame's movement.
        m_mover->Update(dt);
        m_stoneMan->Update(dt);
    }
    void send(Event& e) { m_moverActor->onEvent(&e); }
    void activate(i32 on) {
        EventActivate e;
        e.setActivate(on);
        send(e);
    }
    void trigger() {
        EventTrigger e;
        e.m_activated = 1;
        send(e);
    }
    void launchCommand(u32 index) {
        Bor_EventStoneManLaunch e;
        e.m_value = index;
        send(e);
    }
    // A boulder actor, reported launched by the stone man.
    Actor* launched(BoulderEar* ear, bool active) {
        Actor* b = new Actor();
        if (active)
            b->onBecomeActive();
        // Registered before the launch is reported, so the ear also hears what is sent in answer
        // to it.
        if (ear)
            b->registerEvent(Bor_EventDyingStoneMan::GetClassCRCStatic(), ear);
        m_boulders.push_back(b);
        Bor_EventHunterBulletLaunched e;
        e.setSender(m_moverActor->getRef());
        // The boulder is named by its ref's number, which the event carries as a signed value.
        e.m_value = i32(b->getRef().getValue());
        send(e);
        return b;
    }

    std::unique_ptr<Bor_StoneManAIComponent_Template> m_tpl;
    Bor_AIStoneManAttackBehavior_Template* m_throwTpl = nullptr; // m_tpl's
    Bor_StoneManAIComponent* m_stoneMan = nullptr;
    std::vector<Actor*> m_boulders;
};

} // namespace stonemantest
