// The dance and wait nodes: the stone's four answer flags as a table
// (dance on, move onto the stone, ask the door: a free stone found or the
// waiting place written, end), WaitForBar clearing at the start of a bar
// (bar fraction 0.03 against 0.04 with dt 1/60) and never set again, the
// stone taking the friend's facing, and the wait node naming the stone
// that frees up.
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/AnimatedComponent.h"
#include "engine/sound/Metronome.h"
#include "engine/sound/MetronomeManager.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/nodes/Bor_BTActionDanceOnDoor.h"
#include "game/friends/nodes/Bor_BTActionWaitForDanceOnDoor.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "support/StartupManagers.h"
#include "tests/game/friends/FriendsTestSupport.h"

namespace danceondoortest {
namespace {

using namespace ZOK;
using linktest::RecordingActor;
using namespace friendfacts;

constexpr f32 Dt = 1.f / 60.f;

// A stone's (or a door's) answers.
struct StoneAnswer {
    int canDance = 0;
    int doorIdle = 0;
    int doorOpen = 0;
    int taken = 0;
    ObjectRef freeStone;
    Vec3d waitPos;
    ObjectRef door;
    int asked = 0;
    int emptyAsked = 0;
};

class Bor_BTActionDanceOnDoorTest : public friendstest::FriendsFixture {
protected:
    void SetUp() override {
        FriendsFixture::SetUp();
        m_managers.reset(new testsupport::StartupManagers(testsupport::StartupManagers::Events));
        if (!MetronomeManager::instance()) {
            m_metronomes.reset(new MetronomeManager());
            MetronomeManager::setInstance(m_metronomes.get());
        }
        Metronome* game = MetronomeManager::instance()->getMetronome(MetronomeType_Game);
        game->start();
        bar(0.5f);
    }
    void TearDown() override {
        m_tree.reset();
        if (m_metronomes)
            MetronomeManager::setInstance(nullptr);
        m_metronomes.reset();
        m_managers.reset();
        FriendsFixture::TearDown();
    }
    void bar(f32 fraction) { MetronomeManager::instance()->getMetronome(MetronomeType_Game)->update(0, 3, fraction); }
    template <class N, class T>
    N* makeFriend() {
        m_friend = actor(*m_root, "friend");
        m_anim = zoktest::addLoadedComponent<AnimatedComponent>(*m_friend, m_animTpl);
        T* node = T::CreateNewObjectStatic();
        node->m_anim = StringID("dance");
        BTNodeTemplate_Ref ref;
        ref.m_node = node;
        m_treeTpl.m_root = std::move(ref);
        m_tree.reset(new BehaviorTree());
        m_tree->init(&m_treeTpl, m_friend);
        return static_cast<N*>(m_tree->getRoot());
    }
    RecordingActor* stone(const char* name, f32 x, StoneAnswer& answer) {
        RecordingActor* a = actor(*m_root, name);
        a->setPos(Vec3d(x, 0.f, 2.f));
        a->user = &answer;
        a->hook = [](RecordingActor* self, Event* event) {
            StoneAnswer& d = *static_cast<StoneAnswer*>(self->user);
            if (auto* ask = DynamicCast<Bor_EventCanDanceOnStone>(event)) {
                ++d.asked;
                ask->m_canDance = d.canDance;
                ask->m_doorIdle = d.doorIdle;
                ask->m_doorOpen = d.doorOpen;
                ask->m_taken = d.taken;
            } else if (auto* empty = DynamicCast<Bor_EventQueryEmptyStone>(event)) {
                ++d.emptyAsked;
                EXPECT_FALSE(empty->getSender().isValid()) << "asked without a sender";
                if (d.freeStone.isValid()) {
                    empty->m_stone = d.freeStone;
                } else {
                    empty->m_stonePos = d.waitPos;
                    empty->m_door = d.door;
                }
            }
        };
        return a;
    }
    Blackboard& facts() { return m_tree->getBlackboard(); }

