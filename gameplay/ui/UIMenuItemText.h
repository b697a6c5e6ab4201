#pragma once
// A menu entry that is a line of text: through the text box of its own
// actor when it has one (scaled by the selected font height and pulsing
// while selected), else drawn directly in the 2D pass with its own font.
//
// Template field order (the cooked format): the UI component's fields, then
// pulse amplitude, pulse frequency.
//
// Placed data: the UI component's (scene flags 0xC3 only), then always the
// line id.
#include "engine/ui/UIComponent.h"

namespace ZOK {

class UITextBox;

class UIMenuItemText : public UIComponent {
    ZOK_DECLARE_CLASS_CRC(UIMenuItemText, UIComponent)
    ZOK_DECLARE_CREATE_NEW(UIMenuItemText, MemoryId::mId_UI)

public:
    UIMenuItemText() {}
    ~UIMenuItemText() override {}

    bool needsDraw2D() const override { return true; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    void Draw2D() override;
    // The pulse restarts from scale 1.
    void onRollover() override { m_pulseTime = 0.f; }

    // The factor the selected font height gives the actor's scale: 1 when
    // unselected, for a negative selected height, and for a normal height
    // of 0 (no division by it).
    f32 getSelectedFactor() const;

    UITextBox* getTextBox() const { return m_textBox; }
    u32 isTextBoxEnabled() const { return m_textBoxEnabled; }
    f32 getPulseTime() const { return m_pulseTime; }

private:
    UITextBox* m_textBox = nullptr;
    u32 m_textBoxEnabled = 1;
    f32 m_pulseTime = 0.f;
};

class UIMenuItemText_Template : public UIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(UIMenuItemText_Template, UIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(UIMenuItemText_Template, MemoryId::mId_UI)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return UIMenuItemText::GetClassCRCStatic(); }

    f32 m_pulseAmplitude = 0.05f;
    f32 m_pulseFrequency = 0.7f;
};

} // namespace ZOK
