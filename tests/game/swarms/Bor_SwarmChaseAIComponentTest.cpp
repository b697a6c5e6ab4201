// The chase swarm: its graph and critic chain from linked node actors
// (branches, a shared child, spawn links, cycles, a long chain, freeing),
// its first pool and its start, the leader's speed and its arrival, the
// pools' front line, splits, spawns, merges and stims, the drawing through a
// renderer of heap buffers, and its template record.
#include "game/swarms/Bor_SwarmChaseAIComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/events/ActorEvents.h"
#include "engine/resources/ResourceID.h"
#include "game/swarms/Bor_SwarmChaseNodeComponent.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/links/LinkComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/engine/adapters/HeapBufferGFXAdapter.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"
#include "tools/writers/AtlasWriter.h"

namespace swarmchasetest {
namespace {

using namespace ZOK;
using Chase = Bor_SwarmChaseAIComponent;
using ChaseTpl = Bor_SwarmChaseAIComponent_Template;
using Node = Chase::Node;

constexpr f32 Dt = 1.f / 60.f;

// One link: the node it goes to and its tags (name, value).
struct Link {
    const char* to;
    // Empty by default, so {{"n1"}} is one untagged link. A tag given with no check on its name
    // goes straight to the link's entry.
    std::vector<std::pair<const char*, const char*>> tags = {};
};

// The swarm finds its nodes by the names in its link paths and builds the graph when it becomes
// active, so a test places its node actors first and calls swarm() last. Template values that size
// the first pool or the quad buffer have to be set before that call too.
class SwarmChaseTest : public spawntest::SpawnFixture {
protected:
    void SetUp() override {
        SpawnFixture::SetUp();
        // Wobbles and start places come from the shared seeder, so without a fixed state a test's
        // numbers would depend on the tests run before it.
        Seeder::resetShared(0);
        // When a manager already exists m_stims stays null, and TearDown then leaves that manager
        // alone.
        if (!StimsManager::instance())
            m_stims = std::make_unique<StimsManager>();
        // The live count is shared by all swarms, so the tests compare against this base and not
        // against zero.
        m_baseNodes = Node::liveCount();
    }
    void TearDown() override {
        // Released before the base fixture takes down what its own SetUp made, the reverse of the
        // order above.
        m_stims.reset();
        SpawnFixture::TearDown();
    }
    // A node actor named name at pos, its X scale width, with its links.
    // Each with an id of its own (the made ones repeat past 4096 a second,
    // and a link's path finds its actor by id once resolved).
    Actor* node(const char* name, const Vec3d& pos, const std::vector<Link>& links = {}, f32 width = 1.f) {
        Actor* a = new Actor();
        a->setPos(pos);
        a->setWorldInitialPos(pos);
        // The counter is raised before use, so the low half starts at 1. The id is set before
        // registerPickable so that the scene takes the actor in under the id it keeps.
        a->setObjectId(ObjectId(0x5C5C0000u, ++m_nextId));
        scene()->registerPickable(a);
        flush();
        a->setUserFriendly(String8(name));
        a->setScale(Vec2d(width, 1.f));
        a->addComponent(new Bor_SwarmChaseNodeComponent());
        // A node without links gets no LinkComponent at all, not an empty one, so the end of each
        // path also covers a node actor that lacks the component.
        if (!links.empty()) {
            LinkComponent* lc = new LinkComponent();
            for (const Link& l : links) {
                ChildEntry e{ObjectPath(l.to)};
                for (const auto& [tag, value] : l.tags)
                    e.addTag(StringID(tag), String8(value));
                lc->getChildren().push_back(e);
            }
            a->addComponent(lc);
        }
        return a;
    }
    // The swarm linked to start, loaded and active (its graph built).
    Chase* swarm(const char* start = "n0", bool activate = true) {
        Actor* a = place<Actor>(Vec3d(0.f, 0.f, 0.f));
        a->setUserFriendly(String8("swarm"));
        LinkComponent* lc = new LinkComponent();
        // A path that leads to no actor comes first, so the search for the root has to go on to
        // the next link instead of giving up at the first.
        lc->getChildren().push_back(ChildEntry(ObjectPath("nothing_here")));
        lc->getChildren().push_back(ChildEntry(ObjectPath(start)));
        a->addComponent(lc);
        Chase* c = zoktest::addLoadedComponent<Chase>(*a, m_tpl);
        if (activate)
            c->onBecomeActive();
        return c;
    }
    static std::string nameOf(const Node* n) {
        const Actor* a = n ? n->actor.getActor() : nullptr;
        // "-" stands for a null node as well as for a node whose actor no longer resolves, so a
        // comparison fails with a readable name instead of a crash.
        return a ? std::string(a->getUserFriendly().cStr()) : std::string("-");
    }
    // The critic chain's names from its root.
    static std::vector<std::string> chain(const Node* n) {
        std::vector<std::string> out;
        // Following only the first child is enough for the critic chain, where a node has at most
        // one. On the graph it would show just the first branch.
        for (; n; n = n->children.empty() ? nullptr : n->children[0]) {
            out.push_back(nameOf(n));
            // Ends the walk if a chain ever closed into a ring, so the test fails instead of
            // hanging. The limit has to stay above the longest real chain, the 10000 nodes further
            // down.
            if (out.size() > 20000)
                break;
        }
        return out;
    }
    // The swarm's actor taken out of the scene and destroyed with it.
    void destroy(Chase* c) {
        // After the flush the component and its graph are gone, so c and every Node pointer read
        // from it are dangling. Tests look only at the live count afterwards.
        scene()->unregisterPickable(c->getActor(), 1);
        flush();
    }
    static void trigger(Chase* c, int activated = 1) {
        EventTrigger e;
        e.m_activated = activated;
        c->getActor()->onEvent(&e);
    }

