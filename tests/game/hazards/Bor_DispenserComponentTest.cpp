// The dispenser: goods counted by normal and strong punches, the cool-down,
// low-life goods, the shuffled angles, where and which way a reward leaves,
// the hit-rate input, its states through a checkpoint, who may cause a
// dispense, goods of no known kind, its child launcher, and its template
// as the game loads it.
#include "game/hazards/Bor_DispenserComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "engine/actors/ActorsManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/IEventListener.h"
#include "game/doors/Bor_ChildLaunchComponent.h"
#include "game/events/Bor_ChildLaunchAccess.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_Player.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameTemplateDatabaseFixture.h"
#include "tests/game/GameTemplateRead.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace dispensertest {
namespace {

using namespace ZOK;
typedef Bor_DispenserComponent D;
typedef Bor_DispenserComponent_Template T;

// Keeps the names asked for; its animation ends when the test says so.
class RecordingAnimated final : public AnimatedComponent {
public:
    // Records the request and plays nothing; the second argument is ignored. The base method is
    // not called, so the test alone decides when an animation ends.
    void setAnim(const StringID& name, u32) override { log.push_back(name); }
    void resetCurTime() override { ++restarts; }
    // The test sets this flag before an Update, which lets a state wait on its animation for as
    // long as a test needs.
    bool isAnimToPlayFinished() const override { return finished; }
    std::vector<StringID> log;
    u32 restarts = 0;
    bool finished = false;
};

// Every reward request, as the game manager receives it.
class RewardsGameManager : public creaturetest::CreatureGameManager {
public:
    // The base manager handles the event first. The cast is to the common reward class, so Glets
    // and Hearts are both caught, and the stored class CRC tells them apart. The fields are copied
    // out, so no test needs the event itself after the call.
    void onEvent(Event* event) override {
        CreatureGameManager::onEvent(event);
        if (Bor_EventSpawnReward* reward = DynamicCast<Bor_EventSpawnReward>(event))
            rewards.push_back({reward->GetObjectClassCRC(), reward->m_spawnPos, reward->m_ejectionAxis,
                               reward->m_ejectionAngle.ToRadians(), reward->m_earner});
    }
    struct Request {
        u32 crc;
        Vec3d pos;
        Vec2d axis;
        f32 angle;
        ObjectRef earner;
    };
    std::vector<Request> rewards;
};

// Hung on the hero in SetUp for two event classes. The success count is how a test learns that a
// punch was answered, and the power-up count shows a good that goes to the puncher instead of the
// game manager.
class Listener final : public IEventListener {
public:
    void onEvent(Event* event) override {
        if (DynamicCast<EventHitSuccessful>(event))
            ++successes;
        if (DynamicCast<Bor_EventPowerUp>(event))
            ++powerUps;
    }
    u32 successes = 0;
    u32 powerUps = 0;
};

// A launcher of the test's own, reached as the dispenser reaches the real one.
struct FakeLauncher {
    static inline u32 left = 0;
    static inline u32 launches = 0, launchAlls = 0;
    static inline ActorComponent* launcher = nullptr;
};
// The entries ignore the component they are given and work on FakeLauncher's counters, so the
// launcher pointer need not point at a real component.
const Bor_ChildLaunchAccess FakeAccess = {
    [](Actor*) { return FakeLauncher::launcher; },
    [](ActorComponent*) { return FakeLauncher::left != 0; },
    [](ActorComponent*) {
        ++FakeLauncher::launches;
        // The count is unsigned, so a launch at 0 would wrap to 4294967295. The caller has to ask
        // the entry above whether a child is left before launching one.
        --FakeLauncher::left;
    },
    [](ActorComponent*) {
        ++FakeLauncher::launchAlls;
        FakeLauncher::left = 0;
    },
    nullptr,
};

// A test edits m_tpl first, then calls make() to build a dispenser from it, then drives it with
// punchIt() and frame(). The hero, the game manager and the recorded rewards last for the whole
// test, while the actor is replaced on each make().
class DispenserTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        // The base fixture's manager is destroyed before the recording one is constructed, so the
        // two never exist together. m_game owns the new one; m_rewards is a plain pointer to the
        // same object for reading its list.
        m_game.reset();
        m_rewards = new RewardsGameManager();
        m_game.reset(m_rewards);
        // The replacement manager starts without the base fixture's players. Unless the hero is
        // added again, his punches would not count as a player's.
        m_game->addPlayerActor(m_hero->getRef());
        m_hero->registerEvent(EventHitSuccessful::GetClassCRCStatic(), &m_heroListener);
        m_hero->registerEvent(Bor_EventPowerUp::GetClassCRCStatic(), &m_heroListener);
        // Fixes the shared random sequence, so the shuffle of the angles gives the same order on
        // each run.
        Seeder::resetShared(0);
        m_tpl.m_idleAnim = StringID("idle");
        m_tpl.m_reactAnim = StringID("react");
        m_tpl.m_dispenseAnim = StringID("dispense");
        m_tpl.m_emptyAnim = StringID("empty");
        m_tpl.m_emptiedAnim = StringID("emptied");
        m_tpl.m_cooldownDuration = 0.5f;
        m_tpl.m_goodsEvent = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
        // The access table is global. It is remembered here, before a test can install another,
        // and put back in TearDown so that the fake does not leak into later tests.
        m_saved = Bor_ChildLaunchAccess::get();
    }
    void TearDown() override {
        // The actor goes while the base fixture's world still stands, and before the launcher
        // access it was built with is swapped back.
        delete m_actor;
        m_actor = nullptr;
        Bor_ChildLaunchAccess::install(m_saved);
        CreatureFixture::TearDown();
    }
    // Throws away the previous actor and builds a new one at (3, 1), turned by angle. The pointers
    // m_anim, m_phantom and m_d are replaced with it, so a reference kept from an earlier call is
    // dead. Changes to m_tpl are meant to be made before this call.
    D& make(f32 angle = 0.f) {
        delete m_actor;
        m_actor = new Actor();
        m_actor->setPos(Vec3d(3.f, 1.f, 0.f));
        m_actor->setAngle(angle);
        m_anim = new RecordingAnimated();
        // The input has to exist on the animated component for the dispenser to have somewhere to
        // write its hit rate. It is added before the dispenser is loaded, and a test later reads
        // it at index 0.
        m_anim->getInputs().push_back(Input(D::HitRateInput, InputType_F32));
        m_actor->addComponent(m_anim);
        m_phantom = new PhantomComponent();
        m_actor->addComponent(m_phantom);
        m_d = zoktest::addLoadedComponent<D>(*m_actor, m_tpl);
        m_d->Update(0.f); // started: idle
        return *m_d;
    }
    // A punch of the hero (or of from); true when the hero heard of a success.
    bool punchIt(u32 level = 0, i32 type = 0, const Actor* from = nullptr) {
        const u32 before = m_heroListener.successes;
        PunchStim p = punch(from ? from : m_hero, level, Vec2d(1.f, 0.f), type);
        m_actor->onEvent(&p);
        return m_heroListener.successes > before;
    }
    // The flag is set before the Update that reads it, and it keeps its value until the next call.
    // It needs m_anim, so it can't be used in a test that builds its actor without make().
    void frame(f32 dt, bool animEnded) {
        m_anim->finished = animEnded;
        m_d->Update(dt);
    }
    // A StringID is compared, not read back as text, so the log is matched against the five names
    // SetUp gives to the template. An id outside them is left out of the result without a sign.
    std::string played() const {
        std::string out;
        for (const StringID& id : m_anim->log)
            for (const char* n : {"idle", "react", "dispense", "empty", "emptied"})
                if (id == StringID(n))
                    out += (out.empty() ? "" : " ") + std::string(n);
        return out;
    }

    T m_tpl;
    RewardsGameManager* m_rewards = nullptr;
    Actor* m_actor = nullptr;
    RecordingAnimated* m_anim = nullptr;
    PhantomComponent* m_phantom = nullptr;
    D* m_d = nullptr;
    Listener m_heroListener;
    const Bor_ChildLaunchAccess* m_saved = nullptr;
};

