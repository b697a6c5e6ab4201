// The pedestal node: the glide onto a supporter's top and the upright turn
// as sequences, support offers as rows, riders (collected by the top's
// sweep, released, a query from a stranger unanswered, a full answer cut at
// its capacity), a stack of three (pedestal on pedestal on a player) and
// the jump on activation.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/PhysicsEvents.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/nodes/Bor_BTActionPerformPedestal.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "tests/game/friends/FriendsTestSupport.h"

namespace performpedestaltest {
namespace {

using namespace ZOK;
using linktest::RecordingActor;

const StringID Supporter(friendfacts::PedestalSupporter);

// The node with its top given by the test instead of a skeleton.
class TopPedestal : public Bor_BTActionPerformPedestal {
public:
    Vec2d getPedestalPos() const override { return *top; }
    const Vec2d* top = nullptr;
};

class TopPedestal_Template : public Bor_BTActionPerformPedestal_Template {
public:
    BTNode* createBTNode() const override { return new (MemoryId::mId_System) TopPedestal(); }
};

// What a supporter answers and what it was sent.
struct Support {
    bool answers = true;
    Vec2d top;
    std::vector<ObjectRef> riders;
    int releases = 0;
};

// A player-like actor that takes every offer and says whether it is a pedestal.
struct Rider {
    int offers = 0;
    bool takes = true;
    bool inPedestal = false;
    u32 stuckEdge = 0xFFFFFFFFu;
};

class Bor_BTActionPerformPedestalTest : public friendstest::FriendsFixture {
protected:
    void SetUp() override {
        FriendsFixture::SetUp();
        m_moverTpl.m_radius = 0.5f;
        m_riderTpl.setShape(new PhysShapeCircle(0.3f));
        m_riderTpl.m_collisionFilter = 4;
    }
    void TearDown() override {
        m_trees.clear();
        FriendsFixture::TearDown();
    }
    TopPedestal* makePedestal(const char* name, f32 x, f32 y, const Vec2d* top) {
        RecordingActor* a = actor(*m_root, name);
        a->setPos(Vec3d(x, y, 0.f));
        zoktest::addLoadedComponent<AnimatedComponent>(*a, m_animTpl);
        m_mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*a, m_moverTpl);
        m_mover->setCurrentGravityDir(Vec2d(0.f, -1.f));
        m_controller = zoktest::addLoadedComponent<Bor_GroundAIControllerComponent>(*a, m_controllerTpl);
        PhantomComponent* body = zoktest::addLoadedComponent<PhantomComponent>(*a, m_riderTpl);
        a->onBecomeActive();
        body->Update(0.f);
        auto* node = new TopPedestal_Template();
        node->m_pedestalAnim = StringID("pedestal");
        node->m_jumpAnim = StringID("jump");
        node->m_pedestalBone = StringID("head");
        node->m_supportDistance = 1.f;
        m_treeTpls.emplace_back(new BehaviorTree_Template());
        BTNodeTemplate_Ref ref;
        ref.m_node = node;
        m_treeTpls.back()->m_root = std::move(ref);
        m_trees.emplace_back(new BehaviorTree());
        m_trees.back()->init(m_treeTpls.back().get(), a);
        m_actorOf = a;
        TopPedestal* pedestal = static_cast<TopPedestal*>(m_trees.back()->getRoot());
        pedestal->top = top;
        return pedestal;
    }
    Blackboard& facts(u32 i = 0) { return m_trees[i]->getBlackboard(); }
    RecordingActor* supporter(Support& s) {
        RecordingActor* a = actor(*m_root, "supporter");
        a->user = &s;
        a->hook = [](RecordingActor* self, Event* event) {
            Support& d = *static_cast<Support*>(self->user);
            if (auto* info = DynamicCast<Bor_EventQueryPedestalInfo>(event)) {
                if (!d.answers)
                    return;
                info->m_isPedestal = 1;
                info->m_pedestalPos = d.top;
                for (const ObjectRef& r : d.riders)
                    info->addSupported(r);
            } else if (DynamicCast<Bor_EventReleasePedestal>(event)) {
                ++d.releases;
            }
        };
        return a;
    }
    RecordingActor* rider(const char* name, f32 x, f32 y, Rider& r) {
        RecordingActor* a = actor(*m_root, name);
        a->setPos(Vec3d(x, y, 0.f));
        PhantomComponent* p = zoktest::addLoadedComponent<PhantomComponent>(*a, m_riderTpl);
        a->onBecomeActive();
        p->Update(0.f);
        a->user = &r;
        a->hook = [](RecordingActor* self, Event* event) {
            Rider& d = *static_cast<Rider*>(self->user);
            if (auto* check = DynamicCast<Bor_EventCheckPedestalSupport>(event)) {
                ++d.offers;
                check->m_flag = d.takes ? 1 : 0;
            } else if (auto* ask = DynamicCast<Bor_EventQueryIsInPedestal>(event)) {
                ask->m_onPedestal = d.inPedestal ? 1 : 0;
            } else if (auto* physics = DynamicCast<EventQueryPhysicsData>(event)) {
                physics->setStuckEdgeIndex(d.stuckEdge);
            }
        };
        return a;
    }
    // The offer of a top at p from the sender, as the node's actor gets it.
    int offer(Actor& to, ObjectRef from, const Vec2d& p) {
        Bor_EventCheckPedestalSupport check;
        check.setSender(from);
        check.m_position = p;
        to.onEvent(&check);
        return check.m_flag;
    }
    Bor_EventQueryPedestalInfo query(Actor& to, ObjectRef from) {
        Bor_EventQueryPedestalInfo info;
        info.setSender(from);
        to.onEvent(&info);
        return info;
    }

