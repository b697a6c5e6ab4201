// The vertex and index buffers, the dynamic ring buffer and its frame fence.
#include <new>

#include <sdk/gx/gx.h>

#include "core/Assert.h"
#include "core/memory/Memory.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/GFXAdapterParts.h"

namespace ZOK {

namespace {

// Asks for the renderer at each call, so a buffer keeps no pointer to it; the answer can be null,
// and the buffer methods below test it before use.
GFXAdapter* ringRenderer() { return GFXAdapter::instance(); }

template <class T, class L>
bool ringListHas(const L& list, T* item) {
    // Compares addresses without reading through item, so even a pointer to a deleted buffer can
    // be looked up.
    for (T* p : list)
        if (p == item)
            return true;
    return false;
}

// Swap-with-last removal; false when absent.
template <class T, class L>
bool ringListRemove(L& list, T* item) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == item) {
            // Order is not kept: removing a from [a, b, c] leaves [c, b]. Only the freed slot and
            // the last one change, which cleanEndOfFrame relies on when it walks from the end.
            list[i] = list.back();
            list.pop_back();
            return true;
        }
    }
    return false;
}

} // namespace

// ---- the buffers

void ZOK_VertexBuffer::release() {
    if (m_data)
        if (GFXAdapter* r = ringRenderer())
            r->releaseVertexBuffer(this);
}

void ZOK_VertexBuffer::Lock(void** out) {
    *out = nullptr;
    if (GFXAdapter* r = ringRenderer())
        r->LockVertexBuffer(this, out, 0, m_vertexCount * m_stride, 0);
}

void ZOK_VertexBuffer::Unlock() {
    if (GFXAdapter* r = ringRenderer())
        r->UnlockVertexBuffer(this);
    m_streamedBytes = 0;
}

// The count and type are stored first because the renderer is handed only the object.
void ZOK_IndexBuffer::createIndexBuffer(u32 count, int type) {
    m_indexCount = count;
    m_type = type;
    if (GFXAdapter* r = ringRenderer())
        r->createIndexBuffer(this);
}

void ZOK_IndexBuffer::Lock(void** out) {
    *out = nullptr;
    if (GFXAdapter* r = ringRenderer())
        r->LockIndexBuffer(this, out);
}

void ZOK_IndexBuffer::Unlock() {
    if (GFXAdapter* r = ringRenderer())
        r->UnlockIndexBuffer(this);
}

// ---- the manager

GFXAdapter_VertexBufferManager::GFXAdapter_VertexBufferManager() {
    m_vertexBuffers.reserve(8);
    m_indexBuffers.reserve(8);
    m_deferredVertex.reserve(8);
    m_deferredIndex.reserve(8);
}

GFXAdapter_VertexBufferManager::~GFXAdapter_VertexBufferManager() { deleteDynamicRingVB(); }

// An existing ring answers true without comparing size or align, so the first successful call
// fixes both until deleteDynamicRingVB. A new ring is kept only if the renderer gave it memory,
// which shows in m_data.
bool GFXAdapter_VertexBufferManager::createDynamicRingVB(u32 size, u32 align) {
    if (m_ring)
        return true;
    if (!m_renderer)
        return false;
    ZOK_VertexBuffer* ring = new (MemoryId::mId_VertexBuffer) ZOK_VertexBuffer();
    if (!ring)
        return false;
    ring->m_byteSize = size;
    ring->m_dynamic = 1;
    m_renderer->createVertexBuffer(ring);
    if (!ring->m_data) {
        delete ring;
        return false;
    }
    m_ring = ring;
    // An alignment of 0 becomes 1, since lock and unlock round sizes by dividing by m_align.
    m_align = align ? align : 1;
    DynamicRingVBresetOffsets();
    return true;
}

void* GFXAdapter_VertexBufferManager::deleteDynamicRingVB() {
    if (!m_ring)
        return nullptr;
    if (m_ring->m_data && m_renderer)
        m_renderer->releaseVertexBuffer(m_ring);
    // Memory the renderer would not release yet goes back to the caller.
    void* kept = m_ring->m_data;
    m_ring->m_data = nullptr;
    delete m_ring;
    m_ring = nullptr;
    return kept;
}

