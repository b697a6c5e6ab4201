// An object controller on the program's road: every class registered by the
// game's hook object as start-up does, a level read from cooked data holding
// a controller actor (a constant turn, an object controller linking a crate,
// a virtual-link parent) and a lamp actor whose virtual-link child hears the
// controller's channel and whose relay turns what it hears into
// EventActivate, which the lamp's always-active component answers.
#include <gtest/gtest.h>

#include <cmath>

#include "core/id/ObjectPath.h"
#include "engine/actors/ActorBind.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/frieze/FriezeFullData.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/ResourceManager.h"
#include "game/Bor_GameInterface.h"
#include "gameplay/components/ConstantMovementComponent.h"
#include "gameplay/components/ObjectControllerComponent.h"
#include "gameplay/gameflow/AlwaysActiveActorComponent.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/links/RelayEventComponent.h"
#include "gameplay/links/VirtualLinkComponent.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "tests/engine/frieze/FriezeTestWorld.h"
#include "tests/game/GameInterfaceRoadTestSupport.h"

namespace {

using namespace ZOK;
using namespace playerstest;
using gameinterfacetest::GameInterfaceRoadFixture;

constexpr const char* ControllerPath = "world/test/controller.act";
constexpr const char* CratePath = "world/test/crate.act";
constexpr const char* LampPath = "world/test/lamp.act";

class ControllerRoadTest : public GameInterfaceRoadFixture {
protected:
    void SetUp() override {
        GameInterfaceRoadFixture::SetUp();
        startGameInterface();
        writePlayerTemplates<PlayerControllerComponent_Template>();
        // The controller: turns at 90 degrees a second, carries its links,
        // and forwards EventTrigger on the channel "lamps".
        tools::ActorTemplateWriter controller;
        auto* turn = ConstantMovementComponent_Template::CreateNewObjectStatic();
        turn->m_angularSpeed = Angle(1.5707964f);
        controller.add(turn);
        controller.add(ObjectControllerComponent_Template::CreateNewObjectStatic());
        auto* parent = VirtualLinkComponent_Template::CreateNewObjectStatic();
        parent->m_channel = StringID("lamps");
        parent->m_isParent = 1;
        parent->m_isChild = 0;
        parent->m_broadcastList.push_back(new EventTrigger());
        controller.add(parent);
        putTemplate(ControllerPath, testsupport::writeRecord(controller));
        tools::ActorTemplateWriter crate;
        putTemplate(CratePath, testsupport::writeRecord(crate));
        // The lamp: a child of the channel, a relay from EventTrigger to
        // EventActivate, and an always-active component started by it.
        tools::ActorTemplateWriter lamp;
        auto* child = VirtualLinkComponent_Template::CreateNewObjectStatic();
        child->m_channel = StringID("lamps");
        lamp.add(child);
        auto* relay = RelayEventComponent_Template::CreateNewObjectStatic();
        relay->getRelays().resize(1);
        relay->getRelays()[0].m_eventIn = new EventTrigger();
        auto* activate = new EventActivate();
        activate->setActivate(1);
        relay->getRelays()[0].m_eventOut = activate;
        relay->getRelays()[0].m_relayToChildren = 0;
        lamp.add(relay);
        auto* always = AlwaysActiveActorComponent_Template::CreateNewObjectStatic();
        always->m_activateEvent = new EventActivate();
        lamp.add(always);
        putTemplate(LampPath, testsupport::writeRecord(lamp));

        Scene level;
        Actor* c = Actor::CreateNewObjectStatic();
        c->setTemplatePath(Path(ControllerPath));
        c->setUserFriendly(String8("controller"));
        c->setLocalInitialPos(Vec3d(10.f, 0.f, 0.f));
        // The controller's link record in the level: the crate.
        ObjectControllerComponent* links = ObjectControllerComponent::CreateNewObjectStatic();
        links->getChildren().push_back(ChildEntry(ObjectPath("crate")));
        links->getChildren().push_back(ChildEntry(ObjectPath("bridge")));
        c->addComponent(links);
        level.registerPickable(c);
        Actor* k = Actor::CreateNewObjectStatic();
        k->setTemplatePath(Path(CratePath));
        k->setUserFriendly(String8("crate"));
        k->setLocalInitialPos(Vec3d(13.f, 0.f, 0.f));
        k->setLocalInitialRot(0.25f);
        level.registerPickable(k);
        FriezeTestWorld::knownConfig(ResourceManager::instance(), "fcg/bridge.fcg", FriseConfig::Build_Generic);
        Frise* bridge = Frise::CreateNewObjectStatic();
        bridge->setUserFriendly(String8("bridge"));
        bridge->getPointsList().addPoint(Vec2d(0.f, 0.f));
        bridge->getPointsList().addPoint(Vec2d(4.f, 0.f));
        bridge->setDynamicRequested(1);
        bridge->setFriseConfig(Path("fcg/bridge.fcg"));
        bridge->setLocalInitialPos(Vec3d(12.f, -2.f, 0.f));
        level.registerPickable(bridge);
        Actor* l = Actor::CreateNewObjectStatic();
        l->setTemplatePath(Path(LampPath));
        l->setUserFriendly(String8("lamp"));
        l->setLocalInitialPos(Vec3d(-20.f, 0.f, 0.f));
        level.registerPickable(l);
        level.flushPending(0);
        putFile(LevelPath, scenetest::writeScene(level));

        PadRumbleManager_Template rumbles;
        initManagers(rumbles);
    }
    void TearDown() override {
        m_controller = nullptr;
        if (m_game)
            m_game->removePlayerActors();
        GameInterfaceRoadFixture::TearDown();
    }
    // The scene graph and the controller, then the game interface's end of
    // frame.
    void frame(f32 dt) {
        updateGraphAndActors(dt, std::initializer_list<Actor*>{m_controller});
        m_interface->postWorldUpdate(dt);
    }
    Actor* m_controller = nullptr;
};

TEST_F(ControllerRoadTest, TheCrateTurnsWithTheControllerAndTheChannelReachesTheLamp) {
    for (u32 slot = 0; slot < 4; ++slot)
        player(slot).setCurrentGameMode(0);
    m_game->spawnPlayerActors(StringID("GameScreen_Play"));
    loadLevel();
    ASSERT_EQ(m_game->isMapLoadPending(), 0);
    frame(1.f / 60.f);
    Actor* controller = levelActor("controller");
    Actor* crate = levelActor("crate");
    Actor* lamp = levelActor("lamp");
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(lamp, nullptr);
    ObjectControllerComponent* objects = controller->GetComponent<ObjectControllerComponent>();
    ASSERT_NE(objects, nullptr) << "the object controller came through the game's registration";
    ASSERT_EQ(objects->getChildren().size(), 2u) << "the link record came with the level";
    Frise* bridge = nullptr;
    for (Frise* f : controller->getScene()->getFriezes())
        if (f && f->getUserFriendly() == String8("bridge"))
            bridge = f;
    ASSERT_NE(bridge, nullptr);
    ASSERT_TRUE(bridge->isDynamic());
    EXPECT_EQ(bridge->getControllers().size(), 1u) << "the frieze lists its controller";
    EXPECT_EQ(crate->getBinding()->getParent(), controller->getRef()) << "bound at load";

    // 30 frames at 90 degrees a second: an eighth of a turn about (10, 0).
    m_controller = controller;
    controller->setAngle(0.f);
    const f32 dt = 1.f / 60.f;
    for (int f = 0; f < 30; ++f)
        frame(dt);
    const f32 turned = controller->getAngle();
    EXPECT_NEAR(turned, 0.7853982f, 1e-3f);
    EXPECT_NEAR(crate->getPos().x, 10.f + 3.f * std::cos(turned), 1e-3f);
    EXPECT_NEAR(crate->getPos().y, 3.f * std::sin(turned), 1e-3f);
    EXPECT_NEAR(crate->getAngle(), 0.25f + turned, 1e-3f);
    // The frieze holds the controller's matrix of the frame.
    Matrix44 m;
    ObjectControllerComponentUtils::computeControllerMatrixFromControllerActor(m, controller);
    const GMatrix44& held = bridge->getFullData()->m_dynamicTransform;
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(held.m[r][k], m.m[r][k]);
    EXPECT_NEAR(held.m[0][1], std::sin(turned), 1e-5f);

    // An EventTrigger reaching the controller goes over the channel to the
    // lamp, whose relay makes it an EventActivate: the lamp turns always
    // active.
    ASSERT_NE(lamp->getScene(), nullptr);
    EXPECT_FALSE(lamp->getScene()->isAlwaysActiveActor(lamp));
    EventTrigger trigger;
    trigger.m_activated = 1;
    controller->onEvent(&trigger);
    VirtualLinkComponent* parent = controller->GetComponent<VirtualLinkComponent>();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->getChildren().size(), 1u);
    EXPECT_TRUE(lamp->getScene()->isAlwaysActiveActor(lamp));
    EXPECT_TRUE(lamp->GetComponent<AlwaysActiveActorComponent>()->isAlwaysActive());
}

} // namespace
