// The AI component's frame: 200 AI actors on one layer, each with a
// behaviour whose action walks it by root motion on a flat polyline (the
// sweep of the character mover's circle each frame), in us per frame of all
// 200, beside the same actors' bare gravity and encroachment queries. Goal:
// within 1.5x of the queries; no allocation per warm frame.
//
// And 200 walkers roaming on their movers (a generic AI component with a
// roaming behaviour: its walk force along the ground, its turns before the
// ground ends) beside the same movers pushed by a plain loop adding the
// same force. Goal: within 1.5x; no allocation per warm frame.
//
// And 200 walkers driven by the ground controller (the move input a tree's
// walk would give it, turned at the floor's ends; the controller's force,
// ramp and avoidance check, then the mover's own frame with its sweep)
// beside the game's 200 creatures walking by root motion (BM_CreatureFrame).
// Goal: within 1.5x; no allocation per warm frame.
//
// And the AI registry's query by layer, box and component class over the
// same layer, beside a plain loop over the layer's records doing the same
// tests. Goal: within 2x; no allocation once the caller's array has grown.
//
// And 100 roaming Grumbels on a floor with walls at its ends, page-change
// triggers firing beside some of them (the walk's turn-away test: one
// phantom collide each, the enemy box, the look-ahead along the polyline)
// beside their bare collidePhantoms and getClosestEnemy calls. Goal: within
// 1.5x; no allocation per warm frame.
//
// And 50 creatures striking continuously with a polyline punch against 10
// targets (the shape and aim taken from the polyline each frame, one
// phantom query each, the hits spared for the re-hit delay) beside the same
// 50 polygon queries made bare. Goal: within 1.5x; no allocation per warm
// frame (the re-hit array and the contact lists are fixed).
//
// And 100 patrolling Skorbos and 20 waiters on a closed polyline of 200
// edges (each Skorbo's idle or walk frame: one phantom sweep and one
// closest-enemy box; each waiter's: one closest-player box and its bounded
// look-ahead along the polyline) beside the same 120 actors' bare
// collidePhantoms and getClosestEnemy calls (both between the same phantom
// and mover steps). Goal: within 1.5x; no allocation per warm frame.
//
// And 50 one-eyed Vorrixes watching 4 players in range of their pupils but
// out of their detection (each frame: the detection's closest enemy within
// 10 and the pupil's within 50) beside the same two bare getClosestEnemy
// calls each. Goal: within 1.5x; no allocation per warm frame.
//
// And 30 hunter holes and one hunter boss of 20 nodes (the holes' and their
// attacks' victim searches, aim and missile prune; the boss's box over its
// nodes and its search) beside the bare getClosestEnemy calls they make.
// Goal: within 1.5x; no allocation per warm frame.
//
// And 50 trap Murkels with four players near each (per player and frame the
// trap's two collision queries, its detect shape and, found near, its attack
// shape, after the player's death query) beside the same queries made bare.
// Goal: within 1.5x; no allocation per warm frame.
//
// And 20 Murkeled walkers sweeping their fronts over a line of 20 targets
// (each frame one quad and one punch stim each through the stims manager,
// then the manager's update delivering them) beside the bare requestStim
// and sendStim calls for the same quads and the same update. Goal: within
// 1.5x; no allocation per warm frame (the behaviour refills its one
// four-point shape).
//
// And 50 blow fish inflated in a crowd of 15 actors each (the touch's
// phantom collide, the contacts grouped in a fixed table of 15, the re-hit
// memory aged in place, a punch to each actor out of it; and, without a
// tween, the drift's phantom collide) beside their two bare collidePhantoms
// calls. Goal: within 1.5x; no allocation per warm frame.
//
// And 20 gun turrets of 4 armour pieces and 5 pirate ships of 6 cannons (the
// pending-unbind flush and one walk of the piece records each, the turret's
// watch, the ship's blend) beside the bare walk of their bind children.
// Goal: within 2x; no allocation per warm frame.
//
// And a guardian moray of 12 parts crossing a water surface (its water
// region kept, then its water pass: the nose, the parts and the tail as 13
// segments, each tested along itself and across its width against the
// surface, a wave event to the water frieze for each cut) beside a plain
// loop of the same 26 Segment_Segment tests on the same points. Goal:
// within 2x; no allocation per warm frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/AABB.h"
#include "core/math/Geometry.h"
#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/IEventListener.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIPerformHitAction.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/bosses/Bor_BossBirdPawnAIComponent.h"
#include "game/bosses/Bor_HunterBossAIComponent.h"
#include "game/bosses/Bor_HunterBossNodeComponent.h"
#include "game/bosses/Bor_HunterHoleAIComponent.h"
#include "game/bosses/Bor_MamaEyesAIComponent.h"
#include "game/bosses/Bor_ShooterGardianMoray.h"
#include "game/bosses/Bor_ShooterGardianMorayBodyPart.h"
#include "game/bosses/Bor_ShooterPirateShipAIComponent.h"
#include "game/bosses/Bor_ShooterTurretAIComponent.h"
#include "game/enemies/Bor_AIBlowFishBehavior.h"
#include "game/enemies/Bor_AIFruitRoamingBehavior.h"
#include "game/enemies/Bor_AIGroundAttackBehavior.h"
#include "game/enemies/Bor_AIGroundMurkeledBehavior.h"
#include "game/enemies/Bor_AIGrumbelRoamBehavior.h"
#include "game/enemies/Bor_AIMurkelTrapBehavior.h"
#include "game/enemies/Bor_AIMurkelusVorrixBehavior.h"
#include "game/enemies/Bor_AIPokkaRoamingBehavior.h"
#include "game/enemies/Bor_AISkorboPatrolBehavior.h"
#include "game/enemies/Bor_AISkorboWaiterBehavior.h"
#include "game/enemies/Bor_FruitAIComponent.h"
#include "game/enemies/Bor_PokkaAIComponent.h"
#include "game/enemies/Bor_VorrixAIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PageEvents.h"
#include "game/hazards/Bor_BreakableCageComponent.h"
#include "game/hazards/Bor_DispenserComponent.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "game/manager/Bor_FightManager.h"
#include "game/procedural/Bor_BreakableAIComponent.h"
#include "game/registration/Bor_Registration.h"
#include "game/shooter/Bor_AIHunterAttackBehavior.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIFallAction.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIPlayAnimAction.h"
#include "gameplay/ai/AIRoamingBehavior.h"
#include "gameplay/ai/AISimplePlayAnimBehavior.h"
#include "gameplay/ai/AIUTurnAction.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/ai/GenericAIComponent.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/ShapeDetectorComponent.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

// A layer made, then run over that many frames before it is measured.
template <class Layer>
Layer* warmed(int frames) {
    Layer* made = new Layer();
    for (int i = 0; i < frames; ++i)
        made->frame();
    return made;
}

// body() once an iteration, with the allocations made in it counted.
template <class Body>
void measureLoop(benchmark::State& state, u32 itemsPerIteration, Body body) {
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        body();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * itemsPerIteration);
    state.counters["allocations"] = double(s_allocations);
}

// The layer's frames, with the allocations made in them counted.
template <class Layer>
void measureFrames(benchmark::State& state, Layer& l, u32 itemsPerFrame) {
    measureLoop(state, itemsPerFrame, [&l] { l.frame(); });
}

constexpr u32 Walkers = 200;
constexpr u32 CreatureCount = 200;
constexpr f32 Dt = 1.f / 60.f;
constexpr f32 Half = 150.f; // the floor runs from -Half to Half

// Walks 3 m/s by root motion, turning at the floor's ends.
class WalkAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(WalkAction, AIAction)

public:
    bool fetchRootDelta(Vec2d& delta) const override {
        const f32 x = m_actor->getPos().x;
        if (x > Half - 5.f)
            m_dir = -1.f;
        else if (x < -Half + 5.f)
            m_dir = 1.f;
        delta = Vec2d(3.f * Dt * m_dir, 0.f);
        return true;
    }
    mutable f32 m_dir = 1.f;
};

class WalkAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(WalkAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(WalkAction_Template, MemoryId::mId_Factory)

public:
    WalkAction_Template() {
        m_useRootPos = 1;
        m_finishOnStick = 0;
    }
    AIAction* createAIAction() const override { return new (MemoryId::mId_System) WalkAction(); }
};

class WalkBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(WalkBehavior, AIBehavior)

public:
    void onActorLoaded(Pickable::HotReloadType) override { createAiAction(&s_action); }
    void onActivate() override { setAction(m_actions[0], 0); }
    static WalkAction_Template s_action;
};
WalkAction_Template WalkBehavior::s_action;

class WalkBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(WalkBehavior_Template, TemplateAIBehavior)

public:
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) WalkBehavior(); }
};

struct Walker {
    Actor* actor = nullptr;
    AIComponent* ai = nullptr;
    StickToPolylinePhysComponent* mover = nullptr;
};

struct AILayer {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    AIManager ai;
    Scene scene;
    StickToPolylinePhysComponent_Template moverTpl;
    AIComponent_Template aiTpl;
    WalkBehavior_Template behaviorTpl;
    std::unique_ptr<PolyLine> floor;
    std::vector<Walker> walkers;

    AILayer() {
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        scene.setActive(1);
        floor.reset(new PolyLine());
        for (int i = 0; i <= 30; ++i)
            floor->addPoint(Vec2d(-Half + f32(i) * (2.f * Half / 30.f), 0.f));
        floor->forceRecomputeData();
        floor->onAddedToScene(&scene);
        floor->registerPhysic();
        world.update(Dt);
        for (u32 n = 0; n < Walkers; ++n) {
            Walker w;
            w.actor = new Actor();
            w.actor->setPos(Vec3d(-Half + 10.f + f32(n) * 1.4f, 1.f, 0.f));
            w.actor->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
            w.actor->onBecomeActive();
            w.mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*w.actor, moverTpl);
            w.ai = static_cast<AIComponent*>(aiTpl.createComponent());
            w.ai->setTemplate(&aiTpl);
            w.actor->addComponent(w.ai);
            AIBehavior* b = w.ai->createAiBehavior(&behaviorTpl);
            w.ai->onActorLoaded(Pickable::HotReloadType(0));
            w.ai->setBehavior(b, 0);
            walkers.push_back(w);
        }
    }
    ~AILayer() {
        for (Walker& w : walkers)
            delete w.actor;
        floor.reset();
    }
    void frame() {
        for (Walker& w : walkers)
            w.ai->Update(Dt);
    }
};

AILayer& layer() {
    static AILayer* s = [] { return warmed<AILayer>(30); }();
    return *s;
}

void BM_AIFrame(benchmark::State& state) {
    installCountingHooks();
    AILayer& l = layer();
    measureFrames(state, l, Walkers);
    state.counters["filed"] = double(l.ai.getActorCount(DepthRange(0.f)));
}
BENCHMARK(BM_AIFrame)->Unit(benchmark::kMicrosecond);

// The same actors' bare queries: gravity at each, and its circle swept by
// the frame's step.
void BM_AIBareQueries(benchmark::State& state) {
    installCountingHooks();
    AILayer& l = layer();
    PhysContactsContainer contacts;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        for (const Walker& w : l.walkers) {
            const Vec2d p = w.actor->get2DPos();
            benchmark::DoNotOptimize(l.world.getGravity(p, 0.f));
            const PhysShapeCircle circle(w.mover->getRadius());
            contacts.clear();
            benchmark::DoNotOptimize(
                l.world.checkEncroachment(p, p + Vec2d(3.f * Dt, 0.f), 0.f, &circle, 2, 0.f, contacts));
        }
        benchmark::DoNotOptimize(contacts);
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Walkers);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_AIBareQueries)->Unit(benchmark::kMicrosecond);

const AABB& queryBox() {
    static const AABB box(Vec2d(-60.f, -5.f), Vec2d(60.f, 5.f));
    return box;
}

void BM_AILayerQuery(benchmark::State& state) {
    installCountingHooks();
    AILayer& l = layer();
    AIManager::ActorList out;
    l.ai.getActorsFromLayerWithAIComponent(DepthRange(0.f), queryBox(), &out, AIComponent::GetClassCRCStatic(), nullptr,
                                           StringID::InvalidId);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        out.clear();
        l.ai.getActorsFromLayerWithAIComponent(DepthRange(0.f), queryBox(), &out, AIComponent::GetClassCRCStatic(),
                                               nullptr, StringID::InvalidId);
        benchmark::DoNotOptimize(out.data());
    }
    s_counting = false;
    state.counters["found"] = double(out.size());
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_AILayerQuery)->Unit(benchmark::kMicrosecond);

// A plain loop over the layer's records doing the same tests.
void BM_AILayerPlainLoop(benchmark::State& state) {
    installCountingHooks();
    AILayer& l = layer();
    AIManager::ActorList out;
    out.setCapacity(Walkers);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        out.clear();
        for (const AIManager::DepthRangeData& d : l.ai.getDepthRanges()) {
            if (d.m_depthRange != DepthRange(0.f))
                continue;
            for (const auto& record : d.m_aiData) {
                Actor* a = record.first.getActor();
                if (!a || !queryBox().checkOverlap(a->updateAbsoluteAABB()))
                    continue;
                if (a->GetComponent<AIComponent>())
                    out.push_back(a);
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    s_counting = false;
    state.counters["found"] = double(out.size());
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_AILayerPlainLoop)->Unit(benchmark::kMicrosecond);

struct Creature {
    Actor* actor = nullptr;
    AIComponent* ai = nullptr;
    PhantomComponent* phantom = nullptr;
};

// On the walkers' floor and in their world: 200 actors, each with a mover,
// a phantom and an AI component, the game's simple one (game) or the
// engine's (bare).
struct CreatureLayer {
    StickToPolylinePhysComponent_Template moverTpl;
    PhantomComponent_Template phantomTpl;
    Bor_SimpleAIComponent_Template gameTpl;
    AIComponent_Template bareTpl;
    WalkBehavior_Template behaviorTpl;
    std::vector<Creature> game;
    std::vector<Creature> bare;

    CreatureLayer() {
        phantomTpl.setShape(new PhysShapeCircle(0.5f));
        phantomTpl.m_collisionFilter = 4;
        gameTpl.m_checkMaterialContacts = 1;
        for (u32 n = 0; n < CreatureCount; ++n) {
            game.push_back(make(n, gameTpl));
            bare.push_back(make(n, bareTpl));
        }
    }
    Creature make(u32 n, AIComponent_Template& aiTpl) {
        Creature c;
        c.actor = new Actor();
        c.actor->setPos(Vec3d(-Half + 10.f + f32(n) * 1.4f, 1.f, 0.f));
        c.actor->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
        c.actor->onBecomeActive();
        zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*c.actor, moverTpl);
        c.phantom = zoktest::addLoadedComponent<PhantomComponent>(*c.actor, phantomTpl);
        c.ai = static_cast<AIComponent*>(aiTpl.createComponent());
        c.ai->setTemplate(&aiTpl);
        c.actor->addComponent(c.ai);
        AIBehavior* b = c.ai->createAiBehavior(&behaviorTpl);
        c.ai->onActorLoaded(Pickable::HotReloadType(0));
        c.ai->setBehavior(b, 0);
        return c;
    }
    ~CreatureLayer() {
        for (Creature& c : game)
            delete c.actor;
        for (Creature& c : bare)
            delete c.actor;
    }
    // Each actor's phantom follows it (its shape placed where it stands),
    // then its AI runs.
    void frame(std::vector<Creature>& list) {
        for (Creature& c : list) {
            c.phantom->Update(Dt);
            c.ai->Update(Dt);
        }
    }
};

CreatureLayer& creatureLayer() {
    static CreatureLayer* s = [] {
        layer();
        CreatureLayer* made = new CreatureLayer();
        for (int i = 0; i < 30; ++i) {
            made->frame(made->game);
            made->frame(made->bare);
        }
        return made;
    }();
    return *s;
}

void BM_CreatureFrame(benchmark::State& state) {
    installCountingHooks();
    CreatureLayer& l = creatureLayer();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        l.frame(l.game);
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * CreatureCount);
    state.counters["allocations"] = double(s_allocations);
    u32 shaped = 0;
    for (const Creature& c : l.game)
        if (c.phantom->getCurrentShape())
            ++shaped;
    state.counters["phantom shapes"] = double(shaped);
}
BENCHMARK(BM_CreatureFrame)->Unit(benchmark::kMicrosecond);