void GFXAdapter_VertexBufferManager::DynamicRingVBresetOffsets() {
    m_writePos = 0;
    __atomic_store_n(&m_fence, None, __ATOMIC_RELEASE);
    m_frameMark = None;
}

ZOK_VertexBuffer* GFXAdapter_VertexBufferManager::createVertexBuffer(u32 count, u32 format, u32 stride, int dynamic,
                                                                     u32 usage) {
    ZOK_VertexBuffer* vb = new (MemoryId::mId_VertexBuffer) ZOK_VertexBuffer();
    if (!vb)
        return nullptr;
    vb->m_usage = usage;
    m_vertexBuffers.push_back(vb);
    vb->m_vertexCount = count;
    vb->m_stride = stride;
    vb->m_byteSize = count * stride;
    vb->m_vertexFormat = format;
    vb->m_dynamic = dynamic ? 1 : 0;
    // A dynamic buffer gets no memory here; each lock lends it a slice of the ring instead.
    if (!vb->m_dynamic && vb->m_byteSize && m_renderer)
        m_renderer->createVertexBuffer(vb);
    return vb;
}

// True means the buffer was deleted. If m_data is still set after releaseVertexBuffer, the
// renderer has kept the memory, so the object stays in m_vertexBuffers and waits in the deferred
// list for cleanEndOfFrame to try again.
bool GFXAdapter_VertexBufferManager::tryRemoveVertexBuffer(ZOK_VertexBuffer* vb) {
    if (m_ring && vb->m_data == m_ring->m_data)
        vb->m_data = nullptr; // a dynamic slice: the ring's memory is not this buffer's
    if (vb->m_data && m_renderer)
        m_renderer->releaseVertexBuffer(vb);
    if (vb->m_data) {
        // The processor may still read it: kept until a later sync works.
        if (!ringListHas(m_deferredVertex, vb))
            m_deferredVertex.push_back(vb);
        return false;
    }
    ringListRemove(m_deferredVertex, vb);
    ringListRemove(m_vertexBuffers, vb);
    delete vb;
    return true;
}

void GFXAdapter_VertexBufferManager::removeVertexBuffer(ZOK_VertexBuffer* vb) {
    if (vb && ringListHas(m_vertexBuffers, vb))
        tryRemoveVertexBuffer(vb);
}

ZOK_IndexBuffer* GFXAdapter_VertexBufferManager::createIndexBuffer(u32 count, int type) {
    ZOK_IndexBuffer* ib = new (MemoryId::mId_GfxAdapter) ZOK_IndexBuffer();
    if (!ib)
        return nullptr;
    ib->m_indexCount = count;
    ib->m_type = type;
    if (m_renderer)
        m_renderer->createIndexBuffer(ib);
    m_indexBuffers.push_back(ib);
    return ib;
}

bool GFXAdapter_VertexBufferManager::tryRemoveIndexBuffer(ZOK_IndexBuffer* ib) {
    // Display lists recorded from these indices go first.
    if (m_renderer)
        m_renderer->ForceDeprecatedDL(ib);
    if (ib->m_data && m_renderer)
        m_renderer->releaseIndexBuffer(ib);
    if (ib->m_data) {
        if (!ringListHas(m_deferredIndex, ib))
            m_deferredIndex.push_back(ib);
        return false;
    }
    ringListRemove(m_deferredIndex, ib);
    ringListRemove(m_indexBuffers, ib);
    delete ib;
    return true;
}

void GFXAdapter_VertexBufferManager::removeIndexBuffer(ZOK_IndexBuffer* ib) {
    if (ib && ringListHas(m_indexBuffers, ib))
        tryRemoveIndexBuffer(ib);
}

int GFXAdapter_VertexBufferManager::LockVertexBuffer(ZOK_VertexBuffer* vb, void** out) {
    *out = nullptr;
    if (!vb)
        return 0;
    if (vb->m_dynamic)
        return LockDynamicRingVB(vb->m_vertexCount * vb->m_stride, vb, out);
    if (m_renderer)
        m_renderer->LockVertexBuffer(vb, out, 0, vb->m_vertexCount * vb->m_stride, 0);
    return *out ? 1 : 0;
}

