// The camera limiter: its template record, the margins path nodes change,
// its answer to the limiter query, and the game director keeping the main
// camera's answer.
#include <gtest/gtest.h>

#include <memory>

#include "game/camera/Bor_CameraLimiterComponent.h"
#include "game/events/Bor_BossEvents.h"
#include "game/events/Bor_CameraEvents.h"
#include "support/Bytes.h"
#include "tests/game/camera/GameCameraTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamecameratest;
using testsupport::Bytes;

// Loads a limiter from m_tpl onto an actor, changes its margins with node events and reads its
// answer from a query event sent through that actor. The director test works without a limiter:
// small stand-alone cameras answer or ignore the query, which shows when the director keeps an
// answer and when it goes back to defaults. Template values have to be set before limiter() is
// called, because the component is loaded there.
class Bor_CameraLimiterComponentTest : public GameCameraFixture {
protected:
    // Without an actor the limiter gets one of its own at the origin. Tests that send events
    // through the actor pass theirs in to keep hold of it.
    Bor_CameraLimiterComponent* limiter(Actor* actor = nullptr) {
        return zoktest::addLoadedComponent<Bor_CameraLimiterComponent>(actor ? *actor : *place(Vec3d()), m_tpl);
    }
    Bor_CameraLimiterComponent_Template m_tpl;
};

// Exact comparison is right here, since margins are copied from the node or template without
// arithmetic.
void expectLimiterMargin(const Margin& m, f32 l, f32 r, f32 t, f32 b) {
    EXPECT_EQ(m.m_left, l);
    EXPECT_EQ(m.m_right, r);
    EXPECT_EQ(m.m_top, t);
    EXPECT_EQ(m.m_bottom, b);
}

TEST_F(Bor_CameraLimiterComponentTest, TheTemplateRecordByteForByte) {
    Bor_CameraLimiterComponent_Template tpl;
    Bytes expected;
    // Flags are written as 32-bit words and a margin as four floats, which makes 15 words or 60
    // bytes. The byte offsets used below rely on this layout.
    testsupport::putBE32(expected, 1); // useEjectMargin
    for (f32 v : {-1.f, -1.f, -1.f, -1.f})
        testsupport::putBEF32(expected, v);
    testsupport::putBE32(expected, 1); // ejectFlag
    testsupport::putBEF32(expected, 100.f);
    testsupport::putBE32(expected, 1); // useDeathMargin
    for (f32 v : {1.f, 1.f, 1.f, 1.f})
        testsupport::putBEF32(expected, v);
    testsupport::putBE32(expected, 0); // ignoreConstraint
    testsupport::putBEF32(expected, 2.f);
    testsupport::putBE32(expected, 1); // deathFlag
    EXPECT_EQ(testsupport::writeRecord(tpl), expected);

    Bytes changed = expected;
    changed[3] = 0;          // useEjectMargin
    // ignoreConstraint is word 12, after two flags with their margins, ejectFlag and the eject
    // value. Its lowest byte comes last in big-endian order, at 4 * 12 + 3 = 51.
    changed[4 * 12 + 3] = 1; // ignoreConstraint
    Bor_CameraLimiterComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, changed).failed);
    EXPECT_EQ(back.m_useEjectMargin, 0);
    EXPECT_EQ(back.m_ignoreConstraint, 1);
    EXPECT_EQ(back.m_deathValue, 2.f);
    // A cut record fails its read.
    changed.resize(changed.size() - 2);
    // The 60 bytes were cut to 58, so half of the last word, deathFlag, is gone.
    EXPECT_TRUE(testsupport::readRecord(back, changed).failed);

    std::unique_ptr<ActorComponent> made(tpl.createComponent());
    EXPECT_EQ(made->GetObjectClassCRC(), Bor_CameraLimiterComponent::GetClassCRCStatic());
    EXPECT_TRUE(made->IsClassCRC(ActorComponent::GetClassCRCStatic()));
}

