// The world-map footpaths on synthetic trajectory graphs of spot actors over
// the real game manager's progress: the branches built, their curves, the
// opening frame by frame, the arrival's events, the settle delay and the
// unlock sequence's answer, the spots' looks and the fog teasing.
#include <cmath>
#include <string>
#include <vector>

#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/worldmap/Bor_WM_FootpathComponent.h"
#include "game/worldmap/Bor_WM_Ids.h"
#include "tests/game/worldmap/WorldMapTestSupport.h"

namespace worldmaptest {
namespace {

// Records the shows, hides and generic events its actor receives, as
// "show", "hide" (instant ones with a trailing "!") and the generic's id.
class Recorder : public ActorComponent {
public:
    ActorComponent* CreateNewObject() const override { return new Recorder(); }
    // The recorder works through events alone, so it asks for no update and no drawing.
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Without these two registrations the actor would not pass the events on, and every log would
    // stay empty.
    void onActorLoaded(Pickable::HotReloadType) override {
        m_actor->registerEvent(EventShow::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventGeneric::GetClassCRCStatic(), this);
    }
    void onEvent(Event* event) override {
        if (EventShow* show = DynamicCast<EventShow>(event)) {
            // One event class serves both ways: an alpha above 0.5 is logged as a show, the rest
            // as a hide. A transition under 0.01 s counts as instant, so a forced change ("hide!")
            // can be told from a faded one ("hide").
            std::string text = show->getAlpha() > 0.5f ? "show" : "hide";
            if (show->getTransitionTime() < 0.01f)
                text += "!";
            m_log.push_back(text);
        } else if (EventGeneric* generic = DynamicCast<EventGeneric>(event)) {
            // Generic events with another id are left out of the log, so they can't disturb a
            // comparison.
            for (const char* id : {"forceOpen", "Open", "forceClose", "Close"})
                if (generic->m_id == StringID(id))
                    m_log.push_back(id);
        }
    }
    // An empty string means that nothing was heard, which the tests use to show that an actor was
    // left alone.
    std::string last() const { return m_log.empty() ? "" : m_log.back(); }
    std::string all() const {
        std::string text;
        for (const std::string& s : m_log)
            text += (text.empty() ? "" : " ") + s;
        return text;
    }
    std::vector<std::string> m_log;
};

// The parts of one spot actor, kept together for the tests. It holds plain pointers and owns none
// of them, so it can be copied freely.
struct Place {
    TrajectoryNodeComponent* node = nullptr;
    Bor_WM_SpotComponent* spot = nullptr;
    Bor_WM_FootpathComponent* footpath = nullptr;
    Recorder* recorder = nullptr;
    Actor* actor() const { return node->getActor(); }
};

class FootpathTest : public WorldMapFixture {
protected:
    // The tests' numbers rest on these values: at a speed of 2 an update of 0.25 s grows a path by
    // 0.5, and the fade of 0.5 s takes two such updates. The footpaths are given the address of
    // this one template, so a test that wants another value sets it before placing its spots.
    void SetUp() override {
        WorldMapFixture::SetUp();
        makeGame();
        m_midSpotTpl.m_isMid = 1;
        m_pathTpl.m_openSpeed = 2.f;
        m_pathTpl.m_fadeTime = 0.5f;
        m_pathTpl.m_tangentLength = 0.5f;
        m_pathTpl.m_edgesPerSpan = 10;
        m_pathTpl.m_connectFx = StringID("connect");
    }

    Recorder* record(Actor* a) {
        Recorder* r = new Recorder();
        a->addComponent(r);
        r->onActorLoaded(Pickable::HotReload_None);
        return r;
    }
    // A node with a footpath and a level spot of that tag (a mid spot when
    // tag is null), and a recorder of what the spot actor is told.
    Place place(const char* name, Vec3d pos, const char* tag) {
        // The footpath is added before the spot, and the recorder last of all, so its log doesn't
        // hold what was sent while the actor was being built.
        Place p;
        p.node = node(name, pos);
        p.footpath = new Bor_WM_FootpathComponent();
        p.footpath->setTemplate(&m_pathTpl);
        p.actor()->addComponent(p.footpath);
        p.footpath->onActorLoaded(Pickable::HotReload_None);
        // Every spot has its progress record (a mid spot's tag is its name).
        level(tag ? tag : name);
        if (tag)
            p.spot = levelSpot(p.node, tag);
        else
            p.spot = spot<Bor_WM_SpotComponent>(p.node, "mid", &m_midSpotTpl);
        p.recorder = record(p.actor());
        return p;
    }
    // A decoration linked from the spot under the tag.
    Recorder* decoration(const Place& p, const char* name, StringID tag) {
        Actor* a = actor(name, p.actor()->getPos());
        Recorder* r = record(a);
        // The spot finds its decorations through its links, by path and tag. The tag goes on the
        // entry just added, so these two lines belong together.
        p.node->getLinkComponent()->getChildren().push_back(ChildEntry(ObjectPath(name)));
        p.node->getLinkComponent()->getChildren().back().addTag(tag, String8("1"));
        return r;
    }
    // Writes the progress record and tells no spot of it. The tests therefore set a tag's state
    // before they place the spot that uses it.
    void setState(const char* tag, ESpot_State state) { level(tag).m_spotState = state; }
    // The paths are updated in the order given. If one arrives and opens the next in the list,
    // that one already grows in the same round.
    void update(std::initializer_list<Bor_WM_FootpathComponent*> paths, f32 dt) {
        for (Bor_WM_FootpathComponent* p : paths)
            p->Update(dt);
    }

