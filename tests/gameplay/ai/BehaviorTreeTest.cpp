// The tree core: priority deciders, sequences, references and their
// self-reference guard, deactivation order, and the cooked record through
// the behaviour-tree node factory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/ActorsManager.h"
#include "engine/templates/TemplateDatabase.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/services/GameplayFactoryFiller.h"

namespace {

using namespace ZOK;

// The leaves are created inside the tree's init and get no link to the fixture, so they reach its
// log through this pointer.
std::vector<std::string>* g_treeLog = nullptr;

void treeLog(const std::string& s) {
    // The pointer is null outside a running BehaviorTreeTest. Lines logged while the fixture's
    // tree is destroyed, after TearDown, are dropped here.
    if (g_treeLog)
        g_treeLog->push_back(s);
}

// A leaf whose answers the test sets through its template, and which logs
// what its parent asks of it.
class TreeTestLeaf_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(TreeTestLeaf_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(TreeTestLeaf_Template, MemoryId::mId_Factory)

public:
    BTNode* createBTNode() const override;
    // The leaf reads both answers at each call, so a test can keep the template pointer and change
    // how a running leaf behaves between two updates.
    mutable bool m_decide = true;
    mutable bool m_running = true;
};

class TreeTestLeaf : public BTAction {
    ZOK_DECLARE_CLASS_CRC(TreeTestLeaf, BTAction)
    ZOK_DECLARE_CREATE_NEW(TreeTestLeaf, MemoryId::mId_System)

public:
    // The cast holds because createBTNode below builds the leaf for this template class. That
    // method does not set m_template, so the leaf must not be asked anything until its creator has
    // filled it in.
    const TreeTestLeaf_Template* tpl() const { return static_cast<const TreeTestLeaf_Template*>(m_template); }
    // Being asked is not logged. The log sizes in the tests therefore count activations, updates
    // and deactivations only, and a leaf that refuses leaves no trace.
    bool decide(float) override { return tpl()->m_decide; }
    bool update(float) override {
        treeLog("update " + tag);
        return tpl()->m_running;
    }
    void onActivate() override { treeLog("activate " + tag); }
    void onDeactivate() override { treeLog("deactivate " + tag); }
    std::string tag;
};

BTNode* TreeTestLeaf_Template::createBTNode() const {
    TreeTestLeaf* leaf = new (MemoryId::mId_System) TreeTestLeaf();
    // The counter runs on through the whole program, so tags are unique but depend on which tests
    // ran before. Tests read them from the nodes and do not spell them out.
    static int s_made = 0;
    leaf->tag = "#" + std::to_string(s_made++);
    return leaf;
}

class BehaviorTreeTest : public ::testing::Test {
protected:
    void SetUp() override { g_treeLog = &m_log; }
    void TearDown() override { g_treeLog = nullptr; }

    // The template ends up in the tree template through inPlace or the node list; the pointer a
    // test keeps is only for changing the answers.
    TreeTestLeaf_Template* leaf(bool decide, bool running) {
        TreeTestLeaf_Template* t = TreeTestLeaf_Template::CreateNewObjectStatic();
        t->m_decide = decide;
        t->m_running = running;
        return t;
    }
    static BTNodeTemplate_Ref inPlace(BTNode_Template* node) {
        BTNodeTemplate_Ref ref;
        ref.m_node = node;
        return ref;
    }
    // A reference by name is resolved against the tree template's m_nodes when the tree is
    // initialised, so the named node has to be in that list before then.
    static BTNodeTemplate_Ref named(const char* name) {
        BTNodeTemplate_Ref ref;
        ref.m_name = StringID(name);
        return ref;
    }
    TreeTestLeaf* child(const BehaviorTree& tree, u32 i) {
        // Both casts are unchecked: the root must be a decider and child i a test leaf. Tests with
        // a sequence as root, or with another kind of child, do their own casts.
        return static_cast<TreeTestLeaf*>(static_cast<BTDecider*>(tree.getRoot())->getChild(i));
    }
    void build(BTNode_Template* root) {
        m_tpl.m_root = inPlace(root);
        m_tree.init(&m_tpl, nullptr);
    }

