#pragma once
// Shared by the power-up displays' tests: the game's classes registered as
// start-up does, the game manager's players and power-ups, an empty world
// whose root scene receives what the displays spawn, the spawned actors'
// templates on the in-memory disc (a heart, a projectile, a repeller with
// its swarm component and one without), and a hero actor placed directly
// and registered as player 0's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/game/GameSpawnRoadTestSupport.h"

namespace displaytest {

using namespace ZOK;

// Keeps the behaviour queries and directions its actor receives.
class DisplayRecorderComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DisplayRecorderComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DisplayRecorderComponent, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType) override {
        m_actor->registerEvent(EventChangeBehaviourQuery::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventSetDirection::GetClassCRCStatic(), this);
    }
    void onEvent(Event* event) override {
        if (const EventChangeBehaviourQuery* q = DynamicCast<EventChangeBehaviourQuery>(event))
            behaviours.push_back(q->getBehaviourName());
        else if (const EventSetDirection* d = DynamicCast<EventSetDirection>(event)) {
            directions.push_back(d->getDirection());
            directionSenders.push_back(d->getSender());
        }
    }
    std::vector<StringID> behaviours;
    std::vector<Vec2d> directions;
    std::vector<ObjectRef> directionSenders;
};

class DisplayRecorderComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DisplayRecorderComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DisplayRecorderComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override {
        return new (MemoryId::mId_ConfigTemplate) DisplayRecorderComponent();
    }
    u32 getComponentClassCRC() const override { return DisplayRecorderComponent::GetClassCRCStatic(); }
};

inline DisplayRecorderComponent* recorderOf(const Actor* a) {
    return a ? a->GetComponent<DisplayRecorderComponent>() : nullptr;
}

constexpr const char* HeartPath = "actor/display_heart.act";
constexpr const char* ProjectilePath = "actor/display_projectile.act";
constexpr const char* RepellerPath = "actor/display_repeller.act";
constexpr const char* WornRepellerPath = "actor/display_worn_repeller.act";
constexpr const char* PlainRepellerPath = "actor/display_plain_repeller.act";
// The worn repeller's template allows this many cycles.
constexpr i32 WornRepellerCycles = 1;

// The hero: placed, turned and scaled directly.
class DisplayHero : public Actor {
public:
    void place(const Vec3d& p) { m_pos = p; }
    void setFlip(int on) { m_isFlipped = on; }
    void setRawScale(const Vec2d& s) { m_scale = s; }
};

class DisplayFixture : public gameinterfacetest::GameSpawnRoadFixture {
protected:
    typedef Bor_PowerUpManager PU;

    void SetUp() override {
        GameSpawnRoadFixture::SetUp();
        // The displays spawn into the current world's root scene.
        m_record.m_worldManager->switchToWorld(m_world);
        m_game = Bor_GameManager::get();
        ASSERT_NE(m_game, nullptr);
        m_game->initPlayers();
        m_game->getPowerUpManager().init(nullptr);
        player().setActive(1);
        player().m_maxHitPoints = 8;
        player().m_hitPoints = 8;
        m_hero = place<DisplayHero>(Vec3d(1.f, 2.f, 0.5f));
        m_hero->place(Vec3d(1.f, 2.f, 0.5f));
        player().registerActor(m_hero->getRef(), 0, 1, 1);
    }
    void registerRecordClasses() override {
        GameSpawnRoadFixture::registerRecordClasses();
        m_record.m_actorsManager->getComponentsFactory().RegisterObject<DisplayRecorderComponent>();
        m_record.m_templateDatabase->getComponentTemplateFactory().RegisterObject<DisplayRecorderComponent_Template>();
    }
    void putTemplates() override {
        GameSpawnRoadFixture::putTemplates();
        putTemplate(HeartPath, {DisplayRecorderComponent_Template::CreateNewObjectStatic()});
        putTemplate(ProjectilePath, {DisplayRecorderComponent_Template::CreateNewObjectStatic()});
        putTemplate(RepellerPath, {Bor_BlackSwarmRepellerAIComponent_Template::CreateNewObjectStatic()});
        Bor_BlackSwarmRepellerAIComponent_Template* worn =
            Bor_BlackSwarmRepellerAIComponent_Template::CreateNewObjectStatic();
        worn->m_maxCycles = WornRepellerCycles;
        putTemplate(WornRepellerPath, {worn});
        putTemplate(PlainRepellerPath, {DisplayRecorderComponent_Template::CreateNewObjectStatic()});
    }

    Bor_Player& player(u32 i = 0) { return *m_game->getBorPlayer(i); }
    PU& powerUps() { return m_game->getPowerUpManager(); }
    // The root scene's actors spawned from that template.
    std::vector<Actor*> spawned(const char* path) {
        flush();
        std::vector<Actor*> out;
        for (u32 i = 0; i < scene()->getActors().size(); ++i) {
            Actor* a = scene()->getActors()[i];
            if (a && a->getTemplatePathRef() == Path(path))
                out.push_back(a);
        }
        return out;
    }
    // Whether the hero's binding lists the actor as a child (its pending
    // removals flushed first).
    bool boundToHero(const Actor* a) {
        m_hero->getBinding()->removePending();
        for (u32 i = 0; i < m_hero->getBinding()->getChildren().size(); ++i)
            if (a && m_hero->getBinding()->getChildren()[i] == a->getRef())
                return true;
        return false;
    }

    Bor_GameManager* m_game = nullptr;
    DisplayHero* m_hero = nullptr;
};

} // namespace displaytest