void GFXAdapter_VertexBufferManager::UnlockVertexBuffer(ZOK_VertexBuffer* vb) {
    if (!vb)
        return;
    if (vb->m_dynamic) {
        UnlockDynamicRingVB(vb);
        return;
    }
    if (m_renderer)
        m_renderer->UnlockVertexBuffer(vb);
    vb->m_streamedBytes = 0;
}

// Like UnlockVertexBuffer, but returns the unwritten tail of a dynamic slice to the ring. The
// slice must be the latest one locked: the write position is shared, and stepping it back after
// another lock would hand out part of that other slice again.
void GFXAdapter_VertexBufferManager::UnlockVertexBufferUsage(ZOK_VertexBuffer* vb, u32 used) {
    if (!vb)
        return;
    if (!vb->m_dynamic) {
        if (m_renderer)
            m_renderer->UnlockVertexBuffer(vb);
        vb->m_streamedBytes = 0;
        return;
    }
    const u32 locked = vb->m_lockedSize;
    if (used > locked)
        used = locked; // more than the slice: the write position never goes below it
    u32 giveBack;
    if (used == 0) {
        vb->m_streamed = 1; // nothing written, nothing to flush
        giveBack = locked;
    } else {
        // Whole alignment units are kept: with m_align 32, 256 bytes locked and 100 used, 128 stay
        // and 128 go back, so a write position of 512 returns to 384.
        const u32 usedAligned = (used + m_align - 1) / m_align * m_align;
        giveBack = usedAligned < locked ? locked - usedAligned : 0;
    }
    m_writePos = giveBack <= m_writePos ? m_writePos - giveBack : 0;
    UnlockDynamicRingVB(vb);
}

// Success lifts the fence, which opens the whole ring for writing; failure leaves fence and mark
// as they were, and the lock that asked is refused. m_syncs counts both outcomes.
bool GFXAdapter_VertexBufferManager::DynamicRingVBsyncGPU() {
    ++m_syncs;
    if (!m_renderer || !m_renderer->syncGPU())
        return false;
    __atomic_store_n(&m_fence, None, __ATOMIC_RELEASE);
    m_frameMark = None;
    return true;
}

// Reserves the next aligned slice. The fence is the mark of the last frame reported drawn, so
// bytes from there up to the write position, going round the end, may still be read. The three
// branches below are the write position behind the fence, ahead of it, and level with it.
int GFXAdapter_VertexBufferManager::LockDynamicRingVB(u32 size, ZOK_VertexBuffer* vb, void** out) {
    *out = nullptr;
    const u32 ringSize = m_ring ? m_ring->m_byteSize : 0;
    // A slice larger than the ring (sizes come from data) would be written
    // past it.
    const u64 aligned = (u64(size) + m_align - 1) / m_align * m_align;
    if (!vb || !m_ring || !m_ring->m_data || aligned > ringSize) {
        ++m_refusedLocks;
        return 0;
    }
    // The narrowing loses nothing, as aligned is at most ringSize here. The 64-bit sum matters:
    // with m_align 32, a size of 0xFFFFFFF0 would round to 0 in 32 bits and pass the test above.
    const u32 a = u32(aligned);
    const u32 fence = __atomic_load_n(&m_fence, __ATOMIC_ACQUIRE);
    bool ok = true;
    if (m_writePos < fence) {
        // Reaching the fence exactly also counts as a collision: at write position 128 with fence
        // 255, a slice of 128 needs a sync because only 127 bytes lie between.
        if (fence - m_writePos <= a)
            ok = DynamicRingVBsyncGPU();
        if (ok && m_writePos + a > ringSize)
            m_writePos = 0;
    } else if (m_writePos > fence) {
        if (m_writePos + a > ringSize) {
            m_writePos = 0;
            // After the wrap the slice covers 0 to a, so it must end below the fence or wait for a
            // sync.
            if (a >= fence)
                ok = DynamicRingVBsyncGPU();
        }
    } else {
        // Level positions leave no known free space between them, so the lock syncs first.
        ok = DynamicRingVBsyncGPU();
        if (ok && m_writePos + a > ringSize)
            m_writePos = 0;
    }
    if (!ok) {
        ++m_refusedLocks;
        return 0;
    }
    void* p = nullptr;
    m_renderer->LockVertexBuffer(m_ring, &p, m_writePos, a, 2);
    // The write position moves only after this test, so a lock the renderer turns down uses up no
    // space.
    if (!p) {
        ++m_refusedLocks;
        return 0;
    }
    // This is the ring's base, not the slice's start; m_lockedOffset holds the distance, and
    // tryRemoveVertexBuffer recognises a slice by this shared pointer.
    vb->m_data = m_ring->m_data;
    vb->m_lockedOffset = m_writePos;
    vb->m_lockedSize = a;
    m_writePos += a;
    // From here writes through the gather pipe land in the slice instead of the graphics
    // processor, until UnlockDynamicRingVB restores the pipe. Each successful lock therefore needs
    // its unlock before further drawing commands.
    GXRedirectWriteGatherPipe(p);
    *out = p;
    return 1;
}

