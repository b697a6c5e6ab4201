// The ocean spider's mind: hits taken in place with the hit input, the
// hits it ignores, the plain simple AI without the input, the activation
// that picks the behaviour's list, the record and the saved hit time.
#include <gtest/gtest.h>

#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventActivate.h"
#include "game/enemies/Bor_AIOceanSpiderBehavior.h"
#include "game/enemies/Bor_OceanSpiderAIComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/game/enemies/WaterCreatureSupport.h"

namespace oceanspideraitest {

using namespace ZOK;
using namespace creaturetest;

// The first and last bytes of the id differ (0x5A and 0x01), so the record test can tell from them
// that the word is stored high byte first.
const StringID HitInput(0x5A5A0001u);

// The tests change m_tpl to choose a case, mostly before spider() loads the component from it. The
// component goes on reading that template afterwards: a damage level changed between two hits
// counts for the second.
class OceanSpiderTest : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_tpl.m_faction = CreatureFaction;
        m_tpl.m_health = 100;
        // Emptied first so that index 1, the level hitSpider uses by default, is known to hold 10.
        m_tpl.m_damageLevels.clear();
        m_tpl.m_damageLevels.push_back(10);
        m_tpl.m_damageLevels.push_back(10);
        m_tpl.m_allowHitDuringReceiveHit = 1;
        m_tpl.m_listenToActivateEvent = 1;
        m_spiderTpl = new Bor_AIOceanSpiderBehavior_Template();
        m_tpl.m_defaultBehavior = m_spiderTpl;
        // A reaction of another kind than the game's takes every hit.
        m_tpl.m_receiveHitBehavior = new aitest::RecBehavior_Template();
        m_tpl.m_deathBehavior = new IdleBehavior_Template();
        m_catcher.listenTo(m_hero);
    }
    void TearDown() override {
        // Does nothing when a test has already deleted its spider and cleared the pointer. The
        // catcher listens to the base fixture's hero, so it stops before the base is torn down.
        delete m_spider;
        m_spider = nullptr;
        m_catcher.stop();
        CreatureFixture::TearDown();
    }
    // Builds a loaded spider and overwrites m_spider, so a test that needs several deletes the
    // previous one first. With anim false, m_anim is not set.
    Bor_OceanSpiderAIComponent* spider(bool anim) {
        m_spider = new Actor();
        m_spider->setPos(Vec3d(0.f, 0.5f, 0.f));
        if (anim) {
            m_anim = new AnimatedComponent();
            m_anim->getInputs().push_back(Input(HitInput, InputType_F32));
            m_spider->addComponent(m_anim);
        }
        m_spider->onBecomeActive();
        m_ai = zoktest::addLoadedComponent<Bor_OceanSpiderAIComponent>(*m_spider, m_tpl);
        return m_ai;
    }
    // Usable only after spider(true), which sets m_anim and gives it the input looked up here.
    f32 input() const { return m_anim->getInputs()[u32(m_anim->findInputIndex(HitInput))].getF32(); }
    // The level is an index into m_damageLevels, and the punch goes through the actor, as an event
    // from outside would.
    void hitSpider(const Actor* from, u32 level = 1) {
        PunchStim p = punch(from, level);
        m_spider->onEvent(&p);
    }

    Bor_OceanSpiderAIComponent_Template m_tpl;
    Bor_AIOceanSpiderBehavior_Template* m_spiderTpl = nullptr; // m_tpl's
    Actor* m_spider = nullptr;
    AnimatedComponent* m_anim = nullptr;
    Bor_OceanSpiderAIComponent* m_ai = nullptr;
    watertest::HitCatcher m_catcher;
};

