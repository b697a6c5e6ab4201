// Fuzzes the reward list reader: the input is a cooked reward list, read into
// the class the game manager registers with the template database (made by
// its CRC, as data names it) the way the database reads a template (the
// binary serializer, the persistent-data pass); inputs whose first byte is
// odd are read instead as one of the five reward conditions a list names
// (the byte's upper bits pick which).
//
// The list's and the conditions' fields are not read by this program yet:
// every read fails with ClassNotRead and the class CRC, and writing one
// writes nothing.
// WAITS: the reward list's fields (its rewards and their conditions); then a
// list that reads round-trips here.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/object/ObjectFactory.h"
#include "engine/templates/TemplateObj.h"
#include "fuzz/FuzzSupport.h"
#include "game/manager/Bor_RewardTriggers.h"

using namespace ZOK;

namespace {

const u32 ConditionCRCs[5] = {
    Bor_RewardTrigger_Sum::GetClassCRCStatic(),         Bor_RewardTrigger_SumWithTimer::GetClassCRCStatic(),
    Bor_RewardTrigger_FinishLevel::GetClassCRCStatic(), Bor_RewardTrigger_Timer::GetClassCRCStatic(),
    Bor_RewardTrigger_Event::GetClassCRCStatic(),
};

// The list as the game manager registers it, and its conditions.
ObjectFactory& rewardClasses() {
    static ObjectFactory* factory = nullptr;
    if (!factory) {
        factory = new ObjectFactory();
        factory->RegisterObject<Bor_RewardContainer_Template>();
        factory->RegisterObject<Bor_RewardTrigger_Sum>();
        factory->RegisterObject<Bor_RewardTrigger_SumWithTimer>();
        factory->RegisterObject<Bor_RewardTrigger_FinishLevel>();
        factory->RegisterObject<Bor_RewardTrigger_Timer>();
        factory->RegisterObject<Bor_RewardTrigger_Event>();
    }
    return *factory;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    if (size == 0 || !(data[0] & 1)) {
        std::unique_ptr<TemplateObj> list(
            rewardClasses().CreateObject<TemplateObj>(Bor_RewardContainer_Template::GetClassCRCStatic()));
        zokfuzz::check(DynamicCast<Bor_RewardContainer_Template>(list.get()) != nullptr, "the factory makes the list");
        zokfuzz::checkShellRecord(*list, data, size);
        return 0;
    }
    const u32 crc = ConditionCRCs[(data[0] >> 1) % 5];
    std::unique_ptr<Bor_RewardTrigger_Base> condition(rewardClasses().CreateObject<Bor_RewardTrigger_Base>(crc));
    zokfuzz::check(condition != nullptr && condition->GetObjectClassCRC() == crc, "the factory makes the condition");
    zokfuzz::checkShellRecord(*condition, data + 1, size - 1);
    zokfuzz::check(!condition->check_reward(), "a condition not read never holds");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    // The write passes (no field yet): the list's, and each condition's after
    // its selector byte.
    int failures = 0;
    Bor_RewardContainer_Template list;
    ArchiveMemory out;
    CSerializerObjectBinary writer(&out);
    list.Serialize(&writer, ESerializeFlag_DataWrite);
    failures += !zokfuzz::writeSeed(dir, "list_written", zokfuzz::bytesOf(out));
    failures += !zokfuzz::writeSeed(dir, "list_one_reward", {0, 0, 0, 0, 1, 0x12, 0x34, 0x56, 0x78});
    for (u32 i = 0; i < 5; ++i) {
        std::unique_ptr<Bor_RewardTrigger_Base> condition(
            rewardClasses().CreateObject<Bor_RewardTrigger_Base>(ConditionCRCs[i]));
        ArchiveMemory bytes;
        CSerializerObjectBinary w(&bytes);
        condition->Serialize(&w, ESerializeFlag_DataWrite);
        std::vector<u8> seed = {u8(1 | (i << 1))};
        const std::vector<u8> body = zokfuzz::bytesOf(bytes);
        seed.insert(seed.end(), body.begin(), body.end());
        char name[32];
        std::snprintf(name, sizeof(name), "condition_%u", i);
        failures += !zokfuzz::writeSeed(dir, name, seed);
    }
    return failures;
}
