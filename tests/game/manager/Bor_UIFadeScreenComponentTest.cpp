// The fade-screen component on an actor with an animated component: the
// state table, the two animation inputs, the display scale, the finished
// queries, its template's form, and the game manager's five fade entry
// points (which answer finished without the actor or its component, or
// while the actor's world does not run).
#include <gtest/gtest.h>

#include <memory>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_UIFadeScreenComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;
typedef Bor_UIFadeScreenComponent Fade;

const StringID Black("Fade_Black");
const StringID White("Fade_White");
const StringID Quick("Fade_Quick");

UIFadeEntry entry(const StringID& name, f32 duration, const Color& color, const char* anim) {
    UIFadeEntry e;
    e.m_name = name;
    e.m_duration = duration;
    e.m_color = color;
    e.m_animation = StringID(anim);
    return e;
}

class Bor_UIFadeScreenComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_gfx.setResolution(640, 480);
        m_fadeTpl.m_screenScale = Vec2d(640.f, 480.f);
        m_fadeTpl.m_fades.push_back(entry(Black, 0.5f, Color::black(), "fade_black"));
        m_fadeTpl.m_fades.push_back(entry(White, 1.f, Color::white(), "fade_white"));
        m_fadeTpl.m_fades.push_back(entry(Quick, 0.f, Color::black(), "fade_quick"));
        m_fadeTpl.m_fades.push_back(entry(Black, 9.f, Color::white(), "second_black"));
        m_animTpl.m_inputs.push_back(InputDesc(StringID(Fade::PositionInputName), InputType_F32));
        m_animTpl.m_inputs.push_back(InputDesc(Fade::DirectionInput, InputType_U32));
    }
    // The actor: its animated component first, then the fade (optional).
    Fade& load(bool withAnimation = true) {
        if (withAnimation)
            m_anim = zoktest::addLoadedComponent<AnimatedComponent>(m_actor, m_animTpl);
        Fade* fade = zoktest::addLoadedComponent<Fade>(m_actor, m_fadeTpl);
        fade->onResourceReady();
        return *fade;
    }
    f32 position() const { return m_anim->getInputs()[0].getValueAsF32(); }
    f32 direction() const { return m_anim->getInputs()[1].getValueAsF32(); }

    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Events |
                                            testsupport::StartupManagers::Worlds | testsupport::StartupManagers::Menus};
    ObjectIdServer m_objectIds;
    ActorsManager m_actors;
    GFXAdapter m_gfx;
    AnimatedComponent_Template m_animTpl;
    Bor_UIFadeScreenComponent_Template m_fadeTpl;
    Actor m_actor;
    AnimatedComponent* m_anim = nullptr;
};

