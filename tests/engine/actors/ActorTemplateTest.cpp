/*
 * Checks how an actor template is read, written and post-processed, down to single bytes. A writer
 * object fills a template, writeBytes turns it into a byte image, and that image goes back either
 * straight through a serializer or through the database under a path. The direct route runs
 * serialization alone, while the database route also post-processes, which sets component owners,
 * removes duplicate classes and clears the pending state. The image is 72 fixed bytes, then, in
 * persistent data passes, a component count and one record per component. Damaged images must
 * yield a null template and leave nothing stored.
 */
#include "engine/actors/Actor_Template.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../templates/TemplateTestSupport.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"

namespace {

using namespace ZOK;
using namespace tpltest;

// Adds nothing to its base; it gives these tests a suite name of their own. The test framework
// builds a new fixture object for each test, so m_db and m_adapter are not carried over from one
// test to the next.
class ActorTemplateTest : public TemplateFixture {};

// Reads bytes into a fresh template the way the database does.
bool readInto(Actor_Template& tpl, const std::vector<u8>& bytes, ESerializeFlags flags = ESerializeFlag_DataRead) {
    // The archive works on the caller's buffer, so bytes has to outlive the read; here both end
    // with the call. The default flags select a persistent data pass, which includes the
    // components. No post-processing happens on this route.
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary serializer(&archive);
    tpl.Serialize(&serializer, flags);
    return !serializer.hasFailed();
}

// The CRCs are spelled out as numbers because component CRCs are written into files: a changed
// value would make existing data unreadable even though the code still agreed with itself.
TEST(ActorTemplateIdentity, ClassCRCsAndAncestry) {
    EXPECT_EQ(Actor_Template::GetClassCRCStatic(), 0x1B857BCEu);
    EXPECT_EQ(TemplatePickable::GetClassCRCStatic(), 0x7D85E599u);
    EXPECT_EQ(TemplateObj::GetClassCRCStatic(), 0xD640A4ACu);
    EXPECT_EQ(TemplateObjBase::GetClassCRCStatic(), 0xCA5ECDC2u);
    EXPECT_EQ(TemplateActorComponent::GetClassCRCStatic(), 0x5BB50D69u);

    Actor_Template tpl;
    EXPECT_EQ(tpl.GetObjectClassCRC(), 0x1B857BCEu);
    // IsClassCRC must accept the object's own class and its ancestors up to TemplateObjBase. The
    // component template class is no ancestor, so its CRC is refused below.
    for (u32 crc : {0x1B857BCEu, 0x7D85E599u, 0xD640A4ACu, 0xCA5ECDC2u})
        EXPECT_TRUE(tpl.IsClassCRC(crc)) << std::hex << crc;
    EXPECT_FALSE(tpl.IsClassCRC(0x5BB50D69u));
    EXPECT_FALSE(tpl.IsClassCRC(0xBFC64EFBu)); // BaseObject

    // The factory hands back an owning pointer of the root type, so the caller deletes it through
    // IRTTIObject, and the object must still report the derived class CRC.
    IRTTIObject* made = Actor_Template::CreateNewObjectStatic();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObjectClassCRC(), 0x1B857BCEu);
    delete made;
    TemplatePickable pickable;
    IRTTIObject* other = pickable.CreateNewObject();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetObjectClassCRC(), 0x7D85E599u);
    delete other;
}

// State before any load: the default scale is 1 while the fixed, minimum and maximum scales are 0,
// both tags hold 0xFFFFFFFF, and no resource group exists until post-processing makes one.
TEST(ActorTemplateIdentity, Defaults) {
    Actor_Template tpl;
    EXPECT_TRUE(tpl.isLoadPending());
    EXPECT_TRUE(tpl.getFile().isEmpty());
    EXPECT_EQ(tpl.getDefaultAngle().ToRadians(), 0.f);
    EXPECT_EQ(tpl.getDefaultScale(), Vec2d(1.f, 1.f));
    EXPECT_EQ(tpl.getReservedValue(), 1u);
    EXPECT_EQ(tpl.getFixedScale(), Vec2d(0.f, 0.f));
    EXPECT_EQ(tpl.getMinScale(), Vec2d(0.f, 0.f));
    EXPECT_EQ(tpl.getMaxScale(), Vec2d(0.f, 0.f));
    EXPECT_EQ(tpl.getReservedInt0(), 0);
    EXPECT_EQ(tpl.getReservedInt1(), 0);
    EXPECT_FALSE(tpl.getStartsDisabled());
    EXPECT_EQ(tpl.getForcedDepth(), 0.f);
    EXPECT_FALSE(tpl.isDepthForced());
    EXPECT_EQ(tpl.getFeedbackTag0().getId(), 0xFFFFFFFFu);
    EXPECT_EQ(tpl.getFeedbackTag1().getId(), 0xFFFFFFFFu);
    EXPECT_EQ(tpl.getUpdateType(), 0);
    EXPECT_EQ(tpl.getComponentCount(), 0u);
    EXPECT_EQ(tpl.getTemplateResourceGroup(), nullptr);
    Actor_Template fromPath(Path("actor/enemy/spider.act"));
    EXPECT_EQ(fromPath.getFile(), Path("actor/enemy/spider.act"));
}

