// Fuzzes the blend-tree readers: the input is read as a cooked animation
// tree and, in a second mode, as a cooked music tree, each through the
// binary serializer in the persistent-data pass with the node factory the
// program fills for that kind (anim-tree or music-tree nodes). A tree that
// reads is written back (the same bytes) and instantiated on a fixed input
// array. An animation tree is resolved against a small sub-animation set
// and updated a few times, asking for each of its states in turn; a music
// tree is stepped as a music instance steps it, with a time step of 0. A
// third mode reads the input as a music configuration (MusicManager_Template:
// its parts, its tree, its inputs) and writes a configuration that reads back
// as the same bytes.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/animation/AnimTree.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/AnimTreeNodes.h"
#include "engine/animation/MusicTree.h"
#include "engine/animation/SubAnim.h"
#include "engine/sound/MusicManager_Template.h"
#include "fuzz/FuzzSupport.h"
#include "game/AnimNodeSwing_Template.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/services/GameplayFactoryFiller.h"

using namespace ZOK;

namespace {

// Offers the same bytes to three readers in turn, animation tree, music tree and music
// configuration, each with a fresh template, so a refusal by one does not stop the next. What
// reads is first written and compared with its own second writing, then turned into a live tree by
// run or runMusic and stepped with fixed inputs. Both node factories are shared static objects,
// filled on first use, and the templates take their address. The seed half builds templates with
// small helper functions, reads each one back and counts a failure if that goes wrong, but still
// writes the file.
typedef BlendTreeTransition_Template<AnimTreeResult> TransitionTemplate;

// Filled once, on the first call, and never freed, so its address stays valid for each template
// built with it. The swing seeds need the extra registration below to read back.
ObjectFactory& nodeFactory() {
    static ObjectFactory* factory = nullptr;
    if (!factory) {
        factory = new ObjectFactory();
        GameplayFactoryFiller::fillAnimTreeComponents(*factory);
        registerAnimTreeNodes(*factory); // the game's swing node
    }
    return *factory;
}

// Kept apart from the animation factory, so each kind of tree is read with the node classes filled
// in for that kind.
ObjectFactory& musicFactory() {
    static ObjectFactory* factory = nullptr;
    if (!factory) {
        factory = new ObjectFactory();
        GameplayFactoryFiller::fillMusicTreeComponents(*factory);
    }
    return *factory;
}

// The overload is chosen by the pointer's type alone and the argument is never used, which is why
// roundTrips can pass a null pointer.
ObjectFactory& factoryOf(const AnimTree_Template*) { return nodeFactory(); }
ObjectFactory& factoryOf(const MusicTree_Template*) { return musicFactory(); }

// Takes any type with a matching Serialize, so it serves music configurations as well as both
// trees. The reference is not const because the same Serialize call also does the reading.
template <class Tree>
std::vector<u8> write(Tree& tree) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tree.Serialize(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a tree writes");
    return zokfuzz::bytesOf(archive);
}

// Each call builds its own archive, so it starts again at the first byte. Fuzz inputs are read
// with whole left false and may carry trailing bytes; bytes made by write are read with whole set,
// where one byte left over counts as a failure.
template <class Tree>
bool read(Tree& tree, const u8* data, size_t size, bool whole = false) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    ObjectFactory* before = s.getFactory();
    tree.Serialize(&s, ESerializeFlag_DataRead);
    // Checked even when the read failed, so an early exit inside Serialize must put the factory
    // back too.
    zokfuzz::check(s.getFactory() == before, "the serializer's factory is restored");
    return !s.hasFailed() && (!whole || archive.getBytesLeft() == 0);
}

// Compares the second writing with the first, not with the fuzz input, which may have trailing
// bytes or elements that reading drops. With report set, a difference goes through checkSame;
// without it, the caller just gets false and counts a bad seed.
template <class Tree = AnimTree_Template>
bool roundTrips(const std::vector<u8>& bytes, bool report = false) {
    Tree copy(&factoryOf(static_cast<const Tree*>(nullptr)));
    if (!read(copy, bytes.data(), bytes.size(), true))
        return false;
    const std::vector<u8> again = write(copy);
    if (report)
        zokfuzz::checkSame(bytes, again, "a written tree read back writes the same bytes");
    return again == bytes;
}

