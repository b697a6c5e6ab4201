// The deciders on players and on live actors: the player near by radius
// over the game manager's slots and by a detector, the player behind with
// and without reverse and level distance, and the actors alive through an
// actor's links.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/events/EventManager.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/triggers/DetectorComponent.h"
#include "tests/gameplay/gameflow/MortalPlayersTestSupport.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace btdeciderstest {

using namespace ZOK;

// An actor placed anywhere (one without a template keeps its depth
// otherwise) that answers the dead query.
class Mortal : public Actor {
public:
    void placeAt(const Vec3d& p) { m_pos = p; }
    // The dead query is answered before the event goes on to the base actor; other events only
    // pass through. The answer is m_dead as the test left it, so a test can kill an actor by
    // setting one field.
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<EventQueryIsDead>(e))
            q->setIsDead(m_dead);
        Actor::onEvent(e);
    }
    i32 m_dead = 0;
};

// A detector whose contents the test sets.
class HeldDetector : public DetectorComponent {
public:
    // Opens the detector's own add path to the tests, so an actor counts as held without any
    // physics overlap taking place.
    void hold(Actor* a) { addActorIfNew(ActorRef(a)); }
};

// A leaf that only stands for a child: the player deciders want one.
BTNodeTemplate_Ref anyChild() {
    // Builds a new template on each call, so no two deciders share one child node.
    BTNodeTemplate_Ref ref;
    ref.m_node = BTActionStayIdle_Template::CreateNewObjectStatic();
    return ref;
}

class BTPlayerDecidersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The event manager and the game come before the first actor, and TearDown releases them
        // the other way round. The id servers are members, so they already exist here and are
        // still there while TearDown deletes the actors.
        m_events = new EventManager();
        m_game = new mortalplayerstest::TestGame();
        m_self = mortal(Vec3d(0.f, 0.f, 0.f));
    }
    void TearDown() override {
        // The tree goes before its template because init was handed a pointer into m_tpl. The
        // actors go after the tree and the game that refer to them.
        m_tree.reset();
        m_tpl.reset();
        delete m_game;
        for (Actor* a : m_actors)
            delete a;
        delete m_events;
    }
    Mortal* mortal(const Vec3d& at) {
        // The fixture owns the actor until TearDown. In the table tests, actors of earlier rows
        // therefore stay alive while later rows run, and only a new game keeps them from being
        // players.
        Mortal* m = new Mortal();
        m->placeAt(at);
        m_actors.push_back(m);
        return m;
    }
    // Player slot i on an actor at `at`.
    Mortal* player(u32 i, const Vec3d& at, i32 dead = 0) {
        Mortal* m = mortal(at);
        m->m_dead = dead;
        Player* p = m_game->getPlayer(i);
        // The actor is registered for the player's current game mode first, then made the current
        // actor, and the slot is switched on last.
        p->registerActor(m->getRef(), p->getCurrentGameMode(), 1, 1);
        p->setCurrentActor(m->getRef());
        p->setActive(1);
        return m;
    }
    // A tree of one decider over the test's actor.
    BTDecider* build(BTDecider_Template* decider) {
        // The old tree must go before emplace destroys the template it points to. The returned
        // decider belongs to m_tree and is dead after the next build, and so are facts set before
        // it, since the blackboard is part of the tree.
        m_tree.reset();
        m_tpl.emplace();
        m_tpl->m_root.m_node = decider;
        m_tree.emplace();
        m_tree->init(&*m_tpl, m_self);
        return static_cast<BTDecider*>(m_tree->getRoot());
    }
    Blackboard& facts() { return m_tree->getBlackboard(); }
    ObjectRef refFact(StringID key) {
        // An absent fact comes back as the marker 0x5e, not as an empty ref. This lets a
        // comparison with ObjectRef() tell "written as nobody" from "not written at all".
        ObjectRef r;
        return facts().getFact(key, r) ? r : ObjectRef(0x5eu);
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    EventManager* m_events = nullptr;
    mortalplayerstest::TestGame* m_game = nullptr;
    Mortal* m_self = nullptr;
    std::vector<Actor*> m_actors;
    std::optional<BehaviorTree_Template> m_tpl;
    std::optional<BehaviorTree> m_tree;
};

