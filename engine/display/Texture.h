#pragma once
// A picture resource (type 0). The renderer fills the texture data and its
// sizes when it loads the file; until then the texture holds nothing.
#include "engine/resources/Resource.h"

namespace ZOK {

class UVAtlas;

class Texture : public Resource {
    ZOK_DECLARE_CLASS_CRC(Texture, Resource)

public:
    explicit Texture(const Path& path);
    ~Texture() override;

    ResourceType getType() const override { return ResourceType_Texture; }
    void postCreate() override;
    void flushPhysicalData() override;
    // No picture reader is built yet: the load fails.
    bool tryLoadFile() override;

    void* getPlatformData() const { return m_platformData; }
    u32 getWidth() const { return m_width; }
    u32 getHeight() const { return m_height; }
    f32 getAspectRatio() const { return m_ratio; }
    UVAtlas* getAtlas() const { return m_atlas; }

private:
    void* m_platformData; // owned by the renderer
    u32 m_width;
    u32 m_height;
    f32 m_invWidth;
    f32 m_invHeight;
    f32 m_ratio; // width / height, 1 until known
    UVAtlas* m_atlas;
};

} // namespace ZOK
