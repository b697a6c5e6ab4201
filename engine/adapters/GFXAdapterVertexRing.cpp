// The dynamic ring buffer's memory and its frame fence.
#include "core/Assert.h"
#include "core/memory/Memory.h"
#include "engine/adapters/GFXAdapterParts.h"

namespace ZOK {

bool GFXAdapter_VertexBufferManager::createDynamicRingVB(u32 size, u32 align) {
    if (m_ringData)
        return true;
    m_ringData = Memory::alignedMallocCategory(size, align, MemoryId::mId_VertexBuffer);
    if (!m_ringData)
        return false;
    m_ringSize = size;
    m_ringWrite = 0;
    __atomic_store_n(&m_ringFreeEnd, 0u, __ATOMIC_RELEASE);
    return true;
}

void GFXAdapter_VertexBufferManager::destroyDynamicRingVB() {
    Memory::alignedFree(m_ringData);
    m_ringData = nullptr;
    m_ringSize = 0;
    m_ringWrite = 0;
}

void GFXAdapter_VertexBufferManager::DynamicRingVBendFrame() {
    const u32 ended = __atomic_load_n(&m_framesEnded, __ATOMIC_RELAXED);
    const u32 drawn = __atomic_load_n(&m_framesDrawn, __ATOMIC_ACQUIRE);
    // The renderer never lets more frames wait than the fence holds.
    ZOK_ASSERT_MSG(ended - drawn < RingFenceCapacity, "dynamic ring fence full");
    m_fence[ended % RingFenceCapacity] = m_ringWrite;
    __atomic_store_n(&m_framesEnded, ended + 1, __ATOMIC_RELEASE);
}

void GFXAdapter_VertexBufferManager::DynamicRingVBendDraw() {
    const u32 drawn = __atomic_load_n(&m_framesDrawn, __ATOMIC_RELAXED);
    const u32 ended = __atomic_load_n(&m_framesEnded, __ATOMIC_ACQUIRE);
    ZOK_ASSERT_MSG(drawn != ended, "dynamic ring: a frame drawn that was never ended");
    if (drawn == ended)
        return;
    __atomic_store_n(&m_ringFreeEnd, m_fence[drawn % RingFenceCapacity], __ATOMIC_RELEASE);
    __atomic_store_n(&m_framesDrawn, drawn + 1, __ATOMIC_RELEASE);
}

} // namespace ZOK