// The sub-animations the trees name.
struct Anims {
    // The templates are declared before the set that is given their addresses. Members are
    // destroyed in reverse order, so the set goes first.
    SubAnim_Template idle, walk, jump;
    SubAnimSet set;
    // These names must match the animation names the seeds give to play(). The name "nosuchanim"
    // is left out of the set, so the "transitions" seed has one animation that is not found here.
    Anims() {
        idle.m_name = StringID("idle");
        idle.m_stop = 1.f;
        idle.m_loop = 1;
        walk.m_name = StringID("walk");
        walk.m_stop = 0.5f;
        walk.m_loop = 1;
        walk.m_reverse = 1;
        jump.m_name = StringID("jump");
        jump.m_stop = 0.25f;
        set.addSubAnim(&idle);
        set.addSubAnim(&walk);
        set.addSubAnim(&jump);
    }
};

// The order matters: init ties the live tree to the template and the input array, the resource
// load supplies the sub-animations, and updates come after both. The set is static, so it is built
// once and shared by later runs.
void run(const AnimTree_Template& tpl) {
    static Anims anims;
    SafeArray<Input> inputs;
    // The loop below sets these by position, 0 to 2, so the order here must stay in step with it.
    // The names are the ones the seeds use in their criteria and procedural inputs.
    inputs.push_back(Input(StringID("cursor"), InputType_F32));
    inputs.push_back(Input(StringID("rate"), InputType_F32));
    inputs.push_back(Input(StringID("count"), InputType_U32));
    AnimTree tree;
    AnimTreeInitData init;
    init.m_inputs = &inputs;
    tree.init(&init, &tpl);
    AnimTreeLoadResource load(&anims.set);
    tree.onLoadResource(&load);
    tree.validate();
    const f32 values[] = {0.f, 0.3f, 1.25f, -2.f, 7.5f};
    // Twelve steps make four play requests, at steps 0, 3, 6 and 9, for node indices 0 to 3, with
    // three updates each. A tree with one node is therefore also asked for indices 1 to 3, past
    // its end.
    for (u32 step = 0; step < 12; ++step) {
        if (step % 3 == 0)
            tree.playNode(tree.getNodeID(step / 3));
        // The two float inputs walk the same table two places apart: at step 1 the cursor is 0.3
        // and the rate is -2. The count is the step itself, so a leaf asking for "count" equal to
        // 2 matches at step 2.
        inputs[0].setValue(values[step % 5]);
        inputs[1].setValue(values[(step + 2) % 5]);
        inputs[2].setValue(step);
        // Steps 1, 5 and 9 pass no time, so an update with a zero step is mixed in with the
        // ordinary ones of a sixtieth of a second.
        tree.update(step % 4 == 1 ? 0.f : 1.f / 60.f, inputs);
        const AnimTreeResult& r = tree.getResult();
        // The frame info pointer is tested before it is followed, so a leaf without one fails the
        // check instead of crashing in it.
        for (u32 i = 0; i < r.m_leaves.size(); ++i)
            zokfuzz::check(r.m_leaves[i].m_frameInfo && r.m_leaves[i].m_frameInfo->getSubAnim(),
                           "every leaf has a sub-animation to play");
        zokfuzz::check(tree.getPlayingNodes().size() <= BlendTreePlayingNodes<AnimTreeResult>::Capacity,
                       "the playing list stays within its room");
    }
}

// Steps a music tree as a music instance does: a play request and an update
// with no time, then an update with no time for each next part, for each of
// its states in turn, with the music input changing between steps.
void runMusic(const MusicTree_Template& tpl) {
    // No resource load is needed here, unlike in run: init and validate are enough before the
    // first update.
    SafeArray<Input> inputs;
    inputs.push_back(Input(StringID("mood"), InputType_U32));
    MusicTree tree;
    BlendTreeInitDataBase init;
    init.m_inputs = &inputs;
    tree.init(&init, &tpl);
    tree.validate();
    // Each of node indices 0 to 3 gets four updates, the first right after its play request. The
    // mood cycles through 0, 1 and 2, so the requests at steps 0, 4, 8 and 12 meet moods 0, 1, 2
    // and 0.
    for (u32 step = 0; step < 16; ++step) {
        if (step % 4 == 0)
            tree.playNode(tree.getNodeID(step / 4));
        inputs[0].setValue(step % 3);
        tree.update(0.f, inputs);
        zokfuzz::check(tree.getResult().m_end == 0 || tree.getResult().m_end == 1, "the end flag is a flag");
        zokfuzz::check(tree.getPlayingNodes().size() <= BlendTreePlayingNodes<MusicTreeResult>::Capacity,
                       "the playing list stays within its room");
    }
}