// The engine's AI frame of like actors (their phantoms following them too),
// plus each one's contact query: its phantom's shape where it stands.
void BM_BareFramePlusContacts(benchmark::State& state) {
    installCountingHooks();
    CreatureLayer& l = creatureLayer();
    PhysContactsContainer contacts;
    const PhysShapeCircle circle(0.5f);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        l.frame(l.bare);
        for (const Creature& c : l.bare) {
            const Vec2d p = c.actor->get2DPos();
            contacts.clear();
            benchmark::DoNotOptimize(layer().world.checkEncroachment(
                p, p, 0.f, &circle, Bor_AIComponent::MaterialContactFilter, 0.f, contacts));
        }
        benchmark::DoNotOptimize(contacts);
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * CreatureCount);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_BareFramePlusContacts)->Unit(benchmark::kMicrosecond);

constexpr u32 ThrownCount = 50;

// 50 creatures, 5 apart (no neighbour inside a rehit circle, so none
// answers and every one sweeps each frame), each hit once at level 1 by an
// enemy: in their reaction (a push that lasts), their rehit circle of 1
// swept every frame.
struct ThrownLayer {
    FactionManager factions;
    StickToPolylinePhysComponent_Template moverTpl;
    PhantomComponent_Template phantomTpl;
    Bor_SimpleAIComponent_Template creatureTpl;
    Actor attacker;
    std::vector<Creature> thrown;

    ThrownLayer() {
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(2);
        const u32 foe = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        for (u32 a = 0; a < 2; ++a)
            for (u32 b = 0; b < 2; ++b)
                rows[a].m_relations.push_back(a == b ? 0u : foe);
        factions.setRelations(rows);
        phantomTpl.setShape(new PhysShapeCircle(0.5f));
        phantomTpl.m_collisionFilter = 4;
        creatureTpl.m_faction = 1;
        creatureTpl.m_health = 1000000;
        creatureTpl.m_defaultBehavior = new WalkBehavior_Template();
        auto* hits = new Bor_AIReceiveHitBehavior_Template();
        hits->m_reactionTime = 1.0e6f;
        hits->m_rehitEnabled = 1;
        hits->m_rehitShape = new PhysShapeCircle(1.f);
        auto* push = new Bor_AIGround_ReceiveNormalHitAction_Template();
        push->m_finishOnTimer = 1;
        ReceiveHitData row;
        row.m_action = push;
        hits->m_receiveHitData.push_back(std::move(row));
        creatureTpl.m_receiveHitBehavior = hits;
        attacker.setPos(Vec3d(-Half, 1.f, 0.f));
        for (u32 n = 0; n < ThrownCount; ++n) {
            Creature c;
            c.actor = new Actor();
            c.actor->setPos(Vec3d(-Half + 10.f + f32(n) * 5.f, 1.f, 0.f));
            c.actor->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
            c.actor->onBecomeActive();
            zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*c.actor, moverTpl);
            c.phantom = zoktest::addLoadedComponent<PhantomComponent>(*c.actor, phantomTpl);
            c.ai = zoktest::addLoadedComponent<AIComponent>(*c.actor, creatureTpl);
            c.phantom->Update(Dt);
            PunchStim punch;
            punch.setSender(attacker.getRef());
            punch.setLevel(1);
            punch.setDirection(Vec2d(1.f, 0.f));
            c.actor->onEvent(&punch);
            thrown.push_back(c);
        }
    }
    void frame() {
        for (Creature& c : thrown) {
            c.phantom->Update(Dt);
            c.ai->Update(Dt);
        }
    }
    u32 sweeping() const {
        u32 n = 0;
        for (const Creature& c : thrown)
            if (const auto* b = DynamicCast<Bor_AIReceiveHitBehavior>(
                    static_cast<Bor_SimpleAIComponent*>(c.ai)->getReceiveHitBehavior()))
                if (b->isRehitActive() && c.ai->getCurrentBehavior() == b)
                    ++n;
        return n;
    }
};

ThrownLayer& thrownLayer() {
    static ThrownLayer* s = [] {
        layer();
        return warmed<ThrownLayer>(30);
    }();
    return *s;
}

void BM_ThrownCreaturesFrame(benchmark::State& state) {
    installCountingHooks();
    ThrownLayer& l = thrownLayer();
    measureFrames(state, l, ThrownCount);
    state.counters["sweeping"] = double(l.sweeping());
}
BENCHMARK(BM_ThrownCreaturesFrame)->Unit(benchmark::kMicrosecond);

// The same 50 sweeps of a circle of 1 through the phantoms, bare.
void BM_ThrownBareSweeps(benchmark::State& state) {
    installCountingHooks();
    ThrownLayer& l = thrownLayer();
    PhysContactsContainer contacts;
    const PhysShapeCircle circle(1.f);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        for (const Creature& c : l.thrown) {
            const Vec2d p = c.actor->get2DPos();
            contacts.clear();
            benchmark::DoNotOptimize(layer().world.collidePhantoms(p, p, 0.f, &circle, 0.f,
                                                                   Bor_AIReceiveHitBehavior::RehitFilter, contacts));
        }
        benchmark::DoNotOptimize(contacts);
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * ThrownCount);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_ThrownBareSweeps)->Unit(benchmark::kMicrosecond);

// --- roaming walkers ---------------------------------------------------------------------

// In the walkers' world, on their floor: 200 actors each walking on its
// mover (the mover's own step every frame), either by a generic AI
// component running a roaming behaviour (its walk action's force along
// the ground, its look ahead for the ground's end, a U-turn of no
// animation), or pushed by a plain loop that adds the same walk force
// along the ground and turns them at the same places.
constexpr f32 RoamForce = 6400.f;
constexpr f32 RoamSpeed = 2.9f;

struct Roamer {
    Actor* actor = nullptr;
    GenericAIComponent* ai = nullptr;
    StickToPolylinePhysComponent* mover = nullptr;
    f32 dir = 1.f; // the plain loop's walking side
};

struct RoamLayer {
    StickToPolylinePhysComponent_Template moverTpl;
    GenericAIComponent_Template aiTpl;
    std::vector<Roamer> roaming;
    std::vector<Roamer> pushed;

    RoamLayer() {
        AIRoamingBehavior_Template* roam = AIRoamingBehavior_Template::CreateNewObjectStatic();
        roam->setName(StringID("roam"));
        AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
        turn->m_animName = StringID(); // no animation: the turn takes one frame
        roam->m_turnAction = turn;
        AIWalkInDirAction_Template* walk = AIWalkInDirAction_Template::CreateNewObjectStatic();
        walk->m_walkForce = RoamForce;
        walk->m_walkForceRandom = 0.f;
        walk->m_maxSpeed = RoamSpeed;
        walk->m_maxSpeedRandom = 0.f;
        walk->m_flipActor = 1;
        roam->m_walkAction = walk;
        aiTpl.setBehavior(roam);
        for (u32 n = 0; n < Walkers; ++n) {
            roaming.push_back(make(n, true));
            pushed.push_back(make(n, false));
        }
    }
    Roamer make(u32 n, bool withAI) {
        Roamer r;
        r.actor = new Actor();
        r.actor->setPos(Vec3d(-Half + 10.f + f32(n) * 1.4f, 1.f, 0.f));
        r.actor->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
        r.actor->onBecomeActive();
        r.mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*r.actor, moverTpl);
        if (withAI) {
            r.ai = zoktest::addLoadedComponent<GenericAIComponent>(*r.actor, aiTpl);
        }
        return r;
    }
    ~RoamLayer() {
        for (Roamer& r : roaming)
            delete r.actor;
        for (Roamer& r : pushed)
            delete r.actor;
    }
    void roamFrame() {
        for (Roamer& r : roaming) {
            r.ai->Update(Dt);
            r.mover->Update(Dt);
        }
    }
    // The same force along the ground (fading near the walk's speed limit as
    // the walk's does), turned where the ground left ahead is shorter than a
    // second at the current speed.
    void pushFrame() {
        const Vec2d gravity = layer().world.getGravity(Vec2d(), 0.f);
        const Vec2d gravityDir = gravity.normalized();
        for (Roamer& r : pushed) {
            if (r.mover->getStickedEdge()) {
                const f32 x = r.actor->getPos().x;
                const f32 ahead = std::fabs(r.mover->getSpeed().x);
                if (r.dir > 0.f && x > Half - ahead)
                    r.dir = -1.f;
                else if (r.dir < 0.f && x < -Half + ahead)
                    r.dir = 1.f;
                const f32 efficiency = AIUtils::walkCalculateEfficiency(
                    r.mover->getSpeed().norm(), RoamSpeed, r.mover->getFrictionCoefficient(), gravity.norm(),
                    gravityDir, r.actor->getAngle(), 0.7853982f, 1.1693705f, 1.f, 0.f, 1);
                r.mover->setForce(r.mover->getForce() + r.mover->getGroundDir() * (RoamForce * r.dir * efficiency));
                r.actor->setFlipped(r.dir < 0.f);
            }
            r.mover->Update(Dt);
        }
    }
};

// 200 walkers on the same floor, each with a mover, a phantom (for the
// avoidance check) and a ground controller that a direction drives.
struct ControlledWalker {
    Actor* actor = nullptr;
    StickToPolylinePhysComponent* mover = nullptr;
    PhantomComponent* phantom = nullptr;
    GroundAIControllerComponent* legs = nullptr;
    f32 dir = 1.f;
};

struct ControlledLayer {
    StickToPolylinePhysComponent_Template moverTpl;
    PhantomComponent_Template phantomTpl;
    GroundAIControllerComponent_Template legsTpl;
    std::vector<ControlledWalker> walkers;

    ControlledLayer() {
        phantomTpl.setShape(new PhysShapeCircle(0.5f));
        phantomTpl.m_collisionFilter = 4;
        // The demo buddy's legs: about 3 units a second on this floor.
        legsTpl.m_walkForce = 8000.f;
        legsTpl.m_walkMaxSpeed = 4.f;
        for (u32 n = 0; n < Walkers; ++n) {
            ControlledWalker w;
            w.actor = new Actor();
            w.actor->setPos(Vec3d(-Half + 10.f + f32(n) * 1.4f, 1.f, 0.f));
            w.actor->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
            w.actor->onBecomeActive();
            w.mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*w.actor, moverTpl);
            w.phantom = zoktest::addLoadedComponent<PhantomComponent>(*w.actor, phantomTpl);
            w.legs = zoktest::addLoadedComponent<GroundAIControllerComponent>(*w.actor, legsTpl);
            walkers.push_back(w);
        }
    }
    ~ControlledLayer() {
        for (ControlledWalker& w : walkers)
            delete w.actor;
    }
    void frame() {
        for (ControlledWalker& w : walkers) {
            const f32 x = w.actor->getPos().x;
            if (x > Half - 5.f)
                w.dir = -1.f;
            else if (x < -Half + 5.f)
                w.dir = 1.f;
            w.phantom->Update(Dt);
            w.legs->setMoveInputs(Vec2d(w.dir, 0.f));
            w.legs->Update(Dt);
            w.mover->Update(Dt);
        }
    }
};

RoamLayer& roamLayer() {
    static RoamLayer* s = [] {
        layer();
        RoamLayer* made = new RoamLayer();
        for (int i = 0; i < 60; ++i) {
            made->roamFrame();
            made->pushFrame();
        }
        return made;
    }();
    return *s;
}

ControlledLayer& controlledLayer() {
    static ControlledLayer* s = [] {
        layer();
        ControlledLayer* made = new ControlledLayer();
        // Past the move ramp and a few avoidance checks.
        for (int i = 0; i < 120; ++i)
            made->frame();
        return made;
    }();
    return *s;
}

void BM_RoamingWalkersFrame(benchmark::State& state) {
    installCountingHooks();
    RoamLayer& l = roamLayer();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        l.roamFrame();
    s_counting = false;
    u32 onGround = 0;
    for (const Roamer& r : l.roaming)
        onGround += r.mover->getStickedEdge() ? 1u : 0u;
    state.SetItemsProcessed(state.iterations() * Walkers);
    state.counters["allocations"] = double(s_allocations);
    state.counters["on_ground"] = double(onGround);
    state.counters["walk_starts"] = double(AIWalkInDirAction::s_activations);
}
BENCHMARK(BM_RoamingWalkersFrame)->Unit(benchmark::kMicrosecond);

void BM_PushedMoversFrame(benchmark::State& state) {
    installCountingHooks();
    RoamLayer& l = roamLayer();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        l.pushFrame();
    s_counting = false;
    u32 onGround = 0;
    for (const Roamer& r : l.pushed)
        onGround += r.mover->getStickedEdge() ? 1u : 0u;
    state.SetItemsProcessed(state.iterations() * Walkers);
    state.counters["allocations"] = double(s_allocations);
    state.counters["on_ground"] = double(onGround);
}
BENCHMARK(BM_PushedMoversFrame)->Unit(benchmark::kMicrosecond);

void BM_ControlledWalkersFrame(benchmark::State& state) {
    installCountingHooks();
    ControlledLayer& l = controlledLayer();
    measureFrames(state, l, Walkers);
    u32 stuck = 0;
    for (const ControlledWalker& w : l.walkers)
        if (w.mover->isStuck())
            ++stuck;
    state.counters["walkers on the floor"] = double(stuck);
}
BENCHMARK(BM_ControlledWalkersFrame)->Unit(benchmark::kMicrosecond);

constexpr u32 GrumbelCount = 100;
// The Grumbels' floor, far below the other layers' actors, from -Half to
// Half with a wall 4 high at each end.
constexpr f32 GrumbelFloorY = -60.f;
// Every tenth Grumbel has a page-change trigger fired ahead of it every 30
// frames.
constexpr u32 PageTriggerEvery = 10;

struct Grumbel {
    Actor* actor = nullptr;
    AIComponent* ai = nullptr;
    PhantomComponent* phantom = nullptr;
    Bor_AIGrumbelRoamBehavior* roam = nullptr;
};

struct GrumbelLayer {
    StickToPolylinePhysComponent_Template moverTpl;
    PhantomComponent_Template phantomTpl;
    AIComponent_Template aiTpl;
    Bor_AIGrumbelRoamBehavior_Template* roamTpl = nullptr; // owned
    std::unique_ptr<PolyLine> floor;
    std::vector<Grumbel> grumbels;
    std::vector<Actor*> triggers;
    u32 frames = 0;

    static AIIdleAction_Template* idle(f32 seconds) {
        auto* a = AIIdleAction_Template::CreateNewObjectStatic();
        a->m_minDuration = seconds;
        a->m_maxDuration = seconds;
        return a;
    }
    GrumbelLayer() {
        registerEvents(layer().actors.getEventsFactory());
        // The Grumbels (faction 1) attack faction 0 and turn away from
        // faction 2; the thrown creatures' relations are kept.
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(3);
        const u32 foe = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        for (u32 a = 0; a < 3; ++a)
            for (u32 b = 0; b < 3; ++b)
                rows[a].m_relations.push_back(a != b && a < 2 && b < 2 ? foe : 0u);
        rows[1].m_relations[2] = 8;
        thrownLayer().factions.setRelations(rows);
        floor.reset(new PolyLine());
        floor->addPoint(Vec2d(-Half, GrumbelFloorY + 4.f));
        for (int i = 0; i <= 30; ++i)
            floor->addPoint(Vec2d(-Half + f32(i) * (2.f * Half / 30.f), GrumbelFloorY));
        floor->addPoint(Vec2d(Half, GrumbelFloorY + 4.f));
        floor->forceRecomputeData();
        floor->onAddedToScene(&layer().scene);
        floor->registerPhysic();
        phantomTpl.setShape(new PhysShapeCircle(0.5f));
        phantomTpl.m_collisionFilter = 4;
        roamTpl = Bor_AIGrumbelRoamBehavior_Template::CreateNewObjectStatic();
        roamTpl->m_idle = idle(0.f);
        auto* walk = AIWalkInDirAction_Template::CreateNewObjectStatic();
        walk->m_walkForce = RoamForce;
        walk->m_maxSpeed = RoamSpeed;
        roamTpl->m_move = walk;
        roamTpl->m_uturn = idle(0.1f);
        roamTpl->m_fall = idle(0.f);
        roamTpl->m_pause = idle(0.2f);
        roamTpl->m_attack = idle(0.5f);
        roamTpl->m_detectionBox = AABB(Vec2d(0.f, -1.f), Vec2d(3.f, 2.f));
        aiTpl.m_faction = 1;
        for (u32 n = 0; n < GrumbelCount; ++n) {
            Grumbel g;
            g.actor = new Actor();
            // Two at each end stand by the walls.
            const f32 x =
                n < 2 ? -Half + 0.6f + f32(n)
                      : (n >= GrumbelCount - 2 ? Half - 0.6f - f32(GrumbelCount - 1 - n) : -Half + 5.f + f32(n) * 2.9f);
            g.actor->setPos(Vec3d(x, GrumbelFloorY + 0.6f, 0.f));
            g.actor->setFlipped(n % 2);
            g.actor->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
            g.actor->onBecomeActive();
            StickToPolylinePhysComponent* mover =
                zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*g.actor, moverTpl);
            mover->forceFindStickEdge();
            g.phantom = zoktest::addLoadedComponent<PhantomComponent>(*g.actor, phantomTpl);
            g.phantom->Update(Dt);
            g.ai = static_cast<AIComponent*>(aiTpl.createComponent());
            g.ai->setTemplate(&aiTpl);
            g.actor->addComponent(g.ai);
            AIBehavior* b = g.ai->createAiBehavior(roamTpl);
            g.ai->onActorLoaded(Pickable::HotReloadType(0));
            g.ai->setBehavior(b, 0);
            g.roam = DynamicCast<Bor_AIGrumbelRoamBehavior>(b);
            grumbels.push_back(g);
            if (n % PageTriggerEvery == 5) {
                Actor* trigger = new Actor();
                trigger->setPos(Vec3d(x + (n % 2 ? -1.f : 1.f), GrumbelFloorY + 0.6f, 0.f));
                triggers.push_back(trigger);
            }
        }
    }
    ~GrumbelLayer() {
        for (Grumbel& g : grumbels)
            delete g.actor;
        for (Actor* a : triggers)
            delete a;
        delete roamTpl;
        floor.reset();
    }
    void frame() {
        if (++frames % 30 == 0)
            for (u32 i = 0; i < triggers.size(); ++i) {
                Bor_EventTriggerChangePage page;
                page.setSender(triggers[i]->getRef());
                grumbels[i * PageTriggerEvery + 5].actor->onEvent(&page);
            }
        for (Grumbel& g : grumbels)
            g.ai->Update(Dt);
    }
    u32 walking() const {
        u32 n = 0;
        for (const Grumbel& g : grumbels)
            n += g.roam && g.roam->getCurrentAction() == g.roam->getMoveAction() ? 1u : 0u;
        return n;
    }
};