    std::unique_ptr<testsupport::StartupManagers> m_managers;
    std::unique_ptr<MetronomeManager> m_metronomes;
    AnimatedComponent_Template m_animTpl;
    BehaviorTree_Template m_treeTpl;
    std::unique_ptr<BehaviorTree> m_tree;
    RecordingActor* m_friend = nullptr;
    AnimatedComponent* m_anim = nullptr;
};

// The stone's four flags (taken, door open, must move, may dance) and the
// door's answer: what the update returns and which facts it writes.
TEST_F(Bor_BTActionDanceOnDoorTest, TheStonesAnswerDecidesDanceMoveSwapWaitOrEnd) {
    struct Row {
        const char* name;
        int canDance, doorIdle, doorOpen, taken;
        bool freeStone;
        bool runs;
        bool moved;       // danceTargetPos is the stone's position
        bool swapped;     // danceStone is the free stone
        bool waitWritten; // danceDoor and danceTargetPos are the door's
        bool danced;
    };
    const Row rows[] = {
        {"may dance", 1, 0, 0, 0, false, true, false, false, false, true},
        {"must move onto it first", 1, 1, 0, 0, false, true, true, false, false, false},
        {"door open", 0, 0, 1, 0, false, false, false, false, false, false},
        {"refused without a flag", 0, 0, 0, 0, false, false, false, false, false, false},
        {"taken, a free stone", 0, 0, 0, 1, true, true, false, true, false, true},
        {"taken, none free", 0, 0, 0, 1, false, true, false, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bor_BTActionDanceOnDoor* node = makeFriend<Bor_BTActionDanceOnDoor, Bor_BTActionDanceOnDoor_Template>();
        StoneAnswer answer, other, door;
        RecordingActor* s = stone("stone", 3.f, answer);
        RecordingActor* free = stone("free", 6.f, other);
        RecordingActor* d = stone("door", 9.f, door);
        answer.canDance = row.canDance;
        answer.doorIdle = row.doorIdle;
        answer.doorOpen = row.doorOpen;
        answer.taken = row.taken;
        if (row.freeStone)
            answer.freeStone = free->getRef();
        answer.waitPos = Vec3d(8.f, 1.f, 2.f);
        answer.door = d->getRef();
        facts().setInternalFact<ObjectRef>(StringID(DanceStone), s->getRef());
        ASSERT_TRUE(node->decide(Dt));
        node->onActivate();
        EXPECT_EQ(node->update(Dt), row.runs);
        Vec3d target;
        const bool hasTarget = facts().getFact<Vec3d>(StringID(DanceTargetPos), target);
        EXPECT_EQ(hasTarget, row.moved || row.waitWritten);
        if (row.moved) {
            EXPECT_EQ(target.x, 3.f);
        }
        if (row.waitWritten) {
            EXPECT_EQ(target.x, 8.f);
            EXPECT_EQ(target.z, 2.f) << "a 3D fact";
            ObjectRef waitAt;
            EXPECT_TRUE(facts().getFact<ObjectRef>(StringID(DanceDoor), waitAt));
            EXPECT_EQ(waitAt, d->getRef());
        } else {
            EXPECT_FALSE(facts().hasFact(StringID(DanceDoor)));
        }
        ObjectRef danceOn;
        EXPECT_TRUE(facts().getFact<ObjectRef>(StringID(DanceStone), danceOn));
        EXPECT_EQ(danceOn, row.swapped ? free->getRef() : s->getRef());
        EXPECT_EQ(node->getTarget(), row.swapped ? free->getRef() : s->getRef());
        EXPECT_EQ(node->getDanceFrames(), row.danced ? 1u : 0u);
    }
}

// A stone that is gone ends the node at once; the friend takes the stone's
// facing on activation.
TEST_F(Bor_BTActionDanceOnDoorTest, AStoneGoneEndsTheDanceAndTheStoneGivesItsFacing) {
    Bor_BTActionDanceOnDoor* node = makeFriend<Bor_BTActionDanceOnDoor, Bor_BTActionDanceOnDoor_Template>();
    StoneAnswer answer;
    answer.canDance = 1;
    RecordingActor* s = stone("stone", 3.f, answer);
    s->setFlipped(1);
    facts().setInternalFact<ObjectRef>(StringID(DanceStone), s->getRef());
    node->onActivate();
    EXPECT_EQ(m_friend->isFlipped(), 1);
    EXPECT_TRUE(node->update(Dt));
    Bor_BTActionDanceOnDoor* lone = makeFriend<Bor_BTActionDanceOnDoor, Bor_BTActionDanceOnDoor_Template>();
    facts().setInternalFact<ObjectRef>(StringID(DanceStone), ObjectRef(0x7777u));
    lone->onActivate();
    EXPECT_FALSE(lone->update(Dt));
    EXPECT_EQ(answer.asked, 1);
}

// WaitForBar clears when the bar fraction comes below 2 dt (0.0333 at
// 1/60): 0.04 keeps it, 0.03 clears it, and it stays clear across bars
// until the next activation.
TEST_F(Bor_BTActionDanceOnDoorTest, WaitForBarClearsAtTheStartOfABarOnly) {
    Bor_BTActionDanceOnDoor* node = makeFriend<Bor_BTActionDanceOnDoor, Bor_BTActionDanceOnDoor_Template>();
    StoneAnswer answer;
    answer.canDance = 1;
    RecordingActor* s = stone("stone", 3.f, answer);
    facts().setInternalFact<ObjectRef>(StringID(DanceStone), s->getRef());
    node->onActivate();
    EXPECT_TRUE(node->isWaitingForBar());
    bar(0.04f);
    node->update(Dt);
    EXPECT_TRUE(node->isWaitingForBar()) << "0.04 is not below 2 dt";
    bar(0.03f);
    node->update(Dt);
    EXPECT_FALSE(node->isWaitingForBar());
    bar(0.5f);
    node->update(Dt);
    bar(0.01f);
    node->update(Dt);
    EXPECT_FALSE(node->isWaitingForBar()) << "never set again";
    node->onActivate();
    EXPECT_TRUE(node->isWaitingForBar());
}

// The wait node asks the door each update; a door that does not resolve
// only plays; a stone freeing up turns danceDoor into danceStone.
TEST_F(Bor_BTActionDanceOnDoorTest, TheWaitNodeNamesTheStoneThatFreesUp) {
    auto* node = makeFriend<Bor_BTActionWaitForDanceOnDoor, Bor_BTActionWaitForDanceOnDoor_Template>();
    EXPECT_FALSE(node->decide(Dt));
    StoneAnswer doorAnswer, freed;
    RecordingActor* door = stone("door", 9.f, doorAnswer);
    RecordingActor* s = stone("stone", 3.f, freed);
    doorAnswer.waitPos = Vec3d(8.f, 0.f, 0.f);
    doorAnswer.door = door->getRef();
    facts().setInternalFact<ObjectRef>(StringID(DanceDoor), door->getRef());
    ASSERT_TRUE(node->decide(Dt));
    node->onActivate();
    EXPECT_TRUE(node->update(Dt));
    EXPECT_TRUE(node->update(Dt));
    EXPECT_EQ(doorAnswer.emptyAsked, 2);
    EXPECT_FALSE(facts().hasFact(StringID(DanceStone)));
    doorAnswer.freeStone = s->getRef();
    EXPECT_TRUE(node->update(Dt));
    EXPECT_FALSE(facts().hasFact(StringID(DanceDoor)));
    ObjectRef stoneRef;
    EXPECT_TRUE(facts().getFact<ObjectRef>(StringID(DanceStone), stoneRef));
    EXPECT_EQ(stoneRef, s->getRef());
    // A door gone: the node plays on and asks nobody.
    auto* lone = makeFriend<Bor_BTActionWaitForDanceOnDoor, Bor_BTActionWaitForDanceOnDoor_Template>();
    facts().setInternalFact<ObjectRef>(StringID(DanceDoor), ObjectRef(0x7777u));
    lone->onActivate();
    EXPECT_TRUE(lone->update(Dt));
    EXPECT_TRUE(facts().hasFact(StringID(DanceDoor)));
}

} // namespace
} // namespace danceondoortest
