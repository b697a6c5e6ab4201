// The game's music manager and its configuration: the Glet music actor
// path of a game-kind file, the default path for an engine-kind one, an
// empty path, two files in a row, the "imt" prefetch, the configuration's
// round trip, and damaged files failing their load with the file named.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/file/LoadFailureLog.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/templates/TemplateClientHandler.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/Bor_MusicManager_Template.h"
#include "game/manager/Bor_MusicManager.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamemanagertest;

// The config comes in by base reference, so a game-kind object has its own path written only
// because Serialize dispatches to the override. The damaged-file test depends on that extra data
// being there.
std::vector<u8> musicConfigBytes(MusicManager_Template& config) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    config.Serialize(&s, ESerializeFlag_DataWrite);
    // Copies the bytes out because the archive and its buffer end with this function.
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// The slot goes into the tree's metronome type, and the tests later look the music up with
// getSlotMusic under the same number.
void addMusicPart(MusicManager_Template& config, u32 slot) {
    MusicPart_Template part;
    part.m_name = StringID("part");
    part.m_file = Path("sound/music/part.wav");
    part.m_bars = 2;
    part.m_beatsPerBar = 4;
    config.m_parts.m_parts.push_back(part);
    config.m_tree.m_metronomeType = slot;
}

std::vector<u8> gameKind(const char* actorPath, u32 slot) {
    Bor_MusicManager_Template config;
    addMusicPart(config, slot);
    config.setGletMusicManagerPath(Path(actorPath));
    return musicConfigBytes(config);
}

// Same part and slot as gameKind but written from the engine's class, so for an equal slot the two
// records differ only by the Glet path.
std::vector<u8> engineKind(u32 slot) {
    MusicManager_Template config;
    addMusicPart(config, slot);
    return musicConfigBytes(config);
}

class MusicManagerGameTest : public GameManagerFixture {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        // The configuration has to be in place before init, since its path is the default the
        // tests expect later.
        Bor_GameManagerConfig_Template config;
        config.m_gletMusicConfigPath = Path("world/default_glet_music.act");
        putBorConfig(config);
        m_gm = &make();
        m_gm->init();
        // A fatal failure here skips the test body but TearDown still runs, which is why m_gm is
        // assigned before this check.
        ASSERT_TRUE(m_gm->isInitialized()) << m_gm->getLastError().cStr();
        m_music.reset(new Bor_MusicManager());
        LoadFailureLog::clear();
    }
    void TearDown() override {
        // The music manager goes first, while the game manager and the fixture are still up.
        m_music.reset();
        m_gm->destroyInternal();
        LoadFailureLog::clear();
        GameManagerFixture::TearDown();
    }
    std::unique_ptr<Bor_MusicManager> m_music;
    RecordingGameManager* m_gm = nullptr;
};

TEST_F(MusicManagerGameTest, TheGletActorPathComesFromTheLastConfigurationOrTheGamesDefault) {
    putFile("sound/a.imt", gameKind("world/glet_a.act", 0));
    putFile("sound/b.imt", gameKind("world/glet_b.act", 1));
    putFile("sound/empty.imt", gameKind("", 2));
    putFile("sound/engine.imt", engineKind(3));
    struct Row {
        const char* file;
        const char* path; // the manager's afterwards
        u32 slot;         // the music installed
    };
    // The rows share one manager, so their order matters: the empty path must be kept as empty,
    // the engine-kind file after it must bring back the default, and the repeated a.imt must
    // replace that default.
    const Row rows[] = {
        {"sound/a.imt", "world/glet_a.act", 0},
        {"sound/b.imt", "world/glet_b.act", 1},
        {"sound/empty.imt", "", 2},
        {"sound/engine.imt", "world/default_glet_music.act", 3},
        {"sound/a.imt", "world/glet_a.act", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        m_music->addMusicFromConfigFile(Path(row.file));
        EXPECT_EQ(m_music->getGletMusicManagerPath(), Path(row.path));
        EXPECT_NE(m_music->getSlotMusic(row.slot), nullptr);
        EXPECT_TRUE(TemplateDatabase::instance()->isTemplateClient(Path(row.file).getStringID(), m_music.get()));
    }
    // Five loads of four distinct files leave four entries.
    EXPECT_EQ(m_music->getConfigFiles().size(), 4u) << "each file recorded once";
    // A file that is not there installs nothing and gives the default.
    m_music->addMusicFromConfigFile(Path("sound/missing.imt"));
    // The last row left glet_a.act behind, so the default seen here cannot be a leftover.
    EXPECT_EQ(m_music->getGletMusicManagerPath(), Path("world/default_glet_music.act"));
}

TEST_F(MusicManagerGameTest, TheImtPrefetchReadsTheGamesConfigurationForItsClient) {
    putFile("sound/a.imt", gameKind("world/glet_a.act", 0));
    TemplateClientHandler client;
    PrefetchFactory::Params params;
    params.m_templateClientHandler = &client;
    EXPECT_TRUE(Bor_MusicManager::PrefetchImt(Path("sound/a.imt"), params));
    EXPECT_TRUE(client.isUsedTemplate(StringID(Path("sound/a.imt").getStringID())));
    EXPECT_TRUE(TemplateDatabase::instance()->hasTemplate(Path("sound/a.imt")));
    EXPECT_FALSE(Bor_MusicManager::PrefetchImt(Path("sound/none.imt"), params));
}

TEST_F(MusicManagerGameTest, TheConfigurationRoundTripsAndDamagedFilesFailWithTheirFileNamed) {
    const std::vector<u8> bytes = gameKind("world/glet_a.act", 1);
    {
        Bor_MusicManager_Template back;
        ArchiveMemory archive(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&archive);
        back.Serialize(&s, ESerializeFlag_DataRead);
        ASSERT_FALSE(s.hasFailed());
        // Nothing may remain, or reader and writer would disagree on the record's layout.
        EXPECT_EQ(archive.getBytesLeft(), 0u);
        EXPECT_EQ(back.getGletMusicManagerPath(), Path("world/glet_a.act"));
        EXPECT_EQ(back.m_tree.m_metronomeType, 1u);
        // Writing the copy again compares the whole record, including the music part that the
        // checks above do not look at.
        EXPECT_EQ(musicConfigBytes(back), bytes);
    }
    // The path's length word past the end, and the file cut in the parts.
    std::vector<u8> longPath = bytes;
    const std::vector<u8> engine = engineKind(1);
    // With the same slot, the engine-kind record is the front of the game-kind one, so its size is
    // the offset where the path begins. The margin of 4 keeps the changed byte inside the path's
    // data.
    ASSERT_GT(longPath.size(), engine.size() + 4);
    // In either byte order the length becomes at least 127, while the path's text has 16
    // characters.
    longPath[engine.size()] = 0x7F;
    putFile("sound/long_path.imt", longPath);
    putFile("sound/cut.imt", std::vector<u8>(bytes.begin(), bytes.begin() + 10));
    for (const char* file : {"sound/long_path.imt", "sound/cut.imt"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(TemplateDatabase::instance()->getTemplate<Bor_MusicManager_Template>(m_music.get(), Path(file)),
                  nullptr);
        EXPECT_TRUE(LoadFailureLog::hasFile(file));
        m_music->addMusicFromConfigFile(Path(file));
        // Both damaged records derive from one naming slot 1, and this test's manager has loaded
        // nothing else, so music there could only come from a damaged file.
        EXPECT_EQ(m_music->getSlotMusic(1), nullptr) << "nothing installed";
    }
}

} // namespace
