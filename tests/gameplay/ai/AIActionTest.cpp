// Behaviours and actions: switching actions, playing and finishing, and the
// root motion that moves the actor, freely or swept against walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AITestSupport.h"
#include "core/math/Seeder.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace {

using namespace ZOK;
using namespace aitest;

// Another action class, for the casts.
class OtherAction : public RecAction {
    ZOK_DECLARE_CLASS_CRC(OtherAction, RecAction)
};

class AIActionTest : public movertest::MoverFixture {
protected:
    void TearDown() override {
        m_plain.reset();
        movertest::MoverFixture::TearDown();
    }
    // The component, its behaviour and that behaviour's action, on actor.
    RecAIComponent* loadAI(Actor& actor) {
        auto* btpl = new RecBehavior_Template();
        btpl->setName(StringID("b"));
        RecAction_Template* atpl = new RecAction_Template();
        atpl->m_animName = m_action.m_animName;
        atpl->m_endMarker = m_action.m_endMarker;
        atpl->m_useRootPos = m_action.m_useRootPos;
        atpl->m_finishOnStick = m_action.m_finishOnStick;
        atpl->m_rootDeltaScale = m_action.m_rootDeltaScale;
        atpl->m_obstacleIgnoreTime = m_action.m_obstacleIgnoreTime;
        btpl->m_action = atpl;
        delete m_tpl.m_behavior;
        m_tpl.m_behavior = btpl;
        return zoktest::addLoadedComponent<RecAIComponent>(actor, m_tpl);
    }
    // The AI on a plain actor (no mover).
    RecAIComponent* loadPlain() {
        m_plain.reset(new Actor());
        m_plain->onBecomeActive();
        return loadAI(*m_plain);
    }
    static RecAction* actionOf(AIComponent* ai) {
        return static_cast<RecAction*>(ai->getCurrentBehavior()->getCurrentAction());
    }

    RecAIComponent_Template m_tpl;
    AIAction_Template m_action; // copied into the behaviour template
    std::unique_ptr<Actor> m_plain;
};

TEST_F(AIActionTest, ActionsAreMadeByTheirTemplatesAndCastOrDropped) {
    RecAIComponent* ai = loadPlain();
    AIBehavior* b = ai->getCurrentBehavior();
    const size_t before = b->getActions().size();
    RecAction_Template tpl;
    EXPECT_NE(b->createAiActionAndCast<RecAction>(&tpl), nullptr);
    EXPECT_EQ(b->getActions().size(), before + 1);
    EXPECT_EQ(b->getActions().back()->getTemplate(), &tpl);
    EXPECT_EQ(b->createAiActionAndCast<OtherAction>(&tpl), nullptr) << "made, of another class: dropped";
    EXPECT_EQ(b->getActions().size(), before + 1);
    AIAction_Template none;
    EXPECT_EQ(b->createAiAction(&none), nullptr);
    EXPECT_EQ(b->createAiAction(nullptr), nullptr);
    EXPECT_EQ(b->getActions().size(), before + 1);
}

TEST_F(AIActionTest, TemplateDefaults) {
    const AIAction_Template tpl;
    EXPECT_FALSE(tpl.m_animName.isValid());
    EXPECT_EQ(tpl.m_endMarker.getId(), 0xD8A62641u);
    EXPECT_EQ(tpl.m_useRootPos, 0);
    EXPECT_EQ(tpl.m_finishOnStick, 1);
    EXPECT_EQ(tpl.m_rootDeltaScale, Vec2d(1.f, 1.f));
    EXPECT_EQ(tpl.m_obstacleIgnoreTime, 0.05f);
    EXPECT_EQ(tpl.createAIAction(), nullptr);
    EXPECT_EQ(TemplateAIBehavior().createAIBehavior(), nullptr);
}