// A strong punch is one of hit level 2 or of type 6, and it hands out all that is left. A count of
// 0 in the template means unlimited, where "all" has no meaning, so even a strong punch gives one.
// When the last good leaves, the state goes straight to Emptying within the punch itself.
TEST_F(DispenserTest, GoodsByNormalAndStrongPunches) {
    const struct {
        const char* name;
        u32 goods;
        u32 level;
        i32 type;
        u32 handed;
        u32 left;
        D::State_t state;
    } rows[] = {
        {"unlimited, a strong punch: one good", 0, 2, 0, 1, D::Unlimited, D::State_Dispensed},
        {"3 goods, a normal punch: one", 3, 1, 0, 1, 2, D::State_Dispensed},
        {"3 goods, hit level 2: all three", 3, 2, 0, 3, 0, D::State_Emptying},
        {"3 goods, punch type 6: all three", 3, 0, 6, 3, 0, D::State_Emptying},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_goodsCount = row.goods;
        make();
        // The manager outlives the actor, so the rewards of the previous row must be dropped
        // before this row's are counted.
        m_rewards->rewards.clear();
        EXPECT_TRUE(punchIt(row.level, row.type));
        EXPECT_EQ(m_rewards->rewards.size(), row.handed);
        EXPECT_EQ(m_d->getGoodsLeft(), row.left);
        EXPECT_EQ(m_d->getState(), row.state);
    }
}

