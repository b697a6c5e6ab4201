/*
 * Checks the bridge between the engine and the sound engine through the global state it sets up.
 * Constructing a SornInterface installs its allocator and the sound engine's singletons, and
 * destroying it takes them away, so the tests build their own and reach the rest through the
 * singletons. Starting the low level is a separate step that needs memory for the audio library.
 * The allocator tests swap the engine's allocation functions for recorders that note the category
 * and pass the call on, and put the saved ones back at the end.
 */
#include <gtest/gtest.h>
#include <sdk/os/OS.h>

#include <vector>

#include "core/memory/MEM_Manager.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/system/Time.h"
#include "engine/adapters/SystemAdapter.h"
#include "soundengine/AudioCallback.h"
#include "soundengine/Initializer.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/SornAllocator.h"
#include "soundengine/SornInterface.h"
#include "soundengine/SornMemory.h"
#include "tests/core/memory/TestManager.h"

using ZOK::SornInterface;

namespace {

// A system adapter that reports a console sound mode.
class SoundModeSystem : public ZOK::SystemAdapter {
public:
    explicit SoundModeSystem(u32 mode) : m_mode(mode) {}
    // The one answer the tests depend on; the other overrides return fixed values to complete the
    // adapter.
    u32 getConsoleSoundMode() const override { return m_mode; }
    f64 getTime() override { return 0.0; }
    ZOK::String userName() const override { return ZOK::String(""); }
    void getTime(ZOK::Time& out) const override {}
    i32 messageBox(ZOK::String const&, ZOK::String const&, u32, i32) override { return 0; }

private:
    u32 m_mode;
};

bool sornInterfaceInit(SornInterface& sorn) {
    // Static, so the address handed over stays valid after this function returns.
    static char memory[32];
    SornInterface::InitStruct init;
    init.audioMemory = memory;
    return sorn.initLowLevelAudio(&init);
}

TEST(SornInterfaceTest, TheBridgeOwnsTheSoundEnginesSingletonsForItsLife) {
    // Nothing may be left from an earlier test, or the checks inside the scope would prove little
    // about this bridge.
    EXPECT_EQ(sorn::EngineInitializer::singleton(), nullptr);
    {
        SornInterface sorn;
        EXPECT_EQ(SornInterface::instance(), &sorn);
        EXPECT_EQ(ZOK::SornAllocator::instance(), &sorn.getAllocator());
        EXPECT_EQ(sorn::Memory::getInstalled(), &sorn.getAllocator());
        ASSERT_NE(sorn::EngineInitializer::singleton(), nullptr);
        EXPECT_NE(sorn::AudioCallbackManager::singleton(), nullptr);
        EXPECT_NE(sorn::RiffChunkManager::singleton(), nullptr);
        EXPECT_NE(sorn::DvdErrorPauseManager::singleton(), nullptr);
        EXPECT_FLOAT_EQ(sorn::EngineInitializer::singleton()->getStreamBufferSizeDuration(), 1.f);
        // Without the audio library's memory the low level does not start.
        SornInterface::InitStruct none;
        EXPECT_FALSE(sorn.initLowLevelAudio(&none));
        EXPECT_FALSE(sorn.initLowLevelAudio(nullptr));
        EXPECT_TRUE(sornInterfaceInit(sorn));
        sorn.uninitLowLevelAudio();
        // Uninit does not take the low level down: it still reports that it is running.
        EXPECT_TRUE(sorn.isLowLevelAudioRunning());
    }
    EXPECT_EQ(SornInterface::instance(), nullptr);
    EXPECT_EQ(ZOK::SornAllocator::instance(), nullptr);
    EXPECT_EQ(sorn::Memory::getInstalled(), nullptr);
    EXPECT_EQ(sorn::EngineInitializer::singleton(), nullptr);
    EXPECT_EQ(sorn::AudioCallbackManager::singleton(), nullptr);
    EXPECT_EQ(sorn::RiffChunkManager::singleton(), nullptr);
    EXPECT_EQ(sorn::DvdErrorPauseManager::singleton(), nullptr);
}

TEST(SornInterfaceTest, StreamBufferSizesByKindChannelsAndDuration) {
    SornInterface sorn;
    sorn::EngineInitializer* e = sorn::EngineInitializer::singleton();
    ASSERT_NE(e, nullptr);
    struct Case {
        float duration;
        u32 kind, count, bytes;
    };
    // Kind 1 takes 64000 bytes per channel and second and scales exactly. Kind 2 gives multiples
    // of 256, rounded on the total and not per channel: two channels take 36608, which is 256 less
    // than twice 18432, while two channels for half a second match one channel for a whole one.
    // Kinds 0 and 3 get 0 bytes.
    const Case cases[] = {
        {1.f, 1, 1, 64000}, {1.f, 1, 2, 128000}, {1.f, 2, 1, 18432},  {1.f, 2, 2, 36608},
        {1.f, 3, 2, 0},     {1.f, 0, 1, 0},      {0.5f, 1, 1, 32000}, {0.5f, 1, 2, 64000},
        {0.5f, 2, 1, 9216}, {0.5f, 2, 2, 18432}, {0.5f, 3, 1, 0},
    };
    for (const Case& c : cases) {
        e->setStreamBufferSizeDuration(c.duration);
        EXPECT_EQ(e->getStreamBufferSize(c.kind, c.count), c.bytes)
            << "kind " << c.kind << ", " << c.count << " channel(s), " << c.duration << " s";
    }
}

TEST(SornInterfaceTest, MonoOutputOnlyForTheConsolesMonoSoundMode) {
    struct Case {
        const char* name;
        int mode; // -1: no system adapter
        bool mono;
    };
    const Case cases[] = {
        {"mono", 1, true}, {"stereo", 2, false}, {"surround", 3, false}, {"unknown", 0, false}, {"none", -1, false}};
    for (const Case& c : cases) {
        SornInterface sorn;
        // The adapter is not passed to anything: being alive when the low level starts is enough
        // for its mode to count. It goes away at the end of each round, so the last case runs
        // without one.
        std::unique_ptr<SoundModeSystem> system;
        if (c.mode >= 0)
            system.reset(new SoundModeSystem(u32(c.mode)));
        ASSERT_TRUE(sornInterfaceInit(sorn)) << c.name;
        EXPECT_EQ(sorn::EngineInitializer::singleton()->isMonoOutput(), c.mono) << c.name;
    }
}

// Records the categories the allocator asks the engine for.
std::vector<int> g_sornCategories;
// The functions that were installed before the recorders; the recorders call through these, so
// they must be set before the swap.
ZOK::Memory::MallocCategoryFunction g_sornNextMalloc = nullptr;
ZOK::Memory::AlignedMallocCategoryFunction g_sornNextAligned = nullptr;

// Notes the category and then serves the request as usual, so the caller gets a real block that
// can be freed normally.
void* sornRecordMalloc(unsigned long size, ZOK::MemoryId::ZOK_ALLOCATOR_IDS category) {
    g_sornCategories.push_back(int(category));
    return g_sornNextMalloc(size, category);
}

void* sornRecordAligned(unsigned long size, unsigned long align, ZOK::MemoryId::ZOK_ALLOCATOR_IDS category) {
    g_sornCategories.push_back(int(category));
    return g_sornNextAligned(size, align, category);
}

TEST(SornInterfaceTest, TheAllocatorsCategoriesAndItsMem2BlocksPhysicalAddresses) {
    // Declared before the bridge and so destroyed after it, which keeps the manager alive for as
    // long as the bridge may use its memory.
    ZOK::TestManager manager(4u << 20, 8u << 20);
    SornInterface sorn;
    g_sornNextMalloc = ZOK::Memory::m_mallocCategoryFunction;
    g_sornNextAligned = ZOK::Memory::m_alignedMallocCategoryFunction;
    ZOK::Memory::m_mallocCategoryFunction = &sornRecordMalloc;
    ZOK::Memory::m_alignedMallocCategoryFunction = &sornRecordAligned;
    struct Case {
        sorn::Memory::Type type;
        int category;
    };
    // Type 2 has no name here and is served with the category of objects, 58.
    const Case cases[] = {{sorn::Memory::TypeSampleData, 20},
                          {sorn::Memory::TypeStreamBuffer, 57},
                          {sorn::Memory::TypeObject, 58},
                          {sorn::Memory::Type(2), 58}};
    for (const Case& c : cases) {
        g_sornCategories.clear();
        void* plain = sorn::Memory::malloc(100, c.type);
        ASSERT_NE(plain, nullptr);
        // Asserted and not just expected, because front() on an empty vector is undefined. Only
        // the first recorded category is compared, so further requests by the same call do not
        // matter.
        ASSERT_FALSE(g_sornCategories.empty());
        EXPECT_EQ(g_sornCategories.front(), c.category) << "type " << u32(c.type);
        sorn::Memory::free(plain);

        g_sornCategories.clear();
        void* block = sorn::Memory::mallocMem2Aligned32(1000, c.type);
        ASSERT_NE(block, nullptr);
        ASSERT_FALSE(g_sornCategories.empty());
        EXPECT_EQ(g_sornCategories.front(), c.category) << "type " << u32(c.type);
        // The low five bits are zero when the address is a multiple of 32.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) & 31, 0u);
        const u32 physical = OSCachedToPhysical(block);
        EXPECT_GE(physical, 0x10000000u) << "a MEM2 block";
        EXPECT_EQ(ZOK::MEM_Manager::uGetHeapFromAddress(block), 1);
        // The flag is popped again.
        EXPECT_EQ(ZOK::MEM_Manager::GetThreadFlags(), 0u);
        sorn::Memory::freeMem2Aligned32(block);
    }
    // The hooks are global, so leaving the recorders in place would affect the tests that run
    // later.
    ZOK::Memory::m_mallocCategoryFunction = g_sornNextMalloc;
    ZOK::Memory::m_alignedMallocCategoryFunction = g_sornNextAligned;
    // The blocks of all four rounds were freed, so the count is back at 0. A size of 0 and one of
    // 8 GiB, more than 32 bits can hold, both get null.
    EXPECT_EQ(sorn.getAllocator().getUsedSize(), 0u);
    EXPECT_EQ(sorn.getAllocator().malloc(0, sorn::Memory::TypeObject), nullptr);
    EXPECT_EQ(sorn.getAllocator().malloc(u64(1) << 33, sorn::Memory::TypeObject), nullptr);
}

TEST(SornInterfaceTest, WithoutAMemoryManagerTheMem2BlocksComeFromTheHostPool) {
    SornInterface sorn;
    // No TestManager exists in this test, yet the block must still translate to a physical address
    // from 0x10000000 up, where MEM2 begins.
    void* block = sorn::Memory::mallocMem2Aligned32(4096, sorn::Memory::TypeSampleData);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(OSCachedToPhysical(block), 0x10000000u);
    sorn::Memory::freeMem2Aligned32(block);
}

} // namespace