GrumbelLayer& grumbelLayer() {
    static GrumbelLayer* s = [] {
        layer();
        thrownLayer();
        return warmed<GrumbelLayer>(60);
    }();
    return *s;
}

void BM_RoamingGrumbelsFrame(benchmark::State& state) {
    installCountingHooks();
    GrumbelLayer& l = grumbelLayer();
    measureFrames(state, l, GrumbelCount);
    state.counters["walking"] = double(l.walking());
}
BENCHMARK(BM_RoamingGrumbelsFrame)->Unit(benchmark::kMicrosecond);

// The same Grumbels' bare queries: their phantom's shape against the
// phantoms where they stand, and the enemy box.
void BM_GrumbelBareQueries(benchmark::State& state) {
    installCountingHooks();
    GrumbelLayer& l = grumbelLayer();
    PhysContactsContainer contacts;
    const AABB& box = l.roamTpl->m_detectionBox;
    u32 found = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        found = 0;
        for (const Grumbel& g : l.grumbels) {
            const Vec2d p = g.actor->get2DPos();
            contacts.clear();
            layer().world.collidePhantoms(p, p, g.actor->getAngle(), g.phantom->getCurrentShape(), 0.f, 4, contacts);
            found += contacts.size();
            benchmark::DoNotOptimize(AIUtils::getClosestEnemy(g.actor, g.actor->isFlipped(), box, nullptr));
        }
        benchmark::DoNotOptimize(found);
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * GrumbelCount);
    state.counters["allocations"] = double(s_allocations);
    state.counters["contacts"] = double(found);
}
BENCHMARK(BM_GrumbelBareQueries)->Unit(benchmark::kMicrosecond);

constexpr u32 JabberCount = 50;
constexpr u32 JabTargets = 10;
// The jabbers' row, well above the floor and the other layers' actors.
constexpr f32 JabRowY = 40.f;

// 50 creatures striking continuously with a polyline punch (the shape and
// direction taken from the polyline each frame, as the animation's buffer
// gives it), five around each of 10 targets standing in their boxes: one
// phantom query a frame each, a hit per target and striker once per 0.3 s.
struct Jabber {
    Actor* actor = nullptr;
    AIComponent* ai = nullptr;
    Bor_AIPerformHitPolylinePunchAction* jab = nullptr;
    Vec2d box[4];
};

struct JabLayer {
    Bor_AIPerformHitPolylinePunchAction_Template jabTpl;
    AISimplePlayAnimBehavior_Template playTpl;
    AIComponent_Template aiTpl;
    PhysShapeCircle targetShape{0.5f};
    std::vector<Actor*> targets;
    std::vector<PhysPhantom*> phantoms;
    std::vector<Jabber> jabbers;
    const StringID m_polylineName{"hit"};

    JabLayer() {
        jabTpl.m_loop = 1;
        jabTpl.m_animName = StringID();
        playTpl.m_action = &jabTpl;
        PhysWorld& world = layer().world;
        for (u32 t = 0; t < JabTargets; ++t) {
            Actor* target = new Actor();
            const Vec2d at(-Half + 20.f + f32(t) * 20.f, JabRowY);
            target->setPos(Vec3d(at.x, at.y, 0.f));
            target->onBecomeActive();
            PhysPhantomInitCommonInfo info;
            info.m_pos = at;
            info.m_angle = 0.f;
            info.m_owner = target->getRef();
            info.m_shape = &targetShape;
            info.m_group = ECollisionGroup(CollisionGroup_Actor);
            PhysPhantom* phantom = world.allocPhantom(info);
            phantom->updateAABB();
            world.insertPhantom(phantom, 0.f);
            targets.push_back(target);
            phantoms.push_back(phantom);
            for (u32 j = 0; j < JabberCount / JabTargets; ++j) {
                Jabber w;
                w.actor = new Actor();
                const Vec2d from = at - Vec2d(1.2f + 0.1f * f32(j), 0.5f);
                w.actor->setPos(Vec3d(from.x, from.y, 0.f));
                w.actor->onBecomeActive();
                w.ai = static_cast<AIComponent*>(aiTpl.createComponent());
                w.ai->setTemplate(&aiTpl);
                w.actor->addComponent(w.ai);
                AIBehavior* b = w.ai->createAiBehavior(&playTpl);
                w.ai->onActorLoaded(Pickable::HotReloadType(0));
                w.ai->setBehavior(b, 0);
                w.jab = DynamicCast<Bor_AIPerformHitPolylinePunchAction>(b->getCurrentAction());
                // A box two wide ahead, clockwise, in world points.
                const Vec2d local[4] = {Vec2d(0.2f, -0.5f), Vec2d(0.2f, 1.5f), Vec2d(2.2f, 1.5f), Vec2d(2.2f, -0.5f)};
                for (u32 k = 0; k < 4; ++k)
                    w.box[k] = from + local[k];
                AnimPolylineEvent start;
                start.m_name = StringID("MRK_Perform_Hit_Start");
                start.m_polylineName = m_polylineName;
                start.setPoints(w.box, 4);
                w.actor->onEvent(&start);
                jabbers.push_back(w);
            }
        }
    }
    void frame() {
        for (Jabber& w : jabbers) {
            // The polyline's points of the frame, as the animation's buffer
            // gives them to the continuous hit: shape and aim (handed to the
            // action itself, as the frame reads the buffer without an event).
            AnimPolylineEvent shape;
            shape.m_name = StringID(Bor_AIPerformHitPolylinePunchAction::ShapeAndAimEvent);
            shape.m_polylineName = m_polylineName;
            shape.setPoints(w.box, 4);
            w.jab->onEvent(&shape);
            w.ai->Update(Dt);
        }
    }
    u32 delivered() const {
        u32 n = 0;
        for (const Jabber& w : jabbers)
            n += w.jab ? w.jab->getHitsDelivered() : 0u;
        return n;
    }
};

JabLayer& jabLayer() {
    static JabLayer* s = [] { return warmed<JabLayer>(30); }();
    return *s;
}

void BM_PolylinePunchesFrame(benchmark::State& state) {
    installCountingHooks();
    JabLayer& l = jabLayer();
    const u32 before = l.delivered();
    measureFrames(state, l, JabberCount);
    state.counters["hits per frame"] = double(l.delivered() - before) / double(state.iterations());
}
BENCHMARK(BM_PolylinePunchesFrame)->Unit(benchmark::kMicrosecond);

// The same 50 boxes queried bare against the phantoms.
void BM_PolylinePunchBareQueries(benchmark::State& state) {
    installCountingHooks();
    JabLayer& l = jabLayer();
    PhysContactsContainer contacts;
    PhysShapePolygon box;
    const Vec2d local[4] = {Vec2d(0.2f, -0.5f), Vec2d(0.2f, 1.5f), Vec2d(2.2f, 1.5f), Vec2d(2.2f, -0.5f)};
    box.setPoints(local, 4);
    u32 found = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        found = 0;
        for (const Jabber& w : l.jabbers) {
            const Vec2d p = w.actor->get2DPos();
            contacts.clear();
            layer().world.collidePhantoms(p, p, 0.f, &box, 0.f, 30, contacts);
            found += contacts.size();
        }
        benchmark::DoNotOptimize(found);
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * JabberCount);
    state.counters["allocations"] = double(s_allocations);
    state.counters["contacts"] = double(found);
}
BENCHMARK(BM_PolylinePunchBareQueries)->Unit(benchmark::kMicrosecond);

// 50 Vorrixes in a row high above the other layers' actors, 4 players above
// them: each player within 50 of every Vorrix's eye, none within its
// detection range of 10, so that every Vorrix watches and makes both its
// queries every frame (the other benchmarks' actors on the layer are looked
// at too, and found too far, on both sides).
constexpr u32 VorrixCount = 50;
constexpr u32 VorrixPlayers = 4;
constexpr f32 VorrixRowY = 120.f;

struct VorrixLayer {
    Bor_VorrixAIComponent_Template tpl;
    std::vector<Actor*> players;
    std::vector<Actor*> vorrixes;
    std::vector<Bor_VorrixAIComponent*> minds;

    VorrixLayer() {
        auto* routine = new Bor_AIMurkelusVorrixBehavior_Template();
        routine->m_lookAction = new AIPlayAnimAction_Template();
        routine->m_spotAction = new AIPlayAnimAction_Template();
        routine->m_chargeAction = new AIPlayAnimAction_Template();
        routine->m_attackAction = new Bor_AIPerformHitPolylinePunchAction_Template();
        routine->m_recoverAction = new AIPlayAnimAction_Template();
        tpl.m_faction = 1;
        tpl.m_defaultBehavior = routine;
        for (u32 p = 0; p < VorrixPlayers; ++p) {
            Actor* player = new Actor();
            player->setPos(Vec3d(-20.f + f32(p) * 12.f, VorrixRowY + 15.f, 0.f));
            player->onBecomeActive();
            if (AIData* data = layer().ai.addActor(ActorRef(player), DepthRange(0.f)))
                data->m_faction = 0;
            players.push_back(player);
        }
        for (u32 n = 0; n < VorrixCount; ++n) {
            Actor* a = new Actor();
            a->setPos(Vec3d(-25.f + f32(n) * 1.f, VorrixRowY, 0.f));
            a->onBecomeActive();
            if (AIData* data = layer().ai.addActor(ActorRef(a), DepthRange(0.f)))
                data->m_faction = 1;
            minds.push_back(zoktest::addLoadedComponent<Bor_VorrixAIComponent>(*a, tpl));
            vorrixes.push_back(a);
        }
    }
    void frame() {
        for (Bor_VorrixAIComponent* m : minds)
            m->Update(Dt);
    }
    // Vorrixes whose eye looks at somebody, and those still watching.
    u32 looking() const {
        u32 n = 0;
        for (Bor_VorrixAIComponent* m : minds)
            if (const Bor_AIMurkelusVorrixBehavior* v = m->getVorrixBehavior())
                n += v->getPupilX() != 0.f || v->getPupilY() != 0.f ? 1u : 0u;
        return n;
    }
    u32 watching() const {
        u32 n = 0;
        for (Bor_VorrixAIComponent* m : minds)
            if (const Bor_AIMurkelusVorrixBehavior* v = m->getVorrixBehavior())
                n += v->getCurrentAction() == v->getLookAction() ? 1u : 0u;
        return n;
    }
};

VorrixLayer& vorrixLayer() {
    static VorrixLayer* s = [] {
        // The faction table is the thrown creatures' (0 and 1 are foes).
        thrownLayer();
        return warmed<VorrixLayer>(30);
    }();
    return *s;
}

void BM_VorrixesFrame(benchmark::State& state) {
    installCountingHooks();
    VorrixLayer& l = vorrixLayer();
    measureFrames(state, l, VorrixCount);
    state.counters["looking"] = double(l.looking());
    state.counters["watching"] = double(l.watching());
}
BENCHMARK(BM_VorrixesFrame)->Unit(benchmark::kMicrosecond);

// The same two queries a Vorrix makes, bare.
void BM_VorrixBareClosestEnemy(benchmark::State& state) {
    installCountingHooks();
    VorrixLayer& l = vorrixLayer();
    u32 found = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        found = 0;
        for (Actor* a : l.vorrixes) {
            found += AIUtils::getClosestEnemy(a, 0, 10.f, 1, nullptr, 0) ? 1u : 0u;
            found += AIUtils::getClosestEnemy(a, 0, Bor_AIMurkelusVorrixBehavior::PupilRange, 1, nullptr, 0) ? 1u : 0u;
        }
        benchmark::DoNotOptimize(found);
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * VorrixCount);
    state.counters["allocations"] = double(s_allocations);
    state.counters["found"] = double(found);
}
BENCHMARK(BM_VorrixBareClosestEnemy)->Unit(benchmark::kMicrosecond);

// --- hunters ---------------------------------------------------------------------
//
// 30 hunter holes in a row with 5 players above them (each hole's reach and
// its attack's victim search 5 m: most holes aim at a player, each frame
// its own search, the attack's victim check and aim math, and a prune of
// two living missiles, which hold the missile limit and so keep it from
// shooting), and one hunter boss with 20 nodes (its box grown over the
// node table, its player search) beside the bare getClosestEnemy calls
// they make: two for each hole, the boss's one.
constexpr u32 HunterHoles = 30;
constexpr u32 HunterPlayers = 5;
constexpr u32 HunterNodes = 20;
constexpr f32 HunterRowY = 160.f;

struct HunterLayer {
    Bor_HunterHoleAIComponent_Template holeTpl;
    Bor_HunterBossAIComponent_Template bossTpl;
    Bor_HunterBossNodeComponent_Template nodeTpl;
    std::vector<Actor*> players;
    std::vector<Actor*> holes;
    std::vector<Bor_HunterHoleAIComponent*> minds;
    std::vector<Actor*> missiles;
    std::vector<Actor*> nodes;
    Actor* bossActor = nullptr;
    Bor_HunterBossAIComponent* boss = nullptr;