TEST_F(DispenserTest, ThreeGoodsOneAtATimeThroughTheCooldownToEmptied) {
    m_tpl.m_goodsCount = 3;
    make();
    EXPECT_EQ(played(), "idle");
    EXPECT_TRUE(punchIt());
    EXPECT_EQ(m_d->getState(), D::State_Dispensed);
    EXPECT_EQ(m_anim->restarts, 1u) << "the dispense animation from its start";
    EXPECT_FALSE(punchIt()) << "the cool-down refuses it, unanswered";
    EXPECT_EQ(m_d->getGoodsLeft(), 2u);
    // Exactly the length of the cool-down set in SetUp. The animation is held unfinished to show
    // that the two end independently of each other.
    frame(0.5f, false);
    EXPECT_EQ(m_d->getState(), D::State_Dispensed) << "the animation goes on";
    EXPECT_TRUE(punchIt()) << "after the cool-down, whether or not the animation ended";
    // One frame does two things: it uses up the cool-down begun by the second punch, and it lets
    // the finished animation bring the state back to Idle for the third.
    frame(0.5f, true);
    EXPECT_EQ(m_d->getState(), D::State_Idle);
    EXPECT_TRUE(punchIt());
    EXPECT_EQ(m_d->getGoodsLeft(), 0u);
    EXPECT_EQ(m_d->getState(), D::State_Emptying);
    // Both are switched off as soon as emptying begins, not when its animation ends.
    EXPECT_EQ(m_phantom->isDisabled(), 1) << "stims stop reaching it";
    EXPECT_EQ(m_d->getSoftCollision().isDisabled(), 1);
    frame(0.1f, true);
    EXPECT_EQ(m_d->getState(), D::State_Emptied);
    EXPECT_EQ(played(), "idle dispense idle empty emptied") << "a dispense in state 3 stays in it; the last goes to 4";
    EXPECT_EQ(m_rewards->rewards.size(), 3u);
    EXPECT_FALSE(punchIt()) << "emptied";
}

TEST_F(DispenserTest, TheCooldownRunsOutAfterADispenseAnimationThatEndedFirst) {
    m_tpl.m_goodsCount = 3;
    m_tpl.m_cooldownDuration = 0.5f;
    make();
    EXPECT_TRUE(punchIt());
    frame(0.1f, true); // the animation ends at once: idle, 0.4 s of cool-down left
    EXPECT_EQ(m_d->getState(), D::State_Idle);
    EXPECT_FALSE(punchIt());
    // The cool-down keeps running in Idle: 0.1 s passed while dispensing, and these two frames add
    // 0.2 s each, which makes up the 0.5 s. If it ran in the Dispensed state alone, the punch
    // below would stay refused.
    frame(0.2f, true);
    frame(0.2f, true);
    EXPECT_TRUE(punchIt()) << "not refused for ever";
    EXPECT_EQ(m_d->getGoodsLeft(), 1u);
}

TEST_F(DispenserTest, AnEmptyDispenserInIdleEmptiesOnTheNextPunch) {
    m_tpl.m_useChildLauncher = 1;
    Bor_ChildLaunchAccess::install(&FakeAccess);
    FakeLauncher::launcher = reinterpret_cast<ActorComponent*>(&FakeLauncher::left); // any non-null
    // Two children: the normal punch launches one and leaves 1, then the strong punch launches the
    // rest and leaves 0, which empties the dispenser.
    FakeLauncher::left = 2;
    FakeLauncher::launches = FakeLauncher::launchAlls = 0;
    make();
    EXPECT_TRUE(punchIt());
    EXPECT_EQ(FakeLauncher::launches, 1u);
    // One second is longer than the 0.5 s cool-down, and the ended animation brings the dispenser
    // back to Idle.
    frame(1.f, true);
    EXPECT_TRUE(punchIt(2));
    EXPECT_EQ(FakeLauncher::launchAlls, 1u) << "a strong punch launches every child";
    EXPECT_EQ(m_d->getState(), D::State_Emptying);
    EXPECT_TRUE(m_rewards->rewards.empty()) << "the children are the goods";

    // Emptied behind its back while idle: the next punch finds nothing.
    FakeLauncher::left = 1;
    // Built while a child is still there, so that it starts in Idle with goods. The count drops to
    // 0 afterwards, and the dispenser learns of it when the punch asks: no success is reported,
    // yet the state moves on to Emptying.
    make();
    FakeLauncher::left = 0;
    EXPECT_FALSE(punchIt());
    EXPECT_EQ(m_d->getState(), D::State_Emptying);
}