    // The log is declared first so that it outlives the template and the tree, whose nodes write
    // to it.
    std::vector<std::string> m_log;
    BehaviorTree_Template m_tpl;
    BehaviorTree m_tree;
};

TEST_F(BehaviorTreeTest, TheFirstChildPreemptsARunningLaterOne) {
    BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
    // The first two leaves refuse, so the third starts. Keeping this pointer lets the test turn
    // the first one willing later on.
    TreeTestLeaf_Template* first = leaf(false, true);
    root->m_childRefs.push_back(inPlace(first));
    root->m_childRefs.push_back(inPlace(leaf(false, true)));
    root->m_childRefs.push_back(inPlace(leaf(true, true)));
    build(root);
    EXPECT_TRUE(m_tree.update(0.f));
    const std::string a = child(m_tree, 0)->tag, c = child(m_tree, 2)->tag;
    EXPECT_EQ(m_log, (std::vector<std::string>{"activate " + c, "update " + c}));
    m_log.clear();
    first->m_decide = true;
    EXPECT_TRUE(m_tree.update(0.f));
    // The order matters: the running child is left before its replacement is entered, so two
    // siblings are not active together. The new child also gets its first update in the same
    // frame.
    EXPECT_EQ(m_log, (std::vector<std::string>{"deactivate " + c, "activate " + a, "update " + a}));
}

TEST_F(BehaviorTreeTest, ALaterChildStartsWhenTheRunningOneFinishesButRunsFromTheNextFrame) {
    BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
    TreeTestLeaf_Template* first = leaf(true, false);
    root->m_childRefs.push_back(inPlace(first));
    root->m_childRefs.push_back(inPlace(leaf(true, true)));
    build(root);
    first->m_decide = true;
    EXPECT_TRUE(m_tree.update(0.f));
    const std::string a = child(m_tree, 0)->tag, b = child(m_tree, 1)->tag;
    // The first leaf is entered, updated and left within one frame, and its successor is only
    // entered. The frame still returns true, because an active child is waiting for its first
    // update.
    EXPECT_EQ(m_log, (std::vector<std::string>{"activate " + a, "update " + a, "deactivate " + a, "activate " + b}));
    // If the first leaf stayed willing, it would be chosen again over the running second one, as
    // the first child has priority.
    first->m_decide = false;
    m_log.clear();
    EXPECT_TRUE(m_tree.update(0.f));
    EXPECT_EQ(m_log, (std::vector<std::string>{"update " + b}));
}

TEST_F(BehaviorTreeTest, ASequenceRunsItsInstantChildrenAndStopsAtTheFirstThatRuns) {
    BTSequence_Template* seq = BTSequence_Template::CreateNewObjectStatic();
    // These leaves finish at their first update, so the sequence can pass through all of them in
    // one frame.
    for (int i = 0; i < 3; ++i)
        seq->m_childRefs.push_back(inPlace(leaf(true, false)));
    BTDelay_Template* delay = BTDelay_Template::CreateNewObjectStatic();
    delay->m_minTime = delay->m_maxTime = 1.f;
    seq->m_childRefs.push_back(inPlace(delay));
    build(seq);
    BTSequence* run = static_cast<BTSequence*>(m_tree.getRoot());
    EXPECT_TRUE(m_tree.update(0.1f));
    // Three lines for each of the three leaves: activate, update, deactivate.
    EXPECT_EQ(m_log.size(), 9u) << "three leaves activated, updated and left";
    EXPECT_EQ(run->getCurrentNode(), 3u);
    // The delay was entered and also updated in that same frame: 1 less 0.1 leaves 0.9. A decider
    // would have held back the update of a successor until the next frame.
    EXPECT_FLOAT_EQ(static_cast<BTDelay*>(run->getChild(3))->getTimeLeft(), 0.9f);
    EXPECT_FALSE(DynamicCast<BTDecider>(static_cast<BTNode*>(run))) << "a sequence is no decider";
    // The delay runs out; the sequence has run through.
    EXPECT_FALSE(m_tree.update(1.f));
    // An index equal to the number of children, here 4, means that the sequence has run through.
    EXPECT_EQ(run->getCurrentNode(), 4u);
    // The sequence stays finished and does not start over; a restart would reach the delay again
    // and return true.
    EXPECT_FALSE(m_tree.update(0.f));
}

TEST_F(BehaviorTreeTest, ASequenceWhoseChildrenAllRefuseFinishesAtOnce) {
    BTSequence_Template* seq = BTSequence_Template::CreateNewObjectStatic();
    // A child that refuses is skipped and does not hold the sequence up. With all of them skipped
    // the end is reached at once, and no leaf is even activated.
    seq->m_childRefs.push_back(inPlace(leaf(false, true)));
    seq->m_childRefs.push_back(inPlace(leaf(false, true)));
    build(seq);
    EXPECT_FALSE(m_tree.update(0.f));
    EXPECT_TRUE(m_log.empty());
}

TEST_F(BehaviorTreeTest, ARecheckedConditionStopsTheBranchTopDownAndRemovesItsFacts) {
    // root -> outer (HasFact "go", removes "outer") -> inner (decider,
    // removes "inner") -> leaf.
    BTDeciderHasFact_Template* outer = BTDeciderHasFact_Template::CreateNewObjectStatic();
    outer->m_requiredFacts.push_back(StringID("go"));
    // Makes the decider test its condition again while its branch is running, and not only when it
    // is chosen. The later removal of "go" is noticed through this.
    outer->m_recheckCondition = 1;
    outer->m_factsToRemove.push_back(StringID("outer"));
    BTDecider_Template* inner = BTDecider_Template::CreateNewObjectStatic();
    inner->m_factsToRemove.push_back(StringID("inner"));
    inner->m_childRefs.push_back(inPlace(leaf(true, true)));
    outer->m_childRefs.push_back(inPlace(inner));
    BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
    root->m_childRefs.push_back(inPlace(outer));
    build(root);
    Blackboard& facts = m_tree.getBlackboard();
    // The fact only has to be present for the decider; its value plays no part. The other two
    // facts exist so that their removal can be seen.
    facts.setInternalFact(StringID("go"), true);
    facts.setInternalFact(StringID("outer"), 1);
    facts.setInternalFact(StringID("inner"), 1);
    EXPECT_TRUE(m_tree.update(0.f));
    // Activate and update of the single leaf.
    EXPECT_EQ(m_log.size(), 2u);
    facts.removeFact(StringID("go"));
    m_log.clear();
    EXPECT_FALSE(m_tree.update(0.f)) << "the condition turned false: the branch finished";
    // One line only: the condition is tested before the child's update, so the leaf is left
    // without running for one more frame.
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].rfind("deactivate", 0), 0u) << "the leaf's deactivation first";
    // Stopping the outer decider has to reach the inner one as well, or the facts listed there
    // would outlive the branch.
    EXPECT_FALSE(facts.hasFact(StringID("inner")));
    EXPECT_FALSE(facts.hasFact(StringID("outer")));
}

