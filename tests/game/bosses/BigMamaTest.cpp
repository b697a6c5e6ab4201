// Big Mama on the puzzles' world: the boss actor with a real animated
// component carrying the phase and damage-stage inputs, its partners as
// linked children tagged "Target", players of the faction that counts,
// and listeners for the music, the ejections and the weak points'
// triggers. Its thrown eyes from a reset generator, with a light component
// whose animation the test ends.
#include <gtest/gtest.h>

#include <vector>

#include "core/math/Seeder.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventManager.h"
#include "engine/managers/RewardManager.h"
#include "engine/sound/SoundEvents.h"
#include "game/bosses/Bor_BigMamaAIComponent.h"
#include "game/bosses/Bor_MamaEyesAIComponent.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "gameplay/ai/AIManager.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameTemplateRead.h"
#include "tests/game/doors/DoorAnimTestSupport.h"
#include "tests/game/hazards/PuzzleTestSupport.h"

namespace {

using namespace ZOK;
using Mama = Bor_BigMamaAIComponent;

constexpr u32 PlayerFaction = 1;

// Keeps the music events broadcast and the bounces a player gets.
class BossLog final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (auto* m = DynamicCast<EventPlayMusic>(e))
            music.push_back(m->m_music);
        else if (auto* b = DynamicCast<Bor_EventBounceToLayer>(e))
            bounces.push_back(*b);
    }
    std::vector<u32> music;
    std::vector<Bor_EventBounceToLayer> bounces;
};

class MamaFixture : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override {
        // Reward action 26 needs more tags than the puzzles' reward manager
        // declares: this one is made first, and the players join it.
        if (!RewardManager::instance()) {
            m_bossRewards.reset(new RewardManager());
            m_bossRewards->setTagCount(Mama::FinalRewardAction + 4);
            m_bossRewards->setTimerCount(4);
            m_bossRewards->computeRewardManager();
        }
        PuzzleFixture::SetUp();
        Seeder::resetShared(0);
        if (!EventManager::instance())
            m_ownEvents = EventManager::create() != nullptr;
        EventManager::instance()->registerEvent(EventPlayMusic::GetClassCRCStatic(), &m_log);
        if (!AIManager::instance())
            m_ai.reset(new AIManager());
        m_animTpl.m_inputs.push_back(InputDesc(StringID(bossSteps::PhaseInput), InputType_U32));
        m_animTpl.m_inputs.push_back(InputDesc(StringID(Mama::DamageStageInput), InputType_U32));
        m_tpl.m_faction = PlayerFaction;
        for (u32 music : {0x1001u, 0x1002u, 0x1003u}) {
            EventPlayMusic e;
            e.m_music = music;
            m_tpl.m_music.push_back(e);
        }
        m_player = &playerAt(0, Vec2d(-3.f, 0.f));
        m_player->registerEvent(Bor_EventBounceToLayer::GetClassCRCStatic(), &m_log);
        factionOf(*m_player, PlayerFaction);
    }
    void TearDown() override {
        if (m_player)
            m_player->unregisterEvent(Bor_EventBounceToLayer::GetClassCRCStatic(), &m_log);
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(EventPlayMusic::GetClassCRCStatic(), &m_log);
        PuzzleFixture::TearDown();
        m_ai.reset();
        if (m_ownEvents)
            EventManager::destroy();
        m_bossRewards.reset();
    }
    void factionOf(Actor& a, u32 faction) {
        if (AIData* data = AIManager::instance()->addActor(ActorRef(&a), DepthRange(a.getDepth())))
            data->m_faction = faction;
    }
    // A partner under that Target value, whose triggers the log keeps. The
    // data names most slots by values it has no text for: the boss is told
    // of them as its links would (setPartner) once it is loaded.
    Actor& partner(u32 tag, puzzletest::PuzzleLog& log) {
        Actor& a = listened(log, Vec2d(4.f, 0.f));
        m_partners.push_back({tag, &a});
        return a;
    }
    // The boss, loaded after its linked children.
    Mama& boss(Actor& a) {
        m_anim = zoktest::addLoadedComponent<AnimatedComponent>(a, m_animTpl);
        m_mama = zoktest::addLoadedComponent<Mama>(a, m_tpl);
        for (const auto& [tag, actor] : m_partners)
            m_mama->setPartner(tag, ActorRef(actor));
        return *m_mama;
    }
    u32 input(u32 i) const { return m_anim->getInputs()[i].m_u32; }
    void punch(Actor& from) {
        PunchStim p;
        p.setSender(from.getRef());
        m_mama->onEvent(&p);
    }
    void marker(u32 name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        m_mama->onEvent(&e);
    }

    std::unique_ptr<RewardManager> m_bossRewards;
    bool m_ownEvents = false;
    std::unique_ptr<AIManager> m_ai;
    BossLog m_log;
    AnimatedComponent_Template m_animTpl;
    Bor_BigMamaAIComponent_Template m_tpl;
    AnimatedComponent* m_anim = nullptr;
    Mama* m_mama = nullptr;
    Actor* m_player = nullptr;
    std::vector<std::pair<u32, Actor*>> m_partners;
};

