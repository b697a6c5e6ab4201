// The vertex-buffer manager: ring locks against the fence, partial unlocks,
// frame marks, refused locks, buffer removal and deferred releases.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/memory/Memory.h"
#include "engine/adapters/GFXAdapter.h"

namespace ZOK {
namespace {

// A renderer whose buffer memory is plain heap and whose processor sync
// answers what the test says.
class RingTestRenderer : public GFXAdapter {
public:
    bool syncAnswer = true;
    int syncs = 0;
    int flushes = 0;

    bool syncGPU() override {
        ++syncs;
        return syncAnswer;
    }
    void createVertexBuffer(ZOK_VertexBuffer* vb) override { vb->m_data = std::calloc(1, vb->m_byteSize); }
    void releaseVertexBuffer(ZOK_VertexBuffer* vb) override {
        if (!syncGPU())
            return;
        std::free(vb->m_data);
        vb->m_data = nullptr;
    }
    void LockVertexBuffer(ZOK_VertexBuffer* vb, void** out, u32 offset, u32 size, u32) override {
        *out = static_cast<u8*>(vb->m_data) + offset;
        vb->m_lockedOffset = offset;
        vb->m_lockedSize = size;
    }
    void UnlockVertexBuffer(ZOK_VertexBuffer* vb) override {
        if (!vb->m_streamed)
            ++flushes;
        vb->m_lockedSize = 0;
    }
    void createIndexBuffer(ZOK_IndexBuffer* ib) override { ib->m_data = std::calloc(ib->m_indexCount, 2); }
    void releaseIndexBuffer(ZOK_IndexBuffer* ib) override {
        if (!syncGPU())
            return;
        std::free(ib->m_data);
        ib->m_data = nullptr;
    }
};

struct AllocCounter {
    static inline int count = 0;
    static inline Memory::MallocCategoryFunction prevMalloc = nullptr;
    static inline Memory::AlignedMallocCategoryFunction prevAligned = nullptr;
    static void* malloc(unsigned long size, MemoryId::ZOK_ALLOCATOR_IDS c) {
        ++count;
        return prevMalloc(size, c);
    }
    static void* aligned(unsigned long size, unsigned long align, MemoryId::ZOK_ALLOCATOR_IDS c) {
        ++count;
        return prevAligned(size, align, c);
    }
    AllocCounter() {
        count = 0;
        prevMalloc = Memory::m_mallocCategoryFunction;
        prevAligned = Memory::m_alignedMallocCategoryFunction;
        Memory::m_mallocCategoryFunction = &malloc;
        Memory::m_alignedMallocCategoryFunction = &aligned;
    }
    ~AllocCounter() {
        Memory::m_mallocCategoryFunction = prevMalloc;
        Memory::m_alignedMallocCategoryFunction = prevAligned;
    }
};

constexpr u32 Ring = 1024;
constexpr u32 N = GFXAdapter_VertexBufferManager::None;

class RingFixture : public ::testing::Test {
protected:
    RingTestRenderer gfx;
    GFXAdapter_VertexBufferManager& m = gfx.getVertexBufferManager();
    ZOK_VertexBuffer* vb = nullptr;