TEST_F(Bor_CameraLimiterComponentTest, NodeMarginsOfFourZerosKeepTheCurrentOnes) {
    struct Case {
        const char* name;
        Margin eject, death;
        Margin ejectAfter, deathAfter;
    };
    // Both margins start from the template defaults, -1 and 1, and each is judged by itself. A
    // margin is taken or kept as a whole: in (0, 0, 0, 3) the zeros count as real values, and the
    // old -1 does not survive on those sides. It follows that a node cannot set a margin to four
    // zeros.
    const Case cases[] = {
        {"four zeros keep both", Margin(), Margin(), Margin(-1, -1, -1, -1), Margin(1, 1, 1, 1)},
        {"only the death margin changes", Margin(), Margin(2, 2, 2, 2), Margin(-1, -1, -1, -1), Margin(2, 2, 2, 2)},
        {"one non-zero side replaces the whole eject margin", Margin(0, 0, 0, 3), Margin(), Margin(0, 0, 0, 3),
         Margin(1, 1, 1, 1)},
        {"both change", Margin(4, 5, 6, 7), Margin(-2, 0, 0, 0), Margin(4, 5, 6, 7), Margin(-2, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new actor and limiter for each case, so that margins changed by one case do not leak
        // into the next.
        Actor* actor = place(Vec3d());
        Bor_CameraLimiterComponent* l = limiter(actor);
        Bor_EventNodeReached node;
        node.m_ejectMargin = c.eject;
        node.m_deathMargin = c.death;
        // Through the actor, as the path sends it.
        actor->onEvent(&node);
        const Margin& e = l->getEjectMargin();
        const Margin& d = l->getDeathMargin();
        expectLimiterMargin(e, c.ejectAfter.m_left, c.ejectAfter.m_right, c.ejectAfter.m_top, c.ejectAfter.m_bottom);
        expectLimiterMargin(d, c.deathAfter.m_left, c.deathAfter.m_right, c.deathAfter.m_top, c.deathAfter.m_bottom);
    }
}

TEST_F(Bor_CameraLimiterComponentTest, TheAnswerToTheQuery) {
    struct Case {
        const char* name;
        i32 useEject, useDeath, ignoreConstraint;
    };
    const Case cases[] = {
        {"every part", 1, 1, 0},
        {"without eject margins: the querier's values stay, still answered", 0, 1, 0},
        {"without death margins", 1, 0, 0},
        {"ignoring the zone's constraint", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These have to be in the template before limiter() loads the component from it.
        m_tpl.m_useEjectMargin = c.useEject;
        m_tpl.m_useDeathMargin = c.useDeath;
        m_tpl.m_ignoreConstraint = c.ignoreConstraint;
        m_tpl.m_ejectValue = 7.f;
        m_tpl.m_ejectFlag = 0;
        m_tpl.m_deathValue = 3.f;
        m_tpl.m_deathFlag = 0;
        Actor* actor = place(Vec3d());
        Bor_CameraLimiterComponent* l = limiter(actor);
        Bor_EventNodeReached node;
        // Eight different values, so that a mixed-up side or a swap of the eject and death margins
        // would show.
        node.m_ejectMargin = Margin(0.5f, 0.6f, 0.7f, 0.8f);
        node.m_deathMargin = Margin(1.5f, 1.6f, 1.7f, 1.8f);
        l->onEvent(&node);

        Bor_EventQueryCameraLimiter query;
        Bor_CameraLimiterData& d = query.m_data;
        // 42 is a marker for a value the querier brought along: it must be overwritten when the
        // eject part is on and survive when it is off.
        d.m_ejectMarginLeft = 42.f;
        // All four edges are switched on beforehand, so that ignoring the constraint is visible as
        // the limiter clearing them, from a sum of 4 down to 0.
        d.m_constraintLeft = d.m_constraintRight = d.m_constraintTop = d.m_constraintBottom = 1;
        actor->onEvent(&query);
        EXPECT_EQ(query.m_answered, 1);
        EXPECT_EQ(d.m_ejectEnabled, c.useEject);
        if (c.useEject) {
            EXPECT_EQ(d.m_ejectMarginLeft, 0.5f);
            EXPECT_EQ(d.m_ejectMarginBottom, 0.8f);
            // The side flags are 0 or 1, so a sum of 4 means that all sides are on.
            EXPECT_EQ(d.m_ejectLeft + d.m_ejectRight + d.m_ejectTop + d.m_ejectBottom, 4);
            EXPECT_EQ(d.m_ejectStrength, 7.f);
            EXPECT_EQ(d.m_ejectStateChange, 0);
        } else {
            EXPECT_EQ(d.m_ejectMarginLeft, 42.f);
            EXPECT_EQ(d.m_ejectLeft + d.m_ejectRight + d.m_ejectTop + d.m_ejectBottom, 0);
            // The template's 7 and 0 must not be passed on here; 0 and 1 are the values a new
            // query starts with.
            EXPECT_EQ(d.m_ejectStrength, 0.f);
            EXPECT_EQ(d.m_ejectStateChange, 1);
        }
        EXPECT_EQ(d.m_deathEnabled, c.useDeath);
        EXPECT_EQ(d.m_deathMarginTop, c.useDeath ? 1.7f : 0.f);
        EXPECT_EQ(d.m_constraintLeft + d.m_constraintRight + d.m_constraintTop + d.m_constraintBottom,
                  c.ignoreConstraint ? 0 : 4);
        // The delay comes from m_deathValue in every case, even with the death margins switched
        // off.
        EXPECT_EQ(d.m_offscreenDeathDelay, 3.f);
        EXPECT_EQ(d.m_limiterActive, 0);
    }
}

// A camera that answers the query with a record of its own.
class LimiterAnsweringCamera : public ICameraController {
public:
    Vec3d getCameraPosition() const override { return Vec3d(0.f, 0.f, 10.f); }
    f32 getDepth() const override { return 10.f; }
    // DynamicCast yields null for another kind of event, which is then left alone but still
    // counted in m_queries.
    void onCameraEvent(Event* event) override {
        if (auto* query = DynamicCast<Bor_EventQueryCameraLimiter>(event)) {
            query->m_data.m_ejectEnabled = 1;
            query->m_data.m_ejectLeft = 1;
            query->m_data.m_ejectMarginLeft = 0.25f;
            query->m_answered = 1;
        }
        ++m_queries;
    }
    int m_queries = 0;
};

// Counts the event but leaves the query untouched, so m_answered stays 0 and the data keeps its
// starting values.
class LimiterSilentCamera : public LimiterAnsweringCamera {
public:
    void onCameraEvent(Event*) override { ++m_queries; }
};

TEST_F(Bor_CameraLimiterComponentTest, TheDirectorKeepsTheMainCamerasAnswerOrItsDefaults) {
    // Both cameras live on the stack while the director keeps pointers to them, so they are
    // unregistered at the end of the test.
    LimiterAnsweringCamera answering;
    LimiterSilentCamera silent;
    m_director->registerCameraController(&answering);
    m_director->registerCameraController(&silent);
    frames(1);
    // No main camera: the defaults.
    EXPECT_EQ(m_director->getLimiterData().m_ejectEnabled, 0);
    // Being registered is not enough to be asked; the query goes to the main camera.
    EXPECT_EQ(answering.m_queries, 0);

    m_director->setMainCameraController(&answering, 1.f, 1.f);
    frames(1);
    // One frame, one query: the answer is fetched anew each frame and not just when the main
    // camera changes.
    EXPECT_EQ(answering.m_queries, 1);
    EXPECT_EQ(m_director->getLimiterData().m_ejectEnabled, 1);
    AABB eject;
    ASSERT_TRUE(m_director->getLimiterData().getEjectAABB(0.f, eject));
    AABB view;
    ASSERT_TRUE(m_director->getAABB(0.f, view));
    // Only the left side is switched on; the others lie 100 outside.
    EXPECT_FLOAT_EQ(eject.getMin().x, view.getMin().x - 0.25f);
    EXPECT_FLOAT_EQ(eject.getMax().x, view.getMax().x + 100.f);
    EXPECT_FLOAT_EQ(eject.getMin().y, view.getMin().y - 100.f);
    AABB death;
    ASSERT_TRUE(m_director->getLimiterData().getDeathAABB(0.f, death));
    // The death margins were not filled in by the camera, so the left edge falls together with
    // that of the view.
    EXPECT_FLOAT_EQ(death.getMin().x, view.getMin().x);
    // Behind the camera: no box.
    EXPECT_FALSE(m_director->getLimiterData().getDeathAABB(20.f, death));

    // A main camera that does not answer leaves the defaults.
    m_director->setMainCameraController(&silent, 1.f, 1.f);
    frames(1);
    EXPECT_EQ(silent.m_queries, 1);
    // The 1 from the answering camera must not linger, so the director has to start from the
    // defaults again for each query.
    EXPECT_EQ(m_director->getLimiterData().m_ejectEnabled, 0);
    EXPECT_EQ(m_director->getLimiterData().m_offscreenDeathDelay, 2.f);
    m_director->unregisterCameraController(&answering);
    m_director->unregisterCameraController(&silent);
}

TEST_F(Bor_CameraLimiterComponentTest, TheEventsRecords) {
    Bor_EventQueryCameraLimiter query;
    query.m_data.m_constraintMax = Vec2d(3.f, 4.f);
    query.m_answered = 1;
    const Bytes bytes = testsupport::writeRecord(query);
    Bor_EventQueryCameraLimiter back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_data.m_constraintMax.y, 4.f);
    EXPECT_EQ(back.m_answered, 1);
    // A field that was not touched comes back with its default, which shows that the whole data
    // block goes through the record.
    EXPECT_EQ(back.m_data.m_offscreenDeathDelay, 2.f);
    // The record's last word is the answered flag.
    EXPECT_EQ(testsupport::be32At(bytes, bytes.size() - 4), 1u);
}

} // namespace
