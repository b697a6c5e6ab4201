// The teleporter's flight with a traveller that records what is paused and
// unpaused: the timing at a constant step, the curve's lift, the mover
// switched off and on, the final EventTeleport, and the ends of a flight
// whose traveller or teleporter is destroyed.
#include "gameplay/components/TeleporterComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/math/Spline.h"
#include "engine/display/PhysComponent.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace teleportertest {

using namespace ZOK;

// Records pauses and unpauses by class and keeps the EventTeleport it gets.
class Traveller : public spawntest::RecordingActor {
public:
    // Logs first and then passes the call on, so the component really is paused and the isPaused
    // checks below mean something.
    void pauseComponent(u32 crc) override {
        log.push_back(std::string("pause ") + name(crc));
        Actor::pauseComponent(crc);
    }
    void unpauseComponent(u32 crc) override {
        log.push_back(std::string("unpause ") + name(crc));
        Actor::unpauseComponent(crc);
    }
    void onEvent(Event* event) override {
        // The event is copied, because the test looks at its fields after the delivery is over.
        if (const EventTeleport* t = DynamicCast<EventTeleport>(event))
            teleports.push_back(*t);
        RecordingActor::onEvent(event);
    }
    // The mover is addressed by the base class PhysComponent, not by its own class. Any other CRC
    // would be logged as "?" and break the comparison with the expected log.
    static const char* name(u32 crc) {
        return crc == PhysComponent::GetClassCRCStatic()               ? "phys"
               : crc == PlayerControllerComponent::GetClassCRCStatic() ? "controller"
                                                                       : "?";
    }
    // Kept in call order, since the tests compare the whole sequence: the controller is unpaused
    // before the mover, the reverse of the pausing.
    std::vector<std::string> log;
    std::vector<EventTeleport> teleports;
};

class TeleporterTest : public spawntest::SpawnFixture {
protected:
    void SetUp() override {
        SpawnFixture::SetUp();
        m_owner = place();
        // The owner stands at (10, 2), which is where a flight must end. The traveller starts at
        // (0, 2), so the way is level and any height gained comes from the curve.
        m_owner->setPos(Vec3d(10.f, 2.f, 0.f));
        m_teleporter = zoktest::addLoadedComponent<TeleporterComponent>(*m_owner, m_tpl);
    }
    // The controller is added in both variants. Without a mover m_stick is not touched and may
    // still hold an earlier traveller's component, so it is looked at only where withMover is
    // true.
    Traveller* traveller(bool withMover) {
        Traveller* t = place<Traveller>();
        t->setPos(Vec3d(0.f, 2.f, 0.f));
        t->setAngle(0.75f);
        if (withMover) {
            m_stick = new StickToPolylinePhysComponent();
            t->addComponent(m_stick);
            // A speed other than zero, so that the teleporter's reset to zero can be seen.
            m_stick->setSpeed(Vec2d(3.f, 1.f));
        }
        t->addComponent(new PlayerControllerComponent());
        return t;
    }
    // The event is handed to the owner directly and handled before this returns. A null activator
    // becomes an empty reference.
    void trigger(Actor* activator, int activated = 1) {
        EventTrigger e;
        e.m_activated = activated;
        e.m_activator = activator ? activator->getRef() : ObjectRef();
        m_owner->onEvent(&e);
    }

    TeleporterComponent_Template m_tpl;
    spawntest::RecordingActor* m_owner = nullptr;
    TeleporterComponent* m_teleporter = nullptr;
    StickToPolylinePhysComponent* m_stick = nullptr;
};

