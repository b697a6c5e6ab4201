// The game manager's own frame work with four players: the power-up
// manager's update (once by the game manager and once by each of the four
// hero controllers, as a frame runs them), and the reward manager's update
// on an action frame judging a 50-entry reward list (sum triggers over the
// 40 tags, with a few sums within a time window), beside a plain loop that
// compares the same 40 tag values with their targets. A third case runs the
// game manager's whole frame (its base frame without a level, then its own
// steps), and a fourth the same frame with the restore after death running
// (its checkpoint's area still loading behind the black screen), and a
// fifth with a page change with an animation leading the four players
// through a door (walk-in, fade, placing, walk-out). Goals: no
// allocation per warm frame (a window trigger allocates its ring once; the
// restore makes its prefetch view when it starts); the reward evaluation
// within 3x of the plain loop. Then
// the fight manager's frame (8 victims, 6 attackers each) beside the copy
// and sort of the same requests alone, and the dark swarm zone manager's
// frame (2 zones, 6 repellers) beside the repellers' box tests alone: each
// within 2x, no allocation per warm frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/id/ObjectIdServer.h"
#include "core/math/AABB.h"
#include "core/math/Spline.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/RewardAdapter.h"
#include "engine/events/ActorEvents.h"
#include "engine/managers/RewardManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/hud/Bor_TimeAttackHUDTimerComponent.h"
#include "game/manager/Bor_BlackSwarmZoneManager.h"
#include "game/manager/Bor_FightManager.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/manager/Bor_RewardManager.h"
#include "game/manager/Bor_RewardTriggers.h"
#include "game/swarms/Bor_BlackSwarmComponent.h"
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/ui/UITextBox.h"
#include "support/AllocationCounter.h"
#include "support/StartupManagers.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr f32 Dt = 1.f / 60.f;
constexpr u32 Rewards = 50;
constexpr u32 Tags = 40;

// The bound tag names, by index (0 where the game binds none).
const u32 TagNames[Tags] = {
    0,           0,           0,           0,           0x30E9C87Cu, 0xB8736851u, 0,           0x8CDD62BAu,
    0,           0,           0xEA9C3433u, 0x9E0774A5u, 0x03B873EFu, 0xC1A2A14Bu, 0xF233CB8Au, 0xBC44EE1Cu,
    0x913D4329u, 0x6B817110u, 0xC2CC0FD8u, 0x196525CDu, 0x46DC610Au, 0x409A5AC7u, 0x71583C7Fu, 0x136A82DEu,
    0x39C045DFu, 0x27646984u, 0xEA3BE127u, 0,           0xBDE6B0ECu, 0xE6EC371Bu, 0x7AD35762u, 0x3EE06A7Au,
    0x3BA195C6u, 0x2B494679u, 0xFEBFB9B8u, 0xB0D0C4FCu, 0x2C05FA28u, 0,           0,           0};

// The console's side of the rewards, as a console keeps it: one flag a
// reward, looked up by the reward's number. (The tests' stand-in keeps a
// set, whose look-up would be most of what is measured here.)
class BenchRewardAdapter : public RewardAdapter {
public:
    static constexpr u32 FirstId = 0x1000u;
    bool isEnabled() const override { return true; }
    bool isRewardToEarn(const StringID& reward) const override {
        const u32 i = reward.getId() - FirstId;
        return i < Rewards && toEarn[i];
    }
    void setRewardEarned(const StringID& reward) override {
        const u32 i = reward.getId() - FirstId;
        if (i < Rewards)
            toEarn[i] = false;
    }
    bool areRewardsBlocked() const override { return false; }
    void showRewards() override {}

    bool toEarn[Rewards] = {};
};

// The game manager whose checkpoint restore leaves the level as it is (the
// bench has no level to put back).
class RestoreBenchGame : public Bor_GameManager {
public:
    void resetToLastCheckpoint() override {}
};

struct Game {
    testsupport::StartupManagers managers{testsupport::StartupManagers::Events | testsupport::StartupManagers::Worlds |
                                          testsupport::StartupManagers::System | testsupport::StartupManagers::Rewards};
    CinematicManager cinematics;
    BenchRewardAdapter adapter;
    std::unique_ptr<Bor_GameManager> game;
    Bor_RewardContainer_Template list;
    std::vector<u32> boundTags;

