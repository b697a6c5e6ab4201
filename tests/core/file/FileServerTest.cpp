/*
 * Checks how FileServer publishes itself as a singleton and how it builds the names of cooked
 * files. rebuildCookDepot sets the platform and the cooked folder derived from it, and the name
 * functions then join that folder, the source directory, the file name and ".ckd". Each test makes
 * its own server on the stack, so the singleton is set for that scope and null again afterwards.
 */
#include "core/file/FileServer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/TemplateSingleton.h"
#include "core/file/Path.h"
#include "core/string/String.h"
#include "core/string/String8.h"

using namespace ZOK;

namespace {

std::string text(String const& s) {
    String8 t(s.cStr());
    return t.cStr();
}

TEST(FileServer, PublishesItselfAndStartsEmpty) {
    // Holds only if no earlier test left a server alive.
    EXPECT_EQ(TemplateSingleton<FileServer>::instance(), nullptr);
    {
        FileServer server;
        EXPECT_EQ(TemplateSingleton<FileServer>::instance(), &server);
        EXPECT_TRUE(server.getWorkingDepot().isEmpty());
        EXPECT_TRUE(server.getCookedFolder().isEmpty());
        EXPECT_TRUE(server.getPlatform().isEmpty());
        EXPECT_EQ(server.isCookedScene(), 1);
        // Before the platform start-up there is no cooked folder yet.
        EXPECT_EQ(text(server.getCookedName(String("actor/x.act"), 0)), "actor/x.act.ckd");
    }
    EXPECT_EQ(TemplateSingleton<FileServer>::instance(), nullptr);
}

TEST(FileServer, RebuildCookDepot) {
    FileServer server;
    // The platform is lowered inside the folder name but kept as given in getPlatform().
    server.rebuildCookDepot(String("WII"));
    EXPECT_EQ(text(server.getCookedFolder()), "zok_cooked/wii/");
    EXPECT_EQ(text(server.getPlatform()), "WII");
}

TEST(FileServer, CookedNames) {
    FileServer server;
    server.rebuildCookDepot(String("WII"));
    // The working depot is not part of the cooked name.
    server.setWorkingDepot(String("d:/data/"));
    struct Case {
        char const* path;
        char const* cooked;
    } const cases[] = {
        {"actor/x.act", "zok_cooked/wii/actor/x.act.ckd"},
        {"x.tpl", "zok_cooked/wii/x.tpl.ckd"},
        // Directories are lowered, the file name is kept as written.
        {"World/Level1/Level1.isc", "zok_cooked/wii/world/level1/Level1.isc.ckd"},
        // Only "/" separates the file part: a backslashed path is taken whole.
        {"a\\b\\c.act", "zok_cooked/wii/a/b/a\\b\\c.act.ckd"},
        {"", "zok_cooked/wii/.ckd"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(text(server.getCookedName(String(c.path), 1)), c.cooked) << c.path;

    // The texts that Path gives.
    Path p("Actor\\Enemy\\Boss.ACT");
    // getCookedName keeps the case of a file name, so the lowered "boss.act" comes from Path,
    // which has already normalised the text it hands over.
    EXPECT_EQ(text(server.getCookedName(p.getString(), 0)), "zok_cooked/wii/actor/enemy/boss.act.ckd");
}

TEST(FileServer, OtherPlatformsAndDirectories) {
    FileServer server;
    server.rebuildCookDepot(String("WII"));
    // The platform argument picks the folder for this call alone, as the unchanged getPlatform()
    // shows.
    EXPECT_EQ(text(server.getCookedNamePlatform(String("a/b.anm"), String("PC"), 0)), "zok_cooked/pc/a/b.anm.ckd");
    EXPECT_EQ(text(server.getPlatform()), "WII");

    // Starts with text in it to show that the result replaces the old content and is not appended.
    String out("old");
    EXPECT_TRUE(server.getDirectoryFromCookedFolder(out, String("World/Level1/Level1.isc")));
    EXPECT_EQ(text(out), "zok_cooked/wii/world/level1/");
    EXPECT_TRUE(server.getDirectoryFromCookedFolder(out, String("x.tpl")));
    EXPECT_EQ(text(out), "zok_cooked/wii/");
    EXPECT_TRUE(server.getDirectoryFromCookedFolderPlatform(out, String("a/B/c.anm"), String("PC")));
    EXPECT_EQ(text(out), "zok_cooked/pc/a/b/");

    // Drops the directory, keeps the case of the name and adds the extension after a dot. The
    // platform leaves no trace in the result, and may be empty.
    EXPECT_EQ(text(server.getBaseName(String("a/B/Level.isc"), 0, String("PC"), String("ckd"))), "Level.isc.ckd");
    EXPECT_EQ(text(server.getBaseName(String("x"), 0, String(), String("png"))), "x.png");
}

} // namespace
