// The activate-stone node (the stone asked, the friend faced to the stone
// then to the sequence, frozen while active, the end animation only at a
// marker after the finished event) and the rescued-disappear node (unstuck,
// its animation, never disabled in the activation frame).
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/nodes/Bor_BTActionActivateStone.h"
#include "game/friends/nodes/Bor_BTActionRescuedDisappear.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tests/game/friends/FriendsTestSupport.h"

namespace stoneanddisappeartest {
namespace {

using namespace ZOK;
using linktest::RecordingActor;

const StringID ActivateAnim("activate");
const StringID ActivateEndAnim("activateEnd");
const StringID DisappearAnim("disappear");

// What the stone saw of the request, read while it is delivered.
struct Asked {
    int count = 0;
    ObjectRef sender;
    ObjectRef stone;
    i32 answered = -1;
};

class Bor_BTActionStoneTest : public friendstest::FriendsFixture {
protected:
    void TearDown() override {
        m_tree.reset();
        FriendsFixture::TearDown();
    }
    // The friend at x 0 looking right, with its look, controller and
    // phantom, and its tree of one stone node.
    Bor_BTActionActivateStone* makeFriend() {
        m_friend = actor(*m_root, "friend");
        m_friend->setPos(Vec3d(0.f, 0.f, 0.f));
        m_anim = zoktest::addLoadedComponent<AnimatedComponent>(*m_friend, m_animTpl);
        m_controller = zoktest::addLoadedComponent<Bor_GroundAIControllerComponent>(*m_friend, m_controllerTpl);
        m_phantom = zoktest::addLoadedComponent<PhantomComponent>(*m_friend, m_phantomTpl);
        Bor_BTActionActivateStone_Template* node = Bor_BTActionActivateStone_Template::CreateNewObjectStatic();
        node->m_activateAnim = ActivateAnim;
        node->m_activateEndAnim = ActivateEndAnim;
        BTNodeTemplate_Ref ref;
        ref.m_node = node;
        m_treeTpl.m_root = std::move(ref);
        m_tree.reset(new BehaviorTree());
        m_tree->init(&m_treeTpl, m_friend);
        return static_cast<Bor_BTActionActivateStone*>(m_tree->getRoot());
    }
    RecordingActor* stoneAt(const char* name, f32 x) {
        RecordingActor* a = actor(*m_root, name);
        a->setPos(Vec3d(x, 0.f, 0.f));
        a->user = &m_asked;
        a->hook = [](RecordingActor* self, Event* event) {
            if (Bor_EventActivateStone* ask = DynamicCast<Bor_EventActivateStone>(event)) {
                Asked& seen = *static_cast<Asked*>(self->user);
                ++seen.count;
                seen.sender = ask->getSender();
                seen.stone = ask->m_stone;
                seen.answered = ask->m_answered;
            }
        };
        return a;
    }
    Blackboard& facts() { return m_tree->getBlackboard(); }
    void marker(Bor_BTActionActivateStone& node) {
        AnimGameplayEvent mark;
        mark.m_name = StringID(friendmarkers::StoneActivationEndMarker);
        node.onEvent(&mark);
    }

