// The shooter camera and its modifier zones: the transition shapes and
// their extra speed, the notification delays, modifiers registered during
// a transition, the zone's z, checkpoints and the instance record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/events/ActorEvents.h"
#include "game/events/Bor_CameraEvents.h"
#include "game/shooter/Bor_ShooterCamera.h"
#include "gameplay/links/LinkComponent.h"
#include "support/Bytes.h"
#include "tests/game/camera/GameCameraTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamecameratest;
using testsupport::Bytes;
using ShooterTransition = ShooterCameraModifier_Transition;

// Hears the transition notifications.
struct ShooterNotifyListener : public IEventListener {
    // DynamicCast gives null for other event classes, so they are ignored. The event is copied
    // into the vector, so a test can read it after the sender's own object is gone.
    void onEvent(Event* e) override {
        if (auto* n = DynamicCast<Bor_EventShooterCamera_TransitionNotify>(e))
            received.push_back(*n);
    }
    std::vector<Bor_EventShooterCamera_TransitionNotify> received;
};

class Bor_ShooterCameraTest : public GameCameraFixture {
protected:
    // The template values are set before a camera is loaded, because camera() hands m_tpl over at
    // creation. Tests therefore start from a scroll speed of 2 along x and a depth of 12.
    void SetUp() override {
        GameCameraFixture::SetUp();
        EventManager::instance()->registerEvent(Bor_EventShooterCamera_TransitionNotify::GetClassCRCStatic(), &m_notes);
        m_tpl.m_speed = Vec2d(2.f, 0.f);
        m_tpl.m_depth = 12.f;
    }
    // Creates the camera on the first call and returns the same one later, when the position
    // argument is ignored. A test that needs a fresh camera sets m_camera to null first. The
    // default z of 1 matters: the camera takes its starting modifier z from it.
    Bor_ShooterCameraComponent* camera(const Vec3d& at = Vec3d(0.f, 0.f, 1.f)) {
        if (!m_camera) {
            m_cameraActor = place(at);
            m_camera = zoktest::addLoadedComponent<Bor_ShooterCameraComponent>(*m_cameraActor, m_tpl);
        }
        return m_camera;
    }
    // Every active player in the shooter mode: the camera becomes active.
    Bor_ShooterCameraComponent* activeCamera() {
        // The camera is loaded before the mode change, so it is there when the change happens. In
        // the other order it could miss the switch to mode 1 and stay inactive.
        Bor_ShooterCameraComponent* c = camera();
        changeMode(activePlayer(0, place(Vec3d())), 1);
        EXPECT_EQ(c->isActive(), 1);
        return c;
    }
    static ShooterTransition transition(i32 type, f32 duration, Vec2d offset = Vec2d(), f32 notifyDelay = 0.f) {
        ShooterTransition t;
        // The cast lets the test tables hold plain numbers for the type.
        t.m_type = ShooterTransition::TransitionType(type);
        t.m_duration = duration;
        t.m_offset = offset;
        t.m_notifyDelay = notifyDelay;
        return t;
    }
    static ShooterCameraModifier modifier(Vec2d speed, f32 depth, f32 z = 0.f) {
        ShooterCameraModifier m;
        m.m_speed = speed;
        m.m_depth = depth;
        m.m_z = z;
        return m;
    }
    // Goes through m_camera directly, so camera() or activeCamera() must have run first; otherwise
    // the pointer is null.
    void updates(int n, f32 dt) {
        for (int i = 0; i < n; ++i)
            m_camera->Update(dt);
    }

    ShooterNotifyListener m_notes;
    Bor_ShooterCameraComponent_Template m_tpl;
    Bor_ShooterCameraComponent* m_camera = nullptr;
    Actor* m_cameraActor = nullptr;
};