    static Bor_AIHunterAttackBehavior_Template* attack() {
        auto* a = new Bor_AIHunterAttackBehavior_Template();
        a->m_idleAction = new AIPlayAnimAction_Template();
        a->m_aimAction = new AIPlayAnimAction_Template();
        a->m_victimRadius = 5.f;
        return a;
    }
    HunterLayer() {
        holeTpl.m_faction = 1;
        holeTpl.m_detectionRadius = 5.f;
        holeTpl.m_attack = attack();
        for (u32 p = 0; p < HunterPlayers; ++p) {
            Actor* player = new Actor();
            player->setPos(Vec3d(-24.f + f32(p) * 7.f, HunterRowY + 2.f, 0.f));
            player->onBecomeActive();
            if (AIData* data = layer().ai.addActor(ActorRef(player), DepthRange(0.f)))
                data->m_faction = 0;
            players.push_back(player);
        }
        for (u32 n = 0; n < HunterHoles * 2; ++n) {
            Actor* m = new Actor();
            m->setPos(Vec3d(f32(n), HunterRowY - 50.f, 0.f));
            missiles.push_back(m);
        }
        for (u32 n = 0; n < HunterHoles; ++n) {
            Actor* a = new Actor();
            a->setPos(Vec3d(-25.f + f32(n) * 1.f, HunterRowY, 0.f));
            a->onBecomeActive();
            Bor_HunterHoleAIComponent* mind = zoktest::addLoadedComponent<Bor_HunterHoleAIComponent>(*a, holeTpl);
            for (u32 k = 0; k < 2; ++k) {
                Bor_EventHunterBulletLaunched launched;
                launched.m_value = i32(missiles[2 * n + k]->getRef().getValue());
                a->onEvent(&launched);
            }
            minds.push_back(mind);
            holes.push_back(a);
        }
        bossTpl.m_faction = 1;
        bossTpl.m_health = 100;
        bossTpl.m_attack = attack();
        bossTpl.m_nodeCount = HunterNodes;
        bossActor = new Actor();
        bossActor->setUserFriendly(String8("hunter_boss"));
        layer().scene.registerPickable(bossActor);
        Bor_HunterBossNodeComponent* own = Bor_HunterBossNodeComponent::CreateNewObjectStatic();
        for (u32 n = 0; n < HunterNodes; ++n) {
            Actor* node = new Actor();
            char name[32];
            std::snprintf(name, sizeof name, "hunter_node_%u", n);
            node->setUserFriendly(String8(name));
            node->setPos(Vec3d(40.f + f32(n) * 2.f, HunterRowY, 0.f));
            layer().scene.registerPickable(node);
            Bor_HunterBossNodeComponent* c = zoktest::addLoadedComponent<Bor_HunterBossNodeComponent>(*node, nodeTpl);
            c->getParameters().m_unsigned2 = n;
            c->getParameters().m_signed1 = 0;
            own->getChildren().push_back(ChildEntry(ObjectPath(name)));
            nodes.push_back(node);
        }
        layer().scene.flushPending(0);
        own->setTemplate(&nodeTpl);
        bossActor->addComponent(own);
        bossActor->setPos(Vec3d(40.f, HunterRowY, 0.f));
        bossActor->onBecomeActive();
        boss = zoktest::addLoadedComponent<Bor_HunterBossAIComponent>(*bossActor, bossTpl);
    }
    void frame() {
        for (Bor_HunterHoleAIComponent* m : minds)
            m->Update(Dt);
        boss->Update(Dt);
    }
    u32 attacking() const {
        u32 n = 0;
        for (Bor_HunterHoleAIComponent* m : minds)
            n += m->isAttacking() ? 1u : 0u;
        return n;
    }
};

HunterLayer& hunterLayer() {
    static HunterLayer* s = [] {
        thrownLayer();
        return warmed<HunterLayer>(30);
    }();
    return *s;
}

void BM_HuntersFrame(benchmark::State& state) {
    installCountingHooks();
    HunterLayer& l = hunterLayer();
    measureFrames(state, l, HunterHoles + 1);
    state.counters["attacking"] = double(l.attacking());
}
BENCHMARK(BM_HuntersFrame)->Unit(benchmark::kMicrosecond);

// The same searches bare: the hole's and its attack's, and the boss's.
void BM_HunterBareClosestEnemy(benchmark::State& state) {
    installCountingHooks();
    HunterLayer& l = hunterLayer();
    u32 found = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        found = 0;
        for (Actor* a : l.holes) {
            found += AIUtils::getClosestEnemy(a, 0, 5.f, 1, nullptr, 0) ? 1u : 0u;
            found += AIUtils::getClosestEnemy(a, 0, 5.f, 1, nullptr, 0) ? 1u : 0u;
        }
        found += l.boss->getClosestEnemy(4.f) ? 1u : 0u;
        benchmark::DoNotOptimize(found);
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * (HunterHoles + 1));
    state.counters["allocations"] = double(s_allocations);
    state.counters["found"] = double(found);
}
BENCHMARK(BM_HunterBareClosestEnemy)->Unit(benchmark::kMicrosecond);

// A level's breakables, dispensers and cages between hits: 50 two-stage
// crates, 10 dispensers and 10 cages on actors of the walkers' world, each
// updated once a frame (the crates' AI base included). Goal: no allocation
// once warm.
constexpr u32 BreakableCount = 50;
constexpr u32 DispenserCount = 10;
constexpr u32 CageCount = 10;

struct ObjectsLevel {
    Bor_BreakableAIComponent_Template crateTpl;
    Bor_DispenserComponent_Template dispenserTpl;
    Bor_BreakableCageComponent_Template cageTpl;
    std::vector<Actor*> actors;
    std::vector<ActorComponent*> updated;

    ObjectsLevel() {
        crateTpl.m_health = 80;
        for (const char* name : {"crack", "burst"}) {
            Bor_BreakableAIComponent_Template::DestructionStage stage;
            stage.m_destructionAnim = StringID(name);
            crateTpl.m_stages.push_back(stage);
        }
        dispenserTpl.m_goodsCount = 3;
        dispenserTpl.m_hitRateWindow = 1.f;
        for (f32 a : {-0.5f, 0.f, 0.5f})
            dispenserTpl.m_angles.push_back(Angle(a));
        for (u32 n = 0; n < BreakableCount + DispenserCount + CageCount; ++n) {
            Actor* a = new Actor();
            a->setPos(Vec3d(-Half + 5.f + f32(n) * 2.f, 3.f, 0.f));
            a->onBecomeActive();
            if (n < BreakableCount)
                updated.push_back(zoktest::addLoadedComponent<Bor_BreakableAIComponent>(*a, crateTpl));
            else if (n < BreakableCount + DispenserCount)
                updated.push_back(zoktest::addLoadedComponent<Bor_DispenserComponent>(*a, dispenserTpl));
            else
                updated.push_back(zoktest::addLoadedComponent<Bor_BreakableCageComponent>(*a, cageTpl));
            actors.push_back(a);
        }
    }
    ~ObjectsLevel() {
        for (Actor* a : actors)
            delete a;
    }
    void frame() {
        for (ActorComponent* c : updated)
            c->Update(Dt);
    }
};

void BM_BreakablesFrame(benchmark::State& state) {
    installCountingHooks();
    layer();
    static ObjectsLevel* level = [] {
        ObjectsLevel* made = new ObjectsLevel();
        for (int i = 0; i < 30; ++i)
            made->frame();
        return made;
    }();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        level->frame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * (BreakableCount + DispenserCount + CageCount));
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_BreakablesFrame)->Unit(benchmark::kMicrosecond);

// --- ground walkers: the roam, and the ground attack's squad -------------------------

// 200 walkers roaming by the ground walkers' roam (a generic AI component
// running Bor_AIGroundRoamBehavior: each frame the contact loop against
// walls, the hole, slope, standstill and waypoint looks ahead, a pause and
// a u-turn at what they cannot pass) on one polyline of 1000 edges: cells
// of 8 units, each 6 units of flat ground and then a hole 4 deep (too deep
// to drop into) or, every third cell, a wall 3 high (too high to climb),
// one walker to a cell; beside the same walkers' movers pushed by a plain
// loop making the same AIUtils queries each frame (the contacts'
// isContactBlockingObstacle, hasHoleInFront, getSlopeAngle) and turning at
// once where they find something. Goal: within 1.5x; no allocation per warm
// frame.
constexpr u32 CellCount = 250;
constexpr f32 CellWidth = 8.f;
constexpr f32 CellFlat = 6.f;
constexpr f32 CellsX = -1000.f;
constexpr f32 CellsY = -300.f; // far below the other layers' floors
constexpr f32 GroundRoamSpeed = 2.f;

struct GroundRoamer {
    Actor* actor = nullptr;
    GenericAIComponent* ai = nullptr;
    StickToPolylinePhysComponent* mover = nullptr;
    f32 dir = 1.f; // the plain loop's walking side
};

AIIdleAction_Template* benchPause(f32 seconds) {
    AIIdleAction_Template* t = AIIdleAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID();
    t->m_minDuration = seconds;
    t->m_maxDuration = seconds;
    return t;
}

AIWalkInDirAction_Template* benchWalk(f32 speed) {
    AIWalkInDirAction_Template* walk = AIWalkInDirAction_Template::CreateNewObjectStatic();
    walk->m_animName = StringID();
    walk->m_walkForce = RoamForce;
    walk->m_walkForceRandom = 0.f;
    walk->m_maxSpeed = speed;
    walk->m_maxSpeedRandom = 0.f;
    walk->m_flipActor = 1;
    walk->m_minWalkTime = 1000.f;
    walk->m_maxWalkTime = 1000.f;
    return walk;
}

AIUTurnAction_Template* benchTurn() {
    AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
    turn->m_animName = StringID(); // no animation: the turn takes one frame
    return turn;
}

struct GroundRoamLayer {
    Scene scene;
    std::unique_ptr<PolyLine> cells;
    StickToPolylinePhysComponent_Template moverTpl;
    GenericAIComponent_Template aiTpl;
    std::vector<GroundRoamer> roaming;
    std::vector<GroundRoamer> pushed;

    GroundRoamLayer() {
        scene.setActive(1);
        cells.reset(new PolyLine());
        cells->addPoint(Vec2d(CellsX, CellsY));
        for (u32 k = 0; k < CellCount; ++k) {
            const f32 x = CellsX + f32(k) * CellWidth;
            const f32 side = k % 3 == 2 ? 3.f : -4.f; // a wall or a hole past the flat
            cells->addPoint(Vec2d(x + CellFlat, CellsY));
            cells->addPoint(Vec2d(x + CellFlat, CellsY + side));
            cells->addPoint(Vec2d(x + CellWidth, CellsY + side));
            cells->addPoint(Vec2d(x + CellWidth, CellsY));
        }
        cells->forceRecomputeData();
        cells->onAddedToScene(&scene);
        cells->registerPhysic();
        layer().world.update(Dt);
        Bor_AIGroundRoamBehavior_Template* roam = Bor_AIGroundRoamBehavior_Template::CreateNewObjectStatic();
        roam->setName(StringID("roam"));
        roam->m_idle = benchPause(0.2f);
        roam->m_move = benchWalk(GroundRoamSpeed);
        roam->m_uturn = benchTurn();
        roam->m_hitWall = benchPause(0.2f);
        roam->m_defaultPause = benchPause(0.2f);
        roam->m_startIdleDelay = 0.f;
        aiTpl.setBehavior(roam);
        for (u32 n = 0; n < Walkers; ++n) {
            roaming.push_back(make(n, true));
            pushed.push_back(make(n, false));
        }
    }
    GroundRoamer make(u32 n, bool withAI) {
        GroundRoamer r;
        r.actor = new Actor();
        r.actor->setPos(Vec3d(CellsX + f32(n) * CellWidth + 0.5f * CellFlat, CellsY + 1.f, 0.f));
        r.actor->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
        r.actor->onBecomeActive();
        r.mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*r.actor, moverTpl);
        if (withAI)
            r.ai = zoktest::addLoadedComponent<GenericAIComponent>(*r.actor, aiTpl);
        return r;
    }
    ~GroundRoamLayer() {
        for (GroundRoamer& r : roaming)
            delete r.actor;
        for (GroundRoamer& r : pushed)
            delete r.actor;
        cells.reset();
    }
    void roamFrame() {
        for (GroundRoamer& r : roaming) {
            r.ai->Update(Dt);
            r.mover->Update(Dt);
        }
    }
    // The roam's queries made bare: the contacts' blocking test the way it
    // walks, the hole and the slope ahead; the walk's force along the
    // ground, turned at once when a query finds something.
    void pushFrame() {
        const Vec2d gravity = layer().world.getGravity(Vec2d(), 0.f);
        const Vec2d gravityDir = gravity.normalized();
        for (GroundRoamer& r : pushed) {
            PolyLine* polyline = r.mover->getStickedPolyline();
            if (polyline) {
                const Vec2d move(r.dir, 0.f);
                bool turn = false;
                const PhysContactsContainer& contacts = r.mover->getContacts();
                for (u32 i = 0; i < contacts.size() && !turn; ++i) {
                    const SCollidableContact& contact = contacts[i];
                    PolyLine* touched = nullptr;
                    const PolyLineEdge* edge = nullptr;
                    AIUtils::getPolyLine(contact.m_owner, contact.m_edgeIndex, touched, edge);
                    if (!touched || !edge)
                        continue;
                    turn = AIUtils::isContactBlockingObstacle(
                               edge->getPos(), edge->getDirection(), edge->getLength(),
                               World::getGameMaterial(edge->getGameMaterial()), touched, edge, contact.m_t, contact,
                               move, r.mover->getRadius(), r.mover->getStickedPolylineRef(),
                               r.mover->getStickedEdgeIndex(), r.mover->getRelDist(), gravityDir, 0) != 0;
                }
                f32 depth = 0.f;
                turn = turn || AIUtils::hasHoleInFront(r.actor, r.dir < 0.f, polyline, r.mover->getStickedEdgeIndex(),
                                                       1.5f, r.mover->getRadius(), gravityDir, depth);
                const f32 slope = AIUtils::getSlopeAngle(r.actor->get2DPos(), polyline, r.mover->getStickedEdgeIndex(),
                                                         r.dir < 0.f, 1.f, gravityDir, nullptr);
                turn = turn || std::fabs(slope) > 0.5235988f;
                if (turn)
                    r.dir = -r.dir;
                const f32 efficiency = AIUtils::walkCalculateEfficiency(
                    r.mover->getSpeed().norm(), GroundRoamSpeed, r.mover->getFrictionCoefficient(), gravity.norm(),
                    gravityDir, r.actor->getAngle(), 0.7853982f, 1.1693705f, 1.f, 0.f, 1);
                r.mover->setForce(r.mover->getForce() + r.mover->getGroundDir() * (RoamForce * r.dir * efficiency));
                r.actor->setFlipped(r.dir < 0.f);
            }
            r.mover->Update(Dt);
        }
    }
};

GroundRoamLayer& groundRoamLayer() {
    static GroundRoamLayer* s = [] {
        layer();
        GroundRoamLayer* made = new GroundRoamLayer();
        for (int i = 0; i < 120; ++i) {
            made->roamFrame();
            made->pushFrame();
        }
        return made;
    }();
    return *s;
}

// The walkers standing on their cells' flats, and the turns they made.
void countOnFlats(const std::vector<GroundRoamer>& walkers, benchmark::State& state) {
    u32 onFlat = 0;
    for (const GroundRoamer& r : walkers)
        onFlat += r.mover->getStickedEdge() && std::fabs(r.actor->getPos().y - (CellsY + r.mover->getRadius())) < 0.2f
                      ? 1u
                      : 0u;
    state.counters["on_flat"] = double(onFlat);
}

void BM_GroundRoamWalkersFrame(benchmark::State& state) {
    installCountingHooks();
    GroundRoamLayer& l = groundRoamLayer();
    const u32 turnsBefore = AIUTurnAction::s_activations;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        l.roamFrame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Walkers);
    state.counters["allocations"] = double(s_allocations);
    state.counters["u_turns"] = double(AIUTurnAction::s_activations - turnsBefore);
    countOnFlats(l.roaming, state);
}
BENCHMARK(BM_GroundRoamWalkersFrame)->Unit(benchmark::kMicrosecond);

void BM_GroundRoamBareQueriesFrame(benchmark::State& state) {
    installCountingHooks();
    GroundRoamLayer& l = groundRoamLayer();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        l.pushFrame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Walkers);
    state.counters["allocations"] = double(s_allocations);
    countOnFlats(l.pushed, state);
}
BENCHMARK(BM_GroundRoamBareQueriesFrame)->Unit(benchmark::kMicrosecond);

// 20 attackers of one squad round one target on the walkers' floor, each a
// creature of the enemies' faction whose behaviour is the ground attack
// (its entry a front box with a short strike), its squad record in the
// avoidance manager and its grants from the fight manager: each frame the
// two managers, then every attacker's record placed, its mind and its
// mover. Goal: no allocation per warm frame.
constexpr u32 AttackerCount = 20;

// The strike: a perform-hit action of 0.3 s (its end reached as the
// animation's end marker would reach it) whose hit only counts (the stims'
// delivery is not the fight's cost).
class CountedStrike : public Bor_AIPerformHitAction {
    ZOK_DECLARE_CLASS_CRC(CountedStrike, Bor_AIPerformHitAction)

public:
    void performHit() override { ++s_hits; }
    void onActivate() override {
        Bor_AIPerformHitAction::onActivate();
        m_time = 0.f;
    }
    void update(f32 dt) override {
        Bor_AIPerformHitAction::update(dt);
        const f32 before = m_time;
        m_time += dt;
        if (before < 0.15f && m_time >= 0.15f)
            performHit();
        if (before < 0.3f && m_time >= 0.3f)
            onEndMarkerReached();
    }
    f32 m_time = 0.f;
    static u32 s_hits;
};
u32 CountedStrike::s_hits = 0;
class CountedStrike_Template : public Bor_AIPerformHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(CountedStrike_Template, Bor_AIPerformHitAction_Template)

public:
    AIAction* createAIAction() const override { return new (MemoryId::mId_System) CountedStrike(); }
};

struct Attacker {
    Actor* actor = nullptr;
    AIComponent* ai = nullptr;
    Bor_AIGroundAttackBehavior* attack = nullptr;
    StickToPolylinePhysComponent* mover = nullptr;
    Bor_SquadMemberData* record = nullptr;
};

