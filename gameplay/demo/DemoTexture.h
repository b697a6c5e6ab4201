#pragma once
// Demo content: a texture that reads its cooked file itself, for the demo
// program until the renderer reads pictures. The demo's texture files are
// uncompressed 32-bit TGA images (an 18-byte header, no colour map, the
// pixels bottom-up); reading one checks the header and the size and keeps
// only the picture's sizes. DemoResourceLoader makes these for every image
// the resource manager asks for and leaves every other type to the engine.
#include <vector>

#include "core/types.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceLoader.h"

namespace ZOK {

class DemoTexture : public Texture {
public:
    explicit DemoTexture(const Path& path) : Texture(path), m_demoWidth(0), m_demoHeight(0) {}

    // Reads the cooked file through the file manager (bundles first), on the
    // calling thread; on success the manager is told the data are loaded.
    bool tryLoadFile() override;
    void flushPhysicalData() override;

    u32 getDemoWidth() const { return m_demoWidth; }
    u32 getDemoHeight() const { return m_demoHeight; }

    // Sizes of an uncompressed 32-bit TGA image; false when the bytes are
    // not one (wrong kind, cut short).
    static bool parseTga(const u8* bytes, u32 size, u32& width, u32& height);
    // An uncompressed 32-bit TGA of the given sizes, pixels in BGRA order
    // from a two-colour checkerboard (tests and the demo data tool).
    static std::vector<u8> makeTga(u32 width, u32 height, u32 colourA, u32 colourB);

    // Textures read since start-up (any thread).
    static u32 getLoadedCount();
    static u32 getFailedCount();

private:
    u32 m_demoWidth;
    u32 m_demoHeight;
};

class DemoResourceLoader : public ResourceLoader {
public:
    Resource* createImage(const Path& path) override;
};

} // namespace ZOK
