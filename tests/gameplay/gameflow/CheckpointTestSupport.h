#pragma once
// Shared by the checkpoint tests: player actors that record their teleports
// and checkpoint calls, and a fixture over the four-slot manager with the
// actors manager (its event factory filled), the worlds, the camera
// director and the delayed events, a current map world and checkpoint
// actors placed in its root scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actors/ActorsManager.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tests/gameplay/gameflow/PlayersTestSupport.h"

namespace checkpointtest {

using namespace ZOK;
using playerstest::eventLog;

// A player actor that records where it was sent and its checkpoint calls;
// zForced makes its template force its depth (initial depth 2).
class RecordingPlayerActor : public playerstest::LogActor {
public:
    explicit RecordingPlayerActor(const char* name) : LogActor(name) {}
    void onEvent(Event* e) override {
        if (EventTeleport* t = DynamicCast<EventTeleport>(e)) {
            m_teleports.push_back(t->m_position);
            m_teleportAngles.push_back(t->m_angle);
            m_forceMoves.push_back(t->m_forceMove);
        }
        LogActor::onEvent(e);
    }
    void saveCheckpointData() override { eventLog().push_back(m_name + ": save"); }
    void postLoadCheckpointData() override { eventLog().push_back(m_name + ": load"); }
    bool isZForced() const override { return m_zForced; }
    f32 getLocalInitialZ() const override { return m_zForced ? 2.f : 0.f; }

    std::vector<Vec3d> m_teleports;
    std::vector<f32> m_teleportAngles;
    std::vector<int> m_forceMoves;
    bool m_zForced = false;
};

// A level actor that records its checkpoint calls.
class RecordingLevelActor : public Actor {
public:
    explicit RecordingLevelActor(const char* name = "") : m_name(name) {}
    void saveCheckpointData() override { eventLog().push_back(m_name + ": save"); }
    std::string m_name;
};

class CheckpointFixture : public playerstest::PlayersFixture {
protected:
    void SetUp() override {
        PlayersFixture::SetUp();
        m_actorsManager = ActorsManager::create();
        ASSERT_NE(m_actorsManager, nullptr);
        GameplayFactoryFiller::fillEventComponents(m_actorsManager->getEventsFactory());
        m_worlds = WorldManager::create();
        ASSERT_NE(m_worlds, nullptr);
        m_worlds->init();
        m_cameras.reset(new CameraControllerManager());
        m_delays.reset(new EventDelayHandler());
        m_map = m_worlds->createAndLoadEmptyWorld(1);
        m_game->setCurrentMap(m_map);
    }
    void TearDown() override {
        delete m_game;
        m_game = nullptr;
        testsupport::deleteWorldManager();
        m_delays.reset();
        m_cameras.reset();
        ActorsManager::destroy();
        PlayersFixture::TearDown();
    }
    World* map() const { return DynamicCast<World>(m_map.getObject()); }
    // An actor of the map's root scene (of another world when given).
    template <class A = Actor>
    A* levelActor(const char* name, Vec2d pos, World* world = nullptr) {
        A* actor = new A();
        actor->setUserFriendly(String8(name));
        // Its initial place too: a checkpoint load rebuilds the map's actors.
        actor->setLocalInitialPos(Vec3d(pos.x, pos.y, 0.f));
        Scene* scene = (world ? world : map())->getRootScene();
        scene->registerPickable(actor);
        scene->flushPending(0);
        actor->setPos(Vec3d(pos.x, pos.y, 0.f));
        return actor;
    }
    // A checkpoint actor of that index (its component loaded, so registered).
    Actor* checkpoint(const char* name, u32 index, Vec2d pos, World* world = nullptr) {
        Actor* actor = levelActor(name, pos, world);
        CheckpointComponent* component = zoktest::addLoadedComponent<CheckpointComponent>(*actor, m_template);
        component->setIndex(index);
        return actor;
    }
    // A player actor registered with the slot for mode 0, the slot active.
    RecordingPlayerActor* playerActor(u32 slot, const char* name) {
        auto* a = new RecordingPlayerActor(name);
        m_actors.push_back(a);
        player(slot).registerActor(a->getRef(), 0, 0, 1);
        player(slot).setCurrentGameMode(0);
        player(slot).resetCurrentRegisteredActors();
        m_game->activatePlayer(slot);
        return a;
    }

    ActorsManager* m_actorsManager = nullptr;
    WorldManager* m_worlds = nullptr;
    std::unique_ptr<CameraControllerManager> m_cameras;
    std::unique_ptr<EventDelayHandler> m_delays;
    ObjectRef m_map;
    CheckpointComponent_Template m_template;
};

} // namespace checkpointtest