TEST_F(DispenserTest, TheRegistrationGivesItTheActorsRealLauncher) {
    ObjectFactory components;
    // Registering the component classes is also what makes the real access table available, which
    // the check below relies on. SetUp saved the earlier table, so TearDown undoes this.
    registerActorComponentsFactory_AI(components);
    const Bor_ChildLaunchAccess* access = Bor_ChildLaunchAccess::get();
    ASSERT_NE(access, nullptr);
    m_tpl.m_useChildLauncher = 1;
    delete m_actor;
    m_actor = new Actor();
    Bor_ChildLaunchComponent_Template launcherTpl;
    // The launcher is put on the actor before the dispenser, so it can already be found when the
    // dispenser is loaded and started.
    Bor_ChildLaunchComponent* launcher = zoktest::addLoadedComponent<Bor_ChildLaunchComponent>(*m_actor, launcherTpl);
    EXPECT_EQ(access->find(m_actor), launcher);
    EXPECT_EQ(access->find(m_hero), nullptr);
    m_d = zoktest::addLoadedComponent<D>(*m_actor, m_tpl);
    m_d->Update(0.f);
    // The goods count is still its default 0, which would mean unlimited without a launcher. With
    // one, the launcher's children decide, and it has none.
    EXPECT_FALSE(m_d->hasGoodsRemaining()) << "a launcher without children";
    EXPECT_FALSE(m_d->hasLowLifeGoodsRemaining());
    EXPECT_FALSE(punchIt());
    EXPECT_EQ(m_d->getState(), D::State_Emptying);
}

// Of the 4 goods, the first punch meets a player at 3 of 3 hit points and gives a Glet, leaving 3.
// At 1 of 3 the second gives the single Heart, leaving 2. The third finds him still wounded but no
// Heart left, so a Glet goes out and 1 remains. A Heart is thus taken from both counts.
TEST_F(DispenserTest, LowLifeGoodsGoFirstWhileAPlayerIsWounded) {
    m_tpl.m_lowLifeGoodsCount = 1;
    m_tpl.m_goodsCount = 4;
    m_tpl.m_cooldownDuration = 0.f;
    m_tpl.m_lowLifeGoodsEvent = Bor_EventSpawnRewardHeart::CreateNewObjectStatic();
    Bor_Player* player = m_rewards->getBorPlayer(0);
    ASSERT_NE(player, nullptr);
    player->setActive(1);
    player->m_maxHitPoints = 3;
    player->m_hitPoints = 3;
    make();
    EXPECT_TRUE(punchIt());
    EXPECT_EQ(m_rewards->rewards.back().crc, Bor_EventSpawnRewardGlet::GetClassCRCStatic()) << "not wounded";
    player->m_hitPoints = 1;
    frame(0.1f, true);
    EXPECT_TRUE(punchIt());
    EXPECT_EQ(m_rewards->rewards.back().crc, Bor_EventSpawnRewardHeart::GetClassCRCStatic());
    EXPECT_EQ(m_d->getLowLifeGoodsLeft(), 0u);
    frame(0.1f, true);
    EXPECT_TRUE(punchIt());
    EXPECT_EQ(m_rewards->rewards.back().crc, Bor_EventSpawnRewardGlet::GetClassCRCStatic()) << "none left";
    EXPECT_EQ(m_d->getGoodsLeft(), 1u) << "every good counts";
}

