// Attack-target selection: the target search (a candidate exactly at range,
// the same level within 1.0 and not at 1.01, the current target kept while
// a nearer one appears, candidates in the AI registry's order, the dead
// left out, the character itself refused unless its faction may target
// itself, no hitFaction fact meaning faction 0), the attack position (the
// box side toward the character, projected on the target's ground and
// lifted by the character's radius; untouched without a target) and the
// range decider (the phantom touching the target, or a punch in progress).
#include <gtest/gtest.h>

#include "game/friends/nodes/Bor_BTActionFindAttackTarget.h"
#include "game/friends/nodes/Bor_BTDeciderFindTargetAttackPos.h"
#include "game/friends/nodes/Bor_BTDeciderTargetInRangeToAttack.h"
#include "gameplay/ai/BTDecider.h"
#include "tests/game/friends/CombatTestSupport.h"

namespace attacktargettest {
namespace {

using namespace ZOK;
using namespace combattest;

const StringID TargetFact("target");
const StringID PosFact("attackPos");

class Bor_BTAttackTargetTest : public CombatFixture {
protected:
    Bor_BTActionFindAttackTarget* finder(int sameLevelOnly = 1) {
        auto* t = Bor_BTActionFindAttackTarget_Template::CreateNewObjectStatic();
        t->m_range = 10.f;
        t->m_targetFact = TargetFact;
        t->m_sameLevelOnly = sameLevelOnly;
        fighter(0.f, 0.f, t);
        return root<Bor_BTActionFindAttackTarget>();
    }
    ObjectRef target() {
        ObjectRef r;
        facts().getFact<ObjectRef>(TargetFact, r);
        return r;
    }
    // A decider with one child, so that it decides as a plain decider.
    template <class T>
    T* withChild(T* t) {
        BTNodeTemplate_Ref child;
        child.m_node = BTAction_Template::CreateNewObjectStatic();
        t->m_childRefs.push_back(std::move(child));
        return t;
    }
};

TEST_F(Bor_BTAttackTargetTest, TheSearchTakesTheFirstValidCandidateAndKeepsItWhileValid) {
    Bor_BTActionFindAttackTarget* n = finder();
    RecordingActor* edge = thing("edge", 10.f, 0.f, CreatureFaction, true);
    EXPECT_FALSE(n->decide(Dt)) << "never runs";
    EXPECT_EQ(target(), edge->getRef()) << "exactly at range is in range";
    RecordingActor* nearer = thing("nearer", 2.f, 0.f, CreatureFaction, true);
    n->decide(Dt);
    EXPECT_EQ(target(), edge->getRef()) << "the current target stays";
    answers(edge).dead = 1;
    n->decide(Dt);
    EXPECT_EQ(target(), nearer->getRef());
    place(nearer, 10.01f, 0.f);
    n->decide(Dt);
    EXPECT_FALSE(facts().hasFact(TargetFact)) << "nobody left in range: the fact goes";
    // Not of a faction the robot targets.
    thing("hero", 1.f, 0.f, HeroFaction, true);
    n->decide(Dt);
    EXPECT_FALSE(facts().hasFact(TargetFact));
    // Without hitFaction the faction is 0, which targets nobody.
    place(nearer, 2.f, 0.f);
    facts().removeFact(StringID(friendfacts::HitFaction));
    n->decide(Dt);
    EXPECT_FALSE(facts().hasFact(TargetFact));
}

TEST_F(Bor_BTAttackTargetTest, TheSameLevelIsWithinOneAlongGravity) {
    const struct {
        f32 y;
        int sameLevelOnly;
        bool taken;
    } rows[] = {{1.f, 1, true}, {1.01f, 1, false}, {-1.01f, 1, false}, {1.01f, 0, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.y << " sameLevelOnly " << r.sameLevelOnly);
        Bor_BTActionFindAttackTarget* n = finder(r.sameLevelOnly);
        RecordingActor* c = thing("c", 3.f, r.y, CreatureFaction, true);
        n->decide(Dt);
        EXPECT_EQ(target() == c->getRef(), r.taken);
        m_ai.removeActor(ActorRef(c->getRef()), DepthRange(0.f));
        m_ai.removeActor(ActorRef(m_fighter->getRef()), DepthRange(0.f));
    }
}

TEST_F(Bor_BTAttackTargetTest, TheCharacterItselfIsRefusedOnlyByTheFactionTable) {
    for (bool selfTarget : {false, true}) {
        SCOPED_TRACE(selfTarget);
        setFactions(selfTarget);
        Bor_BTActionFindAttackTarget* n = finder();
        n->decide(Dt);
        EXPECT_EQ(target() == m_fighter->getRef(), selfTarget);
        m_ai.removeActor(ActorRef(m_fighter->getRef()), DepthRange(0.f));
    }
}

TEST_F(Bor_BTAttackTargetTest, TheAttackPositionIsBesideTheTargetOnItsGround) {
    PolyLine* ground = line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    PhysShapeBox box(Vec2d(0.5f, 1.f));
    auto* t = withChild(Bor_BTDeciderFindTargetAttackPos_Template::CreateNewObjectStatic());
    t->m_targetFact = TargetFact;
    t->m_attackPosFact = PosFact;
    fighter(0.f, 3.f, t);
    auto* n = root<Bor_BTDeciderFindTargetAttackPos>();
    EXPECT_FALSE(n->decide(Dt)) << "no target";
    EXPECT_FALSE(facts().hasFact(PosFact));
    RecordingActor* grunt = thing("grunt", 4.f, 1.f, CreatureFaction, true);
    facts().setInternalFact<ObjectRef>(TargetFact, grunt->getRef());
    const struct {
        const char* name;
        f32 fighterX;
        bool shape;
        bool stuck;
        Vec2d pos;
    } rows[] = {
        {"no shape, in the air", 0.f, false, false, Vec2d(4.f, 1.f)},
        {"the near side of the box", 0.f, true, false, Vec2d(3.5f, 1.f)},
        {"the far side when the character is past it", 6.f, true, false, Vec2d(4.5f, 1.f)},
        {"on its ground, lifted by the radius", 0.f, true, true, Vec2d(3.5f, 0.5f)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_fighter->setPos(Vec3d(r.fighterX, 3.f, 0.f));
        answers(grunt).shape = r.shape ? &box : nullptr;
        answers(grunt).stuckPolyline = r.stuck ? ground->getRef() : ObjectRef();
        answers(grunt).stuckEdge = r.stuck ? 0u : 0xFFFFFFFFu;
        EXPECT_TRUE(n->decide(Dt));
        Vec2d p;
        ASSERT_TRUE(facts().getFact<Vec2d>(PosFact, p));
        EXPECT_NEAR(p.x, r.pos.x, 1e-5f);
        EXPECT_NEAR(p.y, r.pos.y, 1e-5f);
    }
    answers(grunt).shape = nullptr;
}

TEST_F(Bor_BTAttackTargetTest, InRangeWhileThePhantomTouchesTheTargetOrAPunchRuns) {
    auto* t = withChild(Bor_BTDeciderTargetInRangeToAttack_Template::CreateNewObjectStatic());
    t->m_targetFact = TargetFact;
    fighter(0.f, 0.f, t, true);
    auto* n = root<Bor_BTDeciderTargetInRangeToAttack>();
    EXPECT_TRUE(n->validate(m_fighter));
    RecordingActor* grunt = thing("grunt", 1.f, 0.f, CreatureFaction);
    EXPECT_FALSE(n->decide(Dt)) << "no target fact";
    facts().setInternalFact<ObjectRef>(TargetFact, grunt->getRef());
    EXPECT_TRUE(n->decide(Dt));
    place(grunt, 1.2f, 0.f);
    EXPECT_FALSE(n->decide(Dt)) << "0.8 + 0.3 short of 1.2";
    facts().setInternalFact<int>(StringID(friendfacts::HitInProgress), 1);
    EXPECT_TRUE(n->decide(Dt)) << "a punch in progress, of any type";
}

} // namespace
} // namespace attacktargettest
