/*
 * Builds, for each test, a small world around one fruit, then lets the test drive it frame by
 * frame or event by event. SetUp prepares factories, factions, managers, hero and materials. A
 * test then calls fruit(), which puts the mind on the mover's actor, and the helpers after it work
 * on that actor and mind, so fruit() must come first. Events go straight to the fruit's actor,
 * while what the fruit sends to a character ends up in the counters and answers of a CharacterEar.
 */
#pragma once
// A fruit on the mover's world with game materials: the AI registry, a
// faction table in which the hero (faction 0) and the fruit (faction 1) are
// enemies, a game manager whose one player is the hero, and a fruit mind
// whose roam, reaction, death, stuck and snapped behaviours come from a
// template the fixture owns (sleep and float only when a test adds them).
// Characters are bare actors that note what reaches them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/PhysShapes.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/ai/Bor_AISleepBehavior.h"
#include "game/enemies/Bor_AIFruitRoamingBehavior.h"
#include "game/enemies/Bor_BoulderAIComponent.h"
#include "game/enemies/Bor_FruitAIComponent.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_MurkelEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"
#include "tests/gameplay/physics/MaterialMoverTestSupport.h"

namespace fruittest {

using namespace ZOK;

// A character: answers the fruit's attach query as told and counts what
// the fruit sends it.
class CharacterEar final : public IEventListener {
public:
    // The list must match the casts in onEvent: a class handled there but absent here would not be
    // delivered through this registration. The actor is handed a bare pointer to the ear, so the
    // ear has to live as long as events can reach the actor.
    void listenTo(Actor* a) {
        for (u32 crc : {Bor_EventFruitAttachQuery::GetClassCRCStatic(), Bor_EventFruitDetach::GetClassCRCStatic(),
                        EventHitSuccessful::GetClassCRCStatic(), EventQuerySnapData::GetClassCRCStatic(),
                        EventInteractionQuery::GetClassCRCStatic(), EventCrushed::GetClassCRCStatic(),
                        EventStickOnPolyline::GetClassCRCStatic(), Bor_EventQueryHitType::GetClassCRCStatic(),
                        EventQueryIsDead::GetClassCRCStatic(), EventQueryPhysShape::GetClassCRCStatic()})
            a->registerEvent(crc, this);
    }
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<Bor_EventFruitAttachQuery>(e)) {
            ++attachQueries;
            q->m_answer0 = accept;
            q->m_answer1 = snap;
        } else if (DynamicCast<Bor_EventFruitDetach>(e)) {
            ++detaches;
        } else if (auto* h = DynamicCast<EventHitSuccessful>(e)) {
            ++successes;
            lastSuccessFlag = h->getFlag();
        } else if (auto* s = DynamicCast<EventQuerySnapData>(e)) {
            s->setPosition(snapPos);
            s->setAngle(snapAngle);
            s->setFacing(snapSide);
        } else if (auto* i = DynamicCast<EventInteractionQuery>(e)) {
            i->setAnswer(crushable);
        } else if (DynamicCast<EventCrushed>(e)) {
            ++crushes;
        } else if (auto* st = DynamicCast<EventStickOnPolyline>(e)) {
            // The conditional yields one of the two counters itself, so a single increment serves
            // both: getStuck() of 1 raises sticks, 0 raises unsticks.
            ++(st->getStuck() ? sticks : unsticks);
        } else if (auto* t = DynamicCast<Bor_EventQueryHitType>(e)) {
            t->m_hitType = hitType;
        } else if (auto* d = DynamicCast<EventQueryIsDead>(e)) {
            d->setIsDead(dead);
        } else if (auto* p = DynamicCast<EventQueryPhysShape>(e)) {
            // With no shape set the query goes back untouched, so the asker sees the event's own
            // initial values, as from an actor that has no answer.
            if (shape) {
                p->setShape(shape);
                p->setPosition(shapePos);
            }
        }
    }
    // Until a test changes these, the character refuses the attach query and is neither crushable
    // nor dead.
    i32 accept = 0, snap = 0, crushable = 0, hitType = -1, dead = 0;
    Vec3d snapPos;
    f32 snapAngle = 0.f;
    i32 snapSide = 1;
    PhysShape* shape = nullptr; // answered to shape queries when set
    Vec2d shapePos;
    int attachQueries = 0, detaches = 0, successes = 0, lastSuccessFlag = -1, crushes = 0, sticks = 0, unsticks = 0;
};