// The 72 fixed bytes, field by field, from the layout.
TEST(ActorTemplateRecord, FixedFieldsWriteTheirExactImage) {
    ActorTemplateWriter w;
    w.setPlacement(0.5f, Vec2d(2.f, 3.f), 9);
    w.setScales(Vec2d(0.f, 0.f), Vec2d(0.5f, 0.25f), Vec2d(4.f, 8.f));
    w.setRest(-1, 2, 1, 1.5f, 1, StringID(0x11223344u), StringID(0xAABBCCDDu), 1);
    w.add(TestAnimComponent_Template::CreateNewObjectStatic());

    // Neither 0x40 nor 0x80: the fixed fields only.
    const std::vector<u8> fixed = writeBytes(w, ESerializeFlag_EditWrite);
    std::vector<u8> expected;
    // Eighteen words of four bytes make the 72. They follow the setter arguments: 0.5 is
    // 0x3F000000, the scale 2 and 3 is 0x40000000 and 0x40400000, then 9, the three scale pairs,
    // and the rest from -1 as 0xFFFFFFFF.
    for (u32 word : {0x3F000000u, 0x40000000u, 0x40400000u, 9u, 0u, 0u, 0x3F000000u, 0x3E800000u, 0x40800000u,
                     0x41000000u, 0xFFFFFFFFu, 2u, 1u, 0x3FC00000u, 1u, 0x11223344u, 0xAABBCCDDu, 1u})
        putU32(expected, word);
    ASSERT_EQ(expected.size(), 72u);
    EXPECT_EQ(fixed, expected);

    // Persistent data: then the count, and per component its class CRC and
    // its fields.
    const std::vector<u8> data = writeBytes(w, ESerializeFlag_DataWrite);
    // Extends the same expected image, so the fixed part must be identical under both flags. The
    // additions are a count of 1, the class CRC and the component's value 0, twelve bytes in all.
    putU32(expected, 1);
    putU32(expected, TestAnimComponent_Template::GetClassCRCStatic());
    putU32(expected, 0);
    EXPECT_EQ(data, expected);
}

TEST_F(ActorTemplateTest, HandMadeFileReadsEveryField) {
    std::ifstream in(ZOK_TEST_DATA_DIR "/templates/handmade.act.ckd", std::ios::binary);
    ASSERT_TRUE(in.good());
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration. Binary mode above matters too, since text mode can alter bytes on some
    // platforms.
    const std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 72 fixed bytes, 4 for the count, 12 for the sound record (CRC, volume, bus) and 8 for the
    // anim record (CRC, value).
    ASSERT_EQ(bytes.size(), 96u);
    putFile("actor/handmade.act", bytes);

    const Actor_Template* tpl = m_db->getTemplate<Actor_Template>(this, Path("actor/handmade.act"));
    ASSERT_NE(tpl, nullptr);
    EXPECT_FALSE(tpl->isLoadPending());
    EXPECT_EQ(tpl->getDefaultAngle().ToRadians(), 0.5f);
    EXPECT_EQ(tpl->getDefaultScale(), Vec2d(2.f, 3.f));
    EXPECT_EQ(tpl->getReservedValue(), 9u);
    EXPECT_EQ(tpl->getFixedScale(), Vec2d(0.f, 0.f));
    EXPECT_EQ(tpl->getMinScale(), Vec2d(0.5f, 0.25f));
    EXPECT_EQ(tpl->getMaxScale(), Vec2d(4.f, 8.f));
    EXPECT_EQ(tpl->getReservedInt0(), -1);
    EXPECT_EQ(tpl->getReservedInt1(), 2);
    EXPECT_TRUE(tpl->getStartsDisabled());
    EXPECT_EQ(tpl->getForcedDepth(), 1.5f);
    EXPECT_TRUE(tpl->isDepthForced());
    EXPECT_EQ(tpl->getFeedbackTag0().getId(), 0x11223344u);
    EXPECT_EQ(tpl->getFeedbackTag1().getId(), 0xAABBCCDDu);
    EXPECT_EQ(tpl->getUpdateType(), 1);
    ASSERT_EQ(tpl->getComponentCount(), 2u);
    // DynamicCast gives null for another class, so both results are asserted before use. The
    // order, sound then anim, is the order of the records in the file.
    const auto* sound = DynamicCast<TestSoundComponent_Template>(tpl->getComponent(0));
    const auto* anim = DynamicCast<TestAnimComponent_Template>(tpl->getComponent(1));
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(sound->m_volume, 0.75f);
    EXPECT_EQ(sound->m_bus.getId(), 0x00C0FFEEu);
    EXPECT_EQ(anim->m_value, 42);
    // Post-processing gave each component its owner.
    EXPECT_EQ(sound->getActorTemplate(), tpl);
    EXPECT_EQ(anim->getActorTemplate(), tpl);
    EXPECT_EQ(anim->m_loaded, 1);
    EXPECT_TRUE(m_adapter->m_texts.empty());
}

