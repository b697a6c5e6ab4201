#pragma once
// The engine's allocator for the sound engine: its memory types map to the
// engine's memory categories (3 sample data -> 20, 1 streaming buffers ->
// 57, anything else -> 58), and its MEM2 blocks are 32-byte aligned blocks
// allocated with the thread's placement forced to MEM2, so that the audio
// hardware reaches them through their physical address. Without a memory
// manager that owns MEM2 (host tests, the C-library switch) the MEM2 blocks
// come from the sound engine's host pool. A block without a physical
// address is refused.
//
// Any thread (the memory manager locks).
#include "core/TemplateSingleton.h"
#include "core/memory/MemoryId.h"
#include "soundengine/SornMemory.h"

namespace ZOK {

class SornAllocator : public sorn::Allocator, public TemplateSingleton<SornAllocator> {
public:
    SornAllocator() { setInstance(this); }
    ~SornAllocator() override { clearInstance(this); }

    static MemoryId::ZOK_ALLOCATOR_IDS getCategory(sorn::Memory::Type type);

    void* malloc(u64 size, sorn::Memory::Type type) override;
    void free(void* p) override;
    void* mallocMem2Aligned32(u64 size, sorn::Memory::Type type) override;
    void freeMem2Aligned32(void* p) override { freeAligned(p); }
    u64 getUsedSize() override { return 0; }
    void memcpy(void* dst, const void* src, u64 size) override;
    void memZero(void* dst, u64 size) override;

    void* mallocAligned(u64 size, u64 alignment, sorn::Memory::Type type);
    void freeAligned(void* p);
};

} // namespace ZOK