TEST_F(BTPlayerDecidersTest, APlayerNearByRadiusIsTheNearestLiveOneOfTheDepthInSlotOrder) {
    struct Slot {
        Vec3d at;
        i32 dead;
    };
    // No row sets the radius, so the template's default applies, and the rows bracket it: (1.5, 1)
    // lies about 1.80 away and is found, while (2, 0) is not. In the last row a z of 0.4 still
    // counts as the actor's depth and a z of 1 does not, although that player is nearer.
    struct {
        const char* name;
        std::vector<Slot> slots; // players 0.. on these
        int want;                // the slot found, -1 none
    } const rows[] = {
        {"none playing", {}, -1},
        {"one within", {{Vec3d(1.5f, 1.f, 0.f), 0}}, 0},
        {"on the radius is out", {{Vec3d(2.f, 0.f, 0.f), 0}}, -1},
        {"the nearer of two", {{Vec3d(1.8f, 0.f, 0.f), 0}, {Vec3d(-1.f, 0.f, 0.f), 0}}, 1},
        {"a tie goes to the earlier slot", {{Vec3d(-1.f, 0.f, 0.f), 0}, {Vec3d(1.f, 0.f, 0.f), 0}}, 0},
        {"the dead are passed over", {{Vec3d(0.5f, 0.f, 0.f), 1}, {Vec3d(1.5f, 0.f, 0.f), 0}}, 1},
        {"another depth range is passed over", {{Vec3d(0.5f, 0.f, 1.f), 0}, {Vec3d(1.5f, 0.f, 0.4f), 0}}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh game per row empties the player slots; otherwise a row with fewer players would
        // still see those of the row before.
        delete m_game;
        m_game = new mortalplayerstest::TestGame();
        std::vector<Mortal*> players;
        for (u32 i = 0; i < row.slots.size(); ++i)
            players.push_back(player(i, row.slots[i].at, row.slots[i].dead));
        BTDeciderHasPlayerNear_Template* near = BTDeciderHasPlayerNear_Template::CreateNewObjectStatic();
        near->m_outputFact = StringID("player");
        near->m_childRefs.push_back(anyChild());
        BTDecider* d = build(near);
        // Written after build, which starts with a new blackboard. It proves that a failed search
        // removes the fact and does not merely leave it unwritten.
        facts().setInternalFact(StringID("player"), ObjectRef(0x77u)); // a stale answer
        EXPECT_EQ(d->decide(0.f), row.want >= 0);
        if (row.want >= 0)
            EXPECT_EQ(refFact(StringID("player")), players[row.want]->getRef());
        else
            EXPECT_FALSE(facts().hasFact(StringID("player"))) << "removed when nobody is near";
    }
}

TEST_F(BTPlayerDecidersTest, APlayerNearByDetectorIsTheNearestPlayerItHolds) {
    // The positions tell the possible rules apart. From the tree's actor at 0 the players are 30
    // and about 20 away, but from the area at 100 they are 70 and about 120 away, so finding the
    // second one shows that distance is taken from the actor. The stranger at 1 would win if
    // players were not singled out.
    Mortal* far = player(0, Vec3d(30.f, 0.f, 0.f));
    Mortal* nearer = player(1, Vec3d(-20.f, 0.f, 5.f), 1); // no depth or death test here
    Mortal* stranger = mortal(Vec3d(1.f, 0.f, 0.f));       // not a player
    Mortal* area = mortal(Vec3d(100.f, 0.f, 0.f));
    HeldDetector* detector = new HeldDetector();
    area->addComponent(detector);
    BTDeciderHasPlayerNear_Template* near = BTDeciderHasPlayerNear_Template::CreateNewObjectStatic();
    near->m_outputFact = StringID("player");
    near->m_detectionAreaFact = StringID("area");
    near->m_radius = 0.5f; // not used with an area
    near->m_childRefs.push_back(anyChild());
    BTDecider* d = build(near);
    facts().setInternalFact(StringID("area"), area->getRef());
    EXPECT_FALSE(d->decide(0.f)) << "an area that holds no player";
    EXPECT_FALSE(facts().hasFact(StringID("player")));
    // The casts give the braced list one element type; Mortal* is what the test holds and hold
    // takes an Actor*.
    for (Actor* a : {static_cast<Actor*>(stranger), static_cast<Actor*>(far), static_cast<Actor*>(nearer)})
        detector->hold(a);
    EXPECT_TRUE(d->decide(0.f));
    EXPECT_EQ(refFact(StringID("player")), nearer->getRef());
    // An area fact that names no actor falls back to the radius.
    facts().setInternalFact(StringID("area"), ObjectRef(0x1234u));
    // The detector still holds both players, but the unresolved area takes it out of play. The
    // radius of 0.5 now counts, and the players are 30 and 20 away.
    EXPECT_FALSE(d->decide(0.f)) << "nobody within 0.5";
}

// The search runs and stores its result before the lack of children turns the answer to false. A
// caller can therefore find a player in the facts after a decide that failed.
TEST_F(BTPlayerDecidersTest, APlayerDeciderWithoutChildrenNeverStartsButStillWritesItsFacts) {
    Mortal* p = player(0, Vec3d(1.f, 0.f, 0.f));
    BTDeciderHasPlayerNear_Template* near = BTDeciderHasPlayerNear_Template::CreateNewObjectStatic();
    near->m_outputFact = StringID("player");
    EXPECT_FALSE(build(near)->decide(0.f));
    EXPECT_EQ(refFact(StringID("player")), p->getRef());
    BTDeciderHasPlayerBehind_Template* behind = BTDeciderHasPlayerBehind_Template::CreateNewObjectStatic();
    EXPECT_FALSE(build(behind)->decide(0.f));
    // The player at x = 1 is ahead because the actor at 0 looks right. The fact is read from the
    // second tree, as build has replaced the first.
    EXPECT_EQ(refFact(StringID(BTDeciderHasPlayerBehind::AheadPlayerFact)), p->getRef());
}

TEST_F(BTPlayerDecidersTest, APlayerBehindByItsSideRadiusAndLevelDistance) {
    // The actor looks right (angle 0, not flipped) unless a level actor is
    // named; the radius is 1.
    struct {
        const char* name;
        Vec3d at;
        f32 levelDistance;
        i32 reverse;
        bool lookLeft; // the level direction points left through an actor
        bool match;
    } const rows[] = {
        {"behind, no distance: anywhere", Vec3d(-20.f, 0.f, 0.f), 0.f, 0, false, true},
        {"ahead within the radius", Vec3d(0.5f, 0.f, 0.f), 0.f, 0, false, true},
        {"ahead past the radius", Vec3d(1.5f, 0.f, 0.f), 0.f, 0, false, false},
        {"behind by less than the level distance", Vec3d(-2.f, 0.f, 0.f), 3.f, 0, false, false},
        {"behind by the level distance", Vec3d(-3.f, 0.f, 0.f), 3.f, 0, false, true},
        {"ahead within the radius, with a level distance", Vec3d(0.5f, 0.f, 0.f), 3.f, 0, false, false},
        {"reverse: ahead by the level distance", Vec3d(3.f, 0.f, 0.f), 3.f, 1, false, true},
        {"reverse: behind within the radius, no distance", Vec3d(-0.5f, 0.f, 0.f), 0.f, 1, false, true},
        {"reverse: behind past the radius", Vec3d(-1.5f, 0.f, 0.f), 0.f, 1, false, false},
        {"the level actor turns the sides", Vec3d(1.5f, 0.f, 0.f), 0.f, 0, true, true},
        {"another depth range is no candidate", Vec3d(-5.f, 0.f, 2.f), 0.f, 0, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Slot 0 has to start empty in each row, because the player of the last row is still alive
        // in m_actors.
        delete m_game;
        m_game = new mortalplayerstest::TestGame();
        Mortal* p = player(0, row.at);
        BTDeciderHasPlayerBehind_Template* behind = BTDeciderHasPlayerBehind_Template::CreateNewObjectStatic();
        behind->m_radius = 1.f;
        behind->m_levelDistance = row.levelDistance;
        behind->m_reverse = row.reverse;
        behind->m_levelDirActorFact = StringID("level");
        behind->m_childRefs.push_back(anyChild());
        BTDecider* d = build(behind);
        // The template names the level fact in each row, but only this one fills it. The named
        // actor stands at -10, so the direction from the tree's actor is left and a player at 1.5
        // counts as behind. With the fact absent the actor's own facing decides.
        if (row.lookLeft)
            facts().setInternalFact(StringID("level"), mortal(Vec3d(-10.f, 0.f, 0.f))->getRef());
        EXPECT_EQ(d->decide(0.f), row.match);
        // The expected facts are worked out from the position alone, apart from the match column:
        // the two facts are written whether or not decide succeeds. Reverse does not swap them
        // either; a player at 3 stays the one ahead in the reverse row.
        const bool candidate = row.at.z == 0.f;
        const bool ahead = (row.lookLeft ? -row.at.x : row.at.x) > 0.f;
        // The side without a player must hold an empty ref. A missing fact would read as the
        // marker from refFact and fail the comparison.
        EXPECT_EQ(refFact(StringID(BTDeciderHasPlayerBehind::AheadPlayerFact)),
                  candidate && ahead ? p->getRef() : ObjectRef());
        EXPECT_EQ(refFact(StringID(BTDeciderHasPlayerBehind::BehindPlayerFact)),
                  candidate && !ahead ? p->getRef() : ObjectRef());
    }
}

TEST_F(BTPlayerDecidersTest, APlayerBehindWithRequireAllWantsEveryCandidate) {
    // Each fact takes the nearest candidate of its side: 3 is chosen over 5 ahead. Behind, the
    // dead player at -1 is nearer than the one at -4 but is left out.
    Mortal* back = player(0, Vec3d(-4.f, 0.f, 0.f));
    Mortal* front = player(1, Vec3d(5.f, 0.f, 0.f));
    Mortal* nearFront = player(2, Vec3d(3.f, 0.f, 0.f));
    player(3, Vec3d(-1.f, 0.f, 0.f), 1); // dead: no candidate
    BTDeciderHasPlayerBehind_Template* behind = BTDeciderHasPlayerBehind_Template::CreateNewObjectStatic();
    behind->m_radius = 1.f;
    behind->m_requireAll = 1;
    behind->m_levelDirActorFact = StringID("level");
    behind->m_childRefs.push_back(anyChild());
    BTDecider* d = build(behind);
    EXPECT_FALSE(d->decide(0.f)) << "the two ahead are past the radius";
    EXPECT_EQ(refFact(StringID(BTDeciderHasPlayerBehind::AheadPlayerFact)), nearFront->getRef());
    EXPECT_EQ(refFact(StringID(BTDeciderHasPlayerBehind::BehindPlayerFact)), back->getRef());
    // The template is changed under the live tree, and the next decide follows it, so the decider
    // reads this flag from its template on each call and keeps no copy.
    behind->m_requireAll = 0;
    EXPECT_TRUE(d->decide(0.f)) << "one behind is enough";
    (void)front;
}

// The tests above build their keys from these same constants and would follow a changed value
// without failing. Comparing with plain numbers is what notices a change.
TEST(BTPlayerDecidersKeys, TheTwoFixedKeysOfThePlayerBehind) {
    EXPECT_EQ(BTDeciderHasPlayerBehind::AheadPlayerFact, 0x7576DE67u);
    EXPECT_EQ(BTDeciderHasPlayerBehind::BehindPlayerFact, 0x0F648F28u);
}

class BTActorsAliveTest : public linktest::LinkFixture {
protected:
    // The actor's user pointer serves as a flag: non-null means dead. The hook is a static
    // function, so this state has to travel on the actor itself.
    static void answerDead(linktest::RecordingActor* self, Event* e) {
        if (auto* q = DynamicCast<EventQueryIsDead>(e))
            q->setIsDead(self->user ? 1 : 0);
    }
    // The hook is set for living actors too, so they answer the query with 0. The actor's own
    // address is just a handy non-null value.
    void markDead(linktest::RecordingActor* a, bool dead) {
        a->hook = &answerDead;
        a->user = dead ? a : nullptr;
    }
    // Each call builds its own template and tree, the template first so that it outlives the tree.
    // No child is added, and decide can still succeed, unlike with the player deciders. A null
    // target leaves the fact unset.
    bool decide(i32 checkDead, i32 requireAll, Actor* target) {
        BehaviorTree_Template tpl;
        BTDeciderHasActorsAlive_Template* alive = BTDeciderHasActorsAlive_Template::CreateNewObjectStatic();
        alive->m_checkDead = checkDead;
        alive->m_requireAll = requireAll;
        alive->m_targetActorFact = StringID("target");
        tpl.m_root.m_node = alive;
        BehaviorTree tree;
        tree.init(&tpl, m_owner);
        if (target)
            tree.getBlackboard().setInternalFact(StringID("target"), target->getRef());
        return tree.getRoot()->decide(0.f);
    }
};

TEST_F(BTActorsAliveTest, TheLinkedActorsAreAskedInsteadOfTheLinkingOne) {
    LinkComponent* link = makeLink(m_owner);
    link->getChildren().push_back(ChildEntry(rel("a")));
    link->getChildren().push_back(ChildEntry(rel("ghost"))); // resolves to nothing
    link->getChildren().push_back(ChildEntry(rel("b")));
    link->getChildren().push_back(ChildEntry(rel("room|inner")));
    // With the owner dead, the "all alive" row can only pass if the owner is left out and the
    // unresolved "ghost" entry does not count as a failure.
    markDead(m_owner, true); // never asked while it links
    struct {
        const char* name;
        bool aDead, bDead, innerDead;
        i32 checkDead, requireAll;
        bool want;
    } const rows[] = {
        {"one alive is enough", true, false, true, 0, 0, true},
        {"all alive wanted, one dead", true, false, false, 0, 1, false},
        {"all alive", false, false, false, 0, 1, true},
        {"one dead, looking for the dead", false, true, false, 1, 0, true},
        {"all dead wanted, all dead", true, true, true, 1, 1, true},
        {"none dead, looking for the dead", false, false, false, 1, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        markDead(m_a, row.aDead);
        markDead(m_b, row.bDead);
        markDead(m_inner, row.innerDead);
        EXPECT_EQ(decide(row.checkDead, row.requireAll, m_owner), row.want);
    }
}

TEST_F(BTActorsAliveTest, WithoutLinksTheActorItselfIsAskedAndAbsentTargetsFail) {
    // Both calls ask the same dead actor; m_checkDead alone turns the answer round.
    markDead(m_c, true);
    EXPECT_TRUE(decide(1, 0, m_c));
    EXPECT_FALSE(decide(0, 0, m_c));
    markDead(m_c, false);
    EXPECT_TRUE(decide(0, 0, m_c));
    EXPECT_FALSE(decide(0, 0, nullptr)) << "no fact";
    // Links that resolve to no actor: every one of none matches.
    LinkComponent* link = makeLink(m_a);
    // Having a link component is enough to stop the fallback to the actor itself, even if no entry
    // resolves. Over an empty set "all" holds and "at least one" does not, hence true and then
    // false.
    link->getChildren().push_back(ChildEntry(rel("ghost")));
    EXPECT_TRUE(decide(0, 1, m_a));
    EXPECT_FALSE(decide(0, 0, m_a));
}

} // namespace btdeciderstest
