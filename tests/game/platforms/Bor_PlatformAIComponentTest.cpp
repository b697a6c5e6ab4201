// The state platform: its states from the counters, the hit timer and the
// tree platforms; its transitions played, reversed and chained; its weight
// reactions; whether the tree may move it.
#include "game/platforms/Bor_PlatformAIComponent.h"

#include <gtest/gtest.h>

#include "core/object/ClassCRC.h"

#include <string>
#include <vector>

#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "game/events/Bor_BounceTriggerAccess.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/platforms/Bor_PlatformTreeComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace stateplatformtest {

using namespace ZOK;
// Drives one platform component on a bare actor by hand and checks its states, its displayed state
// and the names its light was asked to play. make() builds the actor from m_tpl, so a test sets
// template fields first and calls make() again after changing them. Events then go in through
// send() or the component's own methods, but a state change shows after frame(), which updates the
// platform alone. The light's clock stands still unless finish() or setCurTime() moves it, so a
// test decides when an animation ends. played() turns the light's log into one string to compare.
typedef Bor_PlatformAIComponent P;
typedef Bor_PlatformAIComponent_Template T;

// The platform's animations, each one second long.
const char* const AnimNames[] = {"act",   "actIdle", "deact",  "closedIdle", "open",     "openIdle", "loaded",
                                 "close", "hit",     "toFull", "fullIdle",   "fromFull", "wUp",      "wDown"};

// An animation light that plays each request at once (as its update would)
// and keeps the names asked for, in order.
class PlayingLight final : public AnimLightComponent {
public:
    // Logged before the call is passed on, so a request counts even if the light already plays
    // that name; the weight test relies on this to see a reaction restart.
    void setAnim(const StringID& name, u32 blend) override {
        log.push_back(name);
        AnimLightComponent::setAnim(name, blend);
        // No light update runs in these tests, so the request is processed here; otherwise the
        // platform's next frame would still look at the previous animation.
        processAnim();
    }
    std::vector<StringID> log;
};

// Sets the weight a polyline component reports through its users.
class WeighedPolyline final : public PolylineComponent {
public:
    // Replaces the whole user list with a single user carrying the weight. Zero or a negative
    // weight leaves the list empty, as if nobody stood there, so setWeight(0) after setWeight(4)
    // is someone stepping off.
    void setWeight(f32 w) {
        m_users.clear();
        if (w > 0.f) {
            PolyUsers user;
            user.m_weight = w;
            m_users.push_back(user);
        }
    }
};

