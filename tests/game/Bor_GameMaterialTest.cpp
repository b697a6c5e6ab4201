// The game's game material (the engine's fields, then nineteen words) and
// the game's world-file project data (an empty object).
#include "game/Bor_GameMaterial_Template.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "game/Bor_WorldFile.h"
#include "support/Bytes.h"
#include "support/EnumDescriptions.h"
#include "tools/writers/GameDataWriter.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;
using testsupport::putBE32;
using testsupport::putBEF32;

// Pins the byte layout of the game material in both directions and shows that the world-file
// project data takes up no bytes. Big-endian images built by hand are compared with what the
// writer produces and fed to the reader, so a mistake made the same way on both sides still shows.
// A default image is 20 engine words and 19 game words, 156 bytes. Several tests share the
// helpers: defaultFixture() gives the expected image and its size, and setNonDefaults() gives the
// values that a round trip or a cut record has to cope with.
static_assert(Bor_GameMaterial_Template::GetClassCRCStatic() == ClassCRC::hash("Bor_GameMaterial_Template"));
static_assert(Bor_WorldFile::GetClassCRCStatic() == ClassCRC::hash("Bor_WorldFile"));

// The engine's sixteen fields of a default material, with an empty kit.
void putEngineDefaults(Bytes& b) {
    putBE32(b, 0xFFFFFFFFu); // fx owner
    putBE32(b, 0xFFFFFFFFu); // fallback
    putBE32(b, 1);           // solid
    for (int i = 0; i < 4; ++i)
        putBE32(b, 0);
    putBEF32(b, 0.f);
    putBEF32(b, 0.f);
    putBEF32(b, 1.f); // friction
    putBEF32(b, 1.f); // user float 1
    putBEF32(b, 0.f);
    putBEF32(b, 0.f);
    putBEF32(b, 0.f);
    putBE32(b, 0);           // user word
    // An empty kit still takes five words, so the engine's part is 15 plain words and these 5, 80
    // bytes. A filled kit is longer and pushes the game's words back, so their place is best
    // counted from the end of the record.
    putBE32(b, 0);           // kit: fx list
    putBE32(b, 0xFFFFFFFFu); // kit: default fx
    putBE32(b, 0);
    putBE32(b, 0);
    putBE32(b, 0); // kit: targets
}

// A default game material, written by hand from the layout.
Bytes defaultFixture() {
    Bytes b;
    putEngineDefaults(b);
    // The words follow the member order in setNonDefaults(), from m_bouncingEdge to
    // m_crushAttackGround, so the fifth is m_hangable.
    for (int field = 1; field <= 14; ++field)
        putBE32(b, field == 5 ? 1 : 0); // fields 1 to 14: hangable is set
    putBE32(b, 0);                      // 15 hurt level
    putBEF32(b, 0.f);                   // 16
    putBEF32(b, 0.f);                   // 17
    // The guardian hit flag, the other game flag that starts at 1.
    putBE32(b, 1);                      // 18
    putBEF32(b, 0.f);                   // 19
    return b;
}

// Every game field away from its default.
void setNonDefaults(Bor_GameMaterial_Template& m) {
    m.m_friction = 0.5f;
    m.m_bouncingEdge = 1;
    m.m_bounceType = Bor_GameMaterial_Template::BounceType_6;
    m.m_reverseBounce = 1;
    // The three reserved words get different numbers, 41, 42 and 43, so that exchanging two of
    // them changes the bytes.
    m.m_reserved1 = 41;
    // Hangable and guardian hit start at 1, so for these two the value away from the default is 0.
    m.m_hangable = 0;
    m.m_noCorner = 1;
    m.m_noHangClimbCollision = 1;
    m.m_reserved2 = 42;
    m.m_fruitSticky = 1;
    m.m_climbFromPoint = 1;
    m.m_lianaSlide = 1;
    m.m_reserved3 = 43;
    m.m_neverSquashing = 1;
    m.m_crushAttackGround = 1;
    m.m_hurtLevel = 3;
    m.m_pushAngle = 1.5f;
    m.m_pushParam = -2.f;
    m.m_guardianHit = 0;
    m.m_drumParam = 0.25f;
}

