#pragma once
// Shared by the game's road tests over the player-actor fixture: the
// record's stims manager and the game's hook object over the fixture's
// manager, each identity's actor template, the rumble config the hook
// object's managers read, a zone template that tells of players entering,
// and the level actors found by name.
#include <initializer_list>
#include <optional>

#include "engine/actors/ActorsManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/resources/AliasManager.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/Bor_GameInterface.h"
#include "game/demo/DemoRegistration.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/services/GameInterfaceManagers.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "support/StartupManagers.h"
#include "tests/game/GameInterfaceTestSupport.h"
#include "tests/gameplay/gameflow/PlayerActorsTestSupport.h"
#include "tests/gameplay/gameflow/RumbleTestSupport.h"

namespace gameinterfacetest {

using namespace ZOK;

class GameInterfaceRoadFixture : public playerstest::PlayerActorsFixture {
protected:
    // The record's stims manager, which the frame's stims step updates, and
    // the hook object filling every factory, with the fixture's manager as
    // the game's.
    void startGameInterface() {
        StimsManager::createSingleton();
        // The system-message manager the record makes before the hook object.
        m_messages.emplace(testsupport::StartupManagers::Messages);
        m_interface = new Bor_GameInterface();
        GameManager::setInstance(m_game);
        m_interface->registerObjects();
        // The demo's classes, as the program's host adds them after.
        registerDemoClasses(ActorsManager::instance(), TemplateDatabase::instance());
    }
    // Each identity's actor, registered for mode 0 only: a controller made
    // from Template with a circle phantom.
    // A base template that no factory of the program makes (the player
    // controller's) is entered here, as a host enters a kind of its own.
    template <class Template>
    void writePlayerTemplates() {
        ObjectFactory& templates = TemplateDatabase::instance()->getComponentTemplateFactory();
        if (!templates.IsRegistered(Template::GetClassCRCStatic()))
            templates.RegisterObject<Template>();
        for (PlayerIDInfo* info : m_config.m_playerIDInfos) {
            ActorInfo& actor = info->m_screens[0].m_actors[0];
            actor.m_gameModes = {0};
            tools::ActorTemplateWriter writer;
            auto* controller = Template::CreateNewObjectStatic();
            controller->m_phantomShape = new PhysShapeCircle(0.5f);
            writer.add(controller);
            putTemplate(actor.m_path.getString8().cStr(), testsupport::writeRecord(writer));
        }
    }
    // The rumble config under its alias, then the hook object's managers.
    void initManagers(PadRumbleManager_Template& rumbles) {
        putTemplate("config/padrumble.tpl", testsupport::writeRecord(rumbles));
        m_aliases.getContainer().setAlias(String("padrumbleconfig"), String(""), String("config/padrumble.tpl"));
        GameInterfaceManagers::init();
    }
    // A cell-enabled zone: a box of half-size 1 that detects players and a
    // trigger sending an activating EventTrigger on entry. The trigger is
    // returned for its senders to be chosen before the template is written.
    static TriggerComponent_Template* addPlayerZone(tools::ActorTemplateWriter& zone) {
        zone.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
        auto* detector = PlayerDetectorComponent_Template::CreateNewObjectStatic();
        detector->setShape(new PhysShapeBox(Vec2d(1.f, 1.f)));
        zone.add(detector);
        auto* trigger = TriggerComponent_Template::CreateNewObjectStatic();
        EventTrigger* enter = new EventTrigger();
        enter->m_activated = 1;
        trigger->setOnEnterEvent(enter);
        zone.add(trigger);
        return trigger;
    }
    void TearDown() override {
        delete m_game;
        m_game = nullptr;
        // Its managers give their templates back while the database lives.
        delete m_interface;
        m_messages.reset();
        deleteRecordKept();
        StimsManager::destroySingleton();
        PlayerActorsFixture::TearDown();
    }
    // An actor of that template, name and initial position, registered in
    // a level being written.
    static Actor* place(Scene& level, const char* path, const char* name, const Vec3d& at) {
        Actor* a = Actor::CreateNewObjectStatic();
        a->setTemplatePath(Path(path));
        a->setUserFriendly(String8(name));
        a->setLocalInitialPos(at);
        level.registerPickable(a);
        return a;
    }
    // The current map's root-scene actor of that name, if any.
    Actor* levelActor(const char* name) {
        World* world = DynamicCast<World>(m_game->getCurrentMap().getObject());
        Scene* scene = world ? world->getRootScene() : nullptr;
        for (u32 i = 0; scene && i < scene->getActors().size(); ++i)
            if (scene->getActors()[i]->getUserFriendly() == String8(name))
                return scene->getActors()[i];
        return nullptr;
    }
    // The frame's start and scene graph (the players), then each of these
    // actors' components in their template order: no camera streams the
    // level's cells in these fixtures.
    template <class Actors>
    void updateGraphAndActors(f32 dt, const Actors& actors) {
        m_worlds->startFrame();
        m_worlds->updateSceneGraph(dt);
        for (Actor* a : actors)
            if (a)
                for (u32 i = 0; i < a->getComponentCount(); ++i)
                    a->getComponentAt(i)->Update(dt);
    }

    PhysWorld m_physics;
    AliasManager m_aliases;
    rumbletest::RumbleInput m_input;
    Bor_GameInterface* m_interface = nullptr;
    std::optional<testsupport::StartupManagers> m_messages;
};

} // namespace gameinterfacetest
