// The shooter guardian moray and its body part: the two templates read back
// whole (the part's reward event under "NAME" and its two enumerations) and
// refuse an enumeration value outside its list, an unknown event class and
// every cut; a weak point's health, its hit reaction restarted by a second
// hit and the hit levels it refuses; the health that follows the players and
// the boss multiplier, kept when a divisor would be 0; the Glet count a part
// can give; only the tail takes body hits; the boss-data event skips parts of
// another class.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "game/bosses/BodyPartFactory.h"
#include "game/bosses/Bor_ShooterGardianMoray.h"
#include "game/bosses/Bor_ShooterGardianMorayBodyPart.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "support/Bytes.h"
#include "tests/game/GameTemplateRead.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/game/bosses/SnakeTestSupport.h"

namespace gardianmoraytest {

using namespace ZOK;

typedef Bor_ShooterGardianMorayBodyPart Part;
typedef Bor_ShooterGardianMorayBodyPart_Template PartTemplate;

// The creature fixture brings the actors manager whose events factory makes
// the reward event.
class GardianMorayTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        creaturetest::CreatureFixture::SetUp();
        BodyPartFactory_Template::get().init();
        BodyPartFactory::get().init();
    }
    static PartTemplate* partTemplate() {
        auto* p = PartTemplate::CreateNewObjectStatic();
        p->m_length = 1.5f;
        p->m_health = 30;
        p->m_firstTobbonBone = StringID("B_WeakA");
        p->m_secondTobbonBone = StringID("B_WeakB");
        p->m_tobbonRadius = 0.5f;
        p->m_tobbonHealth = 12;
        p->m_rewardsPerTobbon = 5;
        p->m_tailRewards = 10;
        p->m_rewardEvent = new Bor_EventSpawnRewardHeart();
        p->m_hitType = 21;
        p->m_punchType = 3;
        p->m_hitLevel = 2;
        p->m_tailPath = Path("world/demo/gmoray_tail.act");
        p->m_transformAnim = StringID("Transform");
        p->m_healthPerPlayer = 0.5f;
        return p;
    }
    static std::vector<u8> morayBytes() {
        auto* t = Bor_ShooterGardianMoray_Template::CreateNewObjectStatic();
        t->m_parts.push_back(partTemplate());
        t->m_parts.push_back(partTemplate());
        t->m_deathRewardPath = Path("world/demo/glet.act");
        t->m_deathRewardCount = 3;
        t->m_deathRewardDuration = 0.f;
        t->m_deathRewardAngle = Vec2d(0.25f, 1.5f);
        t->m_bubbleInterval = 0.2f;
        return gametest::templateBytes(t);
    }
    // The offset of the first big-endian occurrence of those words in a
    // row, or -1.
    static long find(const std::vector<u8>& bytes, std::initializer_list<u32> words) {
        for (size_t i = 0; i + 4 * words.size() <= bytes.size(); ++i) {
            size_t k = 0;
            for (u32 w : words)
                if (testsupport::be32At(bytes, i + 4 * k) == w)
                    ++k;
                else
                    break;
            if (k == words.size())
                return long(i);
        }
        return -1;
    }
    static void put(std::vector<u8>& bytes, size_t at, u32 word) {
        for (int b = 0; b < 4; ++b)
            bytes[at + size_t(b)] = u8(word >> (24 - 8 * b));
    }
    // A part on its template, initialised (a sprite part: no actor).
    static void init(Part& part, const PartTemplate& tpl) {
        part.m_template = &tpl;
        part.onInit();
    }
    static HitStim stimOfLevel(u32 level) {
        HitStim stim;
        stim.setLevel(level);
        return stim;
    }
};

TEST_F(GardianMorayTest, TheTemplatesReadBackWholeAndWriteTheSameBytes) {
    const std::vector<u8> bytes = morayBytes();
    gametest::TemplateRead read;
    gametest::readTemplate(bytes, read);
    ASSERT_EQ(read.cause, ReadFailureCause::None);
    EXPECT_EQ(read.rewritten, bytes);
    const auto* back = DynamicCast<Bor_ShooterGardianMoray_Template>(read.component);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_deathRewardCount, 3u);
    EXPECT_FLOAT_EQ(back->m_deathRewardDuration, 0.f);
    EXPECT_FLOAT_EQ(back->m_deathRewardAngle.y, 1.5f);
    EXPECT_FLOAT_EQ(back->m_bubbleInterval, 0.2f);
    EXPECT_FLOAT_EQ(back->m_splashSpeedFactor, 10.f);
    ASSERT_EQ(back->m_parts.size(), 2u);
    const auto* part = DynamicCast<PartTemplate>(back->m_parts[1]);
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->m_secondTobbonBone == StringID("B_WeakB"));
    EXPECT_EQ(part->m_hitType, 21);
    EXPECT_EQ(part->m_punchType, 3);
    EXPECT_EQ(part->m_hitLevel, 2u);
    EXPECT_NE(DynamicCast<Bor_EventSpawnRewardHeart>(part->m_rewardEvent), nullptr);
    EXPECT_TRUE(part->m_transformAnim == StringID("Transform"));
    EXPECT_FLOAT_EQ(part->m_healthPerPlayer, 0.5f);
}

