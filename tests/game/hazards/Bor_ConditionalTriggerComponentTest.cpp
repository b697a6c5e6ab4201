// The conditional trigger: its conditions read from the tags of the links
// other objects hold to it, tested every update (met ones staying met) and
// again at each trigger; early triggers remembered; firing once.
#include "game/hazards/Bor_ConditionalTriggerComponent.h"

#include <gtest/gtest.h>

#include "support/ComponentLoading.h"
#include "tests/game/hazards/PuzzleTestSupport.h"

namespace conditionaltriggertest {
namespace {

using namespace puzzletest;
typedef Bor_ConditionalTriggerComponent C;

// Built from the component's own tag constants, while the last tag is spelled out because the
// component recognises it by its text.
const StringID Dead(C::DeadTag);
const StringID Triggered(C::TriggeredTag);
const StringID Enabled(C::EnabledTag);
const StringID OpenTag("Open");

// The value picks between a condition and its opposite: nonzero gives the positive one, as "Open"
// with 2 shows, and 0 the other. The triggered tag has no opposite, so 0 and 5 give the same type.
// "Open" and "open" both match, so letter case does not count, and a tag that is no condition
// gives Condition_None.
TEST(Bor_ConditionalTriggerTagTest, EachTagNamesItsCondition) {
    const struct {
        StringID tag;
        i32 value;
        C::ConditionType type;
    } rows[] = {
        {StringID(C::DeadTag), 1, C::Condition_Dead},
        {StringID(C::DeadTag), 0, C::Condition_Alive},
        {StringID(C::TriggeredTag), 0, C::Condition_Triggered},
        {StringID(C::TriggeredTag), 5, C::Condition_Triggered},
        {StringID(C::EnabledTag), 1, C::Condition_Enabled},
        {StringID(C::EnabledTag), 0, C::Condition_Disabled},
        {StringID("Open"), 2, C::Condition_Open},
        {StringID("open"), 0, C::Condition_Closed},
        {StringID("delay"), 1, C::Condition_None},
    };
    for (const auto& row : rows)
        EXPECT_EQ(C::getLinkTagConditionType(row.tag, row.value), row.type) << row.tag.getId() << " " << row.value;
}

// Nothing here runs by itself: a case calls make(), then linker() for each condition, then
// activate(), and after that moves time with frame() or sends events with triggerFrom(). The
// linkers need m_trigger, so make() has to come first.
class ConditionalTriggerTest : public PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        // With the detector off and sending limited to children, the gate's log receives what the
        // trigger fires, and only updates or sent events can set it off.
        m_tpl.m_useDetector = 0;
        m_tpl.m_sendToSelf = 0;
        m_tpl.m_sendToChildren = 1;
        m_tpl.setOnEnterEvent(new EventTrigger());
    }
    // The trigger with a gate it opens; its conditions come from links
    // made afterwards by the test, then `activate`.
    C& make() {
        Actor& a = actorAt(Vec2d(0.f, 0.f));
        // The assignment empties the log and yields m_gate itself, so the gate reports into the
        // member. A second make() in one case therefore starts counting from zero again.
        Actor& gate = listened(m_gate = PuzzleLog());
        link(a, gate);
        m_trigger = zoktest::addLoadedComponent<C>(a, m_tpl);
        return *m_trigger;
    }
    // An object linking to the trigger with one tag; the log answers for it.
    Actor& linker(PuzzleLog& log, const StringID& tag, const char* value) {
        // The log is held by reference: changing its `dead` or `open` later changes what this
        // object answers when its condition is next tested.
        Actor& a = listened(log);
        link(a, *m_trigger->getActor()).addTag(tag, String8(value));
        return a;
    }
    // Active as its scene makes it.
    void activate() {
        // The flag and the callback are both set by hand, since no scene steps the actor here.
        // Triggers sent before this point are the early ones.
        m_trigger->getActor()->setFlag(Pickable::Flag_Active, true);
        m_trigger->onBecomeActive();
    }
    void frame() { m_trigger->Update(0.1f); }
    // The sender matters: it is how the trigger tells which linking object's condition the event
    // meets.
    void triggerFrom(Actor& sender) {
        EventTrigger t;
        t.m_activated = 1;
        t.setSender(sender.getRef());
        m_trigger->getActor()->onEvent(&t);
    }

    Bor_ConditionalTriggerComponent_Template m_tpl;
    // Points at the latest trigger made; an earlier one is no longer reached through it.
    C* m_trigger = nullptr;
    PuzzleLog m_gate;
};

