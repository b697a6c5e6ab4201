// The demo's stand-in plank: in the physics world always, or only while
// its actor's state platform is open or its chain platform has appeared,
// or until its actor is told to disable its collision, and drawn faint
// while it is out.
#include <gtest/gtest.h>

#include "engine/display/TextureGraphicComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "game/demo/DemoPlank.h"
#include "game/platforms/Bor_PlatformAIComponent.h"
#include "game/platforms/Bor_PlatformChainAIComponent.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

using namespace ZOK;

namespace {

typedef Bor_PlatformAIComponent_Template StateT;

EventGeneric* idEvent(u32 id) {
    EventGeneric* e = EventGeneric::CreateNewObjectStatic();
    e->m_id = StringID(id);
    return e;
}

void send(Actor& actor, u32 id) {
    EventGeneric e;
    e.m_id = StringID(id);
    actor.onEvent(&e);
}

class DemoPlankTest : public movertest::MoverFixture {
protected:
    void SetUp() override {
        MoverFixture::SetUp();
        m_state.setEvent(StateT::Event_Activate, idEvent(1));
        m_state.setEvent(StateT::Event_Deactivate, idEvent(2));
        m_state.setEvent(StateT::Event_Open, idEvent(3));
        m_state.setEvent(StateT::Event_Close, idEvent(4));
    }
    // The actor with its look, its platform (as the plank asks) and the
    // plank, active in the scene.
    void make(i32 solidWhen) {
        m_actor.setPos(Vec3d(2.f, 1.f, 0.f));
        m_actor.setLocalInitialPos(Vec3d(2.f, 1.f, 0.f));
        m_look = zoktest::addLoadedComponent<TextureGraphicComponent>(m_actor, m_lookTpl);
        if (solidWhen == DemoPlankComponent_Template::SolidWhenOpen)
            m_gate = zoktest::addLoadedComponent<Bor_PlatformAIComponent>(m_actor, m_state);
        if (solidWhen == DemoPlankComponent_Template::SolidWhenAppeared)
            m_link = zoktest::addLoadedComponent<Bor_PlatformChainAIComponent>(m_actor, m_chain);
        m_plankTpl.m_solidWhen = solidWhen;
        m_plank = zoktest::addLoadedComponent<DemoPlankComponent>(m_actor, m_plankTpl);
        m_plank->onBecomeActive();
    }
    void frame() {
        if (m_gate)
            m_gate->Update(0.1f);
        m_plank->Update(0.1f);
    }
    bool inWorld() const { return m_plank->getPolyline() && m_plank->getPolyline()->isPhysRegistered(); }

    Actor m_actor;
    TextureGraphicComponent_Template m_lookTpl;
    StateT m_state;
    Bor_PlatformChainAIComponent_Template m_chain;
    DemoPlankComponent_Template m_plankTpl;
    TextureGraphicComponent* m_look = nullptr;
    Bor_PlatformAIComponent* m_gate = nullptr;
    Bor_PlatformChainAIComponent* m_link = nullptr;
    DemoPlankComponent* m_plank = nullptr;
};

TEST_F(DemoPlankTest, APlainPlankIsInTheWorldFromItsActivationToItsDeactivation) {
    make(DemoPlankComponent_Template::SolidAlways);
    frame();
    EXPECT_TRUE(inWorld());
    EXPECT_FLOAT_EQ(m_look->getAlpha(), 1.f) << "its look is left alone";
    m_plank->onBecomeInactive();
    EXPECT_FALSE(inWorld());
}

TEST_F(DemoPlankTest, AStatePlatformsPlankIsThereOnlyWhileItIsOpen) {
    make(DemoPlankComponent_Template::SolidWhenOpen);
    const struct {
        const char* step;
        u32 event; // 0: none
        i32 state;
        bool solid;
        f32 alpha;
    } steps[] = {
        {"closed at the start", 0, Bor_PlatformAIComponent::State_Closed, false, 0.2f},
        {"activated", 1, Bor_PlatformAIComponent::State_Active, false, 0.5f},
        {"opened", 3, Bor_PlatformAIComponent::State_Open, true, 1.f},
        {"closed again", 4, Bor_PlatformAIComponent::State_Active, false, 0.5f},
        {"deactivated", 2, Bor_PlatformAIComponent::State_Closed, false, 0.2f},
    };
    for (const auto& s : steps) {
        if (s.event)
            send(m_actor, s.event);
        frame();
        EXPECT_EQ(m_gate->getState(), s.state) << s.step;
        EXPECT_EQ(inWorld(), s.solid) << s.step;
        EXPECT_EQ(m_plank->isSolid(), s.solid) << s.step;
        EXPECT_FLOAT_EQ(m_look->getAlpha(), s.alpha) << s.step;
    }
}

TEST_F(DemoPlankTest, AChainPlatformsPlankComesWithItsAppearance) {
    make(DemoPlankComponent_Template::SolidWhenAppeared);
    frame();
    EXPECT_FALSE(inWorld()) << "not there before it appears";
    EXPECT_FLOAT_EQ(m_look->getAlpha(), 0.2f);
    m_link->appear();
    frame();
    EXPECT_TRUE(inWorld());
    EXPECT_FLOAT_EQ(m_look->getAlpha(), 1.f);
    m_plank->onBecomeInactive();
    EXPECT_FALSE(inWorld()) << "out with its actor";
}

} // namespace