struct SquadLayer {
    StickToPolylinePhysComponent_Template moverTpl;
    Bor_SimpleAIComponent_Template attackerTpl;
    Actor target;
    Bor_SquadMemberData* targetRecord = nullptr;
    std::vector<Attacker> attackers;
    const Vec2d at{100.f, 0.5f};

    SquadLayer() {
        // The grant reaches its attacker as an event the actor listens for.
        registerEvents(layer().actors.getEventsFactory());
        registerAiActionsFactory(layer().actors.getAIActionsFactory());
        Bor_FightManager::create();
        Bor_AvoidanceManager::create();
        // The target: of the heroes' faction (0) in the AI registry, its
        // squad record blocked (the others avoid it).
        target.setPos(Vec3d(at.x, at.y, 0.f));
        target.onBecomeActive();
        if (AIData* data = layer().ai.addActor(ActorRef(&target), DepthRange(0.f)))
            data->m_faction = 0;
        targetRecord = Bor_AvoidanceManager::instance()->addMember(target.getRef());
        targetRecord->pos = targetRecord->targetPos = at;
        targetRecord->radius = 0.5f;
        targetRecord->blocked = 1;
        Bor_AIGroundAttackBehavior_Template* fight = Bor_AIGroundAttackBehavior_Template::CreateNewObjectStatic();
        fight->setName(StringID("attack"));
        fight->m_idle = benchPause(0.2f);
        fight->m_move = benchWalk(2.f);
        fight->m_uturn = benchTurn();
        fight->m_fall = AIFallAction_Template::CreateNewObjectStatic();
        fight->m_fall->m_animName = StringID();
        fight->m_giveUpRange = 1000.f;
        Bor_AIGroundAttackBehavior_Template::AttackData front;
        front.m_area = AABB(Vec2d(0.f, -1.f), Vec2d(2.f, 1.f));
        front.m_delay = 0.5f;
        front.m_action = new CountedStrike_Template();
        fight->m_attacks.push_back(std::move(front));
        Bor_AIGroundAttackBehavior_Template::MoveRange slow, fast;
        slow.m_maxOffset = 0.5f;
        slow.m_speedFactor = 0.5f;
        fast.m_maxOffset = 3.f;
        fast.m_speedFactor = 1.5f;
        fight->m_moveRanges.push_back(slow);
        fight->m_moveRanges.push_back(fast);
        attackerTpl.m_faction = 1;
        attackerTpl.m_health = 1000000;
        attackerTpl.m_defaultBehavior = fight;
        for (u32 n = 0; n < AttackerCount; ++n) {
            // Ten on each side, closing in from 1.5 to 9 units away.
            const f32 side = n % 2 ? 1.f : -1.f;
            Attacker a;
            a.actor = new Actor();
            a.actor->setPos(Vec3d(at.x + side * (1.5f + 0.75f * f32(n / 2)), 1.f, 0.f));
            a.actor->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
            a.actor->setFlipped(side > 0.f ? 1 : 0); // facing the target
            a.actor->onBecomeActive();
            a.mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*a.actor, moverTpl);
            a.ai = zoktest::addLoadedComponent<AIComponent>(*a.actor, attackerTpl);
            a.record = Bor_AvoidanceManager::instance()->addMember(a.actor->getRef());
            a.record->radius = 0.5f;
            a.record->pos = a.record->targetPos = a.actor->get2DPos();
            a.attack = DynamicCast<Bor_AIGroundAttackBehavior>(a.ai->getCurrentBehavior());
            if (a.attack) {
                a.attack->onDeactivate();
                a.attack->setSquadMember(a.record);
                a.attack->setTarget(target.getRef());
                a.attack->onActivate();
            }
            attackers.push_back(a);
        }
        Bor_AvoidanceManager::instance()->update(0.f);
    }
    void frame() {
        Bor_FightManager::instance()->update(Dt);
        Bor_AvoidanceManager::instance()->update(Dt);
        for (Attacker& a : attackers) {
            // As the actor's avoidance link would: its record follows it.
            a.record->pos = a.actor->get2DPos();
            a.ai->Update(Dt);
            a.mover->Update(Dt);
        }
    }
    u32 attacking() const {
        u32 n = 0;
        for (const Attacker& a : attackers)
            n += a.attack && a.ai->getCurrentBehavior() == a.attack ? 1u : 0u;
        return n;
    }
};

SquadLayer& squadLayer() {
    static SquadLayer* s = [] {
        thrownLayer(); // the factions' table
        SquadLayer* made = new SquadLayer();
        for (int i = 0; i < 120; ++i)
            made->frame();
        return made;
    }();
    return *s;
}

void BM_GroundAttackSquadFrame(benchmark::State& state) {
    installCountingHooks();
    SquadLayer& l = squadLayer();
    const u32 grantsBefore = Bor_FightManager::instance()->getGrantCount();
    const u32 hitsBefore = CountedStrike::s_hits;
    measureFrames(state, l, AttackerCount);
    state.counters["grants"] = double(Bor_FightManager::instance()->getGrantCount() - grantsBefore);
    state.counters["strikes"] = double(CountedStrike::s_hits - hitsBefore);
    state.counters["attacking"] = double(l.attacking());
}
BENCHMARK(BM_GroundAttackSquadFrame)->Unit(benchmark::kMicrosecond);

// --- Skorbos -----------------------------------------------------------------------

constexpr u32 SkorboCount = 100;
constexpr u32 WaiterCount = 20;
constexpr f32 SkorboY = 60.f; // their loop lies above the walkers' floor

// A closed polyline of 200 edges: 197 along its top from x -98.5 to 98.5,
// three round underneath back to its start. The Skorbos walk its top
// (turning before its ends' drops); an enemy stands far off on the layer,
// out of every box.
struct SkorboLayer {
    FactionManager factions;
    StickToPolylinePhysComponent_Template moverTpl;
    PhantomComponent_Template phantomTpl;
    Bor_SimpleAIComponent_Template patrolTpl;
    Bor_SimpleAIComponent_Template waiterTpl;
    std::unique_ptr<PolyLine> loop;
    std::vector<Creature> skorbos;
    Actor enemy;
    AABB box = AABB(Vec2d(-2.f, -1.f), Vec2d(5.f, 2.f));

    static AIWalkInDirAction_Template* walk() {
        AIWalkInDirAction_Template* w = AIWalkInDirAction_Template::CreateNewObjectStatic();
        w->m_walkForce = RoamForce;
        w->m_walkForceRandom = 0.f;
        w->m_maxSpeed = RoamSpeed;
        w->m_maxSpeedRandom = 0.f;
        w->m_flipActor = 1;
        return w;
    }
    static AIUTurnAction_Template* turn() {
        AIUTurnAction_Template* t = AIUTurnAction_Template::CreateNewObjectStatic();
        t->m_animName = StringID();
        return t;
    }

    SkorboLayer() {
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(2);
        const u32 foe = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        for (u32 a = 0; a < 2; ++a)
            for (u32 b = 0; b < 2; ++b)
                rows[a].m_relations.push_back(a == b ? 8u : foe);
        factions.setRelations(rows);
        phantomTpl.setShape(new PhysShapeCircle(0.4f));
        phantomTpl.m_collisionFilter = 4;
        loop.reset(new PolyLine());
        for (int i = 0; i <= 197; ++i)
            loop->addPoint(Vec2d(-98.5f + f32(i), SkorboY));
        loop->addPoint(Vec2d(98.5f, SkorboY - 3.f));
        loop->addPoint(Vec2d(-98.5f, SkorboY - 3.f));
        loop->addPoint(Vec2d(-98.5f, SkorboY));
        loop->setLoop(1);
        loop->forceRecomputeData();
        loop->onAddedToScene(&layer().scene);
        loop->registerPhysic();

        Bor_AISkorboPatrolBehavior_Template* patrol = Bor_AISkorboPatrolBehavior_Template::CreateNewObjectStatic();
        patrol->m_idle = AIIdleAction_Template::CreateNewObjectStatic();
        patrol->m_move = walk();
        patrol->m_uturn = turn();
        patrol->m_detectionBox = box;
        patrolTpl.m_faction = 1;
        patrolTpl.m_defaultBehavior = patrol;
        Bor_AISkorboWaiterBehavior_Template* waiter = Bor_AISkorboWaiterBehavior_Template::CreateNewObjectStatic();
        waiter->m_idle = AIIdleAction_Template::CreateNewObjectStatic();
        waiter->m_patrol = walk();
        waiter->m_uturnWalk = turn();
        waiter->m_targetBox = box;
        waiterTpl.m_faction = 1;
        waiterTpl.m_defaultBehavior = waiter;

        enemy.setPos(Vec3d(0.f, SkorboY + 40.f, 0.f));
        enemy.onBecomeActive();
        if (AIData* data = layer().ai.addActor(ActorRef(&enemy), DepthRange(0.f)))
            data->m_faction = 0;
        for (u32 n = 0; n < SkorboCount + WaiterCount; ++n)
            skorbos.push_back(make(n, n < SkorboCount ? patrolTpl : waiterTpl));
    }
    Creature make(u32 n, Bor_SimpleAIComponent_Template& tpl) {
        Creature c;
        c.actor = new Actor();
        c.actor->setPos(Vec3d(-90.f + f32(n) * 1.5f, SkorboY + 0.5f, 0.f));
        c.actor->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
        c.actor->onBecomeActive();
        zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*c.actor, moverTpl)->forceFindStickEdge();
        c.phantom = zoktest::addLoadedComponent<PhantomComponent>(*c.actor, phantomTpl);
        c.ai = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*c.actor, tpl);
        return c;
    }
    ~SkorboLayer() {
        for (Creature& c : skorbos)
            delete c.actor;
        loop.reset();
    }
    void frame() {
        for (Creature& c : skorbos) {
            c.phantom->Update(Dt);
            c.ai->Update(Dt);
            c.actor->GetComponent<StickToPolylinePhysComponent>()->Update(Dt);
        }
    }
    // The queries alone: each actor's phantom sweep and closest-enemy box,
    // between the same phantom and mover steps as the frame's.
    void bare(PhysContactsContainer& contacts, u32& found) {
        for (Creature& c : skorbos) {
            c.phantom->Update(Dt);
            const Vec2d at = c.actor->get2DPos();
            contacts.clear();
            layer().world.collidePhantoms(at, at, c.actor->getAngle(), c.phantom->getCurrentShape(),
                                          c.actor->getDepth(), ECollisionFilter(4), contacts);
            found += contacts.size();
            found += AIUtils::getClosestEnemy(c.actor, c.actor->isFlipped(), box, nullptr) ? 1u : 0u;
            c.actor->GetComponent<StickToPolylinePhysComponent>()->Update(Dt);
        }
    }
};

SkorboLayer& skorboLayer() {
    static SkorboLayer* s = [] {
        layer();
        SkorboLayer* made = new SkorboLayer();
        // Past a few turns at the loop's ends.
        for (int i = 0; i < 600; ++i)
            made->frame();
        return made;
    }();
    return *s;
}

void BM_SkorbosFrame(benchmark::State& state) {
    installCountingHooks();
    SkorboLayer& l = skorboLayer();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        l.frame();
    s_counting = false;
    u32 walking = 0;
    for (const Creature& c : l.skorbos)
        if (const Bor_AISkorboPatrolBehavior* p = DynamicCast<Bor_AISkorboPatrolBehavior>(c.ai->getCurrentBehavior()))
            walking += p->getCurrentAction() == p->getMoveAction() ? 1u : 0u;
    state.SetItemsProcessed(state.iterations() * (SkorboCount + WaiterCount));
    state.counters["allocations"] = double(s_allocations);
    state.counters["walking"] = double(walking);
}
BENCHMARK(BM_SkorbosFrame)->Unit(benchmark::kMicrosecond);

void BM_SkorboBareQueries(benchmark::State& state) {
    installCountingHooks();
    SkorboLayer& l = skorboLayer();
    PhysContactsContainer contacts;
    u32 found = 0;
    measureLoop(state, (SkorboCount + WaiterCount), [&] { l.bare(contacts, found); });
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_SkorboBareQueries)->Unit(benchmark::kMicrosecond);

// --- trap Murkels -----------------------------------------------------------------------

constexpr u32 TrapCount = 50;
constexpr u32 TrapPlayers = 4;
constexpr f32 TrapRowY = -120.f; // below every other layer's actors

// A player as the traps ask him: alive, and his circle's overlap with the
// asked shape there, as the hero's controller answers it.
class TrapPlayerAnswers final : public IEventListener {
public:
    void onEvent(Event* event) override {
        if (EventCollide* c = DynamicCast<EventCollide>(event))
            c->setCollided(collides(*c) ? 1 : 0);
    }
    bool collides(const EventCollide& c) const {
        const Vec2d pos = actor->get2DPos();
        AABB mine;
        circle.calculateAABB(pos, pos, 0.f, mine);
        AABB theirs;
        c.getShape()->calculateAABB(c.getPosition(), c.getPosition(), c.getAngle(), theirs);
        if (!mine.checkOverlap(theirs))
            return false;
        PhysSweepInfo a;
        PhysCollisionSolver::calculateSweepInfo(pos, pos, 0.f, &circle, a);
        PhysSweepInfo b;
        PhysCollisionSolver::calculateSweepInfo(c.getPosition(), c.getPosition(), c.getAngle(), c.getShape(), b);
        PhysContactsContainer contacts;
        PhysCollisionSolver::collide(a, b, contacts);
        return contacts.size() != 0;
    }
    Actor* actor = nullptr;
    PhysShapeCircle circle{0.5f};
};

class TrapGame : public GameManager {
public:
    TrapGame() { initPlayers(); }
    u32 getMaxPlayerCount() const override { return TrapPlayers; }
};

// 50 traps two units apart; the four players stand among them, each near
// every trap (a detect shape as wide as the row) and in none's attack shape.
struct TrapLayer {
    Bor_AIMurkelTrapBehavior_Template trapTpl;
    AIComponent_Template aiTpl;
    std::unique_ptr<TrapGame> game;
    std::vector<Actor*> traps;
    std::vector<AIComponent*> minds;
    std::vector<Actor*> players;
    std::vector<std::unique_ptr<TrapPlayerAnswers>> answers;

    TrapLayer() {
        registerEvents(layer().actors.getEventsFactory());
        trapTpl.m_startsHidden = 1;
        trapTpl.m_detectShape = new PhysShapeBox(Vec2d(100.f, 3.f));
        trapTpl.m_attackShape = new PhysShapeBox(Vec2d(0.4f, 0.4f));
        trapTpl.m_trapIdle = new Bor_AIPerformHitPolylinePunchAction_Template();
        trapTpl.m_trapAttack = new Bor_AIPerformHitPolylinePunchAction_Template();
        aiTpl.m_faction = 1;
        if (!GameManager::instance())
            game.reset(new TrapGame());
        GameManager* g = GameManager::instance();
        for (u32 p = 0; p < TrapPlayers; ++p) {
            Actor* a = new Actor();
            a->setPos(Vec3d(f32(p) * 24.f + 11.f, TrapRowY + 1.5f, 0.f));
            a->onBecomeActive();
            auto answer = std::make_unique<TrapPlayerAnswers>();
            answer->actor = a;
            a->registerEvent(EventCollide::GetClassCRCStatic(), answer.get());
            a->registerEvent(EventQueryIsDead::GetClassCRCStatic(), answer.get());
            if (Player* player = g ? g->getPlayer(p) : nullptr) {
                player->registerActor(a->getRef(), 0, 1, 1);
                player->setActive(1);
                player->setCurrentActor(a->getRef());
            }
            players.push_back(a);
            answers.push_back(std::move(answer));
        }
        for (u32 n = 0; n < TrapCount; ++n) {
            Actor* a = new Actor();
            a->setPos(Vec3d(f32(n) * 2.f, TrapRowY, 0.f));
            a->setWorldInitialPos(a->getPos());
            a->onBecomeActive();
            AIComponent* mind = static_cast<AIComponent*>(aiTpl.createComponent());
            mind->setTemplate(&aiTpl);
            a->addComponent(mind);
            AIBehavior* b = mind->createAiBehavior(&trapTpl);
            mind->onActorLoaded(Pickable::HotReloadType(0));
            mind->setBehavior(b, 0);
            traps.push_back(a);
            minds.push_back(mind);
        }
    }
    ~TrapLayer() {
        for (Actor* a : traps)
            delete a;
        for (Actor* a : players)
            delete a;
    }
    void frame() {
        for (AIComponent* mind : minds)
            mind->Update(Dt);
    }
    // The same queries, bare: each trap asks each player whether he is dead,
    // then collides its detect shape and, when he is near, its attack shape.
    u32 bare() {
        u32 near = 0;
        for (Actor* trap : traps) {
            const Vec2d at = trap->getWorldInitialPos().truncateTo2D();
            for (Actor* player : players) {
                EventQueryIsDead dead;
                player->onEvent(&dead);
                if (dead.getIsDead())
                    continue;
                EventCollide detect;
                detect.setPosition(at);
                detect.setShape(trapTpl.m_detectShape);
                player->onEvent(&detect);
                if (!detect.getCollided())
                    continue;
                ++near;
                EventCollide attack;
                attack.setPosition(at);
                attack.setShape(trapTpl.m_attackShape);
                player->onEvent(&attack);
                near += attack.getCollided() ? 1000u : 0u;
            }
        }
        return near;
    }
    u32 open() const {
        u32 n = 0;
        for (AIComponent* mind : minds)
            if (const Bor_AIMurkelTrapBehavior* b = DynamicCast<Bor_AIMurkelTrapBehavior>(mind->getCurrentBehavior()))
                n += b->getOpenHole() ? 1u : 0u;
        return n;
    }
};

