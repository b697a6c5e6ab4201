#pragma once
// Shared by the world map's tests: the game manager read from a
// configuration of one world and a few levels (world_01 holding lvl_a,
// lvl_b that lvl_a opens, and lvl_gated that asks for two Brizzles), a
// world whose root scene "world/worldmap.isc" holds the test's actors, a
// link manager for the trajectory graph's parents, and helpers that place
// trajectory nodes and spots on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/Bor_PersistentGameData.h"
#include "game/manager/Bor_GameIds.h"
#include "game/registration/Bor_Registration.h"
#include "game/worldmap/Bor_WM_LevelSpotComponent.h"
#include "game/worldmap/Bor_WM_SpotComponent.h"
#include "game/worldmap/Bor_WM_WorldSpotComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/LinkManager.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace worldmaptest {

using namespace ZOK;

inline MapConfig mapOf(const char* tag, StringID type = GameIds::DefaultMissionType) {
    MapConfig map;
    map.m_tag = StringID(tag);
    map.m_worldTag = GameIds::FirstWorldTag;
    map.m_mapType = type;
    return map;
}

class WorldMapFixture : public gamemanagertest::GameManagerFixture, public scenetest::PathWorlds {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_Universe>();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_Level>();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_ISD>();
        // The events the actors' components register for.
        ActorsManager::create();
        GameplayFactoryFiller::fillEventComponents(ActorsManager::instance()->getEventsFactory());
        registerEvents(ActorsManager::instance()->getEventsFactory());
        m_links = LinkManager::create();
        m_links->init();
        m_root = newScene("world/worldmap.isc");
        addWorld(m_root);
        SceneObjectPathUtils::setWorlds(this);
    }
    void TearDown() override {
        deleteWorldsAndScenes();
        m_bor.reset();
        LinkManager::destroy();
        ActorsManager::destroy();
        GameManagerFixture::TearDown();
    }

    // world_01 (open by default), lvl_a (open by default), lvl_b (after
    // lvl_a), lvl_gated (two Brizzles), one mission of three medal slots.
    static void standardConfig(Bor_GameManagerConfig_Template& config) {
        MapConfig world = mapOf("world_01", GameIds::WorldMapType);
        world.m_defaultState = Spot_Open;
        config.m_maps.push_back(world);
        MapConfig a = mapOf("lvl_a");
        a.m_defaultState = Spot_Open;
        a.m_path = Path("world/lvl_a.isc");
        config.m_maps.push_back(a);
        MapConfig b = mapOf("lvl_b");
        b.m_requires.push_back(StringID("lvl_a"));
        b.m_path = Path("world/lvl_b.isc");
        config.m_maps.push_back(b);
        MapConfig gated = mapOf("lvl_gated");
        gated.m_minBrizzles = 2;
        config.m_maps.push_back(gated);
        MissionConfig mission;
        mission.m_type = GameIds::DefaultMissionType;
        mission.m_medalSlots.resize(3);
        config.m_missions.push_back(mission);
    }
    Bor_GameManager& makeGame() {
        Bor_GameManagerConfig_Template config;
        standardConfig(config);
        putBorConfig(config);
        m_bor.reset(new Bor_GameManager());
        m_bor->init();
        EXPECT_TRUE(m_bor->isInitialized()) << m_bor->getLastError().cStr();
        return *m_bor;
    }
    Bor_PersistentGameData_Level& level(const char* tag) {
        return *static_cast<Bor_PersistentGameData_Level*>(m_bor->getPersistentGameData()->getLevel(StringID(tag)));
    }

    Actor* actor(const char* name, Vec3d pos) {
        Actor* a = Actor::CreateNewObjectStatic();
        a->setUserFriendly(String8(name));
        a->setPos(pos);
        m_root->registerPickable(a);
        m_root->flushPending(0);
        return a;
    }
    // A node actor with its link component (loaded).
    TrajectoryNodeComponent* node(const char* name, Vec3d pos) {
        Actor* a = actor(name, pos);
        LinkComponent* link = new LinkComponent();
        a->addComponent(link);
        TrajectoryNodeComponent* n = new TrajectoryNodeComponent();
        n->setTemplate(&m_nodeTpl);
        a->addComponent(n);
        link->onActorLoaded(Pickable::HotReload_None);
        n->onActorLoaded(Pickable::HotReload_None);
        return n;
    }
    // A node that carries a spot of the template's kind, tagged.
    template <class Spot>
    Spot* spot(TrajectoryNodeComponent* n, const char* tag, const Bor_WM_SpotComponent_Template* tpl) {
        Spot* s = new Spot();
        s->setTag(StringID(tag));
        s->setTemplate(tpl);
        n->getActor()->addComponent(s);
        s->onActorLoaded(Pickable::HotReload_None);
        return s;
    }
    Bor_WM_LevelSpotComponent* levelSpot(TrajectoryNodeComponent* n, const char* tag) {
        return spot<Bor_WM_LevelSpotComponent>(n, tag, &m_levelSpotTpl);
    }
    // An entry from one node to the other, indexed by the link manager.
    ChildEntry& link(TrajectoryNodeComponent* from, TrajectoryNodeComponent* to) {
        ChildEntryList& children = from->getLinkComponent()->getChildren();
        children.push_back(ChildEntry(ObjectPath(to->getActor()->getUserFriendly().cStr())));
        m_links->addLink(from->getActor()->getRef(), to->getActor()->getRef());
        return children.back();
    }
    static std::string nameOf(const TrajectoryNodeComponent* n) {
        return n && n->getActor() ? n->getActor()->getUserFriendly().cStr() : "null";
    }
    template <class List>
    static std::string names(const List& list) {
        std::string text;
        for (u32 i = 0; i < list.size(); ++i)
            text += (i ? " " : "") + nameOf(list[i]);
        return text;
    }

    LinkManager* m_links = nullptr;
    Scene* m_root = nullptr;
    TrajectoryNodeComponent_Template m_nodeTpl;
    Bor_WM_LevelSpotComponent_Template m_levelSpotTpl;
    Bor_WM_SpotComponent_Template m_midSpotTpl;
    std::unique_ptr<Bor_GameManager> m_bor;
};

} // namespace worldmaptest