class FruitFixture : public movertest::MaterialMoverFixture {
protected:
    static constexpr u32 HeroFaction = 0;
    static constexpr u32 FruitFaction = 1;
    static constexpr f32 Frame = 1.f / 60.f;

    void SetUp() override {
        MaterialMoverFixture::SetUp();
        registerEvents(m_actors.getEventsFactory());
        registerAiBehaviorsFactory(m_actors.getAIBehaviorsFactory());
        registerAiActionsFactory(m_actors.getAIActionsFactory());
        m_actors.getAIBehaviorsFactory().RegisterObject<creaturetest::IdleBehavior_Template>();
        m_actors.getAIActionsFactory().RegisterObject<aitest::RecAction_Template>();
        // Each row is filled to four zeros first, so that the indexed writes below hit existing
        // entries. The relation is directed, hence one write per direction; factions 2 and 3 keep
        // 0 toward everyone.
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(4);
        for (u32 a = 0; a < 4; ++a)
            for (u32 b = 0; b < 4; ++b)
                rows[a].m_relations.push_back(0);
        const u32 enemyDamage = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        rows[HeroFaction].m_relations[FruitFaction] = enemyDamage;
        rows[FruitFaction].m_relations[HeroFaction] = enemyDamage;
        m_factions.setRelations(rows);
        m_startup.reset(new testsupport::StartupManagers(
            testsupport::StartupManagers::Events | testsupport::StartupManagers::Files |
            testsupport::StartupManagers::Worlds | testsupport::StartupManagers::Messages));
        m_game.reset(new creaturetest::CreatureGameManager());
        m_hero = new Actor();
        m_hero->setPos(Vec3d(-3.f, 0.5f, 0.f));
        m_hero->onBecomeActive();
        m_heroEar.listenTo(m_hero);
        m_game->addPlayerActor(m_hero->getRef());
        // In play with the hero as its actor: the players' queries find it.
        m_game->getPlayer(0)->setActive(1);
        m_game->getPlayer(0)->setCurrentActor(m_hero->getRef());
        fill(m_tpl);
        // The two materials differ only in m_fruitSticky, so a different outcome on them comes
        // from that flag alone.
        Bor_GameMaterial_Template sticky;
        sticky.m_fruitSticky = 1;
        m_sticky = material("materials/sticky.gmt", sticky);
        Bor_GameMaterial_Template plain;
        m_plain = material("materials/plain.gmt", plain);
    }
    // Actors go before the managers, and m_game before m_startup, the reverse of SetUp. The
    // characters and the hero were made with plain new and are deleted here by hand; m_fruit is
    // only borrowed, so it is just cleared.
    void TearDown() override {
        m_fruit = nullptr;
        for (Actor* c : m_characters)
            delete c;
        m_characters.clear();
        clearAll();
        delete m_hero;
        m_hero = nullptr;
        m_game.reset();
        m_startup.reset();
        MaterialMoverFixture::TearDown();
    }
    // One reaction row and a hit limit of 1. The caller takes over the returned template, normally
    // by putting it in a template's slot.
    static Bor_AIReceiveHitBehavior_Template* reactionTemplate() {
        auto* hit = new Bor_AIReceiveHitBehavior_Template();
        hit->m_receiveHitData.push_back(creaturetest::row(new Bor_AIGround_ReceiveNormalHitAction_Template()));
        hit->m_maxHitCount = 1;
        return hit;
    }
    // The fruit's slots, as the fixture's fruits and boulders have them.
    static void fill(Bor_FruitAIComponent_Template& tpl) {
        tpl.m_faction = FruitFaction;
        tpl.m_health = 1;
        tpl.m_roamBehavior = new Bor_AIFruitRoamingBehavior_Template();
        tpl.m_deathBehavior = new creaturetest::IdleBehavior_Template();
        tpl.m_receiveHitBehavior = reactionTemplate();
        tpl.m_stuckBehavior = new creaturetest::IdleBehavior_Template();
        tpl.m_snappedBehavior = new creaturetest::IdleBehavior_Template();
    }
    static Bor_AISleepBehavior_Template* sleepTemplate() {
        auto* sleep = new Bor_AISleepBehavior_Template();
        sleep->m_sleepAction = new aitest::RecAction_Template();
        sleep->m_wakeUpAction = new aitest::RecAction_Template();
        return sleep;
    }
    // The fruit's actor placed at `at` (also its initial placement), with a
    // phantom when asked, and its mind of that template.
    template <class Mind = Bor_FruitAIComponent>
    Mind* fruit(const Bor_FruitAIComponent_Template& tpl, Vec2d at = Vec2d(0.f, 3.f), bool phantom = false) {
        mover(at);
        m_moverActor->setWorldInitialPos(Vec3d(at.x, at.y, 0.f));
        m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f)); // as a template gives it
        if (phantom) {
            m_phantomTpl.setShape(new PhysShapeCircle(0.5f));
            m_phantomTpl.m_collisionFilter = ECollisionFilter(4);
            m_phantom = zoktest::addLoadedComponent<PhantomComponent>(*m_moverActor, m_phantomTpl);
        }
        // Hook for derived fixtures: whatever it adds is on the actor before the mind loads and
        // before the actor becomes active.
        extraComponents();
        Mind* mind = zoktest::addLoadedComponent<Mind>(*m_moverActor, tpl);
        m_fruit = mind;
        m_moverActor->onBecomeActive();
        // The phantom takes its shape at its first update; a zero time step provides that without
        // advancing the clock.
        if (m_phantom)
            m_phantom->Update(0.f);
        return mind;
    }
    Bor_FruitAIComponent* fruit() { return fruit(m_tpl); }
    virtual void extraComponents() {}
    // One frame: the mover, then the mind.
    void step(f32 dt = Frame) {
        // The mind runs last, so it sees where the mover has brought the actor in this same frame.
        if (m_phantom)
            m_phantom->Update(dt);
        m_mover->Update(dt);
        m_fruit->Update(dt);
    }
    // The mind alone: its timers, behaviours and requests.
    void think(f32 dt, int frames = 1) {
        // The mover is not updated, so time passes for the mind only: think(0.1f, 5) gives it half
        // a second in five updates.
        for (int i = 0; i < frames; ++i)
            m_fruit->Update(dt);
    }
    // The actor comes without an ear; a test that wants answers or counts calls listenTo on it.
    // The fixture keeps ownership through m_characters.
    Actor* character(Vec2d at = Vec2d(2.f, 3.f)) {
        Actor* a = new Actor();
        a->setPos(Vec3d(at.x, at.y, 0.f));
        a->onBecomeActive();
        m_characters.push_back(a);
        return a;
    }
    // A null sender gives an empty reference, which lets a test try a punch from nobody.
    PunchStim punch(const Actor* sender, i32 type = 0, Vec2d dir = Vec2d(1.f, 0.f)) const {
        PunchStim p;
        p.setSender(sender ? sender->getRef() : ObjectRef());
        p.setDirection(dir);
        p.m_receiveHitType = type;
        return p;
    }
    // Delivered by a direct call, so the fruit's reaction has already happened when this returns.
    void send(Event& e) { m_moverActor->onEvent(&e); }
    // The recompute comes after the material is set, so that the polyline's derived data is
    // rebuilt with it.
    void dress(PolyLine* polyline, const StringID& id) {
        polyline->getPointList().setGameMaterial(id);
        polyline->forceRecomputeData();
    }
    // Plays the mover's part: the fruit hears of a block without having to run into the wall. The
    // edge index is passed on unchecked, so it must be one the wall has.
    void blockedBy(PolyLine* wall, u32 edge = 0) {
        EventBlockedByPolyline e;
        e.setSender(m_moverActor->getRef());
        e.setPolyline(wall->getRef());
        e.setEdgeIndex(edge);
        send(e);
    }
    // The null test matters: without it a missing behaviour would compare equal to a mind that has
    // no current one.
    bool isCurrent(const AIBehavior* b) const { return b && m_fruit->getCurrentBehavior() == b; }

    FactionManager m_factions;
    AIManager m_ai;
    std::unique_ptr<testsupport::StartupManagers> m_startup;
    std::unique_ptr<creaturetest::CreatureGameManager> m_game;
    Actor* m_hero = nullptr;
    CharacterEar m_heroEar;
    // Minds are loaded from this by reference; as a member it outlasts TearDown, where the actors
    // are cleared.
    Bor_FruitAIComponent_Template m_tpl;
    Bor_FruitAIComponent* m_fruit = nullptr;
    PhantomComponent_Template m_phantomTpl;
    PhantomComponent* m_phantom = nullptr;
    StringID m_sticky;
    StringID m_plain;
    std::vector<Actor*> m_characters;
};

} // namespace fruittest
