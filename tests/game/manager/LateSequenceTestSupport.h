/*
 * Gives the sequence tests an initialised game manager, a world and two active players whose
 * actors record what they are sent. Events reach an actor's handler, which writes short lines to a
 * shared log, keeps copies of teleports and page changes, or fills in the answer to a query. The
 * fixture starts the manager first, then makes the world current, then places the heroes in it and
 * hands them to the players. Tear-down undoes this in reverse, so the players let go of the actors
 * before the world that owns them is deleted.
 */
#pragma once
// A game manager with two heroes that log what the transitions tell them,
// in a world of its own, for the tests of the sequences that move the
// players (the teeth's return, the page change with an animation, the
// world map's teleport, the end of the game).
#include <memory>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/SequenceEvents.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/events/Bor_PageEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace latesequencetest {

using namespace ZOK;

// One list serves the whole program and outlives each test, so the fixture empties it at the end
// of its set-up.
inline std::vector<std::string>& heroLog() {
    static std::vector<std::string> log;
    return log;
}

// A hero (or any actor a sequence talks to) that logs the events it gets,
// moves on a teleport and answers the walk-out query.
class LoggingActor : public Actor {
public:
    explicit LoggingActor(const char* name) : m_name(name) {}
    // The first matching type wins, and the event then goes on to the base actor. A hero "p0" told
    // of 3 teeth at stage 1 logs "p0 teeth 3 stage 1".
    void onEvent(Event* event) override {
        std::string& n = m_name;
        if (auto* teeth = DynamicCast<Bor_EventReturnTeeth>(event))
            heroLog().push_back(n + " teeth " + std::to_string(teeth->m_count) + " stage " +
                                std::to_string(teeth->m_stage));
        else if (auto* prepare = DynamicCast<EventSequenceActorPrepare>(event))
            heroLog().push_back(n + " prepare " + std::to_string(prepare->m_prepare));
        else if (auto* stop = DynamicCast<EventStopPlayer>(event))
            heroLog().push_back(n + (stop->getStop() ? " stopped" : " goes"));
        else if (auto* teleport = DynamicCast<EventTeleport>(event)) {
            teleports.push_back(teleport->m_position);
            // The destination is recorded even when the actor refuses to move; this early return
            // also keeps the event from the base actor.
            if (!followsTeleports)
                return;
            setPos(teleport->m_position);
        } else if (auto* page = DynamicCast<Bor_EventChangePage>(event)) {
            pages.push_back(*page);
        } else if (auto* anim = DynamicCast<Bor_EventPlayAnimState>(event)) {
            heroLog().push_back(n + " anim " + std::to_string(anim->m_anim.getId()));
        } else if (auto* query = DynamicCast<Bor_EventQueryReachedMoveToPoint>(event)) {
            // The answer is written into the event itself, so a test holds a walk-out open by
            // clearing the flag.
            query->m_reached = reached ? 1 : 0;
        } else if (auto* points = DynamicCast<Bor_EventChangePageQueryPoints>(event)) {
            // Unless a test opts in, the event's points and value stay as the sender set them.
            if (answersPoints) {
                points->m_firstPoint = inner;
                points->m_secondPoint = outer;
                points->m_value = eject;
            }
        } else if (auto* to = DynamicCast<EventTeleportToActor>(event)) {
            heroLog().push_back(n + " to actor " + std::to_string(to->m_target.getValue()));
        } else if (DynamicCast<Bor_EventTeleportUsed>(event)) {
            heroLog().push_back(n + " teleport used");
        }
        Actor::onEvent(event);
    }
    std::string m_name;
    std::vector<Vec3d> teleports;
    std::vector<Bor_EventChangePage> pages;
    bool reached = true;
    bool followsTeleports = true;
    bool answersPoints = false;
    Vec3d inner, outer;
    i32 eject = 0;
};

class LateSequenceFixture : public gamemanagertest::GameManagerFixture {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        configure(m_config);
        // The file must be written after the hook has changed the configuration and before the
        // manager's init; changing the member later does not rewrite the file.
        putBorConfig(m_config);
        m_gm = &make();
        m_gm->init();
        ASSERT_TRUE(m_gm->isInitialized()) << m_gm->getLastError().cStr();
        m_world = WorldManager::instance()->createAndLoadEmptyWorld(1);
        m_gm->setCurrentMap(m_world);
        WorldManager::instance()->switchToWorld(m_world);
        for (u32 i = 0; i < 2; ++i) {
            m_heroes[i] = placed(i ? "p1" : "p0", Vec3d(f32(i), 0.f, 0.f));
            Bor_Player& p = *m_gm->getBorPlayer(i);
            p.setActive(1);
            p.registerActor(m_heroes[i]->getRef(), 0, 0, 1);
            p.setCurrentActor(m_heroes[i]->getRef());
            p.m_hitPoints = 3;
        }
        // Start-up and hero placement may have logged steps, so both logs are emptied last and a
        // test sees just its own.
        heroLog().clear();
        gamemanagertest::flowLog().clear();
    }
    void TearDown() override {
        m_gm->stopAllSequences();
        for (u32 i = 0; i < 2; ++i) {
            Bor_Player& p = *m_gm->getBorPlayer(i);
            p.setCurrentActor(ObjectRef());
            p.unregisterActor(m_heroes[i]->getRef());
        }
        m_gm->destroyInternal();
        // The world is looked up again through its reference, and deletion is skipped if none is
        // found.
        if (World* w = world())
            WorldManager::instance()->deleteWorld(w);
        GameManagerFixture::TearDown();
    }
    virtual void configure(Bor_GameManagerConfig_Template&) {}
    World* world() const { return DynamicCast<World>(m_world.getObject()); }
    // An actor of the test's world (the world owns it).
    LoggingActor* placed(const char* name, const Vec3d& at) {
        LoggingActor* actor = new LoggingActor(name);
        Scene* scene = world()->getRootScene();
        scene->registerPickable(actor);
        scene->flushPending(0);
        actor->setPos(at);
        return actor;
    }
    // A player holding this actor must give it up first, and a hero's slot needs a live
    // replacement, because tear-down still dereferences both slots.
    void removeActor(Actor* actor) {
        Scene* scene = world()->getRootScene();
        scene->unregisterPickable(actor, 1);
        scene->flushPending(0);
    }
    Bor_Player& player(u32 i) { return *m_gm->getBorPlayer(i); }

    Bor_GameManagerConfig_Template m_config;
    gamemanagertest::RecordingGameManager* m_gm = nullptr;
    ObjectRef m_world;
    LoggingActor* m_heroes[2] = {};
};

} // namespace latesequencetest
