// The off-screen bubble and the dead soul: both templates' records; the
// bubble's clamp and arrow for a character far top-left and far right; on a
// game whose camera sees a fixed box, the appear and disappear delays, a
// disabled character and one without a camera subject; the dead soul's rule
// against the count of dead players.
#include "game/hud/Bor_PlayerOffScreenIconComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/camera/BaseCameraComponent.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "game/hud/Bor_PlayerDeadSoul2DComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/manager/LateSequenceTestSupport.h"

namespace offscreentest {
namespace {

using namespace ZOK;
typedef Bor_PlayerOffScreenIconComponent Icon;
typedef Bor_PlayerOffScreenIconComponent_Template IconTemplate;

// Serializes the object into an archive in memory and returns a copy of its bytes, because the
// archive goes away when the function returns. It works for a type T whose Serialize takes a
// serializer and a flag, so both templates below share it.
template <class T>
std::vector<u8> write(T& object) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// Fills the object from the bytes through the same Serialize call as write(), this time with the
// read flag. The failure comes from the serializer, since Serialize's own result isn't looked at,
// and callers must check its cause before trusting the fields.
template <class T>
ReadFailure read(const std::vector<u8>& bytes, T& object) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataRead);
    return s.getReadFailure();
}

TEST(Bor_PlayerOffScreenIconComponentTest, BothTemplatesKeepTheirDefaultsAndFieldsThroughTheirRecords) {
    const IconTemplate d;
    EXPECT_EQ(d.m_arrowBoneName, StringID("arrow"));
    EXPECT_EQ(d.m_screenMargin, Vec2d(0.f, 0.f));
    EXPECT_EQ(d.m_appearDelay, 0.f);
    EXPECT_EQ(d.m_fadeOutDuration, 0.f);
    // The four times get different values (0.5, 0.25, 0.75 and 2), so a record that read two of
    // them in swapped order would fail the comparisons below.
    IconTemplate filled;
    filled.m_arrowBoneName = StringID("pointer");
    filled.m_screenMargin = Vec2d(24.f, 12.f);
    filled.m_appearDelay = 0.5f;
    filled.m_fadeInDuration = 0.25f;
    filled.m_disappearDelay = 0.75f;
    filled.m_fadeOutDuration = 2.f;
    const std::vector<u8> bytes = write(filled);
    IconTemplate back;
    // An ASSERT, because comparing fields after a failed read would only add misleading failures.
    ASSERT_EQ(read(bytes, back).cause, ReadFailureCause::None);
    EXPECT_EQ(back.m_arrowBoneName, StringID("pointer"));
    EXPECT_EQ(back.m_screenMargin, Vec2d(24.f, 12.f));
    EXPECT_EQ(back.m_appearDelay, 0.5f);
    EXPECT_EQ(back.m_fadeInDuration, 0.25f);
    EXPECT_EQ(back.m_disappearDelay, 0.75f);
    EXPECT_EQ(back.m_fadeOutDuration, 2.f) << "the last field";
    // One byte short, the record ends inside its last field. The read has to report that instead
    // of leaving a half-read value unnoticed.
    IconTemplate cut;
    EXPECT_NE(read(std::vector<u8>(bytes.begin(), bytes.end() - 1), cut).cause, ReadFailureCause::None);

    const Bor_PlayerDeadSoul2DComponent_Template soul;
    EXPECT_EQ(soul.m_fxName, StringID("BubbleView"));
    Bor_PlayerDeadSoul2DComponent_Template other;
    other.m_fxName = StringID("SoulFx");
    Bor_PlayerDeadSoul2DComponent_Template soulBack;
    ASSERT_EQ(read(write(other), soulBack).cause, ReadFailureCause::None);
    EXPECT_EQ(soulBack.m_fxName, StringID("SoulFx"));
}

