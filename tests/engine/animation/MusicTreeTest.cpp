/*
 * Tests the trees that choose which part of a piece of music plays next. Small helpers build node
 * templates, and the fixture turns them into a live tree that is stepped with updates of zero
 * time: the first starts the requested node, and each further one moves to the next part or
 * reports the end. The outcome is read from the tree's result, which holds a part name and an end
 * flag. Random nodes draw from a shared generator that is reset before each fixture test, so their
 * sequences repeat. The last tests read and write the templates as binary records.
 */
#include "engine/animation/MusicTree.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/math/PortableRand.h"
#include "core/object/ObjectFactory.h"
#include "engine/animation/BlendTreeNodes.h"
#include "support/Bytes.h"

using namespace ZOK;
using testsupport::Bytes;
using testsupport::putBE32;
using testsupport::putBEF32;

namespace {

// The choose node is a generic blend tree node, used here with the music result type. It has to be
// registered like the music nodes to be readable from a record.
typedef BlendTreeNodeChooseBranch_Template<MusicTreeResult> MusicChoose_Template;

const StringID A("a"), B("b"), C("c"), D("d"), Music("music"), Mood("mood");

// Node and part get the same name, so the part name in a result tells directly which node was
// playing.
MusicTreeNodePlayMusic_Template* part(StringID name) {
    MusicTreeNodePlayMusic_Template* t = MusicTreeNodePlayMusic_Template::CreateNewObjectStatic();
    t->m_name = name;
    t->m_partName = name;
    return t;
}

// Sets the name and appends the children in the order given; that order gives the indices which
// start children and choose leaves refer to. The node itself is returned, so calls can be nested
// to write a whole tree as one expression.
template <class T>
T* withChildren(T* node, StringID name, std::initializer_list<MusicTreeNodeTemplate*> children) {
    node->m_name = name;
    for (MusicTreeNodeTemplate* c : children)
        node->m_children.push_back(c);
    return node;
}

MusicTreeNodeSequence_Template* sequence(std::initializer_list<MusicTreeNodeTemplate*> children,
                                         u32 start = MusicTreeNodeStepping::NoChild, int loop = 0, int skip = 0,
                                         StringID name = Music) {
    auto* t = withChildren(MusicTreeNodeSequence_Template::CreateNewObjectStatic(), name, children);
    t->m_startChild = start;
    t->m_loop = loop;
    t->m_skipFirstOnLoop = skip;
    return t;
}

// The refill flag has no default, because it decides whether the node ends after each child was
// drawn once or goes on without end. Each caller has to state it.
MusicTreeNodeRandom_Template* random(std::initializer_list<MusicTreeNodeTemplate*> children, int refill,
                                     u32 start = MusicTreeNodeStepping::NoChild, StringID name = Music) {
    auto* t = withChildren(MusicTreeNodeRandom_Template::CreateNewObjectStatic(), name, children);
    t->m_refill = refill;
    t->m_startChild = start;
    return t;
}

void registerMusicNodes(ObjectFactory& f) {
    f.RegisterObject<MusicTreeNodeRandom_Template>();
    f.RegisterObject<MusicTreeNodeSequence_Template>();
    f.RegisterObject<MusicTreeNodePlayMusic_Template>();
    f.RegisterObject<MusicChoose_Template>();
}

// A tree over one top-level node, stepped as a music instance steps it: a
// play request and an update with no time to start, then one update with no
// time for each following part.
class MusicTreeTest : public ::testing::Test {
protected:
    // The generator is shared by the whole program, so it is reset here to keep the draws
    // independent of the tests that ran before. Mood is the first input, reached as m_inputs[0].
    void SetUp() override {
        PortableRand::reset();
        registerMusicNodes(m_factory);
        m_inputs.push_back(Input(Mood, InputType_U32));
    }

    // A new tree (and template) over that node.
    void build(MusicTreeNodeTemplate* top) {
        // The tree is replaced before the template, so when build() is called again the old tree
        // is gone before the template it was initialised with is destroyed.
        m_tree.reset(new MusicTree());
        m_template.reset(new MusicTree_Template(&m_factory));
        m_template->m_nodes.push_back(top);
        BlendTreeInitDataBase init;
        init.m_inputs = &m_inputs;
        m_tree->init(&init, m_template.get());
    }

