/*
 * Exercises the template database from first read to last release, using small files and cached
 * byte blocks made by the tests. A request by path looks for a loaded template, then builds one
 * from the cache or from the disc, and post-processes it unless it is only a prefetch. Clients are
 * plain addresses registered per template id, and when the last one leaves, the template is
 * destroyed. Cached bytes are tied to the client that supplied them, which changes what counts as
 * the last user. Further tests run the same paths from several threads, and the final ones cover
 * TemplateClientHandler, which registers and gives back ids on behalf of its owner.
 */
#include "engine/templates/TemplateDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "TemplateTestSupport.h"
#include "core/file/LoadFailureLog.h"
#include "engine/compress/Compress.h"
#include "engine/templates/TemplateClientHandler.h"

namespace {

using namespace ZOK;
using namespace tpltest;

// A configuration template of another class: one int.
class TestConfig_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(TestConfig_Template, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(TestConfig_Template, MemoryId::mId_Factory)

public:
    TestConfig_Template() {}
    explicit TestConfig_Template(const Path& path) : TemplateObj(path) {}
    // The same function reads and writes; the flags and the serializer decide which. If the group
    // does not open, m_value keeps its old value.
    void Serialize(CSerializerObject* s, ESerializeFlags flags) override {
        if (s->OpenObjectGroup(nullptr, 0)) {
            SerializeImpl(s, flags);
            s->CloseObjectGroup();
        }
    }
    void SerializeImpl(CSerializerObject* s, ESerializeFlags) override { s->Serialize(nullptr, m_value); }
    // Counting the calls lets a test tell a template that was post-processed once from one that
    // was processed again or not at all.
    bool onTemplateLoaded() override {
        ++m_loads;
        return true;
    }
    int m_value = 0;
    int m_loads = 0;
};

// Post-processing that waits for the test to let it finish.
class SlowConfig_Template : public TestConfig_Template {
    ZOK_DECLARE_CLASS_CRC(SlowConfig_Template, TestConfig_Template)

public:
    explicit SlowConfig_Template(const Path& path) : TestConfig_Template(path) {}
    // The order matters: entered tells the test that post-processing has begun, release holds it
    // there, and done is set last. A caller that sees done as 0 therefore has a half-processed
    // template. The base version is not called, so m_loads stays 0.
    bool onTemplateLoaded() override {
        entered = true;
        while (!release.load())
            std::this_thread::yield();
        done = 1;
        return true;
    }
    // Static because the test works the gates without going through a particular object. They keep
    // their values between uses, so a test has to reset both before it starts the processing
    // thread.
    static inline std::atomic<bool> entered{false};
    static inline std::atomic<bool> release{false};
    std::atomic<int> done{0};
};

class TemplateDatabaseTest : public TemplateFixture {
protected:
    // The client is only an address that identifies who asks. Asking does not by itself need a
    // registration: several tests call this without addTemplateClient.
    const Actor_Template* get(const void* client, const char* path, bool prefetchOnly = false) {
        return m_db->getTemplate<Actor_Template>(client, Path(path), prefetchOnly);
    }
    // Goes through Path so that the id is the one the database derives when it is asked by path.
    StringID idOf(const char* path) { return StringID(Path(path).getStringID()); }

    // Compressed bytes of a file, the way the prefetch service caches them.
    std::vector<u8> pack(const std::vector<u8>& bytes) {
        // The buffer starts at the size the compressor asks for and is then cut to the bytes
        // actually written. A result of 0 leaves it empty, which cache() checks for.
        std::vector<u8> out(Compress::computeSizeRequired(u32(bytes.size())));
        const u32 n = Compress::compressBuffer(out.data(), u32(out.size()), bytes.data(), u32(bytes.size()));
        out.resize(n);
        return out;
    }
    // A failed ASSERT here leaves only this helper, not the calling test, which would then go on
    // without the cache entry.
    void cache(const void* client, const char* path, const std::vector<u8>& bytes) {
        const std::vector<u8> packed = pack(bytes);
        ASSERT_FALSE(packed.empty());
        m_db->addToCache(client, Path(path), u32(bytes.size()), u32(packed.size()), packed.data());
    }

