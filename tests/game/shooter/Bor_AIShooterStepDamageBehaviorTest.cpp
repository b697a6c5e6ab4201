// The shooter enemies' damage steps on the creature fixture's AI component
// and a real animated component: the step chosen by health, the hit
// animation then the idle one, hits without damage, a second hit
// restarting the hit animation, and the template's read.
#include <gtest/gtest.h>

#include <memory>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/display/AnimatedComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/shooter/Bor_AIShooterStepDamageBehavior.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/Bytes.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace stepdamagetest {

using namespace ZOK;
using testsupport::Bytes;
using testsupport::putBE32;

// Turns the animation names into StringIDs here, so a test can compare against StringID of the
// same text.
Bor_StepDamage step(i32 health, const char* hit, const char* idle) {
    Bor_StepDamage s;
    s.m_health = health;
    s.m_hitAnim = StringID(hit);
    s.m_idleAnim = StringID(idle);
    return s;
}

// Thresholds are upper bounds: a row qualifies when the health is at or below its m_health, and a
// later qualifying row replaces an earlier one. With rows 100, 50, 10 and health 11, the rows 100
// and 50 qualify, 10 does not, so 50 is chosen. That makes the order of the data part of the
// result: listed low to high, health 5 ends on 100.
TEST(StepDamageTemplateTest, TheLastQualifyingStepInDataOrderIsChosen) {
    Bor_AIShooterStepDamageBehavior_Template highToLow, lowToHigh, none;
    for (i32 h : {100, 50, 10})
        highToLow.m_steps.push_back(step(h, "hit", "idle"));
    for (i32 h : {10, 50, 100})
        lowToHigh.m_steps.push_back(step(h, "hit", "idle"));
    const struct {
        const char* name;
        const Bor_AIShooterStepDamageBehavior_Template& tpl;
        i32 health;
        // The thresholds within a table differ, so the threshold alone tells which row came back.
        i32 chosen; // -1: none
    } rows[] = {
        {"60 takes the step of 100", highToLow, 60, 100},
        {"50 takes 50", highToLow, 50, 50},
        {"11 takes 50", highToLow, 11, 50},
        {"10 takes 10", highToLow, 10, 10},
        {"lower takes 10", highToLow, -3, 10},
        {"above every threshold, none", highToLow, 101, -1},
        {"low to high: 5 takes the last, 100", lowToHigh, 5, 100},
        {"low to high: 60 takes 100", lowToHigh, 60, 100},
        {"an empty table, none", none, 0, -1},
    };
    for (const auto& r : rows) {
        const Bor_StepDamage* s = r.tpl.getStepDamageFromHealth(r.health);
        // A null step is mapped to -1, which no row uses as its threshold, so one comparison
        // covers both the found and the not found cases.
        EXPECT_EQ(s ? s->m_health : -1, r.chosen) << r.name;
    }
}

TEST(StepDamageTemplateTest, ReadsItsStepsInDataOrderWithTheIdentityItsDataGives) {
    // The two class CRCs are pinned as literals, so a change of either identity shows here before
    // any data is read.
    EXPECT_EQ(Bor_AIShooterStepDamageBehavior_Template::GetClassCRCStatic(), 0xA9B7DFCDu);
    EXPECT_EQ(Bor_AIShooterStepDamageBehavior::GetClassCRCStatic(), 0x2A186004u);
    // The record is written word by word, big-endian: the behaviour's name, the step count, then
    // health, hit animation and idle animation for each step. Two steps make 2 + 2 * 3 = 8 words,
    // 32 bytes.
    Bytes b;
    putBE32(b, StringID("damaged").getId()); // the behaviour name
    putBE32(b, 2);
    putBE32(b, 24);
    putBE32(b, StringID("hit24").getId());
    putBE32(b, StringID("idle24").getId());
    putBE32(b, 4);
    putBE32(b, StringID("hit4").getId());
    putBE32(b, StringID("idle4").getId());
    ArchiveMemory archive(b.data(), u32(b.size()));
    CSerializerObjectBinary serializer(&archive);
    Bor_AIShooterStepDamageBehavior_Template tpl;
    tpl.SerializeImpl(&serializer, ESerializeFlag_DataRead);
    ASSERT_FALSE(serializer.hasFailed());
    // Nothing may be left over: a step read with a field too few would pass the failure check but
    // leave bytes here.
    EXPECT_EQ(archive.getBytesLeft(), 0u);
    ASSERT_EQ(tpl.m_steps.size(), 2u);
    EXPECT_EQ(tpl.getName(), StringID("damaged"));
    EXPECT_EQ(tpl.m_steps[0].m_health, 24);
    EXPECT_EQ(tpl.m_steps[1].m_hitAnim, StringID("hit4"));
    EXPECT_EQ(tpl.m_steps[1].m_idleAnim, StringID("idle4"));

    // A count larger than the bytes left fails the read.
    Bytes bad;
    putBE32(bad, 0);
    // A million steps of twelve bytes would need 12,000,000 bytes, while the buffer ends right
    // after this count. The read has to fail and leave the vector empty.
    putBE32(bad, 1000000);
    ArchiveMemory badArchive(bad.data(), u32(bad.size()));
    CSerializerObjectBinary badReader(&badArchive);
    Bor_AIShooterStepDamageBehavior_Template badTpl;
    badTpl.SerializeImpl(&badReader, ESerializeFlag_DataRead);
    EXPECT_TRUE(badReader.hasFailed());
    EXPECT_TRUE(badTpl.m_steps.empty());
}

