// Behaviour trees: a 4-level tree of fact deciders with 3 children each
// ticked on 100 actors, beside a hand-written switch over the same
// conditions; and blackboard set/get beside a flat sorted array of the same
// keys. Goals: the tree within 3x of the switch, the blackboard within 2x
// of the array, no allocation once warm (the facts' free lists).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/ai/BehaviorTree.h"

namespace {

using namespace ZOK;

constexpr int Levels = 4;
constexpr int Children = 3;
constexpr int Actors = 100;

StringID keyOf(int level, int child) { return StringID(u32(0x1000 + level * 16 + child)); }

// Level l's child c decides while the fact (l, c) is held; leaves run.
BTNode_Template* makeLevel(int level) {
    if (level == Levels)
        return BTAction_Template::CreateNewObjectStatic();
    BTDecider_Template* decider = BTDecider_Template::CreateNewObjectStatic();
    for (int c = 0; c < Children; ++c) {
        BTDeciderHasFact_Template* cond = BTDeciderHasFact_Template::CreateNewObjectStatic();
        cond->m_requiredFacts.push_back(keyOf(level, c));
        cond->m_recheckCondition = 1;
        BTNodeTemplate_Ref inner;
        inner.m_node = makeLevel(level + 1);
        cond->m_childRefs.push_back(std::move(inner));
        BTNodeTemplate_Ref ref;
        ref.m_node = cond;
        decider->m_childRefs.push_back(std::move(ref));
    }
    return decider;
}

// Which child of each level is true for an actor on a frame.
int choice(int actor, int level, int frame) { return (actor + level + frame / 7) % Children; }

void setFacts(Blackboard& facts, int actor, int frame) {
    for (int l = 0; l < Levels; ++l)
        for (int c = 0; c < Children; ++c) {
            if (c == choice(actor, l, frame))
                facts.setInternalFact(keyOf(l, c), true);
            else
                facts.removeFact(keyOf(l, c));
        }
}

void BM_TreeTick(benchmark::State& state) {
    BehaviorTree_Template tpl;
    tpl.m_root.m_node = makeLevel(0);
    std::vector<std::unique_ptr<BehaviorTree>> trees;
    for (int a = 0; a < Actors; ++a) {
        trees.push_back(std::make_unique<BehaviorTree>());
        trees.back()->init(&tpl, nullptr);
    }
    int frame = 0;
    for (auto _ : state) {
        for (int a = 0; a < Actors; ++a) {
            setFacts(trees[a]->getBlackboard(), a, frame);
            benchmark::DoNotOptimize(trees[a]->update(1.f / 60.f));
        }
        ++frame;
    }
    u32 made = 0;
    for (auto& t : trees)
        made += t->getBlackboard().getAllocatedFactCount();
    state.counters["facts made"] = made;
}
BENCHMARK(BM_TreeTick);

// The same conditions, hand-written: per level the first held fact.
void BM_SwitchTick(benchmark::State& state) {
    std::vector<std::unique_ptr<Blackboard>> boards;
    for (int a = 0; a < Actors; ++a)
        boards.push_back(std::make_unique<Blackboard>());
    std::vector<int> running(Actors * Levels, -1);
    int frame = 0;
    for (auto _ : state) {
        for (int a = 0; a < Actors; ++a) {
            Blackboard& facts = *boards[a];
            setFacts(facts, a, frame);
            for (int l = 0; l < Levels; ++l) {
                int chosen = -1;
                for (int c = 0; c < Children && chosen < 0; ++c)
                    switch (facts.hasFact(keyOf(l, c)) ? 1 : 0) {
                    case 1:
                        chosen = c;
                        break;
                    default:
                        break;
                    }
                running[a * Levels + l] = chosen;
            }
            benchmark::DoNotOptimize(running.data());
        }
        ++frame;
    }
}
BENCHMARK(BM_SwitchTick);

constexpr int Keys = 16;

void BM_BlackboardSetGet(benchmark::State& state) {
    Blackboard facts;
    int v = 0;
    for (auto _ : state) {
        for (int k = 0; k < Keys; ++k)
            facts.setInternalFact(StringID(u32(0x2000 + k * 37)), k);
        for (int k = 0; k < Keys; ++k)
            facts.getFact(StringID(u32(0x2000 + k * 37)), v);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_BlackboardSetGet);

void BM_SortedArraySetGet(benchmark::State& state) {
    struct Entry {
        u32 key;
        int value;
    };
    std::vector<Entry> entries;
    entries.reserve(Keys);
    auto find = [&](u32 key) {
        return std::lower_bound(entries.begin(), entries.end(), key, [](const Entry& e, u32 k) { return e.key < k; });
    };
    int v = 0;
    for (auto _ : state) {
        for (int k = 0; k < Keys; ++k) {
            const u32 key = u32(0x2000 + k * 37);
            auto it = find(key);
            if (it != entries.end() && it->key == key)
                it->value = k;
            else
                entries.insert(it, Entry{key, k});
        }
        for (int k = 0; k < Keys; ++k) {
            auto it = find(u32(0x2000 + k * 37));
            if (it != entries.end())
                v = it->value;
        }
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_SortedArraySetGet);

} // namespace

BENCHMARK_MAIN();