    ChaseTpl m_tpl;
    std::unique_ptr<StimsManager> m_stims;
    u32 m_baseNodes = 0;
    u32 m_nextId = 0;
};

// --- the graph ---

TEST_F(SwarmChaseTest, BranchesOfThreeAndFourASharedChildAndATriggerLinkMakeOneDagAndCountTheExtraObjects) {
    node("n0", Vec3d(0.f, 0.f, 0.f), {{"n1"}});
    node("n1", Vec3d(5.f, 0.f, 0.f), {{"a"}, {"b"}, {"c", {{"trigger", "20"}}}}, 2.f);
    node("a", Vec3d(10.f, 2.f, 0.f), {{"d"}});
    node("b", Vec3d(10.f, 0.f, 0.f), {{"d"}, {"e"}, {"f"}, {"g"}});
    node("c", Vec3d(10.f, -2.f, 0.f), {{"d"}});
    for (const char* n : {"d", "e", "f", "g"})
        node(n, Vec3d(15.f, 0.f, 0.f));
    Chase* c = swarm();
    const Node* root = c->getRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(nameOf(root), "n0");
    ASSERT_EQ(root->children.size(), 1u);
    const Node* n1 = root->children[0];
    EXPECT_EQ(n1->width, 2.f);
    // Children keep the order of the links. The split tests depend on this when they pair new
    // pools with branches by index.
    ASSERT_EQ(n1->children.size(), 3u);
    EXPECT_EQ(nameOf(n1->children[0]), "a");
    EXPECT_EQ(nameOf(n1->children[1]), "b");
    EXPECT_EQ(nameOf(n1->children[2]), "c");
    const Node* b = n1->children[1];
    ASSERT_EQ(b->children.size(), 4u);
    // d: one node with three parents, explored once.
    EXPECT_EQ(n1->children[0]->children[0], b->children[0]);
    EXPECT_EQ(n1->children[2]->children[0], b->children[0]);
    // The link's trigger data lands on the node it leads to: c itself carries the flag and the
    // count, while the links from a and b leave d untouched.
    EXPECT_TRUE(n1->children[2]->trigger);
    EXPECT_EQ(n1->children[2]->spawnCount, 20);
    EXPECT_FALSE(b->trigger);
    // These extra objects are added to the template's own count when the quad buffer is sized: 50
    // by default and 20 here make the 70 checked below.
    EXPECT_EQ(c->getExtraObjectCount(), 20);
    // The graph's 9 nodes and the chain n0, n1 (n1's three links carry no
    // "critic").
    EXPECT_EQ(chain(c->getCriticRoot()), (std::vector<std::string>{"n0", "n1"}));
    // The critic chain is made of nodes of its own, not of pointers into the graph, so n0 and n1
    // exist twice: 9 + 2 = 11 live nodes for 9 actors.
    EXPECT_EQ(Node::liveCount() - m_baseNodes, 9u + 2u);
    // Every node actor's quad, plus the extra objects.
    EXPECT_EQ(c->getAtlas().getCapacity(), 70u);
    destroy(c);
    EXPECT_EQ(Node::liveCount(), m_baseNodes) << "freeing the shared node once, and every other";
}

TEST_F(SwarmChaseTest, ACriticLinkWithATriggerCountsItButMakesNoGraphChildAndANegativeTriggerCountsZero) {
    node("n0", Vec3d(0.f, 0.f, 0.f), {{"n1", {{"critic", "x"}, {"trigger", "5"}}}, {"n2", {{"trigger", "-7"}}}});
    node("n1", Vec3d(5.f, 0.f, 0.f));
    node("n2", Vec3d(5.f, 3.f, 0.f));
    Chase* c = swarm();
    // The critic link is left out of the graph's children, so n2, second in the link list, is
    // child 0.
    ASSERT_EQ(c->getRoot()->children.size(), 1u);
    EXPECT_EQ(nameOf(c->getRoot()->children[0]), "n2");
    EXPECT_TRUE(c->getRoot()->children[0]->trigger);
    EXPECT_EQ(c->getRoot()->children[0]->spawnCount, 0);
    // 5 + 0: the link kept out of the graph still adds its count, and the -7 is raised to 0 before
    // it is summed. Added as it stands it would give -2.
    EXPECT_EQ(c->getExtraObjectCount(), 5);
    EXPECT_EQ(chain(c->getCriticRoot()), (std::vector<std::string>{"n0", "n1"}));
}

TEST_F(SwarmChaseTest, ASingleLinkLeadsTheChainWithoutItsTagThenOnlyCriticLinksAndTheirSpeeds) {
    node("n0", Vec3d(0.f, 0.f, 0.f), {{"n1"}});
    // The untagged link to x comes first, so the chain reaches n2 only if the tag decides and not
    // the order of the links.
    node("n1", Vec3d(5.f, 0.f, 0.f), {{"x"}, {"n2", {{"critic", "1"}, {"speedMin", "9.5"}}}});
    node("n2", Vec3d(10.f, 0.f, 0.f), {{"n3", {{"speedMin", "-2"}}}});
    node("n3", Vec3d(15.f, 0.f, 0.f), {{"x"}, {"n4"}}); // two links, none critic: the chain ends
    node("n4", Vec3d(20.f, 0.f, 0.f));
    node("x", Vec3d(5.f, 5.f, 0.f));
    Chase* c = swarm();
    EXPECT_EQ(chain(c->getCriticRoot()), (std::vector<std::string>{"n0", "n1", "n2", "n3"}));
    const Node* n2 = c->getCriticRoot()->children[0]->children[0];
    // The speed sits on the node the link leads to, so it applies while the leader is on its way
    // to n2, not after it has left it.
    EXPECT_EQ(n2->leaderSpeed, 9.5f);
    EXPECT_EQ(n2->children[0]->leaderSpeed, -1.f) << "a speed not above 0 is none";
    EXPECT_FALSE(n2->trigger) << "the chain keeps no spawn data";
}

TEST_F(SwarmChaseTest, ACriticCycleAndASelfLinkEndTheChainAtTheRepeatedNode) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links; // from, to
        std::vector<std::string> chain;
    };
    // The chain names the repeated node once more and stops there: "back to the middle" has four
    // entries for three actors, and the second n1 has no child. A walk along it therefore ends
    // without any check for repeats.
    const Case cases[] = {
        {"cycle", {{"n0", "n1"}, {"n1", "n2"}, {"n2", "n0"}}, {"n0", "n1", "n2", "n0"}},
        {"back to the middle", {{"n0", "n1"}, {"n1", "n2"}, {"n2", "n1"}}, {"n0", "n1", "n2", "n1"}},
        {"self", {{"n0", "n0"}}, {"n0", "n0"}},
    };
    int k = 0;
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        // Names of their own for each case, all in the one scene.
        char prefix[16];
        std::snprintf(prefix, sizeof(prefix), "c%d_", k++);
        std::vector<std::string> made;
        for (const auto& [from, to] : cs.links) {
            const std::string f = std::string(prefix) + from, t = std::string(prefix) + to;
            // An actor is made at the first link from its name, so a second link from the same
            // name would be dropped, and a name that is only a target would get no actor. The
            // cases above keep to one link a name, and each target is a source as well.
            if (std::find(made.begin(), made.end(), f) == made.end()) {
                made.push_back(f);
                node(f.c_str(), Vec3d(f32(made.size()), 0.f, 0.f), {{t.c_str()}});
            }
        }
        Chase* c = swarm((std::string(prefix) + "n0").c_str());
        std::vector<std::string> want;
        for (const std::string& n : cs.chain)
            want.push_back(prefix + n);
        EXPECT_EQ(chain(c->getCriticRoot()), want);
        const u32 before = Node::liveCount();
        destroy(c);
        EXPECT_LT(Node::liveCount(), before);
    }
    // The three swarms are gone by now. The plain links made rings in the graph too, so nodes that
    // a ring kept alive would leave the count above the base.
    EXPECT_EQ(Node::liveCount(), m_baseNodes);
}