    AnimatedComponent_Template m_animTpl;
    StickToPolylinePhysComponent_Template m_moverTpl;
    Bor_GroundAIControllerComponent_Template m_controllerTpl;
    PhantomComponent_Template m_riderTpl;
    std::vector<std::unique_ptr<BehaviorTree_Template>> m_treeTpls;
    std::vector<std::unique_ptr<BehaviorTree>> m_trees;
    StickToPolylinePhysComponent* m_mover = nullptr;
    GroundAIControllerComponent* m_controller = nullptr;
    RecordingActor* m_actorOf = nullptr;
};

// From (0,0) onto a supporter whose target is (1,0): the first frame stays
// at the start, then a third of the way each 0.03 s until glued; the target
// is the top less gravity times the radius; the controller holds the
// physics off while it rides.
TEST_F(Bor_BTActionPerformPedestalTest, TheGlideOntoTheSupporterLastsATenthOfASecond) {
    const Vec2d none(0.f, 0.f);
    TopPedestal* node = makePedestal("friend", 0.f, 0.f, &none);
    Actor* self = m_actorOf;
    Support s;
    s.top = Vec2d(1.f, -0.5f);
    RecordingActor* support = supporter(s);
    s.riders = {self->getRef()};
    node->onActivate();
    ASSERT_TRUE(node->isPedestal());
    ASSERT_FALSE(node->hasSupporter());
    // An offer in pedestal mode is refused: first the jump mode's.
    node->setJump();
    EXPECT_EQ(offer(*self, support->getRef(), Vec2d(0.f, -0.5f)), 1);
    ASSERT_TRUE(node->hasSupporter());
    EXPECT_EQ(m_controller->m_disablePhysics, 1);
    ObjectRef held;
    EXPECT_TRUE(facts().getFact<ObjectRef>(Supporter, held));
    EXPECT_EQ(held, support->getRef());
    const f32 expected[] = {0.f, 0.3f, 0.6f, 0.9f, 1.f};
    for (f32 x : expected) {
        EXPECT_TRUE(node->update(0.03f));
        EXPECT_NEAR(self->getPos().x, x, 1e-5f);
        EXPECT_NEAR(self->getPos().y, 0.f, 1e-5f);
    }
    EXPECT_EQ(node->getBlendTimer(), 0.f);
    // The supporter stops answering: the node ends, the release goes on
    // deactivation and the fact with it.
    s.answers = false;
    EXPECT_FALSE(node->update(0.03f));
    node->onDeactivate();
    EXPECT_EQ(s.releases, 1);
    EXPECT_FALSE(facts().hasFact(Supporter));
    EXPECT_EQ(m_controller->m_disablePhysics, 0);
}

// A tenth of the gap to upright each frame: for gravity (0,-1) toward 0,
// for (1,0) toward +pi/2 (g.x > 0 keeps the sign).
TEST_F(Bor_BTActionPerformPedestalTest, TheKeepUprightStepTurnsATenthOfTheGap) {
    const Vec2d none(0.f, 0.f);
    struct Row {
        Vec2d g;
        f32 start;
        f32 upright;
    };
    const Row rows[] = {{Vec2d(0.f, -1.f), 1.f, 0.f}, {Vec2d(1.f, 0.f), 0.f, MTH_PIBY2}};
    for (const Row& row : rows) {
        TopPedestal* node = makePedestal("friend", 0.f, 0.f, &none);
        m_actorOf->setAngle(row.start);
        m_mover->setCurrentGravityDir(row.g);
        node->onActivate();
        f32 angle = row.start;
        for (int i = 0; i < 3; ++i) {
            node->update(1.f / 60.f);
            angle += 0.1f * (row.upright - angle);
            EXPECT_NEAR(m_actorOf->getAngle(), angle, 1e-5f) << "g (" << row.g.x << "," << row.g.y << ") step " << i;
        }
    }
}

// Offers: the feet (position + radius below, at angle 0) against the
// offered top within landingDistance 0.5, squared, equal counting; refused
// while rising against gravity or already a pedestal.
TEST_F(Bor_BTActionPerformPedestalTest, SupportOffersAreTakenOrRefused) {
    const Vec2d none(0.f, 0.f);
    struct Row {
        const char* name;
        f32 topY; // the feet are at (0, -0.5)
        Vec2d speed;
        bool pedestal;
        int taken;
    };
    const Row rows[] = {
        {"at landingDistance", -1.f, Vec2d(0.f, 0.f), false, 1},
        {"just under", -0.999f, Vec2d(0.f, 0.f), false, 1},
        {"just over", -1.001f, Vec2d(0.f, 0.f), false, 0},
        {"rising against gravity", -0.5f, Vec2d(0.f, 1.f), false, 0},
        {"falling", -0.5f, Vec2d(0.f, -1.f), false, 1},
        {"already a pedestal", -0.5f, Vec2d(0.f, 0.f), true, 0},
    };
    for (const Row& row : rows) {
        TopPedestal* node = makePedestal("friend", 0.f, 0.f, &none);
        m_mover->setSpeed(row.speed);
        if (row.pedestal)
            node->setPedestal();
        Support s;
        RecordingActor* support = supporter(s);
        EXPECT_EQ(offer(*m_actorOf, support->getRef(), Vec2d(0.f, row.topY)), row.taken) << row.name;
        EXPECT_EQ(facts(u32(m_trees.size() - 1)).hasFact(Supporter), row.taken == 1 || false) << row.name;
        EXPECT_EQ(node->isPedestal(), row.taken == 1 || row.pedestal) << row.name;
    }
}

// Riders: the sweep at the top offers it to actors near it (not twice);
// a rider's query is answered with the top and the riders, a stranger's is
// not; a release drops the rider; "IsSupporting" follows.
TEST_F(Bor_BTActionPerformPedestalTest, RidersAreCollectedAnsweredAndReleased) {
    const Vec2d top(0.f, 1.f);
    TopPedestal* node = makePedestal("friend", 0.f, 0.f, &top);
    node->onActivate();
    Rider a, far, stranger;
    RecordingActor* ra = rider("rider", 0.f, 1.2f, a);
    rider("far", 0.f, 2.6f, far);
    RecordingActor* rs = rider("stranger", 5.f, 0.f, stranger);
    stranger.takes = false;
    node->update(1.f / 60.f);
    node->update(1.f / 60.f);
    EXPECT_EQ(a.offers, 1) << "a rider is not offered the top again";
    EXPECT_EQ(far.offers, 0) << "beyond the sweep";
    ASSERT_EQ(node->getRiderCount(), 1u);
    const Bor_EventQueryPedestalInfo answer = query(*m_actorOf, ra->getRef());
    EXPECT_EQ(answer.m_isPedestal, 1);
    EXPECT_EQ(answer.m_pedestalPos.y, 1.f);
    ASSERT_EQ(answer.m_supported.size(), 1u);
    EXPECT_EQ(answer.m_supported[0], ra->getRef());
    EXPECT_EQ(query(*m_actorOf, rs->getRef()).m_isPedestal, 0) << "no rider, no answer";
    Bor_EventReleasePedestal release;
    release.setSender(ra->getRef());
    m_actorOf->onEvent(&release);
    EXPECT_EQ(node->getRiderCount(), 0u);
    EXPECT_EQ(query(*m_actorOf, ra->getRef()).m_isPedestal, 0);
}

// Eleven riders: the answer holds its capacity of ten, never more.
TEST_F(Bor_BTActionPerformPedestalTest, AFullAnswerIsCutAtItsCapacity) {
    const Vec2d top(0.f, 1.f);
    TopPedestal* node = makePedestal("friend", 0.f, 0.f, &top);
    node->onActivate();
    std::vector<Rider> riders(Bor_EventQueryPedestalInfo::MaxSupported + 1);
    std::vector<RecordingActor*> actors;
    // Collected a few per sweep (a sweep reports at most 15 contacts).
    for (u32 i = 0; i < riders.size(); ++i) {
        actors.push_back(rider("rider", 0.01f * f32(i), 1.1f, riders[i]));
        node->update(1.f / 60.f);
    }
    ASSERT_EQ(node->getRiderCount(), Bor_EventQueryPedestalInfo::MaxSupported + 1);
    const Bor_EventQueryPedestalInfo answer = query(*m_actorOf, actors.back()->getRef());
    EXPECT_EQ(answer.m_isPedestal, 1);
    EXPECT_EQ(answer.m_supported.size(), Bor_EventQueryPedestalInfo::MaxSupported);
}

// A stack: a pedestal riding a player that also carries another pedestal
// jumps off; with both stack facts named, the other's answer goes into the
// position fact and the fact to clear goes.
TEST_F(Bor_BTActionPerformPedestalTest, ASecondPedestalOnTheSupporterJumpsOff) {
    const Vec2d none(0.f, 0.f);
    TopPedestal* node = makePedestal("friend", 0.f, 0.f, &none);
    auto* tpl = const_cast<Bor_BTActionPerformPedestal_Template*>(
        static_cast<const Bor_BTActionPerformPedestal_Template*>(node->getTemplate()));
    tpl->m_stackFactToClear = StringID("clearMe");
    tpl->m_stackPosFact = StringID("stackPos");
    facts().setInternalFact<int>(StringID("clearMe"), 1);
    Support s;
    s.top = Vec2d(2.f, 1.f);
    RecordingActor* player = supporter(s);
    Rider other;
    other.inPedestal = true;
    RecordingActor* second = rider("second", 5.f, 5.f, other);
    s.riders = {m_actorOf->getRef(), second->getRef()};
    node->setJump();
    ASSERT_EQ(offer(*m_actorOf, player->getRef(), Vec2d(0.f, -0.5f)), 1);
    EXPECT_TRUE(node->update(1.f / 60.f)) << "jumping, the fact gone";
    EXPECT_FALSE(node->isPedestal());
    EXPECT_EQ(s.releases, 1);
    EXPECT_FALSE(facts().hasFact(Supporter));
    EXPECT_FALSE(facts().hasFact(StringID("clearMe")));
    Vec2d at;
    EXPECT_TRUE(facts().getFact<Vec2d>(StringID("stackPos"), at));
    EXPECT_EQ(at.x, 2.f) << "the other leaves the supporter's top in the answer";
    EXPECT_EQ(m_controller->m_jumpRequested, 1);
}

// A stack of three: pedestal a on pedestal b on a player. b rides the
// player; a, jumping above b's top, is offered it by b's sweep, takes it
// and rides b: b answers a's query with its top and its one rider, and
// asks the player in turn; nobody jumps off.
TEST_F(Bor_BTActionPerformPedestalTest, APedestalRidesAPedestalThatRidesThePlayer) {
    const Vec2d topB(0.f, 1.f);
    const Vec2d topA(0.f, 3.f);
    TopPedestal* b = makePedestal("b", 0.f, 0.f, &topB);
    Actor* actorB = m_actorOf;
    Support player;
    player.top = Vec2d(0.f, -0.5f);
    RecordingActor* p = supporter(player);
    player.riders = {actorB->getRef()};
    b->setJump();
    ASSERT_EQ(offer(*actorB, p->getRef(), Vec2d(0.f, -0.5f)), 1);
    TopPedestal* a = makePedestal("a", 0.f, 1.4f, &topA);
    Actor* actorA = m_actorOf;
    a->setJump();
    for (int i = 0; i < 6; ++i) {
        b->update(0.03f);
        a->update(0.03f);
    }
    EXPECT_TRUE(b->isPedestal());
    EXPECT_TRUE(b->hasSupporter());
    ASSERT_EQ(b->getRiderCount(), 1u);
    EXPECT_EQ(b->getRider(0), actorA->getRef());
    EXPECT_TRUE(a->isPedestal());
    EXPECT_TRUE(a->hasSupporter()) << "b answers a";
    ObjectRef under;
    EXPECT_TRUE(facts(1).getFact<ObjectRef>(Supporter, under));
    EXPECT_EQ(under, actorB->getRef());
    // a glued one radius above b's top, b one radius above the player's.
    EXPECT_NEAR(actorA->getPos().y, topB.y + 0.5f, 1e-5f);
    EXPECT_NEAR(actorB->getPos().y, 0.f, 1e-5f);
    EXPECT_EQ(player.releases, 0);
}

// On activation a pedestal standing on the ground against this one makes
// it jump; one in the air does not.
TEST_F(Bor_BTActionPerformPedestalTest, APedestalOnTheGroundAgainstItMakesItJump) {
    const Vec2d none(0.f, 0.f);
    for (u32 edge : {0u, 0xFFFFFFFFu}) {
        TopPedestal* node = makePedestal("friend", 0.f, 0.f, &none);
        Rider other;
        other.inPedestal = true;
        other.stuckEdge = edge;
        rider("other", 0.2f, 0.f, other);
        node->onActivate();
        EXPECT_EQ(node->isPedestal(), edge == 0xFFFFFFFFu) << edge;
    }
}

} // namespace
} // namespace performpedestaltest