TEST_F(GardianMorayTest, BadPartDataFailsWithItsCause) {
    const std::vector<u8> bytes = morayBytes();
    struct Case {
        const char* name;
        std::initializer_list<u32> words; // found in a row
        u32 index;                        // the word of them replaced
        u32 by;
        ReadFailureCause cause;
    };
    const Case cases[] = {
        // The hit type 21 (then the punch type 3 and the hit level 2) made
        // 17, outside its list; the punch type made 2, outside its own.
        {"hit type outside its list", {21u, 3u, 2u}, 0, 17u, ReadFailureCause::BadValue},
        {"punch type outside its list", {21u, 3u, 2u}, 1, 2u, ReadFailureCause::BadValue},
        {"an unknown reward event class",
         {Bor_EventSpawnRewardHeart::GetClassCRCStatic()},
         0,
         0x0BADC1A5u,
         ReadFailureCause::UnknownClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long at = find(bytes, c.words);
        ASSERT_GE(at, 0);
        std::vector<u8> bad = bytes;
        put(bad, size_t(at) + 4 * c.index, c.by);
        gametest::TemplateRead read;
        gametest::readTemplate(bad, read);
        EXPECT_EQ(read.cause, c.cause);
    }
    for (size_t cut = 1; cut < bytes.size(); cut += 7) {
        gametest::TemplateRead part;
        gametest::readTemplate(std::vector<u8>(bytes.begin(), bytes.begin() + long(cut)), part);
        EXPECT_NE(part.cause, ReadFailureCause::None) << "cut at " << cut;
    }
}

TEST_F(GardianMorayTest, AWeakPointTakesDamageByLevelAndItsReactionRestartsOnASecondHit) {
    std::unique_ptr<PartTemplate> tpl(partTemplate());
    tpl->m_damages = {5u, 25u};
    Part part;
    init(part, *tpl);
    EXPECT_EQ(part.m_firstTobbon.m_health, 12);
    EXPECT_EQ(part.m_secondTobbon.m_input, StringID(0xD25DC319u));
    HitStim small = stimOfLevel(0);
    ASSERT_TRUE(part.receiveTobbonHit(part.m_firstTobbon, &small));
    EXPECT_EQ(part.m_firstTobbon.m_health, 7);
    EXPECT_EQ(part.m_firstTobbon.m_state, Part::Tobbon_Hit);
    // Hit again during the reaction: idle for this frame, hit at the next.
    ASSERT_TRUE(part.receiveTobbonHit(part.m_firstTobbon, &small));
    EXPECT_EQ(part.m_firstTobbon.m_state, Part::Tobbon_Idle);
    part.updateTobbon(part.m_firstTobbon);
    EXPECT_EQ(part.m_firstTobbon.m_state, Part::Tobbon_Idle) << "the forced frame";
    part.updateTobbon(part.m_firstTobbon);
    EXPECT_EQ(part.m_firstTobbon.m_state, Part::Tobbon_Hit);
    // A level past the damage list is refused.
    HitStim beyond = stimOfLevel(2);
    EXPECT_FALSE(part.receiveTobbonHit(part.m_firstTobbon, &beyond));
    // The big hit destroys it: dying, then dead on its finish marker; a dead
    // weak point takes nothing more.
    HitStim big = stimOfLevel(1);
    ASSERT_TRUE(part.receiveTobbonHit(part.m_firstTobbon, &big));
    EXPECT_EQ(part.m_firstTobbon.m_health, 0);
    EXPECT_EQ(part.m_firstTobbon.m_state, Part::Tobbon_Dying);
    part.onTobbonStateFinished(part.m_firstTobbon);
    EXPECT_EQ(part.m_firstTobbon.m_state, Part::Tobbon_Dead);
    EXPECT_FALSE(part.receiveTobbonHit(part.m_firstTobbon, &big));
    EXPECT_EQ(part.m_secondTobbon.m_state, Part::Tobbon_Idle) << "the other weak point";
}

TEST_F(GardianMorayTest, AWeakPointOfHealthMinusOneFallsToTheFirstDamagingHit) {
    std::unique_ptr<PartTemplate> tpl(partTemplate());
    tpl->m_tobbonHealth = -1;
    tpl->m_damages = {5u};
    Part part;
    init(part, *tpl);
    HitStim hit = stimOfLevel(0);
    ASSERT_TRUE(part.receiveTobbonHit(part.m_secondTobbon, &hit));
    EXPECT_EQ(part.m_secondTobbon.m_health, 0);
    EXPECT_EQ(part.m_secondTobbon.m_state, Part::Tobbon_Dying);
}

TEST_F(GardianMorayTest, TheMultiplierIsAppliedOnceAndAZeroDivisorKeepsTheHealth) {
    std::unique_ptr<PartTemplate> tpl(partTemplate());
    Part part;
    init(part, *tpl);
    ASSERT_EQ(part.m_health, 30);
    ASSERT_EQ(part.m_maxHealth, 30);
    // What the boss does on its data event: multiplier 2, then 3.
    auto apply = [&](f32 m) {
        part.m_healthMultiplier = m;
        part.updateMultiPlayerHealth();
        part.m_prevHealthMultiplier = part.m_healthMultiplier;
    };
    apply(2.f);
    EXPECT_EQ(part.m_health, 60);
    apply(3.f);
    EXPECT_EQ(part.m_health, 90) << "divided by 2, times 3: no compounding";
    // A multiplier of 0, then 2: the 0 divisor keeps the health (0) as it
    // is before the multiplier step.
    apply(0.f);
    EXPECT_EQ(part.m_health, 0);
    apply(2.f);
    EXPECT_EQ(part.m_health, 0);
    // A base health of 0: the old maximum is 0, the health is kept.
    std::unique_ptr<PartTemplate> none(partTemplate());
    none->m_health = 0;
    Part empty;
    init(empty, *none);
    empty.m_health = 4;
    empty.m_healthMultiplier = 2.f;
    empty.updateMultiPlayerHealth();
    EXPECT_EQ(empty.m_health, 8);
}

TEST_F(GardianMorayTest, TheGletQueryAddsWhatThePartCanGiveAndOnlyTheTailTakesBodyHits) {
    std::unique_ptr<PartTemplate> tpl(partTemplate());
    tpl->m_damages = {5u};
    Part part;
    init(part, *tpl);
    Bor_EventQueryGletCount query;
    query.m_firstCount = 1;
    part.onEvent(&query);
    EXPECT_EQ(query.m_firstCount, 21u) << "10 for the tail, 5 for each weak point";
    HitStim hit = stimOfLevel(0);
    EXPECT_FALSE(part.receiveHit(&hit, 0));
    EXPECT_EQ(part.m_health, 30);
    // The tail is the part's actor.
    part.m_tail = ActorRef(m_hero);
    part.m_actorRenderer.setSpawnedActor(m_hero->getRef());
    EXPECT_TRUE(part.receiveHit(&hit, 0));
    EXPECT_EQ(part.m_health, 25);
}

} // namespace gardianmoraytest