TEST_F(SwarmChaseTest, AChainOfTenThousandNodesIsBuiltAndFreedWithoutRecursion) {
    // Deep enough that building or freeing with one nested call a node would risk running out of
    // stack.
    constexpr u32 Count = 10000;
    for (u32 i = 0; i < Count; ++i) {
        char name[24], next[24];
        // For i 0 the format is "n0", which takes no argument. The surplus i is evaluated and
        // ignored, as the printf family allows.
        std::snprintf(name, sizeof(name), i ? "link_%05u" : "n0", i);
        std::snprintf(next, sizeof(next), "link_%05u", i + 1);
        if (i + 1 < Count)
            node(name, Vec3d(f32(i), 0.f, 0.f), {{next}});
        else
            node(name, Vec3d(f32(i), 0.f, 0.f));
    }
    Chase* c = swarm();
    u32 depth = 0;
    for (const Node* n = c->getRoot(); n; n = n->children.empty() ? nullptr : n->children[0])
        ++depth;
    EXPECT_EQ(depth, Count);
    const std::vector<std::string> names = chain(c->getCriticRoot());
    EXPECT_EQ(names.size(), size_t(Count));
    destroy(c);
    EXPECT_EQ(Node::liveCount(), m_baseNodes);
}

TEST_F(SwarmChaseTest, WithoutALinkToANodeActorThereIsNoGraphAndTriggersAreIgnored) {
    place<Actor>(Vec3d(1.f, 0.f, 0.f))->setUserFriendly(String8("plain"));
    Chase* c = swarm("plain");
    EXPECT_EQ(c->getRoot(), nullptr);
    // With no root there is no place to start from, so the trigger leaves the swarm stopped. The
    // update and the draw after it then have to get by without a segment or a leader node.
    trigger(c);
    EXPECT_FALSE(c->isStarted());
    c->Update(Dt);
    c->Draw();
    EXPECT_EQ(c->getStimsSent(), 0u);
}

// --- the first pool and the start ---

TEST_F(SwarmChaseTest, TheFirstPoolDrawsItsWobblesInOrderAndSpreadsItsOffsets) {
    m_tpl.m_objectCount = 3;
    node("n0", Vec3d(0.f, 0.f, 0.f));
    // The same state is set before the swarm is built and again after it, so the expectations
    // replay the component's draws. It is set after the node is made, so nothing drawn earlier can
    // shift the sequence.
    Seeder::resetShared(7);
    Chase* c = swarm();
    Seeder::resetShared(7);
    Seeder& r = Seeder::getSharedSeeder();
    ASSERT_EQ(c->getPools().size(), 1u);
    const Chase::Pool& p = *c->getPools()[0];
    ASSERT_EQ(p.objects.size(), 3u);
    for (const Chase::SwarmObj& o : p.objects) {
        // Six draws an object, in exactly this order: the second object begins at the seventh
        // draw. Swapping or adding one draw in the component changes the values of everything
        // after it. The lateral offset takes none, as it follows from the index.
        EXPECT_EQ(o.lateralAmplitude, 0.5f * r.GetFloat());
        EXPECT_EQ(o.lateralFrequency, 3.f * r.GetFloat() + 2.f);
        EXPECT_EQ(o.lateralPhase, 3.f * r.GetFloat() + 2.f);
        EXPECT_EQ(o.trailDistance, 4.f * r.GetFloat());
        EXPECT_EQ(o.trailFrequency, 3.f * r.GetFloat() + 2.f);
        EXPECT_EQ(o.trailPhase, 3.f * r.GetFloat() + 2.f);
        EXPECT_EQ(o.pos, Vec2d());
    }
    // Before the trigger the pool exists but stands on no segment.
    EXPECT_EQ(p.current, nullptr);
    EXPECT_EQ(p.m_trailCapacity, 200u);
}

TEST(SwarmChaseRepartTest, OffsetsAreSpreadEvenlyAndCentred) {
    for (u32 n : {1u, 7u, 50u}) {
        SCOPED_TRACE(n);
        Chase::Pool p;
        p.objects.resize(n);
        Chase::repartObjInPool(&p);
        // The span from -1 to 1 is cut into n equal slots and each object sits in the middle of
        // its own. With 50 the slot is 0.04 wide and the first object is at -1 + 0.02 = -0.98; a
        // single object has the whole span and sits at 0.
        const f32 step = 2.f / f32(n);
        for (u32 i = 0; i < n; ++i)
            EXPECT_FLOAT_EQ(p.objects[i].lateralOffset, -1.f + (f32(i) + 0.5f) * step) << i;
    }
    Chase::Pool fifty;
    fifty.objects.resize(50);
    Chase::repartObjInPool(&fifty);
    EXPECT_NEAR(fifty.objects.front().lateralOffset, -0.98f, 1e-6f);
    EXPECT_NEAR(fifty.objects.back().lateralOffset, 0.98f, 1e-6f);
    EXPECT_NEAR(fifty.objects[1].lateralOffset - fifty.objects[0].lateralOffset, 0.04f, 1e-6f);
    Chase::Pool seven;
    seven.objects.resize(7);
    Chase::repartObjInPool(&seven);
    EXPECT_FLOAT_EQ(seven.objects[3].lateralOffset, 0.f);
    // With no objects there is no slot width, as 2 / 0 has no use here; the call has to return
    // with the pool unchanged.
    Chase::Pool empty;
    Chase::repartObjInPool(&empty);
    EXPECT_TRUE(empty.objects.empty());
}

TEST_F(SwarmChaseTest, TheTriggerStartsOnceScattersTheObjectsBehindTheRootAndPutsTheLeaderOnTheChain) {
    m_tpl.m_objectCount = 4;
    node("n0", Vec3d(3.f, 2.f, 0.f), {{"n1"}});
    node("n1", Vec3d(9.f, 2.f, 0.f));
    Chase* c = swarm();
    trigger(c, 0);
    EXPECT_FALSE(c->isStarted()) << "a deactivating trigger is ignored";
    // Set only now because building the first pool has already drawn its wobbles; from here the
    // draws are those of the start alone.
    Seeder::resetShared(11);
    trigger(c);
    ASSERT_TRUE(c->isStarted());
    EXPECT_EQ(c->getWarmUpTimer(), 2.f);
    const Chase::Pool& p = *c->getPools()[0];
    EXPECT_EQ(p.current, c->getRoot());
    EXPECT_EQ(p.next, c->getRoot()->children[0]);
    EXPECT_EQ(p.pos, Vec3d(3.f, 2.f, 0.f));
    EXPECT_EQ(p.m_stimPos, Vec3d(3.f, 2.f, 0.f));
    Seeder::resetShared(11);
    Seeder& r = Seeder::getSharedSeeder();
    std::vector<Vec2d> placed;
    for (const Chase::SwarmObj& o : p.objects) {
        // Two draws an object, x before y. Declarators on one line are evaluated from left to
        // right, unlike the arguments of a call, so the order is certain. A draw of 0.5 for both
        // places the object at (3 - 5, 2 + 0) = (-2, 2).
        const f32 x = 10.f * r.GetFloat() - 10.f, y = 10.f * r.GetFloat() - 5.f;
        EXPECT_EQ(o.pos, Vec2d(3.f + x, 2.f + y));
        placed.push_back(o.pos);
    }
    // The leader walks the critic chain while the pool above walks the graph: both start at n0,
    // but on two different Node objects, so their pointers must not be compared with each other.
    EXPECT_EQ(c->getLeaderNode(), c->getCriticRoot());
    EXPECT_EQ(nameOf(c->getLeaderNextNode()), "n1");
    EXPECT_EQ(c->getLeaderPos(), Vec3d(3.f, 2.f, 0.f));
    // A second trigger, and a second activation, change nothing.
    trigger(c);
    // A repeated start would draw new places and set the timer again, and a repeated activation
    // would add a second pool. The checks below catch each of these.
    c->onBecomeActive();
    ASSERT_EQ(c->getPools().size(), 1u);
    ASSERT_EQ(p.objects.size(), 4u);
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(p.objects[i].pos, placed[i]);
    EXPECT_EQ(c->getWarmUpTimer(), 2.f);
}

