// The effect controller and the animation-driving components on the
// program's road: every class registered by the game's hook object as
// start-up does, a lever and a platform read from our template and scene
// writers' bytes, loaded with the level; the lever's toggle state comes from
// its scene record and events reach the components through the actor.
#include <gtest/gtest.h>

#include "core/id/ObjectPath.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/scene/LoadInfo.h"
#include "game/Bor_GameInterface.h"
#include "gameplay/anim/EventReceivePlayAnimComponent.h"
#include "gameplay/anim/PlayAnimOnEventReceiveComponent.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/anim/SpeedInputProviderComponent.h"
#include "gameplay/anim/ToggleAnimOnEventComponent.h"
#include "gameplay/components/CircleInterpolatorComponent.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "support/MemoryFileManager.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/GameInterfaceTestSupport.h"
#include "tests/game/GameSpawnRoadTestSupport.h"

// A named namespace: the level's paths would shadow other road tests' in a
// unity batch.
namespace animroadtest {

using namespace ZOK;

constexpr const char* LevelPath = "world/animroad/animroad.isc";
constexpr const char* LeverPath = "world/animroad/lever.act";
constexpr const char* PlatformPath = "world/animroad/platform.act";

// SetUp writes two actor templates and a level to the fake disc as bytes; the test then loads them
// through the world manager. What it checks has therefore passed through writing, registration and
// reading, not through objects shared with SetUp.
class AnimComponentsRoadTest : public gameinterfacetest::GameSpawnRoadFixture {
protected:
    void SetUp() override {
        GameSpawnRoadFixture::SetUp();
        {
            tpltest::ActorTemplateWriter lever;
            lever.add(AnimLightComponent_Template::CreateNewObjectStatic());
            lever.add(RenderSimpleAnimComponent_Template::CreateNewObjectStatic());
            auto* fx = FXControllerComponent_Template::CreateNewObjectStatic();
            FXControl click;
            click.m_name = StringID("click");
            click.m_fx = StringID("fx_click");
            fx->m_fxControls.push_back(click);
            fx->m_fxControls.push_back(click); // the second of the name is dropped at load
            // Names the control pushed above; the trigger event in the test starts the effect
            // through this name.
            fx->m_triggerFx = StringID("click");
            lever.add(fx);
            auto* toggle = ToggleAnimOnEventComponent_Template::CreateNewObjectStatic();
            toggle->m_openAnim = StringID("open");
            toggle->m_closeAnim = StringID("closed");
            lever.add(toggle);
            m_disc.put(cooked(LeverPath), tpltest::writeBytes(lever));
        }
        {
            tpltest::ActorTemplateWriter platform;
            auto* receive = PlayAnimOnEventReceiveComponent_Template::CreateNewObjectStatic();
            // This component takes a list of events, while the next one takes a single event. The
            // lists and members hold plain pointers to heap objects.
            receive->m_triggerEvents.push_back(new EventTrigger());
            platform.add(receive);
            auto* push = EventReceivePlayAnimComponent_Template::CreateNewObjectStatic();
            // The identifier is left at its default, so the equally default event sent by the test
            // matches it.
            push->m_triggerEvent = new EventGeneric();
            platform.add(push);
            auto* speed = SpeedInputProviderComponent_Template::CreateNewObjectStatic();
            speed->m_speedInput = StringID("speed");
            platform.add(speed);
            platform.add(CircleInterpolatorComponent_Template::CreateNewObjectStatic());
            m_disc.put(cooked(PlatformPath), tpltest::writeBytes(platform));
        }
        Scene level;
        // Only components with data of their own in the scene are added to the level's actors. The
        // lever's light, renderer and effect controller have no scene record here and come from
        // the template alone.
        ToggleAnimOnEventComponent* closed = ToggleAnimOnEventComponent::CreateNewObjectStatic();
        closed->setStartOpen(0);
        actorAt(level, LeverPath, "lever", 1.f)->addComponent(closed);
        EventReceivePlayAnimComponent* rest = EventReceivePlayAnimComponent::CreateNewObjectStatic();
        // A value that is easy to tell from a zero default, so the test can see that the record
        // was really read back.
        rest->setRestCursor(0.25f);
        Actor* platform = actorAt(level, PlatformPath, "platform", 4.f);
        platform->addComponent(PlayAnimOnEventReceiveComponent::CreateNewObjectStatic());
        platform->addComponent(rest);
        // Written last, when both actors are complete. The scene is a local of SetUp, so the
        // loaded level shares no object with it.
        putLevel(LevelPath, level);
    }
};

TEST_F(AnimComponentsRoadTest, TheLevelsComponentsLoadWithTheirRecordsAndHearTheirEvents) {
    LoadInfo info;
    info.m_mapPath = Path(LevelPath);
    const ObjectRef worldRef = m_record.m_worldManager->createAndLoadWorld(info);
    World* world = static_cast<World*>(worldRef.getObject());
    ASSERT_NE(world, nullptr);
    // Kept in the fixture's member before levelActor is called to look the actors up by name.
    m_level = world->getRootScene();
    ASSERT_NE(m_level, nullptr);
    // Brings actors still waiting for registration into the scene, so the lookups below do not
    // depend on a first frame.
    m_level->flushPending(0);
    Actor* lever = levelActor("lever");
    Actor* platform = levelActor("platform");
    ASSERT_NE(lever, nullptr);
    ASSERT_NE(platform, nullptr);

    ToggleAnimOnEventComponent* toggle = lever->GetComponent<ToggleAnimOnEventComponent>();
    FXControllerComponent* fx = lever->GetComponent<FXControllerComponent>();
    RenderSimpleAnimComponent* render = lever->GetComponent<RenderSimpleAnimComponent>();
    AnimLightComponent* light = lever->GetComponent<AnimLightComponent>();
    // All four are checked before use, since the lines below dereference them and a class that
    // failed to load would give null.
    ASSERT_TRUE(toggle && fx && render && light);
    const auto* fxTpl = DynamicCast<FXControllerComponent_Template>(fx->getTemplate());
    ASSERT_NE(fxTpl, nullptr);
    // Two controls named "click" were written and one is left, so the duplicate was removed during
    // the load and not by the writer's side of the test.
    EXPECT_EQ(fxTpl->m_fxControls.size(), 1u) << "the template was post-processed";
    EXPECT_EQ(toggle->isOpen(), 0) << "the scene record's start state";
    EXPECT_EQ(light->m_externalDraw, 1) << "the renderer took over the light's draw";

    // Events reach the components through the actor's registrations.
    EventTrigger on;
    on.m_activated = 1;
    // One activated trigger event has two listeners on the lever: the toggle opens and the effect
    // controller starts its effect.
    lever->onEvent(&on);
    EXPECT_EQ(toggle->isOpen(), 1);
    EXPECT_EQ(fx->isTriggered(), 1);
    EventGeneric close;
    // The closing event is recognised by its identifier, which is separate from the animation name
    // "closed" given in the template.
    close.m_id = StringID("Close");
    lever->onEvent(&close);
    EXPECT_EQ(toggle->isOpen(), 0);

    PlayAnimOnEventReceiveComponent* receive = platform->GetComponent<PlayAnimOnEventReceiveComponent>();
    EventReceivePlayAnimComponent* push = platform->GetComponent<EventReceivePlayAnimComponent>();
    ASSERT_TRUE(receive && push);
    EXPECT_FLOAT_EQ(push->getRestCursor(), 0.25f) << "the scene record's rest position";
    EventGeneric hit;
    platform->onEvent(&hit);
    // Exactly one hit: the actor delivered the event to this component once, although the platform
    // carries a second component that listens for events.
    EXPECT_EQ(push->getHitCount(), 1u);
    // These two have no scene record in the level, so finding them shows that the template alone
    // is enough to create a component.
    EXPECT_NE(platform->GetComponent<SpeedInputProviderComponent>(), nullptr);
    EXPECT_NE(platform->GetComponent<CircleInterpolatorComponent>(), nullptr);
}

} // namespace animroadtest
