// The always-active actor component: its record, the events that start and
// end the state, the duration, the off-screen rule against a set camera
// rectangle, and removal from the scene.
#include "gameplay/gameflow/AlwaysActiveActorComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraControllerManager.h"
#include "engine/events/EventActivate.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace alwaysactivetest {

using namespace ZOK;

// Sends events, updates and moves to an actor carrying the always-active component, and checks
// after each step that the component's flag and the root scene's list agree. Template events go in
// through the actor, as they would in the game, while EventActivate and Update go to the component
// directly. The off-screen rule compares the actor's box with the rectangle set on the camera
// manager, which SetUp creates before a test updates anything. Removal is checked through a direct
// call, through the scene callback and on an actor without a scene.
class AlwaysActiveTest : public linktest::LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        m_director.reset(new CameraControllerManager());
        m_director->setScreenAABB(AABB(Vec2d(-10.f, -10.f), Vec2d(10.f, 10.f)));
        // The box reaches one unit to each side of the actor and the screen ends at x = 10, so the
        // actor is off screen to the right once its x is above 11.
        m_a->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
    }
    void TearDown() override {
        // Teardown mirrors SetUp: the camera manager goes before the base fixture takes down what
        // was there first.
        m_director.reset();
        LinkFixture::TearDown();
    }
    // Without an argument this asks about the fixture's own actor m_a.
    bool listed(Actor* a = nullptr) const { return m_root->isAlwaysActiveActor(a ? a : m_a); }
    std::unique_ptr<CameraControllerManager> m_director;
};

TEST_F(AlwaysActiveTest, TheRecordHoldsTheDurationTheRuleAndTwoEvents) {
    AlwaysActiveActorComponent_Template tpl;
    tpl.m_duration = 2.5f;
    tpl.m_untilOffScreen = 1;
    tpl.m_activateEvent = new EventTrigger();
    testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    // duration, rule, the first event's class CRC, its fields, then the
    // second event's (none: 0xFFFFFFFF alone).
    ASSERT_GE(bytes.size(), 12u);
    // Three big-endian fields of 4 bytes each make the 12 bytes compared.
    testsupport::Bytes head(bytes.begin(), bytes.begin() + 12);
    testsupport::Bytes want;
    testsupport::putBEF32(want, 2.5f);
    testsupport::putBE32(want, 1);
    testsupport::putBE32(want, EventTrigger::GetClassCRCStatic());
    EXPECT_EQ(head, want);
    // The end is located from the back, so the check does not depend on how many bytes the first
    // event's own fields take.
    testsupport::Bytes tail(bytes.end() - 4, bytes.end());
    testsupport::Bytes none;
    testsupport::putBE32(none, 0xFFFFFFFFu);
    EXPECT_EQ(tail, none);

    AlwaysActiveActorComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_duration, 2.5f);
    ASSERT_NE(back.m_activateEvent, nullptr);
    // The reader has only the stored CRC to go by, so a matching class shows that the right type
    // of event was created from it.
    EXPECT_EQ(back.m_activateEvent->GetObjectClassCRC(), EventTrigger::GetClassCRCStatic());
    EXPECT_EQ(back.m_deactivateEvent, nullptr);

    // Six bytes hold the whole duration but only half of the rule, so reading fails inside the
    // second field.
    testsupport::Bytes cut(bytes.begin(), bytes.begin() + 6);
    EXPECT_TRUE(testsupport::readRecord(back, cut).failed);
}

