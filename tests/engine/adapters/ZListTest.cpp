// Depth-sorted primitive lists and the frame's primitive pass, against a
// recording back-end. Primitives live in one 64 KiB-aligned buffer, so the
// low 16 address bits (the depth bias) are their offsets.
#include <gtest/gtest.h>

#include <memory>

#include <cstdlib>
#include <new>
#include <set>

#include "core/file/Path.h"
#include "core/memory/Memory.h"
#include "engine/adapters/GFX_Zlist.h"
#include "engine/adapters/GFX_ZlistTies.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/display/AFTERFX.h"
#include "engine/display/Font.h"
#include "engine/display/FontCall.h"
#include "engine/display/FontResource.h"
#include "engine/frieze/EdgeFluid.h"
#include "tests/engine/adapters/RecordingGFXAdapter.h"

namespace ZOK {
namespace {

// One 64 KiB-aligned arena; T objects are built at chosen offsets.
class Arena {
public:
    // aligned_alloc wants a size that is a multiple of the alignment, so the arena spans 0x20000
    // bytes. Offsets 0x0000 and 0x10000 therefore share the same low 16 bits (zero) and give two
    // objects with no depth bias.
    Arena() : m_base(static_cast<u8*>(std::aligned_alloc(0x10000, 0x20000))) {}
    ~Arena() { std::free(m_base); }
    // Builds the object in place and never runs its destructor; the arena only frees the raw
    // memory. Asking twice for one offset builds a new T over the old one at the same address.
    template <class T>
    T* at(u32 offset) {
        return new (m_base + offset) T();
    }

private:
    u8* m_base;
};

// Records every block the engine frees while alive.
class FreeSpy {
public:
    // The engine's free function is a plain function pointer and cannot carry an instance, so the
    // hook reaches the spy through s_spy. That allows one spy at a time, and s_spy has to be set
    // before the hook goes in, because the hook reads it without a check. The destructor undoes
    // this in reverse.
    FreeSpy() : m_previous(Memory::m_freeFunction) {
        s_spy = this;
        Memory::m_freeFunction = &FreeSpy::hook;
    }
    ~FreeSpy() {
        Memory::m_freeFunction = m_previous;
        s_spy = nullptr;
    }
    bool freed(const void* p) const { return m_freed.count(p) != 0; }

private:
    // Notes the address, then passes the block on to the previous function, so memory is still
    // really released. Only the address is kept, which is why freed() may be asked about a pointer
    // whose object is gone.
    static void hook(void* p) {
        s_spy->m_freed.insert(p);
        s_spy->m_previous(p);
    }
    static inline FreeSpy* s_spy = nullptr;
    Memory::FreeFunction m_previous;
    std::set<const void*> m_freed;
};

// Keeps the order of the calls, which is the draw order. Only "drawMesh" counts; a mesh drawn
// through "drawMeshPT" is not listed.
std::vector<const void*> drawnMeshes(const RecordingGFXAdapter& gfx) {
    std::vector<const void*> out;
    for (const auto& c : gfx.calls)
        if (c.op == "drawMesh")
            out.push_back(c.ptr);
    return out;
}

// The bias is the low 16 bits times 1e-9: low gets 0x100, or 2.56e-7, and high 0x300, or 7.68e-7.
// The largest possible bias is 65535e-9, about 0.0000655, so it can order equal depths but not
// lift either mesh past far at 0.001.
TEST(ZList, SameDepthOrdersByLowAddressBits) {
    Arena arena;
    RecordingGFXAdapter gfx;
    ZOK_Mesh* high = arena.at<ZOK_Mesh>(0x0300);
    ZOK_Mesh* low = arena.at<ZOK_Mesh>(0x0100);
    ZOK_Mesh* far = arena.at<ZOK_Mesh>(0x0000);
    gfx.addPrimitiveInZList(high, GFX_ITF_MESH, nullptr, 0.f, 0, ObjectRef::InvalidRef);
    gfx.addPrimitiveInZList(far, GFX_ITF_MESH, nullptr, 0.001f, 0, ObjectRef::InvalidRef);
    gfx.addPrimitiveInZList(low, GFX_ITF_MESH, nullptr, 0.f, 0, ObjectRef::InvalidRef);
    // getNode counts in queueing order, so node 0 is high although it is drawn second. This has to
    // be read before drawPrimitives, which leaves the list empty.
    EXPECT_FLOAT_EQ(gfx.getMainZList().getNode(0)->m_depth, 0x300 * 1e-9f);
    gfx.drawPrimitives();
    EXPECT_EQ(drawnMeshes(gfx), (std::vector<const void*>{low, high, far}));
    // Each mesh: its fog and global colour, the draw, then white and zero.
    const std::vector<std::string> one = {"setFogColor", "setGlobalColor", "drawMesh", "setGlobalColor", "setFogColor"};
    const std::vector<std::string> ops = gfx.ops();
    EXPECT_EQ(std::vector<std::string>(ops.begin(), ops.begin() + 5), one);
    EXPECT_FLOAT_EQ(gfx.calls[2].depth, 0x100 * 1e-9f); // current depth while drawn
    EXPECT_EQ(gfx.ops().back(), "SetTextureBind");
    EXPECT_EQ(gfx.getMainZList().getCount(), 0u);
}

// The bias is now the node's place in the queue: first 0, far 1, second 2, third 3, each times
// 1e-9. Far also takes a number, so second sits at 2e-9 rather than 1e-9.
TEST(ZList, WithTheQueueOrderKeySameDepthOrdersByQueueingNotByAddress) {
    // The host program's repeatable runs: ties keep the order of queueing,
    // whatever the addresses (here the reverse of it).
    setZListTieKey(ZListTieKey::QueueOrder);
    Arena arena;
    RecordingGFXAdapter gfx;
    ZOK_Mesh* first = arena.at<ZOK_Mesh>(0x0300);
    ZOK_Mesh* far = arena.at<ZOK_Mesh>(0x0200);
    ZOK_Mesh* second = arena.at<ZOK_Mesh>(0x0100);
    ZOK_Mesh* third = arena.at<ZOK_Mesh>(0x0000);
    gfx.addPrimitiveInZList(first, GFX_ITF_MESH, nullptr, 0.f, 0, ObjectRef::InvalidRef);
    gfx.addPrimitiveInZList(far, GFX_ITF_MESH, nullptr, 0.001f, 0, ObjectRef::InvalidRef);
    gfx.addPrimitiveInZList(second, GFX_ITF_MESH, nullptr, 0.f, 0, ObjectRef::InvalidRef);
    gfx.addPrimitiveInZList(third, GFX_ITF_MESH, nullptr, 0.f, 0, ObjectRef::InvalidRef);
    EXPECT_FLOAT_EQ(gfx.getMainZList().getNode(2)->m_depth, 2 * 1e-9f);
    gfx.drawPrimitives();
    // The tie key is a global setting, not part of this adapter. It goes back to Address before
    // the last check so that the other tests keep ordering by address.
    setZListTieKey(ZListTieKey::Address);
    EXPECT_EQ(drawnMeshes(gfx), (std::vector<const void*>{first, second, third, far}));
}

// The first record lies at offset 0x10000, whose low bits are zero, so its depth is exactly 1. A
// later record is dropped only when it is lower than that by no more than 65535e-9: 0.00003 lower
// is inside the window, 0.0001 lower is outside.
TEST(ZList, AfterEffectJustBelowTheFirstIsDropped) {
    Arena arena;
    RecordingGFXAdapter gfx;
    GFX_Zlist& fx = gfx.getAfterFxZList();
    gfx.addPrimitiveInZList(arena.at<AFTERFX>(0x10000), GFX_ITF_AFTERFX, nullptr, 1.f, 0, ObjectRef::InvalidRef);
    struct Case {
        f32 depth;
        bool added;
    };
    const Case cases[] = {
        {1.f - 0.00003f, false}, // first depth within 65535e-9 above it
        {1.f - 0.0001f, true},   // lower by more
        {1.f, true},             // not lower
        {1.5f, true},
    };
    u32 expected = 1;
    // The list is not reset between cases, so the expected count runs on: 1, 2, 3, 4. The records
    // are queued with 1 as the fifth argument, the value that sends a mesh to the internal list
    // further down, yet they still land in the after-effect list.
    for (const Case& c : cases) {
        gfx.addPrimitiveInZList(arena.at<AFTERFX>(0x10040), GFX_ITF_AFTERFX, nullptr, c.depth, 1,
                                ObjectRef::InvalidRef);
        expected += c.added ? 1 : 0;
        EXPECT_EQ(fx.getCount(), expected) << c.depth;
    }
    EXPECT_EQ(gfx.getMainZList().getCount(), 0u); // kind 13 never goes to the main list directly
}

// After-effect records wait in their own list and become main-list nodes when the frame is drawn.
// An RT_Own record gives two nodes, a start at m_startDepth and the effect itself at m_depth; an
// RT_Internal record gives the effect alone, and only while the internal target is in use.
TEST(ZList, AfterEffectModesBecomeMainListNodes) {
    Arena arena;
    RecordingGFXAdapter gfx;
    AFTERFX* own = arena.at<AFTERFX>(0x0000);
    own->m_renderTargetMode = AFTERFX::RT_Own;
    own->m_startDepth = 2.f;
    own->m_depth = 5.f;
    own->m_type = 9;
    own->m_blendMode = GFX_BLEND_ALPHA;
    AFTERFX* internal = arena.at<AFTERFX>(0x10000);
    internal->m_renderTargetMode = AFTERFX::RT_Internal;
    internal->m_depth = 3.f;
    gfx.addPrimitiveInZList(own, GFX_ITF_AFTERFX, nullptr, 0.f, 0, ObjectRef::InvalidRef);
    // Depth 9 is not below the first record's 0, so the drop rule leaves this record in. The
    // depths given here only matter for that rule; the nodes drawn later use the effect's own 2
    // and 5.
    gfx.addPrimitiveInZList(internal, GFX_ITF_AFTERFX, nullptr, 9.f, 0, ObjectRef::InvalidRef);
    gfx.drawPrimitives(); // no one asked for the internal target: the mode-2 record is dropped
    // Kind 9 is the colour screen (its hook before full-screen effects).
    EXPECT_EQ(gfx.ops(), (std::vector<std::string>{"AFTERFX_startRenderTarget", "prepareAfterFx", "hook34",
                                                   "endAfterfx", "SetTextureBind"}));
    EXPECT_FLOAT_EQ(gfx.calls[0].depth, 2.f);
    EXPECT_FLOAT_EQ(gfx.calls[1].depth, 5.f);
    EXPECT_EQ(gfx.calls[1].value, 1u); // kind 9 takes the flag
    EXPECT_EQ(gfx.calls[3].value, u32(GFX_BLEND_ALPHA));
    EXPECT_EQ(gfx.getAfterFxZList().getCount(), 0u);

    gfx.calls.clear();
    // With the flag set, the mesh queued with 1 goes to the internal list, and that list is drawn
    // between prepareInternalRT and endInternalRT before anything of the main list. The effect
    // that reads the target thus comes after its content.
    gfx.setInternalTargetInUse(1);
    ZOK_Mesh* inside = arena.at<ZOK_Mesh>(0x0800);
    gfx.addPrimitiveInZList(inside, GFX_ITF_MESH, nullptr, 1.f, 1, ObjectRef::InvalidRef);
    gfx.addPrimitiveInZList(internal, GFX_ITF_AFTERFX, nullptr, 9.f, 0, ObjectRef::InvalidRef);
    EXPECT_EQ(gfx.getInternalZList().getCount(), 1u);
    gfx.drawPrimitives();
    EXPECT_EQ(gfx.ops(), (std::vector<std::string>{"prepareInternalRT", "setFogColor", "setGlobalColor", "drawMesh",
                                                   "setGlobalColor", "setFogColor", "endInternalRT", "prepareAfterFx",
                                                   "endAfterfx", "SetTextureBind"}));
    // Drawing a main list that has nodes uses up the request, so the flag has to be set again for
    // each frame that needs the target.
    EXPECT_EQ(gfx.isInternalTargetInUse(), 0);

    // An empty main list leaves the flag for the next frame.
    gfx.calls.clear();
    gfx.setInternalTargetInUse(1);
    gfx.drawPrimitives();
    EXPECT_EQ(gfx.ops(), (std::vector<std::string>{"prepareInternalRT", "endInternalRT"}));
    EXPECT_EQ(gfx.isInternalTargetInUse(), 1);
}

// The mesh is queued at depths 1 and 3. Removal marks the first match in queueing order, node 0,
// by changing its kind and leaves the node in place, so the mesh is still drawn once, at depth 3
// after other at 2.
TEST(ZList, RemovalMarksTheFirstNodeInUseOnly) {
    Arena arena;
    RecordingGFXAdapter gfx;
    ZOK_Mesh* twice = arena.at<ZOK_Mesh>(0x0100);
    ZOK_Mesh* other = arena.at<ZOK_Mesh>(0x0200);
    gfx.addPrimitiveInZList(twice, GFX_ITF_MESH, nullptr, 1.f, 0, ObjectRef::InvalidRef);
    gfx.addPrimitiveInZList(other, GFX_ITF_MESH, nullptr, 2.f, 0, ObjectRef::InvalidRef);
    gfx.addPrimitiveInZList(twice, GFX_ITF_MESH, nullptr, 3.f, 0, ObjectRef::InvalidRef);
    gfx.removePrimitiveFromRenderLists(GFX_ITF_MESH, twice);
    EXPECT_EQ(gfx.getMainZList().getNode(0)->m_kind, u32(GFX_ITF_REMOVED));
    gfx.drawPrimitives();
    EXPECT_EQ(drawnMeshes(gfx), (std::vector<const void*>{other, twice}));

    // Next frame: the nodes past the count still hold last frame's kinds
    // and primitives; neither a search nor a removal may see them.
    GFX_Zlist& main = gfx.getMainZList();
    // Adding straight to the list goes round the adapter's routing, which is how a kind-13 node
    // can get into the main list here.
    main.AddPrimitiveInZList(other, GFX_ITF_AFTERFX, nullptr, 1.f, ObjectRef::InvalidRef);
    main.AddPrimitiveInZList(other, GFX_ITF_MESH, nullptr, 1.f, ObjectRef::InvalidRef);
    main.ZList_reset();
    main.AddPrimitiveInZList(other, GFX_ITF_MESH, nullptr, 1.f, ObjectRef::InvalidRef);
    EXPECT_EQ(main.getNode(0)->m_kind, u32(GFX_ITF_MESH));
    EXPECT_EQ(main.ZList_find(GFX_ITF_AFTERFX), nullptr);
    // In the drawn frame, twice was also node 2, and the two adds above rewrote only nodes 0 and
    // 1. A removal that looked past the count of 1 would find it there and return true.
    EXPECT_FALSE(main.removePrimitive(twice));
    // A kind-13 node just below the stale one is still added.
    main.AddPrimitiveInZList(twice, GFX_ITF_AFTERFX, nullptr, 1.f - 0.00001f, ObjectRef::InvalidRef);
    // The new node is 0.00001 below depth 1, well inside the 65535e-9 window. It is added because
    // the live node at depth 1 is a mesh, and the drop rule compares only with a node of kind 13.
    EXPECT_EQ(main.getCount(), 2u);
    main.ZList_reset();
}

// The mesh sits at offset 0, so no bias blurs the depths. They run down from 257 to 1 while the
// owners run up from 1, so one look at a node tells both its place in the queue and its depth.
TEST(ZList, GrowsBy256WithoutLosingNodes) {
    Arena arena;
    GFX_Zlist list;
    EXPECT_EQ(list.getCapacity(), 0u);
    list.ZList_init();
    EXPECT_EQ(list.getCapacity(), 256u);
    ZOK_Mesh* m = arena.at<ZOK_Mesh>(0);
    for (u32 i = 0; i < 257; ++i)
        list.AddPrimitiveInZList(m, GFX_ITF_MESH, nullptr, f32(257 - i), ObjectRef(i + 1));
    EXPECT_EQ(list.getCapacity(), 512u);
    EXPECT_EQ(list.getCount(), 257u);
    // Node 300 is past the count but inside the new block of 256: growing marks fresh nodes as
    // unused instead of leaving their kind undefined.
    EXPECT_EQ(list.getNode(300)->m_kind, u32(GFX_ITF_UNUSED));
    EXPECT_EQ(list.getNode(0)->m_owner.getValue(), 1u);
    list.sort();
    for (u32 i = 0; i < 257; ++i)
        EXPECT_FLOAT_EQ(list.getOrdered(i)->m_depth, f32(i + 1));
    // Sorting arranges getOrdered only; getNode still counts in queueing order. Node 0 has depth
    // 257 and node 1 has 256, so a sorts after b. The comparison takes pointers to node pointers,
    // as the sorted array holds pointers.
    ZList_Node* a = list.getNode(0);
    ZList_Node* b = list.getNode(1);
    EXPECT_EQ(zsorting(&a, &b), 1);
    EXPECT_EQ(zsorting(&b, &a), -1);
    EXPECT_EQ(zsorting(&a, &a), 0);
}

// Depths one apart fix the draw order whatever the low address bits are, which matters for the
// scene, as it comes from the heap and not from the arena.
TEST(ZList, KindsDrawInTheirOwnWay) {
    Arena arena;
    RecordingGFXAdapter gfx;
    std::unique_ptr<AnimMeshScene> ownScene(new AnimMeshScene()); // no mesh: draws nothing
    AnimMeshScene* scene = ownScene.get();
    GFX_3DQUAD* quad = arena.at<GFX_3DQUAD>(0x0100);
    EdgeFluidLevel* fluid = arena.at<EdgeFluidLevel>(0x0200);
    fluid->m_colorFactor = Color(0.f, 1.f, 0.f, 1.f);
    ZOK_Mesh* pt = arena.at<ZOK_Mesh>(0x0400);
    pt->m_vertexKind = ZOK_Mesh::VK_PT2;
    Color* c21 = arena.at<Color>(0x0500);
    *c21 = Color(0.f, 0.f, 1.f, 1.f);
    // A made-up address: it is only carried through to SetTexture and compared there, so no
    // texture has to exist.
    Texture* tex = reinterpret_cast<Texture*>(uPtr(0x1234));
    gfx.addPrimitiveInZList(scene, GFX_ITF_ANIMSCENE, nullptr, 1.f, 0, ObjectRef::InvalidRef);
    gfx.addPrimitiveInZList(quad, GFX_ITF_3DQUAD, tex, 2.f, 0, ObjectRef::InvalidRef);
    gfx.addPrimitiveInZList(fluid, GFX_ITF_FLUID, nullptr, 3.f, 0, ObjectRef::InvalidRef);
    gfx.addPrimitiveInZList(pt, GFX_ITF_MESH, nullptr, 4.f, 0, ObjectRef::InvalidRef);
    gfx.addPrimitiveInZList(c21, GFX_ITF_RESERVED21, nullptr, 5.f, 0, ObjectRef::InvalidRef);
    gfx.addPrimitiveInZList(c21, GFX_LINES, nullptr, 6.f, 0, ObjectRef::InvalidRef); // skipped
    gfx.addPrimitiveInZList(c21, 30, nullptr, 7.f, 0, ObjectRef::InvalidRef);        // skipped
    gfx.drawPrimitives();
    // The scene has no mesh and leaves no call in the recording, so its own counter is the only
    // sign that it was reached.
    EXPECT_EQ(scene->m_drawCount, 1u);
    EXPECT_EQ(gfx.ops(),
              (std::vector<std::string>{"setFogColor", "setGlobalColor", "SetTexture", "draw3DQuad", "SetTextureBind",
                                        "setFogColor",    // 3D quad
                                        "setGlobalColor", // fluid
                                        "setFogColor", "setGlobalColor", "drawMeshPT", "setGlobalColor", "setFogColor",
                                        "setGlobalColor", "draw21", // kind 21
                                        "SetTextureBind"}));
    EXPECT_EQ(gfx.calls[2].ptr, tex);
    // Call 6 is the fluid's global colour and call 12 that of kind 21. The colour is packed with
    // its first component in the top byte: (0, 1, 0, 1) becomes 0x00FF00FF.
    EXPECT_EQ(gfx.calls[6].value, 0x00FF00FFu);
    EXPECT_EQ(gfx.calls[12].value, 0x0000FFFFu);
}

// A font that records where it writes and advances 10 per character.
class RecordingFont : public Font {
public:
    std::vector<f32> xs;
    // The width returned is 10 for the whole call, whatever the text, so the expected positions
    // follow from the call's own x values alone.
    f32 write(u32, f32 x, f32, f32, const String& text, int, u32, int) override {
        xs.push_back(x);
        return 10.f;
    }
};

TEST(ZList, TextCallsChainAndAreFreed) {
    RecordingGFXAdapter gfx;
    FontResource resource{Path("fonts/a.fnt")};
    RecordingFont font;
    resource.setFont(&font);
    // The spy has to be in place before the draw, since the text calls are freed inside it when
    // the list is reset.
    FreeSpy spy;
    // A call with append set starts where the running text ends, plus its own x. The text ends at
    // 5 + 10 = 15 after the first call, so the second writes at 15 + 1 = 16. Its shift of 1 is not
    // carried on: the end moves to 25, and the third writes at 25 + 2 = 27.
    const f32 xs[] = {5.f, 1.f, 2.f};
    const int append[] = {0, 1, 1};
    FontCall* calls[3];
    for (int i = 0; i < 3; ++i) {
        // Allocated through the engine's operator new because the list takes ownership and frees
        // the calls itself; a call on the stack could not be queued this way.
        calls[i] = new (MemoryId::mId_GfxAdapter) FontCall();
        calls[i]->m_font = ResourceID(&resource);
        calls[i]->m_position = Vec3d(xs[i], 0.f, f32(i));
        calls[i]->m_append = append[i];
        gfx.addPrimitiveInZList(calls[i], GFX_ITF_FONT, nullptr, f32(i), 0, ObjectRef::InvalidRef);
    }
    FontCall* removed = new (MemoryId::mId_GfxAdapter) FontCall();
    gfx.addPrimitiveInZList(removed, GFX_ITF_FONT, nullptr, 9.f, 0, ObjectRef::InvalidRef);
    gfx.removePrimitiveFromRenderLists(GFX_ITF_FONT, removed);
    gfx.drawPrimitives();
    // B right after A (5 + 10, shifted by its own 1), C right after B.
    EXPECT_EQ(font.xs, (std::vector<f32>{5.f, 16.f, 27.f}));
    EXPECT_EQ(gfx.ops(), (std::vector<std::string>{"restoreDefaultShader", "restoreDefaultShader",
                                                   "restoreDefaultShader", "SetTextureBind"}));
    for (FontCall* c : calls)
        EXPECT_TRUE(spy.freed(c));
    EXPECT_TRUE(spy.freed(removed)); // removed from the frame, destroyed with the list's reset
}

TEST(ZList, StripsDrawOnlyTrianglesInsideTheirArrays) {
    RecordingGFXAdapter gfx;
    // The bytes stay zero because no vertex is looked at by value. Triangles are recorded as
    // vertex addresses, and v(i) gives the address to compare with.
    u8 vertices[6 * Strip::VertexStride] = {};
    auto v = [&](u32 i) -> const void* { return vertices + i * Strip::VertexStride; };
    struct Case {
        u32 start;
        u32 count;
        u32 vertexCount;
        u32 triangles;
    };
    const Case cases[] = {
        {0, 0, 6, 0},           {0, 1, 6, 0}, {0, 2, 6, 0}, // the old count - 2 wrapped
        {0, 3, 6, 1},                                       // the second triangle would use element 3
        {0, 4, 6, 2},           {0, 5, 6, 3}, {0, 6, 6, 4}, {2, 4, 6, 2}, {0, 6, 4, 2}, // vertices 4 and 5 do not exist
        {0xFFFFFFFEu, 4, 6, 0},                                                         // start + count wraps
    };
    // No index array is set here, so element numbers are vertex numbers. A strip of n elements
    // gives n - 2 triangles; with {0, 6, 4, 2} only (0, 2, 1) and (2, 3, 1) stay inside the four
    // vertices, and the other two are left out one by one.
    for (const Case& c : cases) {
        gfx.triangles.clear();
        Strip s;
        s.m_vertices = vertices;
        s.m_vertexCount = c.vertexCount;
        s.m_start = c.start;
        s.m_count = c.count;
        gfx.drawStrip(s, nullptr);
        EXPECT_EQ(gfx.triangles.size(), c.triangles) << c.start << "+" << c.count;
    }
    gfx.triangles.clear();
    Strip s;
    s.m_vertices = vertices;
    s.m_vertexCount = 6;
    s.m_count = 4;
    gfx.drawStrip(s, nullptr);
    ASSERT_EQ(gfx.triangles.size(), 2u);
    // Both triangles turn the same way: they share the edge between 1 and 2, and one runs it from
    // 2 to 1, the other from 1 to 2.
    EXPECT_EQ(gfx.triangles[0].a, v(0)); // (0, 2, 1)
    EXPECT_EQ(gfx.triangles[0].b, v(2));
    EXPECT_EQ(gfx.triangles[0].c, v(1));
    EXPECT_EQ(gfx.triangles[1].a, v(2)); // (2, 3, 1)
    EXPECT_EQ(gfx.triangles[1].b, v(3));
    EXPECT_EQ(gfx.triangles[1].c, v(1));

    const u16 indices[4] = {5, 4, 9, 3}; // 9 is beyond the vertices
    s.m_indices = indices;
    s.m_indexCount = 4;
    gfx.triangles.clear();
    gfx.drawStrip(s, nullptr);
    EXPECT_TRUE(gfx.triangles.empty()); // both triangles use index 2
    // The first two triangles still meet the index 9 at element 2, and the other two need elements
    // 4 and 5, which the four indices do not have.
    s.m_count = 6;                      // elements past the index array
    s.m_indexCount = 4;
    gfx.drawStrip(s, nullptr);
    EXPECT_TRUE(gfx.triangles.empty());

    // Kinds 4 and 6 through the list.
    Strip list;
    list.m_vertices = vertices;
    list.m_vertexCount = 6;
    list.m_count = 6;
    gfx.triangles.clear();
    // Six elements make 6 / 3 = 2 separate triangles for the first kind and 6 - 2 = 4 joined ones
    // for the second. Only the total is checked, so the order of the two draws does not matter.
    gfx.addPrimitiveInZList(&list, GFX_TRIANGLES, nullptr, 0.f, 0, ObjectRef::InvalidRef);
    gfx.addPrimitiveInZList(&list, GFX_TRIANGLE_FAN, nullptr, 1.f, 0, ObjectRef::InvalidRef);
    gfx.drawPrimitives();
    EXPECT_EQ(gfx.triangles.size(), 2u + 4u);
}

} // namespace
} // namespace ZOK
