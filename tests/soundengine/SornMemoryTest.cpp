// The sound engine's memory: calls through an installed allocator, the
// default allocator before init and after uninit, memory blocks of each
// kind, and the byte swap.
#include <gtest/gtest.h>
#include <sdk/os/OS.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "soundengine/MemoryBlock.h"
#include "soundengine/SornMemory.h"

namespace sorn_memory_test {

using sorn::Memory;
using sorn::MemoryBlock;

// Serves from the C library and writes down every call with what it was
// given.
class RecordingAllocator : public sorn::Allocator {
public:
    // One recorded call. Fields that an operation does not have stay 0 or null, so a free carries
    // only its pointer; for the copy and the clear, p is the destination.
    struct Call {
        std::string op;
        u64 size;
        u32 type;
        void* p;
    };

    void* malloc(u64 size, Memory::Type type) override { return take("malloc", size, type, 16); }
    void free(void* p) override { give("free", p); }
    void* mallocMem2Aligned32(u64 size, Memory::Type type) override {
        return take("mallocMem2Aligned32", size, type, 32);
    }
    void freeMem2Aligned32(void* p) override { give("freeMem2Aligned32", p); }
    // A fixed number that has nothing to do with the blocks served, so seeing it again shows that
    // the answer came from this allocator.
    u64 getUsedSize() override {
        calls.push_back({"getUsedSize", 0, 0, nullptr});
        return 12345;
    }
    void memcpy(void* dst, const void* src, u64 size) override {
        // The leading :: on the call below picks the C library's function; without it the member
        // would call itself.
        calls.push_back({"memcpy", size, 0, dst});
        ::memcpy(dst, src, size_t(size));
    }
    void memZero(void* dst, u64 size) override {
        calls.push_back({"memZero", size, 0, dst});
        ::memset(dst, 0, size_t(size));
    }

