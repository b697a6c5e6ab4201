#pragma once
// Depth-sorted list of the primitives queued during a frame. Nodes are kept
// in one array that only grows, 256 at a time, so that a frame adds nodes
// without allocating once the peak was reached; sorting moves pointers in
// the order array, never nodes.
#include "core/id/ObjectRef.h"
#include "engine/adapters/GFXTypes.h"

namespace ZOK {

class FontCall;

struct ZList_Node {
    void* m_primitive = nullptr;
    Texture* m_texture = nullptr;
    u32 m_kind = GFX_ITF_UNUSED;
    f32 m_depth = 0.f;
    ObjectRef m_owner;
    // The node holds a text call that the list destroys (kind 15, or a text
    // call removed from the frame).
    u32 m_ownsText = 0;
};

class GFX_Zlist {
public:
    static constexpr u32 GrowStep = 256;
    // Depth added per unit of the low 16 address bits of a primitive.
    static constexpr f32 AddressBias = 0.000000001f;

    GFX_Zlist();
    ~GFX_Zlist();
    GFX_Zlist(const GFX_Zlist&) = delete;
    GFX_Zlist& operator=(const GFX_Zlist&) = delete;

    // First growth (capacity 256).
    void ZList_init();
    // Takes node [count], growing first when full; stores the depth.
    ZList_Node* ZList_AddNode(f32 depth);
    // Queues a primitive at depth plus its address bias; a kind-13 record
    // just below the first queued one is dropped.
    void AddPrimitiveInZList(void* primitive, u32 kind, Texture* texture, f32 depth, ObjectRef owner);
    // The first node in use, in storage order, of that kind; null when none.
    ZList_Node* ZList_find(u32 kind);
    // Marks the first node in use that holds the primitive as removed; false
    // when none does.
    bool removePrimitive(const void* primitive);
    // Empties the list; text calls it still owns are destroyed.
    void ZList_reset();
    // Ascending depth (not stable).
    void sort();
    void ZList_expandsize();

    u32 getCount() const { return m_count; }
    u32 getCapacity() const { return m_capacity; }
    // Entry i of the drawing order.
    ZList_Node* getOrdered(u32 i) const { return m_order[i]; }
    ZList_Node* getNode(u32 i) const { return &m_nodes[i]; }

private:
    ZList_Node* m_nodes;
    ZList_Node** m_order; // memory category 31
    u32 m_count;
    u32 m_growStep;
    u32 m_capacity;
};

// -1 when the first node's depth is smaller, 0 when equal, 1 otherwise.
int zsorting(const void* a, const void* b);

} // namespace ZOK
