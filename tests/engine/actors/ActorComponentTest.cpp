/*
 * Checks how a component behaves on its own, and how pausing it interacts with the activation,
 * update and draw of the actor that holds it. The pause tests assemble an actor by hand with
 * addComponent, while the last test loads one from a template that it writes first. The results
 * are read from counters that the test components raise in their hooks, so the steps inside a test
 * build on the counts left by the steps before them.
 */
#include "engine/actors/ActorComponent.h"

#include <gtest/gtest.h>

#include "ActorTestSupport.h"
#include "engine/actors/Actor.h"

namespace {

using namespace ZOK;
using namespace actortest;

TEST(ActorComponentBase, DefaultsAndBaseAnswers) {
    TestCompA a;
    EXPECT_EQ(a.getActor(), nullptr);
    EXPECT_EQ(a.getTemplate(), nullptr);
    EXPECT_FALSE(a.isPaused());
    EXPECT_FALSE(a.isActive()) << "no actor";
    EXPECT_EQ(a.getWorld(), nullptr);
    EXPECT_FALSE(a.keepAlive());
    EXPECT_TRUE(a.isActorDestructionValidated());
    int valid = 0;
    // The answer comes back through the argument. It starts at 0 so that the 1 can only come from
    // the call.
    a.validate(valid);
    EXPECT_EQ(valid, 1);
    ActorComponent* made = a.CreateNewObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObjectClassCRC(), TestCompA::GetClassCRCStatic());
    delete made;

    TestCompA_Template tpl;
    EXPECT_EQ(tpl.getComponentClassCRC(), TestCompA::GetClassCRCStatic());
    ActorComponent* fromTemplate = tpl.createComponent();
    ASSERT_NE(fromTemplate, nullptr);
    EXPECT_EQ(fromTemplate->GetObjectClassCRC(), TestCompA::GetClassCRCStatic());
    // A component made by its template is still bare: it knows neither actor nor template, and the
    // test has to delete it itself.
    EXPECT_EQ(fromTemplate->getActor(), nullptr);
    EXPECT_EQ(fromTemplate->getTemplate(), nullptr);
    delete fromTemplate;
}

// Pausing replays the activation change only while the actor is active, and
// only once per change of state.
TEST(ActorComponentPause, HooksFollowTheStateChanges) {
    Actor actor;
    auto* a = TestCompA::CreateNewObjectStatic();
    auto* b = TestCompB::CreateNewObjectStatic();
    actor.addComponent(a);
    actor.addComponent(b);

    // Inactive actor: only the flag.
    a->pause();
    EXPECT_TRUE(a->isPaused());
    EXPECT_EQ(a->m_becameInactive, 0);

    // The actor's activation skips the paused component.
    actor.onBecomeActive();
    EXPECT_EQ(a->m_becameActive, 0);
    EXPECT_EQ(b->m_becameActive, 1);
    EXPECT_FALSE(a->isActive());
    EXPECT_TRUE(b->isActive());
    actor.onBecomeActive(); // already active: nothing
    EXPECT_EQ(b->m_becameActive, 1);

    // Unpausing makes up for the activation that was skipped, so the count goes from 0 to 1 here.
    a->unpause();
    EXPECT_EQ(a->m_becameActive, 1);
    a->unpause();
    EXPECT_EQ(a->m_becameActive, 1) << "not paused: nothing";
    EXPECT_TRUE(a->isActive());

    a->pause();
    a->pause();
    EXPECT_EQ(a->m_becameInactive, 1) << "paused once";

    // The paused component was already told at its pause and stays at 1. The other one is told now
    // and goes from 0 to 1.
    actor.onBecomeInactive();
    EXPECT_EQ(a->m_becameInactive, 1);
    EXPECT_EQ(b->m_becameInactive, 1);
    a->unpause();
    EXPECT_EQ(a->m_becameActive, 1) << "inactive actor: no hook";
}

TEST(ActorComponentPause, ByClassReachesDerivedClasses) {
    Actor actor;
    auto* derived = TestCompADerived::CreateNewObjectStatic();
    auto* b = TestCompB::CreateNewObjectStatic();
    actor.addComponent(derived);
    actor.addComponent(b);
    // The match follows the class ancestry: the actor holds no plain TestCompA, yet the component
    // derived from it is paused.
    actor.pauseComponent(TestCompA::GetClassCRCStatic());
    EXPECT_TRUE(derived->isPaused());
    EXPECT_FALSE(b->isPaused());
    actor.unpauseComponent(TestCompA::GetClassCRCStatic());
    EXPECT_FALSE(derived->isPaused());
    actor.pauseAllComponents();
    EXPECT_TRUE(derived->isPaused());
    EXPECT_TRUE(b->isPaused());
}

class ActorComponentLoaded : public ActorFixture {};

TEST_F(ActorComponentLoaded, UpdatePausedOnlyUpdatesDrawingComponents) {
    putActorTemplate("actor/mix.act",
                     {TestCompA_Template::CreateNewObjectStatic(), TestDrawComp_Template::CreateNewObjectStatic()});
    Actor actor;
    actor.setTemplatePath(Path("actor/mix.act"));
    actor.onLoaded(Pickable::HotReload_None);
    auto* a = static_cast<TestComponentBase*>(actor.getComponentAt(0));
    auto* draw = static_cast<TestComponentBase*>(actor.getComponentAt(1));
    EXPECT_EQ(a->m_loaded, 1);
    EXPECT_EQ(a->m_forceMoves, 1);

    actor.pauseUpdate();
    EXPECT_TRUE(actor.hasActorFlag(Actor::ActorFlag_UpdatePaused));
    // A step of 0 seconds is still an update, so the drawing component counts 1 and the other
    // stays at 0.
    actor.update(0.f);
    EXPECT_EQ(a->m_updates, 0);
    EXPECT_EQ(draw->m_updates, 1);

    draw->pause();
    actor.draw();
    EXPECT_EQ(draw->m_draws, 0) << "paused";
    draw->unpause();
    actor.setActorFlag(Actor::ActorFlag_DrawDisabled, true);
    actor.draw();
    EXPECT_EQ(draw->m_draws, 0) << "draw disabled";
    actor.setActorFlag(Actor::ActorFlag_DrawDisabled, false);
    actor.draw();
    EXPECT_EQ(draw->m_draws, 1);
    actor.unpauseUpdate();
    EXPECT_FALSE(actor.hasActorFlag(Actor::ActorFlag_UpdatePaused));
}

} // namespace
