/*
 * Checks the two ways an actor template is prefetched for a TemplateClientHandler. PrefetchAct
 * registers the handler as a client and reads the file, leaving component loading to the first
 * getTemplate. cacheLargeActorTemplate keeps a file of more than 153600 bytes in memory for as
 * long as the handler lives, and answers false when the ordinary callback should deal with the
 * path.
 */
#include "engine/resources/TemplatePrefetch.h"

#include <gtest/gtest.h>

#include "tests/engine/templates/TemplateTestSupport.h"

namespace {

using namespace ZOK;
using namespace tpltest;

class TemplatePrefetchTest : public TemplateFixture {
protected:
    // An actor template file of more than the cache threshold: many small
    // components (8 bytes each).
    std::vector<u8> largeBytes(u32 components) {
        ActorTemplateWriter w;
        // At 8 bytes each, 20000 components take 160000 bytes, which is past the threshold.
        for (u32 i = 0; i < components; ++i) {
            auto* anim = TestAnimComponent_Template::CreateNewObjectStatic();
            anim->m_value = int(i);
            w.add(anim);
        }
        return writeBytes(w);
    }
    StringID idOf(const char* path) { return StringID(Path(path).getStringID()); }
};

// This is 150 * 1024. The tests below repeat the number and pick component counts around it, so
// they have to change along with the constant.
TEST_F(TemplatePrefetchTest, ThresholdIsTheFixedSize) { EXPECT_EQ(TemplatePrefetch::LargeActorTemplateSize, 153600u); }

TEST_F(TemplatePrefetchTest, PrefetchActRegistersAndReadsWithoutPostProcessing) {
    putFile("actor/a.act", twoComponentBytes());
    TemplateClientHandler handler;
    PrefetchFactory::Params params;
    params.m_templateClientHandler = &handler;
    EXPECT_TRUE(Actor_Template::PrefetchAct(Path("actor/a.act"), params));
    EXPECT_TRUE(handler.isUsedTemplate(idOf("actor/a.act")));
    EXPECT_TRUE(m_db->isTemplateClient(idOf("actor/a.act"), &handler));
    EXPECT_EQ(s_componentsLoaded, 0);
    // Passes the handler as the client, which works because the prefetch registered it. Only this
    // call loads the two components.
    const Actor_Template* tpl = m_db->getTemplate<Actor_Template>(&handler, Path("actor/a.act"));
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(s_componentsLoaded, 2);

    // A missing file still registers the id (the handler keeps what it
    // asked for) and answers false.
    EXPECT_FALSE(Actor_Template::PrefetchAct(Path("actor/none.act"), params));
    EXPECT_TRUE(handler.isUsedTemplate(idOf("actor/none.act")));
}

TEST_F(TemplatePrefetchTest, LargeActorTemplateIsCachedUnderTheHandler) {
    const std::vector<u8> bytes = largeBytes(20000);
    ASSERT_GT(bytes.size(), 153600u);
    putFile("actor/boss.act", bytes);
    // On the heap so that the test can end its life midway and watch the cache entry go with it.
    TemplateClientHandler* handler = new TemplateClientHandler();
    PrefetchFactory::Params params;
    params.m_templateClientHandler = handler;

    EXPECT_TRUE(TemplatePrefetch::cacheLargeActorTemplate(Path("actor/boss.act"), params));
    EXPECT_TRUE(m_db->hasCacheTemplate(Path("actor/boss.act")));
    EXPECT_TRUE(handler->isUsedTemplate(idOf("actor/boss.act")));
    // Caching holds the file only; no template exists until a client asks for one.
    EXPECT_FALSE(m_db->hasTemplate(Path("actor/boss.act")));
    // Cached already: the ordinary callback serves later prefetches.
    EXPECT_FALSE(TemplatePrefetch::cacheLargeActorTemplate(Path("actor/boss.act"), params));
    EXPECT_EQ(readsOf("actor/boss.act"), 1);

    // Built from memory, the disc is not read again.
    int actor = 0;
    // Any address can act as a client, here that of a local int.
    m_db->addTemplateClient(idOf("actor/boss.act"), &actor);
    const Actor_Template* tpl = m_db->getTemplate<Actor_Template>(&actor, Path("actor/boss.act"));
    ASSERT_NE(tpl, nullptr);
    ASSERT_EQ(tpl->getComponentCount(), 1u); // one class: the later ones are duplicates
    EXPECT_EQ(readsOf("actor/boss.act"), 1);
    // Removing the only client drops the template, but the cache entry belongs to the handler and
    // stays until that is deleted.
    m_db->removeTemplateClient(idOf("actor/boss.act"), &actor);
    EXPECT_FALSE(m_db->hasTemplate(Path("actor/boss.act")));
    EXPECT_TRUE(m_db->hasCacheTemplate(Path("actor/boss.act")));
    delete handler;
    EXPECT_FALSE(m_db->hasCacheTemplate(Path("actor/boss.act")));
}

TEST_F(TemplatePrefetchTest, OtherPathsAreLeftToTheOrdinaryCallback) {
    TemplateClientHandler handler;
    PrefetchFactory::Params params;
    params.m_templateClientHandler = &handler;
    // At the threshold exactly: not larger.
    std::vector<u8> exact = largeBytes(19191);
    // 19191 components take 153528 bytes; the resize then brings the total to exactly 153600.
    exact.resize(153600, 0);
    putFile("actor/exact.act", exact);
    putFile("actor/small.act", twoComponentBytes());
    putFile("config/big.cfg", largeBytes(20000));
    // In order: not above the threshold, far below it, large but not an actor file, and missing.
    for (const char* path : {"actor/exact.act", "actor/small.act", "config/big.cfg", "actor/missing.act"}) {
        EXPECT_FALSE(TemplatePrefetch::cacheLargeActorTemplate(Path(path), params)) << path;
        EXPECT_FALSE(m_db->hasCacheTemplate(Path(path))) << path;
        // A refusal leaves no registration behind, unlike PrefetchAct, which registers even a
        // missing file.
        EXPECT_FALSE(handler.isUsedTemplate(idOf(path))) << path;
    }
    // Without a handler there is nobody to own the cache entry.
    putFile("actor/boss.act", largeBytes(20000));
    // The file is large enough here, so the absent handler alone causes the refusal.
    PrefetchFactory::Params none;
    EXPECT_FALSE(TemplatePrefetch::cacheLargeActorTemplate(Path("actor/boss.act"), none));
    EXPECT_EQ(m_db->getCacheCount(), 0u);
}

} // namespace
