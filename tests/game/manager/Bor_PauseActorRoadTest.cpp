// The pause actor on the program's road: every class registered by the
// game's hook object as start-up does, a level holding a pause actor (a
// player detector, the pause trigger and a link to a quad, a plain actor
// without a graphic component and a path that names nothing) read from
// cooked data, and the main player's controller walked in and out.
#include <gtest/gtest.h>

#include "core/id/ObjectPath.h"
#include "engine/display/TextureGraphicComponent.h"
#include "game/demo/DemoZoneCounter.h"
#include "game/manager/Bor_PauseActorComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "tests/game/GameInterfaceRoadTestSupport.h"

namespace pauseactorroadtest {
namespace {

using namespace ZOK;
using namespace playerstest;
using gameinterfacetest::GameInterfaceRoadFixture;

constexpr const char* StretchPath = "world/test/stretch.act";
constexpr const char* QuadPath = "world/test/quad.act";
constexpr const char* PlainPath = "world/test/plain.act";
constexpr f32 Dt = 1.f / 60.f;

class PauseActorRoadTest : public GameInterfaceRoadFixture {
protected:
    void SetUp() override {
        GameInterfaceRoadFixture::SetUp();
        startGameInterface();
        writePlayerTemplates<PlayerControllerComponent_Template>();
        // The stretch: a box of half-size 2 that detects players, the pause
        // trigger, firing each time, once for the first player in and once
        // for the last out, and the link.
        tools::ActorTemplateWriter stretch;
        stretch.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
        auto* detector = PlayerDetectorComponent_Template::CreateNewObjectStatic();
        detector->setShape(new PhysShapeBox(Vec2d(2.f, 2.f)));
        stretch.add(detector);
        auto* pause = Bor_PauseActorComponent_Template::CreateNewObjectStatic();
        pause->m_triggerOnce = 0;
        pause->m_sendToSelf = 0;
        pause->m_perActor = 0;
        stretch.add(pause);
        stretch.add(LinkComponent_Template::CreateNewObjectStatic());
        putTemplate(StretchPath, testsupport::writeRecord(stretch));
        tools::ActorTemplateWriter quad;
        quad.add(TextureGraphicComponent_Template::CreateNewObjectStatic());
        putTemplate(QuadPath, testsupport::writeRecord(quad));
        tools::ActorTemplateWriter plain;
        plain.add(DemoZoneCounterComponent_Template::CreateNewObjectStatic());
        putTemplate(PlainPath, testsupport::writeRecord(plain));

        Scene level;
        Actor* s = place(level, StretchPath, "stretch", Vec3d(10.f, 0.f, 0.f));
        LinkComponent* link = LinkComponent::CreateNewObjectStatic();
        for (const char* child : {"quad", "plain", "nobody"})
            link->getChildren().push_back(ChildEntry(ObjectPath(child)));
        s->addComponent(link);
        place(level, QuadPath, "quad", Vec3d(11.f, 0.f, 0.f));
        place(level, PlainPath, "plain", Vec3d(9.f, 0.f, 0.f));
        place(level, PlainPath, "outsider", Vec3d(30.f, 0.f, 0.f));
        level.flushPending(0);
        putFile(LevelPath, scenetest::writeScene(level));

        PadRumbleManager_Template rumbles;
        initManagers(rumbles);
    }
    void frame() {
        updateGraphAndActors(Dt, std::initializer_list<Actor*>{m_stretch});
        m_interface->postWorldUpdate(Dt);
    }
    bool paused(const char* name) { return levelActor(name)->hasActorFlag(Actor::ActorFlag_UpdatePaused); }
    f32 quadAlpha() { return levelActor("quad")->GetComponent<GraphicComponent>()->getAlpha(); }