// --- the leader ---

TEST_F(SwarmChaseTest, TheLeadersSpeedFollowsTheCameraLead) {
    node("n0", Vec3d(0.f, 0.f, 0.f));
    Chase* c = swarm();
    struct Case {
        f32 lead;
        bool warmedUp;
        f32 timer;
        f32 speed;
    };
    // Up to the lead distance of 10 the speed rises from the base 7 to 15 in proportion to the
    // lead. Beyond it the whole excess is covered in one frame, (14 - 10) / Dt = 240. The
    // tolerance matters at 10.05: the excess rule would give 0.05 / Dt = 3, a sudden drop from 15.
    const Case cases[] = {
        {-3.f, true, 0.f, 7.f},                  // behind: the base speed
        {0.f, true, 0.f, 7.f},                   // level
        {5.f, true, 0.f, 11.f},                  // 7 + 0.5 * 8
        {10.f, true, 0.f, 15.f},                 // at the lead distance: the most
        {10.05f, true, 0.f, 7.f + 1.005f * 8.f}, // within the tolerance
        {14.f, true, 0.f, 4.f / Dt},             // beyond: the excess within the frame
        {14.f, false, 2.f, 0.f},                 // at the start of the warm-up: none
        {14.f, false, 1.f, 2.f / Dt},            // half way: half
        {14.f, false, -0.01f, 4.f / Dt},         // the timer past its end
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.lead);
        // While the warm-up runs, the speed is scaled by 1 - timer / 2: a timer of 1 gives half of
        // 4 / Dt. At -0.01 that share would be 1.005, so it is held at 1.
        c->setWarmUp(cs.warmedUp, cs.timer);
        EXPECT_NEAR(c->leaderSpeed(cs.lead, 7.f, Dt), cs.speed, 1e-3f);
    }
}

TEST_F(SwarmChaseTest, TheLeaderCatchesUpWithTheCameraTravelsItsChainStopsAtItsEndAndSkipsAPausedFrame) {
    node("n0", Vec3d(0.f, 0.f, 0.f), {{"n1"}});
    node("n1", Vec3d(10.f, 0.f, 0.f), {{"n2", {{"speedMin", "3"}}}});
    node("n2", Vec3d(10.f, 10.f, 0.f));
    Chase* c = swarm();
    trigger(c);
    c->setWarmUp(true, 0.f);
    // The camera 14 ahead along the first segment: the leader jumps to 10
    // behind it.
    c->setCameraOverride(Vec2d(14.f, 0.f));
    // The lead is 14, so the excess speed is 4 / Dt and the frame moves the leader by exactly 4.
    c->updateLeaderPos(Dt);
    EXPECT_NEAR(c->getLeaderPos().x, 4.f, 1e-4f);
    EXPECT_EQ(c->getActor()->getPos(), c->getLeaderPos());
    // The step is the distance moved in the frame, not a speed, and it is what followT() later
    // divides by the top speed.
    EXPECT_NEAR(c->getLeaderStep(), 4.f, 1e-4f);
    EXPECT_NEAR(c->getLeaderNormal().y, 1.f, 1e-5f);
    // A paused frame: nothing moves, nothing is NaN.
    c->setCameraOverride(Vec2d(100.f, 0.f));
    // The lead is now 96, so catching up would need 86 / 0, which is infinite, and multiplying
    // that by the frame time of 0 would give NaN. Hence a frame without time has to be skipped
    // before the speed is worked out.
    c->updateLeaderPos(0.f);
    EXPECT_NEAR(c->getLeaderPos().x, 4.f, 1e-4f);
    EXPECT_FALSE(std::isnan(c->getLeaderPos().x));
    // The camera behind: the next node's own speed (3) on the second segment.
    c->setCameraOverride(Vec2d(-50.f, 0.f));
    // The bound only keeps the loop from running for ever; if the leader did not arrive, the next
    // check fails.
    for (int i = 0; i < 400 && c->getLeaderNode() == c->getCriticRoot(); ++i)
        c->updateLeaderPos(Dt);
    EXPECT_TRUE(c->leaderReachedNode());
    EXPECT_EQ(c->getLeaderPos(), Vec3d(10.f, 0.f, 0.f)) << "the overshoot is dropped";
    // At the speed 3 of n2 half a second covers 1.5. The result is exact only because the leader
    // was put on n1 itself and did not carry its overshoot round the corner.
    c->updateLeaderPos(0.5f);
    EXPECT_NEAR(c->getLeaderPos().y, 1.5f, 1e-4f);
    // 8.5 are left and these calls could cover 150, so the leader has to be stopped on the last
    // node and stay there.
    for (int i = 0; i < 100; ++i)
        c->updateLeaderPos(0.5f);
    EXPECT_EQ(c->getLeaderNextNode(), nullptr);
    EXPECT_EQ(c->getLeaderPos(), Vec3d(10.f, 10.f, 0.f));
    EXPECT_EQ(c->getActor()->getPos(), Vec3d(10.f, 10.f, 0.f));
}

TEST_F(SwarmChaseTest, TheFollowFactorIsTheStepOverTheTopSpeedAndOneWithoutATopSpeed) {
    node("n0", Vec3d(0.f, 0.f, 0.f));
    Chase* c = swarm();
    // 7.5 / 15 = 0.5; the 30 below would give 2 and is held at 1.
    c->setLeaderStep(7.5f);
    EXPECT_FLOAT_EQ(c->followT(), 0.5f);
    c->setLeaderStep(30.f);
    EXPECT_FLOAT_EQ(c->followT(), 1.f);
    // The component reads the fixture's template itself, so a change after loading still reaches
    // it. With the step at 0 as well, a plain division would be 0 / 0.
    m_tpl.m_speedMax = 0.f;
    c->setLeaderStep(0.f);
    EXPECT_FLOAT_EQ(c->followT(), 1.f);
}

// --- the pools ---

class SwarmChasePoolTest : public SwarmChaseTest {
protected:
    // A start n0 (0, 0) linked to n1 (10, 0); the swarm started, the leader
    // held still (its step 0: t 0).
    Chase* started(const std::vector<Link>& fromN1 = {}) {
        node("n0", Vec3d(0.f, 0.f, 0.f), {{"n1"}});
        // Twice as wide as n0, so that a pool's width shows how far along the segment it was
        // worked out. With no links passed in, n1 is also the end of the path.
        node("n1", Vec3d(10.f, 0.f, 0.f), fromN1, 2.f);
        Chase* c = swarm();
        trigger(c);
        return c;
    }
};

