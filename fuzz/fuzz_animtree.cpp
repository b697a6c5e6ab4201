// Fuzzes the animation-tree reader: the input is a cooked animation tree,
// read through the binary serializer in the persistent-data pass with the
// anim-tree node factory the program fills. A tree that reads is written
// back (the same bytes), instantiated on a fixed input array, resolved
// against a small sub-animation set and updated a few times, asking for
// each of its states in turn.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/animation/AnimTree.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/SubAnim.h"
#include "fuzz/FuzzSupport.h"
#include "gameplay/services/GameplayFactoryFiller.h"

using namespace ZOK;

namespace {

typedef BlendTreeTransition_Template<AnimTreeResult> TransitionTemplate;

ObjectFactory& nodeFactory() {
    static ObjectFactory* factory = nullptr;
    if (!factory) {
        factory = new ObjectFactory();
        GameplayFactoryFiller::fillAnimTreeComponents(*factory);
    }
    return *factory;
}

std::vector<u8> write(AnimTree_Template& tree) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tree.Serialize(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a tree writes");
    return zokfuzz::bytesOf(archive);
}

bool read(AnimTree_Template& tree, const u8* data, size_t size, bool whole = false) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    ObjectFactory* before = s.getFactory();
    tree.Serialize(&s, ESerializeFlag_DataRead);
    zokfuzz::check(s.getFactory() == before, "the serializer's factory is restored");
    return !s.hasFailed() && (!whole || archive.getBytesLeft() == 0);
}

bool roundTrips(const std::vector<u8>& bytes, bool report = false) {
    AnimTree_Template copy(&nodeFactory());
    if (!read(copy, bytes.data(), bytes.size(), true))
        return false;
    const std::vector<u8> again = write(copy);
    if (report)
        zokfuzz::checkSame(bytes, again, "a written tree read back writes the same bytes");
    return again == bytes;
}

// The sub-animations the trees name.
struct Anims {
    SubAnim_Template idle, walk, jump;
    SubAnimSet set;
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

void run(const AnimTree_Template& tpl) {
    static Anims anims;
    SafeArray<Input> inputs;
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
    for (u32 step = 0; step < 12; ++step) {
        if (step % 3 == 0)
            tree.playNode(tree.getNodeID(step / 3));
        inputs[0].setValue(values[step % 5]);
        inputs[1].setValue(values[(step + 2) % 5]);
        inputs[2].setValue(step);
        tree.update(step % 4 == 1 ? 0.f : 1.f / 60.f, inputs);
        const AnimTreeResult& r = tree.getResult();
        for (u32 i = 0; i < r.m_leaves.size(); ++i)
            zokfuzz::check(r.m_leaves[i].m_frameInfo && r.m_leaves[i].m_frameInfo->getSubAnim(),
                           "every leaf has a sub-animation to play");
        zokfuzz::check(tree.getPlayingNodes().size() <= BlendTreePlayingNodes<AnimTreeResult>::Capacity,
                       "the playing list stays within its room");
    }
}

AnimTreeNodePlayAnim_Template* play(const char* name, const char* anim) {
    auto* t = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
    t->m_name = StringID(name);
    t->m_animationName = StringID(anim);
    return t;
}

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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    nodeFactory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    AnimTree_Template tree(&nodeFactory());
    if (read(tree, data, size)) {
        zokfuzz::check(roundTrips(write(tree), true), "a written tree reads back whole");
        run(tree);
    }
    AnimTreeNodePlayAnim::resetScratchLeaf();
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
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
        t.m_transitions.push_back(transition("idle", "walk", play("takeOff", "jump"), 6));
        t.m_transitions.push_back(transition(nullptr, "idle", nullptr, 3));
        t.m_transitions.push_back(transition("takeOff", "lost", play("land", "jump"), 0));
        put("transitions", write(t), 3);
    }
    {
        // By hand: one play node without a name (skipped at instantiation)
        // and an empty element (0xFFFFFFFF), no transition.
        std::vector<u8> bytes;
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
    return failures;
}