TEST_F(BehaviorTreeTest, TwoReferencesToOneTemplateMakeTwoNodes) {
    TreeTestLeaf_Template* shared = leaf(true, true);
    // The name makes the template findable, and it must be listed in m_nodes before build, which
    // resolves the references.
    shared->m_name = StringID("shared");
    m_tpl.m_nodes.push_back(shared);
    BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
    root->m_childRefs.push_back(named("shared"));
    root->m_childRefs.push_back(named("shared"));
    root->m_childRefs.push_back(named("missing"));
    build(root);
    BTDecider* decider = static_cast<BTDecider*>(m_tree.getRoot());
    ASSERT_NE(decider->getChild(0), nullptr);
    ASSERT_NE(decider->getChild(1), nullptr);
    EXPECT_NE(decider->getChild(0), decider->getChild(1));
    // The unresolved reference keeps its place as a null child, so child indices still match the
    // order of m_childRefs. Code that walks the children must therefore expect null.
    EXPECT_EQ(decider->getChild(2), nullptr);
    EXPECT_FALSE(decider->validate(nullptr)) << "a reference that resolves to nothing";
}

TEST_F(BehaviorTreeTest, ANamedNodeThatRefersBackToItselfGetsANullChild) {
    // "a" -> "b" -> "a": the second "a" is a reference back into the branch.
    BTDecider_Template* a = BTDecider_Template::CreateNewObjectStatic();
    a->m_name = StringID("a");
    a->m_childRefs.push_back(named("b"));
    BTDecider_Template* b = BTDecider_Template::CreateNewObjectStatic();
    b->m_name = StringID("b");
    b->m_childRefs.push_back(named("a"));
    b->m_childRefs.push_back(named("b"));
    m_tpl.m_nodes.push_back(a);
    m_tpl.m_nodes.push_back(b);
    m_tpl.m_root = named("a");
    m_tree.init(&m_tpl, nullptr);
    BTDecider* root = static_cast<BTDecider*>(m_tree.getRoot());
    ASSERT_NE(root, nullptr);
    BTDecider* inner = static_cast<BTDecider*>(root->getChild(0));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getChild(0), nullptr);
    EXPECT_EQ(inner->getChild(1), nullptr);
    EXPECT_FALSE(root->validate(nullptr));
    // The tree can still be updated although it does not validate: both deciders skip null
    // children and find nothing to run.
    EXPECT_FALSE(m_tree.update(0.f)) << "a null child never runs";
}