TEST_F(AlwaysActiveTest, EventsDurationAndTheScreenEndTheState) {
    // Activate and Deactivate send the events named in the template. Activate0 sends an
    // EventActivate with 0, which the component obeys whatever its template holds.
    enum Op { Activate, Deactivate, Activate0, Update, MoveOff, MoveOn };
    struct Step {
        Op op;
        bool active; // after the step
    };
    struct Case {
        const char* name;
        f32 duration;
        i32 untilOffScreen;
        bool sameClass; // both template events are EventTrigger
        std::vector<Step> steps;
    };
    // A duration of -1 means no time limit. With 2 / 60 s the first update uses up half of the
    // time and the second the rest. The off-screen rule takes effect only after an update has
    // found the actor on screen, so an actor activated out of view stays active. When both events
    // share a class, one event activates first and deactivates second; the opposite order would
    // leave the actor active.
    const Case cases[] = {
        {"no limit: only an event ends it",
         -1.f,
         0,
         false,
         {{Update, false}, {Activate, true}, {Update, true}, {Update, true}, {Deactivate, false}, {Deactivate, false}}},
        {"EventActivate 0 ends it", -1.f, 0, false, {{Activate, true}, {Activate0, false}}},
        {"a duration of 2 / 60 s ends at the second update",
         2.f / 60.f,
         0,
         false,
         {{Activate, true}, {Update, true}, {Update, false}}},
        {"activating again neither restarts the timer",
         2.f / 60.f,
         0,
         false,
         {{Activate, true}, {Update, true}, {Activate, true}, {Update, false}}},
        {"never seen on screen: stays",
         -1.f,
         1,
         false,
         {{MoveOff, false}, {Activate, true}, {Update, true}, {Update, true}}},
        {"seen, then off screen: ends",
         -1.f,
         1,
         false,
         {{Activate, true}, {Update, true}, {MoveOff, true}, {Update, false}}},
        {"touching the rectangle counts as on screen",
         -1.f,
         1,
         false,
         {{Activate, true}, {Update, true}, {MoveOn, true}, {Update, true}}},
        {"both events of one class: in and out in one call", -1.f, 0, true, {{Activate, false}, {Update, false}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AlwaysActiveActorComponent_Template tpl;
        tpl.m_duration = k.duration;
        tpl.m_untilOffScreen = k.untilOffScreen;
        tpl.m_activateEvent = new EventTrigger();
        // The two branches create different classes, so one is cast to give the conditional
        // expression the common type Event*.
        tpl.m_deactivateEvent = k.sameClass ? static_cast<Event*>(new EventTrigger()) : new EventPause();
        // Each case gets its own actor and component, so no timer or seen-on-screen state carries
        // over from the case before.
        linktest::RecordingActor* a = actor(*m_root, "subject");
        a->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
        auto* c = zoktest::addLoadedComponent<AlwaysActiveActorComponent>(*a, tpl);
        for (const Step& s : k.steps) {
            switch (s.op) {
            case Activate: {
                EventTrigger e;
                a->onEvent(&e);
                break;
            }
            case Deactivate: {
                EventPause e;
                a->onEvent(&e);
                break;
            }
            case Activate0: {
                EventActivate e;
                e.setActivate(0);
                c->onEvent(&e);
                break;
            }
            case Update:
                c->Update(1.f / 60.f);
                break;
            case MoveOff:
                // The box now spans x from 10.5 to 12.5, clear of the screen edge at 10.
                a->setPos(Vec3d(11.5f, 0.f, 0.f));
                break;
            case MoveOn:
                a->setPos(Vec3d(11.f, 0.f, 0.f)); // the box's left edge on the right edge
                break;
            }
            // The loop variable is a reference into the vector, so the pointer difference gives
            // the step's index, counted from 0.
            EXPECT_EQ(c->isAlwaysActive(), s.active) << "after step " << int(&s - k.steps.data());
            EXPECT_EQ(listed(a), s.active);
        }
        // Some cases end while still active, and their actor stays in the scene, so it is taken
        // off the list before the next case.
        c->removeFromAlwaysActiveActors(nullptr);
    }
}

TEST_F(AlwaysActiveTest, AnActorListedByOtherCodeIsListedOnceAndLeavingTheSceneTakesItOut) {
    AlwaysActiveActorComponent_Template tpl;
    tpl.m_activateEvent = new EventTrigger();
    auto* c = zoktest::addLoadedComponent<AlwaysActiveActorComponent>(*m_a, tpl);
    // This goes past the component, whose own flag stays clear. The event must then set the flag
    // although the actor is already listed.
    m_root->setAlwaysActiveActor(m_a, 1);
    EventTrigger e;
    m_a->onEvent(&e);
    EXPECT_TRUE(c->isAlwaysActive());
    // Had activation added a second entry, taking out a single one would leave the actor listed.
    c->removeFromAlwaysActiveActors(nullptr);
    EXPECT_FALSE(listed()) << "removing takes it out for everyone";

    m_a->onEvent(&e);
    ASSERT_TRUE(listed());
    // The scene callback is called by hand; it has to clear both the list entry and the
    // component's flag.
    c->onActorRemovedFromScene(m_root, 0);
    EXPECT_FALSE(listed());
    EXPECT_FALSE(c->isAlwaysActive());

    // Without a scene the list is skipped and only the flags change.
    linktest::RecordingActor loose;
    auto* alone = zoktest::addLoadedComponent<AlwaysActiveActorComponent>(loose, tpl);
    alone->AddToAlwaysActiveActors();
    EXPECT_TRUE(alone->isAlwaysActive());
    alone->removeFromAlwaysActiveActors(nullptr);
    EXPECT_FALSE(alone->isAlwaysActive());
}

} // namespace alwaysactivetest