TEST_F(OceanSpiderTest, AHitWithTheInputIsTakenInPlaceAndAnswered) {
    m_tpl.m_hitAnimInput = HitInput;
    spider(true);
    ASSERT_NE(m_ai, nullptr);
    ASSERT_EQ(m_ai->getCurrentBehavior(), m_ai->getDefaultBehavior());
    // Update advances the time and updateAnimInput copies it to the animation input, so both are
    // needed before reading it. The extra second adds nothing, since the time stops at 99.
    m_ai->Update(1.f);
    m_ai->updateAnimInput();
    EXPECT_EQ(input(), 99.f); // saturated from the start
    hitSpider(m_hero);
    EXPECT_EQ(m_ai->getCurrentBehavior(), m_ai->getDefaultBehavior());
    // Level 1 costs 10, so 100 becomes 90 while the default behaviour stays current.
    EXPECT_EQ(m_ai->getHealth(), 90);
    m_ai->updateAnimInput();
    EXPECT_EQ(input(), 0.f);
    ASSERT_EQ(m_catcher.answers.size(), 1u);
    EXPECT_EQ(m_catcher.answers[0], 1);
    EXPECT_EQ(m_catcher.answerSenders[0], m_spider->getRef());
    m_ai->Update(0.5f);
    m_ai->updateAnimInput();
    EXPECT_FLOAT_EQ(input(), 0.5f);
    // A hit that deals no damage is answered with the flag clear.
    m_tpl.m_damageLevels[1] = 0;
    // This hit is still taken and answered, although its level now costs 0; only the flag in the
    // answer differs.
    hitSpider(m_hero);
    ASSERT_EQ(m_catcher.answers.size(), 2u);
    EXPECT_EQ(m_catcher.answers[1], 0);
}

