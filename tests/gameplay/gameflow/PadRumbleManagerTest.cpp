// Named rumbles: the configuration named by "padrumbleconfig", read through
// the template database, and what reaches the input adapter.
#include "gameplay/gameflow/PadRumbleManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/adapters/InputAdapter.h"
#include "engine/resources/AliasManager.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/Bytes.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tests/gameplay/gameflow/RumbleTestSupport.h"

namespace {

using namespace ZOK;

using rumbletest::RumbleInput;

// The alias, the written file and the template lookup must all use this one path, or init() finds
// no rumbles.
constexpr const char* RumblePath = "config/padrumble.tpl";

PadRumble rumble(const char* name, f32 intensity, f32 duration) {
    return PadRumble(StringID(name), intensity, duration);
}

class PadRumbleManagerTest : public tpltest::TemplateFixture {
protected:
    // The manager finds its file through the "padrumbleconfig" alias, so the alias has to exist
    // before a test calls init(). The class components are registered first so that the database
    // can build the configuration's template.
    void SetUp() override {
        TemplateFixture::SetUp();
        GameplayFactoryFiller::fillClassComponents(m_db->getClassTemplateFactory());
        m_aliases = new AliasManager();
        m_aliases->getContainer().setAlias(String("padrumbleconfig"), String(""), String(RumblePath));
    }
    void TearDown() override {
        delete m_aliases;
        TemplateFixture::TearDown();
    }
    // Has to run before the manager's init(), which is when the list is read.
    void putRumbles(const std::vector<PadRumble>& rumbles) {
        PadRumbleManager_Template config;
        for (const PadRumble& r : rumbles)
            config.m_rumbles.push_back(r);
        putFile(RumblePath, testsupport::writeRecord(config));
    }

    AliasManager* m_aliases = nullptr;
};

TEST_F(PadRumbleManagerTest, RumblesByNameReachTheInputAdapterWithTheirParameters) {
    // The name "hit" appears twice on purpose: the list keeps all three entries, and a start by
    // name takes the first match, 0.5 for 0.25 seconds, not 0.75 for 9.
    putRumbles({rumble("hit", 0.5f, 0.25f), rumble("land", 1.f, 2.f), rumble("hit", 0.75f, 9.f)});
    RumbleInput input;
    {
        PadRumbleManager manager;
        EXPECT_EQ(PadRumbleManager::instance(), &manager);
        manager.init();
        ASSERT_EQ(manager.getRumbles().size(), 3u);
        // A stop is passed on to the adapter without checking that the pad is rumbling, hence
        // "stop 3" at the head of the log.
        manager.stopRumble(3);                   // nothing was started
        manager.startRumble(StringID("hit"), 1); // the first "hit" plays
        manager.startRumble(StringID("land"), 0);
        manager.startRumble(StringID("absent"), 2); // sends nothing
        // The log gives pad, duration, then the intensity twice. For "hit" on pad 1 that is 0.25,
        // 0.5, 0.5, and for "land" on pad 0 it is 2, 1, 1.
        EXPECT_EQ(input.calls, (std::vector<std::string>{"stop 3", "start 1 0.250000 0.500000 0.500000",
                                                         "start 0 2.000000 1.000000 1.000000"}));
        EXPECT_TRUE(m_db->hasTemplate(Path(RumblePath)));
    }
    // The inner block ends the manager's life before this line, and its destruction must clear the
    // instance pointer.
    EXPECT_EQ(PadRumbleManager::instance(), nullptr);
}

TEST_F(PadRumbleManagerTest, WithoutRumblesOrInputAdapterNothingIsSent) {
    struct Case {
        const char* name;
        bool writeFile;
        std::vector<PadRumble> rumbles;
    };
    const Case cases[] = {
        {"empty list", true, {}},
        {"missing file", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.writeFile)
            putRumbles(c.rumbles);
        RumbleInput input;
        PadRumbleManager manager;
        manager.init();
        // Having no rumbles is not a failed start: the manager counts as initialised, and a start
        // by name simply matches nothing.
        EXPECT_TRUE(manager.isInitialised());
        EXPECT_TRUE(manager.getRumbles().empty());
        manager.startRumble(StringID("hit"), 0);
        EXPECT_TRUE(input.calls.empty());
    }
    // A known rumble with no input adapter is dropped silently.
    putRumbles({rumble("hit", 1.f, 1.f)});
    // The loop's adapters are gone by now, so "hit" is found in the list but has no receiver.
    // Start and stop must both cope with that.
    PadRumbleManager manager;
    manager.init();
    EXPECT_EQ(manager.getRumbles().size(), 1u);
    manager.startRumble(StringID("hit"), 0);
    manager.stopRumble(0);
}

// The template's layout: a count, then per rumble name, intensity and
// duration; a count larger than the bytes left fails and leaves no list.
TEST_F(PadRumbleManagerTest, TheTemplateReadsItsHandWrittenLayoutAndRefusesAnOversizedCount) {
    // Big-endian: 4 bytes of count and 12 per rumble, 28 bytes for these two.
    std::vector<u8> bytes;
    testsupport::putBE32(bytes, 2);
    testsupport::putBE32(bytes, StringID("hit").getId());
    testsupport::putBEF32(bytes, 0.5f);
    testsupport::putBEF32(bytes, 0.25f);
    testsupport::putBE32(bytes, StringID("land").getId());
    testsupport::putBEF32(bytes, 1.f);
    testsupport::putBEF32(bytes, 2.f);

    PadRumbleManager_Template config;
    config.m_rumbles.push_back(PadRumble());
    // One default rumble takes 4 + 12 = 16 bytes, which pins the record size apart from the values
    // in it.
    EXPECT_EQ(testsupport::writeRecord(config).size(), 16u);
    config.m_rumbles.clear();
    PadRumbleManager_Template written;
    written.m_rumbles.push_back(rumble("hit", 0.5f, 0.25f));
    written.m_rumbles.push_back(rumble("land", 1.f, 2.f));
    EXPECT_EQ(testsupport::writeRecord(written), bytes);

    ASSERT_FALSE(testsupport::readRecord(config, bytes.data(), bytes.size()).failed);
    ASSERT_EQ(config.m_rumbles.size(), 2u);
    EXPECT_EQ(config.m_rumbles[1].m_name, StringID("land"));
    EXPECT_FLOAT_EQ(config.m_rumbles[1].m_duration, 2.f);
    EXPECT_TRUE(config.IsClassCRC(TemplateObj::GetClassCRCStatic()));
    EXPECT_EQ(PadRumbleManager_Template::GetClassCRCStatic(), StringID("PadRumbleManager_Template").getId());

    std::vector<u8> oversized = bytes;
    // The count is big-endian, so its low byte is the fourth. Three rumbles need 36 bytes and 24
    // follow the count.
    oversized[3] = 3; // three rumbles promised, two present
    EXPECT_TRUE(testsupport::readRecord(config, oversized.data(), oversized.size()).failed);
    // config still held the two rumbles of the good read, so an empty list shows that a failed
    // read drops the old entries too.
    EXPECT_TRUE(config.m_rumbles.empty());
    std::vector<u8> huge = bytes;
    // The count becomes 0x7F000002. At 12 bytes each, the size no longer fits in 32 bits, so the
    // refusal must not depend on a product that wraps.
    huge[0] = 0x7F;
    EXPECT_TRUE(testsupport::readRecord(config, huge.data(), huge.size()).failed);
    EXPECT_TRUE(config.m_rumbles.empty());
}

} // namespace