// The expected values follow simple curves. At t = 0.25, type 1 gives 2 * t * t = 0.125, type 2
// gives t squared = 0.0625, type 4 gives t cubed = 0.015625. Types 3 and 5 are the mirrored forms:
// 1 - 0.75 squared = 0.4375 and 1 - 0.75 cubed = 0.578125.
TEST(Bor_ShooterCameraTransitionTest, TheSixShapesOfTheCursor) {
    struct Case {
        i32 type;
        f32 at25, at50, at75;
    };
    const Case cases[] = {
        {0, 0.25f, 0.5f, 0.75f},      {1, 0.125f, 0.5f, 0.875f},         {2, 0.0625f, 0.25f, 0.5625f},
        {3, 0.4375f, 0.75f, 0.9375f}, {4, 0.015625f, 0.125f, 0.421875f}, {5, 0.578125f, 0.875f, 0.984375f},
        {9, 0.25f, 0.5f, 0.75f}, // unknown: as type 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const ShooterTransition::TransitionType type = ShooterTransition::TransitionType(c.type);
        // Starts outside the range of the curves, so a call that leaves the output unwritten fails
        // the comparison.
        f32 out = -1.f;
        for (auto [t, want] : {std::pair{0.25f, c.at25}, {0.5f, c.at50}, {0.75f, c.at75}, {0.f, 0.f}}) {
            ShooterTransition::computeBlendCursorFromType(out, type, t);
            EXPECT_FLOAT_EQ(out, want) << t;
        }
        // Needs a named variable because the function also writes the time back: a value this
        // close to the end is snapped to exactly 1. Without the snap, type 4 would give about
        // 0.99985 here and the blend would stop just short of its target.
        f32 almost = 0.99995f;
        ShooterTransition::computeBlendCursorFromType(out, type, almost);
        EXPECT_EQ(almost, 1.f);
        EXPECT_FLOAT_EQ(out, 1.f);
    }
}

