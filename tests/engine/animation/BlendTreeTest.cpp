/*
 * Tests animation blend trees from their binary records up to the poses they report. The template
 * tests compose records word by word or write them from objects, read them through an object
 * factory, and compare bytes, node lists and failure causes. The fixture tests build a live tree
 * from a template, ask for a node by name and call update(); they check only after that update,
 * since it is where requests, transitions and blend lengths show their effect. Inputs are changed
 * between updates to make switch nodes pick another child. The last test leaves trees out and
 * merges result objects directly.
 */
#include <gtest/gtest.h>

#include "core/Assert.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "tests/engine/animation/AnimTreeTestSupport.h"

using namespace ZOK;
using namespace animtreetest;
using testsupport::Bytes;
using testsupport::putBE32;
using testsupport::putBEF32;

namespace {

// Idle, Walk and Jump are passed to putPlayNode as both node name and animation name, and the same
// ids are compared with the animation of the playing leaf. Move only names a switch node.
const StringID Idle("idle"), Walk("walk"), Jump("jump"), Land("land"), Move("move");

// One play node's record, as the layout gives it: name, animation, main
// flag, events flag, two procedural records of 8 words each.
void putPlayNode(Bytes& out, StringID name, StringID anim) {
    // The class CRC stands in front of the record and selects the class to create; it is not part
    // of the node's own 80 bytes. Those are 4 words here (16 bytes) and two procedural records of
    // 32 bytes each.
    putBE32(out, AnimTreeNodePlayAnim_Template::GetClassCRCStatic());
    putBE32(out, name.getId());
    putBE32(out, anim.getId());
    putBE32(out, 1);
    putBE32(out, 1);
    // Each pass writes one id, four floats and three zero words: 8 words. A change to the layout
    // must be followed here and in the 80-byte size checked by the first test.
    for (int i = 0; i < 2; ++i) {
        putBE32(out, StringID::InvalidId);
        for (f32 v : {0.f, 1.f, 0.f, 1.f})
            putBEF32(out, v);
        for (int b = 0; b < 3; ++b)
            putBE32(out, 0);
    }
}

// The returned value tells both whether the read failed and how many bytes it left. Tests of good
// records check both, because a read that stops early can still succeed.
testsupport::ReadResult readTree(AnimTree_Template& tree, const Bytes& bytes) {
    return testsupport::readRecord(tree, bytes.data(), bytes.size());
}

} // namespace

// --- template records ---

