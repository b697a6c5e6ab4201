// The engine's tree leaves and deciders that need no world: fact deciders,
// the delay, the jump into the back layer cut short, a jump to a target that
// loses its actor, and events sent to the tree's own actor.
#include <gtest/gtest.h>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/IEventListener.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/ComponentLoading.h"

namespace {

using namespace ZOK;

// Makes an in-place reference: the node sits in the ref itself and no name has to be looked up in
// the tree's node list.
BTNodeTemplate_Ref leafRef(BTNode_Template* node) {
    BTNodeTemplate_Ref ref;
    ref.m_node = node;
    return ref;
}

TEST(BTLeavesTest, HasFactTestsItsTwoLists) {
    // The blackboard holds only "a" in each row. With both lists empty there is nothing to fail,
    // so decide says yes; validate is what reports such a node as unusable.
    struct {
        const char* name;
        std::vector<const char*> required;
        std::vector<const char*> forbidden;
        bool decides;
        bool valid;
    } const rows[] = {
        {"both lists empty", {}, {}, true, false},
        {"a required fact held", {"a"}, {}, true, true},
        {"a required fact missing", {"a", "missing"}, {}, false, true},
        {"a forbidden fact held", {}, {"a"}, false, true},
        {"a forbidden fact missing", {"a"}, {"missing"}, true, true},
    };
    for (const auto& row : rows) {
        // Declared before the tree, so it is destroyed after it; the tree keeps using the template
        // it was initialised with.
        BehaviorTree_Template tpl;
        BTDeciderHasFact_Template* has = BTDeciderHasFact_Template::CreateNewObjectStatic();
        for (const char* k : row.required)
            has->m_requiredFacts.push_back(StringID(k));
        for (const char* k : row.forbidden)
            has->m_forbiddenFacts.push_back(StringID(k));
        tpl.m_root = leafRef(has);
        BehaviorTree tree;
        tree.init(&tpl, nullptr);
        tree.getBlackboard().setInternalFact(StringID("a"), 1.f);
        EXPECT_EQ(tree.getRoot()->decide(0.f), row.decides) << row.name;
        EXPECT_EQ(tree.getRoot()->validate(nullptr), row.valid) << row.name;
    }
}

TEST(BTLeavesTest, FactEqualComparesFloatsExactly) {
    BehaviorTree_Template tpl;
    BTDeciderFactEqual_Template* equal = BTDeciderFactEqual_Template::CreateNewObjectStatic();
    equal->m_fact = StringID("f");
    // The value is text and is turned into a float by its type. The first check passes only if
    // parsing "0.1" gives the very same float as the literal 0.1f.
    equal->m_value = String8("0.1");
    equal->m_valueType = 4;
    equal->m_childRefs.push_back(leafRef(BTAction_Template::CreateNewObjectStatic()));
    tpl.m_root = leafRef(equal);
    BehaviorTree tree;
    tree.init(&tpl, nullptr);
    tree.getBlackboard().setInternalFact(StringID("f"), 0.1f);
    EXPECT_TRUE(tree.getRoot()->decide(0.f));
    // Floats near 0.1 lie about 7.5e-9 apart, so adding 1e-7 moves the value some 13 steps: a real
    // difference, yet small enough for a usual tolerance to swallow.
    tree.getBlackboard().setInternalFact(StringID("f"), 0.1f + 1e-7f);
    EXPECT_FALSE(tree.getRoot()->decide(0.f)) << "no tolerance";
    tree.getBlackboard().setInternalFact(StringID("f"), 1);
    EXPECT_FALSE(tree.getRoot()->decide(0.f)) << "a fact of another type";
}

TEST(BTLeavesTest, ADelayOfNoTimeFinishesAtItsFirstUpdate) {
    BehaviorTree_Template tpl;
    BTDelay_Template* delay = BTDelay_Template::CreateNewObjectStatic();
    // Equal bounds leave just one possible duration, which keeps the test free of chance.
    delay->m_minTime = delay->m_maxTime = 0.f;
    tpl.m_root = leafRef(delay);
    BehaviorTree tree;
    tree.init(&tpl, nullptr);
    tree.getRoot()->onActivate();
    EXPECT_FALSE(tree.update(1.f / 60.f));
}

class BTLeavesActorTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        // The height of 2 is the base for the jump test below, which expects to come back to it.
        m_actor.setPos(Vec3d(1.f, 2.f, 0.f));
        m_controller = zoktest::addLoadedComponent<GroundAIControllerComponent>(m_actor, m_controllerTpl);
    }

    // The id servers come first so that they are built before the actors and destroyed after them.
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    ActorsManager m_actors;
    Actor m_actor;
    GroundAIControllerComponent_Template m_controllerTpl;
    GroundAIControllerComponent* m_controller = nullptr;
};

