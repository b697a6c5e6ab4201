#pragma once
// Configures the UITextBox of its own actor once per activation from its
// placed data: a text or a localised line, a box size (times the actor's
// scale), a text size, a text colour, a background colour and centring.
// EventActivate shows and hides the box.
//
// Placed data (only with the scene flags 0xC3), in this order: text, line
// id, a reserved int, width, height, text size, text colour, background
// colour, centred.
#include "core/id/LocalisationId.h"
#include "core/math/Color.h"
#include "core/string/String.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class UITextBox;

class SimpleTextComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SimpleTextComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SimpleTextComponent, MemoryId::mId_Factory)

public:
    SimpleTextComponent() {}
    ~SimpleTextComponent() override {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Takes the actor's text box; the next update configures it.
    void onBecomeActive() override;
    void Update(f32 dt) override;
    void onEvent(Event* event) override;

    // Hands the fields to the text box (nothing without one).
    void updateText();

    UITextBox* getTextBox() const { return m_textBox; }
    // Forgets the text box: the next activation takes it again.
    void clearTextBox() { m_textBox = nullptr; }
    u32 needsTextUpdate() const { return m_needsUpdate; }
    void setNeedsTextUpdate() { m_needsUpdate = 1; }

    // The placed fields, public for the sequence player's play-text event
    // and the writers of tools and tests.
    String m_text;
    LocalisationId m_lineId;
    i32 m_reservedInt = 1; // read by nothing
    f32 m_width = 200.f;
    f32 m_height = 100.f;
    f32 m_textSize = 25.f;
    Color m_textColor = Color(0.f, 0.f, 0.f, 1.f);
    Color m_backgroundColor = Color(0.f, 0.f, 0.f, 0.f);
    i32 m_centered = 1;

private:
    u32 m_needsUpdate = 1;
    UITextBox* m_textBox = nullptr;
};

class SimpleTextComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(SimpleTextComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SimpleTextComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return SimpleTextComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
