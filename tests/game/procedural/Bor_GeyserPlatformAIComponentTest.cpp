// The geyser column: its two-stage length smoothing, wobble and locked
// length, the force zone it shapes, the three modes, the wind tunnel's
// bounce once per entry, the reach platform's jumps, the punch along the
// column, hits, delays and auto-close, users and the jump query, aiming;
// and its template as the game loads it.
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/IEventListener.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PolyLine.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameTemplateDatabaseFixture.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/game/procedural/GeyserTestSupport.h"
#include "tests/gameplay/platforms/PolylineTestSupport.h"

namespace geysertest {
namespace {

// Stage 1 covers 0.03 of its gap to the target each frame, and stage 2 then covers 0.03 of its gap
// to the new stage 1. Opening towards 10 gives 0.3 and 0.03 * 0.3 = 0.009; the next frame gives
// 0.3 + 0.03 * 9.7 = 0.591 and 0.009 + 0.03 * 0.582 = 0.02646. The ratio is stage 2 over 10.
TEST_F(GeyserColumnTest, TheTwoStageSmoothingFollowsTheOpenState) {
    const struct {
        const char* name;
        bool startOpen;
        f32 stage1[2], stage2[2], ratio[2];
    } rows[] = {
        // Closed from full: target 0, the ratio over the full length.
        {"forceOpen then close", true, {9.7f, 9.409f}, {9.991f, 9.97354f}, {0.9991f, 0.997354f}},
        {"closed then open", false, {0.3f, 0.591f}, {0.009f, 0.02646f}, {0.0009f, 0.002646f}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_tpl.m_defaultStartOpen = r.startOpen ? 1 : 0;
        G& g = geyser();
        // The load puts the length straight at its end value; smoothing starts with the first
        // change of state.
        EXPECT_FLOAT_EQ(g.getCurrentLength(), r.startOpen ? 10.f : 0.f);
        // The row that starts open ends closed and the other way round, which is why the last
        // check compares a force length of 0 with startOpen.
        if (r.startOpen)
            g.close();
        else
            g.open();
        for (int i = 0; i < 2; ++i) {
            frame();
            EXPECT_NEAR(g.getLengthStage1(), r.stage1[i], 1e-4f);
            EXPECT_NEAR(g.getLengthStage2(), r.stage2[i], 1e-4f);
            EXPECT_NEAR(g.getOpenRatio(), r.ratio[i], 1e-5f);
            // Holds because no wobble is set here; the wobble is added after stage 2.
            EXPECT_FLOAT_EQ(g.getCurrentLength(), g.getLengthStage2());
        }
        // The force length is 0 at once when closed.
        EXPECT_EQ(g.getForceLength() == 0.f, r.startOpen);
    }
}

// The wobble is sin(time * frequency) * amplitude on top of the smoothed length. After 0.25 s at
// frequency 2 that is sin(0.5) * 0.5, about 0.24, so the column is about 10.24 long while stage 2
// stays at 10.
TEST_F(GeyserColumnTest, WobbleLockedLengthAndAStillFrame) {
    m_tpl.m_wobbleAmplitude = 0.5f;
    m_tpl.m_wobbleFrequency = 2.f;
    G& g = geyser();
    frame(0.25f);
    EXPECT_NEAR(g.getCurrentLength(), 10.f + std::sin(0.5f) * 0.5f, 1e-4f);
    // No time passes, so the sine has the same argument and the length must come out the same,
    // without the wobble being added a second time.
    frame(0.f);
    EXPECT_NEAR(g.getLengthStage2(), 10.f, 1e-5f) << "dt 0: the smoothing stands still";
    EXPECT_NEAR(g.getCurrentLength(), 10.f + std::sin(0.5f) * 0.5f, 1e-4f) << "but the length is recomputed";

    // The wobble is switched off so that the lengths below are exact.
    m_tpl.m_wobbleAmplitude = 0.f;
    m_tpl.m_lockLength = 1;
    m_tpl.m_defaultLength = 4.f;
    // Far from 4, so that a locked column which still used the instance's length could not pass:
    // it would be 198 long after scaling, not 8.
    m_instanceLength = 99.f;
    G& locked = geyser(Vec2d(), Vec2d(2.f, 1.f));
    frame();
    EXPECT_FLOAT_EQ(locked.getLength(), 4.f) << "the instance's length is ignored when locked";
    EXPECT_NEAR(locked.getCurrentLength(), 8.f, 1e-4f) << "times the actor's x scale";
    // The x scale is still 2, but it no longer counts: 4 stays 4 where the column before gave 8.
    m_tpl.m_ignoreActorScale = 1;
    G& unscaled = geyser(Vec2d(), Vec2d(2.f, 1.f));
    frame();
    EXPECT_NEAR(unscaled.getCurrentLength(), 4.f, 1e-4f);
}

// The ratio divides by the full length, so a length of 0 would make it 0 / 0. It must be a plain
// 0, as a NaN would spread into whatever is computed from it.
TEST_F(GeyserColumnTest, AClosedGeyserOfNoLengthHasARatioOf0) {
    m_tpl.m_defaultLength = 0.f;
    m_tpl.m_defaultStartOpen = 0;
    G& g = geyser();
    frame();
    EXPECT_EQ(g.getOpenRatio(), 0.f);
    EXPECT_FALSE(std::isnan(g.getOpenRatio()));
}

// The outline is relative to the actor: the position (3, 1) appears in none of the points. The y
// scale of 2 widens the column, turning half widths of 0.5 at the base and 1 at the top into 1 and
// 2, while the length of 10 follows the x scale of 1. The second row is the first turned a
// quarter, so (10, 2) becomes (-2, 10).
TEST_F(GeyserColumnTest, TheForceZoneIsShapedAlongTheColumn) {
    m_tpl.m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
    const struct {
        const char* name;
        f32 angle, fade;
        Vec2d p0, p1, p2, p3, dir, mid;
        f32 fadeRatio;
    } rows[] = {
        {"up the x axis", 0.f, 0.f, Vec2d(0.f, 1.f), Vec2d(10.f, 2.f), Vec2d(10.f, -2.f), Vec2d(0.f, -1.f),
         Vec2d(1.f, 0.f), Vec2d(5.f, 0.f), 0.25f},
        {"turned a quarter", MTH_PIBY2, 4.f, Vec2d(-1.f, 0.f), Vec2d(-2.f, 10.f), Vec2d(2.f, 10.f), Vec2d(1.f, 0.f),
         Vec2d(0.f, 1.f), Vec2d(0.f, 5.f), 0.6f},
        {"fading past its length", 0.f, 20.f, Vec2d(0.f, 1.f), Vec2d(10.f, 2.f), Vec2d(10.f, -2.f), Vec2d(0.f, -1.f),
         Vec2d(1.f, 0.f), Vec2d(5.f, 0.f), 0.01f},
    };
    // Used unchanged when there is no fade distance. Otherwise the falloff is the part of the
    // length before the fade: (10 - 4) / 10 = 0.6. A fade of 20 would make it negative, and it is
    // held at 0.01.
    m_tpl.m_forceModifier.m_falloff = 0.25f;
    m_tpl.m_lockAngle = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_tpl.m_forceFadeDistance = r.fade;
        G& g = geyser(Vec2d(3.f, 1.f), Vec2d(1.f, 2.f));
        // The angle is set after the load, so the zone takes it up at the next update; a frame of
        // no time does that without moving the length.
        g.m_angle = r.angle;
        frame(0.f);
        const PhysForceModifier_Instance& f = g.getForceInstance();
        EXPECT_EQ(f.getModifier(), &m_tpl.m_forceModifier);
        // An assertion, because the vertices are read by index right after it.
        ASSERT_EQ(f.getOutline().getVertexCount(), 4u);
        expectNear(f.getOutline().getVertex()[0], r.p0, "p0");
        expectNear(f.getOutline().getVertex()[1], r.p1, "p1");
        expectNear(f.getOutline().getVertex()[2], r.p2, "p2");
        expectNear(f.getOutline().getVertex()[3], r.p3, "p3");
        expectNear(f.getDirection(), r.dir, "direction");
        expectNear(f.getAttractionPoint(), r.mid, "mid point");
        EXPECT_NEAR(f.getRangeMin(), 0.f, 1e-5f);
        EXPECT_NEAR(f.getRangeMax(), 10.f, 1e-5f);
        EXPECT_NEAR(f.getFalloff(), r.fadeRatio, 1e-5f);
    }
    // Another kind of zone is never shaped.
    m_tpl.m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Box;
    G& box = geyser();
    frame();
    EXPECT_EQ(box.getForceInstance().getOutline().getVertexCount(), 0u);
}

// The plain force is on only when punch, reach and tunnel are all off. A tunnel or reach platform
// without a polyline name does not fall back to the force: the geyser then has none of the three
// modes. Tunnel and reach do not exclude each other.
TEST_F(GeyserColumnTest, TheThreeModesAndThePunch) {
    const struct {
        const char* name;
        i32 punch, reach;
        u32 tunnel;
        const char* polyline;
        bool force, windTunnel, reachMode;
    } rows[] = {
        {"plain", 0, 0, T::NoWindTunnel, nullptr, true, false, false},
        {"punch only", 1, 0, T::NoWindTunnel, nullptr, false, false, false},
        {"tunnel without platform", 0, 0, 3, nullptr, false, false, false},
        {"tunnel", 0, 0, 3, "top", false, true, false},
        {"reach without platform", 0, 1, T::NoWindTunnel, nullptr, false, false, false},
        {"reach", 0, 1, T::NoWindTunnel, "top", false, false, true},
        {"reach and tunnel", 0, 1, 3, "top", false, true, true},
    };
    for (const auto& r : rows) {
        // The modes follow from the template's fields alone, so no actor or load is needed.
        T t;
        t.m_punchMode = r.punch;
        t.m_reachPlatform = r.reach;
        t.m_windTunnelKind = r.tunnel;
        t.m_platformPolylineRef = r.polyline ? StringID(r.polyline) : StringID();
        const T::Modes m = t.getModes();
        EXPECT_EQ(m.force, r.force) << r.name;
        EXPECT_EQ(m.windTunnel, r.windTunnel) << r.name;
        EXPECT_EQ(m.reach, r.reachMode) << r.name;
    }
}

// The list of actors in the tunnel is the memory that stops repeated bounces: an actor found
// inside is bounced if it was not in the list, and it drops out of the list once it is no longer
// found.
TEST_F(GeyserColumnTest, TheWindTunnelBouncesEachActorOncePerEntry) {
    m_tpl.m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
    m_tpl.m_windTunnelKind = 7;
    m_tpl.m_platformPolylineRef = StringID("top");
    m_tpl.m_lockAngle = 0;
    G& g = geyser(Vec2d(0.f, 0.f));
    g.m_angle = MTH_PIBY2; // straight up
    // Half way up a column of 10, well inside the zone.
    Actor* walker = other(HeroFaction, Vec2d(0.f, 5.f));
    Received got;
    got.listenTo(*walker);
    PhysPhantom* p = phantomOf(*walker);
    // The geyser's actor gets a phantom in its own column, so that the count of 1 further down
    // shows it is left out.
    PhysPhantom* own = phantomOf(*m_geyserActor);
    (void)own;
    frame();
    // One frame is enough both to find the walker and to deliver the bounce. Its direction is the
    // column's, and it is sent in the geyser's name.
    ASSERT_EQ(got.bounces.size(), 1u);
    EXPECT_EQ(got.bounces[0].m_bounceType, 5);
    expectNear(got.bounces[0].m_direction, Vec2d(0.f, 1.f), "direction");
    EXPECT_EQ(got.bounces[0].m_forceFactor, 1.f);
    EXPECT_EQ(got.bounces[0].getSender(), m_geyserActor->getRef());
    frame();
    frame();
    EXPECT_EQ(got.bounces.size(), 1u) << "still inside: no second bounce";
    EXPECT_EQ(g.getWindTunnelActors().size(), 1u) << "its own phantom is skipped";
    // The frame after this is needed: the geyser notices that the walker has gone at its next
    // update, and without that the new phantom would count as the same stay.
    dropPhantom(p);
    frame();
    EXPECT_TRUE(g.getWindTunnelActors().empty());
    phantomOf(*walker);
    frame();
    EXPECT_EQ(got.bounces.size(), 2u) << "bounced again on entering again";

    // The answer carries the kind of tunnel from the template and the two ends of the column in
    // the world, here the actor's position and the point one force length above it.
    Bor_EventQueryWindTunnelInfo info;
    m_geyserActor->onEvent(&info);
    EXPECT_EQ(info.m_tunnel, 7);
    expectNear(info.m_first, Vec2d(0.f, 0.f), "tunnel start");
    expectNear(info.m_second, Vec2d(0.f, g.getForceLength()), "tunnel end");
}

// Unlike the wind tunnel, this mode sends a jump in each frame an actor is touched, and its list
// of touched actors does not shrink when one leaves, because closing has to reach them all. The
// test drives both, then closes twice.
TEST_F(GeyserColumnTest, TheReachPlatformSendsWhatItTouchesToItsTopAndClosingLandsThem) {
    // The geyser's animation carries the polyline "top", which its polyline
    // component builds.
    AnimSkeleton skeleton;
    skeleton.addBone(StringID("root"));
    AnimPolylineBank* bank = new AnimPolylineBank();
    bank->addPolyline(polylinetest::makeAnimPolyline("top", 2));
    skeleton.setPolylineBank(bank);
    // The actor is replaced by one with an animation and a polyline component, which the geyser
    // will look to for its platform. It uses the local skeleton, so it has to be deleted before
    // this test ends.
    delete m_geyserActor;
    m_geyserActor = new Actor();
    m_geyserActor->setWorldInitialRot(0.f);
    AnimLightComponent* anim = polylinetest::addLoadedAnim(m_geyserActor, &skeleton);
    PolylineComponent_Template polylines;
    PolylineParameters set;
    set.m_polylineNames.push_back(StringID("top"));
    polylines.m_polylineParams.push_back(set);
    PolylineComponent* pc = static_cast<PolylineComponent*>(polylines.createComponent());
    // The order matters: template first, then the actor's load, then the resource, and only after
    // that the animated points.
    pc->setTemplate(&polylines);
    m_geyserActor->addComponent(pc);
    pc->onActorLoaded(Pickable::HotReloadType(0));
    pc->onResourceReady();
    // Stands in for one animation update: the points are put in the current polyline frame, and
    // the event that follows has the component build its polyline from them. Height 10 is the top
    // of a column of length 10.
    anim->beginPolylineFrame();
    const Vec2d top[2] = {Vec2d(-1.f, 10.f), Vec2d(1.f, 10.f)};
    anim->addCurrentPolyline(StringID("top"), top, 2);
    polylinetest::sendAnimUpdated(m_geyserActor);
    PolyLine* platform = pc->getPolylineFromAnimRef(StringID("top"));
    ASSERT_NE(platform, nullptr);

    m_tpl.m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
    m_tpl.m_reachPlatform = 1;
    m_tpl.m_platformPolylineRef = StringID("top");
    m_tpl.m_lockAngle = 0;
    // The template is loaded by hand, since this geyser goes on the actor built above and not
    // through geyser().
    m_tpl.onTemplateLoaded();
    m_geyser = zoktest::addLoadedComponent<G>(*m_geyserActor, m_tpl);
    m_geyser->m_angle = MTH_PIBY2;
    Actor* walker = other(HeroFaction, Vec2d(0.f, 4.f));
    Received got;
    got.listenTo(*walker);
    PhysPhantom* p = phantomOf(*walker);
    frame();
    frame();
    // Two frames, two jumps: being in the list already does not hold back the next one, as it
    // would in the tunnel.
    ASSERT_EQ(got.jumps.size(), 2u) << "every frame while inside";
    EXPECT_EQ(got.jumps[0].m_target, platform->getRef());
    EXPECT_EQ(got.jumps[0].m_mode, 0xFFFFFFFFu);
    EXPECT_EQ(got.jumps[0].m_duration, 0.f);
    // Flag 0 marks a jump sent while the geyser is open; the one sent on closing has 1 and no
    // sender.
    EXPECT_EQ(got.jumps[0].m_flag, 0);
    EXPECT_EQ(got.jumps[0].getSender(), m_geyserActor->getRef());
    EXPECT_EQ(m_geyser->getReachActors().size(), 1u);
    dropPhantom(p);
    frame();
    EXPECT_EQ(got.jumps.size(), 2u);
    EXPECT_EQ(m_geyser->getReachActors().size(), 1u) << "the touched stay listed";
    // The walker's phantom is already gone, so this third jump can come only from the list of
    // touched actors.
    m_geyser->close();
    ASSERT_EQ(got.jumps.size(), 3u) << "closing lands everyone it ever sent up";
    EXPECT_EQ(got.jumps[2].m_flag, 1);
    EXPECT_EQ(got.jumps[2].m_target, platform->getRef());
    EXPECT_FALSE(got.jumps[2].getSender().isValid());
    m_geyser->close();
    EXPECT_EQ(got.jumps.size(), 3u) << "closing a closed geyser sends nothing";
    delete m_geyserActor; // before its skeleton
    // The pointer is cleared because the actor it named has just been deleted.
    m_geyserActor = nullptr;
}

// On a flipped actor the zone and the tunnel query must mirror in the same way. The offset of 1
// becomes -1 and the column runs left for 10, from -1 to -11 relative to the actor. With the actor
// at 5 that is from 4 to -6 in the world, which is what the query has to answer.
TEST_F(GeyserColumnTest, AFlippedColumnWithoutABoneKeepsItsTunnelOnItsForceZone) {
    m_tpl.m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
    m_tpl.m_windTunnelKind = 2;
    m_tpl.m_platformPolylineRef = StringID("top");
    m_tpl.m_posOffset = Vec2d(1.f, 0.f);
    G& g = geyser(Vec2d(5.f, 0.f), Vec2d(1.f, 1.f), 1);
    frame(0.f);
    // The zone mirrors the offset and turns the column round: it runs left.
    const PhysShapePolygon& zone = g.getForceInstance().getOutline();
    ASSERT_EQ(zone.getVertexCount(), 4u);
    // The turn of half a circle also puts the first vertex below the axis, at -0.5, where an
    // unflipped column has it above.
    expectNear(zone.getVertex()[0], Vec2d(-1.f, -0.5f), "zone base");
    expectNear(zone.getVertex()[1], Vec2d(-11.f, -1.f), "zone end");
    Bor_EventQueryWindTunnelInfo info;
    m_geyserActor->onEvent(&info);
    expectNear(info.m_first, Vec2d(4.f, 0.f), "the tunnel starts at the zone's base");
    expectNear(info.m_second, Vec2d(-6.f, 0.f), "and ends at its end");
}

TEST_F(GeyserColumnTest, ThePunchAlongTheColumnIsSentEveryFrameEvenClosed) {
    // Gives the geyser somewhere to send its punches, and its queue lets the test count them
    // without any receiver.
    StimsManager stims;
    m_tpl.m_punchMode = 1;
    m_tpl.m_defaultStartOpen = 0;
    // Half widths of 0.5 and 1.5, doubled by the actor's y scale of 2, give the 1 and 3 seen in
    // the vertices.
    m_tpl.m_forceBaseWidth = 1.f;
    m_tpl.m_forceTopWidth = 3.f;
    m_tpl.m_lockAngle = 0;
    G& g = geyser(Vec2d(2.f, 0.f), Vec2d(1.f, 2.f));
    // Not 0, so that a shape which had the angle worked into its points would miss the expected
    // values: those lie along x.
    g.m_angle = 0.5f;
    frame();
    EXPECT_EQ(stims.getQueuedCount(), 1u) << "closed: a punch of no length";
    // A reference to the geyser's own shape, so the checks after opening read the points of the
    // latest frame.
    const PhysShapePolygon& shape = g.getStimShape();
    ASSERT_EQ(shape.getVertexCount(), 4u);
    expectNear(shape.getVertex()[0], Vec2d(0.f, 1.f), "base top");
    expectNear(shape.getVertex()[1], Vec2d(0.f, 3.f), "end top");
    expectNear(shape.getVertex()[2], Vec2d(0.f, -3.f), "end bottom");
    g.open();
    for (int i = 0; i < 30; ++i)
        frame();
    // The expected length is read from the geyser, so the check does not depend on how far 30
    // frames of smoothing have brought it.
    const f32 l = g.getForceLength();
    expectNear(shape.getVertex()[1], Vec2d(l, 3.f), "the punch runs the column's length, unrotated");
    expectNear(shape.getVertex()[3], Vec2d(0.f, -1.f), "base bottom");
}

// With a delay, the hit only starts a timer, and the geyser opens when that has run down. For 1 s:
// 1 after the hit, 0.5 after the first frame, 0 after the second. Had the second hit restarted it,
// 0.5 s would be left at the end and the geyser would still be closed.
TEST_F(GeyserColumnTest, HitsOpenTheGeyserAfterTheirDelayAndFriendsAreIgnored) {
    m_tpl.m_openOnHit = 1;
    m_tpl.m_defaultStartOpen = 0;
    m_tpl.m_openAnim = StringID("open");
    const struct {
        const char* name;
        f32 delay;
        bool friendly;
        int openAtOnce, openAfter;
    } rows[] = {
        {"no delay", 0.f, false, 1, 1},
        {"a delay of 1 s", 1.f, false, 0, 1},
        {"a friend", 0.f, true, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_tpl.m_hitOpenDelay = r.delay;
        G& g = geyser();
        // The friend is a creature, the others are hit by the hero; a friend's hit must neither
        // open the geyser nor start the timer.
        Actor* from = r.friendly ? other(CreatureFaction) : m_hero;
        PunchStim p = punch(from);
        m_geyserActor->onEvent(&p);
        EXPECT_EQ(g.getState(), r.openAtOnce);
        EXPECT_FLOAT_EQ(g.getOpenDelayTimer(), r.friendly ? 0.f : r.delay);
        frame(0.5f);
        PunchStim again = punch(from);
        m_geyserActor->onEvent(&again);
        EXPECT_FLOAT_EQ(g.getOpenDelayTimer(), r.delay > 0.f ? 0.5f : 0.f) << "a second hit does not restart it";
        frame(0.5f);
        EXPECT_EQ(g.getState(), r.openAfter);
    }
}

// The time open counts up to the delay of 1 s. Without the reset by the hit, the second frame
// would reach 1.2 and close the geyser. After it the time stands at 0.6, and the third frame
// brings it to 1.2, so it closes.
TEST_F(GeyserColumnTest, AutoCloseAfterItsDelayUnlessHitAgain) {
    m_tpl.m_openOnHit = 1;
    m_tpl.m_autoCloseDelay = 1.f;
    G& g = geyser();
    frame(0.6f);
    PunchStim p = punch(m_hero);
    m_geyserActor->onEvent(&p);
    EXPECT_EQ(g.getAutoCloseTimer(), 0.f) << "a hit on an open geyser resets the time";
    frame(0.6f);
    EXPECT_EQ(g.getState(), 1);
    // If this call reset the time, the next frame would end at 0.6 and the geyser would still be
    // open.
    g.open();
    EXPECT_FLOAT_EQ(g.getAutoCloseTimer(), 0.6f) << "opening an open geyser resets nothing";
    frame(0.6f);
    EXPECT_EQ(g.getState(), 0);
}

TEST_F(GeyserColumnTest, EventsToggleOpenAndCloseOnly) {
    m_tpl.m_openAnim = StringID("open");
    G& g = geyser();
    // An event with an unknown id must leave the state alone; an open geyser shows that neither
    // opening nor closing is the default reaction.
    EventGeneric other;
    other.m_id = StringID("Burst");
    m_geyserActor->onEvent(&other);
    EXPECT_EQ(g.getState(), 1);
    EventGeneric close;
    close.m_id = StringID("close"); // any case
    m_geyserActor->onEvent(&close);
    EXPECT_EQ(g.getState(), 0);
    EventTrigger t;
    m_geyserActor->onEvent(&t);
    EXPECT_EQ(g.getState(), 1) << "a trigger toggles";
    // Changed on the loaded geyser's template: the flag is read when the trigger arrives. The
    // geyser is open at this point, so a trigger that still toggled would close it.
    m_tpl.m_toggleOnTrigger = 0;
    m_geyserActor->onEvent(&t);
    EXPECT_EQ(g.getState(), 1);
    // The answer is the template's value as it stands, also changed after the load.
    Bor_EventQueryGeyserBehavior b;
    m_tpl.m_geyserBehavior = 3;
    m_geyserActor->onEvent(&b);
    EXPECT_EQ(b.m_value, 3);
}

// A jump is allowed above the given part of the column: 0.5 of 10 is 5, so 6 up gets 1 and 4 up
// gets 0. A closed geyser does not answer and records no user. With a ratio of 1 it does not
// answer either, but the asker is still recorded.
TEST_F(GeyserColumnTest, TheJumpQueryAndItsUsers) {
    m_tpl.m_lockAngle = 0;
    const struct {
        const char* name;
        bool open;
        f32 ratio, up;
        int answer; // -1 untouched
        bool user;
    } rows[] = {
        {"six up of ten", true, 0.5f, 6.f, 1, true},
        {"four up of ten", true, 0.5f, 4.f, 0, true},
        {"closed", false, 0.5f, 6.f, -1, false},
        {"a ratio of 1", true, 1.f, 6.f, -1, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_tpl.m_jumpHeightRatio = r.ratio;
        m_tpl.m_defaultStartOpen = r.open ? 1 : 0;
        G& g = geyser(Vec2d(1.f, 0.f));
        g.m_angle = MTH_PIBY2;
        Bor_EventQueryCanJumpFromCurrent q;
        q.setSender(m_hero->getRef());
        q.m_posX = 1.f;
        q.m_posY = r.up;
        // Neither of the two answers, so that a query left untouched can be told from one answered
        // with 0.
        q.m_canJump = -1;
        m_geyserActor->onEvent(&q);
        EXPECT_EQ(q.m_canJump, r.answer);
        EXPECT_EQ(g.getUsers().size(), r.user ? 1u : 0u);
    }
    // A user stays one frame after its last query and leaves on the second.
    m_tpl.m_jumpHeightRatio = 0.5f;
    m_tpl.m_defaultStartOpen = 1;
    G& g = geyser();
    // The column's angle is left alone here, so it runs along x and the hero asks from 7 along it.
    jumpAnswer(Vec2d(7.f, 0.f), m_hero);
    jumpAnswer(Vec2d(7.f, 0.f), m_hero);
    EXPECT_EQ(g.getUsers().size(), 1u) << "one record per actor";
    frame();
    EXPECT_EQ(g.getUsers().size(), 1u);
    frame();
    EXPECT_EQ(g.getUsers().size(), 0u);
}

// With the angle free the column turns to the target and takes its distance as length, even with
// the length locked: a target at (0, 6) gives 6. With the angle locked the length is how far the
// target lies along the column: (3, 4) on the x axis gives 3, and a target behind gives 0. Only
// both locks together keep the length of 10.
TEST_F(GeyserColumnTest, SetTargetByItsLocks) {
    const struct {
        const char* name;
        i32 lockAngle, lockLength;
        Vec3d target;
        f32 length, angle;
    } rows[] = {
        {"free", 0, 0, Vec3d(3.f, 4.f, 0.f), 5.f, std::atan2(4.f, 3.f)},
        {"free, below", 0, 0, Vec3d(0.f, -2.f, 0.f), 2.f, -MTH_PIBY2},
        {"free with the length locked", 0, 1, Vec3d(0.f, 6.f, 0.f), 6.f, MTH_PIBY2},
        {"angle locked", 1, 0, Vec3d(3.f, 4.f, 0.f), 3.f, 0.f},
        {"angle locked, behind", 1, 0, Vec3d(-3.f, 4.f, 0.f), 0.f, 0.f},
        {"both locked", 1, 1, Vec3d(3.f, 4.f, 0.f), 10.f, 0.f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_tpl.m_lockAngle = r.lockAngle;
        m_tpl.m_lockLength = r.lockLength;
        G& g = geyser();
        g.setTarget(r.target);
        EXPECT_NEAR(g.getLength(), r.length, 1e-4f);
        EXPECT_NEAR(g.getAngle(), r.angle, 1e-4f);
        // The smoothed length is set along with the target, so no frame is needed before this
        // check.
        EXPECT_NEAR(g.getCurrentLength(), r.length, 1e-4f) << "an open column takes it at once";
    }
}

// An instance value of -1 leaves the choice to the template's default; 0 and 1 override it, as the
// last two rows show with a default that says the opposite.
TEST_F(GeyserColumnTest, TheStartOpenInstanceField) {
    const struct {
        i32 instance, def;
        int open;
    } rows[] = {{-1, 1, 1}, {-1, 0, 0}, {0, 1, 0}, {1, 0, 1}};
    for (const auto& r : rows) {
        m_tpl.m_defaultStartOpen = r.def;
        delete m_geyserActor;
        m_geyserActor = new Actor();
        m_tpl.onTemplateLoaded();
        G* g = static_cast<G*>(m_tpl.createComponent());
        g->setTemplate(&m_tpl);
        // The field is read during onActorLoaded, so it must be set between creating the component
        // and loading it. That is why the geyser is built by hand here.
        g->m_startOpen = r.instance;
        m_geyserActor->addComponent(g);
        g->onActorLoaded(Pickable::HotReloadType(0));
        m_geyser = g;
        EXPECT_EQ(g->getState(), r.open) << r.instance << " " << r.def;
        // Loading puts the actor in the first update group (actors start in
        // the second).
        EXPECT_EQ(m_geyserActor->getObjectGroupIndex(), 0);
    }
}

// Two ways of reading the same fields. A scene read fills them in and lets the load work out the
// state later, while an edit read happens on a live geyser and applies them at once. The template
// starts closed so that the two results differ.
TEST_F(GeyserColumnTest, TheInstanceRecordAndAPropertyReloadThatOpens) {
    m_tpl.m_defaultStartOpen = 0;
    m_tpl.m_lockAngle = 0;
    G& g = geyser();
    g.m_length = 6.f;
    g.m_angle = 0.25f;
    g.m_startOpen = -1;
    const testsupport::Bytes data = testsupport::writeRecord(g, ESerializeFlag_DataWrite);
    EXPECT_TRUE(testsupport::writeRecord(g, ESerializeFlag_CheckpointWrite).size() < data.size())
        << "the placed fields are scene data only";
    // Written now because the next call to geyser() replaces g.
    const testsupport::Bytes edited = testsupport::writeRecord(g, ESerializeFlag_EditWrite);
    G& scene = geyser(); // the first one goes
    const testsupport::ReadResult read = testsupport::readRecord(scene, data, ESerializeFlag_DataRead);
    ASSERT_FALSE(read.failed);
    // The reader must take exactly what the writer wrote, with no bytes over.
    EXPECT_EQ(read.left, 0u);
    EXPECT_EQ(scene.m_startOpen, -1);
    EXPECT_FLOAT_EQ(scene.getLength(), 6.f);
    EXPECT_FLOAT_EQ(scene.getAngle(), 0.25f);
    EXPECT_EQ(scene.getState(), 0) << "a scene read leaves the state to the load";

    G& back = geyser();
    ASSERT_FALSE(testsupport::readRecord(back, edited, ESerializeFlag_EditRead).failed);
    EXPECT_EQ(back.m_startOpen, -1);
    EXPECT_FLOAT_EQ(back.getLength(), 6.f);
    // Here -1 does not go back to the template's default, which is 0 in this test.
    EXPECT_EQ(back.getState(), 1) << "a reload takes -1 as open";
    EXPECT_FLOAT_EQ(back.getCurrentLength(), 6.f);
}

// The template as the game loads it.
class GeyserTemplateTest : public gametemplates::GameTemplateDatabaseFixture {
protected:
    // The events are registered with the factory before a template is loaded.
    void SetUp() override {
        GameTemplateDatabaseFixture::SetUp();
        registerEvents(m_actors.getEventsFactory());
    }
    // A template with values that differ from the defaults wherever the test below checks both, so
    // a field that was not read back would show up.
    static T* written() {
        T* t = T::CreateNewObjectStatic();
        t->m_baseBone = StringID("base");
        t->m_defaultLength = 7.f;
        t->m_lockAngle = 0;
        t->m_openSmoothing2 = 0.2f;
        t->m_texturePath = Path("fx/geyser.tga");
        t->m_uvScrollSpeed = Vec2d(0.5f, -1.f);
        t->m_uvMode = 1;
        t->m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
        t->m_forceModifier.m_force = Vec2d(0.f, 30.f);
        t->m_forceTopWidth = 4.f;
        t->m_platformPolylineRef = StringID("top");
        // The test of damaged data relies on this 0 and on there being exactly two generators, the
        // first named "drops": it uses them to find its place in the bytes.
        t->m_fxGeneratorMode = 0;
        t->m_fxGenerators.push_back(StringID("drops"));
        t->m_fxGenerators.push_back(StringID("mist"));
        t->m_closedFxLength = 0.25f;
        t->m_faction = 5;
        t->m_windTunnelKind = 2;
        T::RegionData r;
        r.m_widthMargin = 0.5f;
        r.m_lengthMargin = 1.f;
        r.m_regionId = StringID("Swim");
        r.m_gameMaterial = Path("world/water.gmt");
        t->m_regions.push_back(r);
        t->m_geyserBehavior = 4;
        t->m_registerInAIManager = 0;
        return t;
    }
    ActorsManager m_actors;
};

// Checks the defaults on a fresh template first, then writes a changed one, loads it through the
// template database and compares field by field.
TEST_F(GeyserTemplateTest, ItLoadsWhatOurWriterWroteWithItsDefaults) {
    const T d;
    EXPECT_FALSE(d.m_baseBone.isValid());
    EXPECT_EQ(d.m_defaultLength, 10.f);
    EXPECT_EQ(d.m_lockAngle, 1);
    EXPECT_EQ(d.m_openSmoothing, 0.03f);
    EXPECT_EQ(d.m_closeSmoothing2, 0.03f);
    EXPECT_EQ(d.m_wobbleFrequency, 1.f);
    EXPECT_EQ(d.m_jumpHeightRatio, 0.5f);
    EXPECT_EQ(d.m_defaultStartOpen, 1);
    EXPECT_EQ(d.m_toggleOnTrigger, 1);
    EXPECT_EQ(d.m_patchEndFactor, 1.f);
    EXPECT_EQ(d.m_patchEndWidth, 2.f);
    EXPECT_EQ(d.m_fadeInLength, 2.f);
    EXPECT_EQ(d.m_tessellationStep, 1.f);
    EXPECT_EQ(d.m_forceDirection, Vec2d(1.f, 0.f));
    EXPECT_EQ(d.m_forceTopWidth, 2.f);
    EXPECT_EQ(d.m_usedShrink, 2.f);
    EXPECT_EQ(d.m_fxGeneratorMode, 1);
    EXPECT_EQ(d.m_closedFxLength, 0.1f);
    EXPECT_EQ(d.m_faction, 0xFFFFFFFFu);
    EXPECT_EQ(d.m_windTunnelKind, 0xFFFFFFFFu);
    EXPECT_EQ(d.m_registerInAIManager, 1);

    const T* back = load<T>("world/objects/geyser.act", gametest::templateBytes(written()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_baseBone, StringID("base"));
    EXPECT_EQ(back->m_defaultLength, 7.f);
    EXPECT_EQ(back->m_lockAngle, 0);
    EXPECT_EQ(back->m_openSmoothing2, 0.2f);
    EXPECT_EQ(back->m_texturePath, Path("fx/geyser.tga"));
    EXPECT_EQ(back->m_uvScrollSpeed, Vec2d(0.5f, -1.f));
    EXPECT_EQ(back->m_uvMode, 1);
    EXPECT_EQ(back->m_forceModifier.m_shapeType, PhysForceModifier::ShapeType_Polyline);
    EXPECT_EQ(back->m_forceModifier.m_force, Vec2d(0.f, 30.f));
    EXPECT_EQ(back->m_forceTopWidth, 4.f);
    EXPECT_EQ(back->m_platformPolylineRef, StringID("top"));
    EXPECT_EQ(back->m_fxGeneratorMode, 0);
    ASSERT_EQ(back->m_fxGenerators.size(), 2u);
    EXPECT_EQ(back->m_fxGenerators[1], StringID("mist"));
    EXPECT_EQ(back->m_closedFxLength, 0.25f);
    EXPECT_EQ(back->m_faction, 5u);
    EXPECT_EQ(back->m_windTunnelKind, 2u);
    ASSERT_EQ(back->m_regions.size(), 1u);
    EXPECT_EQ(back->m_regions[0].m_widthMargin, 0.5f);
    EXPECT_EQ(back->m_regions[0].m_lengthMargin, 1.f);
    EXPECT_EQ(back->m_regions[0].m_regionId, StringID("Swim"));
    EXPECT_EQ(back->m_regions[0].m_gameMaterial, Path("world/water.gmt"));
    EXPECT_EQ(back->m_geyserBehavior, 4);
    EXPECT_EQ(back->m_registerInAIManager, 0);
    // Neither this nor the segments per length is set by written(), so both values show that the
    // load ran its own computation after reading.
    EXPECT_EQ(back->m_maxWidth, 4.f) << "computed on load";
    EXPECT_EQ(back->m_segmentsPerLength, 1.f);
    EXPECT_EQ(LoadFailureLog::getCount(), 0u);
}

TEST_F(GeyserTemplateTest, DamagedDataFailsItsLoadNamingTheFileAndAStrayEnumReadsAs0) {
    const std::vector<u8> bytes = gametest::templateBytes(written());
    // The generator names' count, just before the first name.
    const u32 drops = StringID("drops").getId();
    // 0 stands for not found, which the assertion below turns into a failure. The count can never
    // be at 0 in a valid find here, since other fields are written before it.
    size_t countAt = 0;
    // Starts at 4 so that the four bytes before the name can be read. The name's id alone might
    // turn up by chance; a count of 2 just before it settles the place.
    for (size_t i = 4; i + 4 <= bytes.size(); ++i)
        if (testsupport::be32At(bytes, i) == drops && testsupport::be32At(bytes, i - 4) == 2u)
            countAt = i - 4;
    ASSERT_NE(countAt, 0u);
    std::vector<u8> tooMany = bytes;
    // Numbers are stored with the high byte first, so this turns the count 2 into 0x10000002, more
    // than 268 million names, which the reader must refuse as a count.
    tooMany[countAt] = 0x10;
    expectLoadFails("world/objects/many.act", tooMany, ReadFailureCause::BadCount);
    // The generator mode sits just before that count: a value of 7 reads as 0.
    std::vector<u8> stray = bytes;
    // Confirms that the four bytes before the count are the mode, so a change in the order of
    // fields fails here and not in a confusing way later.
    ASSERT_EQ(testsupport::be32At(stray, countAt - 4), 0u);
    // The last of the mode's four bytes is its lowest, which makes the value 7. The load still
    // succeeds; only the enum is brought back to 0.
    stray[countAt - 1] = 7;
    const T* back = load<T>("world/objects/stray.act", stray);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_fxGeneratorMode, 0);
    // Takes 4, 40, 76 and so on up to 364 bytes off the end, as far as the data is long enough, so
    // the data stops inside different fields. Each cut has its own path, so one load cannot be
    // answered with the result of another.
    for (size_t cut = 4; cut < 400 && cut < bytes.size(); cut += 36)
        expectLoadFails(("world/objects/cut" + std::to_string(cut) + ".act").c_str(),
                        std::vector<u8>(bytes.begin(), bytes.end() - cut), ReadFailureCause::None);
}

} // namespace
} // namespace geysertest
