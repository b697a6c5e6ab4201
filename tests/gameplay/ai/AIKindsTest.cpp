// The data-driven AI kinds: the generic component running its behaviour,
// the play-actions list, the send-event action's guard against its own
// re-entry, the extern behaviours' records (moved, never copied) and an
// extern behaviour requested again while it runs.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "AITestSupport.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/IEventListener.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIBehaviorKinds.h"
#include "gameplay/ai/AIComponentKinds.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/ComponentLoading.h"

namespace {

using namespace ZOK;
using namespace aitest;

// A generic component that counts the ends its behaviours report.
class AIKindsTestCountingGeneric : public GenericAIComponent {
public:
    void onBehaviorFinished() override {
        ++m_finished;
        GenericAIComponent::onBehaviorFinished();
    }
    u32 m_finished = 0;
};

// Restarts the current behaviour of the component at each EventReset, as a
// component whose reset starts its behaviour over does.
class AIKindsTestRestartOnReset : public IEventListener {
public:
    void onEvent(Event* event) override {
        if (!DynamicCast<EventReset>(event) || !m_ai)
            return;
        ++m_heard;
        m_ai->setBehavior(m_ai->getCurrentBehavior(), 1);
    }
    AIComponent* m_ai = nullptr;
    u32 m_heard = 0;
};

AISendEventAction_Template* sendNothing() {
    AISendEventAction_Template* t = AISendEventAction_Template::CreateNewObjectStatic();
    t->m_sendToChildren = 0;
    return t;
}

class AIKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        m_actor.reset(new Actor());
        m_actor->onBecomeActive();
    }

public:
    AIKindsTestCountingGeneric* loadFor(const GenericAIComponent_Template& tpl) { return load(tpl); }

protected:
    // A counting generic component on the actor, loaded with tpl.
    AIKindsTestCountingGeneric* load(const GenericAIComponent_Template& tpl) {
        AIKindsTestCountingGeneric* c = new AIKindsTestCountingGeneric();
        c->setTemplate(&tpl);
        m_actor->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    ActorsManager m_actors;
    AIManager m_ai;
    // Before the actor: its components go first.
    GenericAIComponent_Template m_tpl;
    AdditionalBehaviorsComponent_Template m_extras;
    std::unique_ptr<Actor> m_actor;
};

// The list plays its actions in order and reports its end once, after the
// last; an empty list reports it at activation.
TEST_F(AIKindsTest, APlayActionsListEndsOnceAfterItsLastAction) {
    struct Case {
        const char* name;
        u32 actions;
    };
    for (const Case& k : {Case{"three at once", 3}, Case{"none", 0}}) {
        SCOPED_TRACE(k.name);
        m_actor.reset(new Actor());
        m_actor->onBecomeActive();
        GenericAIComponent_Template tpl;
        AIPlayActionsBehavior_Template* list = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
        for (u32 i = 0; i < k.actions; ++i)
            list->addAction(sendNothing());
        tpl.setBehavior(list);
        AIKindsTestCountingGeneric* ai = load(tpl);
        EXPECT_EQ(ai->m_finished, 1u);
        EXPECT_TRUE(ai->getCurrentBehavior());
        if (ai->getCurrentBehavior()) {
            EXPECT_EQ(ai->getCurrentBehavior()->getActions().size(), size_t(k.actions));
        }
        // The component goes before its template.
        m_actor.reset();
    }
}

// The first action sends an EventReset to its actor, whose answer restarts
// the behaviour holding the action: the restart's own send is skipped and
// counted instead of starting the behaviour over without end, and the list
// goes on to its next action.
TEST_F(AIKindsTest, ASendThatRestartsItsOwnBehaviourIsSkippedOnce) {
    GenericAIComponent_Template& tpl = m_tpl;
    AIPlayActionsBehavior_Template* list = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    AISendEventAction_Template* reset = sendNothing();
    reset->setEvent(EventReset::CreateNewObjectStatic());
    list->addAction(reset);
    list->addAction(RecAction_Template::CreateNewObjectStatic());
    tpl.setBehavior(list);

    AIKindsTestRestartOnReset restarter;
    m_actor->registerEvent(EventReset::GetClassCRCStatic(), &restarter);
    // The component is found by the listener once it is on the actor.
    AIKindsTestCountingGeneric* ai = new AIKindsTestCountingGeneric();
    ai->setTemplate(&tpl);
    m_actor->addComponent(ai);
    restarter.m_ai = ai;
    ai->onActorLoaded(Pickable::HotReloadType(0));

    EXPECT_EQ(restarter.m_heard, 1u);
    AIBehavior* behavior = ai->getCurrentBehavior();
    ASSERT_TRUE(behavior);
    const AISendEventAction* send = DynamicCast<AISendEventAction>(behavior->getActions()[0]);
    ASSERT_TRUE(send);
    EXPECT_EQ(send->getSkippedSends(), 1u);
    EXPECT_TRUE(DynamicCast<RecAction>(behavior->getCurrentAction()));
    EXPECT_EQ(ai->m_finished, 0u);
}