TEST_F(SwarmChasePoolTest, ThePoolIsPulledToTheFrontLineOnItsSegmentOrToItsStart) {
    struct Case {
        const char* name;
        Vec2d leader, normal;
        Vec2d target;
    };
    // The front line runs through the leader along its normal, and the target is where it crosses
    // the segment from (0, 0) to (10, 0). In the slanted case it goes from (4, 3) along (1, 1) and
    // meets y = 0 at x = 4 - 3 = 1. A crossing at -2, or none at all, gives the start.
    const Case cases[] = {
        {"level with the leader", Vec2d(4.f, 3.f), Vec2d(0.f, 1.f), Vec2d(4.f, 0.f)},
        {"slanted front", Vec2d(4.f, 3.f), Vec2d(1.f, 1.f) * (1.f / std::sqrt(2.f)), Vec2d(1.f, 0.f)},
        {"behind the start", Vec2d(-2.f, 3.f), Vec2d(0.f, 1.f), Vec2d(0.f, 0.f)},
        {"parallel: no crossing", Vec2d(4.f, 3.f), Vec2d(1.f, 0.f), Vec2d(0.f, 0.f)},
    };
    Chase* c = started();
    Chase::Pool& p = *c->getPools()[0];
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        // The pool keeps its place, trail and counter from one case to the next, and both the
        // tenth of the way and the single trail entry below count from a fresh start.
        p.pos = p.prevPos = Vec3d();
        p.m_trail.clear();
        p.frameCounter = 0;
        c->setLeaderPos(Vec3d(cs.leader.x, cs.leader.y, 0.f));
        c->setLeaderNormal(cs.normal);
        c->setLeaderStep(0.f);
        c->updatePoolPos(Dt);
        EXPECT_NEAR(p.target.x, cs.target.x, 1e-4f);
        EXPECT_NEAR(p.target.y, cs.target.y, 1e-4f);
        // Progress is that of the target, not of the pool, which has come only a tenth of the way.
        // The width below follows the progress: 1 + 4 / 10 = 1.4 in the first case, where the
        // pool's own place would give 1.04.
        EXPECT_NEAR(p.progress, cs.target.x, 1e-4f);
        // k = 0.1 at t 0: a tenth of the way from the root.
        EXPECT_NEAR(p.pos.x, 0.1f * cs.target.x, 1e-4f);
        EXPECT_FALSE(p.m_segmentEnd);
        // The width between n0's 1 and n1's 2.
        EXPECT_NEAR(p.m_width, 1.f + cs.target.x / 10.f, 1e-4f);
        EXPECT_EQ(p.m_trail.size(), 1u);
    }
}

TEST_F(SwarmChasePoolTest, PastItsSegmentThePoolEndsItThenSplitsFortyObjectsOverFourBranchesByThresholds) {
    m_tpl.m_objectCount = 40;
    node("a", Vec3d(20.f, 3.f, 0.f));
    node("b", Vec3d(20.f, 1.f, 0.f));
    node("c", Vec3d(20.f, -1.f, 0.f));
    node("d", Vec3d(20.f, -3.f, 0.f));
    Chase* c = started({{"a"}, {"b"}, {"c"}, {"d"}});
    // With an upright normal the front line crosses the axis at x = 12, beyond n1 at 10, so the
    // target is held at n1 and the segment counts as done.
    c->setLeaderPos(Vec3d(12.f, 3.f, 0.f));
    c->setLeaderNormal(Vec2d(0.f, 1.f));
    c->setLeaderStep(15.f); // t 1: the pool goes straight to its target
    c->updatePoolPos(Dt);
    Chase::Pool* p = c->getPools()[0];
    EXPECT_TRUE(p->m_segmentEnd);
    EXPECT_EQ(p->target, Vec3d(10.f, 0.f, 0.f));
    EXPECT_EQ(p->progress, 10.f);
    // The position update only raises m_segmentEnd; the split acts on it and clears it. So the two
    // run in this order, and a split without the flag would have nothing to do.
    c->updatePoolSplit(Dt);
    EXPECT_FALSE(p->m_segmentEnd);
    ASSERT_EQ(c->getPools().size(), 4u);
    EXPECT_EQ(c->getSplitCount(), 3u);
    // The new pools in branch order, the old one on the last branch.
    const char* branches[4] = {"a", "b", "c", "d"};
    const Chase::Pool* order[4] = {c->getPools()[1], c->getPools()[2], c->getPools()[3], c->getPools()[0]};
    for (u32 i = 0; i < 4; ++i) {
        SCOPED_TRACE(branches[i]);
        EXPECT_EQ(nameOf(order[i]->next), branches[i]);
        EXPECT_EQ(nameOf(order[i]->current), "n1");
        ASSERT_EQ(order[i]->objects.size(), 10u);
        // -1 + 0.5 * 2 / 10 = -0.9. In the old spread of forty the first object was at -0.975, so
        // the value shows that each pool was spread afresh after the objects were dealt out.
        EXPECT_FLOAT_EQ(order[i]->objects[0].lateralOffset, -0.9f) << "re-spread";
        EXPECT_EQ(order[i]->m_trail.size(), 1u) << "a copy of the trail";
        // The counter goes along with the copied trail because the newest entry of a full ring is
        // found from it.
        EXPECT_EQ(order[i]->frameCounter, 1u);
    }
}

TEST_F(SwarmChasePoolTest, ATriggerLinkSpawnsItsPoolOnceAndIsANormalBranchForTheNextArrival) {
    m_tpl.m_objectCount = 10;
    node("a", Vec3d(20.f, 3.f, 0.f));
    node("t", Vec3d(20.f, -3.f, 0.f), {{"u"}});
    node("u", Vec3d(30.f, -3.f, 0.f));
    Chase* c = started({{"a"}, {"t", {{"trigger", "20"}}}});
    Chase::Pool* first = c->getPools()[0];
    // Set by hand in place of a position update that reaches n1. The split takes the node arrived
    // at from next, which is still n1 here.
    first->m_segmentEnd = true;
    c->updatePoolSplit(Dt);
    ASSERT_EQ(c->getPools().size(), 2u);
    EXPECT_EQ(c->getSpawnCount(), 1u);
    EXPECT_EQ(c->getSplitCount(), 0u);
    EXPECT_EQ(nameOf(first->next), "a") << "the arriving pool does not take the spawn branch";
    EXPECT_EQ(first->objects.size(), 10u);
    const Chase::Pool* spawned = c->getPools()[1];
    EXPECT_EQ(nameOf(spawned->current), "t");
    EXPECT_EQ(nameOf(spawned->next), "u");
    // The spawned pool appears on the trigger node itself, already heading for that node's child,
    // and does not travel from n1.
    EXPECT_EQ(spawned->pos, Vec3d(20.f, -3.f, 0.f));
    ASSERT_EQ(spawned->objects.size(), 20u);
    EXPECT_EQ(spawned->objects[0].pos, Vec2d(20.f, -3.f));
    EXPECT_FLOAT_EQ(spawned->objects[0].lateralOffset, -0.95f);
    // A second pool arriving at n1: t is a normal branch now, so it splits.
    first->next = c->getRoot()->children[0];
    // The same pool plays the second arrival: with next back on n1 and the flag raised, the split
    // cannot tell it from another pool.
    first->m_segmentEnd = true;
    c->updatePoolSplit(Dt);
    EXPECT_EQ(c->getSpawnCount(), 1u);
    EXPECT_EQ(c->getSplitCount(), 1u);
    ASSERT_EQ(c->getPools().size(), 3u);
    EXPECT_EQ(nameOf(c->getPools()[2]->next), "a");
    EXPECT_EQ(nameOf(first->next), "t");
}