TEST(Bor_GameMaterialTest, ANewMaterialHoldsTheDefaultsAndWritesTheHandWrittenImage) {
    Bor_GameMaterial_Template m;
    EXPECT_FALSE(m.isBouncingEdge());
    EXPECT_EQ(m.getBounceType(), Bor_GameMaterial_Template::BounceType_None);
    EXPECT_TRUE(m.isHangable());
    EXPECT_TRUE(m.isGuardianHit());
    EXPECT_EQ(m.getHurtLevel(), 0u);
    EXPECT_EQ(tools::writeGameMaterialFile(m), defaultFixture());
    // The create function makes the same values.
    std::unique_ptr<Bor_GameMaterial_Template> made(Bor_GameMaterial_Template::CreateNewObjectStatic());
    EXPECT_EQ(tools::writeGameMaterialFile(*made), defaultFixture());
    // The class check also accepts the bases up the chain. The last two are given by name, which
    // works because a StringID's id and the class CRC of the same text are the same number.
    EXPECT_TRUE(Bor_GameMaterial_Template::IsClassCRCStatic(GameMaterial_Template::GetClassCRCStatic()));
    EXPECT_TRUE(Bor_GameMaterial_Template::IsClassCRCStatic(StringID("TemplateObj").getId()));
    EXPECT_TRUE(Bor_GameMaterial_Template::IsClassCRCStatic(StringID("TemplateObjBase").getId()));
}

TEST(Bor_GameMaterialTest, AHandWrittenFileReadsIntoEveryGameField) {
    Bytes b;
    putEngineDefaults(b);
    // One word per field in file order: the second, 5, must come back as BounceType_5, and the
    // fifth, 0, must switch off the hangable flag that a new material has on.
    const u32 words[14] = {1, 5, 1, 41, 0, 1, 1, 42, 1, 1, 1, 43, 1, 1};
    for (u32 w : words)
        putBE32(b, w);
    putBE32(b, 3);
    putBEF32(b, 1.5f);
    putBEF32(b, -2.f);
    putBE32(b, 0);
    putBEF32(b, 0.25f);
    Bor_GameMaterial_Template m;
    const testsupport::ReadResult r = testsupport::readRecord(m, b);
    ASSERT_FALSE(r.failed);
    // Nothing left over means the reader took exactly the 156 bytes; one field too few would leave
    // 4.
    EXPECT_EQ(r.left, 0u);
    EXPECT_TRUE(m.isBouncingEdge());
    EXPECT_EQ(m.getBounceType(), Bor_GameMaterial_Template::BounceType_5);
    EXPECT_TRUE(m.isReverseBounce());
    EXPECT_EQ(m.m_reserved1, 41);
    EXPECT_FALSE(m.isHangable());
    EXPECT_TRUE(m.isNoCorner() && m.isNoHangClimbCollision());
    EXPECT_EQ(m.m_reserved2, 42);
    EXPECT_TRUE(m.isFruitSticky() && m.isClimbFromPoint() && m.isLianaSlide());
    EXPECT_EQ(m.m_reserved3, 43);
    EXPECT_TRUE(m.isNeverSquashing() && m.isCrushAttackGround());
    EXPECT_EQ(m.getHurtLevel(), 3u);
    // 1.5, -2 and 0.25 have exact binary forms, so plain equality holds after the trip through
    // bytes.
    EXPECT_EQ(m.getPushAngle(), 1.5f);
    EXPECT_EQ(m.getPushParam(), -2.f);
    EXPECT_FALSE(m.isGuardianHit());
    EXPECT_EQ(m.getDrumParam(), 0.25f);

    // Cut anywhere in the game's words, the read fails.
    Bytes cut(b.begin(), b.end() - 4);
    // The cut removes just the drum parameter, so the read has to fail on its very last field.
    Bor_GameMaterial_Template truncated;
    EXPECT_TRUE(testsupport::readRecord(truncated, cut).failed);
}

TEST(Bor_GameMaterialTest, NonDefaultsRoundTripThroughTheWriter) {
    Bor_GameMaterial_Template m;
    setNonDefaults(m);
    const Bytes once = tools::writeGameMaterialFile(m);
    // setNonDefaults() leaves the kit alone, so both records hold an empty one and must have the
    // same length.
    EXPECT_EQ(once.size(), defaultFixture().size());
    Bor_GameMaterial_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, once).failed);
    // Writing the copy again compares all the written fields in one step; the getters below then
    // check that a few values reached the right members.
    EXPECT_EQ(tools::writeGameMaterialFile(back), once);
    EXPECT_EQ(back.getFriction(), 0.5f);
    EXPECT_EQ(back.getBounceType(), Bor_GameMaterial_Template::BounceType_6);
    EXPECT_EQ(back.getDrumParam(), 0.25f);
}