// A record owns its behaviour template: it moves, and a growing array of
// records hands each template on without freeing it (the sanitizers catch
// a second free).
TEST(AIKindsRecordsTest, RecordsOwningTheirTemplatesAreMovedNeverCopied) {
    static_assert(!std::is_copy_constructible_v<ExternBehaviorData_Template>);
    static_assert(!std::is_copy_assignable_v<ExternBehaviorData_Template>);
    static_assert(std::is_nothrow_move_constructible_v<ExternBehaviorData_Template>);
    std::vector<ExternBehaviorData_Template> records;
    std::vector<const TemplateAIBehavior*> made;
    for (int i = 0; i < 40; ++i) {
        ExternBehaviorData_Template record;
        AIPlayActionsBehavior_Template* b = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
        b->setName(StringID(u32(i + 1)));
        record.setBehavior(b);
        made.push_back(b);
        records.push_back(std::move(record));
        EXPECT_EQ(record.m_behavior, nullptr);
    }
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].m_behavior, made[i]);
        EXPECT_EQ(records[i].getBehaviorName(), StringID(u32(i + 1)));
    }
    ExternBehaviorData_Template moved;
    moved = std::move(records[3]);
    EXPECT_EQ(moved.m_behavior, made[3]);
    EXPECT_EQ(records[3].m_behavior, nullptr);
}

// The extern "wait" requested again by a trigger while it runs restarts, and
// at its end the component still goes back to the behaviour it cut, not to
// "wait" itself.
TEST_F(AIKindsTest, AnExternBehaviourRequestedAgainStillEndsIntoTheOneItCut) {
    GenericAIComponent_Template& tpl = m_tpl;
    RecBehavior_Template* roam = RecBehavior_Template::CreateNewObjectStatic();
    roam->setName(StringID("roam"));
    tpl.setBehavior(roam);
    AdditionalBehaviorsComponent_Template& extras = m_extras;
    {
        AIPlayActionsBehavior_Template* wait = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
        wait->setName(StringID("wait"));
        wait->addAction(RecAction_Template::CreateNewObjectStatic());
        ExternBehaviorData_Template record;
        record.setBehavior(wait);
        extras.m_externBehaviors.push_back(std::move(record));
    }
    extras.m_triggerActivateBehavior = StringID("wait");

    AIKindsTestCountingGeneric* ai = load(tpl);
    zoktest::addLoadedComponent<AdditionalBehaviorsComponent>(*m_actor, extras);
    AIBehavior* roaming = ai->getCurrentBehavior();
    ASSERT_TRUE(roaming);
    EventTrigger enter;
    enter.m_activated = 1;
    for (int entries = 0; entries < 2; ++entries) {
        m_actor->onEvent(&enter);
        ASSERT_TRUE(ai->getCurrentBehavior());
        EXPECT_EQ(ai->getCurrentBehavior()->getTemplate()->getName(), StringID("wait"));
        EXPECT_EQ(ai->getPreviousBehavior(), roaming);
    }
    // The wait's one action ends: the list ends, the extern behaviour with it.
    ai->getCurrentBehavior()->onActionFinished();
    EXPECT_EQ(ai->getCurrentBehavior(), roaming);
}