TEST_F(BTLeavesActorTest, AJumpToTheBackCutShortLandsAtItsStartHeightOnTheNewDepth) {
    BehaviorTree_Template tpl;
    BTActionJumpToBack_Template* jump = BTActionJumpToBack_Template::CreateNewObjectStatic();
    jump->m_anim = StringID("jump");
    jump->m_duration = 1.f;
    jump->m_depthOffset = 0.5f;
    jump->m_height = 2.f;
    tpl.m_root = leafRef(jump);
    BehaviorTree tree;
    tree.init(&tpl, &m_actor);
    BTNode* leaf = tree.getRoot();
    leaf->onActivate();
    // The controller's physics is off during the jump, as the action moves the actor along the arc
    // itself.
    EXPECT_EQ(m_controller->m_disablePhysics, 1);
    EXPECT_TRUE(leaf->update(0.5f));
    // (The depth of an actor without a template stays where it is: the
    // heights show the arc.)
    EXPECT_NEAR(m_actor.getPos().y, 4.f, 1e-4f) << "the top of the arc half way";
    // Leaving in mid-air has to undo the two things the jump took over. Without this the actor
    // would hang at 4 with its physics still switched off.
    leaf->onDeactivate();
    EXPECT_NEAR(m_actor.getPos().y, 2.f, 1e-4f) << "its start height";
    EXPECT_EQ(m_controller->m_disablePhysics, 0) << "the physics comes back";
}

TEST_F(BTLeavesActorTest, AJumpToATargetWhoseActorIsGoneFinishes) {
    BehaviorTree_Template tpl;
    BTActionJumpToTarget_Template* jump = BTActionJumpToTarget_Template::CreateNewObjectStatic();
    jump->m_targetActorFact = StringID("target");
    tpl.m_root = leafRef(jump);
    BehaviorTree tree;
    tree.init(&tpl, &m_actor);
    // Allocated on the heap so that it can be deleted in the middle of the jump.
    Actor* target = new Actor();
    target->setPos(Vec3d(10.f, 2.f, 0.f));
    tree.getBlackboard().setInternalFact(StringID("target"), target->getRef());
    BTNode* leaf = tree.getRoot();
    EXPECT_TRUE(leaf->decide(0.f));
    leaf->onActivate();
    EXPECT_TRUE(leaf->update(1.f / 60.f));
    // The blackboard holds a ref and not a pointer, so the deleted actor simply stops resolving.
    // The leaf has to look the target up again on update to notice this, and it then reports that
    // it is finished.
    delete target;
    EXPECT_FALSE(leaf->update(1.f / 60.f)) << "no target left";
}

class BTLeavesCountingListener : public IEventListener {
public:
    void onEvent(Event* event) override {
        // Counts only the one event class, so other events reaching the listener cannot disturb
        // the totals.
        if (DynamicCast<EventDead>(event))
            ++m_count;
    }
    int m_count = 0;
};

TEST_F(BTLeavesActorTest, ASendEventActionSendsItsCopyToItsOwnActorOrToTheNamedOne) {
    BTLeavesCountingListener listener;
    m_actor.registerEvent(EventDead::GetClassCRCStatic(), &listener);
    BehaviorTree_Template tpl;
    BTActionSendEventToActor_Template* send = BTActionSendEventToActor_Template::CreateNewObjectStatic();
    send->m_event = EventDead::CreateNewObjectStatic();
    tpl.m_root = leafRef(send);
    BehaviorTree tree;
    tree.init(&tpl, &m_actor);
    EXPECT_TRUE(tree.getRoot()->validate(&m_actor));
    tree.getRoot()->onActivate();
    // The event goes out on activation; the update only reports the end. The count of 1 afterwards
    // shows that it does not send a second time.
    EXPECT_FALSE(tree.update(0.f));
    EXPECT_EQ(listener.m_count, 1);

    // Changing the template is enough, since the leaf reads the target's name at activation. Once
    // a name is given, an absent fact means no receiver; there is no fallback to the tree's own
    // actor.
    send->m_targetActorFact = StringID("who");
    tree.getRoot()->onActivate(); // the fact is absent: nothing sent
    EXPECT_EQ(listener.m_count, 1);
    tree.getBlackboard().setInternalFact(StringID("who"), m_actor.getRef());
    tree.getRoot()->onActivate();
    EXPECT_EQ(listener.m_count, 2);
    // The listener is a local and dies before the fixture's actor, which would otherwise keep a
    // dangling pointer to it.
    m_actor.unregisterEvent(EventDead::GetClassCRCStatic(), &listener);
}

} // namespace