// A null name leaves the node with a default id, which is how the seeds make unnamed children. The
// animation name must not be null, as it is turned into an id without a test.
AnimTreeNodePlayAnim_Template* play(const char* name, const char* anim) {
    auto* t = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
    t->m_name = name ? StringID(name) : StringID();
    t->m_animationName = StringID(anim);
    return t;
}

typedef BlendTreeNodeChooseBranch_Template<AnimTreeResult> ChooseTemplate;

// The operator is stored as an id looked up in the operator table, so code must be a valid index
// into it. The value is a float even when the input it is compared with is an integer.
CriteriaDesc criterion(const char* input, Criteria::Code code, f32 value, int orFlag = 0) {
    CriteriaDesc d;
    d.m_inputName = StringID(input);
    d.m_operator = StringID(Criteria::OperatorIds[code]);
    d.m_value = value;
    d.m_or = orFlag;
    return d;
}

// Children of unnamed play nodes over the three animations, and one leaf
// per child whose criteria ask for "count" to equal its index.
template <class T>
T* withChildren(T* t, u32 count, bool leaves) {
    // The animations repeat after three, so a fourth child plays "idle" again.
    static const char* anims[] = {"idle", "walk", "jump"};
    for (u32 i = 0; i < count; ++i) {
        t->m_children.push_back(play(nullptr, anims[i % 3]));
        // Decided at compile time because m_leaves does not have the same element type in each
        // node class. For a type not derived from ChooseTemplate, the leaves argument has no
        // effect.
        if constexpr (std::is_base_of_v<ChooseTemplate, T>) {
            if (leaves) {
                typename ChooseTemplate::BlendLeaf leaf;
                // Odd children get the or flag: for three children the leaves ask for 0, 1 and 2
                // with flags 0, 1 and 0.
                leaf.m_criteria.push_back(criterion("count", Criteria::Code_Equal, f32(i), i & 1));
                t->m_leaves.push_back(leaf);
            }
        }
    }
    return t;
}

// A null from leaves the source list empty, and a null node gives a transition with no node of its
// own. The target is required.
TransitionTemplate* transition(const char* from, const char* to, BlendTreeNodeTemplate<AnimTreeResult>* node,
                               u32 blend) {
    auto* t = TransitionTemplate::CreateNewObjectStatic();
    if (from)
        t->m_from.push_back(StringID(from));
    t->m_to.push_back(StringID(to));
    t->m_node = node;
    t->m_blend = blend;
    return t;
}

// The same id serves as node name and part name, so a node made with "a" refers to the
// configuration part whose m_name is "a".
MusicTreeNodePlayMusic_Template* part(const char* name) {
    auto* t = MusicTreeNodePlayMusic_Template::CreateNewObjectStatic();
    t->m_name = StringID(name);
    t->m_partName = StringID(name);
    return t;
}

// Children keep the order of the list. An empty list is allowed and gives a node without children,
// as in "music_edges".
template <class T>
T* musicNode(const char* name, std::initializer_list<BlendTreeNodeTemplate<MusicTreeResult>*> children) {
    T* t = T::CreateNewObjectStatic();
    t->m_name = name ? StringID(name) : StringID();
    for (auto* c : children)
        t->m_children.push_back(c);
    return t;
}