// A sender that counts the hits it is told landed.
class Acknowledged final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (EventHitSuccessful* s = DynamicCast<EventHitSuccessful>(e)) {
            ++count;
            flag = s->getFlag();
        }
    }
    int count = 0;
    i32 flag = 0;
};

// An animated component whose animation the test declares finished.
class StepAnim final : public AnimatedComponent {
public:
    // The flag replaces real playback, so a test can run an Update both before and after the end
    // of the hit animation without loading any animation.
    bool isAnimToPlayFinished() const override { return finished; }
    bool finished = false;
};

class StepDamageTest : public creaturetest::CreatureFixture {
protected:
    // Order matters: the creature template is filled before the AI component is loaded from it,
    // and the animated component is on the actor before that too, because the first idle is
    // requested as soon as the default behaviour starts, without an Update.
    void SetUp() override {
        CreatureFixture::SetUp();
        // With 60 health and a damage level of 10, successive hits give 50, 40, 30, 20, 10 and 0,
        // which crosses the thresholds 50 and 10 exactly.
        m_creatureTpl.m_health = 60;
        m_creatureTpl.m_damageLevels.clear();
        m_creatureTpl.m_damageLevels.push_back(10);
        m_steps = new Bor_AIShooterStepDamageBehavior_Template();
        for (i32 h : {100, 50, 10}) {
            char hit[16], idle[16];
            snprintf(hit, sizeof hit, "hit%d", h);
            snprintf(idle, sizeof idle, "idle%d", h);
            m_steps->m_steps.push_back(step(h, hit, idle));
        }
        // The template's pointer is about to be overwritten, so the behaviour it held is deleted
        // first. From here on m_steps is a borrowed pointer to what the creature template holds.
        delete m_creatureTpl.m_defaultBehavior;
        m_creatureTpl.m_defaultBehavior = m_steps;
        // The hits are the steps' alone.
        delete m_creatureTpl.m_receiveHitBehavior;
        m_creatureTpl.m_receiveHitBehavior = nullptr;
        m_behaviorTpl = nullptr;
        mover(Vec2d(0.f, 0.5f));
        m_moverActor->onBecomeActive();
        m_anim = new StepAnim();
        m_moverActor->addComponent(m_anim);
        m_creature = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*m_moverActor, m_creatureTpl);
        // The cast gives null if the creature did not start in the step damage behaviour, which is
        // why the tests using the fixture first assert that m_behavior is not null.
        m_behavior = DynamicCast<Bor_AIShooterStepDamageBehavior>(m_creature->getCurrentBehavior());
    }
    void TearDown() override {
        // The behaviour belongs to the creature, so the borrowed pointer is dropped before the
        // base fixture takes the actor down.
        m_behavior = nullptr;
        CreatureFixture::TearDown();
    }
    // The stim lives on the stack and is handled inside onEvent, so health and animation can be
    // checked as soon as this returns.
    void hitBy(Actor* sender, bool rehit = false) {
        if (rehit) {
            RehitStim r;
            r.setSender(sender->getRef());
            m_moverActor->onEvent(&r);
        } else {
            PunchStim p = punch(sender);
            m_moverActor->onEvent(&p);
        }
    }
    StringID playing() const { return m_anim->getAnimToPlay(); }

    StepAnim* m_anim = nullptr;                                  // the actor's
    Bor_AIShooterStepDamageBehavior_Template* m_steps = nullptr; // the creature template's
    Bor_AIShooterStepDamageBehavior* m_behavior = nullptr;
};