// Each switch that makes an action current draws a new random number.
TEST_F(AIActionTest, SwitchingActions) {
    ScopedLog log;
    RecAIComponent* ai = loadPlain();
    AIBehavior* b = ai->getCurrentBehavior();
    ASSERT_NE(b, nullptr);
    RecAction* a1 = static_cast<RecAction*>(b->getActions()[0]);
    RecAction* a2 = new RecAction("a2");
    b->addAction(a2);
    a2->init(m_plain.get(), ai, b);
    a1->m_name = "a1";
    struct Case {
        const char* name;
        AIAction* to;
        int restart;
        std::vector<std::string> lines;
        AIAction* current;
        u32 state; // the seeder's after the switch
    };
    Seeder::resetShared();
    b->setNullAction();
    const Case cases[] = {
        {"first", a1, 0, {"a1 on"}, a1, 0x3C6EF35Fu},
        {"null", nullptr, 1, {}, a1, 0x3C6EF35Fu},
        {"current, restart 0", a1, 0, {}, a1, 0x3C6EF35Fu},
        {"current, restart 1", a1, 1, {"a1 off", "a1 on"}, a1, 0x47502932u},
        {"another", a2, 0, {"a1 off", "a2 on"}, a2, 0xD1CCF6E9u},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log.lines.clear();
        b->setAction(k.to, k.restart);
        EXPECT_EQ(log.lines, k.lines);
        EXPECT_EQ(b->getCurrentAction(), k.current);
        EXPECT_EQ(Seeder::getSharedSeeder().getState(), k.state);
        EXPECT_EQ(ai->getRandomAnimNumber(), Seeder::toUnitFloat(k.state));
    }
    // The behaviour leaving leaves its action; nothing is destroyed.
    log.lines.clear();
    ai->setNullBehavior();
    EXPECT_EQ(b->getCurrentAction(), nullptr);
    EXPECT_EQ(b->getActions().size(), 2u);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"b off", "a2 off"}));
}

// The original sender reaches every action of the current behaviour, the
// idle one too: once through the component's pass to every behaviour, once
// through its pass to the current one.
TEST_F(AIActionTest, TheOriginalSenderReachesEveryActionOfTheBehaviour) {
    ScopedLog log;
    RecAIComponent* ai = loadPlain();
    AIBehavior* b = ai->getCurrentBehavior();
    RecAction* idle = new RecAction("idle");
    b->addAction(idle);
    idle->init(m_plain.get(), ai, b);
    log.lines.clear();
    EventSetOriginalSender original;
    m_plain->onEvent(&original);
    ai->onEvent(&original);
    const std::string line = " event " + std::to_string(EventSetOriginalSender::GetClassCRCStatic());
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "a" + line), 2);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "idle" + line), 2);
    // Any other event reaches the current action only.
    log.lines.clear();
    EventQueryIsDead dead;
    ai->onEvent(&dead);
    const std::string deadLine = " event " + std::to_string(EventQueryIsDead::GetClassCRCStatic());
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "a" + deadLine), 1);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "idle" + deadLine), 0);
}

TEST_F(AIActionTest, PlayingAndFinishingOnTheEndMarker) {
    ScopedLog log;
    m_plain.reset(new Actor());
    AnimatedComponent* animated = new AnimatedComponent();
    m_plain->addComponent(animated);
    struct Case {
        const char* name;
        const char* anim;
        bool plays;
    };
    for (const Case& k : {Case{"named", "walk", true}, Case{"dash", "-", false}, Case{"none", "", false}}) {
        SCOPED_TRACE(k.name);
        m_action.m_animName = *k.anim ? StringID(k.anim) : StringID();
        animated->setAnim(StringID("idle"), 0);
        RecAIComponent* ai = loadAI(*m_plain);
        EXPECT_EQ(animated->getAnimToPlay(), k.plays ? StringID(k.anim) : StringID("idle"));
        // Another marker does not finish; the end marker does.
        log.lines.clear();
        AnimGameplayEvent other;
        other.m_name = StringID("hit");
        m_plain->onEvent(&other);
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "b action finished"), 0);
        AnimGameplayEvent end;
        end.m_name = StringID(AIAction_Template::DefaultEndMarker);
        m_plain->onEvent(&end);
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "b action finished"), 1)
            << "each marker reaches the action once";
        // The component is the actor's one listener for markers.
        u32 registrations = 0;
        for (const auto& reg : m_plain->getRegisteredEvents())
            if (reg.m_classInfo->m_crc.getId() == AnimGameplayEvent::GetClassCRCStatic())
                registrations += reg.m_listeners.size();
        EXPECT_EQ(registrations, 1u);
        (void)ai;
        // Next row: a new component on a fresh actor.
        m_plain.reset(new Actor());
        animated = new AnimatedComponent();
        m_plain->addComponent(animated);
    }
}

