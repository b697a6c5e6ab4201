/*
 * Table-driven checks of the FilePath text functions, for both String and String8 where both forms
 * exist. Each row gives a path and the exact text expected, which pins down where case and
 * separators are normalised and where they stay as written. The last test also needs a FileServer,
 * since what counts as absolute is decided by its working depot.
 */
#include "core/file/FilePath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/file/FileServer.h"
#include "core/string/String.h"
#include "core/string/String8.h"

using namespace ZOK;

namespace {

// Narrows through a String8 and returns a std::string, so the characters are copied out before the
// temporary dies.
std::string text(String const& s) {
    String8 t(s.cStr());
    return t.cStr();
}

// The directory comes back lowered, with forward slashes and its closing slash, while the file
// name keeps its spelling. Only "/" ends the directory for getFilename, so "A\B\c.act" is returned
// whole, yet getFilenameWithoutExtension also stops at a backslash and gives "c". The extension
// starts after the last dot: "b.c.d" splits into "b.c" and "d".
TEST(FilePath, TextFunctions) {
    struct Case {
        char const* path;
        char const* normalised;
        char const* directory;
        char const* filename;
        char const* withoutExtension;
        char const* extension;
    } const cases[] = {
        {"World/Level1/Level1.ISC", "world/level1/level1.isc", "world/level1/", "Level1.ISC", "Level1", "ISC"},
        {"x.tpl", "x.tpl", "", "x.tpl", "x", "tpl"},
        {"A\\B\\c.act", "a/b/c.act", "a/b/", "A\\B\\c.act", "c", "act"},
        {"a.dir/file", "a.dir/file", "a.dir/", "file", "file", ""},
        {"a/b.c.d", "a/b.c.d", "a/", "b.c.d", "b.c", "d"},
        {"dir/", "dir/", "dir/", "", "", ""},
        {"", "", "", "", "", ""},
    };
    for (Case const& c : cases) {
        String path(c.path);
        EXPECT_EQ(text(FilePath::normalizePath(path)), c.normalised) << c.path;
        String inPlace(c.path);
        FilePath::normPath(inPlace);
        EXPECT_EQ(text(inPlace), c.normalised) << c.path;
        EXPECT_EQ(text(FilePath::getDirectory(path)), c.directory) << c.path;
        EXPECT_EQ(text(FilePath::getFilename(path)), c.filename) << c.path;
        EXPECT_EQ(text(FilePath::getFilenameWithoutExtension(path)), c.withoutExtension) << c.path;
        EXPECT_EQ(text(FilePath::getExtension(path)), c.extension) << c.path;
    }
}

// The whole path is normalised along with the change, and the new extension may come with or
// without its dot. An empty one leaves "a/b." when there was an extension to cut, but adds no dot
// to "a/b".
TEST(FilePath, ChangeExtension) {
    struct Case {
        char const* path;
        char const* ext;
        char const* expected;
    } const cases[] = {
        {"A/B.isc", "ckd", "a/b.ckd"},
        {"a/b.isc", ".ckd", "a/b.ckd"},
        {"a/b", "ckd", "a/b.ckd"},
        {"a/b", ".ckd", "a/b.ckd"},
        {"a/b.isc", "", "a/b."},
        {"a/b", "", "a/b"},
        {"a\\b.isc", "tpl", "a/b.tpl"},
        // A dot in a directory is not an extension.
        {"a.dir/file", "ckd", "a.dir/file.ckd"},
    };
    for (Case const& c : cases) {
        String p(c.path);
        FilePath::changeExtension(p, String(c.ext));
        EXPECT_EQ(text(p), c.expected) << c.path << " + " << c.ext;
        String8 p8(c.path);
        FilePath::changeExtension(p8, c.ext);
        EXPECT_STREQ(p8.cStr(), c.expected) << c.path << " + " << c.ext;
    }
    // A null extension only cuts the old one off, keeping the dot.
    String8 p8("a/B.isc");
    FilePath::changeExtension(p8, nullptr);
    EXPECT_STREQ(p8.cStr(), "a/b.");
    String8 q8("a/b");
    FilePath::changeExtension(q8, nullptr);
    EXPECT_STREQ(q8.cStr(), "a/b");
}

// Unlike getDirectory and getFilename, this lowers both halves and folds a run of separators into
// one, as "//a\\b/" giving "/a/b/" shows.
TEST(FilePath, SplitPathAndNormalize) {
    struct Case {
        char const* src;
        char const* dir;
        char const* name;
    } const cases[] = {
        {"World\\Level1//Scene.ISC", "world/level1/", "scene.isc"},
        {"x.act", "", "x.act"},
        {"//a\\\\b/", "/a/b/", ""},
        {"\xC9T\xC9.ISC", "", "\xC9t\xC9.isc"}, // only A-Z are lowered
        {"", "", ""},
    };
    for (Case const& c : cases) {
        char dir[64];
        char name[48];
        FilePath::splitPathAndNormalize(c.src, dir, name, sizeof name);
        EXPECT_STREQ(dir, c.dir) << c.src;
        EXPECT_STREQ(name, c.name) << c.src;
    }

    // A name of 48 or more characters keeps its first nameSize - 1.
    std::string longName(60, 'x');
    char dir[128];
    char name[48];
    FilePath::splitPathAndNormalize(("d/" + longName).c_str(), dir, name, sizeof name);
    EXPECT_EQ(std::string(name), std::string(47, 'x'));
    EXPECT_STREQ(dir, "d/");

    // The bounded form never writes past its directory buffer.
    char small[10 + 4];
    std::memset(small, 0x5A, sizeof small);
    // Ten bytes hold nine characters and the terminator, so the text is cut to "abcdef/gh" before
    // it is split. The directory is then "abcdef/" and the name is "gh", not "m.isc".
    FilePath::splitPathAndNormalize("abcdef/GHijkl/m.isc", small, name, sizeof name, 10);
    EXPECT_STREQ(small, "abcdef/");
    EXPECT_STREQ(name, "gh");
    for (size_t i = 10; i < sizeof small; ++i)
        EXPECT_EQ(small[i], 0x5A);
}

TEST(FilePath, AbsolutePathsAgainstTheWorkingDepot) {
    // Without a file server, nothing is absolute.
    String path("D:\\Data\\world\\a.isc");
    EXPECT_FALSE(FilePath::isAbsolute(path));
    EXPECT_FALSE(FilePath::transformToRelative(path));

    // From here until the end of the test FilePath finds this server, so the checks that need none
    // have to come first.
    FileServer server;
    EXPECT_FALSE(FilePath::isAbsolute(path)); // empty depot
    server.setWorkingDepot(String("D:\\Data\\"));
    EXPECT_EQ(text(server.getWorkingDepot()), "d:/data/");

    // The depot is stored normalised, and the comparison ignores case and the kind of slash on the
    // path's side too.
    EXPECT_TRUE(FilePath::isAbsolute(path));
    EXPECT_TRUE(FilePath::isAbsolute(String("d:/DATA/x")));
    EXPECT_FALSE(FilePath::isAbsolute(String("d:/dat")));
    EXPECT_FALSE(FilePath::isAbsolute(String("world/a.isc")));

    EXPECT_TRUE(FilePath::transformToRelative(path));
    // Only the depot's 8 characters are cut off; the rest keeps its backslash. The path no longer
    // starts with the depot, so a second call refuses it.
    EXPECT_EQ(text(path), "world\\a.isc");
    EXPECT_FALSE(FilePath::transformToRelative(path));

    String exact("d:/data/");
    EXPECT_TRUE(FilePath::transformToRelative(exact));
    EXPECT_TRUE(exact.isEmpty());
}

} // namespace
