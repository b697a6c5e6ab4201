// The jalapeno king's template read on the creatures' world (whose actors
// manager has the events factory): the reward under its tag is kept when
// it is a reward, dropped when it is an event of another known class, and
// a class no factory makes fails the read. The other class is written by a
// stand-in of the template that holds any event under the same class.
#include <gtest/gtest.h>

#include <vector>

#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/ActorEvents.h"
#include "game/bosses/Bor_JalapenoKingAiComponent.h"
#include "game/events/Bor_RewardEvents.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace {

using namespace ZOK;

// The jalapeno template's record with any event as its reward.
class AnyRewardJalapeno_Template : public AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(AnyRewardJalapeno_Template, AIComponent_Template,
                          Bor_JalapenoKingAiComponent_Template::GetClassCRCStatic())

public:
    ~AnyRewardJalapeno_Template() override { delete m_event; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override {
        AIComponent_Template::SerializeImpl(serializer, flags);
        serializer->SerializeObject(nullptr, m_event, ActorsManager::instance()->getEventsFactoryPtr(), flags);
    }
    Event* m_event = nullptr;
};

template <class T>
std::vector<u8> writeJalapeno(T& object) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

ReadFailure readJalapeno(const std::vector<u8>& bytes, Bor_JalapenoKingAiComponent_Template& t, u32* left) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    t.Serialize(&s, ESerializeFlag_DataRead);
    *left = archive.getBytesLeft();
    return s.getReadFailure();
}

class JalapenoTemplateReadTest : public creaturetest::CreatureFixture {};

TEST_F(JalapenoTemplateReadTest, ARewardIsKeptAnotherKnownEventIsDroppedAnUnknownClassFails) {
    struct Row {
        const char* name;
        Event* event;
        bool kept;
    };
    auto* heart = new Bor_EventSpawnRewardHeart();
    heart->m_numRewards = 4;
    auto* generic = new EventGeneric();
    generic->m_id = StringID("Open");
    const Row rows[] = {
        {"a heart reward", heart, true},
        {"a generic event", generic, false},
        {"no event", nullptr, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AnyRewardJalapeno_Template any;
        any.m_health = 7;
        any.m_event = r.event;
        const std::vector<u8> bytes = writeJalapeno(any);
        Bor_JalapenoKingAiComponent_Template read;
        u32 left = 99;
        EXPECT_EQ(readJalapeno(bytes, read, &left).cause, ReadFailureCause::None);
        EXPECT_EQ(left, 0u);
        EXPECT_EQ(read.m_health, 7);
        EXPECT_EQ(read.m_rewardEvent != nullptr, r.kept);
        if (r.kept) {
            ASSERT_NE(DynamicCast<Bor_EventSpawnRewardHeart>(read.m_rewardEvent), nullptr);
            EXPECT_EQ(read.m_rewardEvent->m_numRewards, 4u);
            EXPECT_EQ(writeJalapeno(read), bytes) << "a kept reward writes back as it was read";
        }
    }

    // The reward's class renamed to one no factory makes.
    Bor_JalapenoKingAiComponent_Template t;
    t.m_rewardEvent = new Bor_EventSpawnReward();
    std::vector<u8> bytes = writeJalapeno(t);
    const u32 crc = Bor_EventSpawnReward::GetClassCRCStatic();
    bool renamed = false;
    for (size_t i = 0; i + 4 <= bytes.size() && !renamed; ++i)
        if (bytes[i] == u8(crc >> 24) && bytes[i + 1] == u8(crc >> 16) && bytes[i + 2] == u8(crc >> 8) &&
            bytes[i + 3] == u8(crc)) {
            bytes[i] ^= 0x5A;
            renamed = true;
        }
    ASSERT_TRUE(renamed);
    Bor_JalapenoKingAiComponent_Template unknown;
    u32 left = 0;
    EXPECT_NE(readJalapeno(bytes, unknown, &left).cause, ReadFailureCause::None);
    EXPECT_EQ(unknown.m_rewardEvent, nullptr);
}

} // namespace