// The music-tree seeds ("music_" names), read back as music trees.
void writeMusicSeeds(const char* dir, int& failures) {
    // The nodes argument counts top-level nodes, not nested ones. The tests run left to right, so
    // the round trip is tried after the read and the count have passed. A seed can add two
    // failures, one for reading back and one for writing the file.
    auto put = [&](const char* name, MusicTree_Template& t, u32 nodes) {
        const std::vector<u8> bytes = write(t);
        MusicTree_Template back(&musicFactory());
        if (!read(back, bytes.data(), bytes.size(), true) || back.m_nodes.size() != nodes ||
            !roundTrips<MusicTree_Template>(bytes)) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    typedef BlendTreeNodeChooseBranch_Template<MusicTreeResult> MusicChoose;
    {
        MusicTree_Template t(&musicFactory());
        t.m_nodes.push_back(part("theme"));
        put("music_lone_part", t, 1);
    }
    {
        // An intro, a looping sequence of a random choice of three loops
        // and a bridge, an outro chosen by the mood.
        MusicTree_Template t(&musicFactory());
        t.m_metronomeType = 2;
        auto* loops = musicNode<MusicTreeNodeRandom_Template>("loops", {part("a"), part("b"), part("c")});
        auto* body = musicNode<MusicTreeNodeSequence_Template>(nullptr, {loops, part("bridge")});
        body->m_loop = 1;
        body->m_skipFirstOnLoop = 1;
        auto* outro = musicNode<MusicChoose>(nullptr, {part("calm"), part("loud")});
        // One leaf for each child, in the same order. The first has no criteria, and the second
        // asks for mood 1, a value that runMusic's cycle of 0, 1 and 2 reaches.
        outro->m_leaves.resize(2);
        outro->m_leaves[1].m_criteria.push_back(criterion("mood", Criteria::Code_Equal, 1.f));
        outro->m_blendTime = 0.5f;
        // The other nodes hang below this one, so the expected top-level count is 1.
        t.m_nodes.push_back(musicNode<MusicTreeNodeSequence_Template>("music", {part("intro"), body, outro}));
        put("music_nested", t, 1);
    }
    {
        // Start children past the end, and nodes without children.
        MusicTree_Template t(&musicFactory());
        auto* seq = musicNode<MusicTreeNodeSequence_Template>("past", {part("a")});
        seq->m_startChild = 5;
        auto* rnd = musicNode<MusicTreeNodeRandom_Template>("pastRandom", {part("a"), part("b")});
        rnd->m_startChild = 9;
        rnd->m_refill = 0;
        t.m_nodes.push_back(seq);
        t.m_nodes.push_back(rnd);
        t.m_nodes.push_back(musicNode<MusicTreeNodeSequence_Template>("empty", {}));
        t.m_nodes.push_back(musicNode<MusicTreeNodeRandom_Template>("emptyRandom", {}));
        put("music_edges", t, 4);
    }
    {
        MusicTree_Template t(&musicFactory());
        put("music_empty", t, 0);
    }
    {
        // A sequence of two parts and one transition into it from any node.
        MusicTree_Template t(&musicFactory());
        t.m_nodes.push_back(musicNode<MusicTreeNodeSequence_Template>("ab", {part("a"), part("b")}));
        auto* into = BlendTreeTransition_Template<MusicTreeResult>::CreateNewObjectStatic();
        into->m_to.push_back(StringID("ab"));
        into->m_blend = 2;
        into->m_node = part("stinger");
        t.m_transitions.push_back(into);
        put("music_sequence_transition", t, 1);
    }
    {
        // A random node whose first child is past its children.
        MusicTree_Template t(&musicFactory());
        auto* rnd = musicNode<MusicTreeNodeRandom_Template>("random", {part("a"), part("b")});
        // With two children the valid indices are 0 and 1, so 2 is the first one past the end. The
        // "music_edges" seed uses 9, well beyond it.
        rnd->m_startChild = 2;
        t.m_nodes.push_back(rnd);
        put("music_random_start_past", t, 1);
    }
    {
        // A transition whose node is the invalid id.
        MusicTree_Template t(&musicFactory());
        t.m_nodes.push_back(part("a"));
        auto* bare = BlendTreeTransition_Template<MusicTreeResult>::CreateNewObjectStatic();
        bare->m_from.push_back(StringID("a"));
        bare->m_to.push_back(StringID("a"));
        t.m_transitions.push_back(bare);
        put("music_transition_no_node", t, 1);
    }
    {
        // A music configuration: two parts, a three-node tree, one input.
        MusicManager_Template config;
        // The configuration makes its tree without a factory argument, so the factory is set by
        // hand, here and again on the copy before it is read.
        config.m_tree.setNodeFactory(&musicFactory());
        for (const char* name : {"a", "b"}) {
            MusicPart_Template p;
            p.m_name = StringID(name);
            p.m_file = Path("sound/music/part.wav");
            p.m_bars = 2;
            p.m_beatsPerBar = 4;
            config.m_parts.m_parts.push_back(p);
        }
        config.m_tree.m_nodes.push_back(musicNode<MusicTreeNodeSequence_Template>("ab", {part("a"), part("b")}));
        config.m_tree.m_nodes.push_back(musicNode<MusicTreeNodeRandom_Template>("any", {part("a"), part("b")}));
        config.m_tree.m_nodes.push_back(part("b"));
        config.m_inputs.push_back(InputDesc(StringID("mood"), InputType_U32));
        const std::vector<u8> bytes = write(config);
        MusicManager_Template back;
        back.m_tree.setNodeFactory(&musicFactory());
        // Checked here rather than through put, which takes a music tree and not a configuration.
        if (!read(back, bytes.data(), bytes.size(), true) || back.m_tree.m_nodes.size() != 3 || write(back) != bytes) {
            std::fprintf(stderr, "seed musicconfig_three_nodes does not read back\n");
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, "musicconfig_three_nodes", bytes))
            ++failures;
    }
}

} // namespace

