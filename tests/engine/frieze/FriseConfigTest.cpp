/*
 * Checks how a frieze configuration is read, repaired, written back and turned into resources. One
 * set of helpers lays a file out word by word, without the project's writer, so the reader is
 * tested against the byte layout and not against its own counterpart. The writer is then tested by
 * a round trip, in which two fluid fields must be scaled back first, because reading changes them
 * and writing does not. The last test follows a configuration through creation, loading and the
 * start of a new read, with a resource manager alive throughout.
 */
#include "engine/frieze/FriseConfig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/StringID.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "tools/writers/FriseConfigWriter.h"

#include "support/Bytes.h"

namespace friseconfigtest {

using namespace ZOK;

using testsupport::Bytes;
using testsupport::putBE32;
using testsupport::putBEF32;
using testsupport::putText32;

// --- hand-written bytes -----------------------------------------------------

void putText16(Bytes& out, const std::string& s) {
    // The length counts characters, not bytes; each one follows as two bytes, high byte first. "n"
    // becomes 00 00 00 01 00 6E. The high byte is fixed at 0, so this suits plain ASCII text only.
    putBE32(out, u32(s.size()));
    for (char c : s) {
        out.push_back(0);
        out.push_back(u8(c));
    }
}
void putPath(Bytes& out, const std::string& dir, const std::string& name) {
    putText32(out, dir);
    putText32(out, name);
    // The checksum covers directory and name joined together. An empty path still writes all three
    // parts.
    putBE32(out, StrToCRC((dir + name).c_str()));
}
// The null game-material path as the core writes a path.
void putNullMaterial(Bytes& out) {
    // The one part that is not laid out by hand: it is written through the path's own serialize,
    // so it follows the core's format for paths if that changes.
    ArchiveMemory archive;
    GameMaterial_Template::nullMatName.serialize(archive);
    out.insert(out.end(), archive.getData(), archive.getData() + archive.getSize());
}

// One texture configuration record: texture "tex/rock.png", colour bytes
// A R G B = 80 10 20 30, alphas 0x11 and 0x22.
void putTextureConfig(Bytes& out, i32 kind) {
    // The numbers in the remarks are the positions of the fields in the record. They have to be
    // written in exactly this order, since nothing in the file marks where a field starts.
    putText16(out, "tex/rock.png"); // 1 path
    putText16(out, "");             // 2 second path
    putText16(out, "");             // 3 animation path
    for (int i = 0; i < 5; ++i)     // 4-8
        putBEF32(out, 0.f);
    putBE32(out, 0); // 9
    putBE32(out, 0); // 10
    putBE32(out, 0); // 11
    putBE32(out, 0); // 12 animation colour
    for (int i = 0; i < 4; ++i)
        putBEF32(out, 0.f);       // 13-14
    putBEF32(out, 0.f);           // 15
    putNullMaterial(out);         // 16
    putText16(out, "n");          // 17 name
    putBE32(out, 0x80102030u);    // 18 colour: alpha, red, green, blue
    // Two collision blocks with the same content, offset 0.25 and build 1. The test reads the
    // offset from the first and the switch from the second, so a slip between them would show.
    for (int c = 0; c < 2; ++c) { // 19-34
        putBEF32(out, 0.25f);
        putBE32(out, 1);
        putBE32(out, 0);
        putBE32(out, 0);
        for (int i = 0; i < 8; ++i)
            putBEF32(out, 0.f);
    }
    putBEF32(out, 0.f); // 35-37
    putBEF32(out, 0.f);
    putBEF32(out, 0.f);
    // The two alphas take one byte each and no padding follows, so the words after them are no
    // longer aligned to 4 bytes.
    out.push_back(0x11); // 38 alpha extremity
    out.push_back(0x22); // 39 alpha up
    putBE32(out, 2);     // 40 blend
    putBE32(out, 0);     // 41 type
    for (int i = 0; i < 4; ++i)
        putBEF32(out, 0.f);
    putBE32(out, 0);
    putBEF32(out, 0.f);
    putBEF32(out, 0.f);
    putBE32(out, u32(kind)); // 49
    putBEF32(out, 0.5f);     // 50
}

// The defaults describe a valid file. Other counts are written as declared, but their elements
// only in part: texture records just for a count of 1, pairs just for 3, by-angle entries and
// layers up to 32. The rows of the oversized-count test fill this struct by position, so the order
// of the members matters.
struct Fixture {
    u32 byAngleCount = 2;
    u32 textureCount = 1;
    u32 layerCount = 0;
    u32 pairCount = 3;
    bool cutAtEnd = false;
};

// A whole file written by hand from the byte layout: two region ids
// (0x1111 then 0x2222), a plug-in map whose key 7 comes twice, fluid speed
// 0.5 and segment length 0.25 as written.
Bytes handWrittenFile(const Fixture& f = Fixture()) {
    Bytes out;
    putBE32(out, 75);
    // The count is written as asked, but at most 32 entries follow; a declared 0x40000000 would
    // otherwise need 4 GiB of them.
    putBE32(out, f.byAngleCount); // 2 by angle
    // Counts beyond 32 are declared only: their elements are missing.
    for (u32 i = 0; i < f.byAngleCount && i < 32; ++i)
        putBE32(out, i == 0 ? 0u : 5u); // 5 names no texture configuration
    putBE32(out, 0);                    // 3 by zone: empty
    putBE32(out, f.textureCount);
    if (f.textureCount == 1)
        putTextureConfig(out, 0);
    putBE32(out, u32(-1)); // 5 fill index
    putNullMaterial(out);  // 6-8
    putNullMaterial(out);
    putNullMaterial(out);
    // The region id is stored twice, and the second one, a few fields below, replaces this one on
    // reading. The two values differ so that the test can tell which was kept.
    putBE32(out, 0x1111); // 9 region id
    putBE32(out, 1);      // 10 collision flip
    putBEF32(out, 0.2f);  // 11
    putBE32(out, 2);      // 12
    putBE32(out, 0x2222); // 13 region id again
    putText32(out, "fcg/ground.fcg");
    putBE32(out, StrToCRC("fcg/ground.fcg"));
    putBE32(out, 1);                     // 16 use frieze scale
    // Zero has the same bits as an integer and as a float, so one loop can write both kinds. Only
    // field 27 differs, to prove that the reader is still in step here.
    for (int i = 17; i <= 37; ++i)       // 17-37, the integers among them as floats' bits do not matter
        putBE32(out, i == 27 ? 3u : 0u); // 27 build method Archi
    putBE32(out, 9);                     // 38 spare int 2
    putBEF32(out, 0.5f);                 // 39 collision offset
    putBE32(out, 1);                     // 40 build
    for (int i = 41; i <= 42; ++i)
        putBE32(out, 0);
    // Fields 43 to 46 hold two floats each, hence eight.
    for (int i = 0; i < 8; ++i) // 43-46
        putBEF32(out, 0.f);
    for (int i = 47; i <= 61; ++i)
        putBEF32(out, 0.f);
    putBE32(out, 0x80102030u); // 62 light colour
    putBEF32(out, 0.9f);       // 63
    putBEF32(out, 0.5f);       // 64 fluid speed
    for (int i = 65; i <= 73; ++i)
        putBEF32(out, 0.f);
    putBEF32(out, 0.25f); // 74 segment length
    for (int i = 75; i <= 98; ++i)
        putBE32(out, 0);
    // The number of layers in use is stored apart from the number of layer records that follow.
    // The two can disagree, and the reader has to bring the first one down.
    putBE32(out, 3);            // 99 fluid layer count
    putBE32(out, f.layerCount); // 100
    for (u32 i = 0; i < f.layerCount && i < 32; ++i) {
        putBEF32(out, 1.f);
        for (int c = 0; c < 4; ++c)
            putBEF32(out, 1.f);
        putPath(out, "", "");
        putPath(out, "", "");
        putBEF32(out, -1000.f);
        putBE32(out, 0);
        putBE32(out, 0);
        putBEF32(out, 0.f);
        putBE32(out, 0);
    }
    putBE32(out, 1);      // 101
    putBE32(out, 0);      // 102 skipped texture
    putBEF32(out, 0.f);   // 103
    putBEF32(out, 0.f);   // 104
    putBE32(out, 0);      // 105
    putBE32(out, 0);      // 106
    putBE32(out, 1);      // 107
    putBE32(out, 0x7777); // 108 plug-in name
    putBE32(out, f.pairCount);
    if (f.pairCount == 3) {
        // The pairs are 7 to 1, 3 to 2 and 7 to 4: three written, two keys, and the later value
        // for 7 has to win.
        putBE32(out, 7);
        putBEF32(out, 1.f);
        putBE32(out, 3);
        putBEF32(out, 2.f);
        putBE32(out, 7);
        putBEF32(out, 4.f);
    }
    // With cutAtEnd and a pair count other than 3, the file ends right after that count, so
    // nothing that follows can be taken for a pair.
    if (!f.cutAtEnd)
        putBE32(out, 2); // 110 update type
    return out;
}

// True only when the archive did not fail and no byte is left over, so a reader that skips a field
// at the end is caught as well. startSerialization_load has to come before serialize: it drops
// what an earlier read left.
bool readInto(FriseConfig& config, const Bytes& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    config.startSerialization_load();
    config.serialize(archive);
    return !archive.hasFailed() && archive.getBytesLeft() == 0;
}

// --- the file -----------------------------------------------------------------

TEST(FriseConfigFile, AHandWrittenFileReadsFieldByField) {
    FriseConfig config(String8("fcg/ground.fcg"));
    ASSERT_TRUE(readInto(config, handWrittenFile()));

    EXPECT_EQ(config.m_regionId, StringID(0x2222u)) << "the second region id is kept";
    EXPECT_EQ(config.m_collisionFlip, 1);
    EXPECT_EQ(config.m_collisionDouble, 2);
    EXPECT_EQ(config.m_useFriezeScale, 1);
    EXPECT_EQ(config.m_buildMethod, 3);
    EXPECT_EQ(config.m_spareInt2, 9);
    EXPECT_EQ(config.m_collision.m_offset, 0.5f);
    EXPECT_EQ(config.m_collision.m_build, 1);
    // The word 0x80102030 holds alpha in its top byte, then red, green and blue.
    EXPECT_EQ(config.m_lightColor.getRed(), 0x10);
    EXPECT_EQ(config.m_lightColor.getGreen(), 0x20);
    EXPECT_EQ(config.m_lightColor.getBlue(), 0x30);
    EXPECT_EQ(config.m_lightColor.getAlpha(), 0x80);
    EXPECT_EQ(config.m_fluidDamping, 0.9f);
    // Halving 0.5 and doubling 0.25 are exact in floating point, so the fields can be compared
    // without a tolerance.
    EXPECT_EQ(config.m_fluidSpeed, 0.25f) << "halved on reading";
    EXPECT_EQ(config.m_fluidSegmentLength, 0.5f) << "doubled on reading";
    EXPECT_EQ(config.m_fileName, String8("fcg/ground.fcg"));
    EXPECT_EQ(config.m_pluginName, StringID(0x7777u));
    EXPECT_EQ(config.m_updateType, 2);
    // Reading the bytes does not make a configuration loaded; onLoaded sets this later, as the
    // resource test shows.
    EXPECT_EQ(config.m_isLoaded, 0);

    ASSERT_EQ(config.m_textureConfigs.size(), 1u);
    const FriseTextureConfig& tc = config.m_textureConfigs[0];
    EXPECT_EQ(tc.m_path, String("tex/rock.png"));
    EXPECT_EQ(tc.m_name, String("n"));
    // In memory alpha is the lowest byte, in the file the highest: 0x80102030 is read as
    // 0x10203080.
    EXPECT_EQ(tc.m_color.getAsU32(), 0x10203080u);
    EXPECT_EQ(tc.m_alphaExtremity, 0x11);
    EXPECT_EQ(tc.m_alphaUp, 0x22);
    EXPECT_EQ(tc.m_collision.m_offset, 0.25f);
    EXPECT_EQ(tc.m_collision2.m_build, 1);
    EXPECT_EQ(tc.m_fillOffset, 0.5f);
    EXPECT_EQ(tc.m_gameMaterial, GameMaterial_Template::nullMatName);

    // The map: the repeated key keeps its last value.
    ASSERT_EQ(config.m_pluginParams.size(), 2u);
    // The size is checked before this because operator[] adds a key that is missing, and would so
    // change the very count under test.
    EXPECT_EQ(config.m_pluginParams[StringID(7u)], 4.f);
    EXPECT_EQ(config.m_pluginParams[StringID(3u)], 2.f);
}

TEST(FriseConfigFile, IndexesAndShortTablesAreMadeSafeAfterTheRead) {
    FriseConfig config(String8("a.fcg"));
    ASSERT_TRUE(readInto(config, handWrittenFile()));
    // By angle: [0, 5] -> 17 entries, the 5 (no such texture) and the
    // padding -1. By zone: empty in the file -> 4 entries of -1.
    ASSERT_EQ(config.m_textureConfigIndexByAngle.size(), 17u);
    EXPECT_EQ(config.m_textureConfigIndexByAngle[0], 0);
    // Entry 1 held 5, while there is only texture configuration 0, so it became -1; entries 2 to
    // 16 are padding. Code that looks up an angle can then index the table without a size check,
    // but has to skip -1.
    for (u32 i = 1; i < 17; ++i)
        EXPECT_EQ(config.m_textureConfigIndexByAngle[i], -1) << i;
    EXPECT_EQ(config.m_textureConfigIndexByZone, Vector<i32>(4, -1));
    EXPECT_EQ(config.m_textureIndexSkipped, 0);
    // The count may not exceed the layers that were read: min(3, 0) = 0. Without this a loop over
    // the count would run past the end of the list.
    EXPECT_EQ(config.m_fluidLayerCount, 0) << "3 asked, no layer in the file";

    // A longer table keeps its extra entries as read.
    Fixture f;
    f.byAngleCount = 20;
    FriseConfig longer(String8("b.fcg"));
    ASSERT_TRUE(readInto(longer, handWrittenFile(f)));
    // Padding only fills up to 17; it never cuts a table that is longer.
    EXPECT_EQ(longer.m_textureConfigIndexByAngle.size(), 20u);

    // Two layers read: the count of 3 is clamped to 2.
    f = Fixture();
    // The fixture was reset just above, so the by-angle count is back at 2 and the layers are the
    // only change.
    f.layerCount = 2;
    FriseConfig layered(String8("c.fcg"));
    ASSERT_TRUE(readInto(layered, handWrittenFile(f)));
    EXPECT_EQ(layered.m_fluidLayers.size(), 2u);
    EXPECT_EQ(layered.m_fluidLayerCount, 2);
}

TEST(FriseConfigFile, ShortFilesAndOversizedCountsFail) {
    const Bytes whole = handWrittenFile();
    // Every cut of the file fails (a few positions, the last byte included).
    for (size_t cut : {size_t(0), size_t(3), size_t(10), whole.size() / 2, whole.size() - 1}) {
        // The cuts hit different places: no byte at all, inside the version word (3), inside the
        // first by-angle entry, which takes bytes 8 to 11 (10), somewhere in the middle, and
        // inside the last word.
        FriseConfig config(String8("a.fcg"));
        Bytes part(whole.begin(), whole.begin() + cut);
        EXPECT_FALSE(readInto(config, part)) << cut;
    }
    // Two of the counts are chosen for their product: 0x40000000 entries of 4 bytes and 0x20000000
    // pairs of 8 bytes both make 2^32 bytes, which is 0 in 32 bits. A size check done in 32 bits
    // would let them through.
    struct Row {
        const char* name;
        Fixture f;
    } rows[] = {
        {"texture count", {2, 1000, 0, 3, false}},
        {"fluid layers", {2, 1, 0x10000000u, 3, false}},
        {"map pairs", {2, 1, 0, 0x20000000u, true}},
        {"by-angle count", {0x40000000u, 1, 0, 3, false}},
    };
    for (const Row& row : rows) {
        FriseConfig config(String8("a.fcg"));
        Fixture f = row.f;
        Bytes bytes = handWrittenFile(f);
        ArchiveMemory archive(bytes.data(), u32(bytes.size()));
        config.serialize(archive);
        // Asks the archive itself instead of using readInto, which would also return false for
        // bytes left over. Here the failure has to come from the count.
        EXPECT_TRUE(archive.hasFailed()) << row.name;
        // The tables must not have grown to the declared size: of 1000 texture configurations at
        // most one may be there, and of the layers none.
        EXPECT_LE(config.m_textureConfigs.size(), 1u) << row.name;
        EXPECT_LE(config.m_fluidLayers.size(), 0u) << row.name;
    }
}

// A configuration with most kinds of content: both index tables, a plain and a kind-1 texture,
// layers, plug-in parameters. The caller owns it and has to delete it.
FriseConfig* richConfig(const char* path) {
    FriseConfig* c = new FriseConfig(String8(path));
    c->m_textureConfigIndexByAngle.assign(17, 0);
    // Only entry 3 names texture configuration 1, so the table is not uniform and a shifted read
    // would show.
    c->m_textureConfigIndexByAngle[3] = 1;
    c->m_textureConfigIndexByZone.assign(4, 1);
    c->m_textureConfigs.resize(2);
    c->m_textureConfigs[0].m_path = String("tex/rock.png");
    c->m_textureConfigs[0].m_alphaExtremity = 7;
    // Kind 1 makes m_path name an animation track, while the texture itself comes from
    // m_secondPath.
    c->m_textureConfigs[1].m_kind = 1;
    c->m_textureConfigs[1].m_path = String("anim/grass.tck");
    c->m_textureConfigs[1].m_secondPath = String("tex/grass2.png");
    c->m_fillTextureIndex = 0;
    c->m_regionId = StringID("water");
    c->m_buildMethod = 4;
    c->m_fluidSpeed = 0.1f;
    c->m_fluidSegmentLength = 0.3f;
    c->m_fluidLayers.resize(2);
    c->m_fluidLayers[1].m_collisionHeight = 5.f;
    c->m_fluidLayerCount = 2;
    c->m_pluginName = StringID("djembe");
    c->m_pluginParams[StringID("beat")] = 2.f;
    c->m_pluginParams[StringID("amp")] = 0.5f;
    c->m_vertexAnim.m_speed = 1.f;
    c->m_lightColor = ColorInteger(0x10203040u);
    return c;
}

TEST(FriseConfigFile, OurWriterReadsBackEqualWithTheTwoFluidFieldsScaledOnRead) {
    FriseConfig* source = richConfig("fcg/water.fcg");
    const Bytes bytes = tools::writeFriseConfigFile(*source);
    // The version word first, big-endian.
    ASSERT_GE(bytes.size(), 4u);
    // The low byte of a big-endian word comes last, so the version 75 sits in byte 3.
    EXPECT_EQ(bytes[3], 75);

    FriseConfig back(String8("fcg/water.fcg"));
    ASSERT_TRUE(readInto(back, bytes));
    // Halving and doubling change only the exponent of a float, so 0.1f gives exactly 0.05f, and
    // 0.3f gives exactly 0.6f.
    EXPECT_EQ(back.m_fluidSpeed, 0.05f);
    EXPECT_EQ(back.m_fluidSegmentLength, 0.6f);
    // With the two scaled back, everything else is as written.
    back.m_fluidSpeed = source->m_fluidSpeed;
    // sameData compares these two fields as well, so it would fail without this step although the
    // read was right.
    back.m_fluidSegmentLength = source->m_fluidSegmentLength;
    EXPECT_TRUE(back.sameData(*source));

    // Writing what was read does not scale: a second round doubles again.
    back.m_fluidSegmentLength = 0.6f;
    FriseConfig again(String8("fcg/water.fcg"));
    // The reader scales and the writer does not, so 0.6 comes back as 1.2. Code that saves a
    // configuration it has read has to undo the scaling first, as above, or the values drift with
    // every round.
    ASSERT_TRUE(readInto(again, tools::writeFriseConfigFile(back)));
    EXPECT_EQ(again.m_fluidSegmentLength, 1.2f);

    // The defaults round trip too, and the fill index starts at none.
    FriseConfig defaults(String8("d.fcg"));
    EXPECT_EQ(defaults.m_fillTextureIndex, -1);
    FriseConfig defaultsBack(String8("d.fcg"));
    ASSERT_TRUE(readInto(defaultsBack, tools::writeFriseConfigFile(defaults)));
    defaultsBack.m_fluidSpeed = defaults.m_fluidSpeed;
    defaultsBack.m_fluidSegmentLength = defaults.m_fluidSegmentLength;
    // The empty tables of a fresh configuration come back padded.
    defaults.m_textureConfigIndexByAngle.assign(17, -1);
    // The reader pads short tables, so the originals are padded by hand to 17 and 4 entries of -1
    // before the comparison. The layer count goes to 0 for the same reason: there are no layers,
    // so the read clamps it.
    defaults.m_textureConfigIndexByZone.assign(4, -1);
    defaults.m_fluidLayerCount = 0;
    EXPECT_TRUE(defaultsBack.sameData(defaults));
    delete source;
}

// --- resources ------------------------------------------------------------------

struct Member {
    Resource::ResourceType type;
    std::string path;
};

// Lists type and path of each resource in the group. A configuration that has no group yet gives
// an empty list.
std::vector<Member> membersOf(const FriseConfig& config) {
    std::vector<Member> out;
    const ResourceGroup* group = config.getGroup();
    if (!group)
        return out;
    for (const ResourceID& id : group->getResources()) {
        const Resource* r = id.getResource();
        String8 text = r->getPath().getString8();
        // cStr can be null for an empty path, and a std::string must not be built from null.
        out.push_back({r->getType(), text.cStr() ? text.cStr() : ""});
    }
    return out;
}

TEST(FriseConfigResources, OnLoadedDeclaresTexturesAnimationsAndSkipsNegativeEntries) {
    // Declared first, so that it exists before the configuration makes its group and until the
    // last flush has run.
    ResourceManager manager;
    FriseConfig* config = richConfig("fcg/x.fcg");
    // Entry 5 is negative: skipped. Texture 1 (kind 1) named by entry 3.
    config->m_textureConfigIndexByAngle[5] = -1;
    // The order is fixed: postCreate makes the group, and onLoaded then puts the resources into
    // it.
    config->postCreate();
    ASSERT_NE(config->getGroup(), nullptr);
    config->onLoaded();
    EXPECT_EQ(config->m_isLoaded, 1);

    const std::vector<Member> members = membersOf(*config);
    int textures = 0, tracks = 0;
    bool rock = false, grassAnim = false, grass2 = false;
    for (const Member& m : members) {
        // Each comparison adds 1 or 0, so the types are counted in the same pass that looks for
        // the paths.
        textures += m.type == Resource::ResourceType_Texture;
        tracks += m.type == Resource::ResourceType_AnimTrack;
        rock |= m.type == Resource::ResourceType_Texture && m.path == "tex/rock.png";
        grassAnim |= m.type == Resource::ResourceType_AnimTrack && m.path == "anim/grass.tck";
        grass2 |= m.type == Resource::ResourceType_Texture && m.path == "tex/grass2.png";
    }
    EXPECT_TRUE(rock);
    EXPECT_TRUE(grassAnim) << "a kind-1 texture gets its animation resource";
    EXPECT_TRUE(grass2);
    EXPECT_EQ(tracks, 1);
    // Of the 17 by-angle entries 15 name texture 0, and so does the fill index, yet "tex/rock.png"
    // appears once. With "tex/grass2.png" that makes two.
    EXPECT_EQ(textures, 2) << "a group holds each resource once";
    EXPECT_TRUE(config->m_textureConfigs[0].m_textureId.isValid());
    EXPECT_TRUE(config->m_textureConfigs[1].m_textureId.isValid());
    // For kind 1 the main id refers to the animation track and not to a texture, so code that uses
    // m_textureId has to look at the kind first; the texture is under m_secondTextureId.
    EXPECT_EQ(config->m_textureConfigs[1].m_textureId.getResource()->getType(), Resource::ResourceType_AnimTrack);
    EXPECT_TRUE(config->m_textureConfigs[1].m_secondTextureId.isValid());

    // A new read forgets the texture configurations and takes their ids out
    // of the group.
    config->startSerialization_load();
    // The ids have to leave the group together with the texture configurations, or a reload would
    // keep the old textures in use next to the new ones.
    EXPECT_TRUE(config->m_textureConfigs.empty());
    for (const Member& m : membersOf(*config))
        EXPECT_NE(m.path, "tex/rock.png");
    delete config;
    // Comes after the delete, so that whatever the configuration queued on its way out is carried
    // out while the manager is still alive.
    manager.flushPendingOps();
}

} // namespace friseconfigtest
