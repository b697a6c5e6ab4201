// Path aliases: the file format by hand and through the container's own
// write pass, the lower-case lookup rule, and files that are missing, bad
// or cut short (no alias at all, never part of them).
#include "engine/resources/AliasManager.h"

#include <gtest/gtest.h>

#include "core/file/LoadFailureLog.h"
#include "support/Bytes.h"
#include "support/MemoryDisc.h"
#include "tools/writers/BootDataWriter.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;

// Checks how path aliases are loaded, looked up and rejected, using an in-memory disc in place of
// real files. One byte image, built by hand, serves both as the good file and as the base that the
// damage cases alter. Another image comes from the writer tool and has to survive a load and a
// second write unchanged. The fixture installs the disc before each test body, and a file has to
// be put on it before the load that reads it.
void aliasPutText(Bytes& out, const char* text) {
    const u32 n = u32(std::strlen(text));
    testsupport::putBE32(out, n);
    for (u32 i = 0; i < n; ++i) {
        out.push_back(0);
        out.push_back(u8(text[i]));
    }
}

// Layout: version at bytes 0 to 3, record count at 4 to 7, then key, name and path per record, so
// the first key's length starts at byte 8. The damage cases patch bytes 4 and 8 directly and
// depend on these offsets.
Bytes aliasHandFile() {
    Bytes out;
    testsupport::putBE32(out, 7); // version: ignored when read
    // Has to match the number of key, name and path triples below, the repeated key included.
    testsupport::putBE32(out, 3);
    aliasPutText(out, "gameconfig");
    aliasPutText(out, "Game");
    aliasPutText(out, "config/gameconfig.isg");
    aliasPutText(out, "SoundConfig");
    aliasPutText(out, "Sound");
    aliasPutText(out, "config/sound.isg");
    aliasPutText(out, "gameconfig"); // repeated key: the last slot wins
    aliasPutText(out, "Game2");
    aliasPutText(out, "config/gameconfig2.isg");
    return out;
}

class AliasManagerTest : public ::testing::Test {
protected:
    void SetUp() override { m_disc.install(); }
    // Runs before m_disc is destroyed, so the installed disc never outlives its object.
    void TearDown() override { testsupport::MemoryDisc::uninstall(); }
    testsupport::MemoryDisc m_disc;
};

TEST_F(AliasManagerTest, HandWrittenFileAndCaseRules) {
    m_disc.put("common.alias", aliasHandFile());
    AliasManager manager;
    EXPECT_EQ(AliasManager::instance(), &manager);
    ASSERT_TRUE(manager.loadDefault());
    EXPECT_EQ(m_disc.opened(), std::vector<std::string>{"common.alias"});

    // Three records give two entries, because the second "gameconfig" replaces the first.
    EXPECT_EQ(manager.getContainer().getAliases().size(), 2u);
    EXPECT_TRUE(manager.getPath(String("gameconfig")) == "config/gameconfig2.isg");
    // The name is lower-cased before the lookup...
    EXPECT_TRUE(manager.getPath(String("GameConfig")) == "config/gameconfig2.isg");
    // ...so a key stored with capitals is never found.
    EXPECT_TRUE(manager.getPath(String("SoundConfig")).isEmpty());
    EXPECT_TRUE(manager.getPath(String("soundconfig")).isEmpty());
    // Compares addresses: a miss returns a reference to the shared empty string, not a temporary.
    EXPECT_EQ(&manager.getPath(String("nothing")), &String::emptyString);
}

TEST_F(AliasManagerTest, RoundTripThroughTheWritePass) {
    aliasContainer written;
    written.setAlias(String("uitextconfig"), String("UI"), String("ui/uitext.isg"));
    written.setAlias(String("archetypes"), String(""), String("feedback/archetypes.isg"));
    // An empty path, like the empty name above, has to come back as an entry and not be dropped.
    written.setAlias(String("empty"), String("n"), String(""));
    const Bytes bytes = tools::writeAliasFile(written);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(testsupport::be32At(bytes, 0), 0u);
    EXPECT_EQ(testsupport::be32At(bytes, 4), 3u);
    // Map order: "archetypes" first, its count of 10 units.
    EXPECT_EQ(testsupport::be32At(bytes, 8), 10u);

    m_disc.put("aliases.bin", bytes);
    aliasContainer read;
    ASSERT_TRUE(read.load(String("aliases.bin")));
    ASSERT_EQ(read.getAliases().size(), 3u);
    for (const auto& entry : written.getAliases()) {
        const auto it = read.getAliases().find(entry.first);
        ASSERT_NE(it, read.getAliases().end());
        EXPECT_TRUE(it->second.name == entry.second.name);
        EXPECT_TRUE(it->second.path == entry.second.path);
    }
    // Equal bytes also show that the order written does not depend on the order of the setAlias
    // calls.
    EXPECT_EQ(tools::writeAliasFile(read), bytes);
}

