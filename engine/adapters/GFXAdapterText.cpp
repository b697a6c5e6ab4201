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

// Keeps a texture's inverse sizes up to date and carries text from draw calls to the screen. Text
// requests become FontCall records, which are either copied onto a 2D layer or, for world text,
// copied to the heap and put in the z list. When a layer's text is drawn, drawText2D paints the
// background, writes the text and moves a running position that appended texts continue from.
// Fonts are kept in a list whose entries each hold one use of their resource.
void GFXAdapter::updateCachedScaleValues(Texture* texture) {
    if (!texture)
        return;
    const Size& data = texture->m_dataSize;
    // A zero dimension gives an inverse of 0 instead of a division by zero.
    texture->m_invDataWidth = data.width ? 1.f / f32(data.width) : 0.f;
    texture->m_invDataHeight = data.height ? 1.f / f32(data.height) : 0.f;
}

FontCall GFXAdapter::makeTextCall(const ResourceID& font, u32 color, f32 x, f32 y, f32 z, const Vec2d& shadowOffset,
                                  u32 shadowColor, const String& text, int writeMode, u32 writeOption, f32 size,
                                  int multiLine) {
    FontCall call;
    call.m_font = font;
    call.m_color = color;
    call.m_position = Vec3d(x, y, z);
    call.m_shadowOffset = shadowOffset;
    call.m_shadowColor = shadowColor;
    call.m_text = text;
    call.m_writeMode = writeMode;
    call.m_writeOption = writeOption;
    call.m_size = size;
    call.m_multiLine = multiLine;
    return call;
}

namespace {

// A text call on a 2D layer: the layer keeps a copy.
void gfxQueueText2D(GFXAdapter& gfx, const FontCall& call, int layer) {
    gfx.addPrimitive2d(Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), layer, GFX_ITF_FONT, nullptr, &call, nullptr, nullptr, 1);
}

} // namespace

void GFXAdapter::drawText(const ResourceID& font, int layer, u32 color, f32 x, f32 y, f32 z, const Vec2d& shadowOffset,
                          u32 shadowColor, const String& text, int writeMode, u32 writeOption, f32 size,
                          int multiLine) {
    gfxQueueText2D(
        *this,
        makeTextCall(font, color, x, y, z, shadowOffset, shadowColor, text, writeMode, writeOption, size, multiLine),
        layer);
}

void GFXAdapter::drawTextWithStyle(const FontCall* call, int layer) {
    if (!call)
        return;
    if (call->m_screenSpace)
        gfxQueueText2D(*this, *call, layer);
    else
        queueWorldText(*call);
}

bool GFXAdapter::queueWorldText(const FontCall& call) {
    // The list stores a pointer, so it gets a heap copy that does not depend on how long the
    // caller's record lives. The position's z is passed as the sorting depth.
    FontCall* copy = new (MemoryId::mId_GfxAdapter) FontCall(call);
    if (!copy)
        return false;
    addPrimitiveInZList(copy, GFX_ITF_FONT, nullptr, call.m_position.z, 0, ObjectRef::InvalidRef);
    return true;
}

f32 GFXAdapter::drawTextInternal(const FontCall& call) {
    const f32 advance = call.write();
    restoreDefaultShader();
    return advance;
}

f32 GFXAdapter::drawTextInternalAppend(const FontCall& call, const Vec3d& offset) {
    // The call is const, so the shift is made on a copy; the offset is added to the call's own
    // position rather than replacing it.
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
    // Only a textured background is widened: box 200, offset -10 and margin 2 give 200 + 10 + 20 =
    // 230.
    const f32 width = call.m_backgroundTexture
                          ? (call.m_boxWidth - call.m_backgroundOffset.x) + 10.f * call.m_backgroundMargin
                          : call.m_boxWidth;
    drawQuad2D(x, y, width, call.m_boxHeight, call.m_position.z, call.m_backgroundColor, call.m_backgroundTexture,
               &call.m_backgroundUVStart, &call.m_backgroundUVEnd);
}

// The background goes first so that the text lands on top. A text at x = 100 with advance 40
// leaves `running` at 140; an appended one with its own x of 5 is then written at 145, and its
// advance of 30 moves `running` to 170.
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
    // A font already in the list returns its existing index without adding another user, which
    // keeps one use per entry for destroyFonts to give back. Indices are positions in m_fonts, so
    // reordering the list would change what earlier results refer to.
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
    ZOK_ASSERT_MSG(m_fonts.empty() || ResourceManager::instance(), "the fonts' resource manager outlives them");
    if (ResourceManager* resources = ResourceManager::instance())
        for (u32 i = 0; i < m_fonts.size(); ++i)
            resources->removeUserToResourceData(m_fonts[i]);
    // Emptying the list means a second call has no uses left to remove.
    m_fonts.clear();
}

} // namespace ZOK