    struct Step {
        StringID part;
        int end;
    };
    Step start(StringID node = Music) {
        m_tree->playNode(node);
        m_tree->update(0.f, m_inputs);
        return current();
    }
    // No time passes, yet each call moves on by one part: the step comes from the update itself
    // and not from the length of the music.
    Step next() {
        m_tree->update(0.f, m_inputs);
        return current();
    }
    Step current() const { return Step{m_tree->getResult().m_partName, m_tree->getResult().m_end}; }

    // The parts of a start and count - 1 further steps, "end" where the
    // end flag is set.
    std::vector<std::string> parts(u32 count) {
        // The first step is always given by its part name, even if the end flag is set, so a node
        // that ends at once reads "none" and then "end". Later steps show "end" in place of the
        // part name, which the result may still hold.
        std::vector<std::string> out;
        for (u32 i = 0; i < count; ++i) {
            const Step s = i == 0 ? start() : next();
            out.push_back(s.end && i > 0 ? "end" : name(s.part));
        }
        return out;
    }
    static std::string name(StringID id) {
        for (const auto& [n, s] : {std::pair{"a", A}, {"b", B}, {"c", C}, {"d", D}})
            if (s == id)
                return n;
        // A valid id outside the four parts gives "?", so an unexpected part fails a comparison
        // visibly and is not taken for "none".
        return id.isValid() ? "?" : "none";
    }