TEST(BigMamaRulesTest, TheDamageStageFollowsThePunchesLeftInUnsignedSteps) {
    const u32 expected[] = {0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5};
    for (u32 left = 10, i = 0; i <= 10; ++i, --left)
        EXPECT_EQ(Mama::damageStage(left, 10), expected[i]) << left << " left";
    EXPECT_EQ(Mama::damageStage(3, 0), 0u) << "no punches needed never divides by zero";
}

TEST_F(MamaFixture, TenPunchesMoveTheDamageStageAndTheLastOneOpensPhaseOneWithItsMusic) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    Mama& mama = boss(a);
    mama.init();
    EXPECT_EQ(input(1), 0u);
    const u32 stages[] = {1, 1, 2, 2, 2, 3, 3, 4, 4, 5};
    for (u32 i = 0; i < 10; ++i) {
        punch(*m_player);
        EXPECT_EQ(input(1), stages[i]) << "after punch " << i + 1;
        EXPECT_EQ(mama.getPhase(), i < 9 ? 0u : 1u) << "after punch " << i + 1;
    }
    EXPECT_EQ(input(0), 1u) << "the phase input";
    ASSERT_EQ(m_log.music.size(), 1u);
    EXPECT_EQ(m_log.music[0], 0x1001u) << "entering phase 1 plays element 0";
    punch(*m_player);
    EXPECT_EQ(mama.getHitsLeft(), 0u);
    EXPECT_EQ(mama.getPhase(), 1u) << "punches after the punch phase are ignored";
}

TEST_F(MamaFixture, APunchFromAnotherFactionCountsForNothing) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    Mama& mama = boss(a);
    Actor& enemy = actorAt(Vec2d(2.f, 0.f));
    factionOf(enemy, 7);
    punch(enemy);
    Actor& nobody = actorAt(Vec2d(2.f, 1.f));
    punch(nobody);
    EXPECT_EQ(mama.getHitsLeft(), 10u);
    punch(*m_player);
    EXPECT_EQ(mama.getHitsLeft(), 9u);
}

TEST_F(MamaFixture, WithNoMusicListNoMusicIsSentAndAMissingBoneThrowsNoEyes) {
    m_tpl.m_music.clear();
    m_tpl.m_hitsNeeded = 1;
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    Mama& mama = boss(a);
    punch(*m_player);
    EXPECT_EQ(mama.getPhase(), 1u);
    EXPECT_TRUE(m_log.music.empty());
    EXPECT_EQ(mama.getEyesThrown(), 0u);
}