TEST_F(StepDamageTest, AHitPlaysTheNewStepsHitAnimationThenItsIdleOne) {
    ASSERT_NE(m_behavior, nullptr);
    EXPECT_EQ(playing(), StringID("idle100")) << "activation starts the idle of the health's step";
    Actor* hero = other(HeroFaction, Vec2d(-1.f, 0.5f));
    Acknowledged ack;
    hero->registerEvent(EventHitSuccessful::GetClassCRCStatic(), &ack);
    hitBy(hero);
    EXPECT_EQ(m_creature->getHealth(), 50);
    EXPECT_EQ(playing(), StringID("hit50"));
    EXPECT_EQ(ack.count, 1);
    EXPECT_EQ(ack.flag, 1);
    // While the hit plays the idle waits; once it is done the idle starts.
    m_creature->Update(1.f / 60.f);
    EXPECT_EQ(playing(), StringID("hit50"));
    m_anim->finished = true;
    m_creature->Update(1.f / 60.f);
    EXPECT_EQ(playing(), StringID("idle50"));
    EXPECT_EQ(m_behavior->getLastAnim(), StringID("idle50"));
    // Consumes the pending request for the idle, so that a request made by the next Update would
    // be seen as a new one.
    m_anim->processAnim();
    m_creature->Update(1.f / 60.f);
    EXPECT_EQ(m_anim->getPendingRequest(), StringID()) << "the idle is not asked again";
    // The listener is a local while the actor lives until TearDown, so it must be unregistered
    // before it goes out of scope.
    hero->unregisterEvent(EventHitSuccessful::GetClassCRCStatic(), &ack);
}

TEST_F(StepDamageTest, AHitWithoutDamageStillPlaysAndIsAcknowledgedAndARehitDamages) {
    ASSERT_NE(m_behavior, nullptr);
    Actor* harmless = other(2, Vec2d(-1.f, 0.5f)); // no damage relation with the creature
    Acknowledged ack;
    harmless->registerEvent(EventHitSuccessful::GetClassCRCStatic(), &ack);
    hitBy(harmless);
    EXPECT_EQ(m_creature->getHealth(), 60) << "no damage";
    // Health stays at 60, so the step stays the one of 100, yet its hit animation still plays.
    EXPECT_EQ(playing(), StringID("hit100"));
    EXPECT_EQ(ack.count, 1);
    // The same sender now takes 10: a RehitStim does not depend on the damage relation that
    // stopped the punch.
    hitBy(harmless, true);
    EXPECT_EQ(m_creature->getHealth(), 50) << "a rehit damages whoever sends it";
    EXPECT_EQ(playing(), StringID("hit50"));
    EXPECT_EQ(ack.count, 2);
    harmless->unregisterEvent(EventHitSuccessful::GetClassCRCStatic(), &ack);
}

TEST_F(StepDamageTest, ASecondHitDuringTheHitAnimationStartsItAgain) {
    ASSERT_NE(m_behavior, nullptr);
    Actor* hero = other(HeroFaction, Vec2d(-1.f, 0.5f));
    hitBy(hero);
    EXPECT_EQ(playing(), StringID("hit50"));
    m_creature->Update(1.f / 60.f);
    hitBy(hero); // 40: still the step of 50
    EXPECT_EQ(m_creature->getHealth(), 40);
    EXPECT_EQ(playing(), StringID("hit50"));
    // Both hits choose the same animation name, so the name cannot show a restart; the pending
    // request checked next does.
    EXPECT_EQ(m_behavior->getLastAnim(), StringID("hit50"));
    EXPECT_TRUE(m_anim->getPendingRequest().isValid()) << "asked again, from its start";
    // Four more hits take 40 down to 0. The step of 10 takes over when health reaches 10 and still
    // applies at 0.
    for (int i = 0; i < 4; ++i)
        hitBy(hero); // 0
    EXPECT_EQ(m_creature->getHealth(), 0);
    EXPECT_EQ(playing(), StringID("hit10"));
}

} // namespace stepdamagetest