TEST_F(AliasManagerTest, MissingBadAndShortFilesLeaveNoAlias) {
    Bytes countZero;
    testsupport::putBE32(countZero, 0);
    testsupport::putBE32(countZero, 0);
    const Bytes good = aliasHandFile();
    Bytes hugeCount = good;
    // Turns the count 3 into 0x7F000003, far more records than the bytes can hold.
    hugeCount[4] = 0x7F;
    Bytes hugeText = good;
    // Turns the length 10 into 0x4000000A units.
    hugeText[8] = 0x40; // first key's length
    // The last path has 22 characters, so 44 bytes; 41 remain, which ends the file in the middle
    // of a unit.
    Bytes cut(good.begin(), good.end() - 3);

    struct Case {
        const char* name;
        const Bytes* bytes; // null: no file
        bool shortRead;
        bool loads;
        // What the run's failure record says of the file (null: nothing),
        // the start of it; the program words a file that did not open by
        // what the disc holds.
        const char* named;
        // Compared only when named is set; a row without a failure record skips it.
        ReadFailureCause cause;
    };
    const Case cases[] = {
        {"missing", nullptr, false, false, "Missing file: common.alias", ReadFailureCause::CannotOpen},
        {"count zero", &countZero, false, true, nullptr, ReadFailureCause::None},
        {"empty file", nullptr, false, false, "damaged: the alias file does not read (too short at byte 0)",
         ReadFailureCause::TooShort},
        {"count beyond the bytes", &hugeCount, false, false, "damaged: the alias file does not read (bad count ",
         ReadFailureCause::BadCount},
        {"text beyond the bytes", &hugeText, false, false, "damaged: the alias file does not read (",
         ReadFailureCause::BadCount},
        {"cut inside the last text", &cut, false, false, "damaged: the alias file does not read (",
         ReadFailureCause::BadCount},
        {"read short", &good, true, false, "Missing file: common.alias", ReadFailureCause::CannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFailureLog::clear();
        AliasManager manager;
        // Planted before the load, so an empty map afterwards proves that old aliases go even when
        // the load fails.
        manager.getContainer().setAlias(String("old"), String(""), String("old/path"));
        // The disc is shared by all rows, so the previous row's file has to go first.
        m_disc.remove("common.alias");
        // Null bytes stand for two rows, and the row's name tells them apart: "empty file" puts a
        // file of zero bytes, "missing" puts none.
        if (c.bytes)
            m_disc.put("common.alias", *c.bytes, c.shortRead);
        else if (std::string(c.name) == "empty file")
            m_disc.put("common.alias", Bytes());
        EXPECT_EQ(manager.loadDefault(), c.loads);
        EXPECT_TRUE(manager.getContainer().getAliases().empty());
        EXPECT_TRUE(manager.getPath(String("old")).isEmpty());
        if (!c.named) {
            EXPECT_EQ(LoadFailureLog::getCount(), 0u);
            continue;
        }
        ASSERT_EQ(LoadFailureLog::getCount(), 1u);
        LoadFailureLog::Entry e{};
        ASSERT_TRUE(LoadFailureLog::get(0, e));
        EXPECT_STREQ(e.file, "common.alias");
        EXPECT_STREQ(e.what, "the alias file");
        EXPECT_EQ(e.where, LoadFailureLog::Where::Disc);
        EXPECT_EQ(e.cause, c.cause);
        // A match at position 0 makes this a prefix test, so the rest of the reason may vary.
        EXPECT_EQ(std::string(e.reason).rfind(c.named, 0), 0u) << e.reason;
    }
    LoadFailureLog::clear();
}

} // namespace
