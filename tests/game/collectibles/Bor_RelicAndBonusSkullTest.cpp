// Relics and the bonus skull on the program's road: a relic taken through
// its trigger's pick-up is recorded in the level's mask and goes, and stays
// gone at every reset; one taken after the checkpoint comes back; a chest's
// relic rises from its initial position and is takeable only from the end
// of its rise; relics 4 and 31 stay gone through a checkpoint's reload
// while 32 and -1, which the record cannot hold, are named at load and come
// back; indices that wrap. The skull's size and
// alpha through its pulse, its end and rest place on a 640 x 448 screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CollectiblesRoadTestSupport.h"
#include "core/archive/ArchiveMemory.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "game/collectibles/Bor_AIBonusSkullBehavior.h"
#include "game/collectibles/Bor_AIRelicBehavior.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "support/Bytes.h"

namespace collectibletest {
namespace {

using testsupport::readFailureOf;

class Bor_RelicTest : public CollectiblesRoadFixture {
protected:
    Actor* relic(i32 index, const Vec3d& at = Vec3d(2.f, 0.f, 0.f)) {
        auto* tpl = Bor_AIRelicBehavior_Template::CreateNewObjectStatic();
        tpl->setName(StringID("relic"));
        tpl->m_relicIndex = index;
        return mindActor(tpl, at, [this](Actor& a) { zoktest::addLoadedComponent<TriggerComponent>(a, m_triggerTpl); });
    }
    static void pick(Actor* a, Actor* by) {
        Bor_EventRewardPickedUp picked;
        picked.m_activator = by->getRef();
        a->onEvent(&picked);
    }
    static void revert(Actor* a) {
        EventRevertToLastCheckpoint revert;
        behaviorOf<Bor_AIRelicBehavior>(a)->onEvent(&revert);
    }
    TriggerComponent_Template m_triggerTpl;
};

TEST_F(Bor_RelicTest, ItsTemplateReadsItsIndexFromTheRecordAndRoundTrips) {
    // By hand: the behaviour name, then the index.
    std::vector<u8> bytes;
    testsupport::putBE32(bytes, StringID("relic").getId());
    testsupport::putBE32(bytes, 12);
    Bor_AIRelicBehavior_Template read;
    EXPECT_EQ(readFailureOf(read, bytes).cause, ReadFailureCause::None);
    EXPECT_EQ(read.m_relicIndex, 12);
    EXPECT_EQ(Bor_AIRelicBehavior_Template().m_relicIndex, -1);
    Bor_AIRelicBehavior_Template again;
    EXPECT_EQ(readFailureOf(again, testsupport::writeRecord(read)).cause, ReadFailureCause::None);
    EXPECT_EQ(again.m_relicIndex, 12);
    // Cut short: the load fails.
    bytes.pop_back();
    EXPECT_NE(readFailureOf(again, bytes).cause, ReadFailureCause::None);
}

TEST_F(Bor_RelicTest, ATakenRelicIsRecordedGoesAndStaysGoneAtEveryReset) {
    Actor* hero = place<Actor>(Vec3d(0.f, 0.f, 0.f));
    Actor* a = relic(3);
    Bor_AIRelicBehavior* r = behaviorOf<Bor_AIRelicBehavior>(a);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getState(), Bor_AIRelicBehavior::State_Stand);
    TriggerComponent* trigger = a->GetComponent<TriggerComponent>();
    EXPECT_FALSE(trigger->isPaused()) << "a standing relic can be taken";
    EXPECT_EQ(m_manager->getCurrentRelicFoundMask(), 0u);

    pick(a, hero);
    EXPECT_EQ(r->getState(), Bor_AIRelicBehavior::State_Taken);
    EXPECT_TRUE(trigger->isPaused());
    EXPECT_EQ(m_manager->getCurrentRelicFoundMask(), u64(1) << 3);
    step(a);
    EXPECT_EQ(r->getState(), Bor_AIRelicBehavior::State_Gone);
    EXPECT_FALSE(a->isEnabled());