    explicit Game(bool withoutLevelRestore = false) {
        game.reset(withoutLevelRestore ? new RestoreBenchGame() : new Bor_GameManager());
        game->initPlayers();
        for (u32 i = 0; i < 4; ++i)
            if (Bor_Player* p = game->getBorPlayer(i))
                p->setActive(1);
        game->setMainIndexPlayer(0);
        game->getPowerUpManager().init(nullptr);
        game->getPowerUpManager().setEnabled(Bor_PowerUpManager::Heart, 1, 1);
        game->getPowerUpManager().setEnabled(Bor_PowerUpManager::VolatileA, 2, 1);
        Bor_RewardManager& rewards = game->getRewardManager();
        Bor_RewardContainer_Template::registerTriggerClasses(rewards.getTriggerFactory());
        rewards.init();
        for (u32 t = 0; t < Tags; ++t)
            if (TagNames[t])
                boundTags.push_back(t);
        // Fifty rewards still to earn, never earned (targets out of reach):
        // every one is judged on every action frame.
        for (u32 i = 0; i < Rewards; ++i) {
            Bor_RewardDetail r;
            r.m_rewardId = StringID(BenchRewardAdapter::FirstId + i);
            const u32 tag = boundTags[i % boundTags.size()];
            if (i % 10 == 9) {
                auto* w = Bor_RewardTrigger_SumWithTimer::CreateNewObjectStatic();
                w->m_id = StringID(TagNames[tag]);
                w->m_target = 1000;
                w->m_window = 1.f;
                r.m_triggers.push_back(w);
            } else {
                auto* s = Bor_RewardTrigger_Sum::CreateNewObjectStatic();
                s->m_id = StringID(TagNames[tag]);
                s->m_target = 1000000;
                r.m_triggers.push_back(s);
            }
            list.m_rewards.push_back(std::move(r));
            adapter.toEarn[i] = true;
        }
        rewards.useRewardList(&list);
        RewardManager::instance()->Session_New();
        RewardManager::instance()->Action_AddPlayer(0);
    }
    ~Game() { game->getRewardManager().useRewardList(nullptr); }
    // An action on every bound tag of the main player.
    void act() {
        RewardManager* engine = RewardManager::instance();
        for (u32 t : boundTags)
            engine->Action_New(t, 0, 1.f);
    }
};

template <class Frame>
void runCounted(benchmark::State& state, Frame&& frame) {
    for (int i = 0; i < 8; ++i)
        frame();
    count();
    const u64 before = s_allocations;
    s_counting = true;
    u64 frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocs/frame"] = frames ? double(s_allocations - before) / double(frames) : 0.0;
}