TEST(BlendTreeTemplateTest, AHandWrittenRecordReadsWithItsTransitionNode) {
    // The factory has to know the node classes before the read, since nodes are created from the
    // class CRCs found in the bytes.
    ObjectFactory factory;
    registerNodes(factory);
    Bytes bytes;
    putBE32(bytes, 2); // nodes
    putPlayNode(bytes, Idle, Idle);
    putPlayNode(bytes, Walk, Walk);
    putBE32(bytes, 1); // transitions
    putBE32(bytes, 6); // blend
    putBE32(bytes, 4); // blend from a transition
    // Each name list is a count followed by its ids. With the two blend words, the transition's
    // own part is 6 words: 2 for the blends, 2 for the source list and 2 for the target list, the
    // 24 bytes checked below.
    putBE32(bytes, 1);
    putBE32(bytes, Idle.getId());
    putBE32(bytes, 1);
    putBE32(bytes, Walk.getId());
    // The transition's node comes last in its record, in the same form as an element of the node
    // list: class CRC first, then the node's data.
    putPlayNode(bytes, Jump, Jump);

    AnimTree_Template tree(&factory);
    const testsupport::ReadResult r = readTree(tree, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    ASSERT_EQ(tree.m_nodes.size(), 2u);
    EXPECT_EQ(tree.m_nodes[1]->m_name, Walk);
    ASSERT_EQ(tree.m_transitions.size(), 1u);
    const TransitionTemplate& t = *tree.m_transitions[0];
    EXPECT_EQ(t.m_blend, 6u);
    ASSERT_EQ(t.m_from.size(), 1u);
    EXPECT_EQ(t.m_to[0], Walk);
    ASSERT_NE(t.m_node, nullptr);
    EXPECT_EQ(static_cast<AnimTreeNodePlayAnim_Template*>(t.m_node)->m_animationName, Jump);
    // Writing the tree again must give the input bytes exactly, which also covers the fields that
    // have no check of their own, such as the flags and the procedural records.
    EXPECT_EQ(testsupport::writeRecord(tree), bytes);

    // Outside the persistent-data passes a transition has no node in its record.
    const Bytes edit = testsupport::writeRecord(*tree.m_transitions[0], ESerializeFlag_EditWrite);
    EXPECT_EQ(edit.size(), 24u);
    const Bytes data = testsupport::writeRecord(*tree.m_transitions[0], ESerializeFlag_DataWrite);
    EXPECT_EQ(data.size(), 24u + 4u + 80u); // its class CRC and its 80-byte record
}

// Covers nested nodes, a transition with a node and one without, and the exchange of factories
// during a read. Equal bytes after each read stand for equal content, so only the structure is
// checked by hand.
TEST(BlendTreeTemplateTest, WrittenTreesReadBackThroughTheSwappedFactoryAndRestoreIt) {
    ObjectFactory nodes;
    registerNodes(nodes);
    AnimTree_Template tree(&nodes);
    tree.m_nodes.push_back(play("idle", "idle"));
    tree.m_nodes.push_back(
        switchNode("move", "child", {play("walk", "walk"), switchNode("inner", "child", {play("run", "walk")})}));
    tree.m_transitions.push_back(transition({"idle"}, {"move"}, play("toMove", "jump"), 3, 4));
    // No source names, no node and default blends: the smallest transition. After the read its
    // node pointer has to be null, not a leftover or an empty object.
    tree.m_transitions.push_back(transition({}, {"idle"}));
    const Bytes bytes = testsupport::writeRecord(tree);

    // The serializer's own factory knows no node class: the nested ones are
    // made by the tree's factory, and the serializer gets its own back.
    ObjectFactory other;
    // The archive and serializer are set up by hand here because the test needs to give the
    // serializer a factory of its own and look at it again after the read.
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    s.setFactory(&other);
    AnimTree_Template back(&nodes);
    back.Serialize(&s, ESerializeFlag_DataRead);
    ASSERT_FALSE(s.hasFailed());
    EXPECT_EQ(s.getFactory(), &other);
    EXPECT_EQ(archive.getBytesLeft(), 0u);
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
    // The cast relies on the order in which the nodes were pushed: element 0 is the play node and
    // element 1 the switch. The checks then follow the nesting down to "run", two levels below
    // "move".
    auto* move = static_cast<TestSwitch_Template*>(back.m_nodes[1]);
    ASSERT_EQ(move->m_children.size(), 2u);
    EXPECT_EQ(static_cast<TestSwitch_Template*>(move->m_children[1])->m_children[0]->m_name, StringID("run"));
    EXPECT_EQ(back.m_transitions[1]->m_node, nullptr);

    // Read again into the same template: elements of the same class are
    // read in place.
    BlendTreeNodeTemplate<AnimTreeResult>* first = back.m_nodes[0];
    // The same pointer before and after shows that the node was kept and refilled, not replaced.
    // Equal bytes show that the second read did not append to the nodes, children or transitions
    // already there.
    EXPECT_FALSE(testsupport::readRecord(back, bytes.data(), bytes.size()).failed);
    EXPECT_EQ(back.m_nodes[0], first);
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
}

TEST(BlendTreeTemplateTest, UnknownClassesFailTheReadAndTheInvalidIdIsAnEmptyElement) {
    ObjectFactory factory;
    registerNodes(factory);
    {
        Bytes bytes;
        // The count includes the empty element: three are announced, one is the invalid id, and
        // two nodes end up in the list. Walk therefore sits at index 1, not 2, so an index in the
        // record is not always an index in the list.
        putBE32(bytes, 3);
        putPlayNode(bytes, Idle, Idle);
        putBE32(bytes, StringID::InvalidId); // no element
        putPlayNode(bytes, Walk, Walk);
        putBE32(bytes, 0);
        AnimTree_Template tree(&factory);
        const testsupport::ReadResult r = readTree(tree, bytes);
        EXPECT_FALSE(r.failed);
        EXPECT_EQ(r.left, 0u);
        ASSERT_EQ(tree.m_nodes.size(), 2u);
        EXPECT_EQ(tree.m_nodes[1]->m_name, Walk);
    }
    struct {
        const char* name;
        u32 crc;
    } rows[] = {
        {"a class no factory makes", 0x12345678u},
        {"a class of another kind", ClassCRC::hash("AnimTree_Template")},
    };
    // Both rows expect the same outcome: the failure is reported as an unknown class and the list
    // stays empty, although a well-formed Walk node follows. The size of an unknown element cannot
    // be told, so reading on would start at a wrong place.
    for (const auto& row : rows) {
        Bytes bytes;
        putBE32(bytes, 2);
        putBE32(bytes, row.crc);
        putBE32(bytes, Idle.getId()); // would be misread as a next element
        putPlayNode(bytes, Walk, Walk);
        putBE32(bytes, 0);
        AnimTree_Template tree(&factory);
        ArchiveMemory archive(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&archive);
        tree.Serialize(&s, ESerializeFlag_DataRead);
        EXPECT_TRUE(s.hasFailed()) << row.name;
        EXPECT_EQ(s.getReadFailure().cause, ReadFailureCause::UnknownClass) << row.name;
        EXPECT_TRUE(tree.m_nodes.empty()) << row.name;
    }
    // A transition count beyond the bytes left.
    Bytes bytes;
    // Zero nodes, then a count of 1000 as the last word of an 8-byte buffer. None of the announced
    // transitions has any bytes, so the read has to fail and leave the list empty.
    putBE32(bytes, 0);
    putBE32(bytes, 1000);
    AnimTree_Template tree(&factory);
    EXPECT_TRUE(readTree(tree, bytes).failed);
    EXPECT_TRUE(tree.m_transitions.empty());
}

TEST(BlendTreeTemplateTest, NestingDeeperThanTheBoundFailsTheRead) {
    ObjectFactory factory;
    registerNodes(factory);
    // Depth counts the leaf: depth 1 is the play node alone, and each further level wraps it in
    // one more switch. A depth of 3 gives two switches around the leaf.
    auto nested = [&](u32 depth) {
        BlendTreeNodeTemplate<AnimTreeResult>* node = play("leaf", "idle");
        for (u32 i = 1; i < depth; ++i)
            node = switchNode("s", "child", {node});
        AnimTree_Template tree(&factory);
        tree.m_nodes.push_back(node);
        return testsupport::writeRecord(tree);
    };
    // The limit is taken from the class, so the test follows a changed bound. It checks both sides
    // of the edge: exactly the bound is read, one level more fails.
    const u32 bound = BlendTreeNodeTemplate<AnimTreeResult>::MaxNestingDepth;
    const Bytes fits = nested(bound);
    AnimTree_Template ok(&factory);
    EXPECT_FALSE(readTree(ok, fits).failed);
    const Bytes deep = nested(bound + 1);
    AnimTree_Template tooDeep(&factory);
    ArchiveMemory archive(deep.data(), u32(deep.size()));
    CSerializerObjectBinary s(&archive);
    tooDeep.Serialize(&s, ESerializeFlag_DataRead);
    EXPECT_TRUE(s.hasFailed());
    // The cause tells this failure from an unknown class: every class in the record is registered,
    // and only the depth is refused.
    EXPECT_EQ(s.getReadFailure().cause, ReadFailureCause::BadValue);
    // The bound is per read: the next one starts from the top again.
    AnimTree_Template again(&factory);
    // This read comes after the refused one on purpose. A depth count left raised by the failure
    // would make this record, which fits the bound exactly, fail as well.
    EXPECT_FALSE(readTree(again, fits).failed);
}

// --- instantiation ---

TEST_F(AnimTreeFixture, InstantiationMapsEveryNamedNodeAndBindsTransitionsToDescendants) {
    AnimTree_Template t(&m_factory);
    t.m_nodes.push_back(play(nullptr, "idle")); // nameless: no node
    t.m_nodes.push_back(play("idle", "idle"));
    t.m_nodes.push_back(switchNode("move", "child", {play("walk", "walk"), play("run", "walk")}));
    t.m_transitions.push_back(transition({"idle"}, {"move"}, play("toMove", "jump")));
    // The source name matches no node, while the target is the node of the first transition. The
    // first must do no harm, and the second must still be bound.
    t.m_transitions.push_back(transition({"nobody"}, {"toMove"}));
    AnimTree& tree = build(t);
    // Only named top-level nodes are counted: three templates less the nameless one. The children
    // "walk" and "run" and the transition node "toMove" can be found by name but have no index.
    EXPECT_EQ(tree.getNodeCount(), 2u);
    EXPECT_EQ(tree.getNodeID(0), Idle);
    EXPECT_EQ(tree.getNodeID(1), Move);
    // Valid indices are 0 and 1 here; one past the end gives an invalid id.
    EXPECT_FALSE(tree.getNodeID(2).isValid());
    for (const char* name : {"idle", "move", "walk", "run", "toMove"})
        EXPECT_NE(tree.getNode(StringID(name)), nullptr) << name;
    EXPECT_EQ(tree.getNode(StringID()), nullptr);
    BlendTreeTransition<AnimTreeResult>* toMove = tree.m_transitions[0];
    // find() gives the position in the node's list, so 0 means that toMove is its first entry.
    // Naming "move" as the target also binds the transition to both of its children, which is how
    // entering "walk" directly can find it.
    for (const char* name : {"move", "walk", "run"})
        EXPECT_EQ(tree.getNode(StringID(name))->m_transitionsTo.find(toMove), 0) << name;
    EXPECT_EQ(tree.getNode(Idle)->m_transitionsFrom.find(toMove), 0);
    // A transition may lead to another transition's node.
    EXPECT_EQ(tree.getNode(StringID("toMove"))->m_transitionsTo.size(), 1u);
    // Validation passes in spite of the unknown source name "nobody", unlike the unresolved
    // animation in the next test.
    EXPECT_TRUE(tree.validate());
}

// A node without its animation still becomes the current node and is listed as played; only the
// leaf is left out. Code that reads the result must therefore not expect a leaf for each played
// node.
TEST_F(AnimTreeFixture, AnUnresolvedAnimationFailsValidationAndAddsNoLeaf) {
    AnimTree_Template t(&m_factory);
    t.m_nodes.push_back(play("lost", "nosuchanim"));
    AnimTree& tree = build(t);
    EXPECT_FALSE(tree.validate());
    tree.playNode(StringID("lost"));
    update();
    EXPECT_EQ(currentName(), StringID("lost"));
    EXPECT_EQ(result().m_leaves.size(), 0u);
    EXPECT_EQ(result().m_playedNodes.size(), 1u);
}

// --- updates ---

TEST_F(AnimTreeFixture, RequestsRestartsAndTheFirstUpdate) {
    AnimTree_Template t(&m_factory);
    t.m_nodes.push_back(switchNode("a", "child", {play("a0", "idle")}));
    t.m_nodes.push_back(switchNode("b", "child", {play("b0", "walk")}));
    // No source names make this a wildcard that applies from any node. It has 5 blend frames and
    // no node of its own.
    t.m_transitions.push_back(transition({}, {"b"}, nullptr, 5));
    AnimTree& tree = build(t);
    auto* a = static_cast<TestSwitch*>(tree.getNode(StringID("a")));
    auto* b = static_cast<TestSwitch*>(tree.getNode(StringID("b")));

    update(); // no current node: nothing
    EXPECT_EQ(tree.m_blendFrames, AnimTree::BlendFramesUnchanged);
    EXPECT_EQ(result().m_leaves.size(), 0u);

    tree.playNode(StringID("a"));
    update();
    EXPECT_EQ(a->m_activations, 1);
    EXPECT_EQ(tree.getCurrentTransition(), nullptr);
    // The first node has nothing to blend from, so the blend length stays at the "unchanged"
    // value, which is distinct from 0, a switch at once.
    EXPECT_EQ(tree.m_blendFrames, AnimTree::BlendFramesUnchanged);
    EXPECT_EQ(leafAnim(), Idle);

    tree.playNode(StringID("a")); // already current: nothing
    update();
    EXPECT_EQ(a->m_activations, 1);
    tree.playNode(StringID("nobody")); // not found: restarts the current node
    update();
    EXPECT_EQ(a->m_activations, 2);
    EXPECT_EQ(currentName(), StringID("a"));
    // Setting the flag restarts the current node without naming it, the third activation of "a":
    // the first request, the unknown name, and this flag.
    tree.m_restartRequested = 1;
    update();
    EXPECT_EQ(a->m_activations, 3);

    // To b: the wildcard transition has no node, so it is dropped in the
    // update it starts, keeping its blend.
    tree.playNode(StringID("b"));
    update();
    EXPECT_EQ(b->m_activations, 1);
    EXPECT_EQ(tree.getCurrentTransition(), nullptr);
    EXPECT_EQ(tree.m_blendFrames, 5u);
    EXPECT_EQ(leafAnim(), Walk);
    // The blend length is reported for one update only. The 5 frames of the switch are gone in the
    // next one, so a caller has to pick them up in the update that starts the blend.
    update();
    EXPECT_EQ(tree.m_blendFrames, AnimTree::BlendFramesUnchanged);
}

// Both transitions match the change from a to b, so the order in the template's list decides.
// Being more specific gives no priority: the first match is taken.
TEST_F(AnimTreeFixture, TransitionSearchRules) {
    struct {
        const char* name;
        bool wildcardFirst;
        const char* expectedNode; // the transition node playing after a to b
    } rows[] = {
        {"a wildcard before a specific one wins", true, "viaAny"},
        {"a specific one before a wildcard wins", false, "viaA"},
    };
    for (const auto& row : rows) {
        AnimTree_Template t(&m_factory);
        t.m_nodes.push_back(play("a", "idle"));
        t.m_nodes.push_back(play("b", "walk"));
        TransitionTemplate* any = transition({}, {"b"}, play("viaAny", "land"));
        TransitionTemplate* fromA = transition({"a"}, {"b"}, play("viaA", "jump"));
        t.m_transitions.push_back(row.wildcardFirst ? any : fromA);
        t.m_transitions.push_back(row.wildcardFirst ? fromA : any);
        AnimTree& tree = build(t);
        tree.playNode(StringID("a"));
        update();
        tree.playNode(StringID("b"));
        update();
        ASSERT_NE(tree.getCurrentTransition(), nullptr) << row.name;
        EXPECT_EQ(tree.getCurrentTransition()->m_node->getName(), StringID(row.expectedNode)) << row.name;
        // While a transition runs, its node comes first in the list of played nodes, ahead of what
        // the current node would show.
        EXPECT_EQ(result().m_playedNodes[0]->getName(), StringID(row.expectedNode)) << row.name;
    }
}

TEST_F(AnimTreeFixture, ASiblingInsideTheTargetParentStartsNoTransition) {
    AnimTree_Template t(&m_factory);
    t.m_nodes.push_back(switchNode("move", "child", {play("walk", "walk"), play("run", "idle")}));
    t.m_nodes.push_back(play("stand", "idle"));
    t.m_transitions.push_back(transition({"walk"}, {"move"}, play("blendIn", "land")));
    AnimTree& tree = build(t);
    // "move" starts on its first child, "walk", which is the source named by the transition.
    // Changing the input then leaves "walk" for "run", a descendant of the target "move". Both
    // ends match by name, but the change stays inside "move", so "blendIn" must not start.
    tree.playNode(Move);
    update();
    m_inputs[2].setValue(1u); // walk -> run, both children of move
    update();
    EXPECT_EQ(tree.getCurrentTransition(), nullptr);
    EXPECT_EQ(tree.m_blendFrames, 0u); // a new node plays: switched at once
    EXPECT_EQ(leafAnim(), Idle);
}

TEST_F(AnimTreeFixture, BlendLengthsFromARunningTransitionAndTheResetRequest) {
    // b plays child b0 or b1 by the input; a -> b0 blends 7 frames; b0 -> b1
    // has no blend of its own and 4 from a running transition.
    AnimTree_Template t(&m_factory);
    t.m_nodes.push_back(play("a", "idle"));
    t.m_nodes.push_back(switchNode("b", "child", {play("b0", "walk"), play("b1", "idle")}));
    // The last number is the blend used when no other transition is running. Only this 7 is given,
    // and it applies because "a" is left from rest.
    t.m_transitions.push_back(transition({"a"}, {"b0"}, play("ab", "walk"), 7));
    // Two lengths: 0 from a plain node and 4 from a running transition. As "ab" is still playing
    // when the input changes, the tree takes 4 and not 0.
    t.m_transitions.push_back(transition({"b0"}, {"b1"}, play("b01", "walk"), 0, 4));
    AnimTree& tree = build(t);
    tree.playNode(StringID("a"));
    update();
    tree.playNode(StringID("b"));
    update();
    EXPECT_EQ(tree.getCurrentTransition(), tree.m_transitions[0]);
    EXPECT_EQ(tree.m_blendFrames, 7u);
    update(); // the transition runs on: no blend to apply now
    EXPECT_EQ(tree.m_blendFrames, AnimTree::BlendFramesUnchanged);
    m_inputs[2].setValue(1u); // b0 -> b1 while ab runs
    update();
    EXPECT_EQ(tree.getCurrentTransition(), tree.m_transitions[1]);
    EXPECT_EQ(tree.m_blendFrames, 4u);
    EXPECT_EQ(result().m_playedNodes[0]->getName(), StringID("b01"));

    // A state change drops the running transition without a blend of its own.
    tree.playNode(StringID("a"));
    update();
    EXPECT_EQ(tree.getCurrentTransition(), nullptr);
    EXPECT_EQ(tree.m_blendFrames, 0u);

    tree.playNode(StringID("b"));
    // The input goes back to 0 before the update, so "b" is entered on b0 and the transition from
    // a to b0 matches again. Changing it after the update would enter on b1, for which there is no
    // transition from a.
    m_inputs[2].setValue(0u);
    update();
    ASSERT_EQ(tree.getCurrentTransition(), tree.m_transitions[0]);
    tree.m_resetTransitionRequested = 1;
    // The reset ends the transition but not the state: b0 goes on as the played node, no blend is
    // asked for, and the update clears the request so that it works once.
    update();
    EXPECT_EQ(tree.getCurrentTransition(), nullptr);
    EXPECT_EQ(tree.m_blendFrames, AnimTree::BlendFramesUnchanged);
    EXPECT_EQ(result().m_playedNodes[0]->getName(), StringID("b0"));
    EXPECT_EQ(tree.m_resetTransitionRequested, 0);
}

TEST_F(AnimTreeFixture, ATransitionEndsWhenItsAnimationFinishesButNotWhenItLoops) {
    struct {
        const char* name;
        const char* anim;
        bool ends;
    } rows[] = {
        {"non-looping jump (15 frames)", "jump", true},
        {"looping walk", "walk", false},
    };
    for (const auto& row : rows) {
        AnimTree_Template t(&m_factory);
        t.m_nodes.push_back(play("a", "idle"));
        t.m_nodes.push_back(play("b", "land"));
        t.m_transitions.push_back(transition({"a"}, {"b"}, play("via", row.anim)));
        AnimTree& tree = build(t);
        tree.playNode(StringID("a"));
        update();
        tree.playNode(StringID("b"));
        update(); // the transition starts: its first frame
        int updates = 1;
        // The limit of 100 updates ends the loop for the looping animation, whose transition is
        // expected never to finish by itself.
        while (tree.getCurrentTransition() && updates < 100) {
            update();
            ++updates;
        }
        if (row.ends) {
            // 15 steps of a frame reach the end, in the 16th update.
            EXPECT_EQ(updates, 16) << row.name;
            EXPECT_EQ(leafAnim(), Land) << row.name; // the same update shows the current node
            // The finished flag of the ended transition must not leak into the result, which by
            // now describes the "land" node that has just begun to show.
            EXPECT_EQ(result().m_finished, 0) << row.name;
        } else {
            EXPECT_NE(tree.getCurrentTransition(), nullptr) << row.name;
        }
    }
}

TEST_F(AnimTreeFixture, PlayingNodesBeyondTheListAreDroppedAndCounted) {
    // A chain of 30 switches: 31 playing nodes, 24 kept.
    BlendTreeNodeTemplate<AnimTreeResult>* node = play("leaf", "idle");
    // The inner switches share the name "s"; only the outermost one, made in the last pass, is
    // called "top", so the request below finds the head of the chain.
    for (int i = 0; i < 30; ++i)
        node = switchNode(i == 29 ? "top" : "s", "child", {node});
    AnimTree_Template t(&m_factory);
    t.m_nodes.push_back(node);
    AnimTree& tree = build(t);
    tree.playNode(StringID("top"));
    update();
    EXPECT_EQ(tree.getPlayingNodes().size(), BlendTreePlayingNodes<AnimTreeResult>::Capacity);
    EXPECT_EQ(tree.getDroppedPlayingNodes(), 7u);
    update();
    // The count of dropped nodes is a running total over updates: 31 - 24 = 7 in the first and 7
    // more in the second. It is not reset with the list.
    EXPECT_EQ(tree.getDroppedPlayingNodes(), 14u);
    // Dropping entries from the list does not stop playback: the leaf at the bottom of the chain
    // still gives its animation.
    EXPECT_EQ(leafAnim(), Idle);
}

namespace {
// The assert hook is a plain function pointer and cannot carry state, so the count lives at file
// scope and is set to zero before use.
int s_treeAsserts = 0;
void countTreeAssert(const char*, int, const char*, const char*) { ++s_treeAsserts; }
} // namespace

TEST_F(AnimTreeFixture, AnInputArrayThatMovesAfterInitIsAnInvariantBroken) {
    AnimTree_Template t(&m_factory);
    t.m_nodes.push_back(play("a", "idle"));
    AnimTree& tree = build(t);
    tree.playNode(StringID("a"));
    update();
    // The copy holds equal inputs in another array, so what the assert reports is the change of
    // array and not a difference in values.
    SafeArray<Input> other = m_inputs;
    s_treeAsserts = 0;
    AssertHook previous = setAssertHook(&countTreeAssert);
    tree.update(1.f / 60.f, other);
    // The earlier hook is put back before the check, so later tests report their asserts as usual.
    // With asserts compiled out, the expected count is 0.
    setAssertHook(previous);
    EXPECT_EQ(s_treeAsserts, ZOK_ENABLE_ASSERTS ? 1 : 0);
}

// --- results ---

TEST(AnimTreeResultTest, MergesMultiplyWeightsAndKeepFlagsOfActiveAndDominantBranches) {
    // The leaves hold pointers to these cursors, so the cursors have to outlive the results that
    // are merged from them.
    SubAnimFrameInfo cursorA, cursorB;
    AnimTreeResult a, b;
    AnimTreeResultLeaf leaf;
    leaf.m_frameInfo = &cursorA;
    leaf.m_events.push_back(marker(0));
    a.m_leaves.push_back(leaf);
    a.m_cursor = 0.25f;
    a.m_looped = 1;
    leaf.m_frameInfo = &cursorB;
    // The same leaf object is reused for b. Without this its list would still hold marker 0 from
    // a.
    leaf.m_events.clear();
    leaf.m_events.push_back(marker(1));
    b.m_leaves.push_back(leaf);
    b.m_cursor = 0.75f;
    b.m_finished = 1;

    // A parent blends a at 0.25 (active, dominant) and b at 0.75 (neither);
    // a grandparent takes that at 0.5.
    AnimTreeResult parent, top;
    parent.updateBlend(&a, 1, 1, 0.25f);
    parent.updateBlend(&b, 0, 0, 0.75f);
    // Weights multiply on the way up: 0.5 * 0.25 = 0.125 for a's leaf and 0.5 * 0.75 = 0.375 for
    // b's. The heavier leaf is the one without flags, so weight alone does not decide which branch
    // gives events.
    top.updateBlend(&parent, 1, 1, 0.5f);
    ASSERT_EQ(top.m_leaves.size(), 2u);
    EXPECT_FLOAT_EQ(top.m_leaves[0].m_weight, 0.125f);
    EXPECT_FLOAT_EQ(top.m_leaves[1].m_weight, 0.375f);
    EXPECT_EQ(top.m_leaves[0].m_events.size(), 1u);
    EXPECT_EQ(top.m_leaves[0].m_mainFlag, 1);
    EXPECT_EQ(top.m_leaves[1].m_events.size(), 0u); // blended out: no events
    EXPECT_EQ(top.m_leaves[1].m_eventsFlag, 0);
    EXPECT_EQ(top.m_leaves[1].m_mainFlag, 0);
    EXPECT_EQ(top.m_leaves[1].m_frameInfo, &cursorB);
    // The last active source gives the progress.
    EXPECT_FLOAT_EQ(top.m_cursor, 0.25f);
    EXPECT_EQ(top.m_looped, 1);
    EXPECT_EQ(top.m_finished, 0);
    AnimTreeResult last;
    last.updateBlend(&a, 1, 1, 1.f);
    // Here b is active but not dominant, and it still sets the cursor and the finished flag:
    // progress follows the active flag and the order of merging, not dominance.
    last.updateBlend(&b, 1, 0, 1.f);
    EXPECT_FLOAT_EQ(last.m_cursor, 0.75f);
    EXPECT_EQ(last.m_finished, 1);

    top.clear();
    EXPECT_EQ(top.m_leaves.size(), 0u);
    EXPECT_EQ(top.m_cursor, 0.f);
}
