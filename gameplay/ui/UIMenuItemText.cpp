/*
 * Feeds a menu entry's text, colour and selection scale into the text box on the same actor at
 * each update, or draws the text directly when the actor has no box. Loading picks the path
 * through a flag that the update and the 2D draw both test, so only one of them acts. The pulse
 * clock runs all the time but shows only while the entry is selected.
 */
#include "gameplay/ui/UIMenuItemText.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "gameplay/ui/UITextBox.h"

namespace ZOK {

void UIMenuItemText::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    UIComponent::SerializeImpl(serializer, flags);
    // The base part goes first to keep the order of the placed data; the id passes through a local
    // that the serializer can fill.
    LocalisationId id = getTextId();
    serializer->Serialize(nullptr, id);
    setTextId(id);
}

void UIMenuItemText::onActorLoaded(Pickable::HotReloadType type) {
    UIComponent::onActorLoaded(type);
    if (m_actor)
        m_actor->setFlag(Pickable::Flag_AlwaysVisible, true); // a menu's text is not culled by the camera
    m_textBox = m_actor ? m_actor->GetComponent<UITextBox>() : nullptr;
    if (!m_textBox)
        m_textBoxEnabled = 0;
    setChanged(1);
}

f32 UIMenuItemText::getSelectedFactor() const {
    const UIComponent_Template* tpl = getUITemplate();
    if (!tpl || !isSelected() || tpl->m_fontHeightSelected < 0.f || tpl->m_fontHeight == 0.f)
        return 1.f;
    // A selected height of 36 over a normal height of 24 gives 1.5.
    return tpl->m_fontHeightSelected / tpl->m_fontHeight;
}

void UIMenuItemText::Update(f32 dt) {
    const UIMenuItemText_Template* tpl = static_cast<const UIMenuItemText_Template*>(m_template);
    if (m_textBoxEnabled && m_textBox && m_actor && tpl) {
        const f32 factor = getSelectedFactor();
        TextInfo record;
        record.m_text = String(getText().cStr());
        record.m_lineId = getTextId();
        record.m_friendly = getFriendlyId();
        record.m_color = getColor();
        record.m_size = tpl->m_fontHeight;
        f32 s = factor;
        // With amplitude 0.05 and frequency 0.7 the scale swings between 0.95 and 1.05 times the
        // factor, with the first peak after about 0.36 seconds.
        if (isSelected())
            s *= 1.f + tpl->m_pulseAmplitude * std::sin(MTH_2PI * tpl->m_pulseFrequency * m_pulseTime);
        // Set before scaleBox below, which reads the actor's scale for a 2D template.
        m_actor->setScale(Vec2d(s, s));
        m_textBox->setData(m_actor->getPos(), tpl->m_fontHeight, record, 0.f, 0.f, getDepthRank(), Vec2d(0.f, 0.f),
                           Vec2d(1.f, 1.f), 0xFFFFFFFFu, 0, UITextBox::BoxPosition_Center, getShadowOffset(),
                           getShadowColor(), tpl->m_lineSpacing, ResourceID(), getFont(), tpl->m_alignment,
                           tpl->m_centerVertically);
        if (!m_animLight)
            m_textBox->scaleBox(0);
    }
    // Advanced after the scale is computed, so the first update after a rollover shows no pulse.
    m_pulseTime += dt;
    UIComponent::Update(dt);
}

void UIMenuItemText::Draw2D() {
    const UIComponent_Template* tpl = getUITemplate();
    GFXAdapter* gfx = GFXAdapter::instance();
    if (m_textBoxEnabled || !tpl || !gfx || !m_actor || getFont() >= gfx->getFonts().size())
        return;
    const Vec3d& p = m_actor->getPos();
    gfx->drawText(gfx->getFonts()[getFont()], getDepthRank(), getColor(), p.x, p.y, p.z, getShadowOffset(),
                  getShadowColor(), String(getText().cStr()), 0, tpl->m_alignment, getFontHeightPixels(), 0);
}

void UIMenuItemText_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    UIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_pulseAmplitude);
    serializer->Serialize(nullptr, m_pulseFrequency);
}

ActorComponent* UIMenuItemText_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) UIMenuItemText();
}

} // namespace ZOK
