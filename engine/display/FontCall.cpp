#include "engine/display/FontCall.h"

#include "engine/adapters/GFXTypes.h"
#include "engine/display/Font.h"
#include "engine/display/FontResource.h"

namespace ZOK {

Font* FontCall::getFont() const {
    Resource* r = m_font.getResource();
    if (!r || r->getType() != Resource::ResourceType_Font)
        return nullptr;
    return static_cast<FontResource*>(r)->getFont();
}

f32 FontCall::write() const {
    // A box is written from its style runs: without any there is nothing to
    // write, and the font is left as it is.
    if (m_boxMode && !m_styles)
        return 0.f;
    Font* font = getFont();
    if (!font)
        return 0.f;
    // A font without a line height keeps its scale (no division by 0).
    if (m_size != -1.f && font->m_lineHeight > 0)
        font->m_scale = m_size / f32(font->m_lineHeight);
    font->prepareEffect();
    font->m_shadowOffset = m_shadowOffset;
    font->m_shadowColor = GFX_unpackColor(m_shadowColor);
    font->m_resolutionScaling = m_fontSettingA;
    font->m_lineSpacing = m_fontSettingB;
    const f32 x = m_position.x, y = m_position.y, z = m_position.z;
    if (m_boxMode) {
        font->writeBoxWithStyle(x, y, z, m_screenSpace, m_boxVector1, m_boxVector2, m_boxVector3, m_boxScalar, m_boxInt,
                                m_boxWidth, m_boxHeight, m_shadowOffset, m_shadowColor, m_writeMode, m_writeOption,
                                m_boxOption, m_styles, m_boxStyleSwitch == 0 ? 1 : 0, m_styleRangeStart,
                                m_styleRangeEnd, m_final);
        return m_boxWidth;
    }
    if (m_multiLine)
        return font->writeML(m_color, x, y, z, m_text, m_writeMode, m_writeOption, m_final);
    return font->write(m_color, x, y, z, m_text, m_writeMode, m_writeOption, m_final);
}

} // namespace ZOK