// Two extern lists with no actions: each ends as it starts and hands back
// to the one before it. The second start of either in one update is refused,
// so each starts at most once per update instead of the pair bouncing
// without end.
TEST_F(AIKindsTest, TwoEmptyExternListsEndIntoEachOtherOncePerUpdate) {
    AIKindsTestCountingGeneric* ai = load(m_tpl);
    std::unique_ptr<AIPlayActionsBehavior_Template> tplA(AIPlayActionsBehavior_Template::CreateNewObjectStatic());
    std::unique_ptr<AIPlayActionsBehavior_Template> tplB(AIPlayActionsBehavior_Template::CreateNewObjectStatic());
    tplA->setName(StringID("a"));
    tplB->setName(StringID("b"));
    // The component keeps them in its list and deletes them.
    AIBehavior* a = ai->createAndAddAiBehaviorExtern(tplA.get());
    AIBehavior* b = ai->createAndAddAiBehaviorExtern(tplB.get());
    ASSERT_TRUE(a && b);
    // b first, with nothing before it: it ends and stays current.
    ai->setBehavior(b, 0);
    EXPECT_EQ(ai->m_finished, 1u);
    EXPECT_EQ(ai->getCurrentBehavior(), b);
    // In the same update a ends into b, which ended already: b is not
    // started again, a stays current.
    ai->setBehavior(a, 0);
    EXPECT_EQ(ai->m_finished, 2u);
    EXPECT_EQ(ai->getCurrentBehavior(), a);
    // A new update: each may start once more. b ends into a, a into b,
    // which has had its start in this update.
    ai->Update(1.f / 60.f);
    ai->setBehavior(b, 0);
    EXPECT_EQ(ai->m_finished, 4u);
    EXPECT_EQ(ai->getCurrentBehavior(), a);
    EXPECT_EQ(ai->getPreviousBehavior(), b);
    // The component and its behaviours go before their templates.
    m_actor.reset();
}

// The first action of a one-action list on the fixture's actor, loaded.
template <class A>
A* loadOne(AIKindsTest& test, GenericAIComponent_Template& tpl, AIAction_Template* action,
           AIKindsTestCountingGeneric*& ai) {
    AIPlayActionsBehavior_Template* list = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    list->addAction(action);
    tpl.setBehavior(list);
    ai = test.loadFor(tpl);
    AIBehavior* b = ai->getCurrentBehavior();
    return b ? DynamicCast<A>(b->getCurrentAction()) : nullptr;
}