    Bor_WM_FootpathComponent_Template m_pathTpl;
};

// One digit per branch, in the order of the branches: 0 is waiting, 1 growing and 2 open. "12" is
// a growing first branch and an open second one.
std::string states(const Bor_WM_FootpathComponent& path) {
    std::string text;
    for (const Bor_WM_FootpathComponent::Branch& b : path.getBranches())
        text += char('0' + b.state);
    return text;
}

// The controls are stored as positions, so the point is taken off first. Both sides must have the
// same direction and length, which lets the curve pass through the point without a kink.
void expectDirection(const BezierCurve::Point& p, Vec3d dir, f32 length, const char* what) {
    const Vec3d out = p.m_tangentOut - p.m_pos;
    const Vec3d in = p.m_pos - p.m_tangentIn;
    EXPECT_NEAR(out.x, dir.x * length, 1e-4f) << what;
    EXPECT_NEAR(out.y, dir.y * length, 1e-4f) << what;
    EXPECT_NEAR(in.x, dir.x * length, 1e-4f) << what << " (incoming)";
    EXPECT_NEAR(in.y, dir.y * length, 1e-4f) << what << " (incoming)";
}

// With no branch there is nothing to wait for, so the footpath settles inside open() and answers
// the fetch without a single update. If it didn't, an unlock sequence would wait for ever at the
// end of a road.
TEST_F(FootpathTest, ASpotWithNoChildSettlesAtOnceAndDrawsNothing) {
    setState("lvl_a", Spot_Completed);
    Place a = place("spot_a", Vec3d(0.f, 0.f, 0.f), "lvl_a");
    a.footpath->open();
    EXPECT_TRUE(a.footpath->getBranches().empty());
    EXPECT_EQ(a.footpath->isSettled(), 1);
    Bor_EventFetchWMOpenPaths fetch;
    a.actor()->onEvent(&fetch);
    EXPECT_EQ(fetch.m_opened, 1u);
}

// The segment (3, 4) has length 5 and the unit direction (0.6, 0.8). With both controls on that
// line the curve is straight, so its length is 5 as well. There is one drawn patch for each edge
// of the curve.
TEST_F(FootpathTest, ATwoNodePathHasItsControlsAlongTheSegmentAtBothEnds) {
    setState("lvl_a", Spot_Completed);
    setState("lvl_b", Spot_Open);
    Place a = place("spot_a", Vec3d(0.f, 0.f, 0.f), "lvl_a");
    Place b = place("spot_b", Vec3d(3.f, 4.f, 0.f), "lvl_b");
    link(a.node, b.node);
    a.footpath->open();
    ASSERT_EQ(a.footpath->getBranches().size(), 1u);
    const BezierCurve& curve = a.footpath->getBranches()[0].curve;
    ASSERT_EQ(curve.getPointCount(), 2u);
    expectDirection(curve.m_points[0], Vec3d(0.6f, 0.8f, 0.f), 0.5f, "start");
    expectDirection(curve.m_points[1], Vec3d(0.6f, 0.8f, 0.f), 0.5f, "end");
    EXPECT_NEAR(curve.getTotalLength(), 5.f, 0.01f);
    EXPECT_EQ(a.footpath->getBranches()[0].patches.size(), curve.getEdgeCount());
}

// The two unit directions are added, not the segments themselves, so the longer segment of 4
// doesn't outweigh the one of 2: the middle tangent points at 45 degrees. Each end has one
// neighbour and takes that segment's direction.
TEST_F(FootpathTest, AMiddleNodeTakesTheSumOfItsTwoUnitDirections) {
    setState("lvl_a", Spot_Completed);
    setState("lvl_b", Spot_Open);
    Place a = place("spot_a", Vec3d(0.f, 0.f, 0.f), "lvl_a");
    TrajectoryNodeComponent* n = node("n", Vec3d(4.f, 0.f, 0.f));
    Place b = place("spot_b", Vec3d(4.f, 2.f, 0.f), "lvl_b");
    link(a.node, n);
    link(n, b.node);
    a.footpath->open();
    ASSERT_EQ(a.footpath->getBranches().size(), 1u);
    const BezierCurve& curve = a.footpath->getBranches()[0].curve;
    ASSERT_EQ(curve.getPointCount(), 3u);
    // (1, 0) + (0, 1), normalised.
    const f32 h = std::sqrt(0.5f);
    expectDirection(curve.m_points[1], Vec3d(h, h, 0.f), 0.5f, "middle");
    expectDirection(curve.m_points[0], Vec3d(1.f, 0.f, 0.f), 0.5f, "first: next - p");
    expectDirection(curve.m_points[2], Vec3d(0.f, 1.f, 0.f), 0.5f, "last: p - previous");
}

TEST_F(FootpathTest, BranchesEndAtTheFirstSpotAndSkipClosedSpotsAndNodesWithoutASpot) {
    setState("lvl_a", Spot_Completed);
    Place a = place("spot_a", Vec3d(0.f, 0.f, 0.f), "lvl_a");
    // a -> n1 -> mid -> n2 -> b: a's branch ends at the mid spot.
    TrajectoryNodeComponent* n1 = node("n1", Vec3d(1.f, 0.f, 0.f));
    Place mid = place("mid_1", Vec3d(2.f, 0.f, 0.f), nullptr);
    TrajectoryNodeComponent* n2 = node("n2", Vec3d(3.f, 0.f, 0.f));
    Place b = place("spot_b", Vec3d(4.f, 0.f, 0.f), "lvl_b");
    link(a.node, n1);
    link(n1, mid.node);
    link(mid.node, n2);
    link(n2, b.node);
    // a -> dead end (a node leading nowhere).
    link(a.node, node("dead_end", Vec3d(0.f, 3.f, 0.f)));
    // a -> gated, closed: not accessible, so not an open branch.
    Place gated = place("spot_gated", Vec3d(0.f, -3.f, 0.f), "lvl_gated");
    link(a.node, gated.node);
    // The connecting walk: the mid spot is completed when reached, the
    // gated spot locked (0 Brizzles of 2), which still counts as reachable.
    a.footpath->open();
    ASSERT_EQ(a.footpath->getBranches().size(), 2u);
    const Bor_WM_FootpathComponent::Branch& branch = a.footpath->getBranches()[0];
    // The three points are a, n1 and the mid spot. The road on to b belongs to the mid spot's own
    // footpath, and the dead end has added no branch.
    EXPECT_EQ(branch.curve.getPointCount(), 3u);
    EXPECT_EQ(branch.dest.getActor(), mid.actor());
    EXPECT_EQ(branch.destTag, StringID("mid_1"));
    EXPECT_EQ(branch.destCompleted, 0) << "a mid spot never counts as a completed destination";
    EXPECT_EQ(branch.state, Bor_WM_FootpathComponent::Branch_Opening);
    EXPECT_EQ(mid.spot->getState(), Spot_Completed) << "told of the connection";
    // The walk made by open() has moved the gated spot from closed to locked, which is why it has
    // a branch although its condition isn't met.
    EXPECT_EQ(gated.spot->getState(), Spot_Locked);
    EXPECT_EQ(a.footpath->getBranches()[1].dest.getActor(), gated.actor());
    // Without the connecting walk a closed spot is not reachable: no branch.
    Place c = place("spot_c", Vec3d(0.f, 6.f, 0.f), "lvl_a");
    Place closed = place("spot_closed", Vec3d(1.f, 6.f, 0.f), "lvl_closed");
    link(c.node, closed.node);
    // The forced opening makes no connecting walk, so the spot stays closed and gets no branch.
    // The second call below also takes the spots that can't be reached yet, so the same link then
    // gives one.
    c.footpath->forceOpen();
    EXPECT_TRUE(c.footpath->getBranches().empty());
    c.footpath->forceOpenFromNonCompletedToCompleted();
    EXPECT_EQ(c.footpath->getBranches().size(), 1u) << "the inaccessible list holds it";
}

TEST_F(FootpathTest, AChainThatDoesNotFitThePathIsSkippedNotCut) {
    setState("lvl_a", Spot_Completed);
    setState("lvl_b", Spot_Open);
    Place a = place("spot_a", Vec3d(0.f, 0.f, 0.f), "lvl_a");
    // The search stops at its depth long before the path's 64 entries: a
    // chain of 20 nodes finds no spot and the branch is skipped.
    TrajectoryNodeComponent* prev = a.node;
    for (int i = 0; i < 20; ++i) {
        TrajectoryNodeComponent* n = node(("n" + std::to_string(i)).c_str(), Vec3d(f32(i + 1), 0.f, 0.f));
        link(prev, n);
        prev = n;
    }
    Place b = place("spot_b", Vec3d(21.f, 0.f, 0.f), "lvl_b");
    // The far end is a real, open spot, and a, the 20 nodes and b make 22 entries, well within 64.
    // Only the depth of the search keeps the branch away, and no shortened one is left in its
    // place.
    link(prev, b.node);
    a.footpath->open();
    EXPECT_TRUE(a.footpath->getBranches().empty());
    EXPECT_EQ(a.footpath->isSettled(), 1);
}

TEST_F(FootpathTest, OpeningGrowsToAnUncompletedSpotAndOpensAtOnceToACompletedOne) {
    setState("lvl_a", Spot_Completed);
    setState("lvl_b", Spot_Open);
    setState("lvl_done", Spot_Completed);
    Place a = place("spot_a", Vec3d(0.f, 0.f, 0.f), "lvl_a");
    Place b = place("spot_b", Vec3d(4.f, 0.f, 0.f), "lvl_b");
    Place w = place("spot_w", Vec3d(-4.f, 0.f, 0.f), "lvl_done");
    // The completed spot is set up as at the start of a scene before a opens, so that a finds it
    // completed and doesn't grow the path to it.
    w.spot->onSceneActive();
    link(a.node, b.node);
    link(a.node, w.node);
    Recorder* visual = decoration(b, "b_visual", StringID("Visual"));
    Recorder* fog = decoration(b, "b_fog", StringID("fog"));
    Recorder* roots = decoration(b, "b_roots", StringID("Roots"));
    a.footpath->open();
    ASSERT_EQ(states(*a.footpath), "12") << "b grows, the completed world opens at once";
    const f32 length = a.footpath->getBranches()[0].curve.getTotalLength();
    ASSERT_NEAR(length, 4.f, 0.01f);
    // 2 units a second at 0.1 s a frame: 0.2 a frame, 20 frames to 4.
    const f32 dt = 0.1f;
    // The frame limit of 100 keeps a branch that never arrives from hanging the test.
    int frames = 0;
    f32 last = 0.f;
    while (a.footpath->getBranches()[0].state == Bor_WM_FootpathComponent::Branch_Opening && frames < 100) {
        a.footpath->Update(dt);
        ++frames;
        const Bor_WM_FootpathComponent::Branch& branch = a.footpath->getBranches()[0];
        // Checked only while the branch still grows, because the arrival replaces the progress and
        // drops the cut curve. On frame 5, for example, the progress is 5 x 0.1 x 2 = 1 and the
        // cut curve is about 1 long.
        if (branch.state == Bor_WM_FootpathComponent::Branch_Opening) {
            EXPECT_NEAR(branch.progress, f32(frames) * dt * 2.f, 1e-3f);
            EXPECT_NEAR(branch.cutCurve.getTotalLength(), branch.progress, 0.02f) << frames;
            EXPECT_GT(branch.progress, last);
            last = branch.progress;
        }
    }
    // Twenty steps of 0.2 come to 4, but the rounding of the sum and of the curve's length may
    // leave it just short. One more frame is therefore allowed.
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 21);
    const Bor_WM_FootpathComponent::Branch& open = a.footpath->getBranches()[0];
    // Exactly equal: the arrival sets the progress to the length, so the overshoot of the last
    // step doesn't stay. The cut curve is emptied, as the open path is its whole curve.
    EXPECT_EQ(open.progress, length);
    EXPECT_EQ(open.cutCurve.getPointCount(), 0u);
    // The arrival: the next spot's look, fog and roots with the fade, the
    // spot shown, and its footpath's connect effect.
    EXPECT_EQ(visual->last(), "show");
    EXPECT_EQ(fog->last(), "hide");
    // "Close" and not "forceClose": a path that arrives lets the roots play their closing, while a
    // forced opening puts them in place at once.
    EXPECT_EQ(roots->last(), "Close");
    EXPECT_EQ(b.recorder->last(), "show");
    EXPECT_EQ(b.footpath->m_connectFxCount, 1u);
    // Two, because the branch that was opened at once counts as well as the one that grew.
    EXPECT_EQ(a.footpath->m_openedBranches, 2u);
}

// The path of 1.2 grows by 0.5 an update: 0.5, 1.0, then 1.5, which is past the end. The third
// update only starts the settle timer, so the fade of 0.5 s takes two more, and the answer comes
// after the fifth.
TEST_F(FootpathTest, TheFootpathAnswersTheUnlockSequenceOnlyOnceSettled) {
    setState("lvl_a", Spot_Completed);
    setState("lvl_b", Spot_Open);
    Place a = place("spot_a", Vec3d(0.f, 0.f, 0.f), "lvl_a");
    Place b = place("spot_b", Vec3d(1.2f, 0.f, 0.f), "lvl_b");
    link(a.node, b.node);
    a.footpath->open();
    // A new event for every question, so an earlier answer can't be mistaken for the present one.
    auto answered = [&] {
        Bor_EventFetchWMOpenPaths fetch;
        a.actor()->onEvent(&fetch);
        return fetch.m_opened;
    };
    const f32 dt = 0.25f;
    a.footpath->Update(dt); // 0.5 of 1
    EXPECT_EQ(answered(), 0u);
    a.footpath->Update(dt); // 1.0: not past the length (1.2) yet
    a.footpath->Update(dt); // arrives: every branch open, the settle timer starts
    EXPECT_EQ(states(*a.footpath), "2");
    EXPECT_EQ(a.footpath->isSettleTimerOn(), 1);
    EXPECT_EQ(answered(), 0u);
    // openBWorlds is ignored once settling.
    a.footpath->openBWorlds();
    EXPECT_EQ(states(*a.footpath), "2");
    a.footpath->Update(dt); // 0.25 of 0.5
    EXPECT_EQ(answered(), 0u);
    a.footpath->Update(dt); // 0.5: settled
    EXPECT_EQ(a.footpath->isSettled(), 1);
    EXPECT_EQ(answered(), 1u);
    // The footpath was asked four times, and just the last question was answered and counted.
    EXPECT_EQ(a.footpath->m_answerCount, 1u);
}

// Dividing the timer by a fade of 0 could give a NaN, and since every comparison with a NaN is
// false, such a timer would never reach its end. The first update starts the timer and the next
// one settles.
TEST_F(FootpathTest, AFadeTimeOfZeroSettlesWithoutWaiting) {
    m_pathTpl.m_fadeTime = 0.f;
    setState("lvl_a", Spot_Completed);
    Place a = place("spot_a", Vec3d(0.f, 0.f, 0.f), "lvl_a");
    setState("lvl_b", Spot_Completed);
    Place b = place("spot_b", Vec3d(1.f, 0.f, 0.f), "lvl_b");
    // Set up as completed, so that the branch opens at once and the updates below deal with the
    // settling alone.
    b.spot->onSceneActive();
    link(a.node, b.node);
    a.footpath->open();
    a.footpath->Update(0.1f); // every branch open: the timer starts
    a.footpath->Update(0.1f);
    EXPECT_EQ(a.footpath->isSettled(), 1);
    EXPECT_FALSE(std::isnan(a.footpath->getSettleTimer()));
}

TEST_F(FootpathTest, AMidSpotOnTheWayOpensItsOwnFootpathAndAPathBackToItselfNeverReopensItFromItsOwnUpdate) {
    setState("lvl_a", Spot_Completed);
    setState("lvl_b", Spot_Open);
    Place a = place("spot_a", Vec3d(0.f, 0.f, 0.f), "lvl_a");
    Place mid = place("mid_1", Vec3d(1.f, 0.f, 0.f), nullptr);
    Place b = place("spot_b", Vec3d(2.f, 0.f, 0.f), "lvl_b");
    link(a.node, mid.node);
    link(mid.node, b.node);
    // A second mid spot whose only path leads back to itself: its growing
    // branch arrives at its own actor.
    Place loop = place("mid_loop", Vec3d(0.f, 1.f, 0.f), nullptr);
    link(a.node, loop.node);
    // When this branch arrives, its destination is the footpath being updated. Opening that again
    // would rebuild the list of branches in the middle of the walk over it.
    link(loop.node, loop.node);
    a.footpath->open();
    // Both branches grow, since a mid spot doesn't count as a completed destination.
    ASSERT_EQ(states(*a.footpath), "11");
    // Ten rounds of 0.25 s are enough for 5 units of growth. The longest road here is 2, from a
    // through the mid spot to b, so there is time left for both arrivals.
    for (int i = 0; i < 10; ++i)
        update({a.footpath, mid.footpath, loop.footpath, b.footpath}, 0.25f);
    EXPECT_EQ(states(*a.footpath), "22");
    EXPECT_EQ(states(*mid.footpath), "2") << "the path grew on through the mid spot to b";
    EXPECT_EQ(mid.footpath->getBranches()[0].dest.getActor(), b.actor());
    EXPECT_EQ(states(*loop.footpath), "2") << "its own list survived the arrival at itself";
    EXPECT_EQ(loop.footpath->m_connectFxCount, 1u) << "a's arrival only";
}

// The forced road, taken when a scene starts on progress made earlier. Nothing grows and no update
// is needed, and the decorations get instant events so that the player doesn't see old unlocks
// played again.
TEST_F(FootpathTest, ForceOpenOpensEveryBranchAtOnceAndTeasesTheFogBeyond) {
    setState("lvl_a", Spot_Completed);
    setState("lvl_b", Spot_Started);
    Place a = place("spot_a", Vec3d(0.f, 0.f, 0.f), "lvl_a");
    Place b = place("spot_b", Vec3d(1.f, 0.f, 0.f), "lvl_b");
    Place gated = place("spot_gated", Vec3d(2.f, 0.f, 0.f), "lvl_gated");
    link(a.node, b.node);
    link(b.node, gated.node);
    Recorder* bFog = decoration(b, "b_fog", StringID("fog"));
    Recorder* bRoots = decoration(b, "b_roots", StringID("Roots"));
    Recorder* gatedFog = decoration(gated, "gated_fog", StringID("fog"));
    // The spot is completed, so becoming active makes it force its footpath open. The test calls
    // nothing on the footpath itself.
    a.spot->onSceneActive();
    EXPECT_EQ(states(*a.footpath), "2");
    EXPECT_EQ(a.footpath->isSettled(), 1);
    EXPECT_EQ(bFog->last(), "hide!");
    EXPECT_EQ(bRoots->last(), "forceClose");
    // b is accessible and not completed: its fog teaser shows the closed
    // spot's fog at once and marks its footpath.
    EXPECT_EQ(gatedFog->last(), "show!");
    EXPECT_EQ(gated.footpath->isFogTeased(), 1);
}

TEST_F(FootpathTest, PathsToTheBWorldsStayClosedUntilOpenBWorldsGrowsThem) {
    setState("lvl_a", Spot_Completed);
    setState("lvl_b", Spot_Open);
    Place a = place("spot_a", Vec3d(0.f, 0.f, 0.f), "lvl_a");
    Place b = place("spot_b", Vec3d(1.f, 0.f, 0.f), "lvl_b");
    Place bw = place("spot_bw", Vec3d(0.f, 1.f, 0.f), "lvl_bw");
    const StringID bWorld(wmids::BWorlds[2]);
    // The spot is placed under an ordinary tag and renamed afterwards. The record of the new tag
    // is another one, so its state is opened separately below; otherwise the spot would not be
    // reachable and would get no branch.
    bw.spot->setTag(bWorld);
    static_cast<Bor_PersistentGameData_Level*>(m_bor->getPersistentGameData()->getLevel(bWorld))->m_spotState =
        Spot_Open;
    link(a.node, b.node);
    link(a.node, bw.node);
    // The branch to the B world is built but left in state 0, so it is in the list and can be
    // grown later without another search.
    a.footpath->forceOpenNonBWorlds();
    ASSERT_EQ(a.footpath->getBranches().size(), 2u);
    EXPECT_EQ(a.footpath->getBranches()[1].bWorld, 1);
    EXPECT_EQ(states(*a.footpath), "20") << "the B world's path waits";
    a.footpath->openBWorlds();
    EXPECT_EQ(states(*a.footpath), "21") << "and grows once asked";
    // The path is 1 long, so at 0.5 a round it has arrived after two or three of the ten.
    for (int i = 0; i < 10; ++i)
        a.footpath->Update(0.25f);
    EXPECT_EQ(states(*a.footpath), "22");
}

TEST_F(FootpathTest, TeaseFogNeverShowsTheFinalWorldsFog) {
    setState("lvl_a", Spot_Completed);
    Place a = place("spot_a", Vec3d(0.f, 0.f, 0.f), "lvl_a");
    Place last = place("spot_final", Vec3d(1.f, 0.f, 0.f), nullptr);
    // Placed as a mid spot and then renamed, because the fog rule goes by the tag. The gated spot
    // next to it shows that the same call does show another closed spot's fog.
    last.spot->setTag(StringID(wmids::FinalWorld));
    Place gated = place("spot_gated", Vec3d(0.f, 1.f, 0.f), "lvl_gated");
    link(a.node, last.node);
    link(a.node, gated.node);
    Recorder* finalFog = decoration(last, "final_fog", StringID("fog"));
    Recorder* gatedFog = decoration(gated, "gated_fog", StringID("fog"));
    a.footpath->teaseFog(1, 0);
    // The whole log is compared and not just the last entry, so an instant show followed by a hide
    // would be caught too.
    EXPECT_EQ(finalFog->all(), "");
    EXPECT_EQ(gatedFog->last(), "show!");
    // The B-world argument must match the branch's.
    gatedFog->m_log.clear();
    a.footpath->teaseFog(1, 1);
    EXPECT_EQ(gatedFog->all(), "");
}

TEST_F(FootpathTest, TheLandOfTheDeadShowsItsFogFromTenTeethTakenUntilAllAreReturned) {
    Place final = place("spot_final", Vec3d(0.f, 0.f, 0.f), nullptr);
    final.spot->setTag(StringID(wmids::FinalWorld));
    ObjectPath finalPath;
    SceneObjectPathUtils::getAbsolutePathFromObject(final.actor(), finalPath);
    // The manager finds the spot by the path stored under its tag. The room's footpath has no link
    // to this spot, so the manager is its only way there.
    m_bor->setWMSpotObjectPath(StringID(wmids::FinalWorld), finalPath);
    Recorder* fog = decoration(final, "final_fog", StringID("fog"));
    Place room = place("spot_room", Vec3d(1.f, 0.f, 0.f), nullptr);
    Bor_PersistentGameData_ISD* isd =
        static_cast<Bor_PersistentGameData_ISD*>(level("lvl_a").getISD(Path("world/lvl_a.isc")));
    struct Row {
        const char* name;
        u32 teeth;
        u32 returned;
        bool shown;
    } rows[] = {{"9 taken", 9, 0, false}, {"10 taken, all returned", 10, 10, false}, {"10 not returned", 10, 0, true}};
    // Checked first, because a spot that can't be found shows no fog either, and the two "not
    // shown" rows would pass for the wrong reason.
    ASSERT_EQ(m_bor->getWMSpot(StringID(wmids::FinalWorld)), final.actor());
    for (const Row& row : rows) {
        // The teeth are counted by the entries of the list, so empty paths will do. It is cleared
        // for each row, or the counts would add up: 9, then 19, then 29.
        isd->m_takenTeeth.clear();
        for (u32 i = 0; i < row.teeth; ++i)
            isd->m_takenTeeth.push_back(PackedObjectPath());
        // The fog needs both conditions: 10 or more taken, and some not yet returned. Nine taken
        // fails the first, ten taken and ten returned fails the second, and ten with none returned
        // shows it.
        m_bor->getPersistentGameData()->m_returnedTeethCount = row.returned;
        fog->m_log.clear();
        room.footpath->teaseLandOfTheDead();
        EXPECT_EQ(fog->last(), row.shown ? "show!" : "") << row.name;
    }
}

TEST_F(FootpathTest, SetupVisualFollowsAccessibilityCompletionAndTheVisualsThatExist) {
    // The first three flags say which decorations exist, and the strings give the whole log
    // expected of each and of the spot. An empty string means no decoration. With C missing, an
    // open spot still shows V; when completed, C is shown and V and L are hidden.
    struct Row {
        const char* name;
        ESpot_State state;
        bool hasV, hasL, hasC;
        const char *v, *l, *c, *spot;
    } rows[] = {
        {"closed", Spot_Closed, true, true, true, "hide!", "show!", "hide!", "hide!"},
        {"open, no C", Spot_Open, true, true, false, "show!", "hide!", "", "show!"},
        {"open, no C nor L", Spot_Open, true, false, false, "show!", "", "", "show!"},
        {"completed", Spot_Completed, true, true, true, "hide!", "hide!", "show!", "show!"},
        {"started", Spot_Started, true, true, true, "show!", "show!", "hide!", "show!"},
        {"completed, only C", Spot_Completed, false, false, true, "", "", "show!", "show!"},
    };
    int i = 0;
    for (const Row& row : rows) {
        const std::string tag = "lvl_v" + std::to_string(i);
        // The index is raised here, after the tag has used it, so both names carry the same
        // number. Each row needs names of its own, as the spots of all rows stand in the same
        // scene.
        const std::string name = "spot_v" + std::to_string(i++);
        level(tag.c_str()).m_spotState = row.state;
        Place p = place(name.c_str(), Vec3d(0.f, 0.f, 0.f), tag.c_str());
        // The record alone is not enough: the spot has a state of its own, which is brought in
        // line with it here.
        p.spot->changeState(row.state);
        Recorder* v = row.hasV ? decoration(p, (name + "_v").c_str(), StringID("Visual")) : nullptr;
        Recorder* l = row.hasL ? decoration(p, (name + "_l").c_str(), StringID(wmids::SecondVisualTag)) : nullptr;
        Recorder* c = row.hasC ? decoration(p, (name + "_c").c_str(), StringID(wmids::CompletedVisualTag)) : nullptr;
        // The state change may already have sent events to the spot, and the comparison below is
        // with the complete log.
        p.recorder->m_log.clear();
        p.footpath->setupVisual(p.actor());
        EXPECT_EQ(v ? v->all() : "", row.v) << row.name << " V";
        EXPECT_EQ(l ? l->all() : "", row.l) << row.name << " L";
        EXPECT_EQ(c ? c->all() : "", row.c) << row.name << " C";
        EXPECT_EQ(p.recorder->all(), row.spot) << row.name << " spot";
    }
    // An actor without a spot: nothing.
    Actor* bare = actor("bare", Vec3d(0.f, 0.f, 0.f));
    Recorder* r = record(bare);
    // This footpath has neither a template nor an actor. The call works on the actor it is given,
    // and with no spot on that actor it must leave before using either.
    Bor_WM_FootpathComponent path;
    path.setupVisual(bare);
    EXPECT_EQ(r->all(), "");
}

// No state is set for lvl_b, so its record is still closed and the set-up further down takes the
// closed way.
TEST_F(FootpathTest, TheEffectShowsWhileTheLeaderStandsOnTheSpotAndInitNoOpenSetsTheSpotUpClosed) {
    Place a = place("spot_a", Vec3d(0.f, 0.f, 0.f), "lvl_b");
    Recorder* fx = decoration(a, "a_fx", StringID("Fx"));
    Recorder* fog = decoration(a, "a_fog", StringID("fog"));
    Recorder* roots = decoration(a, "a_roots", StringID("Roots"));
    // Hidden at once on activation, so that the effect isn't seen before somebody stands on the
    // spot. Entering and leaving afterwards use the fade, hence no "!" in those two.
    a.footpath->onBecomeActive();
    EXPECT_EQ(fx->last(), "hide!");
    a.spot->onEnter(0);
    EXPECT_EQ(fx->last(), "show");
    a.spot->onExit();
    EXPECT_EQ(fx->last(), "hide");
    // lvl_b is closed: the spot sets its footpath up closed.
    a.spot->onSceneActive();
    EXPECT_EQ(a.spot->m_initNoOpenCount, 1u);
    EXPECT_EQ(fog->last(), "hide!");
    // The reverse of an opened spot: the roots are put in place at once. The footpath also counts
    // as settled, since it has nothing to open.
    EXPECT_EQ(roots->last(), "forceOpen");
    EXPECT_EQ(a.footpath->isSettled(), 1);
}

// The demo's road on the real unlock sequence: after lvl_a is completed,
// the sequence waits for spot a's footpath, whose path grows to the mid
// spot, and the mid spot's on to lvl_b, which opens.
TEST_F(FootpathTest, TheUnlockSequenceWaitsForTheFootpathWhosePathGrowsThroughTheMidSpotAndOpensTheNext) {
    level("lvl_a");
    level("lvl_b");
    // Set through the manager and not with setState, since the manager also notes the spot as just
    // completed, and the unlock sequence starts from that note. The next line checks it.
    m_bor->setWMSpotState(StringID("lvl_a"), Spot_Completed);
    ASSERT_TRUE(m_bor->isJustCompletedSpot(StringID("lvl_a")));
    Place a = place("spot_a", Vec3d(0.f, 0.f, 0.f), "lvl_a");
    TrajectoryNodeComponent* n1 = node("n1", Vec3d(1.f, 0.f, 0.f));
    Place mid = place("mid_1", Vec3d(2.f, 1.f, 0.f), nullptr);
    Place b = place("spot_b", Vec3d(3.f, 1.f, 0.f), "lvl_b");
    link(a.node, n1);
    link(n1, mid.node);
    link(mid.node, b.node);
    // All three are set up before the sequence starts, because the growing path will reach the
    // footpaths of the mid spot and of b.
    for (Place* p : {&a, &mid, &b}) {
        p->footpath->onBecomeActive();
        p->spot->onSceneActive();
    }
    m_bor->triggerWorldMapUnlockSequence(ActorRef(a.actor()));
    Bor_GameManagerSequenceWorldMapUnlock& unlock = m_bor->m_seqWorldMapUnlock;
    const f32 dt = 1.f / 60.f;
    int frames = 0;
    int finishedAt = -1;
    int settledAt = -1;
    std::string seen;
    // The limit of 600 frames is 10 seconds at this step. A sequence that never ends fails at the
    // assertion below, with the states seen so far in its message.
    for (; frames < 600 && finishedAt < 0; ++frames) {
        // The sequence runs before the footpaths in each frame, so a footpath that settles in one
        // frame can be noticed by the sequence in the next at the earliest.
        unlock.update(dt);
        update({a.footpath, mid.footpath, b.footpath}, dt);
        const std::string s = states(*a.footpath) + "/" + states(*mid.footpath);
        // Adds the pair of states only when it differs from the last one, which is the text after
        // the last space. The failure message then reads as a short history and not as hundreds of
        // equal entries.
        if (seen.empty() || seen.substr(seen.rfind(' ') + 1) != s)
            seen += " " + s;
        // A footpath set up closed counts as settled too, so being settled means something here
        // only after the spot has been told to open.
        if (settledAt < 0 && a.footpath->isSettled() && a.spot->m_openCount)
            settledAt = frames;
        if (unlock.isFinished())
            finishedAt = frames;
    }
    EXPECT_EQ(a.spot->m_openCount, 1u);
    ASSERT_GE(finishedAt, 0) << seen;
    EXPECT_GE(finishedAt, settledAt) << "the sequence ended only once the footpath answered";
    EXPECT_GT(a.footpath->m_answerCount, 0u);
    // The sequence waits for a's footpath alone, and the mid spot's path starts only when a's
    // arrives. Two more seconds let it finish: its length of 1 takes half a second, and the
    // settling another half.
    for (int i = 0; i < 120; ++i)
        update({a.footpath, mid.footpath, b.footpath}, dt);
    EXPECT_EQ(states(*a.footpath), "2");
    EXPECT_EQ(states(*mid.footpath), "2") << seen;
    EXPECT_EQ(mid.spot->getState(), Spot_Completed);
    EXPECT_EQ(b.recorder->last(), "show") << "b shown as the path arrived";
    // Once, from the arrival of the mid spot's path. The sequence and the set-up at the start have
    // added no effect of their own.
    EXPECT_EQ(b.footpath->m_connectFxCount, 1u);
}

} // namespace
} // namespace worldmaptest
