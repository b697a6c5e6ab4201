/*
 * Checks how the game configuration is written to bytes, read back and found through the template
 * database. Most tests fill a configuration with the sample values, write it and read the bytes
 * into another object. One test builds the bytes by hand with the cfgPut helpers instead, which
 * pins the layout independently of the writer. The others look at repeated reads into the same
 * object, at the flags that govern the music map and at input that is cut short or carries an
 * impossible count. Identities are held by raw pointer, so a test that shortens a list deletes
 * them first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/gameplay/gameflow/GameFlowTestSupport.h"

namespace {

using namespace ZOK;
using namespace gameflowtest;

// Writes the highest byte first: 0x12345678 becomes 12 34 56 78. The shift is signed because the
// loop ends when it falls to -8; an unsigned one would never be below zero.
void cfgPutU32(std::vector<u8>& out, u32 v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(u8(v >> shift));
}
void cfgPutF32(std::vector<u8>& out, f32 f) {
    u32 v;
    // Copies the bit pattern without converting the value. 1.5 is 0x3FC00000 and is written as 3F
    // C0 00 00.
    std::memcpy(&v, &f, 4);
    cfgPutU32(out, v);
}
// A path is two strings, each with its length in front, and then an id. The empty path has both
// lengths 0 and the invalid id, 12 bytes in all.
void cfgPutEmptyPath(std::vector<u8>& out) {
    cfgPutU32(out, 0);
    cfgPutU32(out, 0);
    cfgPutU32(out, 0xFFFFFFFFu);
}

// A configuration with every kind of field set.
void fillSampleConfig(GameManagerConfig_Template& c) {
    c.m_unread1 = {String("a")};
    c.m_menus = {String("menus/main_menu.isc"), String("menus/pause.isc")};
    c.m_unread4 = {Path("x/y.isc")};
    c.m_inputConfigs = {Path("input/pad.ipt"), Path("input/menu.ipt")};
    c.m_musicThemes.push_back({StringID("calm"), String("music/calm.mus")});
    c.m_baseMap = Path("maps/base.isc");
    c.m_world2D = Path("maps/hud.isc");
    c.m_unread9 = String("nine");
    c.m_mainMenuMap = Path("maps/menu.isc");
    c.m_splashMap = Path("maps/splash.isc");
    c.m_menuSound = Path("sound/menu.isc");
    c.m_loadingScreen = Path("maps/loading.isc");
    c.m_demoMode = 1;
    // These are allocated objects behind raw pointers. Taking one out of the list does not free
    // it, which is why the tests below delete before they resize or clear.
    c.m_playerIDInfos = {makeIdentity("hero"), makeIdentity("friend")};
    c.m_playerIDNames = {String8("hero"), String8("friend")};
    c.m_cameraConfig = Path("camera/camera.cfg");
    c.m_screenTransitionDuration = 0.75f;
    c.m_unread23 = 23;
    c.m_unread29 = 2.9f;
    c.m_iconTexture1 = Path("ui/icons1.tga");
    c.m_iconTexture2 = Path("ui/icons2.tga");
}

TEST(GameManagerConfigTest, IdentityDefaultsAndRoundTrip) {
    EXPECT_EQ(GameManagerConfig_Template::GetClassCRCStatic(), 0x7B54A1F4u);
    EXPECT_TRUE(GameManagerConfig_Template::IsClassCRCStatic(0xD640A4ACu));
    EXPECT_TRUE(GameManagerConfig_Template::IsClassCRCStatic(0xCA5ECDC2u));
    GameManagerConfig_Template defaults;
    EXPECT_FLOAT_EQ(defaults.m_screenTransitionDuration, 2.f);
    EXPECT_FLOAT_EQ(defaults.m_unread22, 2.f);
    EXPECT_FLOAT_EQ(defaults.m_unread24, 0.2f);
    EXPECT_FLOAT_EQ(defaults.m_unread27, 1.f);
    EXPECT_FLOAT_EQ(defaults.m_unread28, 0.9f);
    EXPECT_EQ(PlayerIDInfo().m_color, Color(0.f, 0.f, 0.f, 1.f));

    GameManagerConfig_Template written;
    fillSampleConfig(written);
    const std::vector<u8> bytes = writeConfig(written);
    GameManagerConfig_Template read;
    ASSERT_TRUE(readConfig(read, bytes));
    // Writing the read object again and comparing all bytes also covers the fields that have no
    // check of their own below.
    EXPECT_EQ(writeConfig(read), bytes);
    EXPECT_EQ(read.getMenuPaths().size(), 2u);
    EXPECT_EQ(read.getBaseMap(), Path("maps/base.isc"));
    EXPECT_EQ(read.getLoadingScreen(), Path("maps/loading.isc"));
    EXPECT_EQ(read.getDemoMode(), 1);
    ASSERT_EQ(read.getPlayerIDInfos().size(), 2u);
    EXPECT_STREQ(read.getPlayerIDInfos()[1]->getId().cStr(), "friend");
    const GameScreenInfo* screen = read.getPlayerIDInfos()[0]->getGameScreenInfo(StringID("GameScreen_Play"));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->m_actors.size(), 1u);
    EXPECT_EQ(screen->m_actors[0].m_gameModes, (Vector<u32>{0, 1}));
    EXPECT_EQ(read.getPlayerIDInfos()[0]->getGameScreenInfo(StringID("GameScreen_Menu")), nullptr);
    EXPECT_FLOAT_EQ(read.getScreenTransitionDuration(), 0.75f);
    EXPECT_EQ(read.getIconTexture2(), Path("ui/icons2.tga"));
    // The map gives a theme's position in the list, not its path. The sample has one theme, so
    // "calm" is at 0.
    EXPECT_EQ(read.getMusicMap().at(StringID("calm")), 0u);
}

// Written by hand from the layout: catches a writer and a reader that agree
// on the same mistake.
TEST(GameManagerConfigTest, HandWrittenBytesReadEveryField) {
    std::vector<u8> b;
    cfgPutU32(b, 0); // 1
    cfgPutU32(b, 0); // 2
    cfgPutU32(b, 1); // 3: one menu path
    cfgPutU32(b, 2); //    "ab" in 16-bit units
    // The length counts 16-bit units and not bytes, so a length of 2 is followed by four bytes,
    // the high byte of each unit first.
    b.insert(b.end(), {0, 'a', 0, 'b'});
    cfgPutU32(b, 0); // 4
    cfgPutU32(b, 0); // 5
    cfgPutU32(b, 2); // 6: two themes, the same id
    cfgPutU32(b, 0x11u);
    cfgPutU32(b, 1);
    b.insert(b.end(), {0, 'x'});
    cfgPutU32(b, 0x11u);
    cfgPutU32(b, 1);
    b.insert(b.end(), {0, 'y'});
    cfgPutU32(b, 0); // 7: base map "base.isc"
    cfgPutU32(b, 8);
    b.insert(b.end(), {'b', 'a', 's', 'e', '.', 'i', 's', 'c'});
    // The id is read as it stands and not worked out from the name, as the check of getStringID
    // below shows.
    cfgPutU32(b, 0x12345678u);
    cfgPutEmptyPath(b); // 8
    cfgPutU32(b, 0);    // 9
    // Seven empty paths stand for the fields 10 to 16, which is 84 bytes.
    for (int i = 10; i <= 16; ++i)
        cfgPutEmptyPath(b);
    cfgPutU32(b, 1); // 17: demo mode
    cfgPutU32(b, 1); // 18: one identity
    cfgPutU32(b, 4);
    b.insert(b.end(), {'h', 'e', 'r', 'o'});
    cfgPutU32(b, 0);
    // Blue comes first in the bytes, while the Color constructor takes red first. The values 0.25,
    // 0.5, 0.75 and 1 therefore read as Color(0.75, 0.5, 0.25, 1).
    cfgPutF32(b, 0.25f); //    colour: blue, green, red, alpha
    cfgPutF32(b, 0.5f);
    cfgPutF32(b, 0.75f);
    cfgPutF32(b, 1.f);
    cfgPutU32(b, 0);    //    no screen
    cfgPutU32(b, 0);    // 19
    cfgPutEmptyPath(b); // 20
    cfgPutF32(b, 1.5f); // 21
    // Whole and floating-point fields alternate irregularly here. A wrong type would keep the byte
    // count, so the check of m_unread25 against the integer 9 is what notices it.
    cfgPutF32(b, 9.f);  // 22 to 29: any values
    cfgPutU32(b, 9);
    cfgPutF32(b, 9.f);
    cfgPutU32(b, 9);
    cfgPutU32(b, 9);
    cfgPutF32(b, 9.f);
    cfgPutF32(b, 9.f);
    cfgPutF32(b, 9.f);
    cfgPutEmptyPath(b); // 30
    cfgPutEmptyPath(b); // 31

    GameManagerConfig_Template c;
    ASSERT_TRUE(readConfig(c, b));
    ASSERT_EQ(c.getMenuPaths().size(), 1u);
    EXPECT_EQ(c.getMenuPaths()[0], String("ab"));
    ASSERT_EQ(c.getMusicThemes().size(), 2u);
    EXPECT_EQ(c.getMusicMap().size(), 1u);
    // Both themes have the id 0x11. The second overwrites the entry of the first, leaving one
    // entry with position 1.
    EXPECT_EQ(c.getMusicMap().at(StringID(0x11u)), 1u) << "the later theme wins";
    EXPECT_EQ(c.getBaseMap().getStringID(), 0x12345678u);
    EXPECT_EQ(c.getDemoMode(), 1);
    ASSERT_EQ(c.getPlayerIDInfos().size(), 1u);
    EXPECT_STREQ(c.getPlayerIDInfos()[0]->getId().cStr(), "hero");
    EXPECT_EQ(c.getPlayerIDInfos()[0]->m_color, Color(0.75f, 0.5f, 0.25f, 1.f));
    EXPECT_FLOAT_EQ(c.getScreenTransitionDuration(), 1.5f);
    EXPECT_EQ(c.m_unread25, 9);
    // Each cut short of the whole fails the read and keeps no identity.
    for (size_t cut : {size_t(3), size_t(60), b.size() - 150, b.size() - 1}) {
        SCOPED_TRACE(cut);
        GameManagerConfig_Template shorter;
        // The cut at 3 falls inside the first word, and the one at 60 just after the length of
        // "base.isc". The one 150 bytes before the end falls among the empty paths. The last cut
        // lacks a single byte, long after the whole identity "hero": the list must be empty even
        // then.
        EXPECT_FALSE(readConfig(shorter, std::vector<u8>(b.begin(), b.begin() + cut)));
        EXPECT_TRUE(shorter.getPlayerIDInfos().empty());
    }
}

// One object is read three times, with one, three and again one identity. The first identity keeps
// its address throughout, so a pointer to it held elsewhere survives a reload. The surplus ones go
// when the list shrinks.
TEST(GameManagerConfigTest, SecondReadsUpdateIdentitiesInPlace) {
    GameManagerConfig_Template three, one;
    fillSampleConfig(three);
    three.m_playerIDInfos.push_back(makeIdentity("third"));
    fillSampleConfig(one);
    // The resize below drops only the pointers, so the objects past the first are freed here.
    for (u32 i = 1; i < one.m_playerIDInfos.size(); ++i)
        delete one.m_playerIDInfos[i];
    one.m_playerIDInfos.resize(1);

    GameManagerConfig_Template c;
    ASSERT_TRUE(readConfig(c, writeConfig(one)));
    PlayerIDInfo* first = c.m_playerIDInfos[0];
    ASSERT_TRUE(readConfig(c, writeConfig(three)));
    ASSERT_EQ(c.m_playerIDInfos.size(), 3u);
    EXPECT_EQ(c.m_playerIDInfos[0], first) << "the existing identity is read into";
    EXPECT_STREQ(c.m_playerIDInfos[2]->getId().cStr(), "third");
    ASSERT_TRUE(readConfig(c, writeConfig(one)));
    ASSERT_EQ(c.m_playerIDInfos.size(), 1u);
    EXPECT_EQ(c.m_playerIDInfos[0], first);
}

// The music map is filled by data reads (0x40) only, and not when the
// serializer skips its post-read work (property 0x4).
TEST(GameManagerConfigTest, TheMusicMapFollowsTheFlags) {
    GameManagerConfig_Template written;
    fillSampleConfig(written);
    const std::vector<u8> bytes = writeConfig(written);
    struct Case {
        ESerializeFlags flags;
        u32 properties;
        size_t entries;
    } cases[] = {
        {ESerializeFlag_DataRead, 0, 1},
        {ESerializeFlag_DataRead, SerializerProperty_NoLoadFixups, 0},
        {ESerializeFlag_CheckpointRead, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so that entries from a data read cannot remain and be
        // counted in the next case.
        GameManagerConfig_Template read;
        ASSERT_TRUE(readConfig(read, bytes, c.flags, c.properties));
        EXPECT_EQ(read.getMusicMap().size(), c.entries) << std::hex << u32(c.flags) << " " << c.properties;
    }
}

TEST(GameManagerConfigTest, AnIdentityCountBeyondTheBytesFailsTheRead) {
    GameManagerConfig_Template written;
    fillSampleConfig(written);
    std::vector<u8> bytes = writeConfig(written);
    // Find the identity count: the record up to field 17 is what a record
    // without identities writes before its count.
    GameManagerConfig_Template prefix;
    fillSampleConfig(prefix);
    // Clearing the list frees nothing, hence the loop over its pointers.
    for (PlayerIDInfo* p : prefix.m_playerIDInfos)
        delete p;
    prefix.m_playerIDInfos.clear();
    prefix.m_playerIDNames.clear();
    const std::vector<u8> head = writeConfig(prefix);
    size_t at = 0;
    // Both records agree up to the identity count, which is 0 in one and 2 in the other. As words
    // these are 00 00 00 00 and 00 00 00 02, so the search stops at the fourth byte of the count.
    while (at < head.size() && head[at] == bytes[at])
        ++at;
    // Counts 0 and 2 first differ in the low byte of the big-endian word.
    ASSERT_GE(at, 3u);
    ASSERT_EQ(bytes[at], 2u) << "the count of two identities";
    // Three bytes back is the highest byte of the count, which turns 2 into 0x7F000002, more than
    // two thousand million. The read has to refuse this against the bytes that remain.
    bytes[at - 3] = 0x7F;
    GameManagerConfig_Template read;
    EXPECT_FALSE(readConfig(read, bytes));
    EXPECT_TRUE(read.getPlayerIDInfos().empty());
}

class GameManagerConfigDatabaseTest : public GameFlowFixture {};

TEST_F(GameManagerConfigDatabaseTest, TheDatabaseGivesTheConfigurationOrNullForAnotherClass) {
    GameManagerConfig_Template written;
    fillSampleConfig(written);
    putConfig(written);
    RecordingGameManager manager;
    const GameManagerConfig_Template* got = manager.loadConfig(Path(ConfigPath));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getMainMenuMap(), Path("maps/menu.isc"));
    // A template of another class at a path: null.
    putFile("actor/other.act", twoComponentBytes());
    // Shows that the other template does load from this path. The null on the next line then comes
    // from its class and not from a failed load.
    ASSERT_NE(m_db->getTemplate<Actor_Template>(this, Path("actor/other.act")), nullptr);
    EXPECT_EQ(manager.loadConfig(Path("actor/other.act")), nullptr);
}

} // namespace
