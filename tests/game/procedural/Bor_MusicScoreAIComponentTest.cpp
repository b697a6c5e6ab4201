// The music score and its snapped children: unrolling a 20-unit curve at
// speed 5 in 4 s and a trigger reversing it halfway, a child at distance 10
// opened and closed with its events, a score that starts open, the width
// wave per segment, the tip's fades, a texture length of 0, and the
// template's and both instances' records.
#include "game/procedural/Bor_MusicScoreAIComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/math/Trigonometry.h"
#include "engine/events/ActorEvents.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/procedural/Bor_MusicScoreSnapComponent.h"
#include "gameplay/sequence/CurveComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameTemplateDatabaseFixture.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace musicscoretest {
namespace {

using namespace ZOK;
// Drives the music score component through a fixture that builds a straight curve, adds the score
// to the same actor and steps it by hand with Update, so that each deployed length is speed times
// elapsed time. Tests call score() first, then child(), then onBecomeActive(), which registers the
// children; trigger() then starts or reverses the unrolling. Recorders on the child actors log the
// open and close events, while Draw leaves its last patch parameters on the segments for the tests
// to read. The last two tests leave the fixture aside and check the serialized records, including
// truncated ones.
typedef Bor_MusicScoreAIComponent M;
typedef Bor_MusicScoreAIComponent_Template T;
typedef Bor_MusicScoreSnapComponent S;

// The open and close events a child's actor receives, in order.
class ScoreEvents : public IEventListener {
public:
    void listenTo(Actor* a) {
        a->registerEvent(Bor_MusicScoreOpenEvent::GetClassCRCStatic(), this);
        a->registerEvent(Bor_MusicScoreCloseEvent::GetClassCRCStatic(), this);
    }
    void onEvent(Event* e) override {
        if (auto* o = DynamicCast<Bor_MusicScoreOpenEvent>(e)) {
            // A nonzero m_value2 marks an opening without unrolling, as when the score starts
            // open; the two log texts keep the cases apart.
            log.push_back(o->m_value2 ? "open at once" : "open");
            // Copied by value so that a test can still read the fields after the dispatch has
            // ended.
            last = *o;
        } else if (DynamicCast<Bor_MusicScoreCloseEvent>(e)) {
            log.push_back("close");
        }
    }
    std::vector<std::string> log;
    Bor_MusicScoreOpenEvent last;
};

class MusicScoreTest : public creaturetest::CreatureFixture {
protected:
    // Members of a fixture are destroyed only after TearDown, so without these resets the actors
    // would outlive the world that the base class takes down. The children go before the score
    // actor they are bound to.
    void TearDown() override {
        m_logs.clear();
        m_children.clear();
        m_scoreActor.reset();
        CreatureFixture::TearDown();
    }
    // The score at the origin on a straight curve along +x through those
    // node distances; loaded, not yet active.
    M* score(std::initializer_list<f32> nodes, bool startOpen = false) {
        // A second call in the same test destroys the previous score actor, so nothing obtained
        // from the earlier score may be used afterwards.
        m_scoreActor.reset(new Actor());
        auto* curve = new CurveComponent();
        std::vector<f32> xs(nodes);
        for (size_t i = 0; i < xs.size(); ++i) {
            const f32 x = xs[i];
            // Handles sit a third of the way to each neighbour, the spacing at which a cubic
            // Bezier runs evenly along a straight line. With nodes at 0, 10 and 20 the middle one
            // gets handles at 6.67 and 13.33. The end nodes have no neighbour on one side, so that
            // handle falls on the node itself.
            const f32 back = i > 0 ? (x - xs[i - 1]) / 3.f : 0.f;
            const f32 ahead = i + 1 < xs.size() ? (xs[i + 1] - x) / 3.f : 0.f;
            curve->getNodes().push_back(CurveComponent::TrajectoryNode(Vec3d(x, 0.f, 0.f), Vec3d(x - back, 0.f, 0.f),
                                                                       Vec3d(x + ahead, 0.f, 0.f)));
        }
        m_scoreActor->addComponent(curve);
        // The curve has to be loaded before the score is, because the score already knows its
        // segments and, when it starts open, its full length once its own loading returns.
        curve->onActorLoaded(Pickable::HotReloadType(0));
        M* m = static_cast<M*>(m_tpl.createComponent());
        m->setTemplate(&m_tpl);
        // Set before onActorLoaded, since the loading decides between the closed and the open
        // state.
        m->setStartOpen(startOpen ? 1 : 0);
        m_scoreActor->addComponent(m);
        m->onActorLoaded(Pickable::HotReloadType(0));
        return m;
    }
    // A child bound to the score, waiting at that distance.
    Actor* child(f32 distance, u32 value = 0, f32 factor = 1.f) {
        // Needs an earlier score() call, and must itself come before onBecomeActive() for the
        // child to be registered. The nth call here fills m_logs[n], but a test that pushes an
        // actor straight into m_children shifts the two lists against each other.
        m_children.emplace_back(new Actor());
        Actor* a = m_children.back().get();
        S* snap = new S();
        snap->m_openDistance = distance;
        snap->m_openValue = value;
        snap->m_openFactor = factor;
        a->addComponent(snap);
        // The bond is made on both sides: the child gets a parent bind and the score's bind
        // handler gets the child.
        a->setParentBind(ActorBind::CreateNewObjectStatic());
        m_scoreActor->getBindHandler().addChild(a);
        m_logs.emplace_back(new ScoreEvents());
        m_logs.back()->listenTo(a);
        return a;
    }
    void trigger() {
        EventTrigger t;
        t.m_activated = 1;
        // Sent to the actor and not to the component, so the event takes the actor's own dispatch.
        // The same trigger opens a closed or closing score and closes an open or opening one.
        m_scoreActor->onEvent(&t);
    }
    // Updates of dt until the state leaves `state`; how many.
    int runWhile(M* m, M::State state, f32 dt = 0.1f) {
        int n = 0;
        // The cap turns a state that never ends into a failed expectation instead of a hang. The
        // count includes the update that changes the state, and is 0 if the score was not in that
        // state to begin with.
        while (m->getState() == state && n < 1000) {
            m->Update(dt);
            ++n;
        }
        return n;
    }

