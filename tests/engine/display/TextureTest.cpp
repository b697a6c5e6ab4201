// The texture resource: its load goes through the renderer's loadTexture
// with its own path, and its release through the renderer's clean-up (or
// straight back to the memory without a renderer).
#include <gtest/gtest.h>

#include <string>

#include "core/memory/Memory.h"
#include "engine/display/Texture.h"
#include "tests/engine/adapters/RecordingGFXAdapter.h"

namespace ZOK {
namespace {

class TextureTestGFX : public RecordingGFXAdapter {
public:
    int answer = 1;
    std::string path;
    Texture* cleaned = nullptr;
    int syncs = 0;
    bool syncedBeforeCleanup = false;
    bool syncGPU() override {
        ++syncs;
        return true;
    }
    int loadTexture(Texture* texture, const char* fileName, u32) override {
        path = fileName;
        return answer;
    }
    void cleanupTexture(Texture* texture) override {
        syncedBeforeCleanup = syncs > 0;
        cleaned = texture;
        Memory::alignedFree(texture->m_pixels);
        texture->m_pixels = nullptr;
    }
};

TEST(TextureTest, LoadsAndReleasesThroughTheRenderer) {
    {
        Texture alone(Path("world/t/a.tga"));
        EXPECT_FALSE(alone.tryLoadFile()); // no renderer
        alone.m_pixels = Memory::alignedMallocCategory(64, 32, MemoryId::mId_Texture);
        alone.m_size = Size{4, 4};
        alone.flushPhysicalData(); // freed directly (ASan would see a leak)
        EXPECT_FALSE(alone.hasPixelData());
        EXPECT_EQ(alone.getWidth(), 0u);
    }
    TextureTestGFX gfx;
    Texture t(Path("world/t/a.tga"));
    EXPECT_EQ(t.getAspectRatio(), 1.f);
    EXPECT_EQ(t.getUVRatioV(), 1.f);
    EXPECT_EQ(t.getInvDataWidth(), 0.f);
    EXPECT_TRUE(t.tryLoadFile());
    EXPECT_EQ(gfx.path, "world/t/a.tga");
    gfx.answer = 0;
    EXPECT_FALSE(t.tryLoadFile());

    t.m_pixels = Memory::alignedMallocCategory(64, 32, MemoryId::mId_Texture);
    t.flushPhysicalData();
    EXPECT_EQ(gfx.cleaned, &t);
    EXPECT_TRUE(gfx.syncedBeforeCleanup) << "the graphics processor is waited for first";
    EXPECT_FALSE(t.hasPixelData());

    t.m_dataSize = Size{8, 0};
    GFXAdapter::updateCachedScaleValues(&t);
    EXPECT_EQ(t.getInvDataWidth(), 0.125f);
    EXPECT_EQ(t.getInvDataHeight(), 0.f); // no division by 0
}

} // namespace
} // namespace ZOK