TEST_F(SwarmChasePoolTest, PoolsMergeOnlyOnTheSameSegmentWithParallelNormals) {
    m_tpl.m_objectCount = 6;
    Chase* c = started();
    Chase::Pool* p = c->getPools()[0];
    // Given by hand, as no position update has run; the merge compares the normals of two pools.
    p->normal = Vec2d(0.f, 1.f);
    // Three more pools of the first's kind: one parallel, one slanted, one
    // on another segment.
    c->initPool(2);
    // The sizes 6, 2, 3 and 4 tell the pools apart: only the first with the parallel one makes the
    // 8 checked below.
    c->initPool(3);
    c->initPool(4);
    Chase::Pool* parallel = c->getPools()[1];
    Chase::Pool* slanted = c->getPools()[2];
    Chase::Pool* elsewhere = c->getPools()[3];
    for (Chase::Pool* q : {parallel, slanted, elsewhere}) {
        q->current = p->current;
        q->next = p->next;
        q->normal = Vec2d(0.f, 1.f);
    }
    // Of unit length, with a dot product of 0.8 against (0, 1): on the same segment, yet not
    // parallel. The next line makes the opposite case, parallel normals on different segments.
    slanted->normal = Vec2d(0.6f, 0.8f);
    elsewhere->next = nullptr;
    c->mergePool();
    ASSERT_EQ(c->getPools().size(), 3u);
    EXPECT_EQ(c->getMergeCount(), 1u);
    EXPECT_EQ(c->getPools()[0]->objects.size(), 8u) << "the parallel pool's objects appended";
    // The merged pool's slot is filled by the last one, so a merge changes the order of the list;
    // an index kept from before it may name another pool.
    EXPECT_EQ(c->getPools()[1], elsewhere) << "the last pool took the merged one's place";
    EXPECT_EQ(c->getPools()[2], slanted);
    EXPECT_EQ(c->getFreePoolCount(), 1u) << "kept for the next split";
}

TEST_F(SwarmChasePoolTest, APoolAtTheEndOfItsPathKeepsHurtingWhereItStoppedAndHoldsThePoolsAfterIt) {
    Chase* c = started(); // n1 has no links: the pool stops there
    Chase::Pool* p = c->getPools()[0];
    p->m_segmentEnd = true;
    p->pos = Vec3d(9.f, 0.f, 0.f);
    // The two places differ, so the pool keeps a last step of (1, 0) to aim its stims along after
    // it has stopped.
    p->prevPos = Vec3d(8.f, 0.f, 0.f);
    p->m_stimPos = Vec3d(8.5f, 0.f, 0.f);
    p->m_width = 2.f;
    c->updatePoolSplit(Dt);
    EXPECT_EQ(p->next, nullptr);
    EXPECT_EQ(nameOf(p->current), "n1");
    EXPECT_EQ(p->target, Vec3d(10.f, 0.f, 0.f));
    c->initPool(3);
    Chase::Pool* after = c->getPools()[1];
    // This pool has a whole segment ahead of it, so if it stands still the cause is the stopped
    // pool before it in the list, not an end of its own.
    after->current = c->getRoot();
    after->next = c->getRoot()->children[0];
    const u32 sent = c->getStimsSent();
    for (int i = 0; i < 3; ++i)
        c->updatePoolPos(Dt);
    EXPECT_EQ(c->getStimsSent(), sent + 3u) << "one stim a frame, none from the pool after it";
    // The walk over the pools ends at the stopped one, so those after it are not updated at all:
    // no stim, no step and no trail entry.
    EXPECT_EQ(after->frameCounter, 0u);
    EXPECT_EQ(p->pos, Vec3d(9.f, 0.f, 0.f));
    EXPECT_NEAR(c->getLastStim().pos.x, 8.5f - 3.3f, 1e-5f) << "behind the stim's place, the last step's way";
    EXPECT_EQ(c->getLastStim().dir, Vec2d(1.f, 0.f));
}

TEST_F(SwarmChasePoolTest, TheStimBoxIsSixLongAndTwoPointSixWidthsAcrossTurnedAlongItsWay) {
    m_tpl.m_hitLevel = 2;
    m_tpl.m_punchType = 5;
    m_tpl.m_faction = 7;
    Chase* c = started();
    struct Case {
        Vec2d dir;
        f32 angle;
    };
    // The angles fit the arc cosine of the unit direction's x, negated when y is not above 0. That
    // is why straight left is -pi and not pi, and why no motion, with x 0, gives -pi/2.
    const Case cases[] = {
        {Vec2d(0.f, 2.f), MTH_PIBY2},
        {Vec2d(-1.f, 0.f), -MTH_PI},
        {Vec2d(1.f, -1.f), -MTH_PI / 4.f},
        {Vec2d(0.f, 0.f), -MTH_PIBY2}, // no motion
    };
    for (const Case& cs : cases) {
        // Nothing here empties the queue, so the boxes of earlier cases stay in it and only the
        // growth by one is checked.
        const u32 queued = StimsManager::instance()->getQueuedCount();
        c->sendStim(Vec2d(1.f, 1.f), cs.dir, 2.f);
        ASSERT_EQ(StimsManager::instance()->getQueuedCount(), queued + 1u);
        const Chase::StimRecord& s = c->getLastStim();
        EXPECT_NEAR(s.angle, cs.angle, 1e-5f);
        // Half extents: 6 / 2 = 3 along the way, and 2.6 * 2 / 2 = 2.6 across for a width of 2.
        // The second number changes with the width, the first does not.
        EXPECT_EQ(s.extent, Vec2d(3.f, 2.6f));
        // Without motion there is no direction to normalise; the zero vector leaves the box at the
        // place it was given.
        const Vec2d u = cs.dir.sqrnorm() > 0.f ? cs.dir * (1.f / cs.dir.norm()) : Vec2d();
        EXPECT_NEAR(s.pos.x, 1.f - 3.3f * u.x, 1e-5f);
        EXPECT_NEAR(s.pos.y, 1.f - 3.3f * u.y, 1e-5f);
    }
}

