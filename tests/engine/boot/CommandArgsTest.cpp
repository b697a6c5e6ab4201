// The command arguments as a table of texts: each text is parsed with the
// default key "map" and then asked for keys, with the pairs it must hold.
#include "engine/boot/CommandArgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/string/String8.h"

namespace commandargstest {

using namespace ZOK;

// Returns a copy, because the text of the temporary String8 ends with the statement.
std::string textOfArg(const String& s) { return String8(s.cStr()).cStr(); }

struct Query {
    const char* key;
    bool found;
    const char* value; // when found
    bool set;
};

// One argument text, the pairs expected from it in text order with duplicates kept, and the
// lookups to try on them.
struct Case {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<Query> queries;
};

std::vector<Case> commandArgsCases() {
    // Static because the queries keep raw c_str() pointers into these strings, which must still be
    // valid after the function has returned.
    static const std::string longValue(5000, 'v');
    static const std::string longKey(3000, 'K');
    // Keys are stored in lower case and looked up without regard to case, while values keep
    // theirs. Entries are split at ';' and not trimmed. Of "a=b=c" the last two parts stay, giving
    // key "b" and value "c". A key counts as set when it is found with a value that is neither
    // empty nor "0".
    return {
        {"empty", "", {}, {{"map", false, "", false}}},
        {"key in capitals", "MAP=levels/a", {{"map", "levels/a"}}, {{"map", true, "levels/a", true}}},
        {"bare entry takes the default key", "levels/a", {{"map", "levels/a"}}, {{"Map", true, "levels/a", true}}},
        {"a leading space stays in the key",
         "fps=50; nosound=1",
         {{"fps", "50"}, {" nosound", "1"}},
         {{"nosound", false, "", false}, {" nosound", true, "1", true}, {"FPS", true, "50", true}}},
        {"several = keep the last two", "a=b=c", {{"b", "c"}}, {{"b", true, "c", true}, {"a", false, "", false}}},
        {"value 0 is found but not set", "nologos=0", {{"nologos", "0"}}, {{"nologos", true, "0", false}}},
        {"empty value is found but not set", "silent=", {{"silent", ""}}, {{"silent", true, "", false}}},
        {"one-character entries are ignored", "a;b=1;;c", {{"b", "1"}}, {{"a", false, "", false}}},
        {"the first of two equal keys wins",
         "fps=30;FPS=50;fps=0",
         {{"fps", "30"}, {"fps", "50"}, {"fps", "0"}},
         {{"fps", true, "30", true}}},
        {"the value keeps its case", "root=Disc/Root", {{"root", "Disc/Root"}}, {{"root", true, "Disc/Root", true}}},
        {"an entry of any length is whole",
         "map=" + longValue + ";" + longKey + "=x",
         {{"map", longValue}, {std::string(3000, 'k'), "x"}},
         {{"map", true, longValue.c_str(), true}, {longKey.c_str(), true, "x", true}}},
        {"trailing separator", "notrc=1;", {{"notrc", "1"}}, {{"notrc", true, "1", true}}},
    };
}

TEST(CommandArgs, TableOfTexts) {
    for (const Case& c : commandArgsCases()) {
        SCOPED_TRACE(c.name);
        CommandArgs args(String(c.text.c_str()), String("map"));
        args.process();
        // Stops the test on a wrong count, so the loop below cannot index past the parsed pairs.
        ASSERT_EQ(args.getPairs().size(), c.pairs.size());
        for (size_t i = 0; i < c.pairs.size(); ++i) {
            EXPECT_EQ(textOfArg(args.getPairs()[i].key), c.pairs[i].first) << "pair " << i;
            EXPECT_EQ(textOfArg(args.getPairs()[i].value), c.pairs[i].second) << "pair " << i;
        }
        for (const Query& q : c.queries) {
            // Cut to 20 characters because one of the keys is 3000 long.
            SCOPED_TRACE(std::string(q.key).substr(0, 20));
            // A miss must leave the output alone, and this marker would show a write.
            String value("unchanged");
            EXPECT_EQ(args.find(String(q.key), value), q.found);
            EXPECT_EQ(textOfArg(value), q.found ? std::string(q.value) : std::string("unchanged"));
            EXPECT_EQ(args.isSet(String(q.key)), q.set);
        }
    }
}

TEST(CommandArgs, ProcessAppendsAndEntriesParseAlone) {
    CommandArgs args(String("fps=50"), String("map"));
    args.process();
    // The constructor parses nothing and process does not clear, so two passes over one entry give
    // two equal pairs.
    args.process();
    EXPECT_EQ(args.getPairs().size(), 2u) << "process appends";
    // With no '=' the text becomes the value under the default key "map". The one-character entry
    // and the null after it add nothing, so the count goes from 2 to 3.
    args.parseValueKey("levels/b");
    args.parseValueKey("x");
    args.parseValueKey(nullptr);
    ASSERT_EQ(args.getPairs().size(), 3u);
    EXPECT_EQ(textOfArg(args.getPairs()[2].key), "map");
    EXPECT_EQ(textOfArg(args.getPairs()[2].value), "levels/b");
}

} // namespace commandargstest