// Without a mover the delta, turned by the actor's angle and scaled per
// axis, moves the actor freely; z is kept.
TEST_F(AIActionTest, RootMotionWithoutAMover) {
    m_action.m_useRootPos = 1;
    m_action.m_rootDeltaScale = Vec2d(2.f, 3.f);
    RecAIComponent* ai = loadPlain();
    m_plain->setPos(Vec3d(1.f, 1.f, 0.f));
    m_plain->setAngle(1.5707964f);
    RecAction* a = actionOf(ai);
    EXPECT_EQ(a->isRootPosActive(), 1);
    ai->Update(1.f / 60.f);
    EXPECT_EQ(m_plain->get2DPos(), Vec2d(1.f, 1.f)) << "no root delta this frame: nothing";
    a->setRootDelta(Vec2d(1.f, 0.f));
    ai->Update(1.f / 60.f);
    EXPECT_NEAR(m_plain->getPos().x, 1.f, 1e-5f);
    EXPECT_NEAR(m_plain->getPos().y, 4.f, 1e-5f);
    EXPECT_EQ(m_plain->getPos().z, 0.f);
    // Without root motion in the template nothing moves.
    m_action.m_useRootPos = 0;
    m_plain.reset();
    ai = loadPlain();
    actionOf(ai)->setRootDelta(Vec2d(1.f, 0.f));
    ai->Update(1.f / 60.f);
    EXPECT_EQ(m_plain->get2DPos(), Vec2d(0.f, 0.f));
    EXPECT_EQ(actionOf(ai)->isRootPosActive(), 0);
}

// A walker on a floor walks by root motion toward a wall at x = 3.
class RootMotionAgainstAWall : public AIActionTest {
protected:
    RecAction* walker(f32 x, i32 finishOnStick) {
        line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
        line({Vec2d(3.f, -1.f), Vec2d(3.f, 10.f)});
        mover(Vec2d(x, 1.f));
        m_moverActor->onBecomeActive();
        m_action.m_useRootPos = 1;
        m_action.m_finishOnStick = finishOnStick;
        m_ai = loadAI(*m_moverActor);
        RecAction* a = actionOf(m_ai);
        a->setRootDelta(Vec2d(0.5f, 0.f));
        return a;
    }
    void frame(f32 dt = 1.f / 60.f) { m_ai->Update(dt); }
    RecAIComponent* m_ai = nullptr;
};

TEST_F(RootMotionAgainstAWall, TheMoverIsDisabledWhileRootMotionRuns) {
    walker(0.f, 0);
    EXPECT_EQ(m_mover->isDisabled(), 1);
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(0.f, 0.f));
    m_ai->setNullBehavior();
    EXPECT_EQ(m_mover->isDisabled(), 0);
}

TEST_F(RootMotionAgainstAWall, ABlockingContactInsideTheGraceIsIgnored) {
    walker(1.8f, 0);
    frame();
    EXPECT_NEAR(pos().x, 2.3f, 1e-5f) << "the full delta";
}

TEST_F(RootMotionAgainstAWall, AfterTheGraceTheWalkerRestsAgainstTheWall) {
    walker(0.f, 0);
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_NEAR(pos().x, 2.f, 1e-3f);
    EXPECT_NEAR(pos().y, 1.f, 1e-3f);
    EXPECT_NEAR(m_mover->getSpeed().x, 30.f, 1e-3f) << "delta / dt";
}

// Blocked once the grace has run, the mover looks for an edge and sticks to
// the floor: the action tells its behaviour it is finished, and the frame's
// move is kept (what follows is the behaviour's choice; this one lets the
// action run on).
TEST_F(RootMotionAgainstAWall, StickingWhenBlockedFinishesTheAction) {
    ScopedLog log;
    walker(0.f, 1);
    int firstFinish = -1;
    f32 before = 0.f, after = 0.f;
    for (int i = 0; i < 20 && firstFinish < 0; ++i) {
        before = pos().x;
        frame();
        after = pos().x;
        if (std::count(log.lines.begin(), log.lines.end(), "b action finished") > 0)
            firstFinish = i;
    }
    ASSERT_GE(firstFinish, 3) << "not inside the grace";
    EXPECT_NE(m_mover->getStickedEdge(), nullptr);
    EXPECT_NEAR(after - before, 0.5f, 1e-5f) << "the full move is kept";
}

TEST_F(RootMotionAgainstAWall, AFrameOfTimeZeroLeavesTheSpeed) {
    walker(0.f, 0);
    m_mover->setSpeed(Vec2d(7.f, 7.f));
    frame(0.f);
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(7.f, 7.f));
    EXPECT_NEAR(pos().x, 0.5f, 1e-5f) << "the actor still moves";
    frame();
    EXPECT_NEAR(m_mover->getSpeed().x, 30.f, 1e-3f);
}

} // namespace