    void SetUp() override {
        ASSERT_TRUE(m.createDynamicRingVB(Ring, 32));
        vb = m.createVertexBuffer(0, 7, 24, 1, 0);
        ASSERT_NE(vb, nullptr);
    }
    void TearDown() override {
        m.removeVertexBuffer(vb);
        m.deleteDynamicRingVB();
    }
    // Locks n bytes; the offset the slice starts at (N when refused).
    u32 lock(u32 n) {
        void* p = nullptr;
        if (!m.LockDynamicRingVB(n, vb, &p)) {
            EXPECT_EQ(p, nullptr);
            return N;
        }
        EXPECT_EQ(p, static_cast<u8*>(m.getDynamicRingData()) + vb->m_lockedOffset);
        return vb->m_lockedOffset;
    }
    void frameDrawn() {
        m.DynamicRingVBendFrame();
        m.DynamicRingVBendDraw(m.getDynamicRingFrameMark());
    }
};

TEST_F(RingFixture, LockSequences) {
    // 40 bytes reserve 64.
    EXPECT_EQ(lock(40), 0u);
    EXPECT_EQ(vb->m_lockedSize, 64u);
    EXPECT_EQ(m.getDynamicRingWritePos(), 64u);
    m.UnlockDynamicRingVB(vb);
    EXPECT_EQ(vb->m_lockedSize, 0u);

    // 0 used gives the whole slice back: the next lock has the same offset.
    EXPECT_EQ(lock(100), 64u);
    m.UnlockVertexBufferUsage(vb, 0);
    EXPECT_EQ(m.getDynamicRingWritePos(), 64u);
    EXPECT_EQ(lock(256), 64u);
    // 70 of 256 used: back by 256 - 96 = 160.
    m.UnlockVertexBufferUsage(vb, 70);
    EXPECT_EQ(m.getDynamicRingWritePos(), 64u + 96u);
    // More than locked counts as all of it (the position never underflows).
    EXPECT_EQ(lock(64), 160u);
    m.UnlockVertexBufferUsage(vb, 5000);
    EXPECT_EQ(m.getDynamicRingWritePos(), 224u);
    EXPECT_EQ(gfx.syncs, 0);

    // The frame ends at 223 and is drawn: the fence is its mark.
    frameDrawn();
    EXPECT_EQ(m.getDynamicRingFence(), 223u);
    // Above the fence, up to the very end.
    EXPECT_EQ(lock(800), 224u);
    m.UnlockDynamicRingVB(vb);
    EXPECT_EQ(m.getDynamicRingWritePos(), 1024u);
    // Past the end: back to 0, where 256 bytes reach the fence (223): sync.
    EXPECT_EQ(lock(256), 0u);
    m.UnlockDynamicRingVB(vb);
    EXPECT_EQ(gfx.syncs, 1);
    EXPECT_EQ(m.getDynamicRingFence(), N);
    EXPECT_EQ(m.getDynamicRingFrameMark(), N);

    // Below the fence with too little room between: sync first.
    frameDrawn(); // fence 255
    EXPECT_EQ(m.getDynamicRingFence(), 255u);
    EXPECT_EQ(lock(512), 256u); // above the fence, fits before the end
    m.UnlockDynamicRingVB(vb);
    EXPECT_EQ(lock(256), 768u);
    m.UnlockDynamicRingVB(vb);
    EXPECT_EQ(lock(100), 0u); // wraps; 128 < fence 255: no sync
    m.UnlockDynamicRingVB(vb);
    EXPECT_EQ(gfx.syncs, 1);
    EXPECT_EQ(lock(128), 128u); // fence - 128 = 127 <= 128: sync
    m.UnlockDynamicRingVB(vb);
    EXPECT_EQ(gfx.syncs, 2);

    // Write position equal to the fence: always a sync.
    m.DynamicRingVBendDraw(m.getDynamicRingWritePos());
    EXPECT_EQ(lock(32), 256u);
    m.UnlockDynamicRingVB(vb);
    EXPECT_EQ(gfx.syncs, 3);
}

TEST_F(RingFixture, RefusedLocks) {
    // Larger than the ring (sizes come from data): refused without a wait.
    EXPECT_EQ(lock(Ring + 1), N);
    EXPECT_EQ(lock(0xFFFFFFF0u), N); // rounding up would wrap
    EXPECT_EQ(gfx.syncs, 0);
    EXPECT_EQ(m.getDynamicRingRefusals(), 2u);
    EXPECT_EQ(lock(Ring), 0u); // the whole ring is fine
    m.UnlockDynamicRingVB(vb);
    EXPECT_EQ(m.getDynamicRingRefusals(), 2u);
}

TEST_F(RingFixture, ALockThatNeedsAFailedSyncIsRefused) {
    EXPECT_EQ(lock(64), 0u);
    m.UnlockDynamicRingVB(vb);
    m.DynamicRingVBendDraw(m.getDynamicRingWritePos()); // equal: a sync is needed
    gfx.syncAnswer = false;
    EXPECT_EQ(lock(32), N);
    EXPECT_EQ(m.getDynamicRingRefusals(), 1u);
    EXPECT_EQ(m.getDynamicRingWritePos(), 64u); // nothing taken
    gfx.syncAnswer = true;
    EXPECT_EQ(lock(32), 64u);
    m.UnlockDynamicRingVB(vb);
}

TEST_F(RingFixture, StreamedSlicesArePaddedAndNotFlushed) {
    EXPECT_EQ(lock(100), 0u);
    u8* p = static_cast<u8*>(m.getDynamicRingData());
    std::memset(p, 0xAB, 128);
    vb->m_streamedBytes = 36;
    gfx.flushes = 0;
    m.UnlockDynamicRingVB(vb);
    EXPECT_EQ(gfx.flushes, 0);
    for (u32 i = 36; i < 64; ++i)
        EXPECT_EQ(p[i], 0u) << i;
    EXPECT_EQ(p[64], 0xABu);
    EXPECT_EQ(vb->m_streamedBytes, 0u);
    // Written by the CPU: flushed.
    vb->m_streamed = 0;
    EXPECT_EQ(lock(32), 128u);
    m.UnlockDynamicRingVB(vb);
    EXPECT_EQ(gfx.flushes, 1);
}

TEST_F(RingFixture, TenThousandLocksAllocateNothing) {
    AllocCounter counter;
    for (int i = 0; i < 10000; ++i) {
        void* p = nullptr;
        ASSERT_EQ(m.LockDynamicRingVB(256, vb, &p), 1);
        m.UnlockDynamicRingVB(vb);
    }
    EXPECT_EQ(AllocCounter::count, 0);
}

TEST(GFXAdapterVertexBuffers, RemovalDeferredWhileTheProcessorDoesNotAnswer) {
    RingTestRenderer gfx;
    GFXAdapter_VertexBufferManager& m = gfx.getVertexBufferManager();
    ASSERT_TRUE(m.createDynamicRingVB(Ring, 32));

    // A dynamic buffer never releases the ring's memory.
    ZOK_VertexBuffer* dyn = m.createVertexBuffer(4, 3, 16, 1, 0);
    EXPECT_EQ(dyn->m_data, nullptr);
    void* p = nullptr;
    ASSERT_EQ(m.LockVertexBuffer(dyn, &p), 1);
    EXPECT_EQ(dyn->m_data, m.getDynamicRingData());
    m.UnlockVertexBuffer(dyn);
    gfx.syncs = 0;
    m.removeVertexBuffer(dyn);
    EXPECT_EQ(gfx.syncs, 0);
    EXPECT_NE(m.getDynamicRingData(), nullptr);
    EXPECT_TRUE(m.getVertexBuffers().empty());

    ZOK_VertexBuffer* st = m.createVertexBuffer(10, 7, 24, 0, 3);
    ASSERT_NE(st->m_data, nullptr);
    EXPECT_EQ(st->m_byteSize, 240u);
    EXPECT_EQ(st->m_usage, 3u);
    ZOK_IndexBuffer* ib = m.createIndexBuffer(6, 1);
    ASSERT_NE(ib->m_data, nullptr);

    gfx.syncAnswer = false;
    m.removeVertexBuffer(st);
    m.removeIndexBuffer(ib);
    m.removeVertexBuffer(st); // twice: listed once
    EXPECT_EQ(m.getVertexBuffers().size(), 1u);
    EXPECT_EQ(m.getDeferredVertexReleases().size(), 1u);
    EXPECT_EQ(m.getDeferredIndexReleases().size(), 1u);
    EXPECT_NE(st->m_data, nullptr); // memory kept
    m.cleanEndOfFrame();            // still no answer: still kept
    EXPECT_EQ(m.getDeferredVertexReleases().size(), 1u);

    gfx.syncAnswer = true;
    m.cleanEndOfFrame();
    EXPECT_TRUE(m.getVertexBuffers().empty());
    EXPECT_TRUE(m.getIndexBuffers().empty());
    EXPECT_TRUE(m.getDeferredVertexReleases().empty());
    EXPECT_TRUE(m.getDeferredIndexReleases().empty());
    m.deleteDynamicRingVB();
}

// The renderer's own buffer calls forward to its manager: the buffers are
// the manager's, with the fields given; a null removal does nothing.
TEST(GFXAdapterVertexBuffers, TheRenderersBufferCallsForwardToItsManager) {
    RingTestRenderer backEnd;
    GFXAdapter& gfx = backEnd;
    const GFXAdapter_VertexBufferManager& m = gfx.getVertexBufferManager();
    ZOK_VertexBuffer* vb = gfx.createVertexBuffer(10, 7, 24, 0, 3);
    ASSERT_NE(vb, nullptr);
    EXPECT_EQ(vb->m_vertexCount, 10u);
    EXPECT_EQ(vb->m_stride, 24u);
    EXPECT_EQ(vb->m_byteSize, 240u);
    EXPECT_EQ(vb->m_usage, 3u);
    EXPECT_NE(vb->m_data, nullptr) << "its memory from the back-end";
    ZOK_IndexBuffer* ib = gfx.createIndexBuffer(6, 1);
    ASSERT_NE(ib, nullptr);
    EXPECT_EQ(ib->m_indexCount, 6u);
    EXPECT_EQ(ib->m_type, 1);
    ASSERT_EQ(m.getVertexBuffers().size(), 1u);
    EXPECT_EQ(m.getVertexBuffers()[0], vb);
    ASSERT_EQ(m.getIndexBuffers().size(), 1u);
    EXPECT_EQ(m.getIndexBuffers()[0], ib);

    gfx.removeVertexBuffer(nullptr);
    gfx.removeIndexBuffer(nullptr);
    EXPECT_EQ(m.getVertexBuffers().size(), 1u);
    EXPECT_EQ(m.getIndexBuffers().size(), 1u);
    gfx.removeVertexBuffer(vb);
    gfx.removeIndexBuffer(ib);
    EXPECT_TRUE(m.getVertexBuffers().empty());
    EXPECT_TRUE(m.getIndexBuffers().empty());
}

} // namespace
} // namespace ZOK
