#pragma once
// A picture resource (type 0). The renderer fills the texel data, the
// graphics processor's texture objects and the sizes when it loads the file
// or creates a blank texture; until then the texture holds nothing and is
// drawn untextured.
#include <sdk/gx/gx.h>

#include "engine/adapters/GFXTypes.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/resources/Resource.h"

namespace ZOK {

class UVAtlas;

class Texture : public Resource {
    ZOK_DECLARE_CLASS_CRC(Texture, Resource)

public:
    // How the texels are kept on the console.
    enum PixFormat : u32 {
        PF_RGBA = 1,        // 32-bit colour
        PF_CMPR = 2,        // compressed colour
        PF_CMPR_ALPHA = 11, // colour, plus alpha as a second (intensity) texture on the next stage
        PF_IA8 = 13         // intensity with alpha
    };

    explicit Texture(const Path& path);
    ~Texture() override;

    ResourceType getType() const override { return ResourceType_Texture; }
    // Takes the texture's atlas from the atlas manager (createAtlasIfExist).
    void postCreate() override;
    void createAtlasIfExist();
    // Gives the texel memory back through the renderer (directly when there
    // is none) and forgets the sizes.
    void flushPhysicalData() override;
    // The renderer's loadTexture with the texture's path; false without a
    // renderer or when the renderer refused the file.
    bool tryLoadFile() override;
    // The prefetch hook of texture files: a texture resource for the path.
    static bool PrefetchTexture(const Path& path, PrefetchFactory::Params& params);

    void* getPixelData() const { return m_pixels; }
    bool hasPixelData() const { return m_pixels != nullptr; }
    PixFormat getPixFormat() const { return m_pixFormat; }
    u32 getMipCount() const { return m_mipCount; }
    u32 getWidth() const { return m_size.width; }
    u32 getHeight() const { return m_size.height; }
    const Size& getSize() const { return m_size; }
    const Size& getDataSize() const { return m_dataSize; }
    f32 getAspectRatio() const { return m_ratio; }
    f32 getInvDataWidth() const { return m_invDataWidth; }
    f32 getInvDataHeight() const { return m_invDataHeight; }
    f32 getUVRatioV() const { return m_uvRatioV; }
    UVAtlas* getAtlas() const { return m_atlas; }

    // ---- filled by the renderer (texel memory, objects and sizes) ----
    void* m_pixels;        // 32-byte aligned texel memory; null when not loaded
    GXTexObj m_colorObj;   // sampled from stage n
    GXTexObj m_alphaObj;   // PF_CMPR_ALPHA only: sampled from stage n + 1
    PixFormat m_pixFormat; // 0 until loaded
    u32 m_mipCount;        // extra mip levels (0: none)
    f32 m_ratio;           // width / height, 1 until known
    Size m_size;           // the texture size
    Size m_dataSize;       // the same, kept by the resource
    f32 m_invDataWidth;    // 1 / data width, written by updateCachedScaleValues
    f32 m_invDataHeight;   // 1 / data height
    f32 m_uvRatioV;        // multiplies the V of patch UVs
    UVAtlas* m_atlas;
};

} // namespace ZOK