class StatePlatformTest : public creaturetest::CreatureFixture {
protected:
    // Gives each animation role in the template a name of its own, so a name in the log points to
    // exactly one role.
    void SetUp() override {
        CreatureFixture::SetUp();
        for (const char* name : AnimNames) {
            SubAnim_Template sub;
            sub.m_name = StringID(name);
            sub.m_start = 0.f;
            // finish() sets the light to this same time, 1. A different length here would break
            // it, and also the mirrored time of 0.7 in the reversing test.
            sub.m_stop = 1.f;
            // Without looping an animation can come to an end, which the transitions wait for.
            sub.m_loop = 0;
            m_set.m_subAnims.push_back(sub);
        }
        // Has to come after the loop above, since the index is built from the entries present at
        // this moment.
        m_set.postSerialize(String()); // the name index
        m_tpl.m_activateAnim = StringID("act");
        m_tpl.m_activeIdleAnim = StringID("actIdle");
        m_tpl.m_deactivateAnim = StringID("deact");
        m_tpl.m_closedIdleAnim = StringID("closedIdle");
        m_tpl.m_openAnim = StringID("open");
        m_tpl.m_openIdleAnim = StringID("openIdle");
        m_tpl.m_loadedIdleAnim = StringID("loaded");
        m_tpl.m_closeAnim = StringID("close");
        m_tpl.m_hitAnim = StringID("hit");
        m_tpl.m_toFullAnim = StringID("toFull");
        m_tpl.m_fullIdleAnim = StringID("fullIdle");
        m_tpl.m_fromFullAnim = StringID("fromFull");
        m_tpl.m_weightUpAnim = StringID("wUp");
        m_tpl.m_weightDownAnim = StringID("wDown");
        // Slot i gets a generic event with id 100 + i, and send() builds the same id from the
        // slot, so the two must change together. Slot 2, for example, listens for id 102.
        for (u32 i = 0; i < T::EventSlotCount; ++i) {
            EventGeneric* e = EventGeneric::CreateNewObjectStatic();
            e->m_id = StringID(u32(100 + i));
            m_tpl.setEvent(T::EventSlot(i), e);
        }
    }
    void TearDown() override {
        // The actor goes before the base fixture is torn down, and while m_set and m_tpl, which
        // its components were set up with, still exist.
        delete m_actor;
        m_actor = nullptr;
        CreatureFixture::TearDown();
    }
    // The platform on an actor with the playing light and a weighed polyline.
    P& make() {
        // A test may call this several times. The previous actor is dropped first, so pointers
        // taken from an earlier make() are dead afterwards; m_light, m_poly and m_p are set anew
        // below.
        delete m_actor;
        m_actor = new Actor();
        m_light = new PlayingLight();
        // The light needs its animation set before the platform is loaded, because loading already
        // requests the first idle.
        m_light->getSubAnimSet().setTemplate(&m_set);
        m_actor->addComponent(m_light);
        m_poly = new WeighedPolyline();
        m_actor->addComponent(m_poly);
        // Loaded last, with the light and the polyline already on the actor. The start flags take
        // effect here, without a frame.
        m_p = zoktest::addLoadedComponent<P>(*m_actor, m_tpl);
        return *m_p;
    }
    // Goes through the actor's event dispatch, unlike a direct onOpen(), so it also checks that
    // the platform listens for the template's events. It changes the counters; the state follows
    // on a later frame.
    void send(T::EventSlot slot) {
        EventGeneric e;
        e.m_id = StringID(u32(100 + slot));
        m_actor->onEvent(&e);
    }
    // The playing animation ends.
    void finish() { m_light->setCurTime(1.f, 0); }
    // Updates the platform but not the light, so time passes for delays and the hit timer while
    // the animation stays where it was.
    void frame(f32 dt = 0.1f) { m_p->Update(dt); }
    // Frames until the playing animation has ended and the platform saw it.
    void settle(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            finish();
            frame();
        }
    }
    // Joins the logged names with single spaces, in the order requested. An id that matches none
    // of AnimNames is left out, so an unexpected name would not show up here.
    std::string played() const {
        std::string out;
        for (const StringID& id : m_light->log)
            for (const char* name : AnimNames)
                if (id == StringID(name))
                    out += (out.empty() ? "" : " ") + std::string(name);
        return out;
    }

    // The light points at this set and the platform is loaded from m_tpl, so both have to outlive
    // the actor.
    SubAnimSet_Template m_set;
    T m_tpl;
    // The fixture deletes this one; the three pointers below belong to components added to it and
    // are not deleted separately.
    Actor* m_actor = nullptr;
    PlayingLight* m_light = nullptr;
    WeighedPolyline* m_poly = nullptr;
    P* m_p = nullptr;
};

TEST_F(StatePlatformTest, TheStartFlagsGiveTheFirstStateAndItsIdle) {
    const struct {
        const char* name;
        i32 active, open;
        i32 state;
        const char* idle;
    } rows[] = {
        {"neither", 0, 0, P::State_Closed, "closedIdle"},
        {"active", 1, 0, P::State_Active, "actIdle"},
        {"open wins over active", 0, 1, P::State_Open, "openIdle"},
        {"both", 1, 1, P::State_Open, "openIdle"},
    };
    // The third row shows that the open flag is enough on its own: the platform starts open
    // although the active flag is 0.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_startActive = row.active;
        m_tpl.m_startOpen = row.open;
        make();
        EXPECT_EQ(m_p->getState(), row.state);
        EXPECT_EQ(m_p->getDisplayedState(), row.state);
        EXPECT_EQ(played(), row.idle);
        // A start state is taken over directly, with its idle and no transition animation.
        EXPECT_FALSE(m_p->getCurrentAnim().isValid());
    }
}

