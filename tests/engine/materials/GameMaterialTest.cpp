/*
 * Pins the binary layout and read rules of a game material. Hand-written words are compared with
 * what the writer produces, then read back through a binary serializer over a memory archive. The
 * full material exists twice, as an object and as the bytes it must give, so a layout change has
 * to be made in both places. The failure cases patch or cut those bytes and check the reported
 * cause and that the kit holds nothing half read. The last part loads materials against a feedback
 * table and counts what reaches their resource groups.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/feedback/FeedbackFXManager.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceTestSupport.h"
#include "support/Bytes.h"
#include "tools/writers/GameDataWriter.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;
using testsupport::putBE32;

// Copies the bit pattern with memcpy, because reading a float through a u32 pointer would break
// the aliasing rules. The word goes out high byte first: 1.0f becomes 3F 80 00 00.
void gmtPutF32(Bytes& out, f32 f) {
    u32 v;
    std::memcpy(&v, &f, 4);
    putBE32(out, v);
}

// The sixteen fields of a default material, written by hand from the layout.
Bytes defaultMaterialFixture() {
    // Twenty words in all: fifteen for the plain fields, then five for the kit, which makes 80
    // bytes.
    Bytes b;
    putBE32(b, 0xFFFFFFFFu); // fx owner
    putBE32(b, 0xFFFFFFFFu); // fallback
    putBE32(b, 1);           // solid
    for (int i = 0; i < 4; ++i)
        putBE32(b, 0);       // no stim, no stick, no wall run, no shadow
    gmtPutF32(b, 0.f);       // conveyor speed
    gmtPutF32(b, 0.f);       // conveyor force
    gmtPutF32(b, 1.f);       // friction
    gmtPutF32(b, 1.f);       // user float 1
    gmtPutF32(b, 0.f);       // user float 2
    gmtPutF32(b, 0.f);       // user float 3
    gmtPutF32(b, 0.f);       // swim resistance
    putBE32(b, 0);           // user word
    // The kit starts here, at byte 60. A material without a kit still gives these five words in a
    // plain write, so the bytes alone do not tell a missing kit from an empty one.
    putBE32(b, 0);           // kit: fx list
    putBE32(b, 0xFFFFFFFFu); // kit: default fx
    putBE32(b, 0);           // kit: sound descriptors
    putBE32(b, 0);           // kit: fx descriptors
    putBE32(b, 0);           // kit: targets
    return b;
}

// The caller deletes the result. The plain fields all differ from their defaults, so one that is
// skipped in a write or a read cannot pass by luck.
GameMaterial_Template* fullMaterial() {
    GameMaterial_Template* m = new GameMaterial_Template(Path("materials/ice.gmt"));
    m->m_fxOwner = StringID(0x11111111u);
    m->m_fxOwnerFallback = StringID(0x22222222u);
    m->m_solid = 0;
    m->m_noStim = 1;
    m->m_noStick = 1;
    m->m_noWallRun = 1;
    m->m_noShadow = 1;
    m->m_conveyorSpeed = 2.5f;
    m->m_conveyorForce = -3.f;
    m->m_friction = 0.25f;
    m->m_userFloat1 = 4.f;
    m->m_userFloat2 = 5.f;
    m->m_userFloat3 = 6.f;
    m->m_swimResistance = 0.5f;
    m->m_userWord = 0xABCD0123u;
    // A new material has a null kit, so one must be made before its members are filled.
    m->m_fxKit = new FxKit();
    m->m_fxKit->m_fxList.push_back({StringID(0xA1u), StringID(0xF1u)});
    m->m_fxKit->m_fxList.push_back({StringID(0xA1u), StringID(0xF2u)}); // the same action again
    m->m_fxKit->m_defaultFx = StringID(0xDDu);
    FXControl* control = new FXControl();
    control->m_name = StringID(0xC0u);
    control->m_sound = StringID(0x50u);
    control->m_sounds.push_back(StringID(0x51u));
    control->m_owner = StringID(0x0Eu);
    // Indexing creates target 0x7A and action 0x7B on the way down. The control's key 0xAC differs
    // from its name 0xC0, so the bytes show that both are written.
    m->m_fxKit->m_targets[StringID(0x7Au)].m_actions[StringID(0x7Bu)].m_controls[StringID(0xACu)] = control;
    return m;
}

// Must stay in step with fullMaterial(). It holds 44 words, 176 bytes: fifteen plain words,
// fourteen of kit lists and map keys, and fifteen for the control.
Bytes fullMaterialFixture() {
    Bytes b;
    putBE32(b, 0x11111111u);
    putBE32(b, 0x22222222u);
    putBE32(b, 0);
    putBE32(b, 1);
    putBE32(b, 1);
    putBE32(b, 1);
    putBE32(b, 1);
    gmtPutF32(b, 2.5f);
    gmtPutF32(b, -3.f);
    gmtPutF32(b, 0.25f);
    gmtPutF32(b, 4.f);
    gmtPutF32(b, 5.f);
    gmtPutF32(b, 6.f);
    gmtPutF32(b, 0.5f);
    putBE32(b, 0xABCD0123u);
    // kit
    putBE32(b, 2);
    putBE32(b, 0xA1u);
    putBE32(b, 0xF1u);
    putBE32(b, 0xA1u);
    putBE32(b, 0xF2u);
    putBE32(b, 0xDDu);
    // The two descriptor words stay zero here; the bad-kit test shows that 1 and 3 in them make
    // the read fail.
    putBE32(b, 0);
    putBE32(b, 0);
    putBE32(b, 1);     // targets
    // The nested maps are written outside in, with a count before the keys of its level: one
    // target 0x7A, one action 0x7B, one control 0xAC.
    putBE32(b, 0x7Au); // target key
    putBE32(b, 1);     // its actions
    putBE32(b, 0x7Bu);
    putBE32(b, 1); // its controls
    putBE32(b, 0xACu);
    // the control's fourteen fields
    putBE32(b, 0xC0u);
    putBE32(b, 0);
    putBE32(b, 0);
    putBE32(b, 1);
    putBE32(b, 1);
    putBE32(b, 0);
    putBE32(b, 0xFFFFFFFFu);
    putBE32(b, 0);
    putBE32(b, 0x50u);
    putBE32(b, 0xFFFFFFFFu);
    putBE32(b, 0);
    // The sound list is one field but two words, its count and the id 0x51. That is why fourteen
    // fields take fifteen words.
    putBE32(b, 1);
    putBE32(b, 0x51u);
    putBE32(b, 0);
    putBE32(b, 0x0Eu);
    return b;
}

// True only when the serializer reports no failure and no byte is left over, so a record that is
// too long counts as an error too. The failure is copied out because the serializer ends with this
// call. On false, m keeps whatever the read left in it, which the failure tests look at.
bool readMaterial(GameMaterial_Template& m, const Bytes& bytes, ReadFailure* failure = nullptr) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    m.Serialize(&s, ESerializeFlag_DataRead);
    if (failure)
        *failure = s.getReadFailure();
    return !s.hasFailed() && archive.getBytesLeft() == 0;
}

// A binary serializer that describes the fields: optional blocks get their
// presence word.
class DescribingSerializer : public CSerializerObjectBinary {
public:
    // The flag is added to the properties already set, so the others stay on. The same class
    // serves writing and reading, and both sides must use it: the presence word shifts the kit by
    // four bytes.
    explicit DescribingSerializer(ArchiveMemory* archive) : CSerializerObjectBinary(archive) {
        setProperties(getProperties() | SerializerProperty_Describe);
    }
};

// Checks writing and reading against fixed bytes separately. In a plain round trip, the same
// mistake on both sides would cancel out.
TEST(GameMaterialTest, DefaultAndFullRecordsMatchTheLayoutByteForByte) {
    GameMaterial_Template defaults;
    EXPECT_EQ(tools::writeGameMaterialFile(defaults), defaultMaterialFixture());
    EXPECT_EQ(defaults.getFxKit(), nullptr) << "writing an empty kit does not make one";

    GameMaterial_Template* full = fullMaterial();
    EXPECT_EQ(tools::writeGameMaterialFile(*full), fullMaterialFixture());
    delete full;

    // The hand-written bytes read back into every field.
    GameMaterial_Template back;
    ASSERT_TRUE(readMaterial(back, fullMaterialFixture()));
    EXPECT_EQ(back.getFxOwner(), StringID(0x11111111u));
    EXPECT_EQ(back.getFxOwnerFallback(), StringID(0x22222222u));
    EXPECT_FALSE(back.isSolid());
    EXPECT_TRUE(back.isNoStim() && back.isNoStick() && back.isNoWallRun() && back.isNoShadow());
    EXPECT_EQ(back.getConveyorSpeed(), 2.5f);
    EXPECT_EQ(back.getConveyorForce(), -3.f);
    EXPECT_EQ(back.getFriction(), 0.25f);
    EXPECT_EQ(back.getUserFloat1(), 4.f);
    EXPECT_EQ(back.getUserFloat2(), 5.f);
    EXPECT_EQ(back.getUserFloat3(), 6.f);
    EXPECT_EQ(back.getSwimResistance(), 0.5f);
    EXPECT_EQ(back.getUserWord(), 0xABCD0123u);
    ASSERT_NE(back.getFxKit(), nullptr);
    // The path goes by map keys 0x7A, 0x7B and 0xAC, not by the control's own name.
    const FXControl* control = back.getFxKit()->getTargets().at(StringID(0x7Au)).find(StringID(0x7Bu), StringID(0xACu));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->m_name, StringID(0xC0u));
    ASSERT_EQ(control->m_sounds.size(), 1u);
    EXPECT_EQ(control->m_owner, StringID(0x0Eu));
    // Writing the material again also covers the control fields that are not compared one by one
    // above.
    EXPECT_EQ(tools::writeGameMaterialFile(back), fullMaterialFixture());
}

// A plain read makes a kit object even when the record's kit is empty, so a non-null kit does not
// mean there are effects. The default effect word is 0xFFFFFFFF, so looking up an unlisted action
// gives an invalid id.
TEST(GameMaterialTest, AMaterialWithoutAKitReadsBackWithAnEmptyKitThatRenamesNothing) {
    GameMaterial_Template back;
    ASSERT_TRUE(readMaterial(back, defaultMaterialFixture()));
    ASSERT_NE(back.getFxKit(), nullptr);
    EXPECT_TRUE(back.getFxKit()->getFxMap().empty());
    EXPECT_FALSE(back.getFxKit()->getFx(StringID(0xA1u)).isValid());
    EXPECT_TRUE(back.isSolid());
    EXPECT_EQ(back.getFriction(), 1.f);
}

// The list holds 0xA1 to 0xF1 and then 0xA1 to 0xF2. The map built from it has one entry for 0xA1,
// and the later pair wins, so the order of the list matters.
TEST(GameMaterialTest, ARepeatedActionInTheKitMapsToItsLaterEffect) {
    GameMaterial_Template* full = fullMaterial();
    GameMaterial_Template back;
    ASSERT_TRUE(readMaterial(back, tools::writeGameMaterialFile(*full)));
    delete full;
    const FxKit* kit = back.getFxKit();
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->getFxList().size(), 2u) << "the list keeps both pairs";
    EXPECT_EQ(kit->getFxMap().size(), 1u);
    EXPECT_EQ(kit->getFx(StringID(0xA1u)), StringID(0xF2u));
    EXPECT_EQ(kit->getFx(StringID(0x99u)), StringID(0xDDu)) << "an unlisted action gives the default";
}

TEST(GameMaterialTest, ADescribingSerializerWritesAPresenceWordAndReadingZeroDestroysTheKit) {
    // Without a kit: the presence word 0 and no kit block.
    GameMaterial_Template none;
    ArchiveMemory noneArchive;
    {
        DescribingSerializer s(&noneArchive);
        none.Serialize(&s, ESerializeFlag_DataWrite);
    }
    Bytes noneBytes = testsupport::bytesOf(noneArchive);
    // Fifteen plain words and the presence word, 64 bytes. An empty kit block after it would add
    // 20 more.
    ASSERT_EQ(noneBytes.size(), 15u * 4 + 4);
    EXPECT_EQ(testsupport::be32At(noneBytes, 60), 0u);

    // With a kit: presence 1, then the kit.
    GameMaterial_Template* full = fullMaterial();
    ArchiveMemory fullArchive;
    {
        DescribingSerializer s(&fullArchive);
        full->Serialize(&s, ESerializeFlag_DataWrite);
    }
    Bytes fullBytes = testsupport::bytesOf(fullArchive);
    EXPECT_EQ(testsupport::be32At(fullBytes, 60), 1u);
    // 176 bytes plus the presence word gives 180; the fixture is the form without that word.
    EXPECT_EQ(fullBytes.size(), fullMaterialFixture().size() + 4);

    // Presence 0 read into a material that has a kit destroys the kit.
    ASSERT_NE(full->getFxKit(), nullptr);
    {
        // Reads into the material that still owns the full kit, not into a fresh one, because a
        // fresh one would have no kit to lose.
        ArchiveMemory in(noneBytes.data(), u32(noneBytes.size()));
        DescribingSerializer s(&in);
        full->Serialize(&s, ESerializeFlag_DataRead);
        EXPECT_FALSE(s.hasFailed());
        EXPECT_EQ(in.getBytesLeft(), 0u);
    }
    // Here the result is a null kit, unlike the plain read of an empty kit, which leaves an object
    // behind.
    EXPECT_EQ(full->getFxKit(), nullptr);
    delete full;

    // Presence 1 read into a material without a kit makes one.
    GameMaterial_Template back;
    {
        ArchiveMemory in(fullBytes.data(), u32(fullBytes.size()));
        DescribingSerializer s(&in);
        back.Serialize(&s, ESerializeFlag_DataRead);
        EXPECT_FALSE(s.hasFailed());
    }
    ASSERT_NE(back.getFxKit(), nullptr);
    EXPECT_EQ(back.getFxKit()->getFx(StringID(0xA1u)), StringID(0xF2u));
}

// Changes one word of a good default record at a time, so the reported cause can come only from
// that word.
TEST(GameMaterialTest, BadKitsFailTheReadAndLeaveTheKitEmpty) {
    struct Case {
        const char* what;
        size_t at; // word offset of the kit field to change
        u32 value;
        ReadFailureCause cause;
    };
    // Byte 60, just past the plain fields. The offsets below count in bytes: kit + 8 is byte 68,
    // the sound descriptors, and kit + 16 is byte 76, the target count.
    const size_t kit = 15 * 4;
    // The count cases ask for far more than the record holds: 0x10000000 pairs of eight bytes
    // would be 2 GiB, with 16 bytes left after the count.
    const Case cases[] = {
        {"sound descriptors present", kit + 8, 1, ReadFailureCause::UnknownClass},
        {"fx descriptors present", kit + 12, 3, ReadFailureCause::UnknownClass},
        {"fx list count past the data", kit, 0x10000000u, ReadFailureCause::BadCount},
        {"target count past the data", kit + 16, 0x7FFFFFFFu, ReadFailureCause::BadCount},
    };
    for (const Case& c : cases) {
        Bytes bytes = defaultMaterialFixture();
        // High byte first, to match the word order of the fixture.
        bytes[c.at] = u8(c.value >> 24);
        bytes[c.at + 1] = u8(c.value >> 16);
        bytes[c.at + 2] = u8(c.value >> 8);
        bytes[c.at + 3] = u8(c.value);
        GameMaterial_Template m;
        ReadFailure failure;
        EXPECT_FALSE(readMaterial(m, bytes, &failure)) << c.what;
        EXPECT_EQ(failure.cause, c.cause) << c.what;
        // For this cause the detail is the hash of the class that could not be made, which tells
        // the two descriptor lists apart.
        if (c.cause == ReadFailureCause::UnknownClass) {
            EXPECT_EQ(failure.detail, c.at == kit + 8 ? ClassCRC::hash("SoundDescriptor_Template")
                                                      : ClassCRC::hash("FxDescriptor_Template"))
                << c.what;
        }
        // A failed read still leaves a kit object, but with empty lists, so callers can use it
        // without meeting partial data.
        ASSERT_NE(m.getFxKit(), nullptr) << c.what;
        EXPECT_TRUE(m.getFxKit()->getFxList().empty()) << c.what;
        EXPECT_TRUE(m.getFxKit()->getTargets().empty()) << c.what;
    }

    // Every cut of a full record fails without a half-read kit.
    const Bytes full = fullMaterialFixture();
    // Cuts fall on word boundaries from 0 to 172 bytes. The whole record of 176 is left out
    // because it reads well.
    for (size_t cut = 0; cut < full.size(); cut += 4) {
        GameMaterial_Template m;
        EXPECT_FALSE(readMaterial(m, Bytes(full.begin(), full.begin() + cut))) << cut;
        // A cut below byte 60 ends before the kit, so having no kit at all is accepted here.
        if (m.getFxKit()) {
            EXPECT_TRUE(m.getFxKit()->getTargets().empty()) << cut;
            EXPECT_TRUE(m.getFxKit()->getFxMap().empty()) << cut;
        }
    }
}

// A sound whose preload adds one texture file to the group, so that what a
// material's owners preload shows as members of its group.
class TextureSound : public SoundDescriptor_Template {
public:
    // The file name is kept as a pointer and not copied, so it must outlive the sound; the fixture
    // passes string literals.
    TextureSound(const char* name, const char* file) : SoundDescriptor_Template(StringID(name)), m_file(file) {}
    void addToResourceGroup(ResourceGroup* group) const override {
        if (group)
            group->addResource(Resource::ResourceType_Texture, Path(m_file));
    }
    const char* m_file;
};

// The feedback manager's owner table: tag 0x0A owns a control of two
// sounds, tag 0x0B one of one sound.
class GameMaterialResourceTest : public restest::ResourceFixture {
protected:
    // The descriptors and the table are filled before the manager is set up from the template.
    void SetUp() override {
        restest::ResourceFixture::SetUp();
        m_tpl.m_soundDescriptors.push_back(new TextureSound("owner_a", "fx/owner_a.png"));
        m_tpl.m_soundDescriptors.push_back(new TextureSound("owner_a2", "fx/owner_a2.png"));
        m_tpl.m_soundDescriptors.push_back(new TextureSound("fallback_b", "fx/fallback_b.png"));
        own(0x0Au, "land", {"owner_a", "owner_a2"});
        own(0x0Bu, "slide", {"fallback_b"});
        m_feedback.initFromTemplate(&m_tpl);
    }
    void TearDown() override {
        m_manager->synchronize();
        restest::ResourceFixture::TearDown();
    }
    // The owner tag goes into the control, while the action serves as both its name and its map
    // key. Two calls with the same action would replace the first control in the table, so each
    // call needs its own.
    void own(u32 owner, const char* action, std::vector<const char*> sounds) {
        FXControl* control = new FXControl();
        control->m_name = StringID(action);
        control->m_owner = StringID(owner);
        for (const char* sound : sounds)
            control->m_sounds.push_back(StringID(sound));
        m_tpl.m_feedbackTable[StringID("actor")].m_actions[StringID("target")].m_controls[StringID(action)] = control;
    }
    // Declared before the manager and so destroyed after it, which keeps the pointer given to
    // initFromTemplate good for the manager's whole life.
    FeedbackFXManager_Template m_tpl;
    FeedbackFXManager m_feedback;
};

// The fallback replaces a missing owner and is not added to a found one: with both present the
// group gets the owner's two textures, not three.
TEST_F(GameMaterialResourceTest, LoadingAddsTheOwnersEffectsOrTheFallbacks) {
    struct Case {
        u32 owner, fallback;
        u32 members;
    };
    const Case cases[] = {
        {0x0Au, 0x0Bu, 2}, // the owner's own
        {0x99u, 0x0Bu, 1}, // no entry for the owner: the fallback's
        {0x99u, 0x98u, 0}, // neither
    };
    for (const Case& c : cases) {
        // Made anew for each case, so it is destroyed, and its group released, before the next one
        // loads.
        GameMaterial_Template m;
        m.m_fxOwner = StringID(c.owner);
        m.m_fxOwnerFallback = StringID(c.fallback);
        EXPECT_TRUE(m.onTemplateLoaded());
        // A group is expected even when neither tag has an entry; it is then valid but empty, and
        // loading still succeeds.
        ASSERT_TRUE(m.getResourceGroup().isValid());
        Resource* group = m.getResourceGroup().getResource();
        EXPECT_EQ(group->getType(), Resource::ResourceType_ResourceGroup);
        EXPECT_EQ(static_cast<ResourceGroup*>(group)->getResources().size(), c.members) << c.owner;
    }
    // Each destroyed material gave its group back.
    m_manager->synchronize();
}

} // namespace