    revert(a);
    EXPECT_EQ(r->getState(), Bor_AIRelicBehavior::State_Gone) << "a recorded relic never comes back";
    EXPECT_FALSE(a->isEnabled());
    // A second load of the level's relic (a reload) finds it recorded.
    Actor* reloaded = relic(3);
    EXPECT_EQ(behaviorOf<Bor_AIRelicBehavior>(reloaded)->getState(), Bor_AIRelicBehavior::State_Gone);
    EXPECT_FALSE(reloaded->isEnabled());
}

TEST_F(Bor_RelicTest, ARelicTakenAfterTheCheckpointComesBackToStand) {
    Actor* hero = place<Actor>(Vec3d(0.f, 0.f, 0.f));
    Actor* a = relic(5);
    Bor_AIRelicBehavior* r = behaviorOf<Bor_AIRelicBehavior>(a);
    pick(a, hero);
    step(a);
    ASSERT_EQ(r->getState(), Bor_AIRelicBehavior::State_Gone);
    // The checkpoint's level state, saved before the pick, holds no bit.
    m_manager->setIsRelicTaken(a, 5, 0);
    revert(a);
    EXPECT_EQ(r->getState(), Bor_AIRelicBehavior::State_Stand);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(a->GetComponent<TriggerComponent>()->isPaused());
}

TEST_F(Bor_RelicTest, AChestsRelicRisesFromItsInitialPositionAndIsTakeableOnlyAtTheEndOfItsRise) {
    Actor* a = relic(-1, Vec3d(9.f, 9.f, 0.f));
    Bor_AIRelicBehavior* r = behaviorOf<Bor_AIRelicBehavior>(a);
    // As the chest does it: index, initial position, appearing, reset.
    r->setRelicIndex(7);
    a->setWorldInitialPos(Vec3d(4.f, 1.5f, 0.f));
    r->setAppearing(1);
    r->resetState();
    EXPECT_EQ(r->getRelicIndex(), 7);
    EXPECT_EQ(r->getState(), Bor_AIRelicBehavior::State_Rising);
    EXPECT_FLOAT_EQ(a->getPos().x, 4.f);
    EXPECT_FLOAT_EQ(a->getPos().y, 1.5f);
    EXPECT_TRUE(a->GetComponent<TriggerComponent>()->isPaused()) << "not takeable while it rises";

    AnimGameplayEvent other;
    other.m_name = StringID("MRK_Other");
    a->onEvent(&other);
    EXPECT_EQ(r->getState(), Bor_AIRelicBehavior::State_Rising);
    AnimGameplayEvent end;
    end.m_name = StringID(Bor_AIRelicBehavior::EndOfAppearanceMarker);
    a->onEvent(&end);
    EXPECT_EQ(r->getState(), Bor_AIRelicBehavior::State_Stand);
    EXPECT_FALSE(a->GetComponent<TriggerComponent>()->isPaused());

    Actor* hero = place<Actor>(Vec3d(0.f, 0.f, 0.f));
    pick(a, hero);
    EXPECT_EQ(m_manager->getCurrentRelicFoundMask(), u64(1) << 7) << "recorded with the chest's index";
}

// The data errors named while a test runs: the object and the text.
struct DataErrorLog {
    struct Entry {
        const Pickable* object;
        std::string text;
    };
    static std::vector<Entry>& entries() {
        static std::vector<Entry> e;
        return e;
    }
    static void sink(const Pickable& object, const String& text) {
        entries().push_back({&object, String8(text.cStr()).cStr()});
    }
    DataErrorLog() {
        entries().clear();
        Pickable::setDataErrorSink(&sink);
    }
    ~DataErrorLog() {
        Pickable::setDataErrorSink(nullptr);
        entries().clear();
    }
    static const Entry* of(const Pickable* object) {
        for (const Entry& e : entries())
            if (e.object == object)
                return &e;
        return nullptr;
    }
};

// The relic tests bit index & 63 of the mask and the level's record, the
// scene's saved word, holds bits 0 to 31: the two agree on those. A relic
// of another bit (32, or the default -1, bit 63) is named as a data error
// at its load, with its index, and behaves as a relic never recorded: taken,
// it goes, and the checkpoint's reload brings it back, as does the level's
// next load; relics 4 and 31 stay gone through both.
TEST_F(Bor_RelicTest, RelicsTheRecordHoldsStayGoneThroughAReloadOthersAreNamedAtLoadAndComeBack) {
    struct Row {
        const char* name;
        i32 index;
        bool recorded;
        const char* named; // the index in the data error's text, null when none
    };
    const Row rows[] = {
        {"index 4", 4, true, nullptr},
        {"index 31, the record's last bit", 31, true, nullptr},
        {"index 32, past the record", 32, false, "relic index 32:"},
        {"index -1, bit 63", -1, false, "relic index -1:"},
    };
    DataErrorLog errors;
    Actor* hero = place<Actor>(Vec3d(0.f, 0.f, 0.f));
    std::vector<Actor*> relics;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Actor* a = relic(row.index);
        relics.push_back(a);
        const DataErrorLog::Entry* named = DataErrorLog::of(a);
        if (row.named) {
            ASSERT_NE(named, nullptr) << "named at its load";
            EXPECT_EQ(named->text.rfind(row.named, 0), 0u) << named->text;
        } else {
            EXPECT_EQ(named, nullptr);
        }
        EXPECT_FALSE(a->hasDataError()) << "the relic keeps working";
        ASSERT_EQ(behaviorOf<Bor_AIRelicBehavior>(a)->getState(), Bor_AIRelicBehavior::State_Stand);
        pick(a, hero);
        step(a);
        EXPECT_EQ(behaviorOf<Bor_AIRelicBehavior>(a)->getState(), Bor_AIRelicBehavior::State_Gone);
    }
    EXPECT_EQ(errors.entries().size(), 2u);
    const u64 held = (u64(1) << 4) | (u64(1) << 31);
    EXPECT_EQ(m_manager->getCurrentRelicFoundMask(), held) << "only the bits the record holds";