TrapLayer& trapLayer() {
    static TrapLayer* s = [] {
        layer();
        return warmed<TrapLayer>(30);
    }();
    return *s;
}

void BM_MurkelTrapsFrame(benchmark::State& state) {
    installCountingHooks();
    TrapLayer& l = trapLayer();
    measureFrames(state, l, TrapCount);
    state.counters["holes open"] = double(l.open());
}
BENCHMARK(BM_MurkelTrapsFrame)->Unit(benchmark::kMicrosecond);

void BM_MurkelTrapBareQueries(benchmark::State& state) {
    installCountingHooks();
    TrapLayer& l = trapLayer();
    u32 near = 0;
    measureLoop(state, TrapCount, [&] { benchmark::DoNotOptimize(near = l.bare()); });
    state.counters["near"] = double(near);
}
BENCHMARK(BM_MurkelTrapBareQueries)->Unit(benchmark::kMicrosecond);

constexpr u32 SweeperCount = 20;
// The sweepers' row, above the jabbers' and the Skorbos'.
constexpr f32 SweepRowY = 90.f;

// 20 Murkeled walkers, each before a target of its own; each frame its
// front moves a little (back and forth, as a walker's does) and it sweeps
// the quad from the front it took at activation to the front now.
struct SweepLayer {
    StimsManager stims;
    Bor_AIGroundMurkeledBehavior_Template tpl;
    AIComponent_Template aiTpl;
    PhysShapeCircle targetShape{0.5f};
    std::vector<Actor*> targets;
    std::vector<PhysPhantom*> phantoms;
    std::vector<Actor*> actors;
    std::vector<Bor_AIGroundMurkeledBehavior*> sweepers;
    u32 frameIndex = 0;

    SweepLayer() {
        StimsManager::setInstance(&stims);
        PhysWorld& world = layer().world;
        for (u32 n = 0; n < SweeperCount; ++n) {
            const Vec2d at(-Half + 10.f + f32(n) * 12.f, SweepRowY);
            Actor* target = new Actor();
            target->setPos(Vec3d(at.x + 1.f, at.y, 0.f));
            target->onBecomeActive();
            PhysPhantomInitCommonInfo info;
            info.m_pos = Vec2d(at.x + 1.f, at.y);
            info.m_angle = 0.f;
            info.m_owner = target->getRef();
            info.m_shape = &targetShape;
            info.m_group = ECollisionGroup(CollisionGroup_Actor);
            PhysPhantom* phantom = world.allocPhantom(info);
            phantom->updateAABB();
            world.insertPhantom(phantom, 0.f);
            targets.push_back(target);
            phantoms.push_back(phantom);
            Actor* a = new Actor();
            a->setPos(Vec3d(at.x, at.y, 0.f));
            a->onBecomeActive();
            AIComponent* ai = static_cast<AIComponent*>(aiTpl.createComponent());
            ai->setTemplate(&aiTpl);
            a->addComponent(ai);
            AIBehavior* b = ai->createAiBehavior(&tpl);
            ai->onActorLoaded(Pickable::HotReloadType(0));
            ai->setBehavior(b, 0);
            actors.push_back(a);
            sweepers.push_back(DynamicCast<Bor_AIGroundMurkeledBehavior>(b));
        }
    }
    // The front at +0.5 from the walker, moved by up to 0.2.
    f32 offset() const { return 0.05f * f32(frameIndex % 5); }
    void frame() {
        ++frameIndex;
        for (u32 n = 0; n < SweeperCount; ++n) {
            Actor* a = actors[n];
            const Vec2d p = a->get2DPos() + Vec2d(offset(), 0.f);
            sweepers[n]->sendStim(p + Vec2d(0.5f, -0.5f), p + Vec2d(0.5f, 0.5f));
        }
        stims.update(Dt);
    }
    u32 sent() const {
        u32 n = 0;
        for (const Bor_AIGroundMurkeledBehavior* b : sweepers)
            n += b->getStimsSent();
        return n;
    }
};

SweepLayer& sweepLayer() {
    static SweepLayer* s = [] { return warmed<SweepLayer>(30); }();
    return *s;
}

void BM_MurkeledSweepsFrame(benchmark::State& state) {
    installCountingHooks();
    SweepLayer& l = sweepLayer();
    const u32 before = l.sent();
    measureFrames(state, l, SweeperCount);
    state.counters["stims per frame"] = double(l.sent() - before) / double(state.iterations());
}
BENCHMARK(BM_MurkeledSweepsFrame)->Unit(benchmark::kMicrosecond);

// The same quads, stims asked for and sent bare, and the same update.
void BM_MurkeledSweepsBareStims(benchmark::State& state) {
    installCountingHooks();
    SweepLayer& l = sweepLayer();
    PhysShapePolygon quad;
    const Vec2d zero[4] = {Vec2d(), Vec2d(), Vec2d(), Vec2d()};
    quad.setPoints(zero, 4);
    u32 sent = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        ++l.frameIndex;
        for (u32 n = 0; n < SweeperCount; ++n) {
            const Vec2d p = l.actors[n]->get2DPos();
            const Vec2d q = p + Vec2d(l.offset(), 0.f);
            const Vec2d points[4] = {p + Vec2d(0.5f, -0.5f), p + Vec2d(0.5f, 0.5f), q + Vec2d(0.5f, 0.5f),
                                     q + Vec2d(0.5f, -0.5f)};
            quad.setPoints(points, 4);
            if (PunchStim* stim = l.stims.requestStim<PunchStim>(&quad)) {
                stim->setSender(l.actors[n]->getRef());
                stim->setDirection(Vec2d(1.f, 0.f));
                l.stims.sendStim(stim);
                ++sent;
            }
        }
        l.stims.update(Dt);
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * SweeperCount);
    state.counters["allocations"] = double(s_allocations);
    state.counters["stims per frame"] = double(sent) / double(state.iterations());
}
BENCHMARK(BM_MurkeledSweepsBareStims)->Unit(benchmark::kMicrosecond);

// --- hopping Pokkas ----------------------------------------------------------------------

constexpr u32 PokkaCount = 100;
constexpr u32 PokkaPlayers = 4;
// The Pokkas' floor, below the Grumbels'.
constexpr f32 PokkaFloorY = -120.f;
constexpr f32 PokkaEnemyRange = 10.f;

// The animation's end comes at once: each landing ends in its frame and the
// Pokka hops again.
class PokkaBenchAnim final : public AnimatedComponent {
public:
    void setAnim(const StringID&, u32) override {}
    bool isAnimToPlayFinished() const override { return true; }
};

// A player's shape where he stands, as his controller answers the query.
class PokkaPlayerAnswers final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (EventQueryPhysShape* q = DynamicCast<EventQueryPhysShape>(e)) {
            q->setShape(&shape);
            q->setPosition(actor->get2DPos());
            q->setAngle(0.f);
        }
    }
    Actor* actor = nullptr;
    PhysShapeCircle shape{0.5f};
};

// 100 Pokkas 1.7 apart hopping on a floor; the four players stand over the
// row, 5 above the floor (out of reach of the hops), each within 10 of some
// of them.
struct PokkaLayer {
    StickToPolylinePhysComponent_Template moverTpl;
    PhantomComponent_Template phantomTpl;
    Bor_PokkaAIComponent_Template tpl;
    std::unique_ptr<TrapGame> game;
    std::unique_ptr<PolyLine> floor;
    std::vector<Creature> pokkas;
    std::vector<Actor*> players;
    std::vector<std::unique_ptr<PokkaPlayerAnswers>> answers;

    PokkaLayer() {
        registerEvents(layer().actors.getEventsFactory());
        floor.reset(new PolyLine());
        for (int i = 0; i <= 30; ++i)
            floor->addPoint(Vec2d(-Half + f32(i) * (2.f * Half / 30.f), PokkaFloorY));
        floor->forceRecomputeData();
        floor->onAddedToScene(&layer().scene);
        floor->registerPhysic();
        phantomTpl.setShape(new PhysShapeCircle(0.5f));
        phantomTpl.m_collisionFilter = 4;
        auto* hop = new Bor_AIPokkaRoamingBehavior_Template();
        hop->m_enemyRange = PokkaEnemyRange;
        hop->m_jumpHeight = 1.f;
        tpl.m_faction = 1;
        tpl.m_registerToAIManager = 0;
        tpl.m_behavior = hop;
        if (!GameManager::instance())
            game.reset(new TrapGame());
        GameManager* g = GameManager::instance();
        for (u32 p = 0; p < PokkaPlayers; ++p) {
            Actor* a = new Actor();
            a->setPos(Vec3d(-60.f + f32(p) * 40.f, PokkaFloorY + 5.f, 0.f));
            a->onBecomeActive();
            if (AIData* data = layer().ai.addActor(ActorRef(a), DepthRange(0.f)))
                data->m_faction = 0;
            auto answer = std::make_unique<PokkaPlayerAnswers>();
            answer->actor = a;
            a->registerEvent(EventQueryPhysShape::GetClassCRCStatic(), answer.get());
            if (Player* player = g ? g->getPlayer(p) : nullptr) {
                player->registerActor(a->getRef(), 0, 1, 1);
                player->setActive(1);
                player->setCurrentActor(a->getRef());
            }
            players.push_back(a);
            answers.push_back(std::move(answer));
        }
        for (u32 n = 0; n < PokkaCount; ++n) {
            Creature c;
            c.actor = new Actor();
            c.actor->setPos(Vec3d(-85.f + f32(n) * 1.7f, PokkaFloorY + 0.5f, 0.f));
            c.actor->setWorldInitialPos(c.actor->getPos());
            c.actor->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
            c.actor->onBecomeActive();
            zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*c.actor, moverTpl)->forceFindStickEdge();
            c.phantom = zoktest::addLoadedComponent<PhantomComponent>(*c.actor, phantomTpl);
            c.phantom->Update(Dt);
            c.actor->addComponent(new PokkaBenchAnim());
            c.ai = zoktest::addLoadedComponent<Bor_PokkaAIComponent>(*c.actor, tpl);
            pokkas.push_back(c);
        }
    }
    ~PokkaLayer() {
        for (Creature& c : pokkas)
            delete c.actor;
        for (Actor* a : players)
            delete a;
        floor.reset();
    }
    void frame() {
        for (Creature& c : pokkas) {
            c.phantom->Update(Dt);
            c.ai->Update(Dt);
            c.actor->GetComponent<StickToPolylinePhysComponent>()->Update(Dt);
        }
    }
    // The queries alone, between the same phantom and mover steps: the
    // closest enemy within 10 every direction, and a collide of the
    // Pokka's circle with each player's answered shape.
    void bare(u32& found) {
        GameManager* g = GameManager::instance();
        for (Creature& c : pokkas) {
            c.phantom->Update(Dt);
            found += AIUtils::getClosestEnemy(c.actor, 0, PokkaEnemyRange, 1, nullptr, 0) ? 1u : 0u;
            const PhysShapeCircle circle(0.5f);
            const Vec2d at = c.actor->get2DPos();
            PhysSweepInfo mine;
            PhysCollisionSolver::calculateSweepInfo(at, at, c.actor->getAngle(), &circle, mine);
            for (u32 p = 0; g && p < g->getPlayerCount(); ++p) {
                Player* player = g->getPlayer(p);
                Actor* other = player && player->isActive() ? player->getCurrentActorObject() : nullptr;
                if (!other)
                    continue;
                EventQueryPhysShape query;
                query.setSender(c.actor->getRef());
                other->onEvent(&query);
                if (!query.getShape())
                    continue;
                PhysSweepInfo theirs;
                PhysCollisionSolver::calculateSweepInfo(query.getPosition(), query.getPosition(), query.getAngle(),
                                                        query.getShape(), theirs);
                PhysContactsContainer contacts;
                PhysCollisionSolver::collide(mine, theirs, contacts);
                found += contacts.size();
            }
            c.actor->GetComponent<StickToPolylinePhysComponent>()->Update(Dt);
        }
    }
    // The Pokkas that land at least once in the next two seconds (after
    // the measure: they keep hopping).
    u32 landing() {
        std::vector<bool> landed(pokkas.size(), false);
        for (int f = 0; f < 120; ++f) {
            frame();
            for (size_t i = 0; i < pokkas.size(); ++i)
                if (const Bor_AIPokkaRoamingBehavior* hop = DynamicCast<Bor_AIPokkaRoamingBehavior>(
                        static_cast<Bor_PokkaAIComponent*>(pokkas[i].ai)->getFixedBehavior()))
                    landed[i] = landed[i] || hop->getState() == Bor_AIPokkaRoamingBehavior::State_Land;
        }
        u32 n = 0;
        for (bool b : landed)
            n += b ? 1u : 0u;
        return n;
    }
};

PokkaLayer& pokkaLayer() {
    static PokkaLayer* s = [] {
        layer();
        // The faction table is the thrown creatures' (0 and 1 are foes).
        thrownLayer();
        return warmed<PokkaLayer>(120);
    }();
    return *s;
}

void BM_HoppingPokkasFrame(benchmark::State& state) {
    installCountingHooks();
    PokkaLayer& l = pokkaLayer();
    measureFrames(state, l, PokkaCount);
    state.counters["landing"] = double(l.landing());
}
BENCHMARK(BM_HoppingPokkasFrame)->Unit(benchmark::kMicrosecond);

void BM_PokkaBareQueries(benchmark::State& state) {
    installCountingHooks();
    PokkaLayer& l = pokkaLayer();
    u32 found = 0;
    measureLoop(state, PokkaCount, [&] { l.bare(found); });
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_PokkaBareQueries)->Unit(benchmark::kMicrosecond);

// --- roaming fruits ---------------------------------------------------------------------

constexpr u32 FruitCount = 100;
constexpr f32 FruitRowY = -160.f; // below the traps' row

// A player's shape as the fruits ask for it: his circle where he stands.
class FruitPlayerShape final : public IEventListener {
public:
    void onEvent(Event* event) override {
        if (EventQueryPhysShape* q = DynamicCast<EventQueryPhysShape>(event)) {
            q->setShape(&circle);
            q->setPosition(actor->get2DPos());
        }
    }
    Actor* actor = nullptr;
    PhysShapeCircle circle{0.5f};
};

// 100 fruits bouncing along a floor on their roam (each a fruit mind, a
// mover and a phantom), the traps' four players answering their shapes.
struct FruitLayer {
    StickToPolylinePhysComponent_Template moverTpl;
    PhantomComponent_Template phantomTpl;
    Bor_FruitAIComponent_Template fruitTpl;
    std::unique_ptr<PolyLine> floor;
    std::vector<Actor*> fruits;
    std::vector<Bor_FruitAIComponent*> minds;
    std::vector<StickToPolylinePhysComponent*> movers;
    std::vector<PhantomComponent*> phantoms;
    std::vector<std::unique_ptr<FruitPlayerShape>> shapes;