TEST_F(OceanSpiderTest, HitsItIgnoresInPlace) {
    m_tpl.m_hitAnimInput = HitInput;
    const struct {
        const char* name;
        bool own;
        bool dying;
        i32 allow;
    } rows[] = {
        {"its own hit", true, false, 1},
        {"while dying", false, true, 1},
        {"hits during the reaction not allowed", false, false, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // With 0 the hit is refused even on a fresh spider that has no reaction running.
        m_tpl.m_allowHitDuringReceiveHit = r.allow;
        spider(true);
        if (r.dying)
            m_ai->startDeath();
        // Read after startDeath, so the dying row compares with whatever behaviour death left
        // current.
        AIBehavior* before = m_ai->getCurrentBehavior();
        m_ai->Update(1.f);
        hitSpider(r.own ? m_spider : m_hero);
        EXPECT_EQ(m_ai->getHealth(), 100);
        EXPECT_EQ(m_ai->getCurrentBehavior(), before);
        // A hit that was taken would have set the time back to 0.
        EXPECT_GT(m_ai->getTimeSinceHit(), 0.5f);
        EXPECT_TRUE(m_catcher.answers.empty());
        // Each row needs a fresh spider; the cleared pointer keeps TearDown from deleting this one
        // twice.
        delete m_spider;
        m_spider = nullptr;
    }
}

// Without the input (or without an animated component) it is a simple AI:
// the hit starts the receive-hit behaviour, whose end returns to default.
TEST_F(OceanSpiderTest, WithoutTheInputAHitStartsTheReaction) {
    for (bool anim : {false, true}) {
        SCOPED_TRACE(anim);
        // Covers both ways to lack the input: an animated component whose input the template does
        // not name, and a named input with no animated component.
        m_tpl.m_hitAnimInput = anim ? StringID() : HitInput;
        spider(anim);
        hitSpider(m_hero);
        EXPECT_EQ(m_ai->getCurrentBehavior(), m_ai->getReceiveHitBehavior());
        m_ai->onBehaviorFinished();
        EXPECT_EQ(m_ai->getCurrentBehavior(), m_ai->getDefaultBehavior());
        delete m_spider;
        m_spider = nullptr;
    }
}

TEST_F(OceanSpiderTest, ActivationPicksTheListOnlyWithTheListenFlag) {
    for (i32 listen : {1, 0}) {
        SCOPED_TRACE(listen);
        m_tpl.m_listenToActivateEvent = listen;
        spider(false);
        auto* b = DynamicCast<Bor_AIOceanSpiderBehavior>(m_ai->getDefaultBehavior());
        ASSERT_NE(b, nullptr);
        EventActivate off;
        off.setActivate(0);
        m_ai->processActivate(&off);
        // Without the flag the event is ignored and the requested mode stays at 1; with it, an
        // activate value of 0 requests mode 0.
        EXPECT_EQ(b->getRequestedMode(), listen ? 0 : 1);
        delete m_spider;
        m_spider = nullptr;
    }
}

TEST_F(OceanSpiderTest, TheRecordReadsBackAndTruncationFails) {
    m_tpl.m_hitAnimInput = HitInput;
    // The template holds a raw pointer, so the test reaction is freed before the game's own type
    // takes its place in the record.
    delete m_tpl.m_receiveHitBehavior;
    m_tpl.m_receiveHitBehavior = new Bor_AIReceiveHitBehavior_Template();
    const testsupport::Bytes bytes = testsupport::writeRecord(m_tpl);
    Bor_OceanSpiderAIComponent_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_hitAnimInput, HitInput);
    EXPECT_NE(DynamicCast<Bor_AIOceanSpiderBehavior_Template>(back.m_defaultBehavior), nullptr);
    // The input is the last word.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[bytes.size() - 4], 0x5Au);
    EXPECT_EQ(bytes[bytes.size() - 1], 0x01u);
    // Steps of 3 also cut inside words, and the last cut leaves out 1 to 3 bytes, so a record
    // missing only part of its final word must fail too.
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        Bor_OceanSpiderAIComponent_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

// The time since the last hit is kept in checkpoints and state passes (after
// the AI's health), not in the data pass; a restored time out of the range
// the update reaches is brought back into it.
TEST_F(OceanSpiderTest, TheTimeSinceTheHitSurvivesACheckpoint) {
    m_tpl.m_hitAnimInput = HitInput;
    spider(true);
    hitSpider(m_hero);
    m_ai->Update(0.5f);
    const testsupport::Bytes checkpoint = testsupport::writeRecord(*m_ai, ESerializeFlag_CheckpointWrite);
    // Two big-endian words: health 100 - 10 = 90, then 0x3F000000, which is 0.5f. The state pass
    // below holds the time alone.
    EXPECT_EQ(checkpoint, testsupport::Bytes({0, 0, 0, 90, 0x3F, 0, 0, 0}));
    EXPECT_EQ(testsupport::writeRecord(*m_ai, ESerializeFlag_StateWrite), testsupport::Bytes({0x3F, 0, 0, 0}));
    EXPECT_TRUE(testsupport::writeRecord(*m_ai, ESerializeFlag_DataWrite).empty());
    delete m_spider;
    m_spider = nullptr;

    const struct {
        const char* name;
        // Raw float bits, so that not-a-number can be written like the other values; 0xBF800000 is
        // -1.
        u32 savedBits;
        f32 restored;
    } rows[] = {
        {"half a second", 0x3F000000u, 0.5f},
        {"saturated", 0x42C60000u, 99.f},
        {"past the saturation", 0x447A0000u, 99.f}, // 1000
        {"negative", 0xBF800000u, 0.f},
        {"not a number", 0x7FC00000u, 0.f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        spider(true);
        testsupport::Bytes saved;
        // 80 differs from the template's 100, so the health checked below can only come from the
        // record. The order is that of the checkpoint: health, then time.
        testsupport::putBE32(saved, 80);
        testsupport::putBE32(saved, r.savedBits);
        const testsupport::ReadResult read = testsupport::readRecord(*m_ai, saved, ESerializeFlag_CheckpointRead);
        ASSERT_FALSE(read.failed);
        EXPECT_EQ(read.left, 0u);
        EXPECT_EQ(m_ai->getHealth(), 80);
        // Not-a-number equals nothing, itself included, so this check would fail if it were
        // restored unchanged.
        EXPECT_EQ(m_ai->getTimeSinceHit(), r.restored);
        // No Update comes between, so the input shows the restored time exactly.
        m_ai->updateAnimInput();
        EXPECT_EQ(input(), r.restored);
        delete m_spider;
        m_spider = nullptr;
    }
}

} // namespace oceanspideraitest
