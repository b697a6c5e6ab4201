/*
 * Checks how prefetch requests are routed to functions registered by file extension, and how large
 * actor files are handled ahead of that routing. Two recording functions append a letter and the
 * path to a shared list and answer with a shared flag, so a test can see which function ran, in
 * what order, and whether its answer came back unchanged. The callback table is static and
 * outlives a test, so the fixture empties it on both sides of a test and resets the list and the
 * flag before one.
 */
#include "engine/resources/PrefetchFactoryParams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/TemplatePrefetch.h"
#include "tests/engine/templates/TemplateTestSupport.h"

namespace {

using namespace ZOK;
using namespace tpltest;

std::vector<std::string> s_calls;
bool s_answer = true;

bool recordA(const Path& path, PrefetchFactory::Params&) {
    s_calls.push_back("a:" + std::string(path.getString8().cStr()));
    return s_answer;
}
bool recordB(const Path& path, PrefetchFactory::Params&) {
    s_calls.push_back("b:" + std::string(path.getString8().cStr()));
    return s_answer;
}

class PrefetchFactoryTest : public TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        PrefetchFactory::clearCallbacks();
        s_calls.clear();
        s_answer = true;
    }
    void TearDown() override {
        PrefetchFactory::clearCallbacks();
        TemplateFixture::TearDown();
    }
    // Builds the bytes of an actor template holding the given number of components, to give the
    // large-file test real template content at the front of its file.
    std::vector<u8> largeBytes(u32 components) {
        ActorTemplateWriter w;
        for (u32 i = 0; i < components; ++i)
            w.add(TestAnimComponent_Template::CreateNewObjectStatic());
        return writeBytes(w);
    }
};

TEST_F(PrefetchFactoryTest, EachFileGoesToTheFunctionOfItsExtension) {
    ASSERT_TRUE(PrefetchFactory::registerCallback("isc", &recordA));
    ASSERT_TRUE(PrefetchFactory::registerCallback("png", &recordB));
    PrefetchFactory::Params params;
    EXPECT_TRUE(PrefetchFactory::prefetch(Path("world/a.isc"), params));
    EXPECT_TRUE(PrefetchFactory::prefetch(Path("textures/b.png"), params));
    // No function for the extension, or none at all.
    EXPECT_FALSE(PrefetchFactory::prefetch(Path("textures/b.pn"), params));
    EXPECT_FALSE(PrefetchFactory::prefetch(Path("textures/b.pngx"), params));
    EXPECT_FALSE(PrefetchFactory::prefetch(Path("textures/noextension"), params));
    // The function's answer is the answer.
    s_answer = false;
    EXPECT_FALSE(PrefetchFactory::prefetch(Path("world/c.isc"), params));
    EXPECT_EQ(s_calls, (std::vector<std::string>{"a:world/a.isc", "b:textures/b.png", "a:world/c.isc"}));

    // A second registration replaces the first.
    s_calls.clear();
    ASSERT_TRUE(PrefetchFactory::registerCallback("isc", &recordB));
    // "isc" keeps a single entry: the next prefetch records "b:world/a.isc" and nothing from
    // recordA.
    EXPECT_EQ(PrefetchFactory::getCallback(String("isc")), &recordB);
    PrefetchFactory::prefetch(Path("world/a.isc"), params);
    EXPECT_EQ(s_calls, (std::vector<std::string>{"b:world/a.isc"}));

    // Refused: no text, an empty one, one longer than the table holds.
    EXPECT_FALSE(PrefetchFactory::registerCallback(nullptr, &recordA));
    EXPECT_FALSE(PrefetchFactory::registerCallback("", &recordA));
    // Eight characters are refused and the seven of "abcdefg" are accepted. Looking up "abcdefgh"
    // afterwards must give null, not the entry that shares its first seven characters.
    EXPECT_FALSE(PrefetchFactory::registerCallback("abcdefgh", &recordA));
    EXPECT_TRUE(PrefetchFactory::registerCallback("abcdefg", &recordA));
    EXPECT_EQ(PrefetchFactory::getCallback(String("abcdefgh")), nullptr);
    EXPECT_EQ(PrefetchFactory::getCallback(String("")), nullptr);

    // A full table takes no more.
    PrefetchFactory::clearCallbacks();
    for (u32 i = 0; i < PrefetchFactory::MaxCallbacks; ++i)
        ASSERT_TRUE(PrefetchFactory::registerCallback(("e" + std::to_string(i)).c_str(), &recordA));
    EXPECT_FALSE(PrefetchFactory::registerCallback("more", &recordA));
    EXPECT_TRUE(PrefetchFactory::registerCallback("e0", &recordB)) << "replacing still works";
}

TEST_F(PrefetchFactoryTest, LargeActorFileIsCachedBeforeTheActFunctionIsAsked) {
    ASSERT_TRUE(PrefetchFactory::registerCallback("act", &recordA));
    TemplateClientHandler handler;
    PrefetchFactory::Params params;
    params.m_templateClientHandler = &handler;

    std::vector<u8> exact = largeBytes(19191);
    // Sets the length to exactly the threshold whatever size the writer produced; the copy below
    // is one byte longer, so the two files sit on either side of the limit.
    exact.resize(TemplatePrefetch::LargeActorTemplateSize, 0);
    putFile("actor/exact.act", exact);
    std::vector<u8> larger = exact;
    larger.push_back(0);
    putFile("actor/larger.act", larger);

    EXPECT_TRUE(PrefetchFactory::prefetch(Path("actor/exact.act"), params));
    // A file of exactly LargeActorTemplateSize bytes does not count as large: it goes straight to
    // the "act" function and nothing is cached.
    EXPECT_FALSE(m_db->hasCacheTemplate(Path("actor/exact.act")));
    EXPECT_TRUE(PrefetchFactory::prefetch(Path("actor/larger.act"), params));
    EXPECT_TRUE(m_db->hasCacheTemplate(Path("actor/larger.act")));
    // Caching the template answers true without creating a resource or calling recordA, which is
    // why the list still holds the exact file alone.
    EXPECT_FALSE(params.m_resourceID.isValid());
    EXPECT_EQ(s_calls, (std::vector<std::string>{"a:actor/exact.act"}));

    // Cached already: the function serves it.
    EXPECT_TRUE(PrefetchFactory::prefetch(Path("actor/larger.act"), params));
    EXPECT_EQ(s_calls.back(), "a:actor/larger.act");
}

} // namespace