    Actor* m_stretch = nullptr;
};

TEST_F(PauseActorRoadTest, TheLinksSleepUntilAPlayerEntersWakeInHalfASecondAndSleepAgainWhenHeLeaves) {
    for (u32 slot = 0; slot < 4; ++slot)
        player(slot).setCurrentGameMode(0);
    m_game->spawnPlayerActors(StringID("GameScreen_Play"));
    loadLevel();
    ASSERT_EQ(m_game->isMapLoadPending(), 0);
    Actor* hero = actorOf(0);
    ASSERT_NE(hero, nullptr);
    hero->set2DPos(Vec2d(0.f, 0.f));
    frame();
    m_stretch = levelActor("stretch");
    ASSERT_NE(m_stretch, nullptr);
    Bor_PauseActorComponent* pause = m_stretch->GetComponent<Bor_PauseActorComponent>();
    ASSERT_NE(pause, nullptr) << "the template made the pause actor";
    const u32 wokenBefore = Bor_PauseActorComponent::s_wokenTotal;
    const u32 sleptBefore = Bor_PauseActorComponent::s_sleptTotal;
    for (int f = 0; f < 10; ++f)
        frame();
    // Asleep from load: paused and transparent; an actor it does not link
    // is left alone.
    EXPECT_EQ(pause->getPhase(), Bor_PauseActorComponent::Phase::Asleep);
    EXPECT_TRUE(paused("quad"));
    EXPECT_TRUE(paused("plain")) << "a child without a graphic component is paused too";
    EXPECT_FALSE(paused("outsider"));
    EXPECT_EQ(quadAlpha(), 0.f);

    // The hero walks in: unpaused at once, opacity 1 within 30 frames.
    hero->set2DPos(Vec2d(10.f, 0.f));
    frame();
    EXPECT_EQ(pause->getPhase(), Bor_PauseActorComponent::Phase::Waking);
    EXPECT_FALSE(paused("quad"));
    EXPECT_FALSE(paused("plain"));
    EXPECT_EQ(Bor_PauseActorComponent::s_wokenTotal, wokenBefore + 1);
    int frames = 1;
    for (; frames < 40 && pause->getPhase() != Bor_PauseActorComponent::Phase::Awake; ++frames) {
        EXPECT_GT(quadAlpha(), 0.f);
        frame();
    }
    EXPECT_LE(frames, 31) << "a fade lasts half a second";
    EXPECT_EQ(quadAlpha(), 1.f);

    // He leaves: opacity down to 0, paused in the frame it reaches 0.
    hero->set2DPos(Vec2d(0.f, 0.f));
    frame();
    EXPECT_EQ(pause->getPhase(), Bor_PauseActorComponent::Phase::Sleeping);
    EXPECT_EQ(Bor_PauseActorComponent::s_sleptTotal, sleptBefore + 1);
    frames = 1;
    for (; frames < 40 && pause->getPhase() == Bor_PauseActorComponent::Phase::Sleeping; ++frames) {
        EXPECT_FALSE(paused("quad")) << "awake during the whole fade";
        frame();
    }
    EXPECT_LE(frames, 31);
    EXPECT_EQ(pause->getPhase(), Bor_PauseActorComponent::Phase::Asleep);
    EXPECT_TRUE(paused("quad"));
    EXPECT_EQ(quadAlpha(), 0.f);
    m_stretch = nullptr;
    m_game->removePlayerActors();
}

// A player who leaves during the fade-in starts nothing: the links stay
// awake until the trigger fires again; entering during a fade-out likewise
// lets it run to sleep.
TEST_F(PauseActorRoadTest, TriggerFiringsDuringAFadeStartNothing) {
    for (u32 slot = 0; slot < 4; ++slot)
        player(slot).setCurrentGameMode(0);
    m_game->spawnPlayerActors(StringID("GameScreen_Play"));
    loadLevel();
    Actor* hero = actorOf(0);
    ASSERT_NE(hero, nullptr);
    hero->set2DPos(Vec2d(0.f, 0.f));
    frame();
    m_stretch = levelActor("stretch");
    ASSERT_NE(m_stretch, nullptr);
    Bor_PauseActorComponent* pause = m_stretch->GetComponent<Bor_PauseActorComponent>();
    ASSERT_NE(pause, nullptr);
    hero->set2DPos(Vec2d(10.f, 0.f));
    for (int f = 0; f < 5; ++f)
        frame();
    hero->set2DPos(Vec2d(0.f, 0.f));
    for (int f = 0; f < 40; ++f)
        frame();
    EXPECT_EQ(pause->getPhase(), Bor_PauseActorComponent::Phase::Awake) << "the exit came during the fade-in";
    EXPECT_FALSE(paused("quad"));
    // In again: a new fade-in (from 0), then out: the fade-out runs, and
    // entering during it changes nothing: they end asleep with the player
    // inside.
    hero->set2DPos(Vec2d(10.f, 0.f));
    for (int f = 0; f < 40; ++f)
        frame();
    EXPECT_EQ(pause->getPhase(), Bor_PauseActorComponent::Phase::Awake);
    hero->set2DPos(Vec2d(0.f, 0.f));
    frame();
    EXPECT_EQ(pause->getPhase(), Bor_PauseActorComponent::Phase::Sleeping);
    hero->set2DPos(Vec2d(10.f, 0.f));
    for (int f = 0; f < 40; ++f)
        frame();
    EXPECT_EQ(pause->getPhase(), Bor_PauseActorComponent::Phase::Asleep);
    EXPECT_TRUE(paused("quad"));
    m_stretch = nullptr;
    m_game->removePlayerActors();
}

} // namespace
} // namespace pauseactorroadtest
