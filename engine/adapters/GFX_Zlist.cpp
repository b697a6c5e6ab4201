/*
 * Collects a frame's primitives as nodes with a depth key, then sorts an array of pointers to them
 * for drawing. Adding fills the node at the current count, and a primitive taken out is only
 * marked, so storage stays dense until the reset. The reset destroys the text calls the nodes own
 * and sets the count to zero, keeping both arrays for the next frame. Sorting comes after the last
 * addition, because growth rebuilds the pointer array in storage order.
 */
#include "engine/adapters/GFX_Zlist.h"
#include "engine/adapters/GFX_ZlistTies.h"

#include <algorithm>

#include "core/memory/Memory.h"
#include "engine/display/FontCall.h"

namespace ZOK {

namespace {
ZListTieKey s_tieKey = ZListTieKey::Address;
} // namespace

void setZListTieKey(ZListTieKey key) { s_tieKey = key; }
ZListTieKey getZListTieKey() { return s_tieKey; }

GFX_Zlist::GFX_Zlist() : m_nodes(nullptr), m_order(nullptr), m_count(0), m_growStep(GrowStep), m_capacity(0) {}

GFX_Zlist::~GFX_Zlist() {
    // Must precede the frees, since the owned text calls are reached through the nodes.
    ZList_reset();
    Memory::free(m_nodes);
    Memory::free(m_order);
}

void GFX_Zlist::ZList_init() {
    if (m_capacity == 0)
        ZList_expandsize();
}

// Moves the nodes to new memory, so a ZList_Node pointer obtained earlier is invalid afterwards.
void GFX_Zlist::ZList_expandsize() {
    const u32 capacity = m_capacity + m_growStep;
    ZList_Node* nodes =
        static_cast<ZList_Node*>(Memory::mallocCategory(sizeof(ZList_Node) * capacity, MemoryId::mId_GfxAdapter));
    ZList_Node** order =
        static_cast<ZList_Node**>(Memory::mallocCategory(sizeof(ZList_Node*) * capacity, MemoryId::mId_GfxAdapter));
    for (u32 i = 0; i < capacity; ++i) {
        new (&nodes[i]) ZList_Node(i < m_capacity ? m_nodes[i] : ZList_Node());
        order[i] = &nodes[i];
    }
    Memory::free(m_nodes);
    Memory::free(m_order);
    m_nodes = nodes;
    m_order = order;
    m_capacity = capacity;
}

ZList_Node* GFX_Zlist::ZList_AddNode(f32 depth) {
    if (m_capacity < m_count + 1)
        ZList_expandsize();
    ZList_Node* node = &m_nodes[m_count];
    // Rewritten at each addition because the previous frame's sort left this array permuted.
    m_order[m_count] = node;
    // A NaN key would break the sort's ordering; it sorts as depth 0.
    node->m_depth = depth == depth ? depth : 0.f;
    ++m_count;
    return node;
}

void GFX_Zlist::AddPrimitiveInZList(void* primitive, u32 kind, Texture* texture, f32 depth, ObjectRef owner) {
    // The stored depth includes its bias, hence the window of about 0.0000655: with the first
    // record at 1.00003, a new one at 1.0 is dropped, while one at 0.9999 is queued.
    if (kind == GFX_ITF_AFTERFX) {
        if (const ZList_Node* first = ZList_find(GFX_ITF_AFTERFX)) {
            const f32 d = first->m_depth;
            if (depth < d && d < depth + 65535.f * AddressBias)
                return;
        }
    }
    // A low part of 4096 adds 0.000004096 to the depth.
    const u32 low = s_tieKey == ZListTieKey::QueueOrder ? (m_count & 0xFFFFu) : u32(uPtr(primitive) & 0xFFFFu);
    ZList_Node* node = ZList_AddNode(depth + AddressBias * f32(low));
    node->m_primitive = primitive;
    node->m_kind = kind;
    node->m_texture = texture;
    node->m_owner = owner;
    // Kept apart from the kind, which removePrimitive overwrites; ZList_reset still knows that it
    // must delete the text call.
    node->m_ownsText = kind == GFX_ITF_FONT ? 1u : 0u;
}

ZList_Node* GFX_Zlist::ZList_find(u32 kind) {
    for (u32 i = 0; i < m_count; ++i)
        if (m_nodes[i].m_kind == kind)
            return &m_nodes[i];
    return nullptr;
}

bool GFX_Zlist::removePrimitive(const void* primitive) {
    for (u32 i = 0; i < m_count; ++i) {
        if (m_nodes[i].m_primitive == primitive) {
            m_nodes[i].m_kind = GFX_ITF_REMOVED;
            return true;
        }
    }
    return false;
}

void GFX_Zlist::ZList_reset() {
    // A text call taken out of the frame (or never drawn) would otherwise
    // be lost with its node.
    for (u32 i = 0; i < m_count; ++i) {
        ZList_Node& node = m_nodes[i];
        if (node.m_ownsText && node.m_primitive) {
            delete static_cast<FontCall*>(node.m_primitive);
            node.m_primitive = nullptr;
        }
        node.m_ownsText = 0;
    }
    m_count = 0;
}

// The arguments point to entries of the order array, thus to node pointers, not to nodes.
int zsorting(const void* a, const void* b) {
    const f32 da = (*static_cast<ZList_Node* const*>(a))->m_depth;
    const f32 db = (*static_cast<ZList_Node* const*>(b))->m_depth;
    return da < db ? -1 : (da == db ? 0 : 1);
}

void GFX_Zlist::sort() {
    // Same order as a quicksort with zsorting; the comparison is inlined.
    std::sort(m_order, m_order + m_count,
              [](const ZList_Node* a, const ZList_Node* b) { return a->m_depth < b->m_depth; });
}

} // namespace ZOK