    std::vector<Call> calls;

private:
    void* take(const char* op, u64 size, Memory::Type type, u64 align) {
        // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100
        // becomes 112 for 16, and 5000 becomes 5024 for 32. The record keeps the size that was
        // asked for.
        void* p = ::aligned_alloc(size_t(align), size_t((size + align - 1) & ~(align - 1)));
        calls.push_back({op, size, type, p});
        return p;
    }
    void give(const char* op, void* p) {
        calls.push_back({op, 0, 0, p});
        ::free(p);
    }
};

class SornMemoryTest : public ::testing::Test {
protected:
    // The installed allocator is a global pointer to the recorder, a member of the fixture.
    // Uninstalling it here, before the members are destroyed, keeps the pointer from outliving it.
    void TearDown() override { Memory::uninit(); }
    RecordingAllocator recorder;
};

TEST_F(SornMemoryTest, CallsGoToTheInstalledAllocatorWithTheirSizesAndTypes) {
    Memory::init(&recorder);
    EXPECT_EQ(Memory::getInstalled(), &recorder);
    // The count is global, so the test compares with its value at the start and does not expect 0.
    const u32 blocks = Memory::getMem2BlockCount();
    void* plain = Memory::malloc(100, Memory::TypeObject);
    void* stream = Memory::malloc(36608 * 2, Memory::TypeStreamBuffer);
    void* samples = Memory::mallocMem2Aligned32(5000, Memory::TypeSampleData);
    // Only the MEM2 call raises this count; the two plain blocks before it do not.
    EXPECT_EQ(Memory::getMem2BlockCount(), blocks + 1);
    u8 bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    Memory::memcpy(plain, bytes, 8);
    Memory::memZero(plain, 4);
    EXPECT_EQ(Memory::getUsedSize(), 12345u);
    Memory::free(plain);
    Memory::free(stream);
    Memory::freeMem2Aligned32(samples);
    EXPECT_EQ(Memory::getMem2BlockCount(), blocks);

    // The types appear as numbers: 0 for objects, 1 for stream buffers and 3 for sample data.
    // 73216 is 36608 * 2.
    const std::vector<RecordingAllocator::Call> want = {
        {"malloc", 100, 0, plain}, {"malloc", 73216, 1, stream}, {"mallocMem2Aligned32", 5000, 3, samples},
        {"memcpy", 8, 0, plain},   {"memZero", 4, 0, plain},     {"getUsedSize", 0, 0, nullptr},
        {"free", 0, 0, plain},     {"free", 0, 0, stream},       {"freeMem2Aligned32", 0, 0, samples},
    };
    // Equal lengths also mean that Memory adds no calls of its own, and they keep the indexing
    // below in range.
    ASSERT_EQ(recorder.calls.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(recorder.calls[i].op, want[i].op) << i;
        EXPECT_EQ(recorder.calls[i].size, want[i].size) << want[i].op;
        EXPECT_EQ(recorder.calls[i].type, want[i].type) << want[i].op;
        EXPECT_EQ(recorder.calls[i].p, want[i].p) << want[i].op;
    }
}

// Before init and after uninit nothing reaches through a null allocator:
// the default serves, with its MEM2 blocks where the hardware reaches them.
TEST_F(SornMemoryTest, WithoutAnInstalledAllocatorTheDefaultServes) {
    // Both rounds expect the same. The second installs the recorder and removes it again, so it
    // would show an allocator that was still in use after uninit.
    for (bool afterUninit : {false, true}) {
        SCOPED_TRACE(afterUninit ? "after uninit" : "before init");
        if (afterUninit) {
            Memory::init(&recorder);
            Memory::uninit();
        }
        EXPECT_EQ(Memory::getInstalled(), nullptr);
        const u32 blocks = Memory::getMem2BlockCount();
        void* plain = Memory::malloc(64, Memory::TypeObject);
        void* samples = Memory::mallocMem2Aligned32(100, Memory::TypeSampleData);
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(samples, nullptr);
        EXPECT_EQ(uPtr(samples) % 32, 0u);
        EXPECT_NE(OSCachedToPhysical(samples), 0u);
        EXPECT_EQ(Memory::getMem2BlockCount(), blocks + 1);
        // Nothing of size 0.
        EXPECT_EQ(Memory::malloc(0, Memory::TypeObject), nullptr);
        EXPECT_EQ(Memory::mallocMem2Aligned32(0, Memory::TypeSampleData), nullptr);
        const u8 bytes[4] = {9, 8, 7, 6};
        Memory::memcpy(samples, bytes, 4);
        EXPECT_EQ(static_cast<u8*>(samples)[3], 6);
        Memory::memZero(samples, 100);
        EXPECT_EQ(static_cast<u8*>(samples)[3], 0);
        // The default allocator does not report what it has handed out: two blocks are alive here
        // and the answer is 0.
        EXPECT_EQ(Memory::getUsedSize(), 0u);
        Memory::free(plain);
        Memory::freeMem2Aligned32(samples);
        EXPECT_EQ(Memory::getMem2BlockCount(), blocks);
        // Neither the installing and removing nor the calls after it reached the recorder.
        EXPECT_TRUE(recorder.calls.empty());
    }
}

TEST_F(SornMemoryTest, MemoryBlocksAllocateByKindAndFreeWithTheMatchingCall) {
    Memory::init(&recorder);
    struct Case {
        const char* name;
        MemoryBlock::MemoryType kind;
        const char* alloc; // the allocator's call, null for none
        const char* free;
    };
    // The calls named here must come in pairs, since a block from one allocation call has to go
    // back through its own counterpart. A kind outside the two known ones allocates nothing.
    const Case cases[] = {
        {"plain", MemoryBlock::KindPlain, "malloc", "free"},
        {"MEM2", MemoryBlock::KindMem2Aligned32, "mallocMem2Aligned32", "freeMem2Aligned32"},
        {"another kind", MemoryBlock::MemoryType(2), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        {
            MemoryBlock block;
            EXPECT_FALSE(block.isOwned());
            EXPECT_EQ(block.getMemoryType(), MemoryBlock::KindPlain);
            EXPECT_EQ(block.allocateBuffer(256, c.kind, Memory::TypeSampleData), c.alloc != nullptr);
            // Owned in every case, even with nothing allocated.
            EXPECT_TRUE(block.isOwned());
            // The kind asked for is stored even when the allocation is refused, while the size
            // stays 0.
            EXPECT_EQ(block.getMemoryType(), c.kind);
            EXPECT_EQ(block.getSize(), c.alloc ? 256u : 0u);
            EXPECT_EQ(block.getBuffer() != nullptr, c.alloc != nullptr);
            if (c.alloc) {
                ASSERT_EQ(recorder.calls.size(), 1u);
                EXPECT_EQ(recorder.calls[0].op, c.alloc);
                EXPECT_EQ(recorder.calls[0].type, u32(Memory::TypeSampleData));
            } else {
                EXPECT_TRUE(recorder.calls.empty());
            }
        } // the destructor frees
        if (c.free) {
            // Exactly one allocation and one free, for the same pointer: the destructor neither
            // leaks the buffer nor frees it twice.
            ASSERT_EQ(recorder.calls.size(), 2u);
            EXPECT_EQ(recorder.calls[1].op, c.free);
            EXPECT_EQ(recorder.calls[1].p, recorder.calls[0].p);
        } else {
            // Being owned is not enough to cause a free: with no buffer the destructor makes no
            // call.
            EXPECT_TRUE(recorder.calls.empty());
        }
    }
}

TEST_F(SornMemoryTest, FreeBufferEmptiesTheBlockAndAReallocationFreesTheOldOne) {
    Memory::init(&recorder);
    MemoryBlock block;
    ASSERT_TRUE(block.allocateBuffer(64, MemoryBlock::KindMem2Aligned32, Memory::TypeSampleData));
    void* first = block.getBuffer();
    // A second allocation gives the first block back.
    ASSERT_TRUE(block.allocateBuffer(32, MemoryBlock::KindPlain, Memory::TypeObject));
    // The calls are the first allocation, its release and the new allocation, in that order. The
    // release goes by the old kind, MEM2, although the new block is plain.
    ASSERT_EQ(recorder.calls.size(), 3u);
    EXPECT_EQ(recorder.calls[1].op, "freeMem2Aligned32");
    EXPECT_EQ(recorder.calls[1].p, first);
    // Freeing by hand leaves an empty block: null buffer, size 0 and the plain kind.
    block.freeBuffer();
    EXPECT_EQ(recorder.calls.back().op, "free");
    EXPECT_EQ(block.getBuffer(), nullptr);
    EXPECT_EQ(block.getSize(), 0u);
    EXPECT_EQ(block.getMemoryType(), MemoryBlock::KindPlain);
}

TEST_F(SornMemoryTest, EndianSwapReversesTheFourBytes) {
    struct Case {
        u32 in, out;
    };
    // Bytes change places while the bits within each keep their order: 0x80000001 becomes
    // 0x01000080. The swap works in place, and a second one restores the value.
    const Case cases[] = {{0x11223344u, 0x44332211u}, {0x000000FFu, 0xFF000000u}, {0x80000001u, 0x01000080u}, {0, 0}};
    for (const Case& c : cases) {
        u32 v = c.in;
        Memory::endianSwap(v);
        EXPECT_EQ(v, c.out) << std::hex << c.in;
        Memory::endianSwap(v);
        EXPECT_EQ(v, c.in);
    }
}

} // namespace sorn_memory_test