TEST_F(StatePlatformTest, TheWantedStateFollowsTheCountersAndTheHitTimer) {
    m_tpl.m_reactsToHits = 1;
    make();
    // evaluateState() tells what the counters and the timer ask for. No frame runs in this test,
    // so the hit timer does not run down between the checks.
    EXPECT_EQ(m_p->evaluateState(), P::State_Closed);
    m_p->onOpen();
    m_p->onOpenFull();
    EXPECT_EQ(m_p->evaluateState(), P::State_Closed) << "nothing opens before the activation counter";
    m_p->onActivate();
    // Both open counters were raised earlier and are still held, so a single activation goes
    // straight from wanting closed to wanting fully open.
    EXPECT_EQ(m_p->evaluateState(), P::State_FullOpen);
    m_p->onCloseFull();
    EXPECT_EQ(m_p->evaluateState(), P::State_Open);
    HitStim hit;
    // Called directly, without the actor's dispatch; the 5 s it sets are the template's default
    // duration.
    m_p->onReceiveHit(&hit);
    EXPECT_FLOAT_EQ(m_p->getHitTimer(), 5.f);
    EXPECT_EQ(m_p->evaluateState(), P::State_Active) << "a hit holds it half open";
    m_p->onClose();
    m_p->onDeactivate();
    EXPECT_EQ(m_p->evaluateState(), P::State_Active) << "even closed by its counters";

    // The counters never go below 0: one raise after many lowerings counts.
    make();
    // Three lowerings from 0 must leave 0. If a counter went down to -3, the single raise below
    // would give -2 and the platform would stay closed.
    for (int i = 0; i < 3; ++i) {
        send(T::Event_Deactivate);
        send(T::Event_Close);
        send(T::Event_CloseFull);
    }
    EXPECT_EQ(m_p->getActivationCounter(), 0);
    EXPECT_EQ(m_p->getOpenCounter(), 0);
    EXPECT_EQ(m_p->getFullOpenCounter(), 0);
    send(T::Event_Activate);
    EXPECT_EQ(m_p->getActivationCounter(), 1);
}

TEST_F(StatePlatformTest, OpeningFromClosedSkipsTheToFullAnimation) {
    make();
    // All three counters are raised before the first frame, so fully open is wanted from the start
    // and the platform has to work through the states in between, one transition at a time.
    send(T::Event_Activate);
    send(T::Event_Open);
    send(T::Event_OpenFull);
    frame();
    EXPECT_EQ(m_p->getState(), P::State_Active);
    EXPECT_EQ(m_p->getCurrentAnim(), StringID("act"));
    frame();
    EXPECT_EQ(m_p->getState(), P::State_Active) << "the next transition waits for the running one";
    settle(1);
    EXPECT_EQ(m_p->getState(), P::State_Open);
    EXPECT_EQ(m_p->getCurrentAnim(), StringID("open"));
    // The open animation ends while fully open is already wanted, so the full idle follows
    // directly. State and displayed state arrive together, as there is no transition animation
    // left to wait for.
    settle(1);
    EXPECT_EQ(m_p->getState(), P::State_FullOpen);
    EXPECT_EQ(m_p->getDisplayedState(), P::State_FullOpen);
    EXPECT_EQ(played(), "closedIdle act open fullIdle");

    // From a settled open state an open-full event plays the to-full animation.
    m_tpl.m_startOpen = 1;
    make();
    // Here the platform rests in its open idle when the event comes, so the change gets an
    // animation of its own.
    send(T::Event_OpenFull);
    frame();
    EXPECT_EQ(m_p->getCurrentAnim(), StringID("toFull"));
    settle(1);
    EXPECT_EQ(played(), "openIdle toFull fullIdle");
    // The open animation ending in state 2 plays the from-full animation.
    make();
    // The full-open counter is already 0, so this changes nothing; the event after it is what
    // sends the platform back to active.
    send(T::Event_CloseFull);
    send(T::Event_Close);
    frame();
    settle(1);
    // Sent once the close animation has ended and the active idle is showing, so the open
    // animation starts in the very next frame.
    send(T::Event_Open);
    frame();
    settle(1);
    EXPECT_EQ(played(), "openIdle close actIdle open fromFull");
    // The open idle comes a round later, when the from-full animation has ended too.
    settle(1);
    EXPECT_EQ(played(), "openIdle close actIdle open fromFull openIdle");
}