// libFuzzer calls this once before the first input, so the one-time filling of the factories does
// not fall inside the run of an input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    nodeFactory();
    musicFactory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The limit also means that the size always fits the u32 cast in read.
    if (size > 0x100000)
        return 0;
    AnimTree_Template tree(&nodeFactory());
    if (read(tree, data, size)) {
        // The round trip comes before run, so it sees the template just as it was read.
        zokfuzz::check(roundTrips(write(tree), true), "a written tree reads back whole");
        run(tree);
    }
    // Called on the class, not on a tree, so it concerns state that outlives the local tree in
    // run. It happens whether or not the animation tree read.
    AnimTreeNodePlayAnim::resetScratchLeaf();
    MusicTree_Template music(&musicFactory());
    if (read(music, data, size)) {
        zokfuzz::check(roundTrips<MusicTree_Template>(write(music), true), "a written music tree reads back whole");
        runMusic(music);
    }
    MusicManager_Template config;
    config.m_tree.setNodeFactory(&musicFactory());
    if (read(config, data, size)) {
        // The music configuration cannot use roundTrips, which passes the factory to the
        // constructor, so the same steps are spelled out here.
        const std::vector<u8> bytes = write(config);
        MusicManager_Template back;
        back.m_tree.setNodeFactory(&musicFactory());
        zokfuzz::check(read(back, bytes.data(), bytes.size(), true) && write(back) == bytes,
                       "a written music configuration reads back whole");
        runMusic(config.m_tree);
    }
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    // Called directly so that both factories are filled before the first seed is built. Calling it
    // again does no harm, as each factory is filled just once.
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
    // Takes bytes already written, and expects them to give this many top-level nodes and to be
    // written back unchanged.
    auto put = [&](const char* name, const std::vector<u8>& bytes, u32 nodes) {
        AnimTree_Template back(&nodeFactory());
        if (!read(back, bytes.data(), bytes.size(), true) || back.m_nodes.size() != nodes || !roundTrips(bytes)) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        AnimTree_Template t(&nodeFactory());
        t.m_nodes.push_back(play("idle", "idle"));
        put("one_node", write(t), 1);
    }
    {
        // The three play kinds, with procedural cursors and a rate.
        AnimTree_Template t(&nodeFactory());
        auto* rated = play("walk", "walk");
        // The name must match an input set up in run, or the rate would not follow the table of
        // values there.
        rated->m_proceduralPlayRate.m_inputName = StringID("rate");
        rated->m_proceduralPlayRate.setFlag(ProceduralInputData::Flag_Rate, true);
        t.m_nodes.push_back(rated);
        auto* interpolated = AnimTreeNodePlayAnimInterpolateCursor_Template::CreateNewObjectStatic();
        interpolated->m_name = StringID("aim");
        interpolated->m_animationName = StringID("idle");
        interpolated->m_proceduralCursor.m_inputName = StringID("cursor");
        interpolated->m_proceduralCursor.setFlag(ProceduralInputData::Flag_Wrap, true);
        t.m_nodes.push_back(interpolated);
        auto* smooth = AnimTreeNodePlayAnimProceduralSmooth_Template::CreateNewObjectStatic();
        smooth->m_name = StringID("lean");
        smooth->m_animationName = StringID("jump");
        smooth->m_proceduralCursor.m_inputName = StringID("cursor");
        smooth->m_proceduralCursor.m_outMax = 2.5f;
        t.m_nodes.push_back(smooth);
        put("play_kinds", write(t), 3);
    }
    {
        // Transitions with and without a node, and one nested through a
        // transition's node, with a missing animation.
        AnimTree_Template t(&nodeFactory());
        t.m_nodes.push_back(play("idle", "idle"));
        t.m_nodes.push_back(play("walk", "walk"));
        t.m_nodes.push_back(play("lost", "nosuchanim"));
        // The transition's own node is named "takeOff", and the third transition starts from that
        // name although it is not among the top-level nodes. Transition nodes do not add to the
        // count of 3.
        t.m_transitions.push_back(transition("idle", "walk", play("takeOff", "jump"), 6));
        t.m_transitions.push_back(transition(nullptr, "idle", nullptr, 3));
        t.m_transitions.push_back(transition("takeOff", "lost", play("land", "jump"), 0));
        put("transitions", write(t), 3);
    }
    {
        // By hand: one play node without a name (skipped at instantiation)
        // and an empty element (0xFFFFFFFF), no transition.
        std::vector<u8> bytes;
        // The element count covers the empty element too, so it is 2 although one node comes out.
        // With 4 bytes a word, the seed is 6 + 2 * 8 + 2 = 24 words, or 96 bytes.
        testsupport::putBE32(bytes, 2);
        testsupport::putBE32(bytes, AnimTreeNodePlayAnim_Template::GetClassCRCStatic());
        testsupport::putBE32(bytes, StringID::InvalidId);
        testsupport::putBE32(bytes, StringID("idle").getId());
        testsupport::putBE32(bytes, 1);
        testsupport::putBE32(bytes, 0);
        for (int i = 0; i < 2; ++i) {
            testsupport::putBE32(bytes, StringID("cursor").getId());
            for (f32 v : {0.f, 1.f, 0.f, 1.f})
                testsupport::putBEF32(bytes, v);
            for (u32 b : {1u, 0u, 0u})
                testsupport::putBE32(bytes, b);
        }
        testsupport::putBE32(bytes, StringID::InvalidId);
        // This last word is the transition count. Without it the data would end too early and the
        // check below would count a failure.
        testsupport::putBE32(bytes, 0);
        // Written back, the dropped element is gone: compare with that.
        AnimTree_Template back(&nodeFactory());
        if (!read(back, bytes.data(), bytes.size(), true) || back.m_nodes.size() != 1) {
            std::fprintf(stderr, "seed by_hand does not read\n");
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, "by_hand", bytes))
            ++failures;
    }
    {
        // The choice nodes: choose-branch, blend-branches, add-branch and
        // the two-child cross-fade, nested.
        AnimTree_Template t(&nodeFactory());
        // The two leaves ask for "count" equal to 0 and 1. The blend node is added later as a
        // third child with no leaf, so this node has three children but two leaves.
        auto* choose = withChildren(ChooseTemplate::CreateNewObjectStatic(), 2, true);
        choose->m_name = StringID("choose");
        choose->m_blendTime = 0.2f;
        choose->m_freezeInactive = 1;
        auto* blend =
            withChildren(BlendTreeNodeBlendBranches_Template<AnimTreeResult>::CreateNewObjectStatic(), 3, false);
        blend->m_input = StringID("cursor");
        // The last two positions are equal, so the span between them has a width of 0.5 - 0.5 = 0.
        for (f32 p : {0.f, 0.5f, 0.5f}) {
            BlendTreeNodeBlendBranches_Template<AnimTreeResult>::BlendLeaf leaf;
            leaf.m_position = p;
            blend->m_leaves.push_back(leaf);
        }
        choose->m_children.push_back(blend);
        t.m_nodes.push_back(choose);
        auto* add = withChildren(BlendTreeNodeAddBranch_Template<AnimTreeResult>::CreateNewObjectStatic(), 2, false);
        add->m_name = StringID("add");
        // One weight for each of the two children, in order: the first is fixed at 0.5 and the
        // second names the "rate" input that run changes at each step.
        BlendTreeBranchWeight constant, driven;
        constant.m_weight = 0.5f;
        driven.m_input.m_inputName = StringID("rate");
        driven.m_input.setFlag(ProceduralInputData::Flag_Rate, true);
        add->m_weights.push_back(constant);
        add->m_weights.push_back(driven);
        t.m_nodes.push_back(add);
        auto* fade =
            withChildren(BlendTreeNodeBranchTransition_Template<AnimTreeResult>::CreateNewObjectStatic(), 2, false);
        fade->m_name = StringID("fade");
        fade->m_blendDuration = 0.f;
        t.m_nodes.push_back(fade);
        t.m_transitions.push_back(transition("choose", "add", play("across", "jump"), 4));
        put("choice_nodes", write(t), 3);
    }
    {
        // The ordered nodes: play-on-off, march-blend, random-branch,
        // sequence and the chained cross-fades.
        AnimTree_Template t(&nodeFactory());
        auto* onoff = AnimTreeNodePlayOnOff_Template::CreateNewObjectStatic();
        onoff->m_name = StringID("onoff");
        onoff->m_onNode = play(nullptr, "walk");
        onoff->m_toOnAnim.m_animationName = StringID("jump");
        onoff->m_toOffAnim.m_animationName = StringID("jump");
        // Against the table in run, the cursor values 0 and -2 do not meet this, while 0.3, 1.25
        // and 7.5 do, so the node is driven both ways.
        onoff->m_onCriteria.push_back(criterion("cursor", Criteria::Code_Greater, 0.f));
        t.m_nodes.push_back(onoff);
        auto* march = withChildren(AnimTreeNodeMarchBlend_Template::CreateNewObjectStatic(), 4, true);
        march->m_name = StringID("march");
        march->m_switchThreshold = 0.3f;
        t.m_nodes.push_back(march);
        auto* random = withChildren(AnimTreeNodeRandomBranch_Template::CreateNewObjectStatic(), 3, false);
        random->m_name = StringID("random");
        random->m_repickOnFinish = 1;
        t.m_nodes.push_back(random);
        auto* sequence = withChildren(AnimTreeNodeSequence_Template::CreateNewObjectStatic(), 3, false);
        sequence->m_name = StringID("sequence");
        sequence->m_randomLoopCount = 1;
        // The minimum is above the maximum, so the seed holds a loop range the wrong way round.
        sequence->m_loopCountMin = 4;
        sequence->m_loopCountMax = 2;
        t.m_nodes.push_back(sequence);
        auto* chain = withChildren(AnimTreeNodeBranchTransition_Template::CreateNewObjectStatic(), 3, false);
        chain->m_name = StringID("chain");
        chain->m_blendTime = 0.1f;
        // Three children have indices 0 to 2, so 7 starts past the end.
        chain->m_startLeaf = 7;
        t.m_nodes.push_back(chain);
        put("ordered_nodes", write(t), 5);
    }
    {
        // The game's swinging node, one with its six children, one short.
        AnimTree_Template t(&nodeFactory());
        // Six children go twice through the three animations, and their leaves ask for "count"
        // equal to 0 up to 5, which run reaches in its first six steps.
        auto* swing = withChildren(AnimNodeSwing_Template::CreateNewObjectStatic(), 6, true);
        swing->m_name = StringID("swing");
        swing->m_blendTime = 0.15f;
        t.m_nodes.push_back(swing);
        auto* shortSwing = withChildren(AnimNodeSwing_Template::CreateNewObjectStatic(), 3, true);
        shortSwing->m_name = StringID("short");
        t.m_nodes.push_back(shortSwing);
        put("swing", write(t), 2);
    }
    // The music seeds add to the same counter, so the returned number covers both kinds, and 0
    // means that no seed failed.
    writeMusicSeeds(dir, failures);
    return failures;
}