    FruitLayer() {
        for (Actor* player : trapLayer().players) {
            auto shape = std::make_unique<FruitPlayerShape>();
            shape->actor = player;
            player->registerEvent(EventQueryPhysShape::GetClassCRCStatic(), shape.get());
            shapes.push_back(std::move(shape));
        }
        floor.reset(new PolyLine());
        for (int i = 0; i <= 30; ++i)
            floor->addPoint(Vec2d(-Half + f32(i) * (2.f * Half / 30.f), FruitRowY));
        floor->forceRecomputeData();
        floor->onAddedToScene(&layer().scene);
        floor->registerPhysic();
        phantomTpl.setShape(new PhysShapeCircle(0.4f));
        phantomTpl.m_collisionFilter = 4;
        auto* roam = Bor_AIFruitRoamingBehavior_Template::CreateNewObjectStatic();
        roam->m_initialSpeed = Vec2d(1.f, 0.f);
        roam->m_flatBounceSideSpeed = 1.f;
        fruitTpl.m_faction = 1;
        fruitTpl.m_roamBehavior = roam;
        fruitTpl.m_deathBehavior = new WalkBehavior_Template();
        for (u32 n = 0; n < FruitCount; ++n) {
            Actor* a = new Actor();
            a->setPos(Vec3d(-Half + 5.f + f32(n) * 2.9f, FruitRowY + 0.6f + f32(n % 3) * 0.3f, 0.f));
            a->setWorldInitialPos(a->getPos());
            a->setWorldInitialScale(Vec2d(1.f, 1.f));
            a->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
            a->onBecomeActive();
            movers.push_back(zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*a, moverTpl));
            PhantomComponent* phantom = zoktest::addLoadedComponent<PhantomComponent>(*a, phantomTpl);
            phantom->Update(Dt);
            phantoms.push_back(phantom);
            minds.push_back(zoktest::addLoadedComponent<Bor_FruitAIComponent>(*a, fruitTpl));
            fruits.push_back(a);
        }
    }
    ~FruitLayer() {
        for (Actor* a : fruits)
            delete a;
        floor.reset();
    }
    void frame() {
        for (u32 n = 0; n < FruitCount; ++n) {
            movers[n]->Update(Dt);
            phantoms[n]->Update(Dt);
            minds[n]->Update(Dt);
        }
    }
    // The same frame's queries, bare: the movers, the swim and death
    // regions, the squash test, the phantom collide and each player's shape
    // and collide.
    u32 bare() {
        u32 found = 0;
        PhysContactsContainer contacts;
        for (u32 n = 0; n < FruitCount; ++n) {
            movers[n]->Update(Dt);
            phantoms[n]->Update(Dt);
            Actor* a = fruits[n];
            const Vec2d p = a->get2DPos();
            const DepthRange depth(a->getDepth());
            found += AIUtils::getPolylineRegion(depth, StringID(0x4B05AAA2u), p) ? 1u : 0u;
            found += AIUtils::getPolylineRegion(depth, StringID("DEATH"), p) ? 1u : 0u;
            const f32 r = movers[n]->getRadius();
            found += Bor_AIUtils::getSquashingPolyline(a, movers[n]->getStickedPolylineRef(),
                                                       movers[n]->getStickedEdge(), r, r * 0.8f)
                         ? 1u
                         : 0u;
            contacts.clear();
            layer().world.collidePhantoms(p, p, a->getAngle(), phantoms[n]->getCurrentShape(), 0.f, 6, contacts);
            found += contacts.size();
            PhysSweepInfo mine;
            PhysCollisionSolver::calculateSweepInfo(p, p, a->getAngle(), phantoms[n]->getCurrentShape(), mine);
            for (Actor* player : trapLayer().players) {
                EventQueryPhysShape q;
                player->onEvent(&q);
                if (!q.getShape())
                    continue;
                PhysSweepInfo theirs;
                PhysCollisionSolver::calculateSweepInfo(q.getPosition(), q.getPosition(), 0.f, q.getShape(), theirs);
                PhysContactsContainer hits;
                PhysCollisionSolver::collide(mine, theirs, hits);
                found += hits.size();
            }
        }
        return found;
    }
    u32 roaming() const {
        u32 n = 0;
        for (const Bor_FruitAIComponent* m : minds)
            n += m->getCurrentBehavior() == m->getRoamBehavior() ? 1u : 0u;
        return n;
    }
    u32 dead() const {
        u32 n = 0;
        for (const Bor_FruitAIComponent* m : minds)
            n += m->isDying() ? 1u : 0u;
        return n;
    }
};

FruitLayer& fruitLayer() {
    static FruitLayer* s = [] {
        layer();
        trapLayer();
        return warmed<FruitLayer>(60);
    }();
    return *s;
}

void BM_RoamingFruitsFrame(benchmark::State& state) {
    installCountingHooks();
    FruitLayer& l = fruitLayer();
    measureFrames(state, l, FruitCount);
    state.counters["roaming"] = double(l.roaming());
    state.counters["dead"] = double(l.dead());
}
BENCHMARK(BM_RoamingFruitsFrame)->Unit(benchmark::kMicrosecond);

void BM_FruitBareQueries(benchmark::State& state) {
    installCountingHooks();
    FruitLayer& l = fruitLayer();
    u32 found = 0;
    measureLoop(state, FruitCount, [&] { benchmark::DoNotOptimize(found = l.bare()); });
    state.counters["found"] = double(found);
}
BENCHMARK(BM_FruitBareQueries)->Unit(benchmark::kMicrosecond);

constexpr u32 BlowFishCount = 50;
constexpr u32 BlowFishCrowd = 15;
constexpr f32 BlowFishRowY = 160.f; // above every other layer's actors

// 50 blow fish eight units apart, each inflated in a crowd of 15 actors
// whose bodies it touches (the trap layer's players keep them inflated: a
// notice as wide as the level). Each fish's frame: one phantom collide of
// its inflated circle, the contacts grouped by actor in its fixed table, the
// re-hit memory aged in place and a punch to each actor out of it; then,
// without a tween, the drift: a second collide, home and apart from its
// faction's fish.
struct BlowFishLayer {
    Bor_AIBlowFishBehavior_Template fishTpl;
    Bor_FixedAIComponent_Template aiTpl;
    PhantomComponent_Template bodyTpl;
    PhysShapeCircle crowdShape{0.3f};
    std::vector<Actor*> fish;
    std::vector<PhantomComponent*> bodies;
    std::vector<Bor_FixedAIComponent*> minds;
    std::vector<Actor*> crowd;
    std::vector<PhysPhantom*> crowdBodies;

    static AIIdleAction_Template* hold() {
        auto* a = AIIdleAction_Template::CreateNewObjectStatic();
        a->m_minDuration = 1000.f;
        a->m_maxDuration = 1000.f;
        return a;
    }
    BlowFishLayer() {
        registerEvents(layer().actors.getEventsFactory());
        fishTpl.m_idleAction = hold();
        fishTpl.m_detectAction = hold();
        fishTpl.m_inflatedIdleAction = hold();
        fishTpl.m_inflateAction = hold();
        fishTpl.m_deflateAction = hold();
        fishTpl.m_detectRange = 1.0e6f;
        fishTpl.m_inflateRange = 1.0e6f;
        fishTpl.m_inflateDuration = 0.25f;
        fishTpl.m_inflatedScale = 3.f;
        aiTpl.m_faction = 1;
        aiTpl.m_behavior = &fishTpl;
        bodyTpl.setShape(new PhysShapeCircle(0.5f));
        bodyTpl.m_collisionFilter = 4;
        for (u32 n = 0; n < BlowFishCount; ++n) {
            const Vec2d at(-Half + 5.f + f32(n) * 8.f, BlowFishRowY);
            Actor* a = new Actor();
            a->setPos(Vec3d(at.x, at.y, 0.f));
            a->setWorldInitialPos(a->getPos());
            PhantomComponent* body = zoktest::addLoadedComponent<PhantomComponent>(*a, bodyTpl);
            a->onBecomeActive();
            body->Update(Dt);
            fish.push_back(a);
            bodies.push_back(body);
            minds.push_back(zoktest::addLoadedComponent<Bor_FixedAIComponent>(*a, aiTpl));
            // Its crowd on a ring inside its inflated body (1.5).
            for (u32 k = 0; k < BlowFishCrowd; ++k) {
                const f32 angle = f32(k) * (6.2831853f / f32(BlowFishCrowd));
                const Vec2d p = at + Vec2d(std::cos(angle), std::sin(angle)) * 1.2f;
                Actor* c = new Actor();
                c->setPos(Vec3d(p.x, p.y, 0.f));
                c->onBecomeActive();
                PhysPhantomInitCommonInfo info;
                info.m_pos = p;
                info.m_owner = c->getRef();
                info.m_shape = &crowdShape;
                info.m_group = ECollisionGroup(4);
                PhysPhantom* ph = layer().world.allocPhantom(info);
                ph->updateAABB();
                layer().world.insertPhantom(ph, 0.f);
                crowd.push_back(c);
                crowdBodies.push_back(ph);
            }
        }
    }
    ~BlowFishLayer() {
        for (PhysPhantom* ph : crowdBodies) {
            layer().world.removePhantom(ph);
            layer().world.deallocPhantom(ph);
        }
        for (Actor* a : crowd)
            delete a;
        for (Actor* a : fish)
            delete a;
    }
    void frame() {
        for (u32 n = 0; n < BlowFishCount; ++n) {
            bodies[n]->Update(Dt);
            minds[n]->Update(Dt);
        }
    }
    const Bor_AIBlowFishBehavior* behaviorOf(u32 n) const {
        return DynamicCast<Bor_AIBlowFishBehavior>(minds[n]->getFixedBehavior());
    }
    u32 inflated() const {
        u32 n = 0;
        for (u32 i = 0; i < BlowFishCount; ++i)
            if (const Bor_AIBlowFishBehavior* b = behaviorOf(i))
                n += b->getCurrentAction() == b->getInflatedIdleAction() ? 1u : 0u;
        return n;
    }
    u32 hits() const {
        u32 n = 0;
        for (u32 i = 0; i < BlowFishCount; ++i)
            if (const Bor_AIBlowFishBehavior* b = behaviorOf(i))
                n += b->getHitsDelivered();
        return n;
    }
};

BlowFishLayer& blowFishLayer() {
    static BlowFishLayer* s = [] {
        layer();
        trapLayer(); // its players keep the fish inflated
        BlowFishLayer* made = warmed<BlowFishLayer>(30);
        // The inflated bodies' bounds sorted into the broad phase.
        layer().world.update(Dt);
        for (int i = 0; i < 30; ++i)
            made->frame();
        return made;
    }();
    return *s;
}

void BM_InflatedBlowFishFrame(benchmark::State& state) {
    installCountingHooks();
    BlowFishLayer& l = blowFishLayer();
    const u32 before = l.hits();
    measureFrames(state, l, BlowFishCount);
    state.counters["inflated"] = double(l.inflated());
    state.counters["hits per frame"] = double(l.hits() - before) / double(state.iterations());
}
BENCHMARK(BM_InflatedBlowFishFrame)->Unit(benchmark::kMicrosecond);

// The same fish's bare collidePhantoms calls: their inflated circles where
// they float, against the phantoms of the stims' filter (the touch query),
// then of the drift's (the fish drift apart from their own faction's: with
// no tween that query runs every frame too).
void BM_InflatedBlowFishBareCollides(benchmark::State& state) {
    installCountingHooks();
    BlowFishLayer& l = blowFishLayer();
    PhysContactsContainer contacts;
    u32 found = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        found = 0;
        for (u32 n = 0; n < BlowFishCount; ++n) {
            const Vec2d p = l.fish[n]->get2DPos();
            const PhysShape* circle = l.bodies[n]->getScaledDefaultShape();
            contacts.clear();
            layer().world.collidePhantoms(p, p, 0.f, circle, 0.f, ECollisionFilter(Bor_AIBlowFishBehavior::StimFilter),
                                          contacts);
            found += contacts.size();
            contacts.clear();
            layer().world.collidePhantoms(p, p, 0.f, circle, 0.f, ECollisionFilter(Bor_AIBlowFishBehavior::DriftFilter),
                                          contacts);
            found += contacts.size();
        }
        benchmark::DoNotOptimize(found);
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * BlowFishCount);
    state.counters["allocations"] = double(s_allocations);
    state.counters["contacts"] = double(found);
}
BENCHMARK(BM_InflatedBlowFishBareCollides)->Unit(benchmark::kMicrosecond);

// --- Big Mama's eyes ----------------------------------------------------------------------

// 50 thrown eyes in flight (the launch drawn at load, no animation to end
// them): the game AI base's step, then gravity, the move and the spin.
constexpr u32 EyeCount = 50;

struct EyesLayer {
    Bor_MamaEyesAIComponent_Template eyeTpl;
    std::vector<Actor*> actors;
    std::vector<Bor_MamaEyesAIComponent*> eyes;

    EyesLayer() {
        Seeder::resetShared(0);
        for (u32 n = 0; n < EyeCount; ++n) {
            Actor* a = new Actor();
            a->setPos(Vec3d(f32(n) * 0.5f, 10.f, 0.f));
            a->onBecomeActive();
            eyes.push_back(zoktest::addLoadedComponent<Bor_MamaEyesAIComponent>(*a, eyeTpl));
            actors.push_back(a);
        }
    }
    void frame() {
        for (Bor_MamaEyesAIComponent* e : eyes)
            e->Update(Dt);
    }
};

EyesLayer& eyesLayer() {
    static EyesLayer* s = [] {
        layer();
        return warmed<EyesLayer>(30);
    }();
    return *s;
}

void BM_MamaEyesFrame(benchmark::State& state) {
    installCountingHooks();
    measureFrames(state, eyesLayer(), EyeCount);
}
BENCHMARK(BM_MamaEyesFrame)->Unit(benchmark::kMicrosecond);

// The same flight as a plain loop over the same positions and velocities.
void BM_MamaEyesPlainBallistic(benchmark::State& state) {
    installCountingHooks();
    EyesLayer& l = eyesLayer();
    std::vector<Vec3d> pos, vel;
    std::vector<f32> angle, spin;
    for (u32 n = 0; n < EyeCount; ++n) {
        pos.push_back(l.actors[n]->getPos());
        vel.push_back(l.eyes[n]->getVelocity());
        angle.push_back(l.actors[n]->getAngle());
        spin.push_back(l.eyes[n]->getSpin());
    }
    const f32 gravity = l.eyeTpl.m_gravity;
    measureLoop(state, EyeCount, [&] {
        for (u32 n = 0; n < EyeCount; ++n) {
            vel[n].y += gravity * Dt;
            pos[n] = Vec3d(pos[n].x + vel[n].x * Dt, pos[n].y + vel[n].y * Dt, pos[n].z + vel[n].z * Dt);
            angle[n] += spin[n] * Dt;
        }
        benchmark::DoNotOptimize(pos.data());
        benchmark::DoNotOptimize(angle.data());
    });
}
BENCHMARK(BM_MamaEyesPlainBallistic)->Unit(benchmark::kMicrosecond);

// The game AI base's step alone on the same 50 eyes (the gravity query and
// the materials every AI component pays): what the eye adds is the rest.
void BM_MamaEyesBaseStepOnly(benchmark::State& state) {
    installCountingHooks();
    EyesLayer& l = eyesLayer();
    measureLoop(state, EyeCount, [&l] {
        for (Bor_MamaEyesAIComponent* e : l.eyes)
            e->Bor_AIComponent::Update(Dt);
    });
}
BENCHMARK(BM_MamaEyesBaseStepOnly)->Unit(benchmark::kMicrosecond);

// --- the bird boss's pawns ----------------------------------------------------------------

// 60 eggs and birds in flight (lifetimes and a floor that never end them):
// the game AI base's step, the walk of the detector's actors (two, neither
// struck: a pawn's own side while it is alive), drag (of factor 0),
// gravity, the move and the spin.
constexpr u32 PawnCount = 60;

struct PawnsLayer {
    Bor_BossBirdPawnAIComponent_Template pawnTpl;
    std::vector<Actor*> actors;
    std::vector<Bor_BossBirdPawnAIComponent*> pawns;
    Actor near0, near1;

    PawnsLayer() {
        Seeder::resetShared(0);
        pawnTpl.m_lifetime = 1e9f;
        pawnTpl.m_floorHalfWidth = 0.f;
        pawnTpl.m_launchVelocity = Vec2d(3.f, 2.f);
        pawnTpl.m_spinRange = 2.f;
        // No drag: over the benchmark's millions of frames a drag would take
        // the x speeds down into denormal floats, each step then some
        // hundred cycles slower, where a pawn of the game (ten seconds of
        // life at most) never goes; the drag step runs all the same.
        pawnTpl.m_drag = 0.f;
        for (u32 n = 0; n < PawnCount; ++n) {
            Actor* a = new Actor();
            a->setPos(Vec3d(f32(n) * 0.5f, 10.f, 0.f));
            a->onBecomeActive();
            auto* detector = new ShapeDetectorComponent();
            a->addComponent(detector);
            detector->getActorsInside().push_back(ActorRef(&near0));
            detector->getActorsInside().push_back(ActorRef(&near1));
            pawns.push_back(zoktest::addLoadedComponent<Bor_BossBirdPawnAIComponent>(*a, pawnTpl));
            actors.push_back(a);
        }
    }
    void frame() {
        for (Bor_BossBirdPawnAIComponent* p : pawns)
            p->Update(Dt);
    }
};

