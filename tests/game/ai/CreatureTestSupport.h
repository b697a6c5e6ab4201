#pragma once
// A small world for the game's creatures: the character mover on ground
// polylines (movertest::MoverFixture), the AI registry, a faction table in
// which the hero (faction 0) and the creatures (faction 1) are enemies that
// damage each other, and a game manager with one player whose actor is the
// hero. Creatures are simple AI components whose receive-hit behaviour and
// reactions the tests build from templates they own.
#include <gtest/gtest.h>

#include <memory>

#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIGround_ReceiveInAirHitAction.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIGround_ReceiveUpperHitAction.h"
#include "game/ai/Bor_AIReceiveCameraEjectHitAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/gameflow/Player.h"
#include "support/StartupManagers.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace creaturetest {

using namespace ZOK;

// Notes what reaches it: the reward requests and the kills counted.
class CreatureGameManager : public Bor_GameManager {
public:
    void addPlayerActor(ObjectRef actor) {
        Player* player = allocPlayer();
        player->setIndex(u32(m_players.size()));
        m_players.push_back(player);
        player->registerActor(actor, 0, 1, 1);
    }
    // A slot without a player record (an inactive one).
    void addEmptySlot() { m_players.push_back(nullptr); }
    // The last slot's record goes (a table's next row adds it again).
    void removeLastPlayer() {
        if (m_players.empty())
            return;
        delete m_players.back();
        m_players.pop_back();
    }
    void onEvent(Event* event) override {
        Bor_GameManager::onEvent(event);
        if (Bor_EventSpawnReward* reward = DynamicCast<Bor_EventSpawnReward>(event)) {
            lastEarner = reward->m_earner;
            lastAxis = reward->m_ejectionAxis;
            lastPos = reward->m_spawnPos;
            lastNumRewards = reward->m_numRewards;
        }
    }
    ObjectRef lastEarner;
    Vec2d lastAxis;
    Vec3d lastPos;
    u32 lastNumRewards = 0;
};

// A do-nothing default behaviour, so that a simple creature has a state to
// return to.
class IdleBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(IdleBehavior, AIBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override {}
};
class IdleBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(IdleBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(IdleBehavior_Template, MemoryId::mId_Factory)

public:
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) IdleBehavior(); }
};

inline ReceiveHitData row(AIAction_Template* action, i32 whenAlive = 1, i32 whenDead = 1, i32 inAir = 1,
                          i32 onGround = 1) {
    ReceiveHitData r;
    r.m_action = action;
    r.m_whenAlive = whenAlive;
    r.m_whenDead = whenDead;
    r.m_inAir = inAir;
    r.m_onGround = onGround;
    return r;
}

class CreatureFixture : public movertest::MoverFixture {
protected:
    static constexpr u32 HeroFaction = 0;
    static constexpr u32 CreatureFaction = 1;

    void SetUp() override {
        MoverFixture::SetUp();
        // Actors listen only for classes the events factory knows.
        registerEvents(m_actors.getEventsFactory());
        registerAiBehaviorsFactory(m_actors.getAIBehaviorsFactory());
        registerAiActionsFactory(m_actors.getAIActionsFactory());
        m_actors.getAIBehaviorsFactory().RegisterObject<IdleBehavior_Template>();
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(9);
        for (u32 a = 0; a < 9; ++a)
            for (u32 b = 0; b < 9; ++b)
                rows[a].m_relations.push_back(0);
        const u32 enemyDamage = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        rows[HeroFaction].m_relations[CreatureFaction] = enemyDamage;
        rows[CreatureFaction].m_relations[HeroFaction] = enemyDamage;
        rows[CreatureFaction].m_relations[3] = enemyDamage;
        // Faction 2 is an enemy that does no damage.
        rows[CreatureFaction].m_relations[2] = Interaction_Target | Interaction_Enemy;
        rows[CreatureFaction].m_relations[8] = enemyDamage;
        m_factions.setRelations(rows);
        m_startup.reset(new testsupport::StartupManagers(
            testsupport::StartupManagers::Events | testsupport::StartupManagers::Files |
            testsupport::StartupManagers::Worlds | testsupport::StartupManagers::Messages));
        m_game.reset(new CreatureGameManager());
        m_hero = new Actor();
        m_hero->setPos(Vec3d(-2.f, 0.5f, 0.f));
        m_game->addPlayerActor(m_hero->getRef());
        m_behaviorTpl = new Bor_AIReceiveHitBehavior_Template();
        m_creatureTpl.m_faction = CreatureFaction;
        m_creatureTpl.m_health = 60;
        m_creatureTpl.m_damageLevels.clear();
        m_creatureTpl.m_damageLevels.push_back(40);
        m_creatureTpl.m_damageLevels.push_back(40);
        m_creatureTpl.m_defaultBehavior = new IdleBehavior_Template();
        m_creatureTpl.m_receiveHitBehavior = m_behaviorTpl;
    }
    void TearDown() override {
        clearAll();
        delete m_hero;
        m_hero = nullptr;
        m_game.reset();
        m_startup.reset();
        MoverFixture::TearDown();
    }

    // An actor that is no player, of that faction in the AI registry.
    Actor* other(u32 faction, Vec2d at = Vec2d(2.f, 0.5f)) {
        Actor* a = new Actor();
        a->setPos(Vec3d(at.x, at.y, 0.f));
        a->onBecomeActive();
        m_owners.push_back(a);
        if (AIData* data = m_ai.addActor(ActorRef(a), DepthRange(0.f)))
            data->m_faction = faction;
        return a;
    }
    // The ground from x -10 to 10 at y 0, and the creature standing on it.
    Bor_SimpleAIComponent* creature(Vec2d at = Vec2d(0.f, 0.5f), bool ground = true) {
        if (ground && m_lines.empty())
            line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
        mover(at);
        m_moverActor->onBecomeActive();
        m_creature = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*m_moverActor, m_creatureTpl);
        if (ground)
            for (int i = 0; i < 3 && !m_mover->isStuck(); ++i)
                frame();
        return m_creature;
    }
    // One frame of the creature: its mover, then its mind.
    void frame(f32 dt = 1.f / 60.f) {
        m_mover->Update(dt);
        if (m_creature)
            m_creature->Update(dt);
    }
    Bor_AIReceiveHitBehavior* reaction() const {
        return m_creature ? DynamicCast<Bor_AIReceiveHitBehavior>(m_creature->getReceiveHitBehavior()) : nullptr;
    }
    // A punch from the sender, handed to the creature as the stims manager
    // would: straight to its actor.
    PunchStim punch(const Actor* sender, u32 level = 0, Vec2d dir = Vec2d(1.f, 0.f), i32 type = 0) const {
        PunchStim p;
        p.setSender(sender ? sender->getRef() : ObjectRef());
        p.setLevel(level);
        p.setDirection(dir);
        p.m_receiveHitType = type;
        return p;
    }
    void hit(PunchStim& p) { m_moverActor->onEvent(&p); }

    FactionManager m_factions;
    AIManager m_ai;
    std::unique_ptr<testsupport::StartupManagers> m_startup;
    std::unique_ptr<CreatureGameManager> m_game;
    Actor* m_hero = nullptr;
    Bor_SimpleAIComponent_Template m_creatureTpl;
    Bor_AIReceiveHitBehavior_Template* m_behaviorTpl = nullptr; // the creature template's
    Bor_SimpleAIComponent* m_creature = nullptr;
};

} // namespace creaturetest