    // Only the addresses of these two are used; their values play no part.
    int m_actorA = 0; // client identities
    int m_actorB = 0;
};

TEST_F(TemplateDatabaseTest, OneTemplatePerPathReadOnce) {
    putFile("actor/a.act", twoComponentBytes());
    const Actor_Template* first = get(&m_actorA, "actor/a.act");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getFile(), Path("actor/a.act"));
    EXPECT_EQ(readsOf("actor/a.act"), 1);
    EXPECT_EQ(s_componentsLoaded, 2);
    // Another client gets the same object, and the unchanged counters below show that neither the
    // read nor the post-processing of the two components ran again.
    EXPECT_EQ(get(&m_actorB, "actor/a.act"), first);
    EXPECT_EQ(readsOf("actor/a.act"), 1);
    EXPECT_EQ(s_componentsLoaded, 2);
    EXPECT_TRUE(m_db->hasTemplate(Path("actor/a.act")));
    EXPECT_EQ(m_db->getTemplateCount(), 1u);
}

TEST_F(TemplateDatabaseTest, PrefetchReadsWithoutPostProcessing) {
    putFile("actor/a.act", twoComponentBytes());
    const Actor_Template* pre = get(&m_actorA, "actor/a.act", true);
    ASSERT_NE(pre, nullptr);
    EXPECT_TRUE(pre->isLoadPending());
    EXPECT_EQ(s_componentsLoaded, 0);
    // By id, a pending template is not answered.
    EXPECT_EQ(m_db->getTemplate<Actor_Template>(&m_actorA, idOf("actor/a.act")), nullptr);
    EXPECT_EQ(get(&m_actorA, "actor/a.act", true), pre); // still pending, not read again
    EXPECT_EQ(readsOf("actor/a.act"), 1);

    // The first full request finishes the pending template in place: the pointer stays the same,
    // the component count goes from 0 to 2, and the file is still read only once.
    EXPECT_EQ(get(&m_actorA, "actor/a.act"), pre);
    EXPECT_FALSE(pre->isLoadPending());
    EXPECT_EQ(s_componentsLoaded, 2);
    EXPECT_EQ(get(&m_actorB, "actor/a.act"), pre);
    EXPECT_EQ(s_componentsLoaded, 2);
    EXPECT_EQ(m_db->getTemplate<Actor_Template>(&m_actorA, idOf("actor/a.act")), pre);
    EXPECT_EQ(readsOf("actor/a.act"), 1);
}