TEST_F(MamaFixture, TheShowMarkerTogglesWeakPointAUpToPhaseTwoAndBFromPhaseThree) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    puzzletest::PuzzleLog logA, logB, logFinal;
    partner(Mama::WeakPointATag, logA);
    partner(Mama::WeakPointBTag, logB);
    partner(Mama::FinalWeakPointTag, logFinal);
    Mama& mama = boss(a);
    ASSERT_TRUE(mama.getWeakPointA().isValid());
    for (u32 phase = 0; phase < 5; ++phase) {
        const size_t a0 = logA.triggers.size(), b0 = logB.triggers.size();
        marker(Mama::WeakPointMarker);
        EXPECT_EQ(logA.triggers.size() - a0, phase < 3 ? 1u : 0u) << "phase " << phase;
        EXPECT_EQ(logB.triggers.size() - b0, phase < 3 ? 0u : 1u) << "phase " << phase;
        Bor_EventBouncePropagate next;
        mama.onEvent(&next);
    }
    const EventTrigger& t = logA.triggers[0];
    EXPECT_EQ(t.getSender(), a.getRef());
    EXPECT_EQ(t.m_activated, 1);
    EXPECT_FALSE(t.getActivator().isValid());
    marker(Mama::FinalWeakPointMarker);
    EXPECT_EQ(logFinal.triggers.size(), 1u);
}

TEST_F(MamaFixture, AWeakPointsHitEjectsThePlayersAndTheFinalOneGivesActionTwentySixToPlayerZero) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    puzzletest::PuzzleLog logA, logFinal, ejectLog, finalEjectLog;
    Actor& weakA = partner(Mama::WeakPointATag, logA);
    Actor& finalWp = partner(Mama::FinalWeakPointTag, logFinal);
    Actor& eject = partner(Mama::WeakPointEjectTag, ejectLog);
    Actor& finalEject = partner(Mama::FinalEjectTag, finalEjectLog);
    Mama& mama = boss(a);
    EventTrigger back;
    back.setSender(weakA.getRef());
    mama.onEvent(&back);
    EXPECT_EQ(mama.getPhase(), 1u);
    ASSERT_EQ(m_log.bounces.size(), 1u);
    const Bor_EventBounceToLayer& b = m_log.bounces[0];
    EXPECT_EQ(b.m_target, eject.getRef());
    EXPECT_FLOAT_EQ(b.m_time0, 8.f);
    EXPECT_FLOAT_EQ(b.m_time1, 10.f);
    EXPECT_FLOAT_EQ(b.m_time2, 5.f);
    EXPECT_EQ(b.getSender(), a.getRef());

    RewardManager* rewards = RewardManager::instance();
    ASSERT_NE(rewards, nullptr);
    ASSERT_GT(rewards->getTagCount(), Mama::FinalRewardAction);
    gameManager().setMainIndexPlayer(0xFFFFFFFFu);
    const f32 before = rewards->getTagValue(&rewards->getTotalSession(), 0, Mama::FinalRewardAction);
    EventTrigger finalBack;
    finalBack.setSender(finalWp.getRef());
    mama.onEvent(&finalBack);
    EXPECT_EQ(mama.getPhase(), 2u);
    ASSERT_EQ(m_log.bounces.size(), 2u);
    EXPECT_EQ(m_log.bounces[1].m_target, finalEject.getRef());
    EXPECT_FLOAT_EQ(rewards->getTagValue(&rewards->getTotalSession(), 0, Mama::FinalRewardAction), before + 1.f);
}

TEST_F(MamaFixture, AnOtherTriggerWakesTheBossOnlyWhenItActivates) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    Mama& mama = boss(a);
    a.disable();
    EventTrigger off;
    off.m_activated = 0;
    mama.onEvent(&off);
    EXPECT_FALSE(a.isEnabled());
    EventTrigger on;
    on.m_activated = 1;
    mama.onEvent(&on);
    EXPECT_TRUE(a.isEnabled());
    EXPECT_EQ(mama.getPhase(), 0u) << "waking is no phase";
}

