/*
 * Tests that a listener told of a deletion asks a replaceable exists function and reports a
 * modification if the file is still there. The fake function logs each path it is asked about and
 * returns a preset answer, and the recorder keeps what the listener reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/WatchDirectoryListener.h"
#include "core/string/String.h"

namespace {

using ZOK::String;

std::string narrow(String const& s) {
    std::string out;
    for (u32 i = 0; i < s.getLen(); ++i)
        out.push_back(char(s[i]));
    return out;
}

struct Recorder : ZOK::WatchDirectoryListener {
    void onAddFile(String const& path) override { added.push_back(narrow(path)); }
    void onModifiedFile(String const& path) override { modified.push_back(narrow(path)); }
    std::vector<std::string> added, modified;
};

std::vector<std::string> g_asked;
bool g_answer = false;

bool fakeExists(String const& path) {
    g_asked.push_back(narrow(path));
    return g_answer;
}

TEST(WatchDirectoryListenerTest, DeletionOfAFileThatStillExistsIsAModification) {
    ZOK::WatchDirectoryListener::setFileExistsFunction(fakeExists);
    Recorder r;
    g_asked.clear();
    g_answer = false;
    r.onDeleteFile(String("world/map.isc"));
    // With the answer false the file is really gone, and no modification is reported.
    EXPECT_TRUE(r.modified.empty());
    g_answer = true;
    r.onDeleteFile(String("world/map.isc"));
    ASSERT_EQ(r.modified.size(), 1u);
    EXPECT_EQ(r.modified[0], "world/map.isc");
    EXPECT_EQ(g_asked, (std::vector<std::string>{"world/map.isc", "world/map.isc"}));
    EXPECT_TRUE(r.added.empty());
    // The function is set for the whole class, so it would otherwise stay in place after this
    // test.
    ZOK::WatchDirectoryListener::setFileExistsFunction(nullptr);
}

} // namespace
