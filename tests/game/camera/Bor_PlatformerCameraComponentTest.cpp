// The platformer camera: the subject stances it reads from the heroes'
// controllers, the page sequence and shooter mode hooks, the limiter answer
// from the zone or its template, and the mode changes that make it main.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PolyLine.h"
#include "game/camera/Bor_CameraLimiterComponent.h"
#include "game/camera/Bor_PlatformerCameraComponent.h"
#include "game/events/Bor_CameraEvents.h"
#include "game/manager/Bor_Player.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "support/Bytes.h"
#include "tests/game/camera/GameCameraTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamecameratest;
using testsupport::Bytes;
using PlatformerStance = InGameCameraComponent::SubjectStance;
using PlatformerHero = Bor_PlayerControllerComponent;

// Checks what the platformer camera adds to the in-game camera it derives from. Stance tests put a
// hero controller on an actor, set its fields by hand and let the camera fill a stance record
// through stanceOf(). Limiter tests hand the camera a zone through m_currentZoneRef and send it a
// query, and the mode tests change the players and ask the director who is main. All of them share
// one camera per test, made by the first call of camera().
class Bor_PlatformerCameraTest : public GameCameraFixture {
protected:
    // Made on first use and then reused. Changes to m_tpl must therefore come before the first
    // call, direct or through stanceOf(), or they come too late for the loading.
    Bor_PlatformerCameraComponent* camera() {
        if (!m_camera)
            m_camera = zoktest::addLoadedComponent<Bor_PlatformerCameraComponent>(*place(Vec3d()), m_tpl);
        return m_camera;
    }
    // The stance the camera gives a subject, from a fresh record.
    PlatformerStance stanceOf(Actor* subject) {
        // Only the subject is filled in, so whatever else the record holds afterwards is either a
        // default or was set by the camera.
        PlatformerStance s;
        s.subject = subject->getRef();
        camera()->setSubjectStance(&s);
        return s;
    }
    Bor_PlatformerCameraComponent_Template m_tpl;
    Bor_PlatformerCameraComponent* m_camera = nullptr;
};

TEST_F(Bor_PlatformerCameraTest, TheTemplateRecordFollowsTheInGameCameraRecord) {
    Bor_PlatformerCameraComponent_Template tpl;
    InGameCameraComponent_Template base;
    // The base part is taken from the base class's own writer, so this test pins down just the
    // eleven words that follow it.
    const Bytes baseBytes = testsupport::writeRecord(base);
    Bytes expected = baseBytes;
    testsupport::putBE32(expected, 1);
    testsupport::putBEF32(expected, -1.f);
    testsupport::putBE32(expected, 1);
    testsupport::putBEF32(expected, 100.f);
    testsupport::putBE32(expected, 1);
    testsupport::putBEF32(expected, 1.f);
    testsupport::putBEF32(expected, 2.f);
    testsupport::putBE32(expected, 1);
    testsupport::putBE32(expected, 1);
    testsupport::putBEF32(expected, 1.f);
    testsupport::putBEF32(expected, 2.f);
    EXPECT_EQ(testsupport::writeRecord(tpl), expected);
    // A value other than the default, so that reading it back proves something.
    tpl.m_deathMarginLead = 4.f;
    Bor_PlatformerCameraComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, testsupport::writeRecord(tpl)).failed);
    EXPECT_EQ(back.m_deathMarginLead, 4.f);
    std::unique_ptr<ActorComponent> made(back.createComponent());
    // The new component has to answer to its own class and to each class above it, up to
    // ActorComponent.
    for (u32 crc : {Bor_PlatformerCameraComponent::GetClassCRCStatic(), InGameCameraComponent::GetClassCRCStatic(),
                    BaseCameraComponent::GetClassCRCStatic(), ActorComponent::GetClassCRCStatic()})
        EXPECT_TRUE(made->IsClassCRC(crc));
}

