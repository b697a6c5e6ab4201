/*
 * Takes a buffer from one of two allocators and remembers which, so the matching free is used
 * later.
 */
#include "soundengine/MemoryBlock.h"

namespace sorn {

MemoryBlock::~MemoryBlock() {
    if (m_owned)
        freeBuffer();
}

bool MemoryBlock::allocateBuffer(u64 size, MemoryType kind, Memory::Type type) {
    if (m_buffer)
        freeBuffer();
    // Set after the old block is freed: freeBuffer needs the old kind to pick the free, then
    // resets it to KindPlain.
    m_memoryType = kind;
    if (kind == KindPlain)
        m_buffer = Memory::malloc(size, type);
    else if (kind == KindMem2Aligned32)
        m_buffer = Memory::mallocMem2Aligned32(size, type);
    if (m_buffer)
        m_size = size;
    m_owned = true;
    return m_buffer != nullptr;
}

void MemoryBlock::freeBuffer() {
    if (m_buffer) {
        if (m_memoryType == KindPlain)
            Memory::free(m_buffer);
        else if (m_memoryType == KindMem2Aligned32)
            Memory::freeMem2Aligned32(m_buffer);
    }
    m_size = 0;
    m_buffer = nullptr;
    m_memoryType = KindPlain;
}

} // namespace sorn
