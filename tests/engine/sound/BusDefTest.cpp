/*
 * Checks that a bus definition survives a binary write and read together with its polymorphic
 * modifiers, and that copies of it are deep. Modifiers are rebuilt from a class CRC through the
 * sound manager's factory, so a kind has to be registered before the read. The second test feeds
 * hand-written bytes with no manager alive and follows how the read fails.
 */
#include "engine/sound/BusDef.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/sound/BusMix.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundModifier.h"

using namespace ZOK;

namespace {

// A modifier kind with one field; live counts catch leaks and double frees.
class TestModifier : public SoundModifier {
    ZOK_DECLARE_CLASS_CRC(TestModifier, SoundModifier)
    ZOK_DECLARE_CREATE_NEW(TestModifier, MemoryId::mId_SoundManager)

public:
    static int s_live;
    TestModifier() { ++s_live; }
    ~TestModifier() override { --s_live; }
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override { s->Serialize(nullptr, m_gain); }
    f32 m_gain = 0.f;
};
int TestModifier::s_live = 0;

TEST(BusDefTest, ModifiersAreReadThroughTheSoundManagerAndCopiedDeeply) {
    SoundManager manager;
    // The factory matches the CRC in the archive against registered classes; without this line the
    // read below would end as in the unknown-class test.
    manager.getModifierFactory().RegisterObject<TestModifier>();
    {
        BusDef source;
        source.m_name = StringID(0x10u);
        TestModifier* modifier = new TestModifier();
        modifier->m_gain = 0.75f;
        // The bus takes ownership of the raw pointer: nothing here deletes it, yet the live count
        // must come back to 0.
        source.m_modifiers.push_back(modifier);

        ArchiveMemory archive;
        CSerializerObjectBinary s(&archive);
        source.Serialize(&s, ESerializeFlag_DataWrite);
        s.rewindForReading();
        BusMix mix;
        BusDef read;
        read.Serialize(&s, ESerializeFlag_DataRead);
        // Stops the test before an entry that may not exist is indexed and cast.
        ASSERT_FALSE(s.hasFailed());
        ASSERT_EQ(read.m_modifiers.size(), 1u);
        ASSERT_EQ(read.m_modifiers[0]->GetObjectClassCRC(), TestModifier::GetClassCRCStatic());
        EXPECT_EQ(static_cast<TestModifier*>(read.m_modifiers[0])->m_gain, 0.75f);

        // Copies own their modifiers: changing one leaves the other alone.
        mix.m_buses.push_back(read);
        BusMix copy = mix;
        static_cast<TestModifier*>(copy.m_buses[0].m_modifiers[0])->m_gain = 0.1f;
        EXPECT_EQ(static_cast<TestModifier*>(mix.m_buses[0].m_modifiers[0])->m_gain, 0.75f);
        // Assigning over a bus that already holds a modifier must free the old one, otherwise the
        // count below would be 5.
        copy = mix;
        EXPECT_EQ(static_cast<TestModifier*>(copy.m_buses[0].m_modifiers[0])->m_gain, 0.75f);
        // One modifier each for source, read, mix and copy.
        EXPECT_EQ(TestModifier::s_live, 4);
    }
    EXPECT_EQ(TestModifier::s_live, 0);
}

TEST(BusDefTest, UnknownModifierClassLeavesNoEntryAndFailsTheRead) {
    // No sound manager and no factory: the modifier cannot be made.
    const std::vector<u8> bytes = {
        0,    0,    0,    1,                // name
        0,    0,    0,    0,                // no output
        0x3F, 0x80, 0,    0,                // volume
        0x3F, 0x80, 0,    0,                // first value
        0x3F, 0x80, 0,    0,                // second value
        0,    0,    0,    4,                // filter kind
        0,    0,    0,    0,    0, 0, 0, 0, // two ints
        0,    0,    0,    32,               // preset
        0,    0,    0,    1,                // one modifier
        0x12, 0x34, 0x56, 0x78,             //   of a class nobody makes
        0,    0,    0,    0,                // pauses with the game
    };
    // Values are big-endian: 0x3F, 0x80, 0, 0 reads as 1.0f, and the class CRC as 0x12345678,
    // which the failure reports as its detail.
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    BusDef read;
    read.Serialize(&s, ESerializeFlag_DataRead);
    EXPECT_TRUE(s.hasFailed());
    EXPECT_EQ(s.getReadFailure().cause, ReadFailureCause::UnknownClass);
    EXPECT_EQ(s.getReadFailure().detail, 0x12345678u);
    EXPECT_TRUE(read.m_modifiers.empty());
    // The preset precedes the modifiers in the stream, so it keeps the value read before the
    // failure.
    EXPECT_EQ(read.m_preset, BusReverbPreset_32);
}

} // namespace