// Sound goes in before anim, the reverse of twoComponentBytes, so a reader that sorted or
// regrouped components by class would be caught here.
TEST_F(ActorTemplateTest, RoundTripKeepsComponentsInFileOrder) {
    ActorTemplateWriter w;
    w.setPlacement(-1.25f, Vec2d(0.5f, 2.f), 3);
    w.setRest(5, 6, 0, -3.f, 0, StringID("hero"), StringID("stone"), 0);
    auto* s1 = TestSoundComponent_Template::CreateNewObjectStatic();
    s1->m_volume = 0.25f;
    w.add(s1);
    auto* a1 = TestAnimComponent_Template::CreateNewObjectStatic();
    a1->m_value = -9;
    w.add(a1);
    const std::vector<u8> bytes = writeBytes(w);

    Actor_Template back;
    ASSERT_TRUE(readInto(back, bytes));
    EXPECT_EQ(back.getDefaultAngle().ToRadians(), -1.25f);
    EXPECT_EQ(back.getDefaultScale(), Vec2d(0.5f, 2.f));
    EXPECT_EQ(back.getReservedValue(), 3u);
    EXPECT_EQ(back.getReservedInt0(), 5);
    EXPECT_EQ(back.getReservedInt1(), 6);
    EXPECT_EQ(back.getForcedDepth(), -3.f);
    EXPECT_EQ(back.getFeedbackTag0(), StringID("hero"));
    EXPECT_EQ(back.getFeedbackTag1(), StringID("stone"));
    ASSERT_EQ(back.getComponentCount(), 2u);
    EXPECT_EQ(back.getComponent(0)->GetObjectClassCRC(), TestSoundComponent_Template::GetClassCRCStatic());
    EXPECT_EQ(back.getComponent(1)->GetObjectClassCRC(), TestAnimComponent_Template::GetClassCRCStatic());
    EXPECT_EQ(static_cast<const TestAnimComponent_Template*>(back.getComponent(1))->m_value, -9);
    // Written again, the bytes are the same.
    EXPECT_EQ(writeBytes(back), bytes);
}

TEST_F(ActorTemplateTest, RereadReusesComponentsOfTheSameClassAndDropsTheRest) {
    const std::vector<u8> two = twoComponentBytes(11);
    Actor_Template tpl;
    ASSERT_TRUE(readInto(tpl, two));
    // Kept to compare addresses after the second read: the same pointer with value 12 instead of
    // 11 shows the object was refilled, not replaced.
    const TemplateActorComponent* first = tpl.getComponent(0);

    // A file with only the anim component: the first entry is read into in
    // place, the second is destroyed.
    ActorTemplateWriter w;
    auto* anim = TestAnimComponent_Template::CreateNewObjectStatic();
    anim->m_value = 12;
    w.add(anim);
    const std::vector<u8> one = writeBytes(w);
    // Taken right before the read and while w still holds its own component, so the difference
    // counts just what the read destroys: the sound component of tpl.
    const int destroyedBefore = s_componentsDestroyed;
    ASSERT_TRUE(readInto(tpl, one));
    ASSERT_EQ(tpl.getComponentCount(), 1u);
    EXPECT_EQ(tpl.getComponent(0), first);
    EXPECT_EQ(static_cast<const TestAnimComponent_Template*>(first)->m_value, 12);
    EXPECT_EQ(s_componentsDestroyed - destroyedBefore, 1);
}