TEST_F(TemplateDatabaseTest, AnotherClassUnderTheSamePathGivesNull) {
    putFile("actor/a.act", twoComponentBytes());
    const Actor_Template* actor = get(&m_actorA, "actor/a.act");
    ASSERT_NE(actor, nullptr);
    // Both modes are tried because a prefetch stops before post-processing, so the class has to be
    // checked on that path too.
    for (bool prefetchOnly : {false, true})
        EXPECT_EQ(m_db->getTemplate<TestConfig_Template>(&m_actorA, Path("actor/a.act"), prefetchOnly), nullptr);
    EXPECT_EQ(m_db->getTemplate<TestConfig_Template>(&m_actorA, idOf("actor/a.act")), nullptr);
    // The refused requests must not replace or damage the template already entered under this
    // path.
    EXPECT_EQ(get(&m_actorA, "actor/a.act"), actor);
    EXPECT_EQ(actor->getComponentCount(), 2u);

    // The other class reads its own files.
    std::vector<u8> config;
    // These four bytes are the whole file. Leftover bytes fail a load, so the object group opened
    // in Serialize takes up none in the binary form.
    putU32(config, 77);
    putFile("config/game.cfg", config);
    const TestConfig_Template* c = m_db->getTemplate<TestConfig_Template>(&m_actorA, Path("config/game.cfg"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_value, 77);
    EXPECT_EQ(c->m_loads, 1);
    // The class check works in the other direction as well: a configuration template is not handed
    // out as an actor.
    EXPECT_EQ(get(&m_actorA, "config/game.cfg"), nullptr);
}

TEST_F(TemplateDatabaseTest, MissingFileIsTriedAgainLater) {
    EXPECT_EQ(get(&m_actorA, "actor/late.act"), nullptr);
    EXPECT_EQ(get(&m_actorA, "actor/late.act", true), nullptr);
    EXPECT_FALSE(m_db->hasTemplate(Path("actor/late.act")));
    // Each of the two requests went to the disc, so a miss is not remembered. That is what lets
    // the file be found once it appears.
    EXPECT_EQ(readsOf("actor/late.act"), 2);
    EXPECT_TRUE(m_adapter->m_texts.empty());
    putFile("actor/late.act", twoComponentBytes());
    EXPECT_NE(get(&m_actorA, "actor/late.act"), nullptr);
}

TEST_F(TemplateDatabaseTest, BytesTheTemplateDoesNotReadFailTheLoad) {
    const std::vector<u8> good = twoComponentBytes();
    std::vector<u8> longer = good;
    longer.push_back(0);
    // The first case has the right length but wrong content, the second has valid content and one
    // byte too many. Together they show that neither the length nor a good beginning is enough.
    struct {
        const char* name;
        std::vector<u8> bytes;
    } const cases[] = {
        {"a file of zeros as long as a template", std::vector<u8>(good.size(), 0)},
        {"one byte after the template", longer},
    };
    for (const auto& c : cases) {
        putFile("actor/bad.act", c.bytes);
        // The prefetch comes first, which shows that the fault is found while reading and does not
        // wait for post-processing.
        for (bool prefetchOnly : {true, false})
            EXPECT_EQ(get(&m_actorA, "actor/bad.act", prefetchOnly), nullptr) << c.name;
        EXPECT_FALSE(m_db->hasTemplate(Path("actor/bad.act"))) << c.name;
    }
    // A failed load leaves nothing behind under the path, so good bytes put there later load
    // normally.
    putFile("actor/bad.act", good);
    EXPECT_NE(get(&m_actorA, "actor/bad.act"), nullptr);
}

// A file that is there and does not read is named in the run's failure
// record with its cause; a missing one only when the caller needs it.
TEST_F(TemplateDatabaseTest, AFileThatDoesNotReadIsNamedWithItsCause) {
    const std::vector<u8> good = twoComponentBytes();
    std::vector<u8> longer = good;
    longer.push_back(0);
    // Where exactly a half file stops being readable depends on the field being read, so the
    // expected reason for this case ends before the byte number and only the beginning is
    // compared.
    std::vector<u8> cut(good.begin(), good.begin() + good.size() / 2);
    struct {
        const char* name;
        std::vector<u8> bytes;
        std::string reason; // the start of it
    } const cases[] = {
        {"cut short", cut, "damaged: the template does not read (too short at byte "},
        {"one byte after the template", longer,
         "damaged: the template does not read (1 bytes past its end at byte " + std::to_string(good.size()) + ")"},
    };
    for (const auto& c : cases) {
        // The log is static and shared by all tests, so it is emptied before each case; otherwise
        // the count of 1 below would include older entries.
        LoadFailureLog::clear();
        putFile("actor/bad.act", c.bytes);
        EXPECT_EQ(get(&m_actorA, "actor/bad.act"), nullptr) << c.name;
        ASSERT_EQ(LoadFailureLog::getCount(), 1u) << c.name;
        LoadFailureLog::Entry e{};
        ASSERT_TRUE(LoadFailureLog::get(0, e));
        EXPECT_STREQ(e.file, "actor/bad.act") << c.name;
        EXPECT_EQ(std::string(e.reason).substr(0, c.reason.size()), c.reason) << c.name << ": " << e.reason;
        // Asking for it again names it no second time; a caller that needs
        // it adds nothing to what the read said.
        EXPECT_EQ(get(&m_actorA, "actor/bad.act"), nullptr) << c.name;
        m_db->reportNoTemplate(Path("actor/bad.act"));
        EXPECT_EQ(LoadFailureLog::getCount(), 1u) << c.name;
    }

    // A missing file is no failure of its own, until a caller needs it.
    LoadFailureLog::clear();
    EXPECT_EQ(get(&m_actorA, "actor/none.act"), nullptr);
    EXPECT_EQ(LoadFailureLog::getCount(), 0u);
    m_db->reportNoTemplate(Path("actor/none.act"));
    // An empty path adds no entry, so the count below stays at the one for the missing file.
    m_db->reportNoTemplate(Path());
    ASSERT_EQ(LoadFailureLog::getCount(), 1u);
    LoadFailureLog::Entry missing{};
    ASSERT_TRUE(LoadFailureLog::get(0, missing));
    EXPECT_STREQ(missing.reason, "Missing file: actor/none.act");

    // A file of another class than the one asked for.
    LoadFailureLog::clear();
    putFile("actor/a.act", good);
    ASSERT_NE(get(&m_actorA, "actor/a.act"), nullptr);
    EXPECT_EQ(m_db->getTemplate<TestConfig_Template>(&m_actorA, Path("actor/a.act")), nullptr);
    m_db->reportNoTemplate(Path("actor/a.act"));
    LoadFailureLog::Entry other{};
    ASSERT_TRUE(LoadFailureLog::get(0, other));
    EXPECT_STREQ(other.reason, "the file holds a template of another class than the one asked for");
    // Leaves the shared log empty for whichever test runs next.
    LoadFailureLog::clear();
}

TEST_F(TemplateDatabaseTest, NothingIsReadWhileTheCookedFlagIsClear) {
    putFile("actor/a.act", twoComponentBytes());
    m_db->setCookedData(0);
    EXPECT_EQ(get(&m_actorA, "actor/a.act"), nullptr);
    // Zero reads show that the request is turned down before the disc is touched, not after a
    // failed load.
    EXPECT_EQ(readsOf("actor/a.act"), 0);
}

TEST_F(TemplateDatabaseTest, LastClientFreesTheTemplate) {
    putFile("actor/a.act", twoComponentBytes());
    const StringID id = idOf("actor/a.act");
    // Registration works on the id alone, so clients can sign up before the template has been
    // loaded.
    m_db->addTemplateClient(id, &m_actorA);
    m_db->addTemplateClient(id, &m_actorA); // recorded once
    m_db->addTemplateClient(id, &m_actorB);
    EXPECT_EQ(m_db->getClientCount(id), 2u);
    ASSERT_NE(get(&m_actorA, "actor/a.act"), nullptr);

    // Although this client was added twice, one removal is enough, since registrations are not
    // counted per client. The other client still holds the template.
    m_db->removeTemplateClient(id, &m_actorA);
    EXPECT_FALSE(m_db->isTemplateClient(id, &m_actorA));
    EXPECT_TRUE(m_db->hasTemplate(id));
    // Unknown clients and ids change nothing.
    m_db->removeTemplateClient(id, &m_actorA);
    m_db->removeTemplateClient(idOf("actor/other.act"), &m_actorB);
    EXPECT_TRUE(m_db->hasTemplate(id));

    // The counter is compared with its value from just before the release, so earlier destructions
    // do not matter. The difference of 2 is the template's two components.
    const int destroyedBefore = s_componentsDestroyed;
    m_db->removeTemplateClient(id, &m_actorB);
    EXPECT_FALSE(m_db->hasTemplate(id));
    EXPECT_EQ(m_db->getClientCount(id), 0u);
    EXPECT_EQ(s_componentsDestroyed - destroyedBefore, 2);

    // Registered again, it is read again.
    m_db->addTemplateClient(id, &m_actorA);
    EXPECT_NE(get(&m_actorA, "actor/a.act"), nullptr);
    // The read count runs over the whole test: one read before the template was freed and one
    // after.
    EXPECT_EQ(readsOf("actor/a.act"), 2);
}

TEST_F(TemplateDatabaseTest, ClientsKeepRegistrationOrderPastTheFirstCapacity) {
    const StringID id = idOf("actor/a.act");
    // The values are left unset because only the twenty distinct addresses serve as clients.
    int clients[20];
    for (int& c : clients)
        m_db->addTemplateClient(id, &c);
    // Adding everyone a second time must leave the count at 20, also for clients added after the
    // list has grown.
    for (int& c : clients)
        m_db->addTemplateClient(id, &c);
    EXPECT_EQ(m_db->getClientCount(id), 20u);
    // Removing every second client takes entries from the start and the middle of the list. The
    // ten with odd indices must all still be found, so closing the gaps may not lose a neighbour.
    for (int i = 0; i < 20; i += 2)
        m_db->removeTemplateClient(id, &clients[i]);
    EXPECT_EQ(m_db->getClientCount(id), 10u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(m_db->isTemplateClient(id, &clients[i]), i % 2 == 1) << i;
}

// --- cache ---------------------------------------------------------------------

TEST_F(TemplateDatabaseTest, CachedTemplateIsRebuiltFromMemoryUntilItsLastClientLeaves) {
    const std::vector<u8> bytes = twoComponentBytes(31);
    const char* path = "actor/big.act";
    const StringID id = idOf(path);
    // Created on the heap so that the test can delete it partway through and see its registration
    // end.
    TemplateClientHandler* handler = new TemplateClientHandler();
    handler->addUsedTemplate(id);
    // The handler is both a registered client and the owner of the cache entry. The database has
    // to recognise it as the same address in both roles.
    cache(handler, path, bytes);
    EXPECT_TRUE(m_db->hasCacheTemplate(Path(path)));

    // Not on the disc at all: every build comes from the cache.
    m_db->addTemplateClient(id, &m_actorA);
    const Actor_Template* tpl = get(&m_actorA, path);
    ASSERT_NE(tpl, nullptr);
    // The value 31 was put into the cached bytes, so it shows that the template was really built
    // from them.
    EXPECT_EQ(static_cast<const TestAnimComponent_Template*>(tpl->getComponent(0))->m_value, 31);
    EXPECT_EQ(readsOf(path), 0);

    // The actor leaves: only the caching registration is left, so the object
    // goes and the bytes stay.
    m_db->removeTemplateClient(id, &m_actorA);
    EXPECT_FALSE(m_db->hasTemplate(id));
    EXPECT_TRUE(m_db->hasCacheTemplate(Path(path)));
    EXPECT_EQ(m_db->getClientCount(id), 1u);

    // A new client makes the database build the object again from the kept bytes, and its leaving
    // frees the object once more. The cycle can repeat for as long as the handler stays.
    m_db->addTemplateClient(id, &m_actorB);
    EXPECT_NE(get(&m_actorB, path), nullptr);
    m_db->removeTemplateClient(id, &m_actorB);
    EXPECT_FALSE(m_db->hasTemplate(id));

    // The handler leaves: the cache entry goes too.
    delete handler;
    EXPECT_FALSE(m_db->hasCacheTemplate(Path(path)));
    EXPECT_EQ(m_db->getClientCount(id), 0u);
    EXPECT_EQ(m_db->getCacheCount(), 0u);
    // With the cache entry gone and no file on the disc, there is nothing left to build from.
    EXPECT_EQ(get(&m_actorA, path), nullptr);
}

// The caching handler may leave first (a scene released before an actor of
// another scene that shares the template): the template stays while the
// actor holds it, and goes with the actor, cache and all.
TEST_F(TemplateDatabaseTest, CacheRegistrationLeavingFirstNeitherFreesNorLeaks) {
    const char* path = "actor/big.act";
    const StringID id = idOf(path);
    int handler = 0;
    m_db->addTemplateClient(id, &handler);
    cache(&handler, path, twoComponentBytes());
    m_db->addTemplateClient(id, &m_actorA);
    m_db->addTemplateClient(id, &m_actorB);
    const Actor_Template* tpl = get(&m_actorA, path);
    ASSERT_NE(tpl, nullptr);

    // One client is left after these two removals, the same number at which the previous test
    // expects the object to be freed. The count alone cannot decide it: the database must check
    // whether the one left is the client that cached the bytes.
    m_db->removeTemplateClient(id, &handler);
    m_db->removeTemplateClient(id, &m_actorB);
    // One client left, and it is not the caching one: still in use.
    EXPECT_TRUE(m_db->hasTemplate(id));
    EXPECT_EQ(get(&m_actorA, path), tpl);

    const int destroyedBefore = s_componentsDestroyed;
    // The last client leaves and nobody is left to give the cache entry back later, so object and
    // bytes must go together here.
    m_db->removeTemplateClient(id, &m_actorA);
    EXPECT_FALSE(m_db->hasTemplate(id));
    EXPECT_FALSE(m_db->hasCacheTemplate(Path(path)));
    EXPECT_EQ(s_componentsDestroyed - destroyedBefore, 2);
    EXPECT_EQ(m_db->getTemplateCount(), 0u);
}

TEST_F(TemplateDatabaseTest, AddToCacheKeepsTheFirstData) {
    const char* path = "actor/big.act";
    int handler = 0;
    m_db->addTemplateClient(idOf(path), &handler);
    // The two blocks differ only in the value they carry. Finding 1 afterwards shows that the
    // second call changed nothing.
    cache(&handler, path, twoComponentBytes(1));
    cache(&handler, path, twoComponentBytes(2));
    EXPECT_EQ(m_db->getCacheCount(), 1u);
    const Actor_Template* tpl = get(&handler, path);
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(static_cast<const TestAnimComponent_Template*>(tpl->getComponent(0))->m_value, 1);

    // The caller keeps its own buffer: the cache made a copy.
    std::vector<u8> packed = pack(twoComponentBytes(3));
    m_db->addToCache(&handler, Path("actor/other.act"), u32(twoComponentBytes(3).size()), u32(packed.size()),
                     packed.data());
    // The buffer is wiped before the first build, and this path has no disc file, so the value 3
    // below can only come from the database's own copy.
    std::fill(packed.begin(), packed.end(), 0);
    m_db->addTemplateClient(idOf("actor/other.act"), &handler);
    const Actor_Template* other = get(&handler, "actor/other.act");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(static_cast<const TestAnimComponent_Template*>(other->getComponent(0))->m_value, 3);
}

TEST_F(TemplateDatabaseTest, CachedBytesThatDoNotInflateCountAsNotCached) {
    const std::vector<u8> bytes = twoComponentBytes(4);
    int handler = 0;
    struct Case {
        const char* path;
        u32 sizeDelta; // added to the stored uncompressed size
        bool corrupt;
    };
    // The second case claims one byte more than the data inflates to. The third adds u32(-1),
    // which wraps round to one byte less. Both are refused, so the inflated size has to match
    // exactly.
    const Case cases[] = {
        {"actor/corrupt.act", 0, true}, {"actor/short.act", 1, false}, {"actor/long.act", u32(-1), false}};
    for (const Case& c : cases) {
        std::vector<u8> packed = pack(bytes);
        // Flips bits from the third byte on and leaves the length as it was, so only the content
        // is wrong.
        if (c.corrupt)
            for (size_t i = 2; i < packed.size(); ++i)
                packed[i] ^= 0x5A;
        m_db->addTemplateClient(idOf(c.path), &handler);
        m_db->addToCache(&handler, Path(c.path), u32(bytes.size()) + c.sizeDelta, u32(packed.size()), packed.data());
        EXPECT_EQ(m_db->getFromCache(Path(c.path)), nullptr) << c.path;
        // Not parsed: the disc file is read instead, or nothing when there is none.
        EXPECT_EQ(get(&handler, c.path), nullptr) << c.path;
        // The disc file carries 5 where the cached bytes were made with 4, so the value read back
        // tells which source was used.
        putFile(c.path, twoComponentBytes(5));
        const Actor_Template* tpl = get(&handler, c.path);
        ASSERT_NE(tpl, nullptr) << c.path;
        EXPECT_EQ(static_cast<const TestAnimComponent_Template*>(tpl->getComponent(0))->m_value, 5);
    }
}

TEST_F(TemplateDatabaseTest, GetFromCacheGivesAFreshReadingArchive) {
    const std::vector<u8> bytes = twoComponentBytes();
    int handler = 0;
    m_db->addTemplateClient(idOf("actor/big.act"), &handler);
    // Being registered as a client does not create a cache entry; without one the answer is null.
    EXPECT_EQ(m_db->getFromCache(Path("actor/big.act")), nullptr);
    cache(&handler, "actor/big.act", bytes);
    // The second round shows that reading and deleting the first archive leaves the cached data
    // untouched, and that the cursor starts at 0 again.
    for (int round = 0; round < 2; ++round) {
        ArchiveMemory* archive = m_db->getFromCache(Path("actor/big.act"));
        ASSERT_NE(archive, nullptr);
        EXPECT_TRUE(archive->isReading());
        EXPECT_EQ(archive->getCursor(), 0u);
        ASSERT_EQ(archive->getSize(), bytes.size());
        EXPECT_EQ(archive->getCapacity(), bytes.size());
        EXPECT_EQ(std::vector<u8>(archive->getData(), archive->getData() + archive->getSize()), bytes);
        // The caller owns the archive it gets and has to delete it.
        delete archive;
    }
}

TEST_F(TemplateDatabaseTest, ClearDestroysTemplatesAndKeepsTheCache) {
    putFile("actor/a.act", twoComponentBytes());
    m_db->addTemplateClient(idOf("actor/a.act"), &m_actorA);
    ASSERT_NE(get(&m_actorA, "actor/a.act"), nullptr);
    int handler = 0;
    cache(&handler, "actor/big.act", twoComponentBytes());
    m_db->clear();
    EXPECT_EQ(m_db->getTemplateCount(), 0u);
    // Clearing also drops the registrations, so clients from before have to register again.
    EXPECT_EQ(m_db->getClientCount(idOf("actor/a.act")), 0u);
    EXPECT_EQ(m_db->getCacheCount(), 1u); // freed with the database (ASan checks)
}

// Many threads ask for the same missing template at once: one template is
// entered, every caller gets it, it is post-processed once, and the
// duplicates read meanwhile are destroyed.
TEST_F(TemplateDatabaseTest, ConcurrentFirstRequestsShareOneTemplate) {
    putFile("actor/shared.act", twoComponentBytes());
    int handler = 0;
    cache(&handler, "actor/cached.act", twoComponentBytes());
    for (int round = 0; round < 5; ++round) {
        for (const char* path : {"actor/shared.act", "actor/cached.act"}) {
            // Each round has to begin without the template, or the threads would merely find the
            // one from the round before. The cached path has no disc file, so the later rounds
            // also rely on the unload keeping the cached bytes.
            m_db->unloadTemplate(idOf(path));
            s_componentsLoaded = 0;
            constexpr int Threads = 6;
            // Each slot serves twice: its address is the client identity of one thread, and it
            // receives that thread's result. No two threads write the same slot, and they are read
            // only after the joins.
            const Actor_Template* got[Threads] = {};
            std::atomic<int> ready{0};
            std::vector<std::thread> threads;
            for (int t = 0; t < Threads; ++t)
                threads.emplace_back([&, t] {
                    // Holds every thread until all six are running, so that their requests overlap
                    // as much as possible.
                    ++ready;
                    while (ready.load() < Threads)
                        std::this_thread::yield();
                    // Threads 1, 3 and 5 prefetch first. That mixes pending templates into the
                    // race, and several threads may then try to finish the same one.
                    const bool prefetchFirst = t % 2 == 1;
                    if (prefetchFirst)
                        m_db->getTemplate<Actor_Template>(&got[t], Path(path), true);
                    got[t] = m_db->getTemplate<Actor_Template>(&got[t], Path(path));
                });
            for (std::thread& th : threads)
                th.join();
            ASSERT_NE(got[0], nullptr);
            for (int t = 1; t < Threads; ++t)
                EXPECT_EQ(got[t], got[0]) << path << " " << t;
            EXPECT_FALSE(got[0]->isLoadPending());
            EXPECT_EQ(s_componentsLoaded, 2) << "post-processed once";
            // The components must point back to the template that was kept, not to a duplicate
            // that was destroyed after losing the race.
            EXPECT_EQ(got[0]->getComponent(0)->getActorTemplate(), got[0]);
        }
    }
    EXPECT_EQ(m_db->getTemplateCount(), 2u);
}

// A caller that finds a template while another thread post-processes it
// waits for the end of that post-processing.
TEST_F(TemplateDatabaseTest, NoCallerGetsAHalfProcessedTemplate) {
    std::vector<u8> config;
    putU32(config, 5);
    putFile("config/slow.cfg", config);
    const Path path("config/slow.cfg");
    // The prefetch does the reading now and leaves the post-processing pending, so the processor
    // thread below goes straight to the step that can be held.
    const SlowConfig_Template* pending = m_db->getTemplate<SlowConfig_Template>(this, path, true);
    // Checked before any thread exists: leaving the function with a thread still unjoined would
    // end the whole program.
    ASSERT_NE(pending, nullptr);
    SlowConfig_Template::entered = false;
    SlowConfig_Template::release = false;
    std::thread processor([&] { m_db->getTemplate<SlowConfig_Template>(this, path); });
    // Goes on only once the processor is inside onTemplateLoaded, so the two callers below are
    // sure to meet a template in the middle of its processing.
    while (!SlowConfig_Template::entered.load())
        std::this_thread::yield();

    std::atomic<int> calling{0};
    // The result codes are -1 for a thread that stored nothing, -2 for a null answer, 0 for a
    // half-processed template and 1 for a finished one.
    int seenByPath = -1, seenById = -1;
    std::thread byPath([&] {
        ++calling;
        const SlowConfig_Template* t = m_db->getTemplate<SlowConfig_Template>(this, path);
        seenByPath = t ? t->done.load() : -2;
    });
    std::thread byId([&] {
        ++calling;
        const SlowConfig_Template* t = m_db->getTemplate<SlowConfig_Template>(this, StringID(path.getStringID()));
        seenById = t ? t->done.load() : -2;
    });
    // The counter goes up just before each call, so reaching 2 does not mean that the calls have
    // begun. The extra yields give both threads time to get into the database.
    while (calling.load() < 2)
        std::this_thread::yield();
    for (int i = 0; i < 50; ++i)
        std::this_thread::yield();
    // Must come before the joins; the processor spins until this is set, and joining first would
    // wait forever.
    SlowConfig_Template::release = true;
    processor.join();
    byPath.join();
    byId.join();
    // By path the caller has to wait and then receive the finished template, so neither null nor 0
    // is accepted.
    EXPECT_EQ(seenByPath, 1);
    // By id a still-pending template may be answered null, never half-done.
    EXPECT_TRUE(seenById == 1 || seenById == -2) << seenById;
    EXPECT_EQ(pending->m_loads, 0); // the slow class's own post-processing ran instead
}

// Clients of a cached template come and go on several threads while others
// fetch it; the cache's own registration never lets it go while one holds it.
TEST_F(TemplateDatabaseTest, ConcurrentClientsOfACachedTemplate) {
    const char* path = "actor/big.act";
    const StringID id = idOf(path);
    TemplateClientHandler handler;
    // This registration stays for the whole test, so the client count does not reach 0 and the
    // cached bytes survive while the threads come and go.
    handler.addUsedTemplate(id);
    cache(&handler, path, twoComponentBytes(8));
    constexpr int Threads = 4;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&] {
            // A local on each thread's own stack gives each running thread a different address,
            // and so a different client.
            int self = 0;
            for (int i = 0; i < 200; ++i) {
                // Registering comes before fetching: from here on, another thread's removal cannot
                // free the template this one is about to use. The removal at the end of the loop
                // comes after the last access for the same reason.
                m_db->addTemplateClient(id, &self);
                const Actor_Template* tpl = m_db->getTemplate<Actor_Template>(&self, Path(path));
                // The threads count failures in an atomic, and the test checks the total once all
                // have been joined.
                if (!tpl || static_cast<const TestAnimComponent_Template*>(tpl->getComponent(0))->m_value != 8)
                    ++failures;
                m_db->removeTemplateClient(id, &self);
            }
        });
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    // What remains is the handler alone: the object is freed, the bytes are kept.
    EXPECT_EQ(m_db->getClientCount(id), 1u);
    EXPECT_FALSE(m_db->hasTemplate(id));
    EXPECT_TRUE(m_db->hasCacheTemplate(Path(path)));
}

