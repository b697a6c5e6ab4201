// The graphics stand-in: what the command stream records, the vertex and
// display-list checks, and the emulated processor's tokens and breakpoints.
#include <gtest/gtest.h>

#include <string.h>

#include <cstdlib>
#include <vector>

#include <sdk/gx/GXHost.h>
#include <sdk/host/HostConfig.h>
#include <sdk/vi/VIHost.h>

namespace {

std::vector<GXHostRecord> records(const uint8_t* data, size_t size) {
    std::vector<GXHostRecord> out;
    size_t off = 0;
    GXHostRecord r;
    while (GXHostNextRecord(data, size, &off, &r))
        out.push_back(r);
    EXPECT_EQ(off, size);
    return out;
}

std::vector<GXHostRecord> stream() { return records(GXHostStreamData(), GXHostStreamSize()); }

float asFloat(uint32_t w) {
    float f;
    memcpy(&f, &w, 4);
    return f;
}

class GXTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostSetVirtualClock(1);
        GXInit(fifo, sizeof(fifo));
    }
    void TearDown() override {
        GXHostReset();
        VIHostReset();
        HostSetVirtualClock(0);
    }
    void describeQuadVertices() {
        GXClearVtxDesc();
        GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
        GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
        GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    }
    void quad(float x) {
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        for (int i = 0; i < 4; ++i) {
            GXPosition3f32(x + i, 2.f, 3.f);
            GXColor1u32(0x11223344u + i);
            GXTexCoord2f32(0.5f, 0.25f * i);
        }
        GXEnd();
    }
    alignas(32) uint8_t fifo[4096];
};