// The record of a class nobody makes has no size to skip it by: the
// template's load fails instead of reading on out of step.
TEST_F(ActorTemplateTest, UnknownLastComponentFailsTheLoad) {
    ActorTemplateWriter w;
    auto* anim = TestAnimComponent_Template::CreateNewObjectStatic();
    anim->m_value = 5;
    w.add(anim);
    w.add(TestSoundComponent_Template::CreateNewObjectStatic());
    w.add(TestUnknownComponent_Template::CreateNewObjectStatic()); // no factory entry
    putFile("actor/unknown.act", writeBytes(w));

    EXPECT_EQ(m_db->getTemplate<Actor_Template>(this, Path("actor/unknown.act")), nullptr);
}

TEST_F(ActorTemplateTest, InvalidComponentCRCIsDropped) {
    // The count sits at offset 72 with its high byte first, so byte 75 is its low byte and setting
    // it to 3 turns the count from 2 into 3.
    std::vector<u8> bytes = twoComponentBytes();
    // A third element whose class CRC is the invalid id.
    bytes[75] = 3;
    // Four bytes and no fields follow. Unlike an unknown class, whose record length can't be
    // known, the invalid id stands for an empty entry, so the read succeeds and two components
    // remain.
    putU32(bytes, 0xFFFFFFFFu);
    Actor_Template tpl;
    ASSERT_TRUE(readInto(tpl, bytes));
    EXPECT_EQ(tpl.getComponentCount(), 2u);
}

TEST_F(ActorTemplateTest, DuplicateComponentsKeepTheFirstAndAreReportedOnce) {
    ActorTemplateWriter w;
    auto* a = TestAnimComponent_Template::CreateNewObjectStatic();
    a->m_value = 1;
    w.add(a);
    w.add(TestSoundComponent_Template::CreateNewObjectStatic());
    // Duplicates are judged by class, not content: this one differs in value, yet it is dropped
    // and the first, with value 1, stays.
    auto* dup = TestAnimComponent_Template::CreateNewObjectStatic();
    dup->m_value = 2;
    w.add(dup);
    putFile("actor/dup.act", writeBytes(w));

    const Path path("actor/dup.act");
    const Actor_Template* tpl = m_db->getTemplate<Actor_Template>(this, path);
    ASSERT_NE(tpl, nullptr);
    ASSERT_EQ(tpl->getComponentCount(), 2u);
    EXPECT_EQ(static_cast<const TestAnimComponent_Template*>(tpl->getComponent(0))->m_value, 1);
    EXPECT_EQ(tpl->getComponent(1)->GetObjectClassCRC(), TestSoundComponent_Template::GetClassCRCStatic());
    ASSERT_EQ(m_adapter->m_texts.size(), 1u);
    EXPECT_EQ(m_adapter->m_titles[0], "ERROR");
    EXPECT_EQ(m_adapter->m_texts[0], "Duplicate components in :\nactor/dup.act");
    EXPECT_EQ(m_adapter->m_types[0], 1u);
    EXPECT_EQ(m_adapter->m_lasts[0], 0);

    // Fetched again: no second post-processing, no second message.
    EXPECT_EQ(m_db->getTemplate<Actor_Template>(this, path), tpl);
    EXPECT_EQ(m_adapter->m_texts.size(), 1u);
}

TEST_F(ActorTemplateTest, OnTemplateLoadedAnswersWhetherNoDuplicateWasFound) {
    ActorTemplateWriter w;
    w.add(TestAnimComponent_Template::CreateNewObjectStatic());
    w.add(TestAnimComponent_Template::CreateNewObjectStatic());
    w.add(TestAnimComponent_Template::CreateNewObjectStatic());
    w.add(TestSoundComponent_Template::CreateNewObjectStatic());
    // Three anim components and one sound become one of each, so two are destroyed and the answer
    // is false. The call removes what it finds, which is why the second call answers true.
    EXPECT_FALSE(w.onTemplateLoaded());
    EXPECT_EQ(w.getComponentCount(), 2u);
    // Compares the counter itself, not a difference, so it has to be zero when the test begins.
    EXPECT_EQ(s_componentsDestroyed, 2);
    EXPECT_TRUE(w.onTemplateLoaded());
}