// The extra speed is the offset scaled by the shaped cursor. Shapes that ease out use 1 - cursor:
// type 3 at 0.5 s has cursor 0.4375, so 2 * 0.5625 = 1.125. Shapes that ease in use the cursor
// itself, so they end with the full offset of 2. Type 1 peaks at the full offset halfway and
// returns to zero.
TEST(Bor_ShooterCameraTransitionTest, TheExtraSpeedOfEachShape) {
    // Offset (2, 0) over 2 seconds, read after 0.5, 1 and 2 seconds.
    struct Case {
        i32 type;
        f32 at05, at1, at2;
    };
    const Case cases[] = {
        {1, 0.5f, 2.f, 0.f},                   // rises to the peak at mid-time, falls back
        {0, 1.5f, 1.f, 0.f},                   // fades out
        {3, 2.f * (1.f - 0.4375f), 0.5f, 0.f}, // fades out
        {5, 2.f * (1.f - 0.578125f), 0.25f, 0.f},
        {2, 2.f * 0.0625f, 0.5f, 2.f}, // grows
        {4, 2.f * 0.015625f, 0.25f, 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ShooterTransition t;
        t.m_type = ShooterTransition::TransitionType(c.type);
        t.m_duration = 2.f;
        t.m_offset = Vec2d(2.f, 0.f);
        // Argument 0 starts with the whole m_duration; argument 1 would use the time left from an
        // earlier run.
        t.start(0);
        EXPECT_EQ(t.m_cursor, 0.f);
        // Steps add up: the three updates bring the total to 0.5, 1 and 2 seconds, which are 0.25,
        // 0.5 and 1 of the duration.
        t.update(0.5f);
        EXPECT_FLOAT_EQ(t.m_currentOffset.x, c.at05);
        t.update(0.5f);
        EXPECT_FLOAT_EQ(t.m_currentOffset.x, c.at1);
        t.update(1.f);
        // Compared with an absolute tolerance because several expected values are zero, where
        // EXPECT_FLOAT_EQ would accept almost no rounding error.
        EXPECT_NEAR(t.m_currentOffset.x, c.at2, 1e-6f);
        EXPECT_EQ(t.m_cursor, 1.f);
        EXPECT_EQ(t.m_timeLeft, 0.f);
        EXPECT_EQ(t.m_currentOffset.y, 0.f);
    }
    // Type 1 after 0.5 s: cursor 0.125.
    ShooterTransition inOut;
    inOut.m_type = ShooterTransition::Type_InOut;
    inOut.m_duration = 2.f;
    inOut.start(0);
    inOut.update(0.5f);
    // m_cursor holds the shaped value, not the share of time: 0.5 of 2 seconds is 0.25, and 2 *
    // 0.25 * 0.25 = 0.125.
    EXPECT_FLOAT_EQ(inOut.m_cursor, 0.125f);
}

TEST(Bor_ShooterCameraTransitionTest, ZeroDurationAndKeptRemainingTime) {
    ShooterTransition t;
    // A zero duration must finish on the first update, however small the step, with no division by
    // the duration reaching the cursor.
    t.m_duration = 0.f;
    t.start(0);
    t.update(1.f / 60.f);
    EXPECT_EQ(t.m_cursor, 1.f);
    ShooterTransition kept;
    kept.m_duration = 2.f;
    kept.start(0);
    kept.update(0.5f);
    // Restarting with 1 turns the remaining time into the new duration: 2 - 0.5 = 1.5. The cursor
    // goes back to 0, so the new blend runs its full curve in the shorter time.
    kept.start(1);
    EXPECT_EQ(kept.m_duration, 1.5f);
    EXPECT_EQ(kept.m_timeLeft, 1.5f);
    EXPECT_EQ(kept.m_cursor, 0.f);
}

TEST(Bor_ShooterCameraTransitionTest, TheRecordsAndAnUnknownTypeFromData) {
    ShooterTransition t;
    t.m_type = ShooterTransition::Type_OutCubic;
    t.m_duration = 3.f;
    t.m_offset = Vec2d(1.f, -1.f);
    t.m_notifyDelay = -0.5f;
    Bytes expected;
    // The record is the type as a big-endian 32-bit integer, then duration, offset x, offset y and
    // notify delay as floats, 20 bytes in all.
    testsupport::putBE32(expected, 5);
    for (f32 v : {3.f, 1.f, -1.f, -0.5f})
        testsupport::putBEF32(expected, v);
    EXPECT_EQ(testsupport::writeRecord(t), expected);
    Bytes bad = expected;
    // Byte 3 is the lowest byte of the big-endian type, so the record now holds type 9. Reading
    // still succeeds: the type falls back to linear and the fields after it keep their values.
    bad[3] = 9;
    ShooterTransition back;
    ASSERT_FALSE(testsupport::readRecord(back, bad).failed);
    EXPECT_EQ(back.m_type, ShooterTransition::Type_Linear);
    EXPECT_EQ(back.m_duration, 3.f);
    // Sets the sign bit of the type, which stays invalid as 0x80000009. A range check against the
    // upper bound alone would let this value through.
    bad[0] = 0x80; // negative
    ASSERT_FALSE(testsupport::readRecord(back, bad).failed);
    EXPECT_EQ(back.m_type, ShooterTransition::Type_Linear);

    // A default modifier writes its speed (3.5, 0) and depth 15. Its m_z is not part of the
    // record, since the zone or the camera supplies it at run time.
    ShooterCameraModifier m;
    Bytes mod;
    for (f32 v : {3.5f, 0.f, 15.f})
        testsupport::putBEF32(mod, v);
    EXPECT_EQ(testsupport::writeRecord(m), mod);

    Bor_ShooterCameraComponent_Template tpl;
    Bytes tplBytes;
    // The last three floats of the template match the modifier's defaults, speed then depth.
    testsupport::putBE32(tplBytes, 0);
    for (f32 v : {0.05f, 0.03f, 3.5f, 0.f, 15.f})
        testsupport::putBEF32(tplBytes, v);
    EXPECT_EQ(testsupport::writeRecord(tpl), tplBytes);
    // One byte short cuts into the last float, so the read must report failure.
    tplBytes.resize(tplBytes.size() - 1);
    EXPECT_TRUE(testsupport::readRecord(tpl, tplBytes).failed);
}

TEST_F(Bor_ShooterCameraTest, TheNotificationDelays) {
    struct Case {
        const char* name;
        f32 delay;
        int notifiedAt;   // frame (of 0.25 s) after which the notification is out; 0: at once
        int startedAfter; // frames before the blend moves
    };
    const Case cases[] = {
        {"no delay: notified and started at once", 0.f, 0, 0},
        {"positive: started at once, notified after a whole number of frames", 0.5f, 2, 0},
        {"negative: notified at once, started a second later", -1.f, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_notes.received.clear();
        // Makes activeCamera() load a new camera, so no blend or pending notification carries over
        // from the previous case.
        m_camera = nullptr;
        Bor_ShooterCameraComponent* cam = activeCamera();
        updates(1, 0.25f);
        const Vec2d before = cam->getSpeed();
        cam->registerModifier(modifier(Vec2d(10.f, 0.f), 20.f, 3.f), transition(0, 2.f, Vec2d(), c.delay));
        // With a zero or negative delay the notification goes out inside registerModifier, before
        // a single update.
        EXPECT_EQ(m_notes.received.size(), c.notifiedAt == 0 ? 1u : 0u);
        for (int frame = 1; frame <= 6; ++frame) {
            updates(1, 0.25f);
            // The count must also stay at 1 after the notification, so a repeat in a later frame
            // fails here. A delay of 0.5 is used up by the second frame of 0.25.
            EXPECT_EQ(m_notes.received.size(), frame >= c.notifiedAt ? 1u : 0u) << frame;
            // With a delay of -1, frames 1 to 3 hold the old values. Frame 4 ends the wait and
            // already moves the blend, hence the strict comparison.
            if (frame < c.startedAfter) {
                EXPECT_EQ(cam->getBlend(), 0.f) << frame;
                EXPECT_EQ(cam->getSpeed(), before) << "the start values are kept";
            }
        }
        // Linear over 2 s: an eighth per frame run since the start.
        const int runFrames = 6 - c.startedAfter + (c.startedAfter ? 1 : 0);
        // The frame that ends the wait counts as a run frame. Without a wait, 6 frames give 0.75;
        // with a wait of 4 frames, 6 - 4 + 1 = 3 frames give 0.375.
        EXPECT_FLOAT_EQ(cam->getBlend(), 0.125f * f32(runFrames));
        ASSERT_EQ(m_notes.received.size(), 1u);
        EXPECT_EQ(m_notes.received[0].m_duration, 2.f);
        EXPECT_EQ(m_notes.received[0].m_z, 3.f);
        // The sender is the actor that carries the camera, so a listener can tell which camera is
        // changing.
        EXPECT_EQ(m_notes.received[0].getSender(), m_cameraActor->getRef());
    }
}

TEST_F(Bor_ShooterCameraTest, TheCameraScrollsAndBlendsToTheModifier) {
    Bor_ShooterCameraComponent* cam = camera();
    EXPECT_EQ(cam->getSpeed(), Vec2d()) << "inactive";
    EXPECT_EQ(cam->getModifierTo().m_speed, Vec2d(2.f, 0.f));
    // The template has no z here, so the target z comes from the position where the actor was
    // placed.
    EXPECT_EQ(cam->getModifierTo().m_z, 1.f);
    // At the template's speed of 2, a full second would have moved an active camera to x = 2.
    cam->Update(1.f);
    EXPECT_EQ(m_cameraActor->getPos().x, 0.f) << "an idle camera does not move";
    activeCamera();
    // blend 1 with from and to both at the start values: the template's.
    cam->registerModifier(modifier(Vec2d(2.f, 0.f), 12.f, 1.f), transition(0, 0.f));
    // The zero duration brings the blend to 1 in this update, and half a second at speed 2 moves
    // the actor by 1.
    updates(1, 0.5f);
    EXPECT_EQ(cam->getSpeed(), Vec2d(2.f, 0.f));
    EXPECT_EQ(cam->getDepth(), 12.f);
    EXPECT_FLOAT_EQ(m_cameraActor->getPos().x, 1.f);
    const Vec3d p = cam->getCameraPosition();
    // The actor stays on the plane of the action, z = 1; the camera's own position lies the depth
    // of 12 in front of it.
    EXPECT_FLOAT_EQ(p.z, 1.f + 12.f);

    // A transition with an extra speed; then a new modifier in the middle
    // starts from the values of that moment.
    cam->registerModifier(modifier(Vec2d(6.f, 0.f), 20.f, 5.f), transition(2, 2.f, Vec2d(4.f, 0.f)));
    // One second of two is t = 0.5, and type 2 squares it, so the blend is 0.25.
    updates(1, 1.f);
    EXPECT_FLOAT_EQ(cam->getBlend(), 0.25f);
    // Two parts add up: the blend from 2 to 6 gives 2 + 4 * 0.25 = 3, and the extra speed adds 4 *
    // 0.25 = 1, for a speed of 4.
    EXPECT_FLOAT_EQ(cam->getSpeed().x, 2.f + 4.f * 0.25f + 4.f * 0.25f);
    // The z blends with the same cursor: 1 + (5 - 1) * 0.25 = 2.
    EXPECT_FLOAT_EQ(cam->getCurrentZ(), 2.f);
    f32 z = 0.f;
    // The output is the z the transition is heading for, 5, not the current blended 2.
    EXPECT_EQ(cam->isInTransition(z), 1);
    EXPECT_EQ(z, 5.f);
    ShooterTransition info;
    EXPECT_EQ(cam->getCurTransitionInfo(&info, z), 1);
    EXPECT_EQ(info.m_type, ShooterTransition::Type_InQuadratic);
    // Read before the next registerModifier, which resets the blend and the extra speed.
    const f32 speedThen = cam->getSpeed().x;
    cam->registerModifier(modifier(Vec2d(0.f, 0.f), 10.f, 0.f), transition(0, 1.f));
    // The new start speed includes the extra speed of the interrupted transition. That is why the
    // offset can drop to zero at once without a jump in the scrolling.
    EXPECT_EQ(cam->getModifierFrom().m_speed.x, speedThen);
    EXPECT_EQ(cam->getModifierFrom().m_z, 2.f);
    EXPECT_EQ(cam->getTransitionOffset(), Vec2d());
    EXPECT_EQ(cam->getBlend(), 0.f);
    updates(1, 1.f);
    EXPECT_EQ(cam->getBlend(), 1.f);
    // A transition counts as over as soon as its blend reaches 1, and both queries then return 0.
    EXPECT_EQ(cam->isInTransition(z), 0);
    EXPECT_EQ(cam->getCurTransitionInfo(&info, z), 0);
    EXPECT_EQ(cam->getSpeed(), Vec2d());
    // The actor itself is moved to the target z, so its depth ends at the modifier's 0.
    EXPECT_EQ(m_cameraActor->getDepth(), 0.f);
}

TEST_F(Bor_ShooterCameraTest, MainWhileEveryActivePlayerFlies) {
    Bor_ShooterCameraComponent* cam = camera();
    Player& a = activePlayer(0, place(Vec3d()));
    Player& b = activePlayer(1, place(Vec3d()));
    changeMode(a, 1);
    // Player b is active but not yet in mode 1, which is enough to keep the camera off.
    EXPECT_FALSE(m_director->isMainCameraController(cam));
    EXPECT_EQ(cam->isActive(), 0);
    changeMode(b, 1);
    EXPECT_TRUE(m_director->isMainCameraController(cam));
    EXPECT_EQ(cam->isActive(), 1);
    // A single active player leaving the mode takes the camera off again, and its speed reads zero
    // at once, without an update.
    changeMode(a, 0);
    EXPECT_FALSE(m_director->isMainCameraController(cam));
    EXPECT_EQ(cam->getSpeed(), Vec2d());
}

// A level's start tells of a mode change before any player is active: with
// nobody active, nobody is in the shooter mode, and the camera stays off.
TEST_F(Bor_ShooterCameraTest, NoActivePlayerLeavesItOff) {
    Bor_ShooterCameraComponent* cam = camera();
    // Taken straight from the game instead of through activePlayer(), so this player has a mode
    // but is not active.
    Player& a = *m_game->getPlayer(0);
    // Puts the player in mode 1 first, so that the call below is a real change of mode. The rule
    // "all active players are in mode 1" would hold trivially for an empty set, and the camera
    // must not accept that.
    a.setCurrentGameMode(1);
    changeMode(a, 0);
    EXPECT_FALSE(m_director->isMainCameraController(cam));
    EXPECT_EQ(cam->isActive(), 0);
    // The same camera still turns on once an active player enters the mode, so the earlier refusal
    // leaves no lasting state.
    Player& active = activePlayer(0, place(Vec3d()));
    changeMode(active, 1);
    EXPECT_TRUE(m_director->isMainCameraController(cam));
}

TEST_F(Bor_ShooterCameraTest, TheLastCameraIsTheInstanceUntilItGoes) {
    Bor_ShooterCameraComponent* first = camera();
    EXPECT_EQ(Bor_ShooterCameraComponent::instance(), first);
    // The constructor alone registers the instance; no loading or actor is needed.
    auto* second = new Bor_ShooterCameraComponent();
    EXPECT_EQ(Bor_ShooterCameraComponent::instance(), second);
    std::unique_ptr<Bor_ShooterCameraComponent> third(new Bor_ShooterCameraComponent());
    // An earlier camera going leaves the last one the instance.
    delete second;
    EXPECT_EQ(Bor_ShooterCameraComponent::instance(), third.get());
    // When the registered camera goes, the instance becomes null. It does not fall back to the
    // first camera, which still exists.
    third.reset();
    EXPECT_EQ(Bor_ShooterCameraComponent::instance(), nullptr);
}

TEST_F(Bor_ShooterCameraTest, AZoneHandsItsValuesAtItsFirstChildsDepth) {
    Bor_ShooterCameraComponent* cam = activeCamera();
    Bor_ShooterCameraModifierComponent_Template zoneTpl;
    struct Case {
        const char* name;
        bool child;
        f32 z;
    };
    const Case cases[] = {{"without a child: the zone's own z", false, 4.f}, {"the first child's z", true, 7.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Actor* zone = place(Vec3d(0.f, 0.f, 4.f));
        auto* z = zoktest::addLoadedComponent<Bor_ShooterCameraModifierComponent>(*zone, zoneTpl);
        // The modifier's own z is left at 0, so the 4 or 7 expected below can only come from the
        // zone or its child.
        z->m_modifier = modifier(Vec2d(8.f, 1.f), 25.f);
        z->m_transition = transition(3, 1.f);
        if (c.child) {
            // The order of the links decides: the child at z 7 is added first, and the one at z 9
            // must have no effect.
            LinkManager::instance()->addLink(zone->getRef(), place(Vec3d(0.f, 0.f, 7.f))->getRef());
            LinkManager::instance()->addLink(zone->getRef(), place(Vec3d(0.f, 0.f, 9.f))->getRef());
        }
        EventTrigger off;
        zone->onEvent(&off);
        EXPECT_NE(cam->getModifierTo().m_speed, Vec2d(8.f, 1.f)) << "a trigger that does not activate";
        EventTrigger on;
        on.m_activated = 1;
        zone->onEvent(&on);
        EXPECT_EQ(cam->getModifierTo().m_speed, Vec2d(8.f, 1.f));
        EXPECT_EQ(cam->getModifierTo().m_z, c.z);
        EXPECT_EQ(cam->getTransition().m_type, ShooterTransition::Type_OutQuadratic);
        // Puts the target back to the template's speed. Otherwise the second case would start with
        // (8, 1) and its check of the trigger that does not activate would fail.
        cam->reset();
    }
}

TEST_F(Bor_ShooterCameraTest, CheckpointsPutTheirCheckpointAtTheLeftEdge) {
    m_director->setScreenRatio(2.f);
    Bor_ShooterCameraModifierComponent_Template zoneTpl;
    struct Case {
        const char* name;
        bool camChild;
        int place;
        Vec3d at;
        f32 depth;
        Vec2d speed;
    };
    // tan(pi/8) * depth * ratio to the right of the checkpoint at (10, 2, 3).
    const f32 k = std::tan(0.7853982f * 0.5f) * 2.f;
    // Half the view angle gives tan(pi/8) = 0.4142, so k is about 0.8284 with the ratio of 2. At
    // depth 12 the camera sits 9.94 to the right of the checkpoint; at depth 30 it sits 24.85 to
    // the right. A deeper view is wider, so the depth must be chosen before the position is
    // computed.
    const Case cases[] = {
        {"the template's depth", false, 1, Vec3d(10.f + k * 12.f, 2.f, 3.f), 12.f, Vec2d(2.f, 0.f)},
        {"the cam child's depth and speed", true, 1, Vec3d(10.f + k * 30.f, 2.f, 3.f), 30.f, Vec2d(5.f, 5.f)},
        {"not placed: back home at the checkpoint's depth", false, 0, Vec3d(-1.f, -2.f, 3.f), 12.f, Vec2d(2.f, 0.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_camera = nullptr;
        Bor_ShooterCameraComponent* cam = camera(Vec3d(-1.f, -2.f, 0.f));
        // The initial position is where the unplaced case returns to in x and y; its z is replaced
        // by the checkpoint's 3.
        m_cameraActor->setWorldInitialPos(Vec3d(-1.f, -2.f, 0.f));
        Actor* checkpoint = place(Vec3d(10.f, 2.f, 3.f));
        // The names matter because the links below find their children by ObjectPath.
        checkpoint->setUserFriendly(String8("checkpoint"));
        LinkComponent* link = new LinkComponent();
        checkpoint->addComponent(link);
        // An untagged child first: only the one tagged "cam" counts.
        Actor* plain = place(Vec3d());
        plain->setUserFriendly(String8("plain"));
        auto* plainZone = zoktest::addLoadedComponent<Bor_ShooterCameraModifierComponent>(*plain, zoneTpl);
        // Values unlike the other cases: if the untagged child were used, depth 99 and speed (9,
        // 9) would show up in the checks.
        plainZone->m_modifier = modifier(Vec2d(9.f, 9.f), 99.f);
        link->addChild(ObjectPath("plain"), 0);
        if (c.camChild) {
            Actor* camZone = place(Vec3d());
            camZone->setUserFriendly(String8("camzone"));
            auto* zone = zoktest::addLoadedComponent<Bor_ShooterCameraModifierComponent>(*camZone, zoneTpl);
            zone->m_modifier = modifier(Vec2d(5.f, 5.f), 30.f);
            link->addChild(ObjectPath("camzone"), 0);
            // The tag goes on the link, not on the actor, and back() is the child that was just
            // added.
            link->getChildren().back().addTag(StringID("cam"), String8(""));
        }
        m_game->shooterController().setActiveCheckPoint(checkpoint->getRef(), c.place);
        cam->onCheckpointLoaded();
        EXPECT_NEAR(m_cameraActor->getPos().x, c.at.x, 1e-4f);
        EXPECT_NEAR(m_cameraActor->getPos().y, c.at.y, 1e-4f);
        EXPECT_EQ(m_cameraActor->getDepth(), c.at.z);
        EXPECT_EQ(cam->getModifierTo().m_depth, c.depth);
        EXPECT_EQ(cam->getModifierTo().m_speed, c.speed);
        // The checkpoint's z replaces the modifier's in all three cases, and the current z equals
        // it at once, so the teleport does not blend.
        EXPECT_EQ(cam->getModifierTo().m_z, 3.f);
        EXPECT_EQ(cam->getCurrentZ(), 3.f);
        EXPECT_TRUE(m_director->isTeleported());
    }
    // No active checkpoint: nothing moves.
    m_game->shooterController().setActiveCheckPoint(ObjectRef(), 1);
    const Vec3d before = m_cameraActor->getPos();
    m_camera->onCheckpointLoaded();
    EXPECT_EQ(m_cameraActor->getPos(), before);
}

// The checkpoint teleport snaps the next director pass (its flag) and
// stops nothing: a running camera sequence goes on.
TEST_F(Bor_ShooterCameraTest, ACheckpointTeleportRaisesOnlyTheDirectorsTeleportedFlag) {
    Bor_ShooterCameraComponent* cam = camera(Vec3d(-1.f, -2.f, 0.f));
    Actor* checkpoint = place(Vec3d(10.f, 2.f, 3.f));
    m_director->startCameraSequence(Vec3d(4.f, 4.f, 0.f), 0.25f, 10.f, 0, 0.7853982f);
    ASSERT_TRUE(m_director->isCameraSequenceRunning());
    // Checked before the load, so the flag seen afterwards must come from the checkpoint teleport
    // and not from starting the sequence.
    ASSERT_FALSE(m_director->isTeleported());
    m_game->shooterController().setActiveCheckPoint(checkpoint->getRef(), 1);
    cam->onCheckpointLoaded();
    EXPECT_TRUE(m_director->isTeleported());
    EXPECT_TRUE(m_director->isCameraSequenceRunning()) << "the sequence is not stopped";
}

TEST_F(Bor_ShooterCameraTest, TheInstanceRecordUnderEachFlag) {
    Bor_ShooterCameraComponent* cam = camera(Vec3d(1.f, 2.f, 3.f));
    // Instance data: no position, the saved-modifier flag only.
    Bytes data;
    // Just the flag, 4 bytes: with no saved modifier, no modifier values follow it.
    testsupport::putBE32(data, 0);
    EXPECT_EQ(testsupport::writeRecord(*cam, ESerializeFlag_DataWrite), data);

    // A checkpoint save takes the actor's position first.
    const Bytes checkpoint = testsupport::writeRecord(*cam, ESerializeFlag_CheckpointWrite);
    // Three position floats and the flag, 16 bytes.
    Bytes expected;
    for (f32 v : {1.f, 2.f, 3.f})
        testsupport::putBEF32(expected, v);
    testsupport::putBE32(expected, 0);
    EXPECT_EQ(checkpoint, expected);
    // Writing the checkpoint has a side effect: the saved position of the camera is updated from
    // the actor.
    EXPECT_EQ(cam->getSavedPosition(), Vec3d(1.f, 2.f, 3.f));

    // A checkpoint load with a saved modifier, which reset then uses.
    Bytes load;
    for (f32 v : {4.f, 5.f, 6.f})
        testsupport::putBEF32(load, v);
    // A flag of 1 announces the speed and depth that follow.
    testsupport::putBE32(load, 1);
    for (f32 v : {7.f, 0.f, 8.f})
        testsupport::putBEF32(load, v);
    ASSERT_FALSE(testsupport::readRecord(*cam, load, ESerializeFlag_CheckpointRead).failed);
    EXPECT_EQ(cam->getSavedPosition(), Vec3d(4.f, 5.f, 6.f));
    EXPECT_EQ(cam->hasSavedModifier(), 1);
    EXPECT_EQ(cam->getSavedModifier().m_speed, Vec2d(7.f, 0.f));
    cam->reset();
    // The saved depth of 8 wins over the template's 12.
    EXPECT_EQ(cam->getModifierTo().m_depth, 8.f);

    // Instance data with a saved modifier: the group follows the flag.
    Bytes instance;
    testsupport::putBE32(instance, 1);
    for (f32 v : {1.f, 1.f, 9.f})
        testsupport::putBEF32(instance, v);
    ASSERT_FALSE(testsupport::readRecord(*cam, instance, ESerializeFlag_DataRead).failed);
    EXPECT_EQ(cam->getSavedModifier().m_depth, 9.f);
    EXPECT_EQ(cam->getSavedPosition(), Vec3d(4.f, 5.f, 6.f)) << "not read without a checkpoint flag";
    // Drops the depth, the last float. The flag still promises a whole modifier, so the read must
    // fail.
    instance.resize(instance.size() - 4);
    EXPECT_TRUE(testsupport::readRecord(*cam, instance, ESerializeFlag_DataRead).failed);

    // The zone's two groups whatever the flags.
    Bor_ShooterCameraModifierComponent zone;
    const Bytes zoneBytes = testsupport::writeRecord(zone, ESerializeFlag_None);
    // The modifier takes three floats, and the transition takes its type and four floats: 12 + 20
    // = 32 bytes.
    EXPECT_EQ(zoneBytes.size(), 3u * 4u + 5u * 4u);
    EXPECT_EQ(testsupport::writeRecord(zone, ESerializeFlag_DataWrite), zoneBytes);
}

} // namespace
