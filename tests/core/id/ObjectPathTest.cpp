// ObjectPath: parsing, text form, round trips and equality.
#include <gtest/gtest.h>

#include <string>

#include "core/id/ObjectPath.h"

using namespace ZOK;

namespace {

// toString appends to its argument, so each call starts from a fresh string.
std::string text(ObjectPath const& p) {
    std::string s;
    p.toString(s);
    return s;
}

} // namespace

TEST(ObjectPathTest, DefaultIsEmptyAndRelative) {
    const ObjectPath p;
    EXPECT_TRUE(p.isEmpty());
    EXPECT_FALSE(p.isAbsolute());
    EXPECT_EQ(p.getLevelCount(), 0u);
    EXPECT_FALSE(p.getCachedId().isValid());
    EXPECT_EQ(text(p), "");
}

// The text is split at each "|": the last piece is the id text and the pieces before it are
// levels. An empty piece, "." or ".." before the last "|" becomes a parent level with an empty
// name. A path is absolute when its first level contains ".isc", so a lone "world/level_1.isc"
// with no "|" is just an id text.
TEST(ObjectPathTest, ParsesLevelsIdTextAndTheAbsoluteFlag) {
    struct Level {
        const char* name;
        int parent;
    };
    struct Case {
        const char* text;
        bool absolute;
        std::vector<Level> levels;
        const char* id;
        const char* written; // text form after parsing (null: the same text)
    } const cases[] = {
        {"world/level_1.isc|door_room|lever", true, {{"world/level_1.isc", 0}, {"door_room", 0}}, "lever", nullptr},
        {"..|lever", false, {{"", 1}}, "lever", nullptr},
        {"..|..|sub|lever", false, {{"", 1}, {"", 1}, {"sub", 0}}, "lever", nullptr},
        {"lever", false, {}, "lever", nullptr},
        {"world/level_1.isc", false, {}, "world/level_1.isc", nullptr},
        {"a||b", false, {{"a", 0}, {"", 1}}, "b", "a|..|b"},
        {".|b", false, {{"", 1}}, "b", "..|b"},
        {"|b", false, {{"", 1}}, "b", "..|b"},
        {"...|b", false, {{"...", 0}}, "b", nullptr},
        {"a|b|", false, {{"a", 0}, {"b", 0}}, "", nullptr},
        {"", false, {}, "", nullptr},
        // ".isc" must come before the first "|", case-sensitive.
        {"sub|level.isc|x", false, {{"sub", 0}, {"level.isc", 0}}, "x", nullptr},
        {"LEVEL.ISC|x", false, {{"LEVEL.ISC", 0}}, "x", nullptr},
        {"a.iscb|x", true, {{"a.iscb", 0}}, "x", nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        const ObjectPath p{std::string_view(c.text)};
        EXPECT_EQ(p.isAbsolute(), c.absolute);
        ASSERT_EQ(p.getLevelCount(), c.levels.size());
        for (u32 i = 0; i < p.getLevelCount(); ++i) {
            EXPECT_STREQ(p.getLevel(i).m_name.cStr(), c.levels[i].name) << i;
            EXPECT_EQ(p.getLevel(i).m_parent, c.levels[i].parent) << i;
        }
        EXPECT_STREQ(p.getIdText().cStr(), c.id);
        EXPECT_FALSE(p.getCachedId().isValid());
        // Parent levels are written as ".." whatever their spelling was, so "a||b" comes back as
        // "a|..|b". The text may change on the first pass, but the path it parses to may not.
        const std::string written = text(p);
        EXPECT_EQ(written, c.written ? c.written : c.text);
        // The written form parses back to an equal path.
        EXPECT_EQ(ObjectPath(written), p);
    }
}

TEST(ObjectPathTest, ToStringAppendsAndFromStringReplaces) {
    ObjectPath p("scene.isc|actor");
    // The cached id is set before the second parse so that the test can see it dropped; kept, it
    // would still name the old target.
    p.setCachedId(ObjectId(1, 2));
    std::string s = "prefix:";
    p.toString(s);
    EXPECT_EQ(s, "prefix:scene.isc|actor");

    p.fromString("..|other");
    EXPECT_FALSE(p.isAbsolute());
    EXPECT_FALSE(p.getCachedId().isValid()) << "a new parse forgets the cached id";
    // One level, not two: fromString discards the levels of the earlier text instead of adding to
    // them.
    EXPECT_EQ(p.getLevelCount(), 1u);
    EXPECT_EQ(text(p), "..|other");
}

// A text read from data may hold a zero byte: the path ends there, and what
// it writes reads back as the same path.
TEST(ObjectPathTest, TextEndsAtAZeroByte) {
    // The length is passed because a string built from the bare literal would stop at the zero
    // byte. The ".isc" behind that byte must not make the path absolute.
    ObjectPath p(std::string("\0x.isc|..|sub|door", 19));
    EXPECT_TRUE(p.isEmpty());
    EXPECT_FALSE(p.isAbsolute());

    // The zero byte falls inside the last piece, so "do" is the id text, and the later "|x" adds
    // no third level.
    ObjectPath q(std::string("world.isc|sub|do\0or|x", 22));
    EXPECT_TRUE(q.isAbsolute());
    EXPECT_EQ(q.getLevelCount(), 2u);
    EXPECT_EQ(q.getIdText(), String8("do"));
    ObjectPath again(text(q));
    EXPECT_EQ(again, q);
    EXPECT_EQ(text(again), "world.isc|sub|do");
}

TEST(ObjectPathTest, BuiltPathsWriteTheirTextForm) {
    ObjectPath p;
    p.addParentLevel();
    p.addParentLevel();
    p.addLevel(String8("cage_scene"));
    p.setIdText(String8("cage"));
    EXPECT_EQ(text(p), "..|..|cage_scene|cage");

    // The copy must own its levels: clearing those of p leaves the copy's text whole. clearLevels
    // keeps the id text, so p still writes "cage".
    ObjectPath copy = p; // copied level by level
    EXPECT_EQ(copy, p);
    p.clearLevels();
    EXPECT_EQ(text(copy), "..|..|cage_scene|cage");
    EXPECT_EQ(text(p), "cage");
}

TEST(ObjectPathTest, Equality) {
    const ObjectPath abs("root.isc|sub|obj");
    ObjectPath rel;
    // Levels added by hand do not set the absolute flag, even when the first is named "root.isc";
    // only parsing derives it. Code that builds an absolute path has to call setAbsolute itself.
    rel.addLevel(String8("root.isc"));
    rel.addLevel(String8("sub"));
    rel.setIdText(String8("obj"));
    EXPECT_NE(abs, rel) << "same levels and id text, one absolute";
    rel.setAbsolute(1);
    EXPECT_EQ(abs, rel);

    // Both cached ids valid: they decide, not the id texts.
    ObjectPath a("root.isc|sub|first"), b("root.isc|sub|second");
    EXPECT_NE(a, b);
    a.setCachedId(ObjectId(7, 8));
    b.setCachedId(ObjectId(7, 8));
    EXPECT_EQ(a, b);
    b.setCachedId(ObjectId(7, 9));
    EXPECT_NE(a, b);

    // Only one cached id valid: the id texts decide.
    ObjectPath c("root.isc|sub|first");
    EXPECT_EQ(a, c);
    c.setCachedId(ObjectId(1, 1));
    ObjectPath d("root.isc|sub|first");
    EXPECT_EQ(c, d);

    // Levels must match in name, parent flag and count.
    EXPECT_NE(ObjectPath("x|obj"), ObjectPath("y|obj"));
    EXPECT_NE(ObjectPath("..|obj"), ObjectPath("x|obj"));
    EXPECT_NE(ObjectPath("..|obj"), ObjectPath("..|..|obj"));
    EXPECT_NE(ObjectPath("a|x|obj"), ObjectPath("x|obj"));
    // Both spellings parse to the same parent level, so no trace of the original text takes part
    // in the comparison.
    EXPECT_EQ(ObjectPath(".|obj"), ObjectPath("..|obj"));
    EXPECT_NE(ObjectPath("Obj"), ObjectPath("obj")) << "byte for byte";
}