TEST_F(MamaFixture, TheStepBackMarkerFromPhaseZeroWrapsThePhaseAndEjectsToTheMarkerTarget) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    puzzletest::PuzzleLog ejectLog, cineLog;
    Actor& eject = listened(ejectLog, Vec2d(4.f, 0.f));
    link(a, eject, {{"Target", "Eject"}});
    Actor& cine = partner(Mama::CinematicTag, cineLog);
    Mama& mama = boss(a);
    marker(Mama::StepBackMarker);
    EXPECT_EQ(mama.getPhase(), 0xFFFFFFFFu);
    EXPECT_EQ(input(0), 0xFFFFFFFFu);
    EXPECT_TRUE(m_log.music.empty()) << "a step back plays no music";
    ASSERT_EQ(m_log.bounces.size(), 1u);
    EXPECT_EQ(m_log.bounces[0].m_target, eject.getRef());
    marker(Mama::EjectMarker);
    EXPECT_EQ(m_log.bounces.size(), 2u);
    marker(Mama::CinematicMarker);
    ASSERT_EQ(cineLog.triggers.size(), 1u);
    EXPECT_EQ(cineLog.triggers[0].getActivator(), a.getRef());
    EXPECT_EQ(cineLog.triggers[0].m_activated, 1);
    (void)cine;
}

// The shared partner search: a child's Target value picks its slot, a
// later child overwrites an earlier one, and a child with another value,
// with no Target tag or whose path does not resolve fills nothing.
TEST_F(MamaFixture, TheLinkedChildrenFillTheSlotsTheirTargetValuesName) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    Actor& first = actorAt(Vec2d(1.f, 0.f));
    Actor& second = actorAt(Vec2d(2.f, 0.f));
    Actor& other = actorAt(Vec2d(3.f, 0.f));
    Actor& untagged = actorAt(Vec2d(4.f, 0.f));
    Actor& b = actorAt(Vec2d(5.f, 0.f));
    link(a, first, {{"Target", "WeakOne"}});
    link(a, second, {{"Target", "WeakOne"}});
    link(a, other, {{"Target", "Nobody"}});
    link(a, untagged, {{"Kind", "WeakTwo"}});
    a.GetComponent<LinkComponent>()->getChildren().push_back(ChildEntry(ObjectPath("no_such_actor")));
    a.GetComponent<LinkComponent>()->getChildren().back().addTag(StringID("Target"), String8("WeakTwo"));
    link(a, b, {{"Target", "WeakThree"}});
    ActorRef one, two, three;
    const bossSteps::TargetSlot slots[] = {{StringID("WeakOne").getId(), &one},
                                           {StringID("WeakTwo").getId(), &two},
                                           {StringID("WeakThree").getId(), &three}};
    bossSteps::findTargetChildren(&a, slots, 3);
    EXPECT_EQ(one.getObjectRef(), second.getRef());
    EXPECT_FALSE(two.isValid());
    EXPECT_EQ(three.getObjectRef(), b.getRef());
    // The boss's own marker-eject slot, named by a text, through its links.
    Mama& mama = boss(a);
    EXPECT_FALSE(mama.getMarkerEjectTarget().isValid());
    link(a, other, {{"Target", "Eject"}});
    mama.getChildren();
    EXPECT_EQ(mama.getMarkerEjectTarget().getObjectRef(), other.getRef());
}

// --- the eyes ---------------------------------------------------------------------

class EyesFixture : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        Seeder::resetShared(0);
        // The eyes' animations are unloaded through it when they leave.
        if (!AnimManager::instance())
            m_anims.reset(new AnimManager());
    }
    void TearDown() override {
        PuzzleFixture::TearDown();
        m_anims.reset();
    }
    Bor_MamaEyesAIComponent& eye(Actor& a) {
        // Not loaded: the test plays its sub-animations by hand.
        m_light = new AnimatedComponent();
        a.addComponent(m_light);
        m_anim.attach(*m_light);
        m_anim.play(false);
        return *zoktest::addLoadedComponent<Bor_MamaEyesAIComponent>(a, m_tpl);
    }
    std::unique_ptr<AnimManager> m_anims;
    Bor_MamaEyesAIComponent_Template m_tpl;
    AnimatedComponent* m_light = nullptr;
    doortest::ControlledAnim m_anim;
};