TEST_F(DispenserTest, TheAnglesAreShuffledOnceAndTakenInTurn) {
    m_tpl.m_cooldownDuration = 0.f;
    for (f32 a : {0.1f, 0.2f, 0.3f})
        m_tpl.m_angles.push_back(Angle(a));
    make();
    // From a fresh seeder: draws 1013904223 % 3 = 1, then the next % 2 = 0.
    ASSERT_EQ(m_d->getAngles().size(), 3u);
    // The shuffle works from the back. The first draw, 1, swaps entries 1 and 2 and gives 0.1,
    // 0.3, 0.2; the second, 0, swaps entries 0 and 1 and gives 0.3, 0.1, 0.2.
    EXPECT_FLOAT_EQ(m_d->getAngles()[0].ToRadians(), 0.3f);
    EXPECT_FLOAT_EQ(m_d->getAngles()[1].ToRadians(), 0.1f);
    EXPECT_FLOAT_EQ(m_d->getAngles()[2].ToRadians(), 0.2f);
    // The state after exactly two draws, with the product wrapping in 32 bits. Three angles need
    // two swaps, so a further draw while loading or starting would show up here.
    EXPECT_EQ(Seeder::getSharedSeeder().getState(), 1013904223u * 1664525u + 1013904223u);
    // Four punches for three angles: the fourth shows the index going back to the first angle
    // without a new shuffle.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(punchIt());
        frame(0.1f, true);
    }
    ASSERT_EQ(m_rewards->rewards.size(), 4u);
    const f32 expected[] = {0.3f, 0.1f, 0.2f, 0.3f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The axis is straight up turned by the angle, (-sin a, cos a). For 0.3 that is about
        // (-0.296, 0.955). The actor itself is not turned here, so nothing else adds to it.
        EXPECT_NEAR(m_rewards->rewards[i].axis.x, -std::sin(expected[i]), 1e-5f);
        EXPECT_NEAR(m_rewards->rewards[i].axis.y, std::cos(expected[i]), 1e-5f);
    }
}

// At a quarter turn the cosine is 0 and the sine 1, so the offset (1, 2) becomes (-2, 1). Added to
// the actor's (3, 1) this gives (1, 2), and the depth of 0.5 is not turned. With no angles in the
// template, the axis is the actor's own up direction, now (-1, 0).
TEST_F(DispenserTest, ARewardLeavesFromTheTurnedOffsetUpTheTurnedActor) {
    m_tpl.m_spawnOffset = Vec3d(1.f, 2.f, 0.5f);
    make(MTH_PI / 2.f);
    EXPECT_TRUE(punchIt());
    ASSERT_EQ(m_rewards->rewards.size(), 1u);
    const RewardsGameManager::Request& r = m_rewards->rewards[0];
    EXPECT_NEAR(r.pos.x, 3.f - 2.f, 1e-5f) << "x' = x cos - y sin";
    EXPECT_NEAR(r.pos.y, 1.f + 1.f, 1e-5f) << "y' = x sin + y cos";
    EXPECT_FLOAT_EQ(r.pos.z, 0.5f);
    EXPECT_NEAR(r.axis.x, -1.f, 1e-5f);
    EXPECT_NEAR(r.axis.y, 0.f, 1e-5f);
    EXPECT_FLOAT_EQ(r.angle, MTH_PI / 2.f);
    EXPECT_EQ(r.earner, m_hero->getRef());
}

TEST_F(DispenserTest, QuickDispensesRaiseTheHitRateInputWhichFallsOverItsWindow) {
    m_tpl.m_cooldownDuration = 0.f;
    m_tpl.m_hitRateWindow = 1.f;
    make();
    EXPECT_TRUE(punchIt());
    EXPECT_EQ(m_d->getHitRateInput(), 0.f) << "after a quiet spell";
    frame(0.5f, true); // back to idle, the timer at 0.5
    // This dispense comes 0.5 s after the last one, inside the window of 1 s, so the input jumps
    // to 1. From there it falls in a straight line: 0.25 s later it is 1 - 0.25 / 1 = 0.75, and
    // the long frame after that stops it at 0 and not below.
    EXPECT_TRUE(punchIt());
    EXPECT_EQ(m_d->getHitRateInput(), 1.f);
    frame(0.25f, false);
    EXPECT_FLOAT_EQ(m_d->getHitRateInput(), 0.75f);
    // Copies the value into the input of the animated component, the one make() added.
    m_d->updateAnimInput();
    EXPECT_FLOAT_EQ(m_anim->getInputs()[0].getF32(), 0.75f);
    frame(2.f, false);
    EXPECT_EQ(m_d->getHitRateInput(), 0.f);

    // A window of no length leaves the input at 0, never a division by it.
    m_tpl.m_hitRateWindow = 0.f;
    make();
    EXPECT_TRUE(punchIt());
    frame(0.f, true);
    EXPECT_TRUE(punchIt());
    frame(0.1f, false);
    EXPECT_EQ(m_d->getHitRateInput(), 0.f);
}