// --- client handler -----------------------------------------------------------

TEST_F(TemplateDatabaseTest, ClientHandlerRegistersEachIdOnce) {
    const StringID a = idOf("actor/a.act"), b = idOf("actor/b.act"), c = idOf("actor/c.act");
    TemplateClientHandler* h = new TemplateClientHandler();
    h->addUsedTemplate(a);
    h->addUsedTemplate(b);
    h->addUsedTemplate(a);
    h->addUsedTemplate(c);
    // Four additions give three entries, because the second one for a is ignored. The database
    // likewise counts the handler once for that id.
    ASSERT_EQ(h->getUsedTemplates().size(), 3u);
    EXPECT_TRUE(m_db->isTemplateClient(a, h));
    EXPECT_EQ(m_db->getClientCount(a), 1u);

    h->removeUsedTemplate(b);
    h->removeUsedTemplate(b); // not used any more: nothing
    EXPECT_FALSE(m_db->isTemplateClient(b, h));
    ASSERT_EQ(h->getUsedTemplates().size(), 2u);
    // Removing the middle entry keeps the others in their order: a, b, c becomes a, c.
    EXPECT_EQ(h->getUsedTemplates()[0], a);
    EXPECT_EQ(h->getUsedTemplates()[1], c);
    EXPECT_FALSE(h->isUsedTemplate(b));
    EXPECT_TRUE(h->isUsedTemplate(c));

    TemplateClientHandler other;
    other.addUsedTemplate(c);
    // Takes over the ids of the other handler that are not in the list yet. The list holds c and
    // the other has a and c, so only a is appended.
    other.addUsedTemplate(*h);
    ASSERT_EQ(other.getUsedTemplates().size(), 2u);
    EXPECT_EQ(other.getUsedTemplates()[0], c);
    EXPECT_EQ(other.getUsedTemplates()[1], a);
    EXPECT_EQ(m_db->getClientCount(c), 2u);

    delete h; // gives every id back
    EXPECT_FALSE(m_db->isTemplateClient(a, h));
    // The deleted handler gives back only its own registration; the one held by the other handler
    // stays.
    EXPECT_EQ(m_db->getClientCount(c), 1u);
    other.freeUsedTemplates();
    EXPECT_TRUE(other.getUsedTemplates().empty());
    EXPECT_EQ(m_db->getClientCount(c), 0u);
}

// A plain TEST without the fixture, so no database is set up. The handler must then still keep its
// own list, and its destructor must also cope with the null instance.
TEST(TemplateClientHandlerAlone, WorksWithoutADatabase) {
    ASSERT_EQ(TemplateDatabase::instance(), nullptr);
    TemplateClientHandler h;
    h.addUsedTemplate(StringID(1u));
    h.addUsedTemplate(StringID(2u));
    h.removeUsedTemplate(StringID(1u));
    EXPECT_EQ(h.getUsedTemplates().size(), 1u);
}

} // namespace