TEST_F(StatePlatformTest, AClosingOpenAnimationRunsBackFromTheMirroredTimeWhenItMayReverse) {
    const struct {
        const char* name;
        i32 mayReverse;
    } rows[] = {{"may reverse", 1}, {"may not", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_openMayReverse = row.mayReverse;
        // With frames of 0.1 s the waited time is 0.1, then 0.2, then 0.3, so the third frame is
        // the first to pass 0.25.
        m_tpl.m_closeDelay = 0.25f;
        m_tpl.m_startActive = 1;
        make();
        send(T::Event_Open);
        frame();
        ASSERT_EQ(m_p->getCurrentAnim(), StringID("open"));
        // Stops the open animation partway. Since frame() does not move the light, it is still at
        // 0.3 when the delay is over, and the close has to begin at 1 - 0.3 = 0.7 to continue from
        // the same pose.
        m_light->setCurTime(0.3f, 0);
        send(T::Event_Close);
        frame(0.1f);
        EXPECT_EQ(m_p->getState(), P::State_Open) << "the close delay is waited";
        frame(0.1f);
        EXPECT_EQ(m_p->getState(), P::State_Open);
        frame(0.1f);
        if (row.mayReverse) {
            EXPECT_EQ(m_p->getState(), P::State_Active);
            EXPECT_EQ(m_p->getCurrentAnim(), StringID("close"));
            EXPECT_NEAR(m_light->getCurTime(0), 0.7f, 1e-5f) << "one second less the 0.3 s played";
        } else {
            // The delay has passed here as well, but an open animation that may not reverse has to
            // be played to its end first.
            EXPECT_EQ(m_p->getState(), P::State_Open);
            EXPECT_EQ(m_p->getCurrentAnim(), StringID("open"));
            // Once it has ended the close starts at once, without the delay.
            finish();
            frame(0.1f);
            EXPECT_EQ(m_p->getState(), P::State_Active);
            EXPECT_EQ(m_p->getCurrentAnim(), StringID("close"));
        }
    }
}

TEST_F(StatePlatformTest, AHitWhileOpenHoldsItHalfOpenUntilTheTimerRunsOut) {
    m_tpl.m_reactsToHits = 1;
    m_tpl.m_hitDuration = 1.f;
    m_tpl.m_startOpen = 1;
    make();
    HitStim hit;
    // Sent through the actor, because the template's flag decides whether the platform listens for
    // hits at all; calling onReceiveHit() would bypass that.
    m_actor->onEvent(&hit);
    frame(0.1f);
    EXPECT_EQ(m_p->getState(), P::State_Active);
    EXPECT_EQ(m_p->getCurrentAnim(), StringID("hit"));
    // Each round ends the running animation, so what still holds the platform half open is the
    // timer and not the hit animation. By now 0.1 + 5 * 0.1 = 0.6 s of the 1 s have passed.
    for (int i = 0; i < 5; ++i)
        settle(1);
    EXPECT_EQ(m_p->getState(), P::State_Active) << "still hit";
    // Six more frames bring the total to 1.2 s, past the duration. The open animation is not
    // finished by these frames, so it is still current when checked.
    for (int i = 0; i < 6; ++i)
        frame(0.1f);
    EXPECT_EQ(m_p->getState(), P::State_Open) << "the counters still ask for it";
    EXPECT_EQ(m_p->getCurrentAnim(), StringID("open"));

    // Without the template's flag a hit is not even heard.
    m_tpl.m_reactsToHits = 0;
    make();
    m_actor->onEvent(&hit);
    EXPECT_FLOAT_EQ(m_p->getHitTimer(), 0.f);
}

TEST_F(StatePlatformTest, ADeactivateWithinTheDelayKeepsItActiveAndTheWaitCounts) {
    m_tpl.m_deactivateDelay = 0.5f;
    m_tpl.m_startActive = 1;
    make();
    // The counter drops to 0 at once, but the state waits for the delay: 0.3 of 0.5 s are used up
    // by the next frame.
    send(T::Event_Deactivate);
    frame(0.3f);
    EXPECT_EQ(m_p->getState(), P::State_Active);
    send(T::Event_Activate);
    frame(0.3f);
    EXPECT_EQ(m_p->getState(), P::State_Active);
    // The frame in between wanted no change, so it neither added its own 0.3 s (which would give
    // 0.6) nor set the wait back to 0.
    EXPECT_NEAR(m_p->getDelayAccumulator(), 0.3f, 1e-6f) << "the time waited is kept";
    send(T::Event_Deactivate);
    // A wait started from 0 would stand at 0.3 here and the platform would still be active.
    frame(0.3f);
    EXPECT_EQ(m_p->getState(), P::State_Closed) << "0.3 + 0.3 passes the 0.5 s";
    EXPECT_EQ(m_p->getCurrentAnim(), StringID("deact"));
}

TEST_F(StatePlatformTest, SetStateByDirectionAndProgressAgainstTheTreeThresholds) {
    Bor_PlatformTreeComponent_Template tree;
    // Four different levels, so that a mixed-up pair shows in the rows. Growing uses 0.2 and 0.8,
    // shrinking uses 0.6 and 0.1. A level has to be passed, not just reached: growing at 0.8 is
    // still active, while 0.81 is open.
    tree.m_openingHalfLevel = 0.2f;
    tree.m_closingClosedLevel = 0.1f;
    tree.m_openingOpenLevel = 0.8f;
    tree.m_closingHalfLevel = 0.6f;
    const struct {
        const char* name;
        i32 direction;
        f32 progress;
        i32 activation, open;
        i32 state;
    } rows[] = {
        {"growing below half", 1, 0.2f, 0, 0, P::State_Closed},
        {"growing past half", 1, 0.21f, 1, 0, P::State_Active},
        {"growing at open", 1, 0.8f, 1, 0, P::State_Active},
        {"growing past open", 1, 0.81f, 1, 1, P::State_Open},
        {"forced open", 1, 1.f, 1, 1, P::State_Open},
        {"shrinking at half back", 0, 0.6f, 1, 1, P::State_Open},
        {"shrinking below half back", 0, 0.59f, 1, 0, P::State_Active},
        {"shrinking at closed", 0, 0.1f, 1, 0, P::State_Active},
        {"shrinking below closed", 0, 0.09f, 0, 0, P::State_Closed},
        {"forced closed", 0, 0.f, 0, 0, P::State_Closed},
    };
    // Ten rows, once leaving the state to later frames and once setting it immediately.
    for (i32 restart : {0, 1})
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (restart ? ", restarting the idle" : ""));
            make();
            // Raised to show that setState() leaves this counter alone. It also makes the open
            // rows stricter: with all three counters at 1 evaluateState() would ask for fully
            // open, yet the restart has to land on open.
            m_p->onOpenFull();
            m_p->setState(row.direction, row.progress, restart, &tree);
            EXPECT_EQ(m_p->getActivationCounter(), row.activation);
            EXPECT_EQ(m_p->getOpenCounter(), row.open);
            EXPECT_EQ(m_p->getFullOpenCounter(), 1) << "not touched";
            // With the restart flag the state, the displayed state and the idle change inside the
            // call, with no frame needed.
            if (restart) {
                EXPECT_EQ(m_p->getState(), row.state);
                EXPECT_EQ(m_p->getDisplayedState(), row.state);
                EXPECT_EQ(m_light->log.back(), StringID(row.state == 0   ? "closedIdle"
                                                        : row.state == 1 ? "actIdle"
                                                                         : "openIdle"));
            } else {
                // Only the activation and open counters have changed so far; the platform leaves
                // the closed state in a later update.
                EXPECT_EQ(m_p->getState(), P::State_Closed) << "the usual transitions follow";
            }
        }
    // Without a tree template its defaults (0.1, 0.1, 0.7, 0.7).
    make();
    // Just past 0.7, the default level for opening.
    m_p->setState(1, 0.71f, 1, nullptr);
    EXPECT_EQ(m_p->getState(), P::State_Open);
}

