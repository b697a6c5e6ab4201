#pragma once
// What the scale funnel and tunnel tests share: the game manager with its
// player records, a player actor per slot made current and active, and a
// log of the events a player receives.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "engine/events/IEventListener.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/physics/PhysShapes.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "tests/game/GameStartupManagers.h"

namespace scaledoorstest {

using namespace ZOK;

// The events one player received, in order; it answers the shape query
// with a circle at its actor and the physics query with its speed.
class TriggerLog final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (auto* t = DynamicCast<Bor_EventScaleTunnelTrigger>(e))
            tunnel.push_back(*t);
        if (auto* f = DynamicCast<Bor_EventScaleFunnelTrigger>(e)) {
            funnel.push_back(*f);
            // Out of a funnel, as the hero does: resized, at the exit.
            if (!f->m_value) {
                actor->setScale(actor->getWorldInitialScale() * f->m_float);
                actor->setPos(Vec3d(f->m_position.x, f->m_position.y, actor->getDepth()));
            }
        }
        if (auto* q = DynamicCast<EventQueryPhysShape>(e)) {
            q->setShape(&circle);
            q->setPosition(actor->get2DPos());
        }
        if (auto* q = DynamicCast<EventQueryPhysicsData>(e))
            q->setSpeed(speed);
        if (auto* t = DynamicCast<EventTeleport>(e)) {
            teleports.push_back(t->m_position);
            actor->setPos(t->m_position);
        }
        if (auto* b = DynamicCast<BounceStim>(e))
            bounces.push_back(*b);
        if (DynamicCast<EventShow>(e))
            ++shows;
        if (DynamicCast<EventStopPlayer>(e))
            ++releases;
    }
    void listen(Actor& a) {
        actor = &a;
        const u32 crcs[] = {Bor_EventScaleTunnelTrigger::GetClassCRCStatic(),
                            Bor_EventScaleFunnelTrigger::GetClassCRCStatic(),
                            EventQueryPhysShape::GetClassCRCStatic(),
                            EventQueryPhysicsData::GetClassCRCStatic(),
                            EventTeleport::GetClassCRCStatic(),
                            BounceStim::GetClassCRCStatic(),
                            EventShow::GetClassCRCStatic(),
                            EventStopPlayer::GetClassCRCStatic()};
        for (u32 crc : crcs)
            a.registerEvent(crc, this);
    }

    Actor* actor = nullptr;
    PhysShapeCircle circle{0.5f};
    Vec2d speed;
    std::vector<Bor_EventScaleTunnelTrigger> tunnel;
    std::vector<Bor_EventScaleFunnelTrigger> funnel;
    std::vector<Vec3d> teleports;
    std::vector<BounceStim> bounces;
    int shows = 0;
    int releases = 0;
};

class ScalePlayersFixture : public ::testing::Test {
protected:
    ScalePlayersFixture() : m_startup(gametest::GameStartupManagers::GameManager) {
        // The actors' event registrations go through the events factory.
        GameplayFactoryFiller::fillEventComponents(m_actorsManager.getEventsFactory());
        registerEvents(m_actorsManager.getEventsFactory());
        game().initPlayers();
    }
    ~ScalePlayersFixture() override {
        for (u32 i = 0; i < game().getMaxPlayerCount(); ++i)
            if (Player* p = game().getPlayer(i))
                p->setCurrentActor(ObjectRef());
    }
    Bor_GameManager& game() { return *m_startup.game(); }

    // Player slot's actor at pos, of unit initial scale, active and current,
    // its trigger events logged.
    Actor& player(u32 slot, const Vec2d& pos) {
        m_players.push_back(std::make_unique<Actor>());
        m_logs.push_back(std::make_unique<TriggerLog>());
        Actor& a = *m_players.back();
        a.setWorldInitialScale(Vec2d(1.f, 1.f));
        a.setScale(Vec2d(1.f, 1.f));
        a.setRelativeAABB(AABB(Vec2d(-0.5f, -0.5f), Vec2d(0.5f, 0.5f)));
        a.setPos(Vec3d(pos.x, pos.y, 0.f));
        m_logs.back()->listen(a);
        game().getPlayer(slot)->registerActor(a.getRef(), 0, 1, 1);
        game().getPlayer(slot)->setCurrentActor(a.getRef());
        game().getPlayer(slot)->setActive(1);
        static_cast<Bor_Player*>(game().getPlayer(slot))->m_hitPoints = 3;
        return a;
    }
    TriggerLog& log(u32 i) { return *m_logs[i]; }
    // The actor's depth too: an actor without a template keeps its depth
    // through setPos.
    static void placeAt(Actor& a, const Vec3d& pos) {
        a.setPos(pos);
        a.Pickable::setDepth(pos.z);
    }

    gametest::GameStartupManagers m_startup;
    ActorsManager m_actorsManager;
    std::vector<std::unique_ptr<Actor>> m_players;
    std::vector<std::unique_ptr<TriggerLog>> m_logs;
};

} // namespace scaledoorstest
