#pragma once
// Demo content: a texture that counts its loads for the program's report.
// The demo's texture files are cooked textures (tools/demo_data writes them
// with the cooked-texture writer); the renderer reads them. DemoResourceLoader
// makes these for every image the resource manager asks for and leaves
// every other type to the engine.
#include "core/types.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceLoader.h"

namespace ZOK {

class DemoTexture : public Texture {
public:
    explicit DemoTexture(const Path& path) : Texture(path) {}

    // The renderer's load; counts it as read (texels loaded) or failed.
    bool tryLoadFile() override;

    // Textures read since start-up, and missing, refused or unreadable ones
    // (any thread).
    static u32 getLoadedCount();
    static u32 getFailedCount();
};

class DemoResourceLoader : public ResourceLoader {
public:
    Resource* createImage(const Path& path) override;
};

} // namespace ZOK