TEST(Bor_GameMaterialTest, AReadThatFailsInTheGameWordsKeepsNoKitContents) {
    // A kit with a pair and a target, then the game's words: the kit reads
    // whole, and the failure comes after it.
    Bor_GameMaterial_Template full;
    setNonDefaults(full);
    full.m_fxKit = new FxKit();
    full.m_fxKit->m_fxList.push_back({StringID("land"), StringID("fx_land_ice")});
    full.m_fxKit->m_defaultFx = StringID("fx_default");
    FXControl* control = new FXControl();
    control->m_name = StringID("slide");
    // Indexing creates the missing entries on the way down, so this one statement makes the
    // target, its action and the slot for the control, which is filed under its own name.
    full.m_fxKit->m_targets[StringID("hero")].m_actions[StringID("DefaultMaterial")].m_controls[StringID("slide")] =
        control;
    const Bytes bytes = tools::writeGameMaterialFile(full);
    // The game's words close the record and have a fixed size, 19 * 4 = 76 bytes, so counting back
    // from the end finds them whatever the kit's length.
    const size_t gameWords = 19 * 4;
    // Without this many bytes the iterator arithmetic below would step in front of the buffer.
    ASSERT_GT(bytes.size(), gameWords);
    // The cuts drop 76, 38 and 1 bytes: right after the kit, in the middle of a word (nine and a
    // half game words remain), and inside the last word, of which three bytes remain.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"cut after the kit", Bytes(bytes.begin(), bytes.end() - gameWords)},
        {"cut inside the game words", Bytes(bytes.begin(), bytes.end() - gameWords / 2)},
        {"cut before the last word", Bytes(bytes.begin(), bytes.end() - 1)},
    };
    for (const auto& c : cases) {
        Bor_GameMaterial_Template m;
        EXPECT_TRUE(testsupport::readRecord(m, c.bytes).failed) << c.name;
        const FxKit* kit = m.getFxKit();
        // A failed read may leave no kit or an empty one. What must not remain is a kit with the
        // pairs or targets it had already read.
        if (kit) {
            EXPECT_TRUE(kit->getFxList().empty()) << c.name;
            EXPECT_TRUE(kit->getTargets().empty()) << c.name;
            EXPECT_TRUE(kit->getFxMap().empty()) << c.name;
            EXPECT_EQ(kit->getFx(StringID("land")), StringID()) << c.name;
        }
    }
    // The whole record still reads with its kit.
    Bor_GameMaterial_Template m;
    // The same bytes uncut must read, which shows that the failures above come from the cuts and
    // not from the kit's data.
    ASSERT_FALSE(testsupport::readRecord(m, bytes).failed);
    ASSERT_NE(m.getFxKit(), nullptr);
    EXPECT_EQ(m.getFxKit()->getFx(StringID("land")), StringID("fx_land_ice"));
    EXPECT_EQ(m.getFxKit()->getTargets().size(), 1u);
}

TEST(Bor_GameMaterialTest, TheDescribingSerializerSeesTheSevenBounceTypes) {
    ArchiveMemory archive;
    testsupport::EnumDescribingSerializer s(&archive);
    Bor_GameMaterial_Template m;
    m.Serialize(&s, ESerializeFlag_DataWrite);
    // The bounce type is the one enum the record describes; another enum field would change this
    // count.
    ASSERT_EQ(s.values.size(), 1u);
    EXPECT_EQ(s.values[0], (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    for (const char* name : s.names[0])
        EXPECT_EQ(name, nullptr) << "the values have no names";
}

TEST(Bor_WorldFileTest, TheProjectDataIsAnEmptyObject) {
    Bor_WorldFile data;
    EXPECT_TRUE(testsupport::writeRecord(data).empty());
    // Reading consumes nothing of what follows.
    Bytes after;
    putBE32(after, 0x12345678u);
    const testsupport::ReadResult r = testsupport::readRecord(data, after);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 4u);
    EXPECT_TRUE(Bor_WorldFile::IsClassCRCStatic(Interface_WorldFile_ProjectData::GetClassCRCStatic()));
    // The world file owns what its factory makes.
    ObjectFactory factory;
    factory.RegisterObject<Bor_WorldFile>();
    WorldFile file;
    file.setProjectData(factory.CreateObject<Interface_WorldFile_ProjectData>(Bor_WorldFile::GetClassCRCStatic()));
    ASSERT_NE(file.getProjectData(), nullptr);
    EXPECT_EQ(file.getProjectData()->GetObjectClassCRC(), Bor_WorldFile::GetClassCRCStatic());
    // No result is checked: the call only has to get through with the game's project data set.
    file.applySettings();
}

} // namespace