// Checks the two static helpers without a game or a camera. A row gives the character in screen
// coordinates; the loop turns them to y up for the helpers and compares both results.
TEST(Bor_PlayerOffScreenIconComponentTest, TheBubbleKeepsItsMarginInsideTheScreenAndItsArrowPointsOut) {
    struct Row {
        const char* name;
        Vec2d projected; // the character on the screen, y down
        Vec2d bubble;    // y down
        Vec2d arrow;     // the projected (y up) frame
    };
    // 640 x 480, 24 x 16 pixels of margin; far top-left the arrow runs from
    // (24, 464) to (-500, 780), up and left.
    const Row rows[] = {
        {"far top-left", Vec2d(-500.f, -300.f), Vec2d(24.f, 16.f), Vec2d(-0.8563f, 0.5164f)},
        {"far right", Vec2d(2000.f, 240.f), Vec2d(616.f, 240.f), Vec2d(1.f, 0.f)},
        {"far below", Vec2d(320.f, 900.f), Vec2d(320.f, 464.f), Vec2d(0.f, -1.f)},
        {"on screen: no direction", Vec2d(100.f, 100.f), Vec2d(100.f, 100.f), Vec2d(0.f, 0.f)},
    };
    const Vec2d margin(24.f, 16.f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // clampToScreen takes its point with y up but returns the bubble with y down, so the input
        // is flipped here and the result is compared with the row as it stands.
        const Vec2d flipped(row.projected.x, 480.f - row.projected.y);
        const Vec2d bubble = Icon::clampToScreen(flipped, margin, 640.f, 480.f);
        EXPECT_NEAR(bubble.x, row.bubble.x, 1e-4f);
        EXPECT_NEAR(bubble.y, row.bubble.y, 1e-4f);
        // arrowDirection needs both points in the y-up frame, so the bubble is flipped back first.
        // In the last row both points are (100, 380): the direction must be zero, not a division
        // by a length of zero.
        const Vec2d d = Icon::arrowDirection(flipped, Vec2d(bubble.x, 480.f - bubble.y));
        EXPECT_NEAR(d.x, row.arrow.x, 1e-3f);
        EXPECT_NEAR(d.y, row.arrow.y, 1e-3f);
    }
}

