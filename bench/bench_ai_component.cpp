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
// And 50 creatures striking continuously with a polyline punch against 10
// targets (the shape and aim taken from the polyline each frame, one
// phantom query each, the hits spared for the re-hit delay) beside the same
// 50 polygon queries made bare. Goal: within 1.5x; no allocation per warm
// frame (the re-hit array and the contact lists are fixed).
//
// And 20 Murkeled walkers sweeping their fronts over a line of 20 targets
// (each frame one quad and one punch stim each through the stims manager,
// then the manager's update delivering them) beside the bare requestStim
// and sendStim calls for the same quads and the same update. Goal: within
// 1.5x; no allocation per warm frame (the behaviour refills its one
// four-point shape).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/AABB.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/enemies/Bor_AIGroundMurkeledBehavior.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/hazards/Bor_BreakableCageComponent.h"
#include "game/hazards/Bor_DispenserComponent.h"
#include "game/procedural/Bor_BreakableAIComponent.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIRoamingBehavior.h"
#include "gameplay/ai/AISimplePlayAnimBehavior.h"
#include "gameplay/ai/AIUTurnAction.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/ai/GenericAIComponent.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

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
    static AILayer* s = [] {
        AILayer* made = new AILayer();
        for (int i = 0; i < 30; ++i)
            made->frame();
        return made;
    }();
    return *s;
}

void BM_AIFrame(benchmark::State& state) {
    installCountingHooks();
    AILayer& l = layer();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        l.frame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Walkers);
    state.counters["allocations"] = double(s_allocations);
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
        ThrownLayer* made = new ThrownLayer();
        for (int i = 0; i < 30; ++i)
            made->frame();
        return made;
    }();
    return *s;
}

void BM_ThrownCreaturesFrame(benchmark::State& state) {
    installCountingHooks();
    ThrownLayer& l = thrownLayer();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        l.frame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * ThrownCount);
    state.counters["allocations"] = double(s_allocations);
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
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        l.frame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Walkers);
    state.counters["allocations"] = double(s_allocations);
    u32 stuck = 0;
    for (const ControlledWalker& w : l.walkers)
        if (w.mover->isStuck())
            ++stuck;
    state.counters["walkers on the floor"] = double(stuck);
}
BENCHMARK(BM_ControlledWalkersFrame)->Unit(benchmark::kMicrosecond);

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
    static JabLayer* s = [] {
        JabLayer* made = new JabLayer();
        for (int i = 0; i < 30; ++i)
            made->frame();
        return made;
    }();
    return *s;
}

void BM_PolylinePunchesFrame(benchmark::State& state) {
    installCountingHooks();
    JabLayer& l = jabLayer();
    const u32 before = l.delivered();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        l.frame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * JabberCount);
    state.counters["allocations"] = double(s_allocations);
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

constexpr u32 SweeperCount = 20;
// The sweepers' row, above the jabbers'.
constexpr f32 SweepRowY = 60.f;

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
    static SweepLayer* s = [] {
        SweepLayer* made = new SweepLayer();
        for (int i = 0; i < 30; ++i)
            made->frame();
        return made;
    }();
    return *s;
}

void BM_MurkeledSweepsFrame(benchmark::State& state) {
    installCountingHooks();
    SweepLayer& l = sweepLayer();
    const u32 before = l.sent();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        l.frame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * SweeperCount);
    state.counters["allocations"] = double(s_allocations);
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

} // namespace

BENCHMARK_MAIN();