TEST_F(DemoPlankTest, AGatesPlankIsThereUntilItsCollisionIsDisabled) {
    make(DemoPlankComponent_Template::SolidUntilDisabled);
    const struct {
        const char* step;
        i32 disable; // -1: no event
        bool solid;
        f32 alpha;
        u32 disables;
    } steps[] = {
        {"solid at the start", -1, true, 1.f, 0},
        {"disabled", 1, false, 0.2f, 1},
        {"still out", -1, false, 0.2f, 1},
        {"enabled again", 0, true, 1.f, 1},
        {"disabled a second time", 1, false, 0.2f, 2},
    };
    for (const auto& s : steps) {
        if (s.disable >= 0) {
            EventDisableCollision e;
            e.setDisable(s.disable);
            m_actor.onEvent(&e);
        }
        frame();
        EXPECT_EQ(inWorld(), s.solid) << s.step;
        EXPECT_FLOAT_EQ(m_look->getAlpha(), s.alpha) << s.step;
        EXPECT_EQ(m_plank->getDisableCount(), s.disables) << s.step;
    }
}

// A gate an activation sequence opens: the first trigger, whatever its
// flag, takes it out for good; the disabling event does not touch it.
TEST_F(DemoPlankTest, ATriggeredGateOpensAtItsFirstTriggerForGood) {
    make(DemoPlankComponent_Template::SolidUntilTriggered);
    const struct {
        const char* step;
        int event; // 0 none, 1 a cleared trigger, 2 an activated trigger, 3 a disabling event
        bool solid;
        u32 opened;
    } steps[] = {
        {"solid at the start", 0, true, 0},
        {"the disabling event leaves it", 3, true, 0},
        {"a trigger with its fields cleared opens it", 1, false, 1},
        {"still out", 0, false, 1},
        {"a second trigger counts nothing more", 2, false, 1},
    };
    for (const auto& s : steps) {
        if (s.event == 1 || s.event == 2) {
            EventTrigger e;
            e.m_activated = s.event == 2 ? 1 : 0;
            m_actor.onEvent(&e);
        } else if (s.event == 3) {
            EventDisableCollision e;
            e.setDisable(0);
            m_actor.onEvent(&e);
        }
        frame();
        EXPECT_EQ(inWorld(), s.solid) << s.step;
        EXPECT_FLOAT_EQ(m_look->getAlpha(), s.solid ? 1.f : 0.2f) << s.step;
        EXPECT_EQ(m_plank->getDisableCount(), s.opened) << s.step;
    }
}

TEST_F(DemoPlankTest, APlainPlankIgnoresTheDisablingEvent) {
    make(DemoPlankComponent_Template::SolidAlways);
    EventDisableCollision e;
    m_actor.onEvent(&e);
    frame();
    EXPECT_TRUE(inWorld());
    EXPECT_EQ(m_plank->getDisableCount(), 0u);
}