// The soul shows when its player is active, is in the dead soul state, and the active players
// outnumber the dead ones. With two active, one dead shows it (2 > 1) and two dead hide it (2 > 2
// is false).
TEST(Bor_PlayerOffScreenIconComponentTest, ADeadSoulShowsWhileMorePlayersAreActiveThanDead) {
    struct Row {
        const char* name;
        bool active, inDeadSoul;
        u32 activePlayers, deadPlayers;
        bool shown;
    };
    const Row rows[] = {
        {"one of two dead", true, true, 2, 1, true}, {"both dead: every soul stops", true, true, 2, 2, false},
        {"alone and dead", true, true, 1, 1, false}, {"alive", true, false, 2, 1, false},
        {"not in play", false, true, 2, 1, false},   {"two of four dead", true, true, 4, 2, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(
            Bor_PlayerDeadSoul2DComponent::computeShown(row.active, row.inDeadSoul, row.activePlayers, row.deadPlayers),
            row.shown)
            << row.name;
}

// A character that may say it is disabled.
class QueriedHero : public latesequencetest::LoggingActor {
public:
    QueriedHero() : LoggingActor("hero") {}
    // The answer is written into the query event itself, so the sender reads it back after the
    // call. The event still goes on to LoggingActor, which keeps the base class's handling for
    // queries as well as for other events.
    void onEvent(Event* event) override {
        if (auto* query = DynamicCast<EventQueryIsDisabled>(event))
            query->m_disabled = disabled;
        LoggingActor::onEvent(event);
    }
    // Tests change this while the bubble runs; the next query picks up the new value.
    i32 disabled = 0;
};

// Player 0's character under a fixed camera, and its bubble actor.
class OffScreenTest : public latesequencetest::LateSequenceFixture {
public:
    // One sixteenth of a second is exact in binary, so four frames add up to exactly 0.25 s and
    // the frame counts below don't depend on rounding.
    static constexpr f32 Dt = 0.0625f;

    void SetUp() override {
        // The base goes first, because the world, the players and m_heroes used below come from
        // it.
        LateSequenceFixture::SetUp();
        GFXAdapter::instance()->setResolution(640, 480);
        // A manager that already exists is used as it is. m_director stays empty then, so TearDown
        // destroys only what this fixture made.
        if (!CameraControllerManager::instance())
            m_director.reset(new CameraControllerManager());
        // The same rule as for the manager: m_view stays null when a main view was already there,
        // and TearDown leaves that view alone.
        if (!View::m_mainView) {
            m_view = View::createView("main", 1, 0);
            m_view->createCamera();
        }
        m_camera = placed("camera", Vec3d());
        FixedCameraComponent_Template fixed;
        fixed.m_startAsMainCamera = 1;
        m_fixed = zoktest::addLoadedComponent<FixedCameraComponent>(*m_camera, fixed);
        // The camera manager is stepped by hand, and this happens before the bubble exists, so its
        // first update already has the fixed camera to work with.
        for (int i = 0; i < 3; ++i)
            CameraControllerManager::instance()->onEndUpdateProcess(Dt);
        // The hero: player 0's current character.
        m_hero = new QueriedHero();
        Scene* scene = world()->getRootScene();
        scene->registerPickable(m_hero);
        scene->flushPending(0);
        Bor_Player& p = player(0);
        // The base fixture's hero gives up player 0 to the queried one. TearDown registers it
        // again, so the base finds its player as it left it.
        p.unregisterActor(m_heroes[0]->getRef());
        p.registerActor(m_hero->getRef(), 0, 0, 1);
        p.setCurrentActor(m_hero->getRef());
        // Each of the four times is 0.25 s, or four frames of Dt. They are set before the
        // component is loaded from this template.
        m_iconTpl.m_appearDelay = 0.25f;
        m_iconTpl.m_fadeInDuration = 0.25f;
        m_iconTpl.m_disappearDelay = 0.25f;
        m_iconTpl.m_fadeOutDuration = 0.25f;
        m_bubble = placed("bubble", Vec3d());
        m_icon = zoktest::addLoadedComponent<Icon>(*m_bubble, m_iconTpl);
        // The bubble learns from this event that it belongs to player 0, whose current character
        // was set above.
        EventPlayerIndexChange change(0);
        m_icon->onEvent(&change);
    }
    // Player 0 lets go of the hero before the hero is removed, so the player never refers to an
    // actor that is gone. The base's TearDown comes last, after everything built on top of it.
    void TearDown() override {
        Bor_Player& p = player(0);
        p.setCurrentActor(ObjectRef());
        p.unregisterActor(m_hero->getRef());
        p.registerActor(m_heroes[0]->getRef(), 0, 0, 1);
        removeActor(m_bubble);
        removeActor(m_hero);
        removeActor(m_camera);
        m_director.reset();
        if (m_view)
            View::deleteView(m_view);
        LateSequenceFixture::TearDown();
    }
    // Kept out of SetUp so that a test can also watch a character without a camera subject. Tests
    // that expect a bubble must call it first.
    void withSubject() { zoktest::addLoadedComponent<CameraSubjectComponent>(*m_hero, m_subjectTpl); }
    // Frames until the bubble's opacity changes, at most n.
    u32 framesUntilItMoves(u32 n) {
        const f32 start = m_icon->getAlpha();
        for (u32 i = 1; i <= n; ++i) {
            m_icon->Update(Dt);
            if (m_icon->getAlpha() != start)
                return i;
        }
        return 0;
    }

    std::unique_ptr<CameraControllerManager> m_director;
    View* m_view = nullptr;
    latesequencetest::LoggingActor* m_camera = nullptr;
    FixedCameraComponent* m_fixed = nullptr;
    QueriedHero* m_hero = nullptr;
    latesequencetest::LoggingActor* m_bubble = nullptr;
    IconTemplate m_iconTpl;
    CameraSubjectComponent_Template m_subjectTpl;
    Icon* m_icon = nullptr;
};

TEST_F(OffScreenTest, ABubbleWaitsItsDelayFadesInAndGoesAfterTheCharacterIsBack) {
    withSubject();
    m_hero->setPos(Vec3d(0.f, 0.f, 0.f));
    m_icon->Update(Dt);
    ASSERT_EQ(m_icon->isShown(), 0) << "the character stands in the camera's view";
    m_hero->setPos(Vec3d(-5000.f, 3000.f, 0.f));
    // The appear delay (0.25 s, 4 frames) passes before the fade starts.
    EXPECT_EQ(framesUntilItMoves(20), 5u);
    EXPECT_EQ(m_icon->isShown(), 1);
    // The fifth frame is the first of the fade: 0.0625 s of a 0.25 s fade is a quarter of the
    // opacity. Three more frames make it whole.
    EXPECT_NEAR(m_icon->getAlpha(), 0.25f, 1e-6f);
    for (int i = 0; i < 3; ++i)
        m_icon->Update(Dt);
    EXPECT_EQ(m_icon->getAlpha(), 1.f);
    // Far top-left: the bubble sits in the corner.
    EXPECT_NEAR(m_bubble->get2DPos().x, 0.f, 1e-3f);
    // The corner is exactly (0, 0) because the fixture's template leaves the screen margin at its
    // default of zero.
    EXPECT_NEAR(m_bubble->get2DPos().y, 0.f, 1e-3f);
    // Back on screen: the disappear delay, then the fade out where it was.
    const Vec2d last = m_icon->getLastPos();
    m_hero->setPos(Vec3d(0.f, 0.f, 0.f));
    EXPECT_EQ(framesUntilItMoves(20), 5u);
    EXPECT_EQ(m_icon->isShown(), 0);
    // Compared exactly with the position taken before the character moved back: a bubble that
    // still followed the character while fading would differ.
    EXPECT_EQ(m_bubble->get2DPos(), last) << "it fades out in place";
    for (int i = 0; i < 3; ++i)
        m_icon->Update(Dt);
    EXPECT_EQ(m_icon->getAlpha(), 0.f);
}

TEST_F(OffScreenTest, AShortTripOffScreenGetsNoBubble) {
    withSubject();
    m_hero->setPos(Vec3d(5000.f, 0.f, 0.f));
    // Three frames are 0.1875 s, short of the 0.25 s appear delay.
    for (int i = 0; i < 3; ++i)
        m_icon->Update(Dt);
    m_hero->setPos(Vec3d(0.f, 0.f, 0.f));
    EXPECT_EQ(framesUntilItMoves(20), 0u) << "back within the appear delay";
}

TEST_F(OffScreenTest, ADisabledCharacterOrOneWithoutACameraSubjectGetsNoBubble) {
    m_hero->setPos(Vec3d(5000.f, 0.f, 0.f));
    // Twenty frames are 1.25 s, five times the appear delay, so a bubble that was merely late
    // would still be caught.
    EXPECT_EQ(framesUntilItMoves(20), 0u) << "no camera subject";
    withSubject();
    m_hero->disabled = 1;
    EXPECT_EQ(framesUntilItMoves(20), 0u) << "disabled";
    m_hero->disabled = 0;
    // Only asks that the bubble comes, not in which frame, so the test doesn't fix how the delay
    // is counted across the disabled time.
    EXPECT_NE(framesUntilItMoves(20), 0u) << "enabled again, still off screen";
}

TEST_F(OffScreenTest, ZeroDurationsInDataFadeAtOnce) {
    withSubject();
    // The fixture's own bubble has delays of 0.25 s, so this test builds a second one for the same
    // player.
    IconTemplate zero; // every delay and duration 0
    latesequencetest::LoggingActor* other = placed("bubble0", Vec3d());
    Icon* icon = zoktest::addLoadedComponent<Icon>(*other, zero);
    EventPlayerIndexChange change(0);
    icon->onEvent(&change);
    m_hero->setPos(Vec3d(5000.f, 0.f, 0.f));
    icon->Update(Dt);
    EXPECT_EQ(icon->getAlpha(), 1.f) << "a fade of no time: whole at once";
    // With both the frame and the duration at 0, a plain division would be 0 / 0. The resulting
    // NaN would fail this comparison, since it equals nothing.
    icon->Update(0.f);
    EXPECT_EQ(icon->getAlpha(), 1.f) << "and a frame of no time divides nothing";
    m_hero->setPos(Vec3d(0.f, 0.f, 0.f));
    icon->Update(Dt);
    EXPECT_EQ(icon->getAlpha(), 0.f);
    icon->Update(0.f);
    EXPECT_EQ(icon->getAlpha(), 0.f);
    // TearDown knows only the fixture's own bubble, so this one is removed here.
    removeActor(other);
}

} // namespace
} // namespace offscreentest