TEST_F(ActorTemplateTest, PassesWithoutPersistentDataLeaveTheComponentsAlone) {
    Actor_Template tpl;
    ASSERT_TRUE(readInto(tpl, twoComponentBytes()));
    ActorTemplateWriter w;
    w.setPlacement(0.f, Vec2d(5.f, 5.f), 1);
    const std::vector<u8> fixed = writeBytes(w, ESerializeFlag_EditWrite);
    ASSERT_EQ(fixed.size(), 72u);
    // The image ends where the count would begin. A pass that tried to read components would run
    // out of bytes and fail, so the cursor must stop at 72 and the two loaded components must
    // remain.
    for (ESerializeFlags flags : {ESerializeFlag_EditRead, ESerializeFlag_CheckpointRead, ESerializeFlag_StateRead}) {
        ArchiveMemory archive(fixed.data(), u32(fixed.size()));
        CSerializerObjectBinary serializer(&archive);
        tpl.Serialize(&serializer, flags);
        EXPECT_FALSE(serializer.hasFailed());
        EXPECT_EQ(archive.getCursor(), 72u);
        EXPECT_EQ(tpl.getDefaultScale(), Vec2d(5.f, 5.f));
        EXPECT_EQ(tpl.getComponentCount(), 2u);
    }
}

// Every cut of a good file, and a few corruptions, fail the load as a
// whole: a null template, nothing stored, nothing leaked (ASan).
TEST_F(ActorTemplateTest, TruncatedOrCorruptFilesFailCleanly) {
    const std::vector<u8> good = twoComponentBytes();
    ASSERT_EQ(good.size(), 72u + 4u + 8u + 12u);
    // Tries lengths 0 to 95, which cuts inside fixed fields, the count, a class CRC and component
    // fields. The same path is reused, so a failed load must not leave an entry behind.
    for (u32 cut = 0; cut < good.size(); ++cut) {
        putFile("actor/cut.act", std::vector<u8>(good.begin(), good.begin() + cut));
        EXPECT_EQ(m_db->getTemplate<Actor_Template>(this, Path("actor/cut.act")), nullptr) << cut;
        EXPECT_FALSE(m_db->hasTemplate(Path("actor/cut.act")));
    }
    struct Corruption {
        u32 offset;
        u32 word;
    };
    const Corruption corruptions[] = {
        {72, 0xFFFFFFFFu}, // count far beyond the bytes
        {72, 4},           // two elements more than there are
        {72, 0x20000000u},
    };
    for (const Corruption& c : corruptions) {
        std::vector<u8> bad = good;
        // Writes the word high byte first, as the format stores it: 4 at offset 72 becomes 0, 0,
        // 0, 4, and the reader runs out of data at the third element.
        for (u32 i = 0; i < 4; ++i)
            bad[c.offset + i] = u8(c.word >> (24 - 8 * i));
        putFile("actor/bad.act", bad);
        EXPECT_EQ(m_db->getTemplate<Actor_Template>(this, Path("actor/bad.act")), nullptr) << c.word;
    }
    EXPECT_EQ(m_db->getTemplateCount(), 0u);
    // The path that failed 96 times now holds a whole file and must load, so failures are not
    // remembered against it.
    putFile("actor/cut.act", good);
    EXPECT_NE(m_db->getTemplate<Actor_Template>(this, Path("actor/cut.act")), nullptr);
}

TEST_F(ActorTemplateTest, PostProcessingMakesAFreshResourceGroupEachTime) {
    // Both managers are declared before tpl, so they are destroyed after it and still exist while
    // the template is torn down. Keep this order.
    ZOK_ThreadManager threads;
    ResourceManager rm;
    rm.setImmediateFlushMode(1);

    Actor_Template tpl;
    ASSERT_TRUE(readInto(tpl, twoComponentBytes()));
    EXPECT_TRUE(tpl.onTemplateLoaded());
    ResourceGroup* group = tpl.getTemplateResourceGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getType(), Resource::ResourceType_ResourceGroup);
    EXPECT_EQ(group->getLogicalUserCount(), 1);

    // A reload gives the old group back and makes a new one.
    EXPECT_TRUE(tpl.onTemplateLoaded());
    // Fetched anew because the first pointer may be stale after the reload. A user count of 1
    // shows the template is the new group's single logical user.
    ResourceGroup* second = tpl.getTemplateResourceGroup();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getLogicalUserCount(), 1);
}

} // namespace
