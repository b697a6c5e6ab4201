#pragma once
// A world-map sign that tells how many Brizzles a level requires: the
// inline icon of an actor template followed by the number, written into a
// line of the actor's UITextBoxesComponent every frame while the player has
// fewer; once the count is reached the panel disables its own actor (the
// bonus-level spot enables it again while the spot is locked).
//
// Template record: a reserved vector (Vec2d, kept), the text line
// (StringID), the icon's actor template (Path). Instance record: the level
// whose requirement is shown (StringID). Main thread only.
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/string/String8.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class UITextBoxesComponent;

class Bor_WM_PanelComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_PanelComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_PanelComponent, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;

    const StringID& getLevelTag() const { return m_levelTag; }
    void setLevelTag(const StringID& tag) { m_levelTag = tag; }
    // The last text written (empty before the first).
    const String8& getText() const { return m_text; }
    // Frames that wrote the text, and whether the panel has disabled its
    // actor (the program's report reads them).
    u32 m_writtenFrames = 0;
    i32 m_disabledSelf = 0;

private:
    StringID m_levelTag;
    UITextBoxesComponent* m_textBoxes = nullptr;
    String8 m_iconPathText;
    String8 m_text;
};

class Bor_WM_PanelComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_PanelComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_PanelComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_WM_PanelComponent::GetClassCRCStatic(); }

    Vec2d m_reservedVec = Vec2d(0.f, 2.f);
    StringID m_textLineId;
    Path m_iconActorPath;
};

} // namespace ZOK