TEST_F(BehaviorTreeTest, ATimerKeepsItsCountDownWhileItsParentStopsAsking) {
    BTTimer_Template* timer = BTTimer_Template::CreateNewObjectStatic();
    // Equal bounds fix the count at 1 second, so the time left can be checked exactly.
    timer->m_minTime = timer->m_maxTime = 1.f;
    timer->m_childRef = inPlace(leaf(true, false));
    BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
    TreeTestLeaf_Template* first = leaf(true, true);
    root->m_childRefs.push_back(inPlace(first));
    root->m_childRefs.push_back(inPlace(timer));
    build(root);
    BTTimer* run = static_cast<BTTimer*>(static_cast<BTDecider*>(m_tree.getRoot())->getChild(1));
    EXPECT_TRUE(m_tree.update(0.25f)); // the first child runs; nobody asks the timer
    // Time passes for the timer only when its parent asks it. The willing first child comes before
    // it, so the frame of 0.25 does not count.
    EXPECT_FLOAT_EQ(run->getTimeLeft(), 1.f);
    first->m_decide = false;
    // The first leaf now finishes, which makes the root look for another child and ask the timer
    // within the same update. That single call takes 0.25 off, leaving 0.75, and a timer that is
    // not due refuses.
    first->m_running = false;
    EXPECT_FALSE(m_tree.update(0.25f)) << "the first finishes; the timer, asked once, is not due";
    EXPECT_FLOAT_EQ(run->getTimeLeft(), 0.75f);
}