// A state that was waiting on an animation is settled when a checkpoint is loaded: Dispensed and
// Reacting go back to Idle, and Emptying goes on to Emptied. A number outside the states becomes
// Idle, so a bad value can't leave the dispenser stuck.
TEST_F(DispenserTest, GoodsLeftAndStateThroughACheckpoint) {
    const struct {
        const char* name;
        i32 saved;
        D::State_t loaded;
    } rows[] = {
        {"dispensed: idle", 3, D::State_Idle},         {"emptying: emptied", 4, D::State_Emptied},
        {"emptied stays", 5, D::State_Emptied},        {"reacting: idle", 2, D::State_Idle},
        {"not started stays", 0, D::State_NotStarted}, {"outside the states: idle", 9, D::State_Idle},
        {"negative: idle", -1, D::State_Idle},
    };
    m_tpl.m_goodsCount = 3;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        make();
        testsupport::Bytes saved;
        // The record holds the goods left, then the state, each as a big-endian 32-bit number. The
        // 2 differs from the template's 3, so the count checked below must have come from the
        // record.
        testsupport::putBE32(saved, 2);
        testsupport::putBE32(saved, u32(row.saved));
        ASSERT_FALSE(testsupport::readRecord(*m_d, saved, ESerializeFlag_CheckpointRead).failed);
        m_d->onCheckpointLoaded();
        EXPECT_EQ(m_d->getGoodsLeft(), 2u);
        EXPECT_EQ(m_d->getState(), row.loaded);
    }
    // Written back in the same order; nothing in scene data.
    make();
    EXPECT_TRUE(punchIt());
    testsupport::Bytes expected;
    // One punch takes the goods from 3 to 2 and the state to 3. The state is written as it stands;
    // it is settled on loading, not on saving.
    testsupport::putBE32(expected, 2);
    testsupport::putBE32(expected, 3);
    EXPECT_EQ(testsupport::writeRecord(*m_d, ESerializeFlag_CheckpointWrite), expected);
    EXPECT_TRUE(testsupport::writeRecord(*m_d, ESerializeFlag_DataWrite).empty());
}

TEST_F(DispenserTest, WhoMayCauseADispense) {
    Actor* enemy = other(CreatureFaction);
    make();
    EXPECT_FALSE(punchIt(0, 0, enemy)) << "no player";
    // punchIt() listens to the hero alone and would say false for an enemy in any case. The empty
    // list is what proves that nothing was handed out.
    EXPECT_TRUE(m_rewards->rewards.empty());
    m_tpl.m_allowNonPlayers = 1;
    make();
    // Sent by hand and judged by the dispense count, since the success of an enemy's punch does
    // not reach the hero's listener.
    PunchStim p = punch(enemy);
    m_actor->onEvent(&p);
    EXPECT_EQ(m_d->getDispenseCount(), 1u);

    // On a trigger instead of a punch.
    m_tpl.m_allowNonPlayers = 0;
    m_tpl.m_dispenseOnPunch = 0;
    make();
    EXPECT_FALSE(punchIt()) << "punches are not heard";
    EventTrigger trigger;
    // Non-players are barred again, so the trigger has to name a player as its activator to cause
    // a dispense.
    trigger.setActivator(m_hero->getRef());
    m_actor->onEvent(&trigger);
    EXPECT_EQ(m_d->getDispenseCount(), 1u);
}

TEST_F(DispenserTest, GoodsOfNoKnownKindHandOutNothingAndSaySo) {
    m_tpl.m_goodsCount = 3;
    delete m_tpl.m_goodsEvent;
    // An event that is neither a reward nor a power-up. The dispenser must find this out before it
    // counts a good or answers the puncher, so count, state and success all stay untouched.
    m_tpl.m_goodsEvent = EventDead::CreateNewObjectStatic();
    make();
    EXPECT_FALSE(punchIt()) << "no success for nothing";
    EXPECT_EQ(m_d->getGoodsLeft(), 3u) << "nothing counted";
    EXPECT_EQ(m_d->getState(), D::State_Idle);
    EXPECT_FALSE(punchIt(2)) << "a strong punch neither";
    EXPECT_EQ(m_d->getGoodsLeft(), 3u);

    delete m_tpl.m_goodsEvent;
    m_tpl.m_goodsEvent = nullptr;
    make();
    EXPECT_FALSE(punchIt());

    // A power-up goes to the puncher.
    m_tpl.m_goodsCount = 0;
    m_tpl.m_goodsEvent = Bor_EventPowerUp::CreateNewObjectStatic();
    make();
    EXPECT_TRUE(punchIt());
    EXPECT_EQ(m_heroListener.powerUps, 1u);
    EXPECT_EQ(m_d->getGoodsLeft(), D::Unlimited);
}