void GFXAdapter_VertexBufferManager::UnlockDynamicRingVB(ZOK_VertexBuffer* vb) {
    if (!vb || !m_ring)
        return;
    m_ring->m_streamed = vb->m_streamed;
    if (vb->m_streamedBytes) {
        m_ring->m_streamed = 1;
        // The stream is padded with zero words to a 32-byte boundary, inside
        // the slice.
        u8* base = static_cast<u8*>(m_ring->m_data) + vb->m_lockedOffset;
        u32 n = vb->m_streamedBytes;
        // 40 streamed bytes grow to 64 with six zero words; in a slice of only 48 bytes the
        // padding stops at 48.
        while ((n & 31u) && n + 4 <= vb->m_lockedSize) {
            const u32 zero = 0;
            __builtin_memcpy(base + n, &zero, 4);
            n += 4;
        }
        vb->m_lockedSize = 0;
    }
    // The pipe is restored before the renderer unlocks the ring, so commands issued from then on
    // no longer go into the slice.
    GXRestoreWriteGatherPipe();
    vb->m_streamedBytes = 0;
    if (m_renderer)
        m_renderer->UnlockVertexBuffer(m_ring);
    m_ring->m_streamedBytes = 0;
    vb->m_lockedSize = 0;
}

void GFXAdapter_VertexBufferManager::DynamicRingVBendFrame() {
    // With a write position of 256 the mark is 255. Once that becomes the fence, the write
    // position is ahead of it rather than level, and the next lock needs no sync just because the
    // ring has drained.
    m_frameMark = m_writePos - 1; // none when nothing was ever written
    __atomic_store_n(&m_framesEnded, __atomic_load_n(&m_framesEnded, __ATOMIC_RELAXED) + 1, __ATOMIC_RELEASE);
}

// Takes the mark of the frame that was drawn, as m_frameMark may already belong to a later one.
// The release store pairs with the acquire load in LockDynamicRingVB.
void GFXAdapter_VertexBufferManager::DynamicRingVBendDraw(u32 frameMark) {
    __atomic_store_n(&m_fence, frameMark, __ATOMIC_RELEASE);
    // A separate load and store, not one atomic increment, so the count holds only while a single
    // thread writes it.
    __atomic_store_n(&m_framesDrawn, __atomic_load_n(&m_framesDrawn, __ATOMIC_RELAXED) + 1, __ATOMIC_RELEASE);
}

void GFXAdapter_VertexBufferManager::cleanEndOfFrame() {
    // Walking down suits the swap-with-last removal: the entry moved into slot i comes from the
    // end and was already tried. A buffer still in use stays listed for the next call.
    for (size_t i = m_deferredVertex.size(); i-- > 0;) {
        if (i >= m_deferredVertex.size())
            continue;
        ZOK_VertexBuffer* vb = m_deferredVertex[i];
        // Only the address is compared, so an entry whose buffer has left the main list is dropped
        // without being read.
        if (ringListHas(m_vertexBuffers, vb))
            tryRemoveVertexBuffer(vb);
        else
            ringListRemove(m_deferredVertex, vb);
    }
    for (size_t i = m_deferredIndex.size(); i-- > 0;) {
        if (i >= m_deferredIndex.size())
            continue;
        ZOK_IndexBuffer* ib = m_deferredIndex[i];
        if (ringListHas(m_indexBuffers, ib))
            tryRemoveIndexBuffer(ib);
        else
            ringListRemove(m_deferredIndex, ib);
    }
}

} // namespace ZOK
