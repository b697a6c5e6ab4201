// The fruit trap: springing under a continuous load heavier than the carry
// weight or on a type-6 hit, waiting again when the trigger action ends;
// its record, whose first field is the carry time (no name in front).
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "game/enemies/Bor_AIFruitTrapBehavior.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace {

using namespace ZOK;
using namespace creaturetest;

// A polyline whose users the test sets: only their weights matter here.
class WeighedPolyline : public PolylineComponent {
public:
    // Replaces the whole user list, so an empty list means that nobody stands on the polyline. The
    // other fields of each user keep their defaults.
    void setUserWeights(std::initializer_list<f32> weights) {
        m_users.clear();
        for (f32 w : weights) {
            PolyUsers user;
            user.m_weight = w;
            m_users.push_back(user);
        }
    }
};

// The trap's template is installed as the creature's default behaviour, so loading the creature
// component also creates the trap, and trap() takes it from there as the current behaviour.
class FruitTrapTest : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_tpl = new Bor_AIFruitTrapBehavior_Template();
        m_tpl->m_waitAction = new aitest::RecAction_Template();
        m_tpl->m_triggerAction = new aitest::RecAction_Template();
        // The creature template owns its default behaviour: the fixture's own is deleted before
        // the pointer is replaced. From then on m_tpl is a borrowed pointer that a test may change
        // but must not delete.
        delete m_creatureTpl.m_defaultBehavior;
        m_creatureTpl.m_defaultBehavior = m_tpl;
    }
    // The trap on the ground, with a polyline of its own unless told not.
    Bor_AIFruitTrapBehavior* trap(f32 carryTime, f32 carryWeight, bool polyline = true) {
        // Time and weight are written before the component is loaded, so the new behaviour starts
        // with them.
        m_tpl->m_carryTime = carryTime;
        m_tpl->m_carryWeight = carryWeight;
        line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
        mover(Vec2d(0.f, 0.5f));
        if (polyline) {
            m_polyline = new WeighedPolyline();
            // The polyline is added before the creature component is loaded, so it is already on
            // the actor when the behaviour starts.
            m_moverActor->addComponent(m_polyline);
        }
        m_moverActor->onBecomeActive();
        m_creature = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*m_moverActor, m_creatureTpl);
        // Null if the current behaviour is not a trap, which is why the tests assert the result
        // before using it.
        return DynamicCast<Bor_AIFruitTrapBehavior>(m_creature->getCurrentBehavior());
    }
    // Steps of an eighth of a second add up exactly.
    void mind(f32 dt = 0.125f) { m_creature->Update(dt); }

    Bor_AIFruitTrapBehavior_Template* m_tpl = nullptr; // the creature template's
    WeighedPolyline* m_polyline = nullptr;             // the actor's
};

// With a carry time of 0 the cleared timer already meets the limit, so one step springs the trap
// although nobody stands on it.
TEST_F(FruitTrapTest, WithNoCarryTimeItSpringsOnTheFirstWaitingFrameLoadedOrNot) {
    Bor_AIFruitTrapBehavior* t = trap(0.f, 1.f);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->getWaitAction(), nullptr);
    ASSERT_NE(t->getTriggerAction(), nullptr);
    EXPECT_EQ(t->getState(), Bor_AIFruitTrapBehavior::State_Waiting);
    EXPECT_EQ(t->getCurrentAction(), t->getWaitAction());
    EXPECT_FALSE(t->isCarrying());
    mind();
    EXPECT_EQ(t->getState(), Bor_AIFruitTrapBehavior::State_Triggered);
    EXPECT_EQ(t->getCurrentAction(), t->getTriggerAction());
    // The trigger action's end: waiting again, the timer cleared.
    t->onActionFinished();
    EXPECT_EQ(t->getState(), Bor_AIFruitTrapBehavior::State_Waiting);
    EXPECT_EQ(t->getCurrentAction(), t->getWaitAction());
    EXPECT_EQ(t->getCarryTimer(), 0.f);
    // An action end while waiting changes nothing.
    t->onActionFinished();
    EXPECT_EQ(t->getState(), Bor_AIFruitTrapBehavior::State_Waiting);
}

TEST_F(FruitTrapTest, OnlyAUserHeavierThanTheCarryWeightCounts) {
    struct Row {
        const char* name;
        // The array behind each list lives as long as rows, because rows is initialised directly
        // from the braces. A copied Row would not extend that life, so the loop takes references.
        std::initializer_list<f32> weights;
        bool carrying;
    };
    const Row rows[] = {
        {"nobody", {}, false},
        {"exactly the carry weight", {2.f}, false},
        {"just above", {2.01f}, true},
        {"the heaviest of several decides", {0.5f, 3.f, 1.f}, true},
        {"several light ones do not add up", {1.5f, 1.5f}, false},
    };
    // isCarrying() reads the users at the moment of the call. No step of the mind is needed and
    // one trap serves all rows. In the last row 1.5 + 1.5 is over 2, yet neither user is heavier
    // than 2 alone.
    Bor_AIFruitTrapBehavior* t = trap(0.5f, 2.f);
    ASSERT_NE(t, nullptr);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_polyline->setUserWeights(r.weights);
        EXPECT_EQ(t->isCarrying(), r.carrying);
    }
}