// The actor is built by hand because make() would add an animated component. With no animation to
// wait for, the next Update takes Emptying to Emptied at once.
TEST_F(DispenserTest, WithoutAnAnimatedComponentItsStatesStillAdvance) {
    m_tpl.m_goodsCount = 1;
    delete m_actor;
    m_actor = new Actor();
    m_d = zoktest::addLoadedComponent<D>(*m_actor, m_tpl);
    m_d->Update(0.f);
    PunchStim p = punch(m_hero);
    m_actor->onEvent(&p);
    EXPECT_EQ(m_d->getState(), D::State_Emptying);
    m_d->Update(0.1f);
    EXPECT_EQ(m_d->getState(), D::State_Emptied);
}

// The template as the game loads it.
class DispenserTemplateTest : public gametemplates::GameTemplateDatabaseFixture {
protected:
    void SetUp() override {
        GameTemplateDatabaseFixture::SetUp();
        // The template carries its goods as event objects that are created by class while it is
        // read, so their classes must be registered before a load.
        registerEvents(m_actors.getEventsFactory());
    }
    const T* load(const char* file, const std::vector<u8>& bytes) {
        return GameTemplateDatabaseFixture::load<T>(file, bytes);
    }
    // The flags that default to 1 are written as 0 and those that default to 0 as 1, so a field
    // skipped by the reader or the writer would be noticed. The floats are exact in binary, which
    // lets the test compare them with plain equality.
    static T* written() {
        T* t = T::CreateNewObjectStatic();
        t->m_goodsCount = 3;
        t->m_lowLifeGoodsCount = 1;
        t->m_keptFactor = 2.5f;
        t->m_cooldownDuration = 0.75f;
        t->m_hitRateWindow = 1.5f;
        t->m_spawnOffset = Vec3d(1.f, 2.f, 3.f);
        // The damaged-data test finds the angle count by looking for a 2 followed by the bits of
        // this 0.5. A change to the number of angles or to the first one must be made there as
        // well.
        t->m_angles.push_back(Angle(0.5f));
        t->m_angles.push_back(Angle(-0.5f));
        t->m_useChildLauncher = 1;
        t->m_idleAnim = StringID("idle");
        t->m_reactToPlayers = 1;
        t->m_reactRumble = StringID("rumble");
        t->m_reactAnim = StringID("react");
        t->m_dispenseAnim = StringID("dispense");
        t->m_emptyAnim = StringID("empty");
        t->m_emptiedAnim = StringID("emptied");
        Bor_EventSpawnRewardGlet* goods = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
        goods->m_numRewards = 4;
        t->m_goodsEvent = goods;
        t->m_lowLifeGoodsEvent = Bor_EventSpawnRewardHeart::CreateNewObjectStatic();
        t->m_disableSoftCollision = 0;
        t->m_softCollision.m_radius = 2.f;
        t->m_dispenseOnPunch = 0;
        t->m_allowNonPlayers = 1;
        t->m_disableActorWhenEmptied = 1;
        return t;
    }
    ActorsManager m_actors;
};