TEST_F(EyesFixture, TheLaunchIsDrawnInItsFixedOrderEvenWithNothingToSpinOrScale) {
    struct Row {
        const char* name;
        f32 spinRange, minScale, maxScale;
    } rows[] = {{"defaults", 5.f, 0.5f, 1.2f}, {"no spin, one scale", 0.f, 0.8f, 0.8f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_spinRange = row.spinRange;
        m_tpl.m_minScale = row.minScale;
        m_tpl.m_maxScale = row.maxScale;
        Seeder::resetShared(0);
        Seeder mirror(0);
        const f32 vx = mirror.GetFloat(-2.f, 2.f), vy = mirror.GetFloat(0.f, 2.f), vz = mirror.GetFloat(0.f, 0.5f);
        const f32 spin = mirror.GetFloat(-row.spinRange, row.spinRange);
        const int flipped = mirror.GetU32() % 101u < 50u;
        const f32 s = mirror.GetFloat(row.minScale, row.maxScale);
        Actor& a = actorAt(Vec2d(0.f, 0.f));
        Bor_MamaEyesAIComponent& e = eye(a);
        EXPECT_FLOAT_EQ(e.getVelocity().x, vx);
        EXPECT_FLOAT_EQ(e.getVelocity().y, vy);
        EXPECT_FLOAT_EQ(e.getVelocity().z, vz);
        EXPECT_FLOAT_EQ(e.getSpin(), spin);
        EXPECT_EQ(a.isFlipped() != 0, flipped != 0);
        EXPECT_FLOAT_EQ(a.getScale().x, s);
        EXPECT_FLOAT_EQ(a.getScale().y, s);
        EXPECT_EQ(Seeder::getSharedSeeder().getState(), mirror.getState()) << "six draws, no more";
        EXPECT_TRUE(a.getScene()->isAlwaysActiveActor(&a));
    }
}

TEST_F(EyesFixture, ItsTemplateFollowsATemplateSwappedAfterTheFirstAsk) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    Bor_MamaEyesAIComponent& e = eye(a);
    EXPECT_EQ(e.getEyesTemplate(), &m_tpl);
    Bor_MamaEyesAIComponent_Template heavier;
    heavier.m_gravity = -20.f;
    e.setTemplate(&heavier);
    e.setVelocity(Vec3d(0.f, 0.f, 0.f));
    e.move(0.5f);
    EXPECT_FLOAT_EQ(e.getVelocity().y, -10.f) << "the new template's gravity: -20 x 0.5";
    Bor_BigMamaAIComponent_Template notAnEyes;
    e.setTemplate(&notAnEyes);
    EXPECT_EQ(e.getEyesTemplate(), nullptr);
}

TEST_F(EyesFixture, EachStepBendsTheVelocityFirstThenMovesAndSpinsAndTheEndOfTheAnimationRemovesTheEye) {
    Actor& a = actorAt(Vec2d(1.f, 2.f));
    Bor_MamaEyesAIComponent& e = eye(a);
    e.setVelocity(Vec3d(1.f, 3.f, 0.5f));
    e.setSpin(2.f);
    a.setAngle(0.f);
    e.move(0.5f);
    EXPECT_FLOAT_EQ(e.getVelocity().y, -2.f) << "3 - 10 x 0.5";
    EXPECT_FLOAT_EQ(a.getPos().x, 1.5f);
    EXPECT_FLOAT_EQ(a.getPos().y, 1.f) << "moved by the new velocity";
    // The depth moves too, on an actor made from a template (this one has
    // none, so the actor keeps its depth).
    EXPECT_FLOAT_EQ(a.getAngle(), 1.f);
    e.checkDeath();
    EXPECT_TRUE(a.isEnabled()) << "the animation still runs";
    m_anim.play(true);
    e.checkDeath();
    EXPECT_FALSE(a.isEnabled());
    // The scene deletes what asks for its destruction.
    Actor* gone = m_owned.back().release();
    m_scene.flushPending(0);
    EXPECT_EQ(m_scene.getActors().find(gone), -1) << "destruction requested";
}