TEST_F(BehaviorTreeTest, ASetFactActionWritesItsTextByType) {
    struct {
        const char* name;
        int type;
        const char* text;
    } const rows[] = {{"bool from a word meaning false", 1, "false"},
                      {"bool from nothing", 1, ""},
                      {"int", 2, "12abc"},
                      {"float", 4, "0.1"},
                      {"vector from one number", 6, "2.5"},
                      {"outside the types", 9, "1"}};
    for (const auto& row : rows) {
        BehaviorTree_Template tpl;
        BTActionSetFact_Template* set = BTActionSetFact_Template::CreateNewObjectStatic();
        set->m_fact = StringID("f");
        set->m_value = String8(row.text);
        set->m_valueType = row.type;
        BTDeciderFactEqual_Template* equal = BTDeciderFactEqual_Template::CreateNewObjectStatic();
        equal->m_fact = StringID("f");
        equal->m_value = String8(row.text);
        equal->m_valueType = row.type;
        equal->m_childRefs.push_back(inPlace(leaf(true, true)));
        BTSequence_Template* seq = BTSequence_Template::CreateNewObjectStatic();
        // The set comes first and finishes at once, so the comparison is decided in the same
        // update. Both nodes turn the same text into a value by the same type, so they must agree
        // even on text such as "12abc".
        seq->m_childRefs.push_back(inPlace(set));
        seq->m_childRefs.push_back(inPlace(equal));
        tpl.m_root = inPlace(seq);
        BehaviorTree tree;
        tree.init(&tpl, nullptr);
        const bool running = tree.update(0.f);
        Blackboard& facts = tree.getBlackboard();
        if (row.type == 9) {
            EXPECT_FALSE(facts.hasFact(StringID("f"))) << row.name;
            // With no fact to compare the decider refuses, the sequence skips it and ends, and the
            // update returns false.
            EXPECT_FALSE(running) << row.name;
            continue;
        }
        // True can only come from the running leaf under the decider. Had the comparison failed,
        // the sequence would have run through and returned false.
        EXPECT_TRUE(running) << row.name << ": the fact-equal decider reads what the set wrote";
        if (row.type == 1) {
            bool b = false;
            EXPECT_TRUE(facts.getFact(StringID("f"), b));
            EXPECT_EQ(b, row.text[0] != 0) << row.name;
        }
        if (row.type == 6) {
            Vec2d v;
            EXPECT_TRUE(facts.getFact(StringID("f"), v));
            EXPECT_EQ(v.x, 2.5f);
            // The text holds a single number, so x takes it and y stays 0.
            EXPECT_EQ(v.y, 0.f);
        }
    }
}

// The cooked record through the template database's node factory.
class BehaviorTreeRecordTest : public ::testing::Test {
protected:
    // Reading creates nodes from the class ids in the record, so the factories have to be filled
    // before any test calls read.
    void SetUp() override { GameplayFactoryFiller::fillFactories(m_actors, m_templates); }

    std::vector<u8> write(BehaviorTree_Template& tpl) {
        ArchiveMemory archive;
        CSerializerObjectBinary s(&archive);
        tpl.Serialize(&s, ESerializeFlag_DataWrite);
        // The bytes are copied out because the archive, which owns its buffer, ends with this
        // function.
        return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
    }
    bool read(const std::vector<u8>& bytes, BehaviorTree_Template& tpl, ReadFailure* failure = nullptr) {
        // The archive reads from the caller's vector, which stays in place for the whole call. A
        // bad record shows as a failed serializer and not as an exception, so the result is taken
        // from there.
        ArchiveMemory archive(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&archive);
        tpl.Serialize(&s, ESerializeFlag_DataRead);
        if (failure)
            *failure = s.getReadFailure();
        return !s.hasFailed();
    }

    ActorsManager m_actors;
    TemplateDatabase m_templates;
};