    // Declared first and so destroyed last: the template is given a pointer to this factory, and
    // the tree a pointer to the inputs.
    ObjectFactory m_factory;
    InputList m_inputs;
    std::unique_ptr<MusicTree_Template> m_template;
    std::unique_ptr<MusicTree> m_tree; // after the template: goes first
};

TEST_F(MusicTreeTest, SequencesStepThroughTheirChildrenOnceOrLooping) {
    struct Row {
        const char* what;
        u32 start;
        int loop, skip;
        std::vector<std::string> expected;
    };
    // A sequence of three parts in each row. With loop and skip both set, the first round plays a,
    // b, c and later rounds begin at child 1: a, b, c, b, c, b. A start child of 7 is outside the
    // three children, so nothing plays and the end follows. The "once" row asks for one step
    // beyond the end to show that it stays ended.
    const Row rows[] = {
        {"once", MusicTreeNodeStepping::NoChild, 0, 0, {"a", "b", "c", "end", "end"}},
        {"from child 1", 1, 0, 0, {"b", "c", "end"}},
        {"looping", MusicTreeNodeStepping::NoChild, 1, 0, {"a", "b", "c", "a", "b"}},
        {"looping past child 0", MusicTreeNodeStepping::NoChild, 1, 1, {"a", "b", "c", "b", "c", "b"}},
        {"a start child past the end", 7, 0, 0, {"none", "end"}},
    };
    for (const Row& row : rows) {
        build(sequence({part(A), part(B), part(C)}, row.start, row.loop, row.skip));
        EXPECT_EQ(parts(u32(row.expected.size())), row.expected) << row.what;
    }
}

TEST_F(MusicTreeTest, TheEndKeepsTheLastPartsName) {
    build(sequence({part(A), part(B), part(C)}));
    start();
    next();
    EXPECT_EQ(next().part, C);
    // The fourth step runs past child 2. The end flag alone marks the end, so a caller must check
    // it before using the part name, which is still c.
    const Step end = next();
    EXPECT_EQ(end.end, 1);
    EXPECT_EQ(end.part, C) << "the result keeps the part of child 2";
}

// After a, the loop would go on at child 1, which does not exist with a single child. The sequence
// has to end there and neither repeat a nor search for a child forever.
TEST_F(MusicTreeTest, ALoopingSequenceWithOneChildSkippingTheFirstEnds) {
    build(sequence({part(A)}, MusicTreeNodeStepping::NoChild, 1, 1));
    EXPECT_EQ(parts(3), (std::vector<std::string>{"a", "end", "end"}));
}

// The settings used, refill for the random node and loop with skip for the sequence, would
// otherwise keep a node going. With no children, the end must be set from the first update on,
// which parts() would not show, so the tree is stepped by hand.
TEST_F(MusicTreeTest, NodesWithoutChildrenEndAtOnce) {
    for (bool isRandom : {false, true}) {
        MusicTree_Template t(&m_factory);
        if (isRandom)
            t.m_nodes.push_back(random({}, 1));
        else
            t.m_nodes.push_back(sequence({}, MusicTreeNodeStepping::NoChild, 1, 1));
        // Declared after its template, so it is destroyed before it.
        MusicTree tree;
        BlendTreeInitDataBase init;
        init.m_inputs = &m_inputs;
        tree.init(&init, &t);
        tree.playNode(Music);
        for (int i = 0; i < 3; ++i) {
            tree.update(0.f, m_inputs);
            EXPECT_EQ(tree.getResult().m_end, 1) << isRandom << " step " << i;
            EXPECT_FALSE(tree.getResult().m_partName.isValid());
        }
    }
}

TEST_F(MusicTreeTest, ALonePartPlaysOnceThenReportsTheEnd) {
    build(part(A));
    // The top node is the part itself, so the request uses its name and not the default Music.
    const Step first = start(A);
    EXPECT_EQ(first.part, A);
    EXPECT_EQ(next().end, 1);
}

TEST_F(MusicTreeTest, RandomWithoutRefillDrawsEachChildOnceThenEnds) {
    build(random({part(A), part(B), part(C)}, 0));
    const std::vector<std::string> got = parts(5);
    // Comparing as sets leaves the order open but not the content: a child drawn twice within
    // three steps would make the set smaller than three.
    EXPECT_EQ(std::set<std::string>(got.begin(), got.begin() + 3), (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(got[3], "end");
    EXPECT_EQ(got[4], "end");
}

TEST_F(MusicTreeTest, RandomDrawsFollowTheEnginesGenerator) {
    build(random({part(A), part(B), part(C)}, 1));
    // The draws of the activation and of the next two steps, by hand: a bag
    // of three, then of two, then of one.
    PortableRand::reset();
    std::vector<u32> bag = {0, 1, 2};
    std::vector<std::string> expected;
    for (u32 n : {3u, 2u, 1u}) {
        // The draw is a position in the bag and not a child index. With {0, 2} left, position 1
        // means child 2, which is part c.
        const u32 position = PortableRand::drawBelow(n);
        expected.push_back(name(StringID(std::string(1, char('a' + bag[position])).c_str())));
        // Erasing keeps the order of the remaining children. Filling the gap with the last one
        // would map later draws to other children, and the expected parts would no longer match.
        bag.erase(bag.begin() + position);
    }
    // The draws above have moved the generator on; the tree has to start from the same state to
    // produce the same three parts.
    PortableRand::reset();
    EXPECT_EQ(parts(3), expected);
    // The bag emptied by the third draw was refilled without the child
    // current before that draw: the fourth part is never the second one
    // (the third may come again).
    EXPECT_NE(name(next().part), expected[1]);
}

TEST_F(MusicTreeTest, ARandomStartChildComesFirstAndChildZeroIsNeverDrawn) {
    build(random({part(A), part(B), part(C)}, 1, 2));
    // Forty steps go through many refills, not just the first bag, so a child 0 let in by a later
    // refill would very likely show up.
    const std::vector<std::string> got = parts(40);
    EXPECT_EQ(got[0], "c");
    for (const std::string& p : got)
        EXPECT_NE(p, "a");
}

TEST_F(MusicTreeTest, NestedNodesHandTheirPartsUp) {
    // An intro, a random choice of two loops, an outro.
    build(
        sequence({part(A), random({part(B), part(C)}, 0, MusicTreeNodeStepping::NoChild, StringID("loops")), part(D)}));
    const std::vector<std::string> got = parts(5);
    EXPECT_EQ(got[0], "a");
    // Either loop is accepted, because the draw decides. The random node still has one child left
    // after this step, yet the outer sequence moves on: it counts a nested node as one step and
    // does not wait until its bag is empty.
    EXPECT_TRUE(got[1] == "b" || got[1] == "c");
    EXPECT_EQ(got[2], "d") << "the sequence steps on past its random child";
    EXPECT_EQ(got[3], "end");
}

TEST_F(MusicTreeTest, AChooseBranchPicksByTheInputsAndTheLastMergedChildDecides) {
    MusicChoose_Template* choose =
        withChildren(MusicChoose_Template::CreateNewObjectStatic(), Music, {part(A), part(B)});
    // One leaf for each child, in the same order: Mood equal to 0 selects child 0 (a), and equal
    // to 1 selects child 1 (b).
    for (u32 value : {0u, 1u}) {
        MusicChoose_Template::BlendLeaf leaf;
        CriteriaDesc c;
        c.m_inputName = Mood;
        c.m_operator = StringID(Criteria::OperatorIds[Criteria::Code_Equal]);
        c.m_value = f32(value);
        leaf.m_criteria.push_back(c);
        choose->m_leaves.push_back(leaf);
    }
    choose->m_blendTime = 1.f;
    build(choose);
    m_inputs[0].setValue(1u);
    EXPECT_EQ(start().part, B);
    // While the choice cross-fades both children merge, in order: the last
    // one with weight decides.
    m_inputs[0].setValue(0u);
    // Half of the blend time of 1 has passed, so both children have weight. Although a is now the
    // chosen one, b is merged after it and overwrites the part name.
    m_tree->update(0.5f, m_inputs);
    EXPECT_EQ(current().part, B);
    // The blend is complete by now (0.5 + 1 is more than 1), b has no weight left, and a is the
    // only child merged.
    m_tree->update(1.f, m_inputs);
    EXPECT_EQ(current().part, A);
}

TEST(MusicTreeResultTest, ClearKeepsThePartAndTheEnd) {
    MusicTreeResult r;
    EXPECT_FALSE(r.m_partName.isValid());
    EXPECT_EQ(r.m_end, 0);
    r.m_partName = A;
    r.m_end = 1;
    r.m_playedNodes.push_back(nullptr);
    // Clearing empties only the list of played nodes. The part and the end flag outlive it, which
    // is why an ended sequence still names its last part.
    r.clear();
    EXPECT_TRUE(r.m_playedNodes.empty());
    EXPECT_EQ(r.m_partName, A);
    EXPECT_EQ(r.m_end, 1);
    MusicTreeResult other;
    other.m_partName = B;
    // Merging takes over part and end flag even with both flags and the weight at zero, so leaving
    // out children without weight is up to the code that calls it.
    r.updateBlend(&other, 0, 0, 0.f);
    EXPECT_EQ(r.m_partName, B);
    EXPECT_EQ(r.m_end, 0);
}

// --- records ---

TEST(MusicTreeTemplateTest, AHandWrittenTreeReadsAndWritesTheSameBytes) {
    ObjectFactory factory;
    registerMusicNodes(factory);
    Bytes bytes;
    putBE32(bytes, 1); // nodes
    putBE32(bytes, MusicTreeNodeSequence_Template::GetClassCRCStatic());
    putBE32(bytes, Music.getId());
    putBE32(bytes, 2); // children
    putBE32(bytes, MusicTreeNodePlayMusic_Template::GetClassCRCStatic());
    // Node name and part name differ here on purpose, so that reading them in the wrong order
    // would be noticed.
    putBE32(bytes, A.getId()); // name
    putBE32(bytes, B.getId()); // part
    putBE32(bytes, MusicTreeNodeRandom_Template::GetClassCRCStatic());
    putBE32(bytes, C.getId());
    putBE32(bytes, 0); // no children
    putBE32(bytes, 0); // lock choice
    putBE32(bytes, 0); // refill
    putBE32(bytes, 3); // start child
    // The sequence's own settings start here, after the full records of both children. The random
    // node before it has its settings right after its empty child list, so the same pattern
    // repeats at each level.
    putBE32(bytes, 1); // lock choice
    putBE32(bytes, 1); // start child
    putBE32(bytes, 1); // loop
    putBE32(bytes, 0); // skip the first on loop
    putBE32(bytes, 0); // transitions
    putBE32(bytes, 2); // metronome type

    MusicTree_Template tree(&factory);
    const testsupport::ReadResult r = testsupport::readRecord(tree, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(tree.m_metronomeType, 2u);
    ASSERT_EQ(tree.m_nodes.size(), 1u);
    // The cast gives null if the factory made another class, so each check before use also
    // confirms that the class CRC led to the right type.
    const auto* seq = DynamicCast<MusicTreeNodeSequence_Template>(tree.m_nodes[0]);
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->m_lockChoice, 1);
    EXPECT_EQ(seq->m_startChild, 1u);
    EXPECT_EQ(seq->m_loop, 1);
    EXPECT_EQ(seq->m_skipFirstOnLoop, 0);
    ASSERT_EQ(seq->m_children.size(), 2u);
    const auto* play = DynamicCast<MusicTreeNodePlayMusic_Template>(seq->m_children[0]);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->m_partName, B);
    const auto* rnd = DynamicCast<MusicTreeNodeRandom_Template>(seq->m_children[1]);
    ASSERT_NE(rnd, nullptr);
    EXPECT_EQ(rnd->m_refill, 0);
    EXPECT_EQ(rnd->m_startChild, 3u);
    EXPECT_EQ(testsupport::writeRecord(tree), bytes);
}

TEST(MusicTreeTemplateTest, DefaultsAndRoundTripsOfEveryNode) {
    // The expected defaults are written as plain numbers, so a changed constant shows up here
    // instead of moving along with the test.
    EXPECT_EQ(MusicTreeNodeSequence_Template().m_startChild, 0xFFFFFFFFu);
    EXPECT_EQ(MusicTreeNodeRandom_Template().m_refill, 1);
    EXPECT_EQ(MusicTreeNodeRandom_Template().m_startChild, 0xFFFFFFFFu);
    EXPECT_EQ(MusicTreeNodePlayMusic_Template().getCapacity(), 0u);
    EXPECT_TRUE(MusicTree_Template::IsClassCRCStatic(ClassCRC::hash("TemplateObj")));
    EXPECT_TRUE(MusicTree_Template::IsClassCRCStatic(ClassCRC::hash("TemplateObjBase")));

    ObjectFactory factory;
    registerMusicNodes(factory);
    MusicTree_Template tree(&factory);
    tree.m_metronomeType = 1;
    MusicChoose_Template* choose = withChildren(MusicChoose_Template::CreateNewObjectStatic(), StringID("pick"),
                                                {part(A), random({part(B), part(C)}, 0, 1, StringID("r"))});
    // One leaf per child, left without criteria, to have the leaves take part in the round trip.
    choose->m_leaves.resize(2);
    tree.m_nodes.push_back(sequence({choose, part(D)}, 1, 1, 1));
    const Bytes bytes = testsupport::writeRecord(tree);
    MusicTree_Template back(&factory);
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    // Comparing bytes covers all written fields without listing them. A field left out of both
    // writing and reading would go unnoticed, which is what the hand-written record above is for.
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
}

TEST(MusicTreeTemplateTest, AnAnimationNodeInAMusicTreeFailsTheRead) {
    // The music factory knows no animation class: the read fails and keeps
    // no node.
    ObjectFactory factory;
    registerMusicNodes(factory);
    Bytes bytes;
    putBE32(bytes, 1);
    // The class is given by the hash of its name, so this test needs no animation header. The
    // bytes stop after the node's name; the read has to fail at the class already.
    putBE32(bytes, ClassCRC::hash("AnimTreeNodePlayAnim_Template"));
    putBE32(bytes, A.getId());
    MusicTree_Template tree(&factory);
    EXPECT_TRUE(testsupport::readRecord(tree, bytes).failed);
    EXPECT_TRUE(tree.m_nodes.empty());
}

} // namespace
