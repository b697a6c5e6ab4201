#pragma once
// A buffer of the sound engine: a plain block or a 32-byte-aligned MEM2 block,
// taken through sorn::Memory and given back with the matching free.
#include "core/types.h"
#include "soundengine/SornMemory.h"

namespace sorn {

class MemoryBlock {
public:
    enum MemoryType : u32 {
        KindPlain = 1,        // Memory::malloc
        KindMem2Aligned32 = 4 // Memory::mallocMem2Aligned32
    };

    MemoryBlock() {}
    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;
    // Frees the block when it owns one.
    virtual ~MemoryBlock();

    // Records the kind and allocates a block of that kind (any other kind
    // allocates nothing); the size is recorded when a block came. The block
    // is owned from then on, whatever came. A block held before is freed
    // first. True when a block came.
    bool allocateBuffer(u64 size, MemoryType kind, Memory::Type type);
    // Gives the block back with the free of its kind; empty again, kind 1.
    void freeBuffer();

    void* getBuffer() const { return m_buffer; }
    u64 getSize() const { return m_size; }
    MemoryType getMemoryType() const { return m_memoryType; }
    bool isOwned() const { return m_owned; }

private:
    u64 m_size = 0;           // bytes, 0 when empty
    void* m_buffer = nullptr; // null when empty
    MemoryType m_memoryType = KindPlain;
    bool m_owned = false;
};

} // namespace sorn