TEST_F(ConditionalTriggerTest, WithNoLinkingObjectsItFiresAtItsFirstUpdateAndOnlyOnce) {
    C& c = make();
    activate();
    EXPECT_TRUE(c.getConditions().empty());
    // The actor is kept always active while it waits, and dropped from that list once it has
    // fired.
    EXPECT_TRUE(c.getActor()->getScene()->isAlwaysActiveActor(c.getActor()));
    // An empty list of conditions counts as all met, so the first update fires. With no outside
    // sender, the trigger's own actor is the activator.
    frame();
    ASSERT_EQ(m_gate.triggers.size(), 1u);
    EXPECT_EQ(m_gate.triggers[0].getActivator(), c.getActor()->getRef());
    EXPECT_EQ(c.isDisabled(), 1);
    EXPECT_EQ(c.getActor()->isEnabled(), 0);
    EXPECT_FALSE(c.getActor()->getScene()->isAlwaysActiveActor(c.getActor()));
    // A second update proves the firing is not repeated once the component and its actor are
    // disabled.
    frame();
    EXPECT_EQ(m_gate.triggers.size(), 1u);
}

TEST_F(ConditionalTriggerTest, TwoEnemiesWithTheDeadTagFireItOnlyOnceBothAreDead) {
    make();
    PuzzleLog one, two;
    linker(one, Dead, "");
    linker(two, Dead, "1");
    activate();
    ASSERT_EQ(m_trigger->getConditions().size(), 2u);
    EXPECT_EQ(m_trigger->getConditions()[0].m_type, C::Condition_Dead) << "an empty value counts as 1";
    frame();
    // One of two conditions is now met, which must not be enough. The gate hears nothing until the
    // second enemy dies too.
    one.dead = 1;
    frame();
    EXPECT_TRUE(m_gate.triggers.empty());
    two.dead = 1;
    frame();
    EXPECT_EQ(m_gate.triggers.size(), 1u);
}

TEST_F(ConditionalTriggerTest, AMetConditionStaysMetInNormalModeUntilATriggerTestsItAgain) {
    make();
    PuzzleLog door, enemy;
    // The value 0 turns the open tag into Condition_Closed, so an open door leaves this condition
    // unmet.
    linker(door, OpenTag, "0"); // closed
    linker(enemy, Dead, "1");
    activate();
    door.open = 1;
    frame();
    EXPECT_EQ(m_trigger->getConditions()[0].m_met, 0) << "the door is open";
    door.open = 0;
    frame();
    EXPECT_EQ(m_trigger->getConditions()[0].m_met, 1);
    door.open = 1; // opens again: still met in normal mode
    enemy.dead = 1;
    // The door's condition was met two lines of play ago and is not looked at again, so the
    // enemy's death completes the pair although the door stands open.
    frame();
    EXPECT_EQ(m_gate.triggers.size(), 1u);
    // The same, with a trigger-mode check coming first.
    make();
    PuzzleLog door2, enemy2, sw;
    linker(door2, OpenTag, "0");
    linker(enemy2, Dead, "1");
    // This object brings no condition of its own, yet its trigger still makes the whole list be
    // tested.
    Actor& switchActor = linker(sw, StringID("Other"), "1");
    activate();
    EXPECT_EQ(m_trigger->getConditions().size(), 2u) << "an unknown tag makes no condition";
    // This update meets the closed condition while the door is still shut, so there is a met state
    // for the trigger to take back.
    frame();
    // An ordinary update here would fire, as in the first half. Going straight to a trigger is
    // what shows the difference.
    door2.open = 1;
    enemy2.dead = 1;
    triggerFrom(switchActor); // trigger mode: the door tested again
    EXPECT_TRUE(m_gate.triggers.empty());
    EXPECT_EQ(m_trigger->getConditions()[0].m_met, 0);
}

TEST_F(ConditionalTriggerTest, TriggersBeforeItIsActiveAreRememberedOnceEach) {
    make();
    PuzzleLog first, second, enabled;
    Actor& a = linker(first, Triggered, "");
    Actor& b = linker(second, Triggered, "");
    Actor& e = linker(enabled, Enabled, "1");
    // The flag is cleared explicitly so that the events take the early path and are stored, not
    // tested at once.
    m_trigger->getActor()->setFlag(Pickable::Flag_Active, false);
    triggerFrom(a);
    triggerFrom(a);
    EXPECT_EQ(m_trigger->getPendingTriggers().size(), 1u) << "without duplicates";
    activate();
    EXPECT_TRUE(m_trigger->getPendingTriggers().empty());
    ASSERT_EQ(m_trigger->getConditions().size(), 3u);
    // Activation hands the stored triggers to the conditions, which stand in the order the links
    // were made: the first sender's is met, the second's is not.
    EXPECT_EQ(m_trigger->getConditions()[0].m_met, 1);
    EXPECT_EQ(m_trigger->getConditions()[1].m_met, 0);
    frame();
    EXPECT_TRUE(m_gate.triggers.empty()) << "a trigger condition does not pass in normal mode";
    // Being enabled is tested again at the trigger, so the condition met in the last update no
    // longer helps.
    e.disable();
    triggerFrom(b);
    EXPECT_TRUE(m_gate.triggers.empty()) << "the third object is disabled";
    e.enable();
    // The first object is not asked again: its early trigger still counts here, while the other
    // two conditions are satisfied at this moment.
    triggerFrom(b);
    EXPECT_EQ(m_gate.triggers.size(), 1u);
}

} // namespace
} // namespace conditionaltriggertest