TEST_F(DispenserTemplateTest, ItLoadsWhatOurWriterWroteWithItsDefaults) {
    const T defaults;
    EXPECT_EQ(defaults.m_goodsCount, 0u);
    EXPECT_EQ(defaults.m_lowLifeGoodsCount, 0u);
    EXPECT_EQ(defaults.m_keptFactor, 1.f);
    EXPECT_EQ(defaults.m_cooldownDuration, 0.f);
    EXPECT_EQ(defaults.m_hitRateWindow, 0.f);
    EXPECT_TRUE(defaults.m_angles.empty());
    EXPECT_EQ(defaults.m_useChildLauncher, 0);
    EXPECT_EQ(defaults.m_reactToPlayers, 0);
    EXPECT_EQ(defaults.m_goodsEvent, nullptr);
    EXPECT_EQ(defaults.m_disableSoftCollision, 1);
    EXPECT_EQ(defaults.m_dispenseOnPunch, 1);
    EXPECT_EQ(defaults.m_allowNonPlayers, 0);
    EXPECT_EQ(defaults.m_disableActorWhenEmptied, 0);
    // Pins the input's id as a number, so a change to the input's name fails here.
    EXPECT_EQ(D::HitRateInput.getId(), 0xC747E3EDu);

    const T* back = load("world/objects/dispenser.act", gametest::templateBytes(written()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_goodsCount, 3u);
    EXPECT_EQ(back->m_lowLifeGoodsCount, 1u);
    EXPECT_EQ(back->m_keptFactor, 2.5f);
    EXPECT_EQ(back->m_cooldownDuration, 0.75f);
    EXPECT_EQ(back->m_hitRateWindow, 1.5f);
    EXPECT_EQ(back->m_spawnOffset, Vec3d(1.f, 2.f, 3.f));
    ASSERT_EQ(back->m_angles.size(), 2u);
    // The second angle is checked because its sign differs from the first, which also shows that
    // the order is kept.
    EXPECT_EQ(back->m_angles[1].ToRadians(), -0.5f);
    EXPECT_EQ(back->m_useChildLauncher, 1);
    EXPECT_EQ(back->m_idleAnim, StringID("idle"));
    EXPECT_EQ(back->m_reactToPlayers, 1);
    EXPECT_EQ(back->m_reactRumble, StringID("rumble"));
    EXPECT_EQ(back->m_reactAnim, StringID("react"));
    EXPECT_EQ(back->m_dispenseAnim, StringID("dispense"));
    EXPECT_EQ(back->m_emptyAnim, StringID("empty"));
    EXPECT_EQ(back->m_emptiedAnim, StringID("emptied"));
    // The field is a pointer to a base event, so the cast shows that the class came back as well
    // as the data.
    const Bor_EventSpawnRewardGlet* goods = DynamicCast<Bor_EventSpawnRewardGlet>(back->m_goodsEvent);
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->m_numRewards, 4u);
    EXPECT_NE(DynamicCast<Bor_EventSpawnRewardHeart>(back->m_lowLifeGoodsEvent), nullptr);
    EXPECT_EQ(back->m_disableSoftCollision, 0);
    EXPECT_EQ(back->m_softCollision.m_radius, 2.f);
    EXPECT_EQ(back->m_dispenseOnPunch, 0);
    EXPECT_EQ(back->m_allowNonPlayers, 1);
    EXPECT_EQ(back->m_disableActorWhenEmptied, 1);
    EXPECT_EQ(LoadFailureLog::getCount(), 0u);
}

TEST_F(DispenserTemplateTest, DamagedDataFailsItsLoadNamingTheFile) {
    const std::vector<u8> bytes = gametest::templateBytes(written());
    std::vector<u8> unknown = bytes;
    // Alters the Heart's class id inside the bytes, leaving the rest as it was. The assertion
    // makes sure the id was found, since otherwise the load below would be given sound data.
    ASSERT_TRUE(gametest::renameClass(unknown, Bor_EventSpawnRewardHeart::GetClassCRCStatic()));
    expectLoadFails("world/objects/unknown_goods.act", unknown, ReadFailureCause::UnknownClass);
    // The angle count: 2 right before the first angle's bits.
    std::vector<u8> tooMany = bytes;
    const u32 firstAngle = 0x3F000000u; // 0.5f
    size_t countAt = 0;
    // Moves one byte at a time, so nothing is assumed about alignment, and stops at the first
    // match. A countAt of 0 stands for not found, which the assertion after the loop checks.
    for (size_t i = 4; i + 4 <= bytes.size() && !countAt; ++i)
        if (testsupport::be32At(bytes, i) == firstAngle && testsupport::be32At(bytes, i - 4) == 2u)
            countAt = i - 4;
    ASSERT_NE(countAt, 0u);
    // The count is big-endian, so this changes its highest byte: 2 becomes 0x40000002, or
    // 1073741826 angles, far more than the remaining bytes could hold. The load must refuse the
    // count itself.
    tooMany[countAt] = 0x40;
    expectLoadFails("world/objects/many_angles.act", tooMany, ReadFailureCause::BadCount);
    // Different amounts are cut from the end, so the data runs out at different places in the
    // read. The bytes must be at least as long as the largest cut, 100, or the range would end
    // before it begins.
    for (size_t cut : {size_t(4), size_t(12), size_t(30), size_t(64), size_t(100)})
        expectLoadFails(("world/objects/cut" + std::to_string(cut) + ".act").c_str(),
                        std::vector<u8>(bytes.begin(), bytes.end() - cut), ReadFailureCause::None);
}

} // namespace
} // namespace dispensertest