    AnimatedComponent_Template m_animTpl;
    Bor_GroundAIControllerComponent_Template m_controllerTpl;
    BehaviorTree_Template m_treeTpl;
    std::unique_ptr<BehaviorTree> m_tree;
    RecordingActor* m_friend = nullptr;
    AnimatedComponent* m_anim = nullptr;
    GroundAIControllerComponent* m_controller = nullptr;
    PhantomComponent* m_phantom = nullptr;
    Asked m_asked;
};

// Facing: toward the stone, then toward the sequence, which decides when
// the two lie on different sides; an unresolved one is not asked or faced.
TEST_F(Bor_BTActionStoneTest, TheStoneIsAskedAndFacedThenTheSequenceDecidesTheFacing) {
    const struct {
        const char* label;
        f32 stoneX;    // 0: no stone actor
        f32 sequenceX; // 0: no sequence actor
        int flipped;   // the friend's flip at the end
        int asked;
    } rows[] = {
        {"stone right, sequence right", 3.f, 5.f, 0, 1},
        {"stone left, sequence left", -3.f, -5.f, 1, 1},
        {"stone left, sequence right: the sequence last", -3.f, 5.f, 0, 1},
        {"stone right, sequence left: the sequence last", 3.f, -5.f, 1, 1},
        {"stone left, no sequence", -3.f, 0.f, 1, 1},
        {"no stone, sequence left", 0.f, -5.f, 1, 0},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        m_asked = Asked();
        Bor_BTActionActivateStone* node = makeFriend();
        m_friend->setFlipped(0);
        const std::string suffix = std::to_string(n++);
        ObjectRef stoneRef;
        if (row.stoneX != 0.f)
            stoneRef = stoneAt(("stone" + suffix).c_str(), row.stoneX)->getRef();
        facts().setInternalFact<ObjectRef>(StringID(friendfacts::StoneToActivate), stoneRef);
        if (row.sequenceX != 0.f) {
            RecordingActor* sequence = actor(*m_root, ("sequence" + suffix).c_str());
            sequence->setPos(Vec3d(row.sequenceX, 0.f, 0.f));
            facts().setInternalFact<ObjectRef>(StringID(friendfacts::ActivationSequence), sequence->getRef());
        }
        ASSERT_TRUE(node->decide(0.f));
        node->onActivate();
        EXPECT_EQ(m_friend->isFlipped(), row.flipped);
        EXPECT_EQ(m_asked.count, row.asked);
        if (row.asked) {
            EXPECT_EQ(m_asked.sender, m_friend->getRef());
            EXPECT_EQ(m_asked.stone, stoneRef);
            EXPECT_EQ(m_asked.answered, 0);
        }
        EXPECT_EQ(m_anim->getAnimToPlay(), ActivateAnim);
    }
}

// Frozen while active (the controller's physics off, the phantom off), and
// free again once deactivated; decided only while stoneToActivate holds.
TEST_F(Bor_BTActionStoneTest, TheFriendIsFrozenWhileActiveAndFreedOnDeactivation) {
    Bor_BTActionActivateStone* node = makeFriend();
    EXPECT_FALSE(node->decide(0.f));
    facts().setInternalFact<ObjectRef>(StringID(friendfacts::StoneToActivate), stoneAt("stone", 2.f)->getRef());
    ASSERT_TRUE(node->decide(0.f));
    node->onActivate();
    EXPECT_EQ(m_controller->m_disablePhysics, 1);
    EXPECT_EQ(m_phantom->isDisabled(), 1);
    EXPECT_TRUE(node->update(1.f / 60.f));
    node->onDeactivate();
    EXPECT_EQ(m_controller->m_disablePhysics, 0);
    EXPECT_EQ(m_phantom->isDisabled(), 0);
}

// A marker before the finished event is ignored; the first after it starts
// the end animation, asked again every update. The finished event reaches
// the node through its actor (registered with the tree as listener).
TEST_F(Bor_BTActionStoneTest, TheEndAnimationWaitsForAMarkerAfterTheFinishedEvent) {
    Bor_BTActionActivateStone* node = makeFriend();
    facts().setInternalFact<ObjectRef>(StringID(friendfacts::StoneToActivate), stoneAt("stone", 2.f)->getRef());
    node->onActivate();
    marker(*node);
    node->update(1.f / 60.f);
    EXPECT_FALSE(node->isEnding()) << "a marker before the finished event";
    EXPECT_EQ(m_anim->getAnimToPlay(), ActivateAnim);
    // Another marker name after the finished event changes nothing.
    Bor_EventStoneActivationFinished finished;
    m_friend->onEvent(&finished);
    EXPECT_TRUE(node->isActivationFinished());
    AnimGameplayEvent other;
    other.m_name = StringID("MRK_Other");
    node->onEvent(&other);
    EXPECT_FALSE(node->isEnding());
    marker(*node);
    EXPECT_TRUE(node->isEnding());
    m_anim->setAnim(ActivateAnim);
    node->update(1.f / 60.f);
    EXPECT_EQ(m_anim->getAnimToPlay(), ActivateEndAnim);
    // A new activation starts over.
    node->onActivate();
    EXPECT_FALSE(node->isEnding());
    EXPECT_FALSE(node->isActivationFinished());
}

TEST_F(Bor_BTActionStoneTest, TheNodeNeedsAnAnimatedLookAndTheActivationAnimation) {
    Bor_BTActionActivateStone* node = makeFriend();
    EXPECT_TRUE(node->validate(m_friend));
    RecordingActor* bare = actor(*m_root, "bare");
    EXPECT_FALSE(node->validate(bare));
    Bor_BTActionActivateStone_Template unnamed;
    Bor_BTActionActivateStone lonely;
    lonely.init(m_tree.get(), &unnamed);
    EXPECT_FALSE(lonely.validate(m_friend));
}

class Bor_BTActionDisappearTest : public friendstest::FriendsFixture {
protected:
    void TearDown() override {
        m_tree.reset();
        FriendsFixture::TearDown();
    }
    Bor_BTActionRescuedDisappear* makeFriend() {
        m_friend = actor(*m_root, "friend");
        m_anim = zoktest::addLoadedComponent<AnimLightComponent>(*m_friend, m_animTpl);
        m_mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_friend, m_moverTpl);
        Bor_BTActionRescuedDisappear_Template* node = Bor_BTActionRescuedDisappear_Template::CreateNewObjectStatic();
        node->m_disappearAnim = DisappearAnim;
        BTNodeTemplate_Ref ref;
        ref.m_node = node;
        m_treeTpl.m_root = std::move(ref);
        m_tree.reset(new BehaviorTree());
        m_tree->init(&m_treeTpl, m_friend);
        return static_cast<Bor_BTActionRescuedDisappear*>(m_tree->getRoot());
    }

    AnimLightComponent_Template m_animTpl;
    StickToPolylinePhysComponent_Template m_moverTpl;
    BehaviorTree_Template m_treeTpl;
    std::unique_ptr<BehaviorTree> m_tree;
    RecordingActor* m_friend = nullptr;
    AnimLightComponent* m_anim = nullptr;
    StickToPolylinePhysComponent* m_mover = nullptr;
};

// The animation asked, nothing spawned without a path, running while the
// animation plays; the actor stays enabled.
TEST_F(Bor_BTActionDisappearTest, TheAnimationPlaysAndTheActorStaysUntilItEnds) {
    Bor_BTActionRescuedDisappear* node = makeFriend();
    node->onActivate();
    EXPECT_EQ(m_anim->getRequestedAnim(), DisappearAnim);
    EXPECT_EQ(node->getSpawned(), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(node->update(1.f / 60.f));
    EXPECT_FALSE(node->isDone()) << "its animation has not ended";
    EXPECT_TRUE(m_friend->isEnabled());
}

} // namespace
} // namespace stoneanddisappeartest
