#include "game/demo/DemoTexture.h"

#include <atomic>

#include "core/memory/Memory.h"

namespace ZOK {

namespace {

std::atomic<u32> s_demoTexturesLoaded{0};
std::atomic<u32> s_demoTexturesFailed{0};

} // namespace

bool DemoTexture::tryLoadFile() {
    const bool ok = Texture::tryLoadFile();
    // A refused or unreadable file counts as loaded (drawn untextured) but
    // gives no texels: for the report it failed.
    ++(ok && hasPixelData() ? s_demoTexturesLoaded : s_demoTexturesFailed);
    return ok;
}

u32 DemoTexture::getLoadedCount() { return s_demoTexturesLoaded.load(); }
u32 DemoTexture::getFailedCount() { return s_demoTexturesFailed.load(); }

Resource* DemoResourceLoader::createImage(const Path& path) { return new (MemoryId::mId_Resource) DemoTexture(path); }

} // namespace ZOK