TEST_F(TeleporterTest, AFlightOfOnePointTwoFiveSecondsEndsWithTheTeleportEvent) {
    // The second round uses the same teleporter, so it also shows that a finished flight leaves it
    // ready for another one.
    for (bool withMover : {true, false}) {
        SCOPED_TRACE(withMover ? "with a stick-to-polyline mover" : "without one");
        Traveller* t = traveller(withMover);
        trigger(t);
        ASSERT_TRUE(m_teleporter->isTeleporting());
        EXPECT_TRUE(scene()->isAlwaysActiveActor(m_owner));
        // Both pauses are requested even if the traveller has no mover.
        EXPECT_EQ(t->log, (std::vector<std::string>{"pause phys", "pause controller"}));
        if (withMover) {
            EXPECT_EQ(m_stick->isDisabled(), 1);
            EXPECT_EQ(m_stick->getSpeed(), Vec2d(0.f, 0.f));
            EXPECT_TRUE(m_stick->isPaused()) << "a PhysComponent";
        }
        ASSERT_NE(m_teleporter->getPath(), nullptr);
        EXPECT_EQ(m_teleporter->getPath()->GetNumPoints(), 3u);
        // The middle of (0, 2) and (10, 2) is (5, 2), lifted by 4 to (5, 6).
        EXPECT_EQ(m_teleporter->getPath()->GetNthPoint(1), Vec3d(5.f, 6.f, 0.f)) << "4 above the middle";

        // A second trigger during the flight is ignored.
        Traveller* other = traveller(false);
        trigger(other);
        EXPECT_EQ(m_teleporter->getTeleportedActor(), t->getRef());

        // The timer runs from 0 to 1 over 1.25 seconds, so a step of 0.625 adds 0.5. The three
        // steps bring it to 0.5, to 1.0 and then past the end, which is what finishes the flight.
        m_teleporter->Update(0.625f);
        EXPECT_FLOAT_EQ(m_teleporter->getTimer(), 0.5f);
        EXPECT_NEAR(t->get2DPos().x, 5.f, 1e-4f);
        EXPECT_NEAR(t->get2DPos().y, 6.f, 1e-4f) << "the curve passes the lifted midpoint";
        m_teleporter->Update(0.625f);
        EXPECT_FLOAT_EQ(m_teleporter->getTimer(), 1.f);
        EXPECT_TRUE(t->teleports.empty()) << "exactly 1.0 is not past the end";
        m_teleporter->Update(0.625f);
        ASSERT_EQ(t->teleports.size(), 1u);
        const EventTeleport& e = t->teleports[0];
        EXPECT_EQ(e.m_apply, 1);
        EXPECT_EQ(e.m_position, m_owner->getPos());
        EXPECT_FLOAT_EQ(e.m_angle, 0.75f) << "the traveller keeps its angle";
        EXPECT_EQ(e.m_forceMove, 1);
        EXPECT_EQ(e.m_flip, 0);
        EXPECT_EQ(e.m_setFlip, 0);
        EXPECT_EQ(e.getSender(), m_owner->getRef());
        // Exact equality: the flight ends on the owner's own position, not on a sampled point of
        // the curve.
        EXPECT_EQ(t->get2DPos(), m_owner->get2DPos());
        EXPECT_EQ(t->log,
                  (std::vector<std::string>{"pause phys", "pause controller", "unpause controller", "unpause phys"}));
        if (withMover) {
            EXPECT_EQ(m_stick->isDisabled(), 0);
            EXPECT_FALSE(m_stick->isPaused());
        }
        // Everything the flight held is given up again: the state, the path and the owner's place
        // among the always active actors.
        EXPECT_FALSE(m_teleporter->isTeleporting());
        EXPECT_EQ(m_teleporter->getPath(), nullptr);
        EXPECT_FALSE(scene()->isAlwaysActiveActor(m_owner));
    }
}

TEST_F(TeleporterTest, DeactivationsAndActivatorsThatDoNotResolveStartNothing) {
    Traveller* t = traveller(false);
    // Two separate refusals: a valid traveller with a deactivation, then an activation with no
    // traveller. The empty log shows that nothing was paused on the way.
    trigger(t, 0);
    trigger(nullptr);
    EXPECT_FALSE(m_teleporter->isTeleporting());
    EXPECT_TRUE(t->log.empty());
}

TEST_F(TeleporterTest, ATravellerDestroyedInFlightEndsTheTeleportSilently) {
    Traveller* t = traveller(false);
    trigger(t);
    t->requestDestruction();
    // The destruction happens in the flush, so t must not be used after it. The teleporter notices
    // at its next Update, when the reference no longer resolves.
    flush();
    m_teleporter->Update(0.1f);
    EXPECT_FALSE(m_teleporter->isTeleporting());
    EXPECT_EQ(m_teleporter->getPath(), nullptr);
    EXPECT_TRUE(scene()->isAlwaysActiveActor(m_owner)) << "left always active";
}

TEST_F(TeleporterTest, ATeleporterDestroyedInFlightGivesTheTravellerItsControlsBack) {
    Traveller* t = traveller(true);
    trigger(t);
    // Stops halfway, while the traveller is still paused and its mover disabled.
    m_teleporter->Update(0.625f);
    ASSERT_TRUE(m_stick->isPaused());
    m_owner->requestDestruction();
    // After this flush neither m_owner nor m_teleporter may be used, so the checks look at the
    // traveller alone. It is released by the teleporter's destruction, with no further Update.
    flush();
    EXPECT_TRUE(t->teleports.empty()) << "no teleport";
    EXPECT_EQ(t->log,
              (std::vector<std::string>{"pause phys", "pause controller", "unpause controller", "unpause phys"}));
    EXPECT_FALSE(m_stick->isPaused());
    EXPECT_EQ(m_stick->isDisabled(), 0);
    // Control comes back but the earlier speed of (3, 1) does not: the mover restarts from rest.
    EXPECT_EQ(m_stick->getSpeed(), Vec2d(0.f, 0.f));
    EXPECT_FALSE(t->GetComponent<PlayerControllerComponent>()->isPaused());
}

} // namespace teleportertest