// The ballistic flights: the apex and fixed-gravity parabolas, the time
// from the speed, and a flight of no time landing at its first update.
TEST_F(AIKindsTest, BallisticFlightsLandOnTheirTarget) {
    struct Case {
        const char* name;
        bool apex;
        f32 duration, speed, gravity;
        Vec2d target;
        f32 expectedDuration;
        Vec2d velocity;
        Vec2d atHalf; // after 0.5 s (none for a flight of no time)
    };
    const Case cases[] = {
        {"apex", true, 1.f, 0.f, 0.f, Vec2d(4.f, 2.f), 1.f, Vec2d(4.f, 4.f), Vec2d(2.f, 1.5f)},
        {"fixed gravity", false, 1.f, 0.f, -10.f, Vec2d(4.f, 0.f), 1.f, Vec2d(4.f, 5.f), Vec2d(2.f, 1.25f)},
        {"from the speed", true, 0.f, 5.f, 0.f, Vec2d(3.f, 4.f), 1.f, Vec2d(3.f, 8.f), Vec2d(1.5f, 3.f)},
        {"no time", false, 0.f, 0.f, -10.f, Vec2d(3.f, 4.f), 0.f, Vec2d(0.f, 0.f), Vec2d()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        m_actor.reset(new Actor());
        m_actor->onBecomeActive();
        GenericAIComponent_Template tpl;
        AIBallisticsAction_Template* flight;
        if (k.apex) {
            flight = AIBallisticsApexAction_Template::CreateNewObjectStatic();
        } else {
            AIBallisticsFixedGravityAction_Template* fixed =
                AIBallisticsFixedGravityAction_Template::CreateNewObjectStatic();
            fixed->m_gravity = k.gravity;
            flight = fixed;
        }
        flight->m_duration = k.duration;
        flight->m_speed = k.speed;
        AIKindsTestCountingGeneric* ai = nullptr;
        AIBallisticsAction* action = loadOne<AIBallisticsAction>(*this, tpl, flight, ai);
        if (!action) {
            ADD_FAILURE() << "no flight";
            m_actor.reset();
            continue;
        }
        EventSetTargetPos target(k.target);
        m_actor->onEvent(&target);
        EXPECT_EQ(action->getTargetPos().x, k.target.x);
        EXPECT_FLOAT_EQ(action->getDuration(), k.expectedDuration);
        EXPECT_FLOAT_EQ(action->getVelocity().x, k.velocity.x);
        EXPECT_FLOAT_EQ(action->getVelocity().y, k.velocity.y);
        if (k.expectedDuration > 0.f) {
            action->update(0.5f);
            EXPECT_FLOAT_EQ(m_actor->getPos().x, k.atHalf.x);
            EXPECT_FLOAT_EQ(m_actor->getPos().y, k.atHalf.y);
            EXPECT_FLOAT_EQ(action->getCursor(), 0.5f);
            EXPECT_EQ(ai->m_finished, 0u);
            action->update(0.5f);
        } else {
            EXPECT_EQ(action->getCursor(), 1.f);
            action->update(0.f);
        }
        EXPECT_EQ(m_actor->getPos().x, k.target.x);
        EXPECT_EQ(m_actor->getPos().y, k.target.y);
        EXPECT_EQ(ai->m_finished, 1u);
        m_actor.reset();
    }
}

// A new target in flight sets the velocity up again from where the actor
// is, the motion keeping its launch point and its time.
TEST_F(AIKindsTest, ARetargetInFlightKeepsTheLaunchAndTheTime) {
    AIBallisticsApexAction_Template* flight = AIBallisticsApexAction_Template::CreateNewObjectStatic();
    flight->m_duration = 1.f;
    AIKindsTestCountingGeneric* ai = nullptr;
    AIBallisticsAction* action = loadOne<AIBallisticsAction>(*this, m_tpl, flight, ai);
    ASSERT_TRUE(action);
    EventSetTargetPos first(Vec2d(4.f, 2.f));
    m_actor->onEvent(&first);
    action->update(0.5f); // at (2, 1.5)
    EventSetTargetPos second(Vec2d(6.f, 1.5f));
    m_actor->onEvent(&second);
    // From (2, 1.5): d = (4, 0) over 1 s.
    EXPECT_FLOAT_EQ(action->getVelocity().x, 4.f);
    EXPECT_FLOAT_EQ(action->getVelocity().y, 0.f);
    EXPECT_FLOAT_EQ(action->getTime(), 0.5f);
    action->update(0.25f);
    // From the launch point (0, 0) at t 0.75.
    EXPECT_FLOAT_EQ(m_actor->getPos().x, 3.f);
    EXPECT_FLOAT_EQ(m_actor->getPos().y, 0.f);
}

// The jump onto a target ends on the update whose time reaches the
// duration, on the target; a duration of 0 ends at the first update.
TEST_F(AIKindsTest, AJumpToATargetEndsOnItWhenItsTimeIsOver) {
    struct Case {
        const char* name;
        f32 duration;
        u32 updates;
    };
    for (const Case& k : {Case{"1 s in steps of 0.4", 1.f, 3}, Case{"no duration", 0.f, 1}}) {
        SCOPED_TRACE(k.name);
        m_actor.reset(new Actor());
        m_actor->onBecomeActive();
        GenericAIComponent_Template tpl;
        AIJumpToTargetAction_Template* jump = AIJumpToTargetAction_Template::CreateNewObjectStatic();
        jump->m_duration = k.duration;
        AIKindsTestCountingGeneric* ai = nullptr;
        AIJumpToTargetAction* action = loadOne<AIJumpToTargetAction>(*this, tpl, jump, ai);
        if (!action) {
            ADD_FAILURE() << "no jump";
            m_actor.reset();
            continue;
        }
        action->m_targetPos = Vec3d(4.f, 1.f, 0.f);
        u32 updates = 0;
        while (ai->m_finished == 0 && updates < 10) {
            action->update(0.4f);
            ++updates;
        }
        EXPECT_EQ(updates, k.updates);
        EXPECT_FLOAT_EQ(m_actor->getPos().x, 4.f);
        EXPECT_FLOAT_EQ(m_actor->getPos().y, 1.f);
        m_actor.reset();
    }
}

// The air force of the jump: full against the look or below the range,
// reduced above it, in between along the range.
TEST(AIKindsAirControlTest, TheAirForceFollowsTheSpeedRange) {
    AIJumpAction_Template tpl;
    tpl.m_airControlMinSpeed = 2.f;
    tpl.m_airControlMaxSpeed = 6.f;
    tpl.m_airForceAtMaxSpeed = 100.f;
    tpl.m_airForce = 300.f;
    struct Case {
        f32 speed;
        bool withLook;
        f32 force;
    };
    const Case cases[] = {
        {8.f, false, 300.f}, {1.f, true, 300.f}, {7.f, true, 100.f}, {4.f, true, 200.f}, {6.f, true, 100.f},
    };
    for (const Case& k : cases)
        EXPECT_FLOAT_EQ(AIJumpAction::airForce(tpl, k.speed, k.withLook), k.force) << k.speed << " " << k.withLook;
    // A range of no width gives the reduced force on it.
    tpl.m_airControlMinSpeed = tpl.m_airControlMaxSpeed = 3.f;
    EXPECT_FLOAT_EQ(AIJumpAction::airForce(tpl, 3.f, true), 100.f);
}

} // namespace