    // A checkpoint after the picks, then its reload.
    m_manager->saveCheckpointLevelState();
    m_manager->loadCheckpointLevelState();
    EXPECT_EQ(m_manager->getCurrentRelicFoundMask(), held);
    for (u32 i = 0; i < relics.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        revert(relics[i]);
        EXPECT_EQ(behaviorOf<Bor_AIRelicBehavior>(relics[i])->getState(),
                  rows[i].recorded ? Bor_AIRelicBehavior::State_Gone : Bor_AIRelicBehavior::State_Stand);
        EXPECT_EQ(relics[i]->isEnabled() != 0, !rows[i].recorded);
    }
    // The level's next load of the same relics.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Actor* again = relic(row.index);
        EXPECT_EQ(behaviorOf<Bor_AIRelicBehavior>(again)->getState(),
                  row.recorded ? Bor_AIRelicBehavior::State_Gone : Bor_AIRelicBehavior::State_Stand);
    }
    EXPECT_EQ(errors.entries().size(), 4u) << "named again at each load";
}

// The index goes to the mask as an 8-bit value and the relic tests bit
// index & 63: an index beyond 63 wraps onto the record's bits, and clearing
// a bit the record cannot hold changes nothing.
TEST_F(Bor_RelicTest, IndicesWrapOntoTheMasksSixtyFourBitsWithoutAShiftPastTheMask) {
    struct Row {
        const char* name;
        i32 index;
        u32 bit;
        u64 recorded;
    };
    const Row rows[] = {
        {"index 0", 0, 0, 1},
        {"index 44", 44, 44, 0},
        {"index 64 wraps to bit 0", 64, 0, 1},
        {"index 300 wraps to bit 44", 300, 44, 0},
    };
    Actor* hero = place<Actor>(Vec3d(0.f, 0.f, 0.f));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Bor_AIRelicBehavior::maskBit(row.index), row.bit);
        EXPECT_EQ(Bor_AIRelicBehavior::isRecordable(row.index), row.recorded != 0);
        Actor* a = relic(row.index);
        pick(a, hero);
        step(a);
        EXPECT_EQ(m_manager->getCurrentRelicFoundMask(), row.recorded);
        m_manager->setIsRelicTaken(a, u32(row.index), 0);
        EXPECT_EQ(m_manager->getCurrentRelicFoundMask(), 0u);
    }
}

class Bor_BonusSkullTest : public CollectiblesRoadFixture {
protected:
    void SetUp() override {
        CollectiblesRoadFixture::SetUp();
        m_renderer.emplace(testsupport::StartupManagers::Renderer);
        ASSERT_NE(GFXAdapter::instance(), nullptr);
        GFXAdapter::instance()->setResolution(640, 448);
        auto* tpl = Bor_AIBonusSkullBehavior_Template::CreateNewObjectStatic();
        tpl->setName(StringID("skull"));
        m_skull = mindActor(tpl, Vec3d(0.f, 0.f, 0.f), [this](Actor& a) {
            m_anim = addAnim(a, {"e1Presence", "e2Presence", "e3Presence", "e4Presence"});
        });
        m_behavior = behaviorOf<Bor_AIBonusSkullBehavior>(m_skull);
        ASSERT_NE(m_behavior, nullptr);
    }
    void TearDown() override {
        CollectiblesRoadFixture::TearDown();
        m_renderer.reset();
    }
    f32 input(const char* name) const {
        const i32 i = m_anim->findInputIndex(StringID(name));
        return i < 0 ? -1.f : m_anim->getInputs()[u32(i)].getF32();
    }
    void show() {
        Bor_EventShowUI e;
        m_skull->onEvent(&e);
    }