// The argument is the force flag. Without force a platform that is open or playing its open
// animation stays put; force overrides both, but not the vacuum.
TEST_F(StatePlatformTest, CanMoveWithAndWithoutForce) {
    const struct {
        const char* name;
        i32 startOpen;
        bool opening; // the open animation running
        bool vacuumed;
        bool free, forced;
    } rows[] = {
        {"closed", 0, false, false, true, true},
        {"opening", 0, true, false, false, true},
        {"open", 1, false, false, false, true},
        {"vacuumed", 0, false, true, false, false},
        {"open and vacuumed", 1, false, true, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_reactsToVacuum = 1;
        m_tpl.m_startOpen = row.startOpen;
        // Starting active makes the open transition the first one. From closed, the activation
        // animation would come first and the check for "open" below would fail.
        m_tpl.m_startActive = row.opening;
        make();
        if (row.opening) {
            send(T::Event_Open);
            frame();
            ASSERT_EQ(m_p->getCurrentAnim(), StringID("open"));
        }
        if (row.vacuumed) {
            Bor_EventHasBeenVacuumed vacuumed;
            // No frame follows, so the vacuum has to count from the event itself.
            m_actor->onEvent(&vacuumed);
        }
        EXPECT_EQ(m_p->canMove(0), row.free);
        EXPECT_EQ(m_p->canMove(1), row.forced);
    }
}

// A component that passes for the actor's bounce trigger, bouncing while
// its flag is raised (read through the access the registration installs).
class StandInBounceTrigger final : public ActorComponent {
public:
    // Answers to the real trigger's class as well as to its own base classes, so a component
    // search by class id finds it on the actor.
    bool IsClassCRC(u32 crc) const override {
        return crc == ClassCRC::hash("Bor_TriggerBounceComponent") || ActorComponent::IsClassCRC(crc);
    }
    ActorComponent* CreateNewObject() const override { return new StandInBounceTrigger(); }
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    bool bouncing = false;
};
// Null counts as not bouncing. The cast relies on this test class being what is passed in as the
// trigger. The object lives at namespace scope, so the installed pointer stays valid for the whole
// run.
const Bor_BounceTriggerAccess StandInAccess = {
    [](const ActorComponent* c) { return c && static_cast<const StandInBounceTrigger*>(c)->bouncing; },
};

TEST_F(StatePlatformTest, ItsOwnBounceTriggerFreezesItWhileBouncing) {
    // The access is shared by the whole program, so it is put back at the end. The test uses
    // EXPECT checks, which carry on after a failure, so that last line is still reached.
    const Bor_BounceTriggerAccess* saved = Bor_BounceTriggerAccess::get();
    Bor_BounceTriggerAccess::install(&StandInAccess);
    // Built by hand instead of with make(), because the trigger has to be on the actor before the
    // platform is loaded. There is no polyline here and m_poly stays null.
    delete m_actor;
    m_actor = new Actor();
    m_light = new PlayingLight();
    m_light->getSubAnimSet().setTemplate(&m_set);
    m_actor->addComponent(m_light);
    StandInBounceTrigger* trigger = new StandInBounceTrigger();
    m_actor->addComponent(trigger);
    m_tpl.m_startActive = 1;
    m_p = zoktest::addLoadedComponent<P>(*m_actor, m_tpl);
    frame();
    EXPECT_TRUE(m_p->canMove(0));

    trigger->bouncing = true;
    // The event raises the open counter even though the platform is frozen; what is held back is
    // the transition, as the missing current animation below shows.
    send(T::Event_Open);
    frame();
    EXPECT_FALSE(m_p->canMove(0));
    EXPECT_FALSE(m_p->canMove(1));
    // Frozen: no transition starts, and the displayed state follows the state.
    EXPECT_FALSE(m_p->getCurrentAnim().isValid());
    // The target is stored while frozen and not applied by the next frame. It is not lost either:
    // the first frame after the bounce moves the actor to it without a second call.
    m_p->setTargetCoordinates(Vec2d(3.f, 0.f), 0.f);
    frame();
    EXPECT_NE(m_actor->get2DPos().x, 3.f);

    trigger->bouncing = false;
    frame();
    EXPECT_EQ(m_actor->get2DPos().x, 3.f);
    EXPECT_TRUE(m_p->canMove(1));

    // Without the access installed nothing freezes it.
    Bor_BounceTriggerAccess::install(nullptr);
    trigger->bouncing = true;
    EXPECT_TRUE(m_p->canMove(1));
    Bor_BounceTriggerAccess::install(saved);
}

TEST_F(StatePlatformTest, TargetCoordinatesWaitForTheNextUpdate) {
    make();
    // Position and angle are kept together and applied by the platform's update, so the actor has
    // not moved yet when the next line looks.
    m_p->setTargetCoordinates(Vec2d(3.f, 4.f), 0.5f);
    EXPECT_EQ(m_actor->get2DPos(), Vec2d(0.f, 0.f));
    frame();
    EXPECT_EQ(m_actor->get2DPos(), Vec2d(3.f, 4.f));
    EXPECT_FLOAT_EQ(m_actor->getAngle(), 0.5f);
    // Applying the target uses it up, so nothing is left to apply in later frames.
    EXPECT_EQ(m_p->hasPendingCoordinates(), 0);
}

TEST_F(StatePlatformTest, WeightReactionsWhileOpen) {
    m_tpl.m_startOpen = 1;
    m_tpl.m_weightThreshold = 1.f;
    make();
    // Drops the open idle requested by loading, so that the log holds only what the weight causes.
    m_light->log.clear();
    m_poly->setWeight(2.f);
    frame();
    EXPECT_EQ(played(), "") << "the last weight 0 is below the threshold";
    // The decision looks at the previous weight, now 2 and past the threshold of 1, and the
    // direction then picks the animation: 2 to 3 is a rise.
    m_poly->setWeight(3.f);
    frame();
    EXPECT_EQ(played(), "wUp");
    m_poly->setWeight(4.f);
    frame();
    EXPECT_EQ(played(), "wUp wUp") << "the same reaction restarts";
    // The weight stays at 4, so no new reaction starts and the ended one gives way to an idle.
    settle(1);
    EXPECT_EQ(played(), "wUp wUp loaded") << "loaded: the last weight is past the threshold";
    // The new weight is 0, but the previous one was 4, so stepping off still gets its reaction.
    m_poly->setWeight(0.f);
    frame();
    EXPECT_EQ(played(), "wUp wUp loaded wDown");
    // A reaction is forgotten by the next transition.
    send(T::Event_Close);
    frame();
    EXPECT_EQ(m_p->getCurrentAnim(), StringID("close"));
    // Closed: no reaction at all.
    m_tpl.m_startOpen = 0;
    make();
    m_light->log.clear();
    // Two frames are needed for a fair check: the first makes 5 the last weight, so the fall to 1
    // would bring a reaction if the platform were open.
    m_poly->setWeight(5.f);
    frame();
    m_poly->setWeight(1.f);
    frame();
    EXPECT_EQ(played(), "");
}

TEST_F(StatePlatformTest, ATransitionWithoutAnAnimationShowsTheNewIdleAtOnce) {
    // A default-made id is not a valid animation name, so the activation has nothing to play and
    // nothing to wait for; the displayed state catches up in the same frame.
    m_tpl.m_activateAnim = StringID();
    make();
    send(T::Event_Activate);
    frame();
    EXPECT_EQ(m_p->getState(), P::State_Active);
    EXPECT_EQ(m_p->getDisplayedState(), P::State_Active);
    EXPECT_EQ(played(), "closedIdle actIdle");
}

} // namespace stateplatformtest
