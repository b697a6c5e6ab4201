// Fuzzes the reward list reader: the input is a cooked reward list
// (Bor_RewardContainer_Template), read the way the template database reads
// it, its triggers made by the factory of the five trigger classes.
//
// A failed read leaves no reward; a list that reads is written, read back
// whole and written again: both writes must be the same bytes. Every
// trigger of a list that read is judged (without a reward manager none
// holds, and none may read anything out of bounds).
#include <cstdint>
#include <cstdio>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/manager/Bor_RewardTriggers.h"
#include "support/Bytes.h"

using namespace ZOK;

namespace {

bool read(Bor_RewardContainer_Template& list, const u8* data, size_t size) {
    return zokfuzz::readCookedRecord(list, data, size);
}

std::vector<u8> write(Bor_RewardContainer_Template& list) { return testsupport::writeRecord(list); }

template <class T>
T* make(u32 id) {
    T* t = T::CreateNewObjectStatic();
    t->m_id = StringID(id);
    return t;
}

Bor_RewardDetail reward(u32 id, std::initializer_list<Bor_RewardTrigger_Base*> triggers) {
    Bor_RewardDetail r;
    r.m_rewardId = StringID(id);
    r.m_secondId = StringID(id ^ 0xFFu);
    for (Bor_RewardTrigger_Base* t : triggers)
        r.m_triggers.push_back(t);
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    Bor_RewardContainer_Template list;
    if (!read(list, data, size)) {
        zokfuzz::check(list.m_rewards.empty(), "a failed read leaves no reward");
        return 0;
    }
    for (const Bor_RewardDetail& r : list.m_rewards)
        zokfuzz::check(r.m_triggers.empty() || !r.checkTriggers(), "without a reward manager no trigger holds");
    const std::vector<u8> once = write(list);
    Bor_RewardContainer_Template back;
    zokfuzz::check(read(back, once.data(), once.size()), "a written list reads back whole");
    zokfuzz::checkSame(write(back), once, "a list writes the same bytes twice");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes, bool reads) {
        Bor_RewardContainer_Template back;
        if (read(back, bytes.data(), bytes.size()) != reads) {
            std::fprintf(stderr, "seed %s does not read as it should\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        Bor_RewardContainer_Template empty;
        put("no_reward", write(empty), true);
    }
    {
        // One reward per trigger kind, and one without triggers.
        Bor_RewardContainer_Template all;
        Bor_RewardTrigger_Sum* sum = make<Bor_RewardTrigger_Sum>(0xB8736851u);
        sum->m_target = 3;
        Bor_RewardTrigger_SumWithTimer* window = make<Bor_RewardTrigger_SumWithTimer>(0x30E9C87Cu);
        window->m_target = 4;
        window->m_window = 10.f;
        Bor_RewardTrigger_Timer* timer = make<Bor_RewardTrigger_Timer>(0xCC17CEB1u);
        timer->m_seconds = 90.f;
        all.m_rewards.push_back(reward(1, {sum}));
        all.m_rewards.push_back(reward(2, {window}));
        all.m_rewards.push_back(reward(3, {timer}));
        all.m_rewards.push_back(reward(4, {make<Bor_RewardTrigger_Event>(0x30E9C87Cu)}));
        all.m_rewards.push_back(reward(5, {make<Bor_RewardTrigger_FinishLevel>(0xFFFFFFFFu)}));
        all.m_rewards.push_back(reward(6, {}));
        all.m_extraValue = 1;
        put("each_trigger_kind", write(all), true);
    }
    {
        // By hand: one reward holding a sum trigger and a trigger of the
        // invalid class (dropped), then the extra value.
        std::vector<u8> bytes;
        for (u32 w : {1u, 0xAAu, 0xBBu, 2u, Bor_RewardTrigger_Sum::GetClassCRCStatic(), 0xB8736851u, 7u, 0u, 1u,
                      0xFFFFFFFFu, 9u})
            testsupport::putBE32(bytes, w);
        put("hand_written", bytes, true);
    }
    {
        // A trigger class no factory makes: the read fails.
        std::vector<u8> bytes;
        for (u32 w : {1u, 0xAAu, 0xBBu, 1u, 0x12345678u, 1u, 2u, 3u, 0u})
            testsupport::putBE32(bytes, w);
        put("unknown_trigger_class", bytes, false);
    }
    return failures;
}