TEST_F(BehaviorTreeRecordTest, ATreeOfNamedAndInPlaceNodesRoundTrips) {
    BehaviorTree_Template tpl;
    BTActionStayIdle_Template* idle = BTActionStayIdle_Template::CreateNewObjectStatic();
    idle->m_name = StringID("idle");
    idle->m_avoidDistance = 0.7f;
    tpl.m_nodes.push_back(idle);
    BTDeciderHasPlayerNear_Template* near = BTDeciderHasPlayerNear_Template::CreateNewObjectStatic();
    near->m_radius = 6.f;
    near->m_outputFact = StringID("player");
    near->m_factsToRemove.push_back(StringID("player"));
    BTActionWalkToTarget_Template* walk = BTActionWalkToTarget_Template::CreateNewObjectStatic();
    walk->m_targetActorFact = StringID("player");
    walk->m_sprint = 1;
    BTNodeTemplate_Ref walkRef;
    walkRef.m_node = walk;
    // Moved and not copied: the ref carries the node itself, and the list has to become its one
    // holder.
    near->m_childRefs.push_back(std::move(walkRef));
    BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
    BTNodeTemplate_Ref nearRef, idleRef;
    nearRef.m_node = near;
    // This child is given by name only, while the near decider sits in its ref. The record thus
    // has to carry both kinds of reference.
    idleRef.m_name = StringID("idle");
    root->m_childRefs.push_back(std::move(nearRef));
    root->m_childRefs.push_back(std::move(idleRef));
    tpl.m_root.m_node = root;
    const std::vector<u8> bytes = write(tpl);

    BehaviorTree_Template back;
    ASSERT_TRUE(read(bytes, back));
    // Writing the copy again compares each stored value at once. It would not notice a field that
    // both directions leave out, so some fields are checked one by one below.
    EXPECT_EQ(write(back), bytes);
    // getNodeFromRef takes either kind of reference: the in-place node here, and the one found by
    // name for the second child.
    const BTDecider_Template* r = DynamicCast<BTDecider_Template>(back.getNodeFromRef(back.m_root));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->m_childRefs.size(), 2u);
    const auto* n = DynamicCast<BTDeciderHasPlayerNear_Template>(back.getNodeFromRef(r->m_childRefs[0]));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->m_radius, 6.f);
    const auto* i = DynamicCast<BTActionStayIdle_Template>(back.getNodeFromRef(r->m_childRefs[1]));
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->m_avoidDistance, 0.7f);
}

TEST_F(BehaviorTreeRecordTest, TheNodeListDropsInvalidEntriesAndFailsOnUnknownClasses) {
    // Root: no name, no in-place node; list: 2 entries, the first invalid.
    const u32 invalid = StringID::InvalidId;
    // Appends the highest byte first, the order the record uses: 2 becomes 0, 0, 0, 2.
    auto be = [](std::vector<u8>& out, u32 v) {
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(u8(v >> s));
    };
    std::vector<u8> bytes;
    be(bytes, invalid); // root m_name
    be(bytes, invalid); // root in-place class
    be(bytes, 2);       // node count
    // An entry with an invalid class id consists of that id alone. The reader must take the next
    // word as the class of the following entry, or all that follows would be out of step.
    be(bytes, invalid); // dropped
    be(bytes, BTActionRemoveFact_Template::GetClassCRCStatic());
    be(bytes, StringID("rm").getId());  // its name
    be(bytes, StringID("key").getId()); // its fact
    BehaviorTree_Template tpl;
    ASSERT_TRUE(read(bytes, tpl));
    // The count in the record is 2, but the dropped entry leaves no null behind in the list.
    ASSERT_EQ(tpl.m_nodes.size(), 1u);
    EXPECT_NE(tpl.findNode(StringID("rm")), nullptr);

    std::vector<u8> unknown;
    be(unknown, invalid);
    be(unknown, invalid);
    be(unknown, 1);
    // The id is registered with no class, so the reader cannot tell how long the entry is and has
    // to fail where it could skip an invalid one. The failure detail carries the id itself.
    be(unknown, 0x12345678u);
    BehaviorTree_Template bad;
    ReadFailure failure;
    EXPECT_FALSE(read(unknown, bad, &failure));
    EXPECT_EQ(failure.cause, ReadFailureCause::UnknownClass);
    EXPECT_EQ(failure.detail, 0x12345678u);

    // Cut short inside the remove-fact record.
    bytes.resize(bytes.size() - 2);
    // Seven words made 28 bytes and 26 are left, so the last word, the fact's id, has only two of
    // its four bytes.
    BehaviorTree_Template cut;
    EXPECT_FALSE(read(bytes, cut));
}

} // namespace
