// The teleport door: its exit point read once from the animation, the
// angles it hands over (unrotated, flipped, a flipped sender at 3 rad),
// the height offset along the door's up, stale activators and senders;
// and the hero walking into the entry door's trigger and standing at the
// exit door, facing out, at its entry height.
#include "game/doors/Bor_DoorTeleportComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysShapes.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/DoorsTestSupport.h"

namespace teleportdoortest {
namespace {

using namespace doortest;

// Feeds trigger events to a door built by hand and checks the teleport event that reaches the
// activator. The fixture supplies the skeleton, the animation and one current polyline without
// playing an animation, then loads the component and tells it that its resources are ready. A
// trigger event given to the door actor then carries sender, activator and contact position, and
// the listener below keeps what the door sends on. The last test replaces the hand-made trigger
// event with a hero walking through a real detector, trigger and link.
class Traveller final : public IEventListener {
public:
    // Keeps a copy, since the pointer is only known to be good during the call and the tests read
    // the values afterwards.
    void onEvent(Event* e) override {
        if (auto* t = DynamicCast<Bor_DoorTeleport>(e))
            sent.push_back(*t);
    }
    std::vector<Bor_DoorTeleport> sent;
};

class DoorTeleportTest : public DoorWorldFixture {
protected:
    // Two names are in play: the template asks for door_out, while the animation's current
    // polyline is called out_line. The bank added here ties one to the other, so door() can add
    // the line under its own name.
    void SetUp() override {
        DoorWorldFixture::SetUp();
        AnimPolylineBank* bank = new AnimPolylineBank();
        bank->addPolyline(firstPointNamed("out_line", "door_out"));
        m_skeleton.setPolylineBank(bank);
        m_tpl.m_exitPolyline = StringID("door_out");
    }
    // The exit door with an animation whose exit point is at `exit` (world).
    Bor_DoorTeleportComponent& door(Actor& a, const Vec2d* exit) {
        // Replaced on each call, so m_anim belongs to the door made last.
        m_anim = new AnimLightComponent();
        a.addComponent(m_anim);
        m_anim->setActor(&a);
        a.setFlag(Pickable::Flag_PhysicalReady, true);
        m_anim->setSkeleton(&m_skeleton);
        m_anim->setLoaded(1);
        if (exit) {
            // Only the line's first point is the exit; the second merely makes it a line.
            const Vec2d line[] = {*exit, *exit + Vec2d(1.f, 0.f)};
            m_anim->addCurrentPolyline(StringID("out_line"), line, 2);
        }
        auto* d = zoktest::addLoadedComponent<Bor_DoorTeleportComponent>(a, m_tpl);
        // Called by hand once the polyline is in place: the exit point is read a single time, so a
        // line added later would not count.
        d->onResourceReady();
        return *d;
    }
    AnimSkeleton m_skeleton;
    AnimLightComponent* m_anim = nullptr;
    Bor_DoorTeleportComponent_Template m_tpl;
};

// Angles such as 3 + pi - 2 pi are rounded in 32-bit floats, so the sums are compared within a
// tolerance.
constexpr f32 Near = 1e-4f;

TEST(Bor_DoorTeleportTemplateTest, TheExitPolylineIsItsOneField) {
    Bor_DoorTeleportComponent_Template tpl;
    EXPECT_FALSE(tpl.m_exitPolyline.isValid());
    tpl.m_exitPolyline = StringID(0x1234u);
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    // Guards the subtraction below, which would wrap round on a shorter, unsigned size.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(testsupport::be32At(bytes, bytes.size() - 4), 0x1234u);
    Bor_DoorTeleportComponent_Template back;
    EXPECT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_exitPolyline.getId(), 0x1234u);
    Bor_DoorTeleportComponent_Template cut;
    // The id is the last thing written, so dropping one byte cuts into it and the read has to
    // fail.
    EXPECT_TRUE(testsupport::readRecord(cut, bytes.data(), bytes.size() - 1).failed);
}

TEST_F(DoorTeleportTest, TheAnglesTheTargetAndTheHeightOffset) {
    struct Row {
        const char* name;
        f32 doorAngle;
        i32 doorFlipped;
        f32 senderAngle;
        i32 senderFlipped;
        f32 height; // the activator above the trigger shape's reference
        f32 entry, exit;
        Vec2d target;
        i32 flip;
    };
    // The exit point is 2 to the door's right in the world (door at 10, 0).
    const Row rows[] = {
        {"unrotated, unflipped", 0.f, 0, 0.f, 0, 0.f, 0.f, MTH_PI, Vec2d(12.f, 0.f), 1},
        {"a flipped door", 0.f, 1, 0.f, 0, 0.f, 0.f, 0.f, Vec2d(12.f, 0.f), 0},
        {"a flipped sender at 3 rad", 0.f, 0, 3.f, 1, 0.f, 3.f + MTH_PI - MTH_2PI, MTH_PI, Vec2d(12.f, 0.f), 1},
        {"half a unit above", 0.f, 0, 0.f, 0, 0.5f, 0.f, MTH_PI, Vec2d(12.f, 0.5f), 1},
        {"half a unit above a turned door", MTH_PIBY2, 0, 0.f, 0, 0.5f, 0.f, -MTH_PIBY2, Vec2d(11.5f, 0.f), 1},
    };
    for (const Row& row : rows) {
        Actor& exitDoor = actorAt(Vec2d(10.f, 0.f), row.doorAngle);
        // Angle and flip are set before the component reads its exit point, which it must bring
        // into the door's own frame.
        exitDoor.setFlipped(row.doorFlipped);
        const Vec2d exit(12.f, 0.f);
        Bor_DoorTeleportComponent& d = door(exitDoor, &exit);
        Actor& sender = actorAt(Vec2d(0.f, 0.f), row.senderAngle);
        sender.setFlipped(row.senderFlipped);
        Actor& who = actorAt(Vec2d(0.f, 0.f));
        Traveller t;
        who.registerEvent(Bor_DoorTeleport::GetClassCRCStatic(), &t);
        EventTrigger fired;
        fired.setSender(sender.getRef());
        fired.m_activator = who.getRef();
        // The 0.3 sideways must not show in the target: the expected x stays 12 on an unturned
        // door.
        fired.m_position = Vec2d(0.3f, row.height);
        exitDoor.onEvent(&fired);
        ASSERT_EQ(t.sent.size(), 1u) << row.name;
        const Bor_DoorTeleport& got = t.sent[0];
        EXPECT_NEAR(got.m_value0, row.entry, Near) << row.name;
        EXPECT_NEAR(got.m_value1, row.exit, Near) << row.name;
        EXPECT_NEAR(got.m_angle, row.doorAngle, Near) << row.name;
        EXPECT_NEAR(got.m_position.x, row.target.x, Near) << row.name;
        EXPECT_NEAR(got.m_position.y, row.target.y, Near) << row.name;
        EXPECT_EQ(got.m_position.z, exitDoor.getDepth()) << row.name;
        EXPECT_EQ(got.m_flip, row.flip) << row.name;
        EXPECT_EQ(got.m_setFlip, 1) << row.name;
        // Each row makes a new door, so the count starts from zero every time.
        EXPECT_EQ(d.getTeleportCount(), 1u) << row.name;
        // The listener lives on the stack of this pass, so it is taken off the actor before it
        // goes out of scope.
        who.unregisterEvent(Bor_DoorTeleport::GetClassCRCStatic(), &t);
    }
}

TEST_F(DoorTeleportTest, WithoutItsPolylineTheDoorsOwnPositionAndStaleActorsAreIgnored) {
    Actor& exitDoor = actorAt(Vec2d(10.f, 3.f));
    Bor_DoorTeleportComponent& d = door(exitDoor, nullptr);
    // Zero in the door's frame, which puts the target on the door itself, at (10, 3).
    EXPECT_EQ(d.getExitPoint(), Vec2d(0.f, 0.f));
    Actor& who = actorAt(Vec2d(0.f, 0.f));
    Traveller t;
    who.registerEvent(Bor_DoorTeleport::GetClassCRCStatic(), &t);
    EventTrigger fired;
    fired.setSender(who.getRef());
    fired.m_activator = who.getRef();
    exitDoor.onEvent(&fired);
    ASSERT_EQ(t.sent.size(), 1u);
    EXPECT_EQ(Vec2d(t.sent[0].m_position.x, t.sent[0].m_position.y), Vec2d(10.f, 3.f));
    // Each copy spoils one reference and keeps the other valid, so either one alone is shown to
    // stop the teleport.
    EventTrigger stale = fired;
    stale.setSender(ObjectRef(0x7FFFFFF0u));
    exitDoor.onEvent(&stale);
    EventTrigger gone = fired;
    gone.m_activator = ObjectRef(0x7FFFFFF0u);
    exitDoor.onEvent(&gone);
    EXPECT_EQ(t.sent.size(), 1u);
    who.unregisterEvent(Bor_DoorTeleport::GetClassCRCStatic(), &t);
}

// On the real physics world, players' detector, trigger and the hero's
// controller: the entry door's trigger fires at the exit door, which sends
// the hero there.
TEST_F(DoorTeleportTest, TheHeroWalksIntoTheEntryDoorAndStandsAtTheExitDoorFacingOut) {
    // Long enough to carry the hero both at his start, -3, and at the exit, 19.
    PolyLine* ground = line({Vec2d(-20.f, 0.f), Vec2d(40.f, 0.f)});
    m_heroTpl.m_phantomShape = new PhysShapeCircle(0.5f);
    hero(Vec2d(-3.f, 0.f), ground);
    Bor_Player& p = *gameManager().getBorPlayer(0);
    p.setActive(1);
    p.m_hitPoints = 5;
    p.registerActor(m_moverActor->getRef(), 0, 1, 1);
    p.setCurrentActor(m_moverActor->getRef());
    land();
    // Measured after landing, so the check at the exit compares two resting heights and needs no
    // number for the hero's size.
    const f32 heightAtEntry = m_moverActor->get2DPos().y;

    // The exit door at 20, its exit point 1 to its left, facing left.
    Actor& exitDoor = actorAt(Vec2d(20.f, 0.f));
    const Vec2d exit(19.f, 0.f);
    door(exitDoor, &exit);
    // The entry: a player trigger at 0 linked to the exit door.
    Actor& entry = actorAt(Vec2d(0.f, 0.f));
    PlayerDetectorComponent_Template detectorTpl;
    detectorTpl.setShape(new PhysShapeBox(Vec2d(0.5f, 2.f)));
    auto* detector = zoktest::addLoadedComponent<PlayerDetectorComponent>(entry, detectorTpl);
    auto* link = new LinkComponent();
    link->getChildren().push_back(linkTo(exitDoor));
    entry.addComponent(link);
    LinkComponent_Template linkTpl;
    link->setTemplate(&linkTpl);
    link->onActorLoaded(Pickable::HotReloadType(0));
    // Has to live through the loop below, where the trigger fires.
    EventDelayHandler delays; // what start-up makes for the triggers' children
    TriggerComponent_Template triggerTpl;
    triggerTpl.setOnEnterEvent(new EventTrigger());
    // The event goes to the linked door and not to the entry, so the hero comes out at the far
    // end.
    triggerTpl.m_sendToSelf = 0;
    triggerTpl.m_sendToChildren = 1;
    triggerTpl.m_triggerOnce = 0;
    auto* trigger = zoktest::addLoadedComponent<TriggerComponent>(entry, triggerTpl);

    bool through = false;
    // At most two seconds of frames, left as soon as the hero is through.
    for (int i = 0; i < 120 && !through; ++i) {
        frame(1.f, 0.f);
        // The detector runs before the trigger, so the trigger works on this frame's detection.
        detector->Update(1.f / 60.f);
        trigger->Update(1.f / 60.f);
        // 15 lies far beyond the entry at 0 and short of the exit at 19, which tells a hero who
        // was sent from one still near the entry.
        through = m_moverActor->get2DPos().x > 15.f;
    }
    ASSERT_TRUE(through);
    EXPECT_NEAR(m_moverActor->get2DPos().x, 19.f, 0.1f);
    EXPECT_NEAR(m_moverActor->get2DPos().y, heightAtEntry, 0.1f);
    EXPECT_TRUE(m_moverActor->isFlipped()) << "facing out of the door, to the left";
}

} // namespace
} // namespace teleportdoortest