// 0.625 s is five steps of 0.125 s. Each run of four reaches 0.5 and leaves the trap waiting, and
// one step without enough load puts the timer back to 0.
TEST_F(FruitTrapTest, TheCarriedTimeMustBeContinuous) {
    Bor_AIFruitTrapBehavior* t = trap(0.625f, 1.f);
    ASSERT_NE(t, nullptr);
    m_polyline->setUserWeights({2.f});
    for (int i = 0; i < 4; ++i)
        mind();
    EXPECT_EQ(t->getCarryTimer(), 0.5f);
    EXPECT_EQ(t->getState(), Bor_AIFruitTrapBehavior::State_Waiting);
    // Stepping off starts the count again.
    m_polyline->setUserWeights({});
    // One step without a load is enough to clear the timer. If the two runs were added up, eight
    // loaded steps would make 1 s and the trap would have sprung.
    mind();
    EXPECT_EQ(t->getCarryTimer(), 0.f);
    m_polyline->setUserWeights({2.f});
    for (int i = 0; i < 4; ++i)
        mind();
    EXPECT_EQ(t->getState(), Bor_AIFruitTrapBehavior::State_Waiting);
    // A user exactly at the weight does not carry.
    m_polyline->setUserWeights({1.f});
    mind();
    EXPECT_EQ(t->getCarryTimer(), 0.f);
    m_polyline->setUserWeights({2.f});
    for (int i = 0; i < 4; ++i)
        mind();
    EXPECT_EQ(t->getState(), Bor_AIFruitTrapBehavior::State_Waiting);
    // The fifth loaded step in a row brings the timer to exactly 0.625, and reaching the time is
    // enough: it need not be passed.
    mind();
    EXPECT_EQ(t->getState(), Bor_AIFruitTrapBehavior::State_Triggered);
    // Triggered: the load no longer counts until it waits again.
    mind();
    EXPECT_EQ(t->getState(), Bor_AIFruitTrapBehavior::State_Triggered);
}

// Ten steps make 1.25 s, well over the carry time of 0.2, and a carry weight of 0 is the easiest
// to exceed. The time must not be 0 here, as such a trap springs without a load.
TEST_F(FruitTrapTest, WithoutAPolylineNothingIsEverCarried) {
    Bor_AIFruitTrapBehavior* t = trap(0.2f, 0.f, false);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isCarrying());
    for (int i = 0; i < 10; ++i)
        mind();
    EXPECT_EQ(t->getState(), Bor_AIFruitTrapBehavior::State_Waiting);
}

TEST_F(FruitTrapTest, OnlyAHitOfType6SpringsIt) {
    struct Row {
        const char* name;
        i32 hitType;
        bool springs;
    };
    const Row rows[] = {
        {"a plain punch", 0, false},
        {"a push", 7, false},
        {"another type", 5, false},
        {"type 6", 6, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A carry time of 100 s keeps the timer out of it, so a spring in these rows comes from
        // the hit.
        Bor_AIFruitTrapBehavior* t = trap(100.f, 1.f);
        ASSERT_NE(t, nullptr);
        PunchStim p = punch(m_hero, 0, Vec2d(1.f, 0.f), r.hitType);
        hit(p);
        // The hit is noted as soon as it arrives, but the state changes at the next step of the
        // mind.
        EXPECT_EQ(t->isStruck(), r.springs);
        mind();
        EXPECT_EQ(t->getState(),
                  r.springs ? Bor_AIFruitTrapBehavior::State_Triggered : Bor_AIFruitTrapBehavior::State_Waiting);
        if (r.springs) {
            // Waiting again forgets the hit.
            t->onActionFinished();
            // If the mark stayed, the step below would spring the trap a second time from the same
            // hit.
            EXPECT_FALSE(t->isStruck());
            mind();
            EXPECT_EQ(t->getState(), Bor_AIFruitTrapBehavior::State_Waiting);
        }
        clearAll();
        // Both objects belonged to the cleared actor; the pointers are emptied so that nothing
        // uses them before trap() builds the next one.
        m_creature = nullptr;
        m_polyline = nullptr;
    }
}

TEST_F(FruitTrapTest, TheRecordHasNoNameAndReadsBack) {
    // The reader creates the two actions through this factory, so their class must be registered
    // before the record is read back.
    m_actors.getAIActionsFactory().RegisterObject<aitest::RecAction_Template>();
    m_tpl->m_carryTime = 1.5f;
    m_tpl->m_carryWeight = 3.25f;
    const testsupport::Bytes bytes = testsupport::writeRecord(*m_tpl);
    // The carry time and weight come first, big-endian.
    u32 bits = 0;
    const f32 carryTime = 1.5f, carryWeight = 3.25f;
    // The float's bits are copied into an integer, so the stored word can be compared exactly and
    // without breaking the aliasing rules.
    std::memcpy(&bits, &carryTime, 4);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(testsupport::be32At(bytes, 0), bits);
    std::memcpy(&bits, &carryWeight, 4);
    EXPECT_EQ(testsupport::be32At(bytes, 4), bits);
    Bor_AIFruitTrapBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_carryTime, 1.5f);
    EXPECT_EQ(back.m_carryWeight, 3.25f);
    EXPECT_NE(DynamicCast<aitest::RecAction_Template>(back.m_waitAction), nullptr);
    EXPECT_NE(DynamicCast<aitest::RecAction_Template>(back.m_triggerAction), nullptr);
    // Every cut at a word boundary, from an empty record to one word short, must fail: no field at
    // the end is optional.
    for (size_t cut = 0; cut < bytes.size(); cut += 4) {
        Bor_AIFruitTrapBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
    // The defaults.
    const Bor_AIFruitTrapBehavior_Template defaults;
    // A template left at its defaults has no carry time, so its trap springs on the first waiting
    // frame.
    EXPECT_EQ(defaults.m_carryTime, 0.f);
    EXPECT_EQ(defaults.m_carryWeight, 1.f);
}

} // namespace