TEST_F(SwarmChasePoolTest, ObjectsTrailTheirPoolAcrossItsWidthAndWarmFramesDoNotAllocatePools) {
    m_tpl.m_objectCount = 20;
    Chase* c = started();
    c->setCameraOverride(Vec2d(5.f, 0.f));
    for (int i = 0; i < 120; ++i)
        c->Update(Dt);
    // The leader stops at n1 (its chain's end), the pool with it.
    EXPECT_EQ(c->getLeaderNextNode(), nullptr);
    const Chase::Pool& p = *c->getPools()[0];
    EXPECT_EQ(p.next, nullptr);
    // Fewer than the 120 frames run, so not every frame adds an entry, and below the capacity of
    // 200, so the ring has not wrapped.
    EXPECT_GT(p.m_trail.size(), 30u);
    EXPECT_LT(p.m_trail.size(), 120u);
    for (const Chase::SwarmObj& o : p.objects) {
        // Within the trail's reach behind the pool, and its width across.
        EXPECT_LE(o.pos.x, p.pos.x + 0.6f);
        EXPECT_GE(o.pos.x, -12.f);
        // The outermost of 20 objects has an offset of 0.95, so at a width of 2 it is 1.9 from the
        // middle; the wobble across adds 0.5 times a draw, and the margin leaves room for it.
        EXPECT_LE(std::fabs(o.pos.y), 2.f + 0.6f);
        EXPECT_EQ(o.displacement, o.pos - o.prevPos);
    }
    // One a frame while the stims manager has boxes to give (it gets none
    // back here: it never runs).
    EXPECT_GE(c->getStimsSent(), 100u);
    EXPECT_EQ(c->getPools().size(), 1u);
}

// Each object's anchor is the first trail entry farther back from the pool
// than its wobbling distance, walked newest first: the lengths the pool
// sums once for all its objects give every object the anchor of its own
// walk, before the ring is full and once it wraps.
TEST_F(SwarmChasePoolTest, EachObjectAnchorsOnTheFirstTrailEntryFartherBackThanItsDistance) {
    m_tpl.m_objectCount = 40;
    Chase* c = started();
    c->setCameraOverride(Vec2d(5.f, 0.f));
    const auto wrappedSin = [](f32 a) {
        // fmod keeps the sign of its argument, so a negative remainder is lifted by a full turn
        // before the sine is taken.
        a = std::fmod(a, 2.f * MTH_PI);
        return std::sin(a < 0.f ? a + 2.f * MTH_PI : a);
    };
    const auto leftNormal = [](const Vec2d& v) {
        const f32 n2 = v.sqrnorm();
        // A step too short to have a direction gives a zero normal instead of a division by zero.
        return (n2 > 1e-10f ? v * (1.f / std::sqrt(n2)) : Vec2d()).getPerpendicular();
    };
    // The second round goes on with the same swarm, so its checks come after 270 frames in all.
    for (int frames : {40, 230}) {
        while (frames-- > 0)
            c->Update(Dt);
        ASSERT_EQ(c->getPools().size(), 1u);
        const Chase::Pool& p = *c->getPools()[0];
        const size_t trail = p.m_trail.size();
        ASSERT_GT(trail, 30u);
        // Until the ring is full the newest entry is the last one. After that the counter of
        // written entries finds it: with 205 written and room for 200 it is at (205 - 1) % 200 =
        // 4.
        const size_t newest = trail < p.m_trailCapacity ? trail - 1 : (p.frameCounter - 1) % p.m_trailCapacity;
        const Vec2d poolPos = p.pos.truncateTo2D();
        u32 anchoredBehind = 0;
        for (const Chase::SwarmObj& o : p.objects) {
            // The distance swings between 0 and twice trailDistance. The time is read after the
            // frame, so it still has to be the one the frame's targets were made with.
            const f32 d = o.trailDistance * (1.f + wrappedSin(o.trailFrequency * (o.trailPhase + c->getTime())));
            // These starting values stand when no entry is far enough back: the object then
            // anchors on the pool's own place with the pool's normal.
            Vec2d anchor = poolPos, normal = p.normal, last = poolPos;
            f32 sum = 0.f;
            for (size_t w = 0; w < trail; ++w) {
                // Adding trail first keeps the unsigned index from dropping below zero: with
                // newest 4, trail 200 and w 5 it gives 199, the entry before the wrap.
                const Vec2d e = p.m_trail[(newest + trail - w) % trail].truncateTo2D();
                // The distance is summed along the path, beginning with the piece from the pool to
                // its newest entry, so on a bend it is longer than the straight line.
                sum += (e - last).norm();
                last = e;
                if (sum > d) {
                    anchor = e;
                    normal = leftNormal(poolPos - e);
                    ++anchoredBehind;
                    break;
                }
            }
            // The offset across the width uses the pool's normal, while the wobble uses the normal
            // at the anchor; the two differ once the pool has turned.
            const Vec2d target =
                anchor + p.normal * (p.m_width * o.lateralOffset) +
                normal * (o.lateralAmplitude * wrappedSin(o.lateralFrequency * (o.lateralPhase + c->getTime())));
            EXPECT_NEAR(o.target.x, target.x, 1e-4f) << "trail " << trail;
            EXPECT_NEAR(o.target.y, target.y, 1e-4f) << "trail " << trail;
        }
        // Most objects reach back along the trail, not all to the same entry.
        EXPECT_GT(anchoredBehind, 20u) << "trail " << trail;
    }
}

TEST_F(SwarmChasePoolTest, ADeliveryToAnActorThatIsNoPlayerIsNoTouch) {
    // (The end-to-end test counts the hero's.)
    Chase* c = started();
    Actor* detector = place<Actor>(Vec3d(-6.f, 0.f, 0.f));
    EventStimNotify n;
    n.setSender(detector->getRef());
    c->getActor()->onEvent(&n);
    // The second delivery comes after a frame has passed, so one that an update had to prepare the
    // way for would be noticed too.
    c->Update(Dt);
    c->getActor()->onEvent(&n);
    EXPECT_EQ(c->getTouchCount(), 0u);
}

// --- the drawing ---

