// The renderer's shared texture helper and its text calls: the font list,
// direct text writes and the 2D pass's text step.
#include "core/Assert.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/FontCall.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

void GFXAdapter::updateCachedScaleValues(Texture* texture) {
    if (!texture)
        return;
    const Size& data = texture->m_dataSize;
    texture->m_invDataWidth = data.width ? 1.f / f32(data.width) : 0.f;
    texture->m_invDataHeight = data.height ? 1.f / f32(data.height) : 0.f;
}

f32 GFXAdapter::drawTextInternal(const FontCall& call) {
    const f32 advance = call.write();
    restoreDefaultShader();
    return advance;
}

f32 GFXAdapter::drawTextInternalAppend(const FontCall& call, const Vec3d& offset) {
    FontCall moved(call);
    moved.m_position = call.m_position + offset;
    const f32 advance = moved.write();
    restoreDefaultShader();
    return advance;
}

void GFXAdapter::drawTextBackground(const FontCall& call) {
    if (!call.m_background)
        return;
    const f32 x = call.m_position.x + call.m_backgroundOffset.x;
    const f32 y = call.m_position.y + call.m_backgroundOffset.y;
    const f32 width = call.m_backgroundTexture
                          ? (call.m_boxWidth - call.m_backgroundOffset.x) + 10.f * call.m_backgroundMargin
                          : call.m_boxWidth;
    drawQuad2D(x, y, width, call.m_boxHeight, call.m_position.z, call.m_backgroundColor, call.m_backgroundTexture,
               &call.m_backgroundUVStart, &call.m_backgroundUVEnd);
}

void GFXAdapter::drawText2D(const FontCall& call, Vec3d& running) {
    drawTextBackground(call);
    if (!call.m_append) {
        const f32 advance = drawTextInternal(call);
        running = call.m_position;
        running.x += advance;
    } else {
        running.x += drawTextInternalAppend(call, running);
    }
}

u32 GFXAdapter::loadFont(const Path& path) {
    ResourceManager* resources = ResourceManager::instance();
    ZOK_ASSERT_MSG(resources, "fonts are loaded through the resource manager");
    ResourceID id;
    if (resources->getResourceIdFromFile(id, StringID(path.getStringID()), Resource::ResourceType_Font))
        for (u32 i = 0; i < m_fonts.size(); ++i)
            if (m_fonts[i] == id)
                return i;
    id = resources->newResourceIDFromFile(Resource::ResourceType_Font, path);
    resources->addUserToResourcePhysicalData(id);
    m_fonts.push_back(id);
    return m_fonts.size() - 1;
}

void GFXAdapter::destroyFonts() {
    if (ResourceManager* resources = ResourceManager::instance())
        for (u32 i = 0; i < m_fonts.size(); ++i)
            resources->removeUserToResourceData(m_fonts[i]);
    m_fonts.clear();
}

} // namespace ZOK