// --- the templates ----------------------------------------------------------------

TEST(BigMamaTemplateReadTest, BothTemplatesReadBackAtDefaultsAndFilledAndWriteTheSameBytes) {
    auto* mama = Bor_BigMamaAIComponent_Template::CreateNewObjectStatic();
    mama->m_hitsNeeded = 3;
    mama->m_eyePath = Path("world/demo/actors/eye.act");
    mama->m_eyeBone = StringID("mouth");
    mama->m_faction = 1;
    EventPlayMusic m;
    m.m_music = 0xABCD0001u;
    mama->m_music.push_back(m);
    m.m_music = 0xABCD0002u;
    mama->m_music.push_back(m);
    auto* eyes = Bor_MamaEyesAIComponent_Template::CreateNewObjectStatic();
    eyes->m_gravity = -4.f;
    for (TemplateActorComponent* c :
         std::vector<TemplateActorComponent*>{mama, eyes, Bor_BigMamaAIComponent_Template::CreateNewObjectStatic(),
                                              Bor_MamaEyesAIComponent_Template::CreateNewObjectStatic()}) {
        const std::vector<u8> bytes = gametest::templateBytes(c);
        gametest::TemplateRead read;
        gametest::readTemplate(bytes, read);
        ASSERT_EQ(read.cause, ReadFailureCause::None);
        EXPECT_EQ(read.rewritten, bytes);
    }
    gametest::TemplateRead read;
    gametest::readTemplate(gametest::templateBytes([] {
                               auto* t = Bor_BigMamaAIComponent_Template::CreateNewObjectStatic();
                               EventPlayMusic e;
                               e.m_music = 0x77u;
                               t->m_music.push_back(e);
                               return t;
                           }()),
                           read);
    auto* back = DynamicCast<Bor_BigMamaAIComponent_Template>(read.component);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->m_music.size(), 1u);
    EXPECT_EQ(back->m_music[0].m_music, 0x77u);
}

TEST(BigMamaTemplateReadTest, AHugeMusicCountATruncatedMusicEventAndAnUnknownClassFailWithTheirCause) {
    auto* t = Bor_BigMamaAIComponent_Template::CreateNewObjectStatic();
    EventPlayMusic e;
    e.m_music = 0x5A5A0001u;
    t->m_music.push_back(e);
    std::vector<u8> bytes = gametest::templateBytes(t);
    // The music count sits just before the element's sender (0) and its
    // music word.
    size_t at = 0;
    for (size_t i = 0; i + 12 <= bytes.size(); ++i)
        if (bytes[i + 3] == 1 && bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 0 && bytes[i + 8] == 0x5A &&
            bytes[i + 9] == 0x5A && bytes[i + 11] == 0x01) {
            at = i;
            break;
        }
    ASSERT_NE(at, 0u);
    std::vector<u8> huge = bytes;
    huge[at] = 0x10;
    gametest::TemplateRead read;
    gametest::readTemplate(huge, read);
    EXPECT_EQ(read.cause, ReadFailureCause::BadCount);
    gametest::TemplateRead cut;
    gametest::readTemplate(std::vector<u8>(bytes.begin(), bytes.begin() + long(at + 14)), cut);
    EXPECT_NE(cut.cause, ReadFailureCause::None) << "a music event cut short";
    std::vector<u8> unknown = bytes;
    ASSERT_TRUE(gametest::renameClass(unknown, Bor_BigMamaAIComponent_Template::GetClassCRCStatic()));
    gametest::TemplateRead other;
    gametest::readTemplate(unknown, other);
    EXPECT_EQ(other.cause, ReadFailureCause::UnknownClass);
}

} // namespace