    // Components hold a pointer to this template, so it is declared before the actors and outlives
    // them. Values that shape the segments have to be set before score() is called.
    T m_tpl;
    std::unique_ptr<Actor> m_scoreActor;
    std::vector<std::unique_ptr<Actor>> m_children;
    std::vector<std::unique_ptr<ScoreEvents>> m_logs;
};

TEST_F(MusicScoreTest, ATwentyUnitStaffUnrollsInFourSecondsAndATriggerReversesIt) {
    M* m = score({0.f, 10.f, 20.f});
    m->onBecomeActive();
    EXPECT_EQ(m->getState(), M::State_Closed);
    EXPECT_NEAR(m->getCurveLength(), 20.f, 0.01f);
    trigger();
    EXPECT_EQ(m->getState(), M::State_Opening);
    // 1.25 a step: the whole length is out after 16 (4 s); the state ends
    // on the step that passes it.
    for (int i = 0; i < 15; ++i)
        m->Update(0.25f);
    EXPECT_EQ(m->getState(), M::State_Opening);
    // 15 steps of 0.25 s at speed 5 give 15 * 1.25 = 18.75.
    EXPECT_NEAR(m->getDeployLength(), 18.75f, 1e-3f);
    const int steps = runWhile(m, M::State_Opening, 0.25f);
    // The measured curve length is only close to 20, so the sixteenth step may fall just short of
    // it and a seventeenth be needed.
    EXPECT_GE(steps, 1);
    EXPECT_LE(steps, 2);
    EXPECT_EQ(m->getState(), M::State_Open);
    // Exact equality holds because the length is clamped to the curve's end rather than left
    // beyond it.
    EXPECT_EQ(m->getDeployLength(), m->getCurveLength());
    // Halfway back, a trigger reverses it from where it is.
    trigger();
    EXPECT_EQ(m->getState(), M::State_Closing);
    for (int i = 0; i < 8; ++i)
        m->Update(0.25f);
    // 8 steps of 1.25 take 10 off. The expectation counts from the measured length, since closing
    // began there and not at a round 20.
    EXPECT_NEAR(m->getDeployLength(), m->getCurveLength() - 10.f, 1e-3f);
    trigger();
    EXPECT_EQ(m->getState(), M::State_Opening);
    m->Update(0.25f);
    EXPECT_NEAR(m->getDeployLength(), m->getCurveLength() - 8.75f, 1e-3f);
    trigger();
    const int back = runWhile(m, M::State_Closing, 0.25f);
    // 11.25 units remain, which is 9 steps of 1.25; rounding can leave a sliver that takes a
    // tenth.
    EXPECT_GE(back, 9);
    EXPECT_LE(back, 10);
    EXPECT_EQ(m->getState(), M::State_Closed);
    EXPECT_EQ(m->getDeployLength(), 0.f);
}

TEST_F(MusicScoreTest, AChildAtTenOpensWhenPassedAndClosesWhenRolledBack) {
    M* m = score({0.f, 20.f});
    Actor* c = child(10.f, 7, 0.5f);
    // Beyond the 20-unit curve, so the tip cannot reach it.
    Actor* far = child(25.f);
    Actor* plain = new Actor(); // no snap component: ignored
    m_children.emplace_back(plain);
    plain->setParentBind(ActorBind::CreateNewObjectStatic());
    m_scoreActor->getBindHandler().addChild(plain);
    m->onBecomeActive();
    EXPECT_FALSE(c->isEnabled()) << "registered and disabled";
    EXPECT_FALSE(far->isEnabled());
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_EQ(c->GetComponent<S>()->getMusicScore(), m_scoreActor->getRef());
    // A repeated activation must not register the child again; the single "open" expected below
    // would otherwise be at risk.
    m->onBecomeActive();
    trigger();
    // Each step adds 0.1 * 5 = 0.5, so 20 steps land on 10 itself and show that the comparison is
    // strict: a child opens only once the tip is past its distance.
    for (int i = 0; i < 20; ++i)
        m->Update(0.1f); // 10 out: not above 10 yet
    EXPECT_TRUE(m_logs[0]->log.empty());
    m->Update(0.1f);
    ASSERT_EQ(m_logs[0]->log, std::vector<std::string>({"open"}));
    EXPECT_TRUE(c->isEnabled());
    EXPECT_EQ(m_logs[0]->last.m_value0, 5);
    // The child's own open value, distance and factor travel back to it in the event.
    EXPECT_EQ(m_logs[0]->last.m_value1, 7);
    EXPECT_EQ(m_logs[0]->last.m_float0, 10.f);
    EXPECT_EQ(m_logs[0]->last.m_float1, 0.5f);
    runWhile(m, M::State_Opening);
    EXPECT_EQ(m_logs[0]->log.size(), 1u) << "opened once";
    EXPECT_TRUE(m_logs[1]->log.empty()) << "never reached";
    trigger();
    // 10 steps take 5 off the full 20, which leaves the tip still beyond the child, so no close is
    // due.
    for (int i = 0; i < 10; ++i)
        m->Update(0.1f); // 15 out
    EXPECT_EQ(m_logs[0]->log.size(), 1u);
    // Closing uses the opposite side of the same threshold: the event must have come by the first
    // update that leaves less than 10 deployed.
    while (m->getDeployLength() >= 10.f)
        m->Update(0.1f);
    EXPECT_EQ(m_logs[0]->log, std::vector<std::string>({"open", "close"}));
    EXPECT_TRUE(c->isEnabled()) << "stays enabled";
    trigger();
    runWhile(m, M::State_Opening);
    // The close makes the child ready to open again, so a second pass of the tip sends a second
    // event.
    EXPECT_EQ(m_logs[0]->log, std::vector<std::string>({"open", "close", "open"}));
}

TEST_F(MusicScoreTest, AScoreThatStartsOpenOpensEveryChildAtOnce) {
    M* m = score({0.f, 5.f, 12.f}, true);
    child(3.f);
    // Lies past the 12-unit curve and is opened all the same, because a score that starts open
    // does not compare distances.
    child(30.f);
    EXPECT_EQ(m->getState(), M::State_Open);
    // Already at full length after loading, before any activation or update.
    EXPECT_NEAR(m->getDeployLength(), 12.f, 0.01f);
    // The children were added after loading, so it is the activation that sends their events.
    m->onBecomeActive();
    for (auto& log : m_logs)
        EXPECT_EQ(log->log, std::vector<std::string>({"open at once"}));
    EXPECT_TRUE(m_children[0]->isEnabled());
    EXPECT_TRUE(m_children[1]->isEnabled());
    m->Draw();
    for (const M::SegmentMusic& s : m->getSegments())
        EXPECT_TRUE(s.m_drawnLastFrame) << "the whole staff";
    m->onBecomeActive();
    EXPECT_EQ(m_logs[0]->log.size(), 1u) << "once only";
}

TEST_F(MusicScoreTest, TheWidthWavesAlongTheSegments) {
    m_tpl.m_startWidth = 0.5f;
    m_tpl.m_baseWidth = 2.f;
    m_tpl.m_widthWaveAmplitude = 0.5f;
    m_tpl.m_widthWaveFrequency = 1.f;
    M* m = score({0.f, 1.f, 2.f, 3.f, 4.f});
    const auto& segs = m->getSegments();
    ASSERT_EQ(segs.size(), 4u);
    // Expected width at node j: the plain base width up to node 1, then a sine whose phase starts
    // at 1 on node 2, so w(2) = 2 + 0.5 * sin(1). The frequency is 1 here and is therefore left
    // out.
    auto w = [](u32 j) { return j <= 1 ? 2.f : 2.f + 0.5f * f32_Sin(f32(j - 1)); };
    // The start width applies only to the very beginning of the staff. After that each segment
    // starts with the width at which the one before it ended, so the strip has no steps.
    const f32 want[4][2] = {{0.5f, 2.f}, {w(1), w(2)}, {w(2), w(3)}, {w(3), w(4)}};
    for (u32 k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(segs[k].m_startWidth, want[k][0]) << k;
        EXPECT_FLOAT_EQ(segs[k].m_endWidth, want[k][1]) << k;
    }
    // Without a curve of two points there is no segment and nothing drawn.
    M* none = score({0.f});
    EXPECT_TRUE(none->getSegments().empty());
    // With no segments, opening, updating and drawing must simply get through.
    none->open();
    none->Update(0.1f);
    none->Draw();
}

TEST_F(MusicScoreTest, TheTipFadesOverItsLastTwoUnits) {
    struct Row {
        const char* name;
        f32 unrolled;
        u32 segment; // the segment checked
        // In the order checked below: ramp end, start alpha, ramp start, end alpha. An alpha is
        // half the distance to the tip, capped at 1: at 11 out, the first segment ends 1 unit
        // behind the tip and gets 0.5. The ramp start is a fraction of the drawn part: at 4 out
        // the fade begins at 2, giving 0.5, and at 11 out it begins at 9 of 10, giving 0.9.
        f32 fades[4];
        // True where the drawn part of the segment lies entirely within the fade, as with 0 to 1.5
        // or 10 to 11.
        bool clearColours;
    };
    const Row rows[] = {
        {"1.5 out: alpha from 0.75 to 0", 1.5f, 0, {1.f, 0.75f, 1.f, 0.f}, true},
        {"4 out: the last 2 fade", 4.f, 0, {0.f, 1.f, 0.5f, 0.f}, false},
        {"11 out: the first segment reaches into the fade", 11.f, 0, {0.1f, 1.f, 0.9f, 0.5f}, false},
        {"11 out: the tip segment", 11.f, 1, {1.f, 0.5f, 1.f, 0.f}, true},
        {"15 out: a full first segment", 15.f, 0, {0.2f, 1.f, 0.8f, 1.f}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_textureLength = 4.f;
        M* m = score({0.f, 10.f, 20.f});
        m->open();
        // Dividing by the speed reaches the wanted length in a single update.
        m->Update(row.unrolled / m_tpl.m_deploySpeed);
        ASSERT_NEAR(m->getDeployLength(), row.unrolled, 1e-3f);
        m->Draw();
        const M::SegmentMusic& s = m->getSegments()[row.segment];
        ASSERT_TRUE(s.m_drawnLastFrame);
        const BezierPatchParams& p = s.m_lastParams;
        EXPECT_NEAR(p.m_alphaRampEnd, row.fades[0], 2e-3f);
        EXPECT_NEAR(p.m_startTipAlpha, row.fades[1], 2e-3f);
        EXPECT_NEAR(p.m_alphaRampStart, row.fades[2], 2e-3f);
        EXPECT_NEAR(p.m_endTipAlpha, row.fades[3], 2e-3f);
        EXPECT_EQ(p.m_startColor.m_a, row.clearColours ? 0.f : 1.f);
        EXPECT_EQ(p.m_blendMode, 2u);
        EXPECT_EQ(p.m_acrossCount, 4u);
        EXPECT_EQ(p.m_alongLimit, 128u);
        // The texture scrolls with the tip: u starts at -unrolled / 4.
        if (row.segment == 0) {
            // At 11 out this is -2.75. Only the first segment is compared, because it starts at
            // distance 0.
            EXPECT_NEAR(p.m_uvStart.x, -row.unrolled / 4.f, 1e-3f);
        }
        // The second segment starts at 10, so it must be undrawn at 1.5 and 4 out and drawn at 11
        // and 15.
        EXPECT_EQ(m->getSegments().size() > 1 && row.unrolled < 10.f, !m->getSegments()[1].m_drawnLastFrame);
    }
}

TEST_F(MusicScoreTest, ATextureLengthOfZeroGivesNoRepeatNeverInfinity) {
    EXPECT_EQ(M::uOf(5.f, 0.f), 0.f);
    // A negative length is treated like 0, so a bad value cannot flip the texture's direction.
    EXPECT_EQ(M::uOf(5.f, -1.f), 0.f);
    EXPECT_EQ(M::uOf(5.f, 2.f), 2.5f);
    M* m = score({0.f, 10.f, 20.f}); // the template's default length, 0
    m->open();
    // 3 s at speed 5 put the tip at 15, so both segments are drawn and checked.
    m->Update(3.f);
    m->Draw();
    for (const M::SegmentMusic& s : m->getSegments()) {
        if (!s.m_drawnLastFrame)
            continue;
        EXPECT_EQ(s.m_lastParams.m_uvStart.x, 0.f);
        EXPECT_EQ(s.m_lastParams.m_uvEnd.x, 0.f);
    }
}

// --- records -------------------------------------------------------------------------------

class MusicScoreTemplateTest : public gametemplates::GameTemplateDatabaseFixture {};

TEST_F(MusicScoreTemplateTest, ItsFieldsRoundTripWithTheirDefaultsAndACutFileFails) {
    const T d;
    EXPECT_EQ(d.m_textureLength, 0.f);
    EXPECT_EQ(d.m_startWidth, 1.f);
    EXPECT_EQ(d.m_baseWidth, 1.f);
    EXPECT_EQ(d.m_deploySpeed, 5.f);
    EXPECT_EQ(d.m_scrollTexture, 1);
    EXPECT_EQ(d.m_extraFactor, 0.2f);
    T* t = T::CreateNewObjectStatic();
    t->m_texturePath = Path("textures/staff.tga");
    // The numbers written differ from the defaults checked above, so a field skipped by the writer
    // or the reader would show.
    t->m_textureLength = 3.f;
    t->m_startWidth = 0.25f;
    t->m_baseWidth = 1.5f;
    t->m_widthWaveAmplitude = 0.3f;
    t->m_widthWaveFrequency = 0.7f;
    t->m_deploySpeed = 6.f;
    t->m_scrollTexture = 0;
    t->m_extraFactor = 0.4f;
    t->m_openFx = StringID("staff_open");
    t->m_closeFx = StringID("staff_close");
    const std::vector<u8> bytes = gametest::templateBytes(t);
    const T* b = load<T>("world/score/score.act", bytes);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_texturePath, Path("textures/staff.tga"));
    EXPECT_EQ(b->m_textureLength, 3.f);
    EXPECT_EQ(b->m_startWidth, 0.25f);
    EXPECT_EQ(b->m_baseWidth, 1.5f);
    EXPECT_EQ(b->m_widthWaveAmplitude, 0.3f);
    EXPECT_EQ(b->m_widthWaveFrequency, 0.7f);
    EXPECT_EQ(b->m_deploySpeed, 6.f);
    EXPECT_EQ(b->m_scrollTexture, 0);
    EXPECT_EQ(b->m_extraFactor, 0.4f);
    EXPECT_EQ(b->m_openFx, StringID("staff_open"));
    EXPECT_EQ(b->m_closeFx, StringID("staff_close"));
    // The cuts remove different amounts from the end, so reading breaks off at different places in
    // the record; each must make the load fail rather than leave a half-filled template.
    for (size_t cut : {size_t(2), size_t(6), size_t(10), size_t(20), size_t(40)})
        expectLoadFails(("world/score/cut" + std::to_string(cut) + ".act").c_str(),
                        std::vector<u8>(bytes.begin(), bytes.end() - cut), ReadFailureCause::None);
}

TEST(Bor_MusicScoreRecordsTest, TheInstancesFieldsTakePartInTheirPassesOnly) {
    S snap;
    snap.m_openDistance = 10.f;
    snap.m_openFactor = 0.5f;
    snap.m_openValue = 3;
    const testsupport::Bytes data = testsupport::writeRecord(snap);
    // Three fields of four bytes, big-endian, in the order distance, factor, value; the offsets
    // below depend on this size.
    ASSERT_EQ(data.size(), 12u);
    EXPECT_EQ(testsupport::be32At(data, 0), 0x41200000u); // 10.0f
    EXPECT_EQ(testsupport::be32At(data, 4), 0x3F000000u); // 0.5f
    EXPECT_EQ(testsupport::be32At(data, 8), 3u);
    S back;
    ASSERT_FALSE(testsupport::readRecord(back, data).failed);
    EXPECT_EQ(back.m_openDistance, 10.f);
    EXPECT_EQ(back.m_openFactor, 0.5f);
    EXPECT_EQ(back.m_openValue, 3u);
    // These leave 11, 8 and 3 bytes: the end falls inside the last field, right before it, and
    // inside the first.
    for (size_t cut : {size_t(1), size_t(4), size_t(9)}) {
        S truncated;
        EXPECT_TRUE(testsupport::readRecord(truncated, data.data(), data.size() - cut).failed) << cut;
    }
    // Edited properties are not the snap's: nothing is written.
    EXPECT_TRUE(testsupport::writeRecord(snap, ESerializeFlag_EditWrite).empty());
    EXPECT_TRUE(testsupport::writeRecord(snap, ESerializeFlag_CheckpointWrite).empty());

    M score;
    score.setStartOpen(1);
    // A record of an untouched score for comparison. Both have the same size, so the start flag is
    // written even when it is 0.
    const testsupport::Bytes base = [] {
        M plain;
        return testsupport::writeRecord(plain);
    }();
    const testsupport::Bytes withField = testsupport::writeRecord(score);
    ASSERT_EQ(withField.size(), base.size());
    // Keeps size() - 4 from wrapping around, since the sizes are unsigned.
    ASSERT_GE(withField.size(), 4u);
    EXPECT_EQ(testsupport::be32At(withField, withField.size() - 4), 1u) << "after the graphic base's fields";
    EXPECT_EQ(testsupport::be32At(base, base.size() - 4), 0u);
    M again;
    ASSERT_FALSE(testsupport::readRecord(again, withField).failed);
    EXPECT_EQ(again.getStartOpen(), 1);
    M cut;
    // Two bytes less cut the start flag in half, and the read must report that.
    EXPECT_TRUE(testsupport::readRecord(cut, withField.data(), withField.size() - 2).failed);
    M closedScore;
    EXPECT_EQ(testsupport::writeRecord(score, ESerializeFlag_CheckpointWrite).size(),
              testsupport::writeRecord(closedScore, ESerializeFlag_CheckpointWrite).size());
}

} // namespace
} // namespace musicscoretest