PawnsLayer& pawnsLayer() {
    static PawnsLayer* s = [] {
        layer();
        return warmed<PawnsLayer>(30);
    }();
    return *s;
}

// --- pieced enemies ---------------------------------------------------------

constexpr u32 TurretCount = 20;
constexpr u32 TurretPieces = 4;
constexpr u32 ShipCount = 5;
constexpr u32 ShipChildren = 6;

// The depth of the pieced enemies, a layer of the AI registry of their own.
// Every other layer of this program files its actors at depth 0 and keeps
// them filed once its cases are over: by this case, a whole run has some
// 1,800 records there, 1,200 of them enemies of the turrets' faction, and
// each turret's enemy search (one walk of its layer's records) would go
// through them all, some 70 times the frame's own work.
constexpr f32 PiecesDepth = 5.f;

// 20 turrets of 4 bound armour pieces and 5 pirate ships of 6 bound
// cannons, every child a piece; no enemy in reach, so a turret watches.
struct PiecesLayer {
    // The turrets' and ships' faction (1) takes faction 0 for its enemies,
    // a table of the layer's own: without one the enemy searches end before
    // their walk (a case run alone), with another case's they would follow
    // that case's relations.
    FactionManager factions;
    Bor_ShooterTurretAIComponent_Template turretTpl;
    Bor_ShooterPirateShipAIComponent_Template shipTpl;
    std::vector<Actor*> mains;
    std::vector<Actor*> children;
    std::vector<Bor_ShooterTurretAIComponent*> turrets;
    std::vector<Bor_ShooterPirateShipAIComponent*> ships;

    PiecesLayer() {
        registerEvents(layer().actors.getEventsFactory());
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(2);
        const u32 foe = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        for (u32 a = 0; a < 2; ++a)
            for (u32 b = 0; b < 2; ++b)
                rows[a].m_relations.push_back(a == b ? 0u : foe);
        factions.setRelations(rows);
        Bor_PieceData armour;
        armour.m_actorFile = Path("actors/armour.act");
        turretTpl.m_pieces.push_back(armour);
        turretTpl.m_faction = 1;
        Bor_PieceData cannon;
        cannon.m_actorFile = Path("actors/cannon.act");
        shipTpl.m_pieces.push_back(cannon);
        shipTpl.m_faction = 1;
        for (u32 n = 0; n < TurretCount + ShipCount; ++n) {
            const bool turret = n < TurretCount;
            Actor* main = new Actor();
            main->setPos(Vec3d(f32(n) * 6.f, 40.f, 0.f));
            // An actor without a template keeps its depth through setPos.
            main->Pickable::setDepth(PiecesDepth);
            main->setTemplatePath(Path(turret ? "actors/turret.act" : "actors/ship.act"));
            main->onBecomeActive();
            mains.push_back(main);
            for (u32 c = 0; c < (turret ? TurretPieces : ShipChildren); ++c) {
                Actor* child = new Actor();
                child->setPos(Vec3d(f32(n) * 6.f + f32(c) * 0.5f, 40.f, 0.f));
                child->Pickable::setDepth(PiecesDepth);
                child->setTemplatePath(Path(turret ? "actors/armour.act" : "actors/cannon.act"));
                child->onBecomeActive();
                child->createParentBind(0, main, ActorBind::Root, 0, 1, 0, 0);
                bool listed = false;
                for (const ObjectRef& r : main->getBindHandler().getChildren())
                    listed = listed || r == child->getRef();
                if (!listed)
                    main->getBindHandler().addChild(child);
                children.push_back(child);
            }
            if (turret) {
                Bor_ShooterTurretAIComponent* t = new Bor_ShooterTurretAIComponent();
                t->setTemplate(&turretTpl);
                main->addComponent(t);
                t->onActorLoaded(Pickable::HotReloadType(0));
                t->onBecomeActive();
                turrets.push_back(t);
            } else {
                Bor_ShooterPirateShipAIComponent* s = new Bor_ShooterPirateShipAIComponent();
                s->setTemplate(&shipTpl);
                main->addComponent(s);
                s->onActorLoaded(Pickable::HotReloadType(0));
                s->onBecomeActive();
                ships.push_back(s);
            }
        }
    }
    void frame() {
        for (Bor_ShooterTurretAIComponent* t : turrets)
            t->Update(Dt);
        for (Bor_ShooterPirateShipAIComponent* s : ships)
            s->Update(Dt);
    }
};

PiecesLayer& piecesLayer() {
    static PiecesLayer* s = [] {
        layer();
        return warmed<PiecesLayer>(30);
    }();
    return *s;
}

void BM_BirdPawnsFrame(benchmark::State& state) {
    installCountingHooks();
    measureFrames(state, pawnsLayer(), PawnCount);
}
BENCHMARK(BM_BirdPawnsFrame)->Unit(benchmark::kMicrosecond);

// The same flight as a plain loop over the same positions and velocities.
void BM_BirdPawnsPlainBallistic(benchmark::State& state) {
    installCountingHooks();
    PawnsLayer& l = pawnsLayer();
    std::vector<Vec3d> pos;
    std::vector<Vec2d> vel;
    std::vector<f32> angle, spin;
    for (u32 n = 0; n < PawnCount; ++n) {
        pos.push_back(l.actors[n]->getPos());
        vel.push_back(l.pawns[n]->getVelocity());
        angle.push_back(l.actors[n]->getAngle());
        spin.push_back(l.pawns[n]->getSpin());
    }
    const f32 gravity = l.pawnTpl.m_gravity, drag = l.pawnTpl.m_drag;
    measureLoop(state, PawnCount, [&] {
        for (u32 n = 0; n < PawnCount; ++n) {
            vel[n].x += (0.f - vel[n].x) * (Dt * drag);
            vel[n].y += gravity * Dt;
            pos[n] = Vec3d(pos[n].x + vel[n].x * Dt, pos[n].y + vel[n].y * Dt, pos[n].z);
            angle[n] += spin[n] * Dt;
        }
        benchmark::DoNotOptimize(pos.data());
        benchmark::DoNotOptimize(angle.data());
    });
}
BENCHMARK(BM_BirdPawnsPlainBallistic)->Unit(benchmark::kMicrosecond);

// The game AI base's step alone on the same 60 pawns.
void BM_BirdPawnsBaseStepOnly(benchmark::State& state) {
    installCountingHooks();
    PawnsLayer& l = pawnsLayer();
    measureLoop(state, PawnCount, [&l] {
        for (Bor_BossBirdPawnAIComponent* p : l.pawns)
            p->Bor_AIComponent::Update(Dt);
    });
}
BENCHMARK(BM_BirdPawnsBaseStepOnly)->Unit(benchmark::kMicrosecond);

// The queries of the pawns' detector walk alone: each detected reference
// resolved, its faction asked of the AI manager and the pawn's interaction
// with it of the faction table, as the pawn does before it decides a hit.
void BM_BirdPawnsBareDetectorWalk(benchmark::State& state) {
    installCountingHooks();
    PawnsLayer& l = pawnsLayer();
    const u32 faction = l.pawnTpl.m_pawnFaction;
    measureLoop(state, PawnCount, [&l, faction] {
        u32 struck = 0;
        for (Actor* a : l.actors)
            if (const ShapeDetectorComponent* detector = a->GetComponent<ShapeDetectorComponent>()) {
                const DetectedActorList& inside = detector->getActorsInside();
                for (u32 i = 0; i < inside.size(); ++i)
                    if (Actor* other = inside[i].getActor())
                        struck += AIUtils::isTarget(faction, AIUtils::getFaction(other)) ? 1u : 0u;
            }
        benchmark::DoNotOptimize(struck);
    });
}
BENCHMARK(BM_BirdPawnsBareDetectorWalk)->Unit(benchmark::kMicrosecond);

// The 25 pieced enemies' frames: the pending-unbind flush and the walk of
// the piece records, the turret's watch, the ship's blend.
void BM_PiecedEnemiesFrame(benchmark::State& state) {
    installCountingHooks();
    PiecesLayer& l = piecesLayer();
    measureFrames(state, l, TurretCount + ShipCount);
    state.counters["pieces"] = double(l.children.size());
    size_t recorded = 0;
    for (Bor_ShooterTurretAIComponent* t : l.turrets)
        recorded += t->getPieces().size();
    for (Bor_ShooterPirateShipAIComponent* s : l.ships)
        recorded += s->getPieces().size();
    state.counters["recorded"] = double(recorded);
    // The AI registry's records the turrets' enemy searches walk: the 25
    // mains alone, whatever the cases before this one filed.
    state.counters["layer_records"] = double(layer().ai.getActorCount(DepthRange(PiecesDepth)));
}
BENCHMARK(BM_PiecedEnemiesFrame)->Unit(benchmark::kMicrosecond);

// The game AI base's step alone on the same 25 (the gravity query every AI
// component pays).
void BM_PiecedEnemiesBaseStepOnly(benchmark::State& state) {
    installCountingHooks();
    PiecesLayer& l = piecesLayer();
    measureLoop(state, TurretCount + ShipCount, [&l] {
        for (Bor_ShooterTurretAIComponent* t : l.turrets)
            t->Bor_AIComponent::Update(Dt);
        for (Bor_ShooterPirateShipAIComponent* s : l.ships)
            s->Bor_AIComponent::Update(Dt);
    });
}
BENCHMARK(BM_PiecedEnemiesBaseStepOnly)->Unit(benchmark::kMicrosecond);

// The bare walk of the same bind children: the base step, then each main
// actor's children resolved and their bind records looked at.
void BM_PiecedEnemiesBareWalk(benchmark::State& state) {
    installCountingHooks();
    PiecesLayer& l = piecesLayer();
    measureLoop(state, TurretCount + ShipCount, [&l] {
        for (Bor_ShooterTurretAIComponent* t : l.turrets)
            t->Bor_AIComponent::Update(Dt);
        for (Bor_ShooterPirateShipAIComponent* s : l.ships)
            s->Bor_AIComponent::Update(Dt);
        u32 bound = 0;
        for (Actor* main : l.mains) {
            main->getBinding()->forceRemovePending();
            for (const ObjectRef& r : main->getBindHandler().getChildren())
                if (Actor* child = AIUtils::getActor(r))
                    if (const ActorBind* bind = child->getParentBind())
                        bound += bind->isRuntimeDisabled() ? 0u : 1u;
        }
        benchmark::DoNotOptimize(bound);
    });
}
BENCHMARK(BM_PiecedEnemiesBareWalk)->Unit(benchmark::kMicrosecond);
// --- the guardian moray in the water -----------------------------------------

constexpr u32 MorayParts = 12;

// The head at the origin, its parts in a row to its right on a wave that
// crosses the surface (y 0) of the pool under them, the tail pointing on.
struct GardianWaterLayer {
    Bor_ShooterGardianMoray_Template tpl;
    AnimSkeleton skeleton;
    RegionsManager regions;
    Frise frieze;
    std::unique_ptr<PolyLine> pool;
    std::unique_ptr<Actor> head;
    std::vector<std::unique_ptr<Actor>> parts;
    Bor_ShooterGardianMoray* moray = nullptr;
    // The plain loop's points: the chain's ends and each segment's widths.
    std::vector<Vec2d> starts, ends;
    std::vector<f32> halfA, halfB;

    GardianWaterLayer() {
        skeleton.addBone(StringID("body"), -1);
        pool.reset(new PolyLine());
        for (const Vec2d& v :
             {Vec2d(-5.f, -6.f), Vec2d(20.f, -6.f), Vec2d(20.f, 0.f), Vec2d(-5.f, 0.f), Vec2d(-5.f, -6.f)})
            pool->addPoint(v);
        pool->setLoop(1);
        pool->forceRecomputeData();
        pool->setOwnerFrise(&frieze);
        regions.addRegion(pool->getRef(), StringID(Bor_ShooterGardianMoray::WaterRegionType), DepthRange(0.f));
        for (u32 i = 0; i < MorayParts; ++i) {
            auto* p = new Bor_ShooterGardianMorayBodyPart_Template();
            p->m_length = 1.f;
            tpl.m_parts.push_back(p);
        }
        tpl.m_bodyWidth = 1.f;
        tpl.m_tobbonWidth = 0.25f;
        tpl.m_headWidth = 1.f;
        tpl.m_tailWidth = 1.f;
        tpl.onTemplateLoaded();
        head.reset(new Actor());
        head->setPos(Vec3d(0.f, 0.6f, 0.f));
        moray = zoktest::addLoadedComponent<Bor_ShooterGardianMoray>(*head, tpl);
        for (u32 i = 0; i < MorayParts; ++i) {
            parts.emplace_back(new Actor());
            Actor* a = parts.back().get();
            a->setPos(Vec3d(f32(i + 1), 1.2f * std::sin(0.9f * f32(i + 1)), 0.f));
            a->setAngle(-1.5f * MTH_PI);
            auto* light = new AnimLightComponent();
            a->addComponent(light);
            light->setActor(a);
            light->setSkeleton(&skeleton);
            light->setLoaded(1);
            auto* part = static_cast<BodyPart*>(moray->getLivePart(i));
            part->m_renderKind = BodyPartRender_Actor;
            part->m_actorRenderer.setSpawnedActor(a->getRef());
            part->m_actorRenderer.validate();
        }
        // The same chain for the plain loop.
        const f32 nose = tpl.m_noseLength;
        starts.push_back(Vec2d(0.f, 0.6f + nose));
        ends.push_back(Vec2d(0.f, 0.6f));
        halfA.push_back(0.5f * tpl.m_headWidth);
        halfB.push_back(0.5f * tpl.m_headWidth);
        Vec2d at(0.f, 0.6f);
        for (u32 i = 0; i + 1 < MorayParts; ++i) {
            const Vec2d next = parts[i + 1]->get2DPos();
            starts.push_back(at);
            ends.push_back(next);
            halfA.push_back(0.5f * tpl.m_bodyWidth + tpl.m_tobbonWidth);
            halfB.push_back(0.5f * tpl.m_bodyWidth + tpl.m_tobbonWidth);
            at = next;
        }
        starts.push_back(at);
        ends.push_back(at + Vec2d(tpl.m_tailLength, 0.f));
        halfA.push_back(0.5f * tpl.m_tailWidth);
        halfB.push_back(0.5f * tpl.m_tailWidth);
    }
    ~GardianWaterLayer() {
        head.reset();
        parts.clear();
    }
    void frame() { moray->updateWaterStep(Dt); }
};

GardianWaterLayer& gardianWaterLayer() {
    static GardianWaterLayer* s = [] {
        layer();
        return warmed<GardianWaterLayer>(30);
    }();
    return *s;
}

void BM_GardianMorayWaterFrame(benchmark::State& state) {
    installCountingHooks();
    GardianWaterLayer& l = gardianWaterLayer();
    measureLoop(state, MorayParts, [&l] { l.frame(); });
    state.counters["waves"] = double(l.moray->getSplashEventsSent());
}
BENCHMARK(BM_GardianMorayWaterFrame)->Unit(benchmark::kMicrosecond);

// The same 26 tests, each segment along itself and across its width
// against a surface line under it pushed 1 outward at each end.
void BM_GardianMorayPlainSegmentTests(benchmark::State& state) {
    installCountingHooks();
    GardianWaterLayer& l = gardianWaterLayer();
    measureLoop(state, MorayParts, [&l] {
        u32 cuts = 0;
        for (size_t i = 0; i < l.starts.size(); ++i) {
            const Vec2d p = l.starts[i];
            const Vec2d e = l.ends[i];
            const f32 push = p.x <= e.x ? 1.f : -1.f;
            Vec2d x;
            cuts += Segment_Segment(p, e, Vec2d(p.x - push, 0.f), Vec2d(e.x + push, 0.f), x) ? 1u : 0u;
            const Vec2d v = e - p;
            const f32 sq = v.sqrnorm();
            const Vec2d d = sq > 1e-10f ? v * (1.f / std::sqrt(sq)) : Vec2d();
            const Vec2d n(-d.y, d.x);
            const Vec2d m = p + v * 0.5f;
            const Vec2d c1 = m + n * l.halfA[i];
            const Vec2d c2 = m - n * l.halfB[i];
            const f32 across = c1.x <= c2.x ? 1.f : -1.f;
            cuts += Segment_Segment(c1, c2, Vec2d(c1.x - across, 0.f), Vec2d(c2.x + across, 0.f), x) ? 1u : 0u;
        }
        benchmark::DoNotOptimize(cuts);
    });
}
BENCHMARK(BM_GardianMorayPlainSegmentTests)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