// A batch drawn before GXInit (a test that draws without the renderer's
// start-up) records nothing and writes through no stream. The child process
// starts with GX not yet initialised.
TEST(GXBeforeInitDeathTest, ABatchBeforeInitRecordsNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GXClearVtxDesc();
            GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
            GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
            GXBegin(GX_TRIANGLES, GX_VTXFMT0, 3);
            for (int i = 0; i < 3; ++i)
                GXPosition3f32(float(i), 0.f, 0.f);
            GXEnd();
            std::_Exit(GXHostStreamSize() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(GXTest, RecordsEveryCallInOrderAndTheGettersReadTheShadow) {
    GXSetViewport(1.f, 2.f, 640.f, 480.f, 0.f, 1.f);
    Mtx44 p = {{1, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 3, 4}, {0, 0, 0, 1}};
    GXSetProjection(p, GX_ORTHOGRAPHIC);
    describeQuadVertices();
    quad(10.f);
    static uint8_t texels[64];
    GXTexObj tex;
    GXInitTexObj(&tex, texels, 8, 4, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXLoadTexObj(&tex, 1);
    alignas(32) static uint8_t list[64];
    GXCallDisplayList(list, 64);
    GXCopyDisp(fifo, GX_TRUE);
    GXSetDrawSync(0x1234);
    GXFlush();

    const std::vector<GXHostRecord> r = stream();
    ASSERT_EQ(r.size(), 14u);
    EXPECT_EQ(r[0].type, uint32_t(GXREC_STATE));
    EXPECT_EQ(r[0].data[0], uint32_t(GXCALL_SetViewport));
    EXPECT_EQ(asFloat(r[0].data[3]), 640.f);
    EXPECT_EQ(r[1].type, uint32_t(GXREC_MATRIX));
    EXPECT_EQ(r[1].data[0], 2u);
    EXPECT_EQ(r[1].data[1], uint32_t(GX_ORTHOGRAPHIC));
    EXPECT_EQ(asFloat(r[1].data[2 + 11]), 4.f); // [2][3]
    EXPECT_EQ(r[2].data[0], uint32_t(GXCALL_ClearVtxDesc));
    const GXHostRecord& batch = r[9];
    ASSERT_EQ(batch.type, uint32_t(GXREC_BATCH));
    EXPECT_EQ(batch.data[0], uint32_t(GX_QUADS));
    EXPECT_EQ(batch.data[2], 4u);
    EXPECT_EQ(batch.data[3], 3u); // position, colour, texture coordinate
    EXPECT_EQ(batch.data[4], uint32_t(GX_VA_POS));
    EXPECT_EQ(GXHostBatchVertexWords(&batch), 6u);
    EXPECT_EQ(asFloat(GXHostBatchWord(&batch, 3, 0, 0)), 13.f);
    EXPECT_EQ(GXHostBatchWord(&batch, 2, 1, 0), 0x11223346u);
    EXPECT_EQ(asFloat(GXHostBatchWord(&batch, 3, 2, 1)), 0.75f);
    EXPECT_EQ(GXHostBatchWord(&batch, 4, 0, 0), 0u); // past the vertices
    EXPECT_EQ(r[10].type, uint32_t(GXREC_TEXLOAD));
    EXPECT_EQ(r[10].data[0], 1u);
    EXPECT_EQ(r[10].data[1], uint32_t(GX_TF_RGBA8));
    EXPECT_EQ(r[10].data[2], 8u);
    EXPECT_EQ(r[10].data[3], 4u);
    EXPECT_EQ(uintptr_t(r[10].data[4]) | (uintptr_t(r[10].data[5]) << 32), uintptr_t(texels));
    EXPECT_EQ(r[11].type, uint32_t(GXREC_DLCALL));
    EXPECT_EQ(r[11].data[2], 64u);
    EXPECT_EQ(r[12].type, uint32_t(GXREC_COPY));
    EXPECT_EQ(r[12].data[3], 1u);
    EXPECT_EQ(r[13].type, uint32_t(GXREC_TOKEN));
    EXPECT_EQ(GXHostErrorCount(), 0u);
    EXPECT_EQ(GXReadDrawSync(), 0x1234);

    float vp[6];
    GXGetViewportv(vp);
    EXPECT_EQ(vp[2], 640.f);
    float pv[7];
    GXGetProjectionv(pv);
    EXPECT_EQ(pv[0], 1.f);
    EXPECT_EQ(GXHostGetShadow()->vtxDesc[GX_VA_CLR0], uint32_t(GX_DIRECT));
    EXPECT_EQ(GXGetYScaleFactor(240, 480), 2.f);
    GXSetDispCopySrc(0, 0, 640, 228);
    EXPECT_EQ(GXSetDispCopyYScale(2.f), 456u);
}

TEST_F(GXTest, VertexDataThatDoesNotMatchItsBeginIsAnError) {
    describeQuadVertices();
    struct Case {
        int vertices;
        bool swap;
        bool ok;
    };
    const Case cases[] = {{4, false, true}, {3, false, false}, {4, true, false}, {5, false, false}};
    for (const Case& c : cases) {
        GXHostClearStream();
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        for (int i = 0; i < c.vertices; ++i) {
            if (c.swap && i == 1) {
                GXColor1u32(1); // colour before position
                GXPosition3f32(0, 0, 0);
            } else {
                GXPosition3f32(0, 0, 0);
                GXColor1u32(1);
            }
            GXTexCoord2f32(0, 0);
        }
        GXSetCullMode(0); // ends the batch
        const std::vector<GXHostRecord> r = stream();
        EXPECT_EQ(GXHostErrorCount(), c.ok ? 0u : 1u) << c.vertices << c.swap;
        if (!c.ok) {
            ASSERT_EQ(r.size(), 3u);
            EXPECT_EQ(r[1].type, uint32_t(GXREC_ERROR));
        }
    }
    GXHostClearStream();
    GXPosition3f32(0, 0, 0); // outside a batch
    EXPECT_EQ(GXHostErrorCount(), 1u);
    EXPECT_EQ(stream()[0].data[0], uint32_t(GXERR_VERTEX_OUTSIDE));
}

// Batches of one shape in a row start inline, each after the last; the
// stream and the errors are those of batches recorded one at a time.
struct RunCase {
    const char* name;
    int vertices[4]; // written per batch of 4 (0: none of that batch)
    int swapAt;      // batch whose second vertex writes colour first; -1: none
    bool writeAfter; // a position after the last GXEnd
    uint32_t errors[2];
};

const RunCase RunCases[] = {
    {"four whole quads", {4, 4, 4, 4}, -1, false, {0, 0}},
    {"a short quad among them", {4, 3, 4, 4}, -1, false, {GXERR_VERTEX_COUNT, 0}},
    {"a long quad among them", {4, 4, 5, 4}, -1, false, {GXERR_VERTEX_UNEXPECTED, 0}},
    {"a swapped write in the third", {4, 4, 4, 4}, 2, false, {GXERR_VERTEX_UNEXPECTED, 0}},
    {"a write after the end", {4, 4, 4, 4}, -1, true, {GXERR_VERTEX_OUTSIDE, 0}},
};

TEST_F(GXTest, BatchesOfOneShapeInARowRecordAsEachAlone) {
    describeQuadVertices();
    for (const RunCase& c : RunCases) {
        GXHostClearStream();
        for (int b = 0; b < 4; ++b) {
            GXBegin(GX_QUADS, GX_VTXFMT0, 4);
            for (int i = 0; i < c.vertices[b]; ++i) {
                const uint32_t tag = uint32_t(16 * b + i);
                if (b == c.swapAt && i == 1)
                    GXColor1u32(tag);
                GXPosition3f32(float(tag), 0.f, 1.f);
                if (!(b == c.swapAt && i == 1))
                    GXColor1u32(tag);
                GXTexCoord2f32(0.5f, float(tag));
            }
            GXEnd();
        }
        if (c.writeAfter)
            GXPosition3f32(0, 0, 0);
        const std::vector<GXHostRecord> r = stream();
        std::vector<uint32_t> errors;
        uint32_t batch = 0;
        for (const GXHostRecord& rec : r) {
            if (rec.type == GXREC_ERROR) {
                errors.push_back(rec.data[0]);
                continue;
            }
            ASSERT_EQ(rec.type, uint32_t(GXREC_BATCH)) << c.name;
            ASSERT_LT(batch, 4u) << c.name;
            EXPECT_EQ(rec.data[2], 4u) << c.name;
            // Every vertex before the first write that was not the expected
            // one is there, tagged (a fifth is refused at its first write).
            const int written = c.vertices[batch] < 4 ? c.vertices[batch] : 4;
            const int kept = int(batch) == c.swapAt ? 1 : written;
            EXPECT_EQ(rec.words, 4 + 4 * 3 + 6 * uint32_t(kept)) << c.name << " batch " << batch;
            for (int i = 0; i < kept && i < 4; ++i)
                EXPECT_EQ(asFloat(GXHostBatchWord(&rec, uint32_t(i), 0, 0)), float(16 * batch + uint32_t(i)))
                    << c.name << " batch " << batch << " vertex " << i;
            ++batch;
        }
        EXPECT_EQ(batch, 4u) << c.name;
        std::vector<uint32_t> want;
        for (uint32_t e : c.errors)
            if (e)
                want.push_back(e);
        EXPECT_EQ(errors, want) << c.name;
        EXPECT_EQ(GXHostErrorCount(), uint32_t(want.size())) << c.name;
    }
    // Longer than the run of expected codes the inline writes follow (240
    // writes): twice, then one write too many.
    GXHostClearStream();
    for (int b = 0; b < 2; ++b) {
        GXBegin(GX_QUADS, GX_VTXFMT0, 100);
        for (int i = 0; i < 100 + b; ++i) {
            GXPosition3f32(float(i), 0.f, 1.f);
            GXColor1u32(uint32_t(i));
            GXTexCoord2f32(0.5f, 0.f);
        }
        GXEnd();
    }
    const std::vector<GXHostRecord> r = stream();
    ASSERT_EQ(r.size(), 3u);
    for (int b = 0; b < 2; ++b) {
        EXPECT_EQ(r[b].words, 4 + 4 * 3 + 6 * 100u);
        EXPECT_EQ(asFloat(GXHostBatchWord(&r[b], 99, 0, 0)), 99.f);
        EXPECT_EQ(GXHostBatchWord(&r[b], 99, 1, 0), 99u);
    }
    EXPECT_EQ(r[2].data[0], uint32_t(GXERR_VERTEX_UNEXPECTED));
    EXPECT_EQ(r[2].data[3], 100u); // the vertex
}

TEST_F(GXTest, DisplayListSizesAndOverflow) {
    describeQuadVertices();
    alignas(32) uint8_t list[512 + 16];
    memset(list, 0xAB, sizeof(list));
    GXHostClearStream();
    GXBeginDisplayList(list, 512);
    quad(0.f);
    const uint32_t size = GXEndDisplayList();
    // Command byte, 16-bit count, 4 x (12 + 4 + 8) bytes = 99, padded to 128.
    EXPECT_EQ(size, 128u);
    EXPECT_EQ(GXHostStreamSize(), 0u); // captured, not streamed
    const uint8_t head[] = {GX_QUADS, 0, 4};
    EXPECT_EQ(memcmp(list, head, 3), 0);
    const uint8_t x1[] = {0x3F, 0x80, 0, 0}; // vertex 1's x = 1.0f, big-endian
    EXPECT_EQ(memcmp(list + 3 + 24, x1, 4), 0);
    const uint8_t colour1[] = {0x11, 0x22, 0x33, 0x45}; // R G B A
    EXPECT_EQ(memcmp(list + 3 + 24 + 12, colour1, 4), 0);
    for (uint32_t i = 99; i < 128; ++i)
        EXPECT_EQ(list[i], 0u); // no-ops

    GXBeginDisplayList(list, 512);
    for (int i = 0; i < 6; ++i)
        quad(0.f); // 594 bytes
    EXPECT_EQ(GXEndDisplayList(), 0u);
    for (int i = 512; i < 528; ++i)
        EXPECT_EQ(list[i], 0xAB); // nothing past the buffer
    const std::vector<GXHostRecord> s = stream();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].data[0], uint32_t(GXERR_DISPLAY_LIST_FULL));
    EXPECT_EQ(s[0].data[1], 512u);
    EXPECT_EQ(GXEndDisplayList(), 0u); // no list open
}

uint32_t g_bpCalls = 0;
std::vector<uint16_t> g_tokensAtBp;
void onBreakpoint() {
    ++g_bpCalls;
    g_tokensAtBp.push_back(GXHostGetShadow()->lastToken);
}

TEST_F(GXTest, BreakpointHoldsTheProcessorUntilItMoves) {
    g_bpCalls = 0;
    g_tokensAtBp.clear();
    GXSetBreakPtCallback(onBreakpoint);
    GXSetDrawSync(1);
    GXFlush();
    void* bp;
    GXGetFifoPtrs(GXGetCPUFifo(), nullptr, &bp);
    GXSetDrawSync(2);
    GXEnableBreakPt(bp);
    GXSetDrawSync(3);
    GXFlush();
    EXPECT_EQ(g_bpCalls, 1u);
    EXPECT_EQ(g_tokensAtBp, std::vector<uint16_t>{1});
    EXPECT_EQ(GXHostAtBreakpoint(), 1);
    EXPECT_EQ(GXReadDrawSync(), 1); // held: 2 and 3 wait
    GXFlush();
    EXPECT_EQ(g_bpCalls, 1u); // called once per arming
    GXDisableBreakPt();
    EXPECT_EQ(GXReadDrawSync(), 3);
    EXPECT_EQ(GXHostReadPos(), GXHostWritePos());
}

// A long run records far more than it keeps: what the processor executed is
// dropped once the stream is large, what it has not executed stays, and the
// positions keep counting from start.
TEST_F(GXTest, ExecutedRecordsLeaveALargeStream) {
    const size_t keep = GXHOST_STREAM_KEEP_BYTES;
    const size_t tokenBytes = 12; // type, count, token
    const uint32_t tokens = uint32_t(3 * keep / tokenBytes);
    for (uint32_t i = 0; i < tokens; ++i) {
        GXSetDrawSync(uint16_t(i));
        if (i % 4096 == 0)
            GXFlush();
    }
    GXFlush();
    EXPECT_EQ(GXHostWritePos(), uint64_t(tokens) * tokenBytes);
    EXPECT_EQ(GXHostReadPos(), GXHostWritePos());
    EXPECT_EQ(GXHostGetShadow()->lastToken, uint16_t(tokens - 1));
    EXPECT_LT(GXHostStreamSize(), keep + 4096 * tokenBytes) << "bounded";
    EXPECT_EQ(GXHostStreamSize() % tokenBytes, 0u) << "whole records";

    // Held: nothing executes, so nothing is dropped however large it grows.
    GXHostSetGpuMode(GXHOST_GPU_HOLD);
    const size_t before = GXHostStreamSize();
    const uint32_t held = uint32_t(keep / tokenBytes) + 1;
    for (uint32_t i = 0; i < held; ++i)
        GXSetDrawSync(7);
    GXFlush();
    EXPECT_EQ(GXHostStreamSize(), before + size_t(held) * tokenBytes);
    EXPECT_EQ(GXHostStepGpu(tokenBytes), tokenBytes);
    EXPECT_EQ(GXHostGetShadow()->lastToken, 7);
}

TEST_F(GXTest, HeldAndStalledProcessorsNeverHangTheCaller) {
    GXHostSetGpuMode(GXHOST_GPU_HOLD);
    GXSetDrawSync(7);
    GXSetDrawSync(8);
    GXFlush();
    EXPECT_EQ(GXHostGetShadow()->lastToken, 0);
    EXPECT_EQ(GXHostStepGpu(12), 12u); // one token record
    EXPECT_EQ(GXHostGetShadow()->lastToken, 7);

    GXHostSetGpuMode(GXHOST_GPU_STALL);
    // The renderer's sync: poll for its token for at most 500 ms.
    const OSTime start = OSGetTime();
    GXSetDrawSync(0xCAFE);
    GXFlush();
    int polls = 0;
    while (GXReadDrawSync() != 0xCAFE && OSGetTime() - start <= OSMillisecondsToTicks(500))
        ++polls;
    EXPECT_GT(polls, 0);
    EXPECT_NE(GXHostGetShadow()->lastToken, 0xCAFE);
    GXDrawDone(); // gives up after a second of clock
    EXPECT_EQ(GXHostGetShadow()->drawDone, 0);

    GXHostSetGpuMode(GXHOST_GPU_RUN);
    EXPECT_EQ(GXHostGetShadow()->lastToken, 0xCAFE);
    EXPECT_EQ(GXHostGetShadow()->drawDone, 1);
}

} // namespace