TEST_F(Bor_UIFadeScreenComponentTest, TheFadeCoversHoldsUncoversAndClears) {
    Fade& fade = load();
    ASSERT_EQ(fade.getAnimatedComponent(), m_anim);
    EXPECT_FALSE(m_anim->isActivityOn()) << "off until a fade starts";
    EXPECT_EQ(m_anim->getUpdateAnimInput(), &fade);
    EXPECT_EQ(m_anim->getInputUpdateMode(), 11u);
    EXPECT_EQ(fade.getPositionInputIndex(), 0);
    EXPECT_EQ(fade.getDirectionInputIndex(), 1);
    EXPECT_EQ(fade.getFadeEntryIndex(Black), 0) << "the first of two entries of one name";
    EXPECT_EQ(fade.getFadeEntryIndex(StringID("none")), -1);

    struct Step {
        const char* name;
        enum { Start, StartInstant, Stop, StopInstant, Update } op;
        StringID fade;
        f32 dt;
        Fade::State state;
        i32 current;
        f32 progress;
        bool outFinished;
        bool inFinished;
    };
    const Step steps[] = {
        {"idle", Step::Update, StringID(), 0.1f, Fade::State_Idle, -1, 0.f, true, true},
        {"a stop with no fade", Step::Stop, StringID(), 0.f, Fade::State_Idle, -1, 0.f, true, true},
        {"an unknown name", Step::Start, StringID("none"), 0.f, Fade::State_Idle, -1, 0.f, true, true},
        {"start", Step::Start, Black, 0.f, Fade::State_Covering, 0, 0.f, false, false},
        {"covering", Step::Update, StringID(), 0.2f, Fade::State_Covering, 0, 0.2f, false, false},
        {"a start while covering", Step::Start, White, 0.f, Fade::State_Covering, 0, 0.2f, false, false},
        {"covered, clamped", Step::Update, StringID(), 1.f, Fade::State_Covered, 0, 0.5f, true, true},
        {"a start while covered", Step::StartInstant, White, 0.f, Fade::State_Covered, 0, 0.5f, true, true},
        {"stop", Step::Stop, StringID(), 0.f, Fade::State_Uncovering, 0, 0.f, true, false},
        {"uncovering", Step::Update, StringID(), 0.3f, Fade::State_Uncovering, 0, 0.3f, true, false},
        {"a start while uncovering", Step::Start, White, 0.f, Fade::State_Covering, 1, 0.f, false, false},
        {"instant stop", Step::StopInstant, StringID(), 0.f, Fade::State_Idle, -1, 0.f, true, true},
        {"instant start", Step::StartInstant, White, 0.f, Fade::State_Covered, 1, 1.f, true, true},
        {"stop again", Step::Stop, StringID(), 0.f, Fade::State_Uncovering, 1, 0.f, true, false},
        {"uncovered", Step::Update, StringID(), 2.f, Fade::State_Idle, -1, 0.f, true, true},
        {"a fade of no duration", Step::Start, Quick, 0.f, Fade::State_Covered, 2, 0.f, true, true},
        {"its stop", Step::Stop, StringID(), 0.f, Fade::State_Uncovering, 2, 0.f, true, true},
        {"cleared at the next update", Step::Update, StringID(), 0.016f, Fade::State_Idle, -1, 0.f, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        switch (s.op) {
        case Step::Start:
            fade.startFade(s.fade, 0);
            break;
        case Step::StartInstant:
            fade.startFade(s.fade, 1);
            break;
        case Step::Stop:
            fade.stopFade(0);
            break;
        case Step::StopInstant:
            fade.stopFade(1);
            break;
        case Step::Update:
            fade.Update(s.dt);
            break;
        }
        EXPECT_EQ(fade.getState(), s.state);
        EXPECT_EQ(fade.getCurrentFade(), s.current);
        EXPECT_FLOAT_EQ(fade.getProgress(), s.progress);
        EXPECT_EQ(fade.isFadeOutFinished(), s.outFinished);
        EXPECT_EQ(fade.isFadeInFinished(), s.inFinished);
        EXPECT_EQ(m_anim->isActivityOn(), s.current >= 0) << "the animation runs while a fade is current";
    }
}

// The inputs: the position is progress over duration (1 for a fade of no
// duration), the direction 1 while covering and 0 while uncovering; the
// animation asked for is the entry's; the actor heard the entry's colour.
TEST_F(Bor_UIFadeScreenComponentTest, TheInputsFollowTheFadeAndTheActorFillsTheDisplay) {
    Fade& fade = load();
    m_actor.setScale(Vec2d(2.f, 3.f));
    fade.Update(0.1f);
    EXPECT_EQ(m_actor.getScale(), Vec2d(2.f, 3.f)) << "no fade: the scale stays";
    fade.startFade(White, 0);
    EXPECT_EQ(m_anim->getAnimToPlay(), StringID("fade_white"));
    fade.Update(0.25f);
    fade.updateAnimInput();
    EXPECT_FLOAT_EQ(position(), 0.25f);
    EXPECT_EQ(m_anim->getInputs()[1].m_u32, 1u);
    EXPECT_FLOAT_EQ(m_actor.getScale().x, 1.1f) << "a 640 by 480 display over a 640 by 480 reference";
    EXPECT_FLOAT_EQ(m_actor.getScale().y, 1.1f);
    fade.Update(1.f);
    fade.stopFade(0);
    fade.Update(0.5f);
    fade.updateAnimInput();
    EXPECT_FLOAT_EQ(position(), 0.5f);
    EXPECT_EQ(m_anim->getInputs()[1].m_u32, 0u);
    fade.stopFade(1);
    fade.startFade(Quick, 0);
    fade.updateAnimInput();
    EXPECT_FLOAT_EQ(position(), 1.f) << "no duration: covered at once, no division by 0";

    // Another display and another reference; a reference of 0 leaves the
    // scale alone.
    m_gfx.setResolution(812, 456);
    m_fadeTpl.m_screenScale = Vec2d(1.f, 1.f);
    fade.Update(0.f);
    EXPECT_FLOAT_EQ(m_actor.getScale().x, 812.f * 1.1f);
    EXPECT_FLOAT_EQ(m_actor.getScale().y, 456.f * 1.1f);
    m_fadeTpl.m_screenScale = Vec2d(0.f, 480.f);
    m_actor.setScale(Vec2d(5.f, 5.f));
    fade.Update(0.f);
    EXPECT_EQ(m_actor.getScale(), Vec2d(5.f, 5.f));
}

// Without an animated component the fade still runs its states.
TEST_F(Bor_UIFadeScreenComponentTest, WithoutAnimationTheFadeStillRuns) {
    Fade& fade = load(false);
    EXPECT_EQ(fade.getAnimatedComponent(), nullptr);
    EXPECT_EQ(fade.getPositionInputIndex(), -1);
    fade.startFade(Black, 0);
    fade.updateAnimInput();
    fade.Update(0.5f);
    EXPECT_EQ(fade.getState(), Fade::State_Covered);
    EXPECT_FLOAT_EQ(fade.getPosition(), 1.f);
}

// The template: the UI template's fields, then a count and the entries;
// a count past the bytes left fails the read and keeps no fade.
TEST(Bor_UIFadeScreenTemplateTest, TheFadesRoundTripAndABadCountFailsTheRead) {
    Bor_UIFadeScreenComponent_Template written;
    written.m_fades.push_back(entry(Black, 0.5f, Color(0.f, 0.f, 0.f, 1.f), "a"));
    written.m_fades.push_back(entry(White, 0.f, Color(1.f, 0.5f, 0.25f, 1.f), "b"));
    const testsupport::Bytes bytes = testsupport::writeRecord(written);
    Bor_UIFadeScreenComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    ASSERT_EQ(back.m_fades.size(), 2u);
    EXPECT_EQ(back.m_fades[1].m_name, White);
    EXPECT_EQ(back.m_fades[1].m_duration, 0.f);
    EXPECT_EQ(back.m_fades[1].m_color.getGreen(), 0.5f);
    EXPECT_EQ(back.m_fades[1].m_animation, StringID("b"));
    ASSERT_EQ(testsupport::writeRecord(back), bytes);

    // The fades' part, after the UI template's fields: the count, then per
    // entry its name, its duration, its colour (four floats) and its
    // animation.
    const size_t fadesAt = bytes.size() - (4 + 2 * 28);
    EXPECT_EQ(testsupport::be32At(bytes, fadesAt), 2u);
    EXPECT_EQ(testsupport::be32At(bytes, fadesAt + 4), Black.getId());
    EXPECT_EQ(testsupport::be32At(bytes, fadesAt + 8), 0x3F000000u) << "0.5";
    EXPECT_EQ(testsupport::be32At(bytes, fadesAt + 28), StringID("a").getId());

    testsupport::Bytes bad(bytes.begin(), bytes.begin() + fadesAt);
    testsupport::putBE32(bad, 3);
    bad.insert(bad.end(), bytes.begin() + fadesAt + 4, bytes.end());
    Bor_UIFadeScreenComponent_Template badRead;
    EXPECT_TRUE(testsupport::readRecord(badRead, bad).failed);
    EXPECT_TRUE(badRead.m_fades.empty());
}

// The game manager's entry points: with no fade actor (or one without the
// component) every query answers finished and a start starts nothing; the
// component registers its actor when it loads.
TEST_F(Bor_UIFadeScreenComponentTest, TheGameManagersFadesReachTheComponentOfItsFadeActor) {
    testsupport::StartupManagers managers(testsupport::StartupManagers::Events | testsupport::StartupManagers::Worlds |
                                          testsupport::StartupManagers::Files | testsupport::StartupManagers::Messages);
    Bor_GameManager game;
    EXPECT_EQ(game.getUIFade(), nullptr);
    EXPECT_EQ(game.startFade(Black, 0), 0);
    EXPECT_TRUE(game.isFadeOutFinished());
    EXPECT_TRUE(game.isFadeInFinished());
    game.stopFade(0);
    game.setFadeScreenActor(ActorRef(&m_actor));
    EXPECT_EQ(game.getUIFade(), nullptr) << "an actor without the component";
    EXPECT_TRUE(game.isFadeOutFinished());

    Fade& fade = load();
    EXPECT_EQ(game.getFadeScreenActor(), ActorRef(&m_actor)) << "registered by its load";
    EXPECT_EQ(game.getUIFade(), &fade);
    EXPECT_EQ(game.startFade(Black, 0), 1);
    EXPECT_FALSE(game.isFadeOutFinished());
    EXPECT_FALSE(game.isFadeInFinished());
    fade.Update(0.5f);
    EXPECT_TRUE(game.isFadeOutFinished());
    game.stopFade(0);
    EXPECT_FALSE(game.isFadeInFinished());
    game.stopFade(1);
    EXPECT_TRUE(game.isFadeInFinished());
}

// A fade actor in a world that does not run (a level preloaded and not yet
// switched to) can never finish its fade: the game manager's waits answer
// finished, or the switch that would run that world would never come. Once
// the world runs, the fade counts again.
TEST_F(Bor_UIFadeScreenComponentTest, AFadeInAWorldThatDoesNotRunCountsAsFinished) {
    testsupport::StartupManagers managers(testsupport::StartupManagers::Events | testsupport::StartupManagers::Worlds |
                                          testsupport::StartupManagers::Files | testsupport::StartupManagers::Messages);
    Bor_GameManager game;
    World world;
    Scene scene;
    scene.setWorldID(world.getRef());
    scene.registerPickable(&m_actor);
    scene.processRegisterPending();
    ASSERT_EQ(m_actor.getWorld(), &world);
    load();
    ASSERT_EQ(game.startFade(Black, 0), 1);

    struct Case {
        int active;
        int update;
        bool finished;
    };
    for (const Case& c : {Case{0, 1, true}, Case{1, 0, true}, Case{0, 0, true}, Case{1, 1, false}}) {
        world.setActive(c.active);
        world.setUpdateFlag(c.update);
        EXPECT_EQ(game.isFadeOutFinished(), c.finished) << c.active << " " << c.update;
        EXPECT_EQ(game.isFadeInFinished(), c.finished) << c.active << " " << c.update;
    }
    scene.unregisterPickable(&m_actor, 0);
    scene.processUnregisterPending();
}

} // namespace