void BM_PowerUpUpdate(benchmark::State& state) {
    Game g;
    Bor_PowerUpManager& powerUps = g.game->getPowerUpManager();
    runCounted(state, [&] {
        // The game manager's, then the four controllers'.
        for (int i = 0; i < 5; ++i)
            powerUps.update(Dt);
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_PowerUpUpdate);

void BM_RewardEvaluationOnAnActionFrame(benchmark::State& state) {
    Game g;
    Bor_RewardManager& rewards = g.game->getRewardManager();
    runCounted(state, [&] {
        g.act();
        rewards.update();
    });
    state.counters["earned"] = double(rewards.getEarnedCount());
}
BENCHMARK(BM_RewardEvaluationOnAnActionFrame);

// The plain loop: the same actions, then the 50 comparisons read straight
// from the engine's total session.
void BM_PlainLoopOverTheTags(benchmark::State& state) {
    Game g;
    RewardManager* engine = RewardManager::instance();
    u32 held = 0;
    runCounted(state, [&] {
        g.act();
        const RewardManager::GameSession* total = &engine->getTotalSession();
        for (u32 i = 0; i < Rewards; ++i) {
            const u32 tag = g.boundTags[i % g.boundTags.size()];
            if (engine->IsTagValueUpdated(total, 0, tag) && engine->getTagValue(total, 0, tag) >= 1000000.f)
                ++held;
        }
        engine->postUpdate();
        benchmark::DoNotOptimize(held);
    });
}
BENCHMARK(BM_PlainLoopOverTheTags);

void BM_GameManagerFrame(benchmark::State& state) {
    Game g;
    runCounted(state, [&] {
        g.act();
        g.game->update(Dt);
    });
}
BENCHMARK(BM_GameManagerFrame);

// The frame of a running time attack: the game manager's clock, and the
// HUD timer writing its three text boxes (the running time, the targets)
// and watching its warning windows. The texts are spawned once; a warm
// frame sets them again without allocating.
void BM_GameManagerFrameWithATimeAttack(benchmark::State& state) {
    Game g;
    WorldManager* worlds = WorldManager::instance();
    const ObjectRef worldRef = worlds->createAndLoadEmptyWorld(1);
    World* world = DynamicCast<World>(worldRef.getObject());
    if (!world) {
        state.SkipWithError("no world");
        return;
    }
    g.game->setCurrentMap(worldRef);
    worlds->switchToWorld(worldRef);
    Scene* scene = world->getRootScene();
    // The world owns its actors and deletes them with itself.
    auto place = [&](Actor* actor) {
        scene->registerPickable(actor);
        scene->flushPending(0);
        return actor;
    };
    Bor_TimeAttackHUDTimerComponent_Template timerTpl;
    timerTpl.m_textActorPath = Path();
    Actor* timerActor = place(new Actor());
    auto* timer = static_cast<Bor_TimeAttackHUDTimerComponent*>(timerTpl.createComponent());
    timer->setTemplate(&timerTpl);
    timerActor->addComponent(timer);
    timer->onActorLoaded(Pickable::HotReloadType(0));
    Actor* texts[3] = {};
    for (Actor*& text : texts) {
        text = place(new Actor());
        text->addComponent(UITextBox::CreateNewObjectStatic());
    }
    timer->adoptTextActors(texts[0], texts[1], texts[2]);
    g.game->setIsTimeAttack(1);
    timer->onBecomeActive();
    runCounted(state, [&] {
        g.act();
        g.game->update(Dt);
        timer->Update(Dt);
    });
    state.counters["clock"] = double(g.game->m_timeAttackTime);
    worlds->deleteWorld(world);
}
BENCHMARK(BM_GameManagerFrameWithATimeAttack);

// The same frame with the restore after death running: the checkpoint's
// world kept loading, so every frame the restore asks the world whether its
// prefetch view's area is ready, up to its 10 s limit; then it puts the
// players back and ends, and the next frame starts it again out of the
// timing and the count.
void BM_GameManagerFrameWithTheRestore(benchmark::State& state) {
    Game g(true);
    WorldManager* worlds = WorldManager::instance();
    const ObjectRef worldRef = worlds->createAndLoadEmptyWorld(1);
    World* world = DynamicCast<World>(worldRef.getObject());
    if (!world) {
        state.SkipWithError("no world");
        return;
    }
    g.game->setCurrentMap(worldRef);
    // The world owns the checkpoint and deletes it with itself.
    Actor* checkpoint = new Actor();
    world->getRootScene()->registerPickable(checkpoint);
    world->getRootScene()->flushPending(0);
    checkpoint->setPos(Vec3d(10.f, 2.f, 0.f));
    g.game->setCurrentCheckpoint(checkpoint);
    world->setLoading(1);
    Bor_GameManagerRestoreDeath& restore = g.game->m_seqRestoreDeath;
    g.game->triggerRestoreDeath(ObjectRef());
    u64 restarts = 0;
    runCounted(state, [&] {
        if (g.game->isPlayingSeq(&restore) < 0) {
            state.PauseTiming();
            s_counting = false;
            g.game->triggerRestoreDeath(ObjectRef());
            ++restarts;
            s_counting = true;
            state.ResumeTiming();
        }
        g.act();
        g.game->update(Dt);
    });
    state.counters["restarts"] = double(restarts);
    g.game->stopAllSequences();
    g.game->setCurrentCheckpoint(nullptr);
    worlds->deleteWorld(world);
}
BENCHMARK(BM_GameManagerFrameWithTheRestore);

// A hero of the page change: it moves on the sequence's teleports and has
// walked out as soon as it is asked.
class PageTraveller : public Actor {
public:
    void onEvent(Event* event) override {
        if (auto* reached = DynamicCast<Bor_EventQueryReachedMoveToPoint>(event))
            reached->m_reached = 1;
        else if (auto* teleport = DynamicCast<EventTeleport>(event))
            setPos(teleport->m_position);
        Actor::onEvent(event);
    }
};

// The same frame with a page change with an animation under way for the
// four players: the walk-in along each traveller's path (built at the
// start), the fade, the destination's area asked of the world through the
// sequence's view, the travellers placed at the exit and the walk-out. When
// it ends, the travellers are put back and the next frame starts it again
// out of the timing and the count.
void BM_GameManagerFrameWithAPageChange(benchmark::State& state) {
    Game g;
    WorldManager* worlds = WorldManager::instance();
    const ObjectRef worldRef = worlds->createAndLoadEmptyWorld(1);
    World* world = DynamicCast<World>(worldRef.getObject());
    if (!world) {
        state.SkipWithError("no world");
        return;
    }
    g.game->setCurrentMap(worldRef);
    worlds->switchToWorld(worldRef);
    // The world owns its actors and deletes them with itself.
    auto place = [&](Actor* actor, const Vec3d& at) {
        world->getRootScene()->registerPickable(actor);
        world->getRootScene()->flushPending(0);
        actor->setPos(at);
        return actor;
    };
    Actor* travellers[4] = {};
    for (u32 i = 0; i < 4; ++i) {
        travellers[i] = place(new PageTraveller(), Vec3d(f32(i), 0.f, 0.f));
        Bor_Player* p = g.game->getBorPlayer(i);
        p->registerActor(travellers[i]->getRef(), 0, 0, 1);
        p->setCurrentActor(travellers[i]->getRef());
    }
    Actor* door = place(new Actor(), Vec3d(4.f, 0.f, 0.f));
    Actor* exit = place(new Actor(), Vec3d(50.f, 0.f, 0.f));
    const Bor_GameManagerSequenceChangePageWithAnim& page = g.game->m_seqChangePageWithAnim;
    auto begin = [&] {
        for (u32 i = 0; i < 4; ++i)
            travellers[i]->setPos(Vec3d(f32(i), 0.f, 0.f));
        g.game->triggerChangePageWithAnim(ActorRef(door), ActorRef(exit), ActorRef(), StringID("enter"),
                                          Vec3d(4.f, 1.f, 0.f));
    };
    begin();
    u64 restarts = 0;
    runCounted(state, [&] {
        if (g.game->isPlayingSeq(&page) < 0) {
            state.PauseTiming();
            s_counting = false;
            begin();
            ++restarts;
            s_counting = true;
            state.ResumeTiming();
        }
        g.act();
        g.game->update(Dt);
    });
    state.counters["restarts"] = double(restarts);
    g.game->stopAllSequences();
    for (u32 i = 0; i < 4; ++i) {
        Bor_Player* p = g.game->getBorPlayer(i);
        p->setCurrentActor(ObjectRef());
        p->unregisterActor(travellers[i]->getRef());
    }
    worlds->deleteWorld(world);
}
BENCHMARK(BM_GameManagerFrameWithAPageChange);

// The page door's sequence with its four travellers in flight: each frame
// steps every traveller along the path built for it when it joined. When
// they have all arrived, they are put back and the next frame starts the
// sequence again out of the timing and the count. Its peer issues the same
// four spline look-ups alone, on copies of the travellers' paths.
struct PageDoorTravel {
    Game g;
    ObjectRef worldRef;
    World* world = nullptr;
    Actor* travellers[4] = {};
    Actor* door = nullptr;
    Actor* exit = nullptr;

    PageDoorTravel() {
        WorldManager* worlds = WorldManager::instance();
        worldRef = worlds->createAndLoadEmptyWorld(1);
        world = DynamicCast<World>(worldRef.getObject());
        if (!world)
            return;
        g.game->setCurrentMap(worldRef);
        worlds->switchToWorld(worldRef);
        for (u32 i = 0; i < 4; ++i) {
            travellers[i] = place(new PageTraveller(), Vec3d(f32(i), 0.f, 0.f));
            Bor_Player* p = g.game->getBorPlayer(i);
            p->registerActor(travellers[i]->getRef(), 0, 0, 1);
            p->setCurrentActor(travellers[i]->getRef());
        }
        door = place(new Actor(), Vec3d(4.f, 0.f, 0.f));
        exit = place(new Actor(), Vec3d(50.f, 0.f, 0.f));
    }
    ~PageDoorTravel() {
        g.game->stopAllSequences();
        for (u32 i = 0; i < 4 && world; ++i) {
            Bor_Player* p = g.game->getBorPlayer(i);
            p->setCurrentActor(ObjectRef());
            p->unregisterActor(travellers[i]->getRef());
        }
        if (world)
            WorldManager::instance()->deleteWorld(world);
    }
    // The world owns its actors and deletes them with itself.
    Actor* place(Actor* actor, const Vec3d& at) {
        world->getRootScene()->registerPickable(actor);
        world->getRootScene()->flushPending(0);
        actor->setPos(at);
        return actor;
    }
    Bor_GameManagerSequenceChangePage& seq() { return g.game->m_seqChangePage; }
    bool travelling() {
        const Bor_GameManagerSequenceChangePage::State s = seq().getState();
        return g.game->isPlayingSeq(&seq()) >= 0 && seq().getTravellerCount() == 4 &&
               (s == Bor_GameManagerSequenceChangePage::FirstPlayerTravel ||
                s == Bor_GameManagerSequenceChangePage::AllPlayersTravel);
    }
    void begin() {
        g.game->stopAllSequences();
        for (u32 i = 0; i < 4; ++i)
            travellers[i]->setPos(Vec3d(f32(i) - 6.f, 0.f, 0.f));
        for (u32 i = 0; i < 4; ++i)
            g.game->triggerChangePageSequence(Vec3d(4.f, 0.f, 0.f), Vec3d(4.f, 1.f, 0.f), Vec3d(50.f, 0.f, 0.f), 0,
                                              travellers[i]->getRef(), ActorRef(door), ActorRef(exit), ActorRef(), 1.f,
                                              0, 0);
    }
};

void BM_PageDoorSequenceWithFourTravellers(benchmark::State& state) {
    PageDoorTravel t;
    if (!t.world) {
        state.SkipWithError("no world");
        return;
    }
    t.begin();
    if (!t.travelling()) {
        state.SkipWithError("the four travellers are not in flight");
        return;
    }
    u64 restarts = 0;
    runCounted(state, [&] {
        if (!t.travelling()) {
            state.PauseTiming();
            s_counting = false;
            t.begin();
            ++restarts;
            s_counting = true;
            state.ResumeTiming();
        }
        t.seq().update(Dt);
    });
    state.counters["restarts"] = double(restarts);
}
BENCHMARK(BM_PageDoorSequenceWithFourTravellers);

void BM_PlainFourSplineLookups(benchmark::State& state) {
    PageDoorTravel t;
    if (!t.world) {
        state.SkipWithError("no world");
        return;
    }
    t.begin();
    if (!t.travelling()) {
        state.SkipWithError("the four travellers are not in flight");
        return;
    }
    std::vector<Spline> paths;
    for (u32 i = 0; i < 4; ++i)
        paths.push_back(t.seq().getTraveller(i).m_path);
    f32 time = 0.f;
    runCounted(state, [&] {
        time = time + Dt > 2.5f ? 0.f : time + Dt;
        for (const Spline& path : paths) {
            Vec3d p;
            path.GetInterpolatedAtTime(time, p);
            benchmark::DoNotOptimize(p);
        }
    });
}
BENCHMARK(BM_PlainFourSplineLookups);

// --- the fight manager and the dark swarm zones -------------------------------

// Eight victims with six attackers each filing one request a frame; none
// accepts, so every victim out of its pause offers the attack to all six
// (the sort and the offers each frame: the worst case).
struct Fights {
    testsupport::StartupManagers managers{testsupport::StartupManagers::Ids};
    ObjectIdServer objectIds;
    std::vector<std::unique_ptr<Actor>> victims;
    std::vector<std::unique_ptr<Actor>> attackers;
    Fights() {
        Bor_FightManager::create();
        for (u32 v = 0; v < 8; ++v) {
            victims.push_back(std::make_unique<Actor>());
            for (u32 a = 0; a < 6; ++a)
                attackers.push_back(std::make_unique<Actor>());
        }
    }
    ~Fights() { Bor_FightManager::destroy(); }
    void request() {
        Bor_FightManager* fights = Bor_FightManager::instance();
        for (u32 v = 0; v < 8; ++v)
            for (u32 a = 0; a < 6; ++a)
                fights->requestAttack(ActorRef(attackers[v * 6 + a].get()), ActorRef(victims[v].get()),
                                      victims[v]->getRef());
    }
};

void BM_FightManagerFrame(benchmark::State& state) {
    Fights f;
    runCounted(state, [&] {
        f.request();
        Bor_FightManager::instance()->update(Dt);
    });
}
BENCHMARK(BM_FightManagerFrame);

// The plain loop over the same records: the requests filed, copied into the
// previous frame's list and sorted by count, without the look-ups or offers.
void BM_PlainCopyAndSortOfTheRequests(benchmark::State& state) {
    Fights f;
    struct Record {
        Bor_FightManager::RequestList requests, last;
    };
    std::vector<Record> records(8);
    runCounted(state, [&] {
        for (u32 v = 0; v < 8; ++v)
            for (u32 a = 0; a < 6; ++a) {
                Bor_FightManager::AttackRequest r;
                r.attacker = ActorRef(f.attackers[v * 6 + a].get());
                r.attackCount = (v + a) % 3;
                records[v].requests.push_back(r);
            }
        for (Record& r : records) {
            Bor_FightManager::RequestList& list = r.requests;
            for (u32 i = 1; i < list.size(); ++i) {
                const Bor_FightManager::AttackRequest moved = list[i];
                u32 j = i;
                for (; j > 0 && list[j - 1].attackCount < moved.attackCount; --j)
                    list[j] = list[j - 1];
                list[j] = moved;
            }
            r.last.clear();
            for (const Bor_FightManager::AttackRequest& q : list)
                r.last.push_back(q);
            list.clear();
        }
        benchmark::DoNotOptimize(records.data());
    });
}
BENCHMARK(BM_PlainCopyAndSortOfTheRequests);

// Two square "swarm_region" regions side by side, a generator in each, six
// repellers (three over each region, one box touching both) and no players
// (a player needs the game manager's records and a level).
struct Swarms {
    testsupport::StartupManagers managers{testsupport::StartupManagers::Ids};
    ObjectIdServer objectIds;
    RegionsManager regions;
    std::vector<std::unique_ptr<PolyLine>> lines;
    std::vector<std::unique_ptr<Actor>> actors;
    Swarms() {
        Bor_BlackSwarmZoneManager::createSingleton();
        Bor_BlackSwarmZoneManager* zones = Bor_BlackSwarmZoneManager::getSingleton();
        for (u32 z = 0; z < 2; ++z) {
            const f32 x = 10.f * f32(z);
            auto line = std::make_unique<PolyLine>();
            for (const Vec2d& p : {Vec2d(x, 0.f), Vec2d(x + 10.f, 0.f), Vec2d(x + 10.f, 10.f), Vec2d(x, 10.f)})
                line->addPoint(p);
            line->setLoop(1);
            line->forceRecomputeData();
            regions.addRegion(line->getRef(), GameIds::SwarmRegion, DepthRange(0.f));
            lines.push_back(std::move(line));
            Actor* generator = add(Vec2d(x + 5.f, 5.f), new Bor_BlackSwarmComponent());
            generator->GetComponent<Bor_BlackSwarmComponent>()->setGrid(Vec2d(x, 0.f), 10, 10);
            zones->registerSwarmGenerator(ActorRef(generator));
        }
        for (u32 r = 0; r < 6; ++r) {
            auto* repeller = new Bor_BlackSwarmRepellerAIComponent();
            repeller->setCurrentRadius(1.f);
            zones->registerSwarmRepeller(ActorRef(add(Vec2d(2.f + 3.2f * f32(r), 4.f), repeller)));
        }
    }
    ~Swarms() { Bor_BlackSwarmZoneManager::destroySingleton(); }
    Actor* add(const Vec2d& at, ActorComponent* component) {
        actors.push_back(std::make_unique<Actor>());
        actors.back()->setPos(Vec3d(at.x, at.y, 0.f));
        actors.back()->addComponent(component);
        return actors.back().get();
    }
};

void BM_SwarmZoneManagerFrame(benchmark::State& state) {
    Swarms s;
    runCounted(state, [&] { Bor_BlackSwarmZoneManager::getSingleton()->update(Dt); });
    state.counters["zones"] = double(Bor_BlackSwarmZoneManager::getSingleton()->getZones().size());
}
BENCHMARK(BM_SwarmZoneManagerFrame);

// The plain loop: the same repellers' boxes against the same regions' boxes.
void BM_PlainRepellerBoxTests(benchmark::State& state) {
    Swarms s;
    u32 touching = 0;
    runCounted(state, [&] {
        for (u32 r = 2; r < s.actors.size(); ++r) {
            const Actor& a = *s.actors[r];
            const AABB box(a.getRelativeAABB().getMin() + a.get2DPos(), a.getRelativeAABB().getMax() + a.get2DPos());
            for (const auto& line : s.lines) {
                const AABB region(line->getRelativeAABB().getMin() + line->getPos(),
                                  line->getRelativeAABB().getMax() + line->getPos());
                touching += box.checkOverlap(region) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(touching);
    });
}
BENCHMARK(BM_PlainRepellerBoxTests);

} // namespace

BENCHMARK_MAIN();