namespace gardianmorayboss {

using namespace ZOK;

class GardianMorayBossTest : public snaketest::SnakeFixture {};

// The boss multiplier reaches the guardian parts once per event (2 then 3:
// no compounding); a part of another class and an event of another kind are
// left alone.
TEST_F(GardianMorayBossTest, TheBossDataEventSetsTheMultiplierOfTheGuardianPartsOnly) {
    Bor_ShooterGardianMoray_Template tpl;
    for (int i = 0; i < 2; ++i) {
        auto* part = Bor_ShooterGardianMorayBodyPart_Template::CreateNewObjectStatic();
        snaketest::makeSpritePart(*part, 10);
        tpl.m_parts.push_back(part);
    }
    auto* plain = new BodyPart_Template();
    snaketest::makeSpritePart(*plain, 10);
    tpl.m_parts.push_back(plain);
    tpl.onTemplateLoaded();
    Actor& boss = actorAt(Vec2d(0.f, 0.f));
    boss.Pickable::setDepth(0.f);
    Bor_ShooterGardianMoray* moray = zoktest::addLoadedComponent<Bor_ShooterGardianMoray>(boss, tpl);
    ASSERT_NE(moray, nullptr);
    ASSERT_EQ(moray->getLivePartCount(), 3u);
    auto health = [&](u32 i) { return static_cast<BodyPart*>(moray->getLivePart(i))->m_health; };
    ASSERT_EQ(health(0), 10);
    Bor_EventShooterBossDataSet other;
    other.m_value = 0;
    other.m_float = 5.f;
    moray->onEvent(&other);
    EXPECT_EQ(health(0), 10) << "another kind";
    Bor_EventShooterBossDataSet data;
    data.m_value = 1;
    data.m_float = 2.f;
    moray->onEvent(&data);
    EXPECT_EQ(health(0), 20);
    EXPECT_EQ(health(1), 20);
    EXPECT_EQ(health(2), 10) << "a plain part";
    data.m_float = 3.f;
    moray->onEvent(&data);
    EXPECT_EQ(health(1), 30);
    EXPECT_EQ(health(2), 10);
}

} // namespace gardianmorayboss