    std::optional<testsupport::StartupManagers> m_renderer;
    Actor* m_skull = nullptr;
    FinishedAnim* m_anim = nullptr;
    Bor_AIBonusSkullBehavior* m_behavior = nullptr;
};

TEST_F(Bor_BonusSkullTest, ItRestsHiddenInTheTopRightCornerSizedFromTheSmallerScreenSide) {
    step(m_skull);
    EXPECT_EQ(m_behavior->getState(), Bor_AIBonusSkullBehavior::State_Hidden);
    EXPECT_EQ(m_anim->m_drawEnabled, 0);
    EXPECT_EQ(m_behavior->getCount(), 0u);
    // 0.33 x 448 = 147.84 pixels, half of it in from the top and right.
    EXPECT_NEAR(m_skull->getScale().x, 147.84f, 1e-3f);
    EXPECT_NEAR(m_skull->getPos().x, 640.f - 73.92f, 1e-3f);
    EXPECT_NEAR(m_skull->getPos().y, 73.92f, 1e-3f);
}

// Rise 1.5 s, hold 1 s, fall 1.5 s: the size goes from 0.33 to 0.5 of the
// smaller side and back while alpha goes to one half and back.
TEST_F(Bor_BonusSkullTest, ItsPulseGrowsHoldsAndShrinksWhileItFadesToHalfAlpha) {
    struct Row {
        const char* name;
        f32 t;
        f32 p;
        int over;
    };
    const Row rows[] = {
        {"start", 0.f, 0.f, 0},       {"half the rise", 0.75f, std::sin(MTH_PIBY2 * 0.5f), 0}, {"peak", 1.5f, 1.f, 0},
        {"in the hold", 2.f, 1.f, 0}, {"half the fall", 3.25f, std::sin(MTH_PIBY2 * 0.5f), 0}, {"over", 4.f, 0.f, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_behavior->updatePulse(row.t), row.over);
        EXPECT_NEAR(m_behavior->getCurrentSize(), 0.33f + row.p * (0.5f - 0.33f), 1e-5f);
        EXPECT_NEAR(m_anim->getColorFactor().getAlpha(), 1.f - 0.5f * row.p, 1e-5f);
    }
    // At the peak on 640 x 448: 224 pixels.
    m_behavior->updatePulse(1.5f);
    step(m_skull, 0.f);
    EXPECT_NEAR(m_skull->getScale().x, 224.f, 1e-3f);
}

TEST_F(Bor_BonusSkullTest, ShownItPulsesStaysClosesAndHidesAgain) {
    show();
    EXPECT_EQ(m_behavior->getState(), Bor_AIBonusSkullBehavior::State_Pulse);
    EXPECT_EQ(m_anim->m_drawEnabled, 1);
    EXPECT_EQ(m_behavior->getCount(), 1u);
    EXPECT_FLOAT_EQ(input("e1Presence"), 1.f);
    EXPECT_FLOAT_EQ(input("e2Presence"), 1.f);
    EXPECT_FLOAT_EQ(input("e3Presence"), 0.f);
    EXPECT_FLOAT_EQ(input("e4Presence"), 0.f);

    // A second show during the pulse does not restart its time.
    for (int i = 0; i < 60; ++i)
        step(m_skull, 0.05f);
    show();
    EXPECT_NEAR(m_behavior->getTimeInState(), 3.f, 1e-3f);
    for (int i = 0; i < 21; ++i)
        step(m_skull, 0.05f);
    EXPECT_EQ(m_behavior->getState(), Bor_AIBonusSkullBehavior::State_Shown) << "the pulse is over after 4 s";
    for (int i = 0; i < 201; ++i)
        step(m_skull, 0.05f);
    EXPECT_EQ(m_behavior->getState(), Bor_AIBonusSkullBehavior::State_Closing) << "10 s on show";
    step(m_skull, 0.05f);
    EXPECT_EQ(m_behavior->getState(), Bor_AIBonusSkullBehavior::State_Closing) << "while its animation plays";
    m_anim->m_finished = true;
    step(m_skull, 0.05f);
    EXPECT_EQ(m_behavior->getState(), Bor_AIBonusSkullBehavior::State_Hidden);
    EXPECT_EQ(m_anim->m_drawEnabled, 0);
    EXPECT_FLOAT_EQ(m_behavior->getCurrentSize(), 0.33f);

    // A checkpoint reload hides it at once.
    show();
    EventRevertToLastCheckpoint revert;
    m_behavior->onEvent(&revert);
    EXPECT_EQ(m_behavior->getState(), Bor_AIBonusSkullBehavior::State_Hidden);
}

} // namespace
} // namespace collectibletest
