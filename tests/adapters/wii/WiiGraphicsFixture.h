#pragma once
// Shared set-up of the Wii renderer tests: the virtual clock, fresh graphics
// and video stand-ins, console settings put back afterwards, and helpers to
// run retraces and to fail chosen allocations of the renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sdk/gx/GXRaster.h>

#include <sdk/gx/GXHost.h>
#include <sdk/host/HostConfig.h>
#include <sdk/vi/VIHost.h>
#include <sdk/vi/vi.h>

#include "adapters/wii/GFXAdapter_WII.h"
#include "core/memory/Memory.h"

namespace ZOK {
namespace wiitest {

// Allocations of the renderer's category that fail: the n-th one from now
// (counted from 1), or every one of a given size; 0 disables each.
struct RendererAllocFaults {
    static inline unsigned failAt = 0;
    static inline unsigned long failSize = 0;
    static inline unsigned seen = 0;
    static inline unsigned long countSize = 0;
    static inline unsigned sizeSeen = 0;
    static inline Memory::AlignedMallocCategoryFunction previous = nullptr;

    static void* hook(unsigned long size, unsigned long align, MemoryId::ZOK_ALLOCATOR_IDS category) {
        if (category == MemoryId::mId_GfxAdapter) {
            ++seen;
            if (size == countSize)
                ++sizeSeen;
            if ((failAt && seen == failAt) || (failSize && size == failSize))
                return nullptr;
        }
        return previous(size, align, category);
    }
    static void install() {
        failAt = 0;
        failSize = 0;
        seen = 0;
        countSize = 0;
        sizeSeen = 0;
        previous = Memory::m_alignedMallocCategoryFunction;
        Memory::setAlignedMallocCategoryFunction(&hook);
    }
    static void remove() { Memory::setAlignedMallocCategoryFunction(previous); }
};

class WiiGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedConfig = *HostGetConfig();
        HostSetVirtualClock(1);
        GXHostReset();
        VIHostReset();
        RendererAllocFaults::install();
    }
    void TearDown() override {
        RendererAllocFaults::remove();
        GXHostReset();
        VIHostReset();
        HostRestoreConfig(&m_savedConfig);
    }

    static void setConsole(uint32_t tvFormat, int cable, int progressive, int euRgb60, int aspect) {
        HostConfig* c = HostGetConfig();
        c->tvFormat = tvFormat;
        c->componentCable = cable;
        c->progressiveMode = progressive;
        c->euRgb60Mode = euRgb60;
        c->aspectRatio = aspect;
    }

    // One retrace: the clock moves on by a period and the retrace runs.
    static void retrace() {
        HostAdvanceTime(VIHostRetracePeriod());
        VIHostRunDueRetraces();
    }
    // Retraces until the render queue is empty (a frame held for the buffer
    // on screen needs one).
    static void retraceUntilIdle() {
        for (int i = 0; i < 8 && GFXAdapter_WII::getProtocolState().renderQueued != 0; ++i)
            retrace();
    }
    // The clean-up thread reports drawn frames on its own; waits (bounded)
    // until it has reported `frames`.
    static bool waitFramesDrawn(GFXAdapter_WII& gfx, u32 frames) {
        for (int i = 0; i < 200000; ++i) {
            if (gfx.getVertexBufferManager().getDynamicRingFramesDrawn() >= frames)
                return true;
            OSYieldThread();
        }
        return false;
    }

    HostConfig m_savedConfig{};
};

// The hash of the frame buffer's lines of the game (640 x 456), flushed first.
inline u64 efbHash() {
    GXFlush();
    u64 h = 0xcbf29ce484222325ull;
    for (u32 y = 0; y < 456; ++y)
        for (u32 x = 0; x < 640; ++x)
            h = (h ^ GXHostEfbColor(x, y)) * 0x100000001b3ull;
    return h;
}

// The frame buffer's hash; on a mismatch with `want` its picture goes to
// wii_actual_<name>.png in the working folder (the expected pictures are
// tests/data/gx/wii_<name>.png, looked at once by eye).
inline u64 checkGolden(const char* name, u64 want) {
    const u64 got = efbHash();
    if (got != want) {
        std::vector<u8> rgba(640 * 456 * 4);
        for (u32 y = 0; y < 456; ++y)
            for (u32 x = 0; x < 640; ++x) {
                const u32 c = GXHostEfbColor(x, y);
                u8* p = &rgba[(y * 640 + x) * 4];
                p[0] = u8(c >> 16);
                p[1] = u8(c >> 8);
                p[2] = u8(c);
                p[3] = 255;
            }
        GXHostWritePng((std::string("wii_actual_") + name + ".png").c_str(), rgba.data(), 640, 456);
    }
    return got;
}

// The renderer at the game's resolution, initialised.
struct InitialisedWii {
    InitialisedWii() {
        gfx.setResolution(812, 456);
        gfx.init();
    }
    GFXAdapter_WII gfx;
};

} // namespace wiitest
} // namespace ZOK