class SwarmChaseDrawTest : public ::testing::Test {
protected:
    SwarmChaseDrawTest() : m_texture(Path("fx/chase.tga")) {
        // A grid of two by two gives the four cells counted below.
        m_atlas = tools::makeAtlas(tools::gridCells(2, 2));
        m_texture.m_atlas = &m_atlas;
        m_texture.m_size = Size{64, 64};
        m_texture.setPhysicallyLoadedFlag(1);
    }
    // The atlas is a member of the fixture, not the texture's own, so the pointer is cleared
    // before the texture's destructor can see it.
    ~SwarmChaseDrawTest() override { m_texture.m_atlas = nullptr; }
    void SetUp() override {
        Seeder::resetShared();
        m_gfx.getVertexBufferManager().createDynamicRingVB(1u << 20, 8);
        m_gfx.createInternalBuffers();
    }
    void TearDown() override {
        // The actor goes first because its component holds a mesh over the adapter's buffers, and
        // the list is emptied before those buffers are removed. The ring's memory is handed back
        // to the caller, who frees it.
        m_actor.reset();
        m_gfx.getMainZList().ZList_reset();
        m_gfx.removeInternalBuffers();
        std::free(m_gfx.getVertexBufferManager().deleteDynamicRingVB());
    }
    Chase* chase(u32 objects) {
        m_tpl.m_objectCount = objects;
        m_tpl.m_objectSize = 2.f;
        m_actor = std::make_unique<Actor>();
        m_actor->setPos(Vec3d(0.f, 0.f, 0.25f));
        Chase* c = zoktest::addLoadedComponent<Chase>(*m_actor, m_tpl);
        // The texture has to be there before the activation, which sizes the quad buffer from the
        // template's object count. There are no nodes here, so the tests start the swarm by
        // setStarted() and not by a trigger.
        c->setAtlasTexture(ResourceID(&m_texture));
        c->onBecomeActive();
        return c;
    }
    static const VertexPCT* written(const AtlasDynamicObject& batch) {
        const ZOK_VertexBuffer* vb = batch.getMesh().m_vertexBuffer;
        // The batch writes into a shared ring, so its vertices begin at the offset of the last
        // lock, not at the buffer's start. The pointer is good only until the next draw.
        return reinterpret_cast<const VertexPCT*>(static_cast<const u8*>(vb->m_data) + vb->m_lockedOffset);
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    HeapBufferGFXAdapter m_gfx;
    ChaseTpl m_tpl;
    std::unique_ptr<Actor> m_actor;
    UVAtlas m_atlas;
    Texture m_texture;
};

TEST_F(SwarmChaseDrawTest, OneBatchOfOneQuadAnObjectTurnedAlongItsMotionOnTheFramesCell) {
    Chase* c = chase(3);
    EXPECT_EQ(c->getCellCount(), 4u);
    c->Draw();
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 0u) << "nothing before the start";
    c->setStarted();
    c->updateAnimation();
    c->updateAnimation(); // cell 2
    Chase::SwarmObj& o = c->pools()[0]->objects[0];
    o.pos = Vec2d(1.f, 2.f);
    o.displacement = Vec2d(0.f, 0.5f); // a quarter turn
    c->Draw();
    ASSERT_EQ(m_gfx.getMainZList().getCount(), 1u);
    ASSERT_FALSE(c->getAtlas().getMesh().m_elements.empty());
    // Six indices a quad, two triangles, in a single element for all three objects.
    EXPECT_EQ(c->getAtlas().getMesh().m_elements[0].m_count, 3u * 6u);
    const VertexPCT* v = written(c->getAtlas());
    Vec2d uv[4];
    m_atlas.get4UVAt(2, uv);
    // (1, 1), (1, -1), (-1, -1), (-1, 1) turned a quarter about (1, 2).
    const Vec2d want[4] = {Vec2d(0.f, 3.f), Vec2d(2.f, 3.f), Vec2d(2.f, 1.f), Vec2d(0.f, 1.f)};
    // The size 2 gives corners 1 from the middle. A quarter turn takes (1, 1) to (-1, 1), and
    // adding the place (1, 2) gives (0, 3), the first entry of the list.
    for (u32 k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(v[k].m_pos.x, want[k].x, 1e-5f);
        EXPECT_NEAR(v[k].m_pos.y, want[k].y, 1e-5f);
        EXPECT_EQ(v[k].m_pos.z, c->getActor()->getDepth());
        EXPECT_EQ(v[k].m_uv, uv[k]);
        EXPECT_EQ(v[k].m_color, 0xFFFFFFFFu);
    }
}

TEST_F(SwarmChaseDrawTest, NoMoreQuadsThanTheBufferHolds) {
    Chase* c = chase(4);
    c->setStarted();
    // More objects than the buffer was sized for (as a shrunk count would
    // leave it).
    c->initPool(6);
    EXPECT_EQ(c->objectCount(), 10u);
    c->Draw();
    ASSERT_FALSE(c->getAtlas().getMesh().m_elements.empty());
    // Held at the four quads sized on activation, 24 indices; all ten objects would need 60 and
    // write past the end.
    EXPECT_EQ(c->getAtlas().getMesh().m_elements[0].m_count, 4u * 6u);
}

// --- the template record ---

TEST(SwarmChaseTemplateTest, TheRecordRoundTripsAndAPunchTypeOrFactionOffItsListFails) {
    ChaseTpl filled;
    filled.m_atlasPath = Path("fx/chase.tga");
    filled.m_hitLevel = 2;
    filled.m_punchType = 6;
    filled.m_faction = 21;
    filled.m_followFactorMin = 0.2f;
    filled.m_speedMin = 5.f;
    filled.m_speedMax = 12.f;
    filled.m_cameraLeadDistance = 8.f;
    filled.m_objectCount = 70;
    filled.m_objectSize = 0.5f;
    const testsupport::Bytes bytes = testsupport::writeRecord(filled);
    ChaseTpl read;
    const testsupport::ReadResult r = testsupport::readRecord(read, bytes);
    EXPECT_FALSE(r.failed);
    // Nothing left over shows that reading takes exactly the bytes that writing made, so a field
    // missing on one side cannot go unnoticed.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(read.m_atlasPath, filled.m_atlasPath);
    EXPECT_EQ(read.m_punchType, 6);
    EXPECT_EQ(read.m_faction, 21);
    EXPECT_EQ(read.m_objectCount, 70u);
    EXPECT_EQ(read.m_objectSize, 0.5f);
    // The enumerations: the last 6 fields are 24 bytes, the faction before
    // them, the punch type before it.
    const size_t faction = bytes.size() - 24 - 4, punch = faction - 4;
    // The valid values have gaps, so a plain range check would not do: the faction takes 19 and 21
    // but neither 17 nor 18. A punch type of -1 is accepted, while a negative faction such as -2
    // is not.
    struct Case {
        size_t at;
        i32 value;
        bool ok;
    };
    const Case cases[] = {{punch, 2, false},    {punch, 8, false},    {punch, -1, true},   {faction, 17, false},
                          {faction, 18, false}, {faction, 24, false}, {faction, 19, true}, {faction, -2, false}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.value);
        testsupport::Bytes b = bytes;
        const u32 v = u32(cs.value);
        // The record stores its numbers with the highest byte first, so -2 is written as FF FF FF
        // FE. Only these four bytes differ from a good record, so a failure comes from the value
        // alone.
        b[cs.at] = u8(v >> 24);
        b[cs.at + 1] = u8(v >> 16);
        b[cs.at + 2] = u8(v >> 8);
        b[cs.at + 3] = u8(v);
        ChaseTpl t;
        EXPECT_EQ(testsupport::readRecord(t, b).failed, !cs.ok);
    }
    // The cut goes through the middle of the last field, so all the others are whole and the read
    // still has to fail.
    testsupport::Bytes cut(bytes.begin(), bytes.end() - 2);
    ChaseTpl t;
    EXPECT_TRUE(testsupport::readRecord(t, cut).failed);
}

} // namespace
} // namespace swarmchasetest