TEST_F(Bor_PlatformerCameraTest, TheStanceFromTheHerosController) {
    Actor* anchor = place(Vec3d(3.f, 5.f, 0.f));
    PolyLine rope;
    rope.addPoint(Vec2d(-4.f, 8.f));
    rope.addPoint(Vec2d(-4.f, 2.f));
    // The climbing camera takes this value as the distance to lower the lock point: the first
    // point at y = 8 becomes 7.5.
    rope.setLandingSpeedLoss(0.5f);
    // A single point makes no edge, so there is nothing on this line to lock to.
    PolyLine bare; // no edge
    bare.addPoint(Vec2d(1.f, 1.f));
    // set puts a fresh hero into one situation, check looks at the stance the camera made of it.
    struct Case {
        const char* name;
        std::function<void(PlatformerHero&)> set;
        std::function<void(const PlatformerStance&)> check;
    };
    const Case cases[] = {
        {"standing in the air: the wind, nothing locked",
         [](PlatformerHero& h) {
             h.m_windForces.push_back(PhysActorForce{ObjectRef(), Vec2d(1.f, 2.f), Vec2d()});
         },
         [](const PlatformerStance& s) {
             // In the air means unsupported, and that is the condition for the wind to be passed
             // on.
             EXPECT_EQ(s.isSupported, 0);
             EXPECT_EQ(s.windForce, Vec2d(1.f, 2.f));
             EXPECT_EQ(s.hasLockPosition, 0);
         }},
        {"swinging: under the anchor by the rope's length",
         [&](PlatformerHero& h) {
             // The lock point hangs straight below the anchor: (3, 5) with a length of 2 gives (3,
             // 3).
             h.m_swingLatchActor = anchor->getRef();
             h.m_swingLength = 2.f;
             // The same wind as in the first case, present on the hero but expected to be dropped
             // because swinging counts as support.
             h.m_windForces.push_back(PhysActorForce{ObjectRef(), Vec2d(1.f, 2.f), Vec2d()});
         },
         [](const PlatformerStance& s) {
             EXPECT_EQ(s.hasLockPosition, 1);
             EXPECT_EQ(s.lockPosition, Vec2d(3.f, 3.f));
             EXPECT_EQ(s.isSupported, 1);
             EXPECT_EQ(s.windForce, Vec2d()); // no wind while supported
         }},
        {"climbing a locking hold: its first point lowered",
         [&](PlatformerHero& h) {
             h.m_climbPolyline = rope.getRef();
             // This flag is what turns climbing into a locked position. The next case leaves it
             // out and gets support without a lock.
             h.m_climbVertical = 1;
         },
         [](const PlatformerStance& s) {
             EXPECT_EQ(s.hasLockPosition, 1);
             EXPECT_EQ(s.lockPosition, Vec2d(-4.f, 7.5f));
             EXPECT_EQ(s.isSupported, 1);
             // Climbing and hanging are kept apart: both support the hero, but only the latter
             // sets isHanging.
             EXPECT_EQ(s.isHanging, 0);
         }},
        {"climbing without the lock", [&](PlatformerHero& h) { h.m_climbPolyline = rope.getRef(); },
         [](const PlatformerStance& s) {
             EXPECT_EQ(s.hasLockPosition, 0);
             EXPECT_EQ(s.isSupported, 1);
         }},
        {"climbing a locking hold without an edge",
         [&](PlatformerHero& h) {
             h.m_climbPolyline = bare.getRef();
             h.m_climbVertical = 1;
         },
         [](const PlatformerStance& s) {
             // Asking for the lock is not enough without an edge; the camera falls back to an
             // unlocked but supported stance.
             EXPECT_EQ(s.hasLockPosition, 0);
             EXPECT_EQ(s.isSupported, 1);
         }},
        {"hanging from a polyline", [&](PlatformerHero& h) { h.m_hangPolyline = rope.getRef(); },
         [](const PlatformerStance& s) {
             EXPECT_EQ(s.isHanging, 1);
             EXPECT_EQ(s.isSupported, 1);
         }},
        {"hanging from a partner", [&](PlatformerHero& h) { h.m_hangCharacter = ActorRef(anchor->getRef()); },
         [](const PlatformerStance& s) {
             EXPECT_EQ(s.isHanging, 1);
             EXPECT_EQ(s.isSupported, 1);
         }},
        {"wall sliding", [](PlatformerHero& h) { h.m_stance = PlatformerHero::Stance_WallSlide; },
         [](const PlatformerStance& s) {
             EXPECT_EQ(s.isWallSliding, 1);
             EXPECT_EQ(s.isSupported, 1);
         }},
        {"turning, steering and jumping",
         [](PlatformerHero& h) {
             h.m_uTurning = 1;
             h.m_moveInput = Vec2d(-1.f, 0.5f);
             // A jump still waiting in the buffer, so any time left above zero, already counts as
             // jumping.
             h.m_jumpBufferTimer = 0.1f;
         },
         [](const PlatformerStance& s) {
             EXPECT_EQ(s.isUTurn, 1);
             EXPECT_EQ(s.moveInput, Vec2d(-1.f, 0.5f));
             EXPECT_EQ(s.isJumping, 1);
             // None of these three is a form of support, so the hero still counts as being in the
             // air.
             EXPECT_EQ(s.isSupported, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new subject for each case keeps the fields set by one case away from the next; the
        // camera is the same throughout.
        Actor* subject = place(Vec3d(1.f, 1.f, 0.f));
        PlatformerHero* hero = addUnloaded<PlatformerHero>(*subject);
        c.set(*hero);
        c.check(stanceOf(subject));
    }
}

// Stance details come from the hero controller. An actor without one must neither fail nor inherit
// anything from an earlier subject, so the record stays at its zeros.
TEST_F(Bor_PlatformerCameraTest, ASubjectWithoutAHeroGetsAnEmptyStance) {
    Actor* enemy = place(Vec3d(2.f, 0.f, 0.f), 1.f);
    const PlatformerStance s = stanceOf(enemy);
    EXPECT_EQ(s.isSupported, 0);
    EXPECT_EQ(s.hasLockPosition, 0);
    EXPECT_EQ(s.lookDir, Vec2d());
    EXPECT_EQ(s.windForce, Vec2d());
}

TEST_F(Bor_PlatformerCameraTest, TheLookDirectionFromTheActorsAngleAndFlip) {
    Actor* subject = place(Vec3d(), 0.f);
    addUnloaded<PlatformerHero>(*subject);
    EXPECT_EQ(stanceOf(subject).lookDir, Vec2d()); // no animation: not set
    // The look direction needs an animation component besides the controller; until one is there
    // it stays zero.
    addUnloaded<AnimLightComponent>(*subject);
    // An angle of 0 looks along +x, and flipping the actor turns that into -x without a change of
    // the angle.
    EXPECT_NEAR(stanceOf(subject).lookDir.x, 1.f, 1e-6f);
    subject->setFlipped(1);
    EXPECT_NEAR(stanceOf(subject).lookDir.x, -1.f, 1e-6f);
}

TEST_F(Bor_PlatformerCameraTest, APageSequenceHoldsItsTravellersAtTheSequencePoint) {
    Actor* traveller = place(Vec3d(1.f, 1.f, 0.f));
    // The y scale of 2 is there to show that the box height is scaled before it is used.
    traveller->setScale(Vec2d(1.f, 2.f));
    addUnloaded<PlatformerHero>(*traveller);
    CameraSubjectComponent_Template box;
    box.m_boxMin = Vec2d(-0.5f, 0.f);
    box.m_boxMax = Vec2d(0.5f, 1.5f);
    zoktest::addLoadedComponent<CameraSubjectComponent>(*traveller, box);
    Actor* other = place(Vec3d(5.f, 1.f, 0.f));
    addUnloaded<PlatformerHero>(*other);

    // Asked before the sequence starts: having a hero alone does not make an actor a traveller.
    EXPECT_EQ(camera()->isPlayingPageSequence(traveller->getRef()), 0);
    // The page belongs to the game manager, so the test fills it in place and later hands the same
    // object to setSequence().
    Bor_GameManagerSequenceChangePage& page = m_game->m_seqChangePage;
    page.m_enterPoint = Vec3d(10.f, 4.f, 0.f);
    // A player's actor joining during the grace time.
    Bor_Player& player = *m_game->getBorPlayer(0);
    player.setActive(1);
    player.registerActor(traveller->getRef(), 0, 0, 1);
    // The player has to be active and own this actor as its current one before the actor is added
    // to the page.
    player.setCurrentActor(traveller->getRef());
    page.m_state = Bor_GameManagerSequenceChangePage::FirstPlayerTravel;
    page.addPlayer(ActorRef(traveller->getRef()));
    m_game->setSequence(&page);
    EXPECT_EQ(camera()->isPlayingPageSequence(traveller->getRef()), 1);
    // The other hero is there at the same time but was not added, so it must stay free of the
    // sequence and its lock.
    EXPECT_EQ(camera()->isPlayingPageSequence(other->getRef()), 0);
    const PlatformerStance s = stanceOf(traveller);
    EXPECT_EQ(s.hasLockPosition, 1);
    // Raised by half the box height times the y scale: 0.5 * 2 * 1.5.
    EXPECT_FLOAT_EQ(s.lockPosition.x, 10.f);
    // The box is 1.5 high, so the lift is 0.5 * 2 * 1.5 = 1.5, and 4 + 1.5 = 5.5.
    EXPECT_FLOAT_EQ(s.lockPosition.y, 5.5f);
    EXPECT_EQ(stanceOf(other).hasLockPosition, 0);
    // Undone in reverse order: the sequence is stopped first, then its traveller is taken from the
    // player and the player switched off.
    m_game->stopAllSequences();
    player.setCurrentActor(ObjectRef());
    player.unregisterActor(traveller->getRef());
    player.setActive(0);
}

TEST_F(Bor_PlatformerCameraTest, PlayingShooterFollowsThePlayersMode) {
    Actor* hero = place(Vec3d());
    Actor* stranger = place(Vec3d());
    Player& p = activePlayer(0, hero);
    EXPECT_EQ(camera()->isPlayingShooter(hero->getRef()), 0);
    // Mode 1 is the shooter mode, mode 0 the platform mode.
    p.setCurrentGameMode(1);
    EXPECT_EQ(camera()->isPlayingShooter(hero->getRef()), 1);
    // Active or not, the player's mode counts.
    p.setActive(0);
    EXPECT_EQ(camera()->isPlayingShooter(hero->getRef()), 1);
    // An actor that belongs to no player has no mode to look up, so the answer is 0.
    EXPECT_EQ(camera()->isPlayingShooter(stranger->getRef()), 0);
}

TEST_F(Bor_PlatformerCameraTest, ComputeLimitsKeepsOnlyTheSidesTheLevelMovesAwayFrom) {
    struct Case {
        const char* name;
        Vec2d dir;
        int withVertical;
        i32 left, right, top, bottom;
    };
    // The side switched on lies opposite to the direction: moving right turns on left, moving up
    // turns on bottom. Each axis is tested by itself against 0.5, and the value has to be greater,
    // so (0.6, 0.8) gives left and bottom while (0.5, -0.5) gives nothing. Without the vertical
    // sides, top and bottom stay off whatever y is.
    const Case cases[] = {
        {"right", Vec2d(1.f, 0.f), 1, 1, 0, 0, 0},
        {"left", Vec2d(-1.f, 0.f), 1, 0, 1, 0, 0},
        {"up", Vec2d(0.f, 1.f), 1, 0, 0, 0, 1},
        {"down", Vec2d(0.f, -1.f), 1, 0, 0, 1, 0},
        {"up without the vertical sides", Vec2d(0.f, 1.f), 0, 0, 0, 0, 0},
        {"up and right", Vec2d(0.6f, 0.8f), 1, 1, 0, 0, 1},
        {"up and right, horizontal only", Vec2d(0.6f, 0.8f), 0, 1, 0, 0, 0},
        {"exactly 0.5 is not enough", Vec2d(0.5f, -0.5f), 1, 0, 0, 0, 0},
        {"no direction", Vec2d(), 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto on = Bor_PlatformerCameraComponent::computeLimits(c.dir, c.withVertical);
        EXPECT_EQ(on.left, c.left);
        EXPECT_EQ(on.right, c.right);
        EXPECT_EQ(on.top, c.top);
        EXPECT_EQ(on.bottom, c.bottom);
        // The second form returns distances for the same choice: the given margin on a side that
        // is on and 100, far outside the view, on one that is off.
        const auto v = Bor_PlatformerCameraComponent::computeLimits(0.75f, c.dir, c.withVertical);
        EXPECT_EQ(v.left, c.left ? 0.75f : 100.f);
        EXPECT_EQ(v.right, c.right ? 0.75f : 100.f);
        EXPECT_EQ(v.top, c.top ? 0.75f : 100.f);
        EXPECT_EQ(v.bottom, c.bottom ? 0.75f : 100.f);
    }
}

TEST_F(Bor_PlatformerCameraTest, TheLimiterAnswerFromTheTemplateAlongTheMapDirection) {
    // The template is filled before camera() is called for the first time further down, since that
    // call loads the component from it.
    m_tpl.m_ejectMargin = -0.5f;
    m_tpl.m_deathMargin = 1.5f;
    m_tpl.m_deathValue = 3.f;
    m_tpl.m_deathFlag = 0;
    m_tpl.m_deathMarginLead = 0.25f;
    m_tpl.m_deathValueLead = 4.f;
    // A zone whose map direction is (0.6, 0.8).
    CameraModifierComponent* zone = zoneAt(Vec3d(), std::atan2(0.8f, 0.6f));
    // The zone is set directly, so the test needs no Update to let the camera find it.
    camera()->m_currentZoneRef = zone->getActor()->getRef();

    Bor_EventQueryCameraLimiter query;
    camera()->onCameraEvent(&query);
    const Bor_CameraLimiterData& d = query.m_data;
    EXPECT_EQ(query.m_answered, 1);
    EXPECT_EQ(d.m_ejectEnabled, 1);
    // The eject margin is written for a side that is off too; the side flags decide whether it
    // counts.
    EXPECT_EQ(d.m_ejectMarginTop, -0.5f);
    EXPECT_EQ(d.m_ejectLeft, 1);
    // Bottom would be on for this direction, but the eject sides are chosen without the vertical
    // ones.
    EXPECT_EQ(d.m_ejectRight + d.m_ejectTop + d.m_ejectBottom, 0);
    EXPECT_EQ(d.m_deathMarginLeft, 1.5f);
    // The death margins do include the vertical sides, so bottom gets 1.5 here although it is off
    // for ejecting.
    EXPECT_EQ(d.m_deathMarginBottom, 1.5f);
    EXPECT_EQ(d.m_deathMarginRight, 100.f);
    EXPECT_EQ(d.m_deathMarginTop, 100.f);
    EXPECT_EQ(d.m_offscreenDeathDelay, 3.f);
    EXPECT_EQ(d.m_limiterActive, 0);
    // The zone's box and edges come along.
    EXPECT_EQ(d.m_constraintMin, zone->getModifierAABBMax().getMin());
    EXPECT_EQ(d.m_constraintLeft, 1);

    // With a lead subject the lead values apply.
    Actor* lead = place(Vec3d());
    // The last argument is 1 here, which makes the subject a lead; plain subjects are registered
    // with 0.
    m_director->registerSubject(lead->getRef(), 0.f, 1, 0, 1);
    Bor_EventQueryCameraLimiter led;
    camera()->onCameraEvent(&led);
    // The lead values replace the normal ones, 0.25 for 1.5 and 4 for 3, and do not add to them.
    EXPECT_EQ(led.m_data.m_deathMarginLeft, 0.25f);
    EXPECT_EQ(led.m_data.m_offscreenDeathDelay, 4.f);

    // Other events are ignored.
    EventPlayerModeChanged other;
    // There is no result to compare; the point is that a foreign event passes through without
    // being taken for a query.
    camera()->onCameraEvent(&other);
}

TEST_F(Bor_PlatformerCameraTest, TheZonesLimiterAnswersInsteadOfTheTemplate) {
    CameraModifierComponent* zone = zoneAt(Vec3d(), 0.f);
    Bor_CameraLimiterComponent_Template limiterTpl;
    limiterTpl.m_ejectMargin = Margin(0.1f, 0.2f, 0.3f, 0.4f);
    limiterTpl.m_deathValue = 9.f;
    // The limiter goes on the zone's actor, not the camera's: that is where the camera looks for
    // one before it uses its template.
    zoktest::addLoadedComponent<Bor_CameraLimiterComponent>(*zone->getActor(), limiterTpl);
    camera()->m_currentZoneRef = zone->getActor()->getRef();
    Bor_EventQueryCameraLimiter query;
    camera()->onCameraEvent(&query);
    EXPECT_EQ(query.m_answered, 1);
    EXPECT_EQ(query.m_data.m_ejectMarginRight, 0.2f);
    EXPECT_EQ(query.m_data.m_ejectTop, 1); // every side switched on, not by direction
    // The zone points right, so the template's way would have given 100 on this side. The 1 is the
    // limiter's own default.
    EXPECT_EQ(query.m_data.m_deathMarginRight, 1.f);
    EXPECT_EQ(query.m_data.m_offscreenDeathDelay, 9.f);
}

// No zone has been given to the camera, so even its template values are held back and the query
// returns as it was sent.
TEST_F(Bor_PlatformerCameraTest, WithoutAZoneTheQueryStaysUnanswered) {
    Bor_EventQueryCameraLimiter query;
    camera()->onCameraEvent(&query);
    EXPECT_EQ(query.m_answered, 0);
    EXPECT_EQ(query.m_data.m_ejectEnabled, 0);
    EXPECT_EQ(query.m_data.m_offscreenDeathDelay, 2.f);
}

TEST_F(Bor_PlatformerCameraTest, MainOnlyWhenEveryActivePlayerIsInThePlatformMode) {
    Player& a = activePlayer(0, place(Vec3d()));
    Player& b = activePlayer(1, place(Vec3d()));
    // The camera must exist before the first mode change, otherwise it would miss the event.
    camera();
    struct Step {
        Player* player;
        u32 mode;
        bool main;
    };
    // The steps run in order and each starts from the modes the last one left. After the third,
    // one player is in mode 0 and the other in mode 1, which is not enough; the fourth brings both
    // to 0.
    const Step steps[] = {
        {&a, 1, false},
        {&b, 1, false},
        // Back to the platform while the other still flies: not main.
        {&a, 0, false},
        {&b, 0, true},
    };
    for (const Step& s : steps) {
        changeMode(*s.player, s.mode);
        EXPECT_EQ(m_director->isMainCameraController(camera()), s.main);
    }
}

} // namespace
