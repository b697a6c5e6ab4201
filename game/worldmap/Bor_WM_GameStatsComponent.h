#pragma once
// The world map's statistics board: three spawned text actors that follow
// the board actor, showing the save's broken cages (field 0), an empty text
// (field 1) and the teeth taken (field 2). The values are read once, at
// load: the board shows the save as it was when the world map was loaded.
//
// Template record: the text actor's template (Path), the text size (float),
// the text colour (Color), the fields' offsets from the board (a count, then
// one "VAL" group per Vec2d). No instance record. Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/ui/TextInfo.h"

namespace ZOK {

class Bor_WM_GameStatsComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_GameStatsComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_GameStatsComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 FieldCount = 3;

    struct TextField {
        Vec2d m_offset;
        ActorRef m_textActor;
        TextInfo m_textInfo;
    };

    ~Bor_WM_GameStatsComponent() override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return true; }
    void Update(f32) override {}
    void Draw2D() override;
    void onActorLoaded(Pickable::HotReloadType type) override;

    // Field `index` shown by that text actor: kept when it has a UITextBox
    // (the load does it with the actors it spawns). Whether it was kept.
    bool addTextField(u32 index, Actor* text);

    const Vector<TextField>& getTextFields() const { return m_textFields; }

    // A colour packed as the text record keeps it: each component clamped
    // to 0..1 and scaled to 0..255, the first in bits 8-15, the second in
    // 16-23, the third in 24-31 and the fourth in 0-7.
    static u32 packColor(const Color& color);

private:
    Vec2d offsetOf(u32 index) const;

    SpawneeGenerator m_generator;
    Vector<TextField> m_textFields;
};

class Bor_WM_GameStatsComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_GameStatsComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_GameStatsComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_WM_GameStatsComponent::GetClassCRCStatic(); }

    Path m_textActorPath;
    f32 m_textSize = 10.f;
    // The data always gives it; white when it does not.
    Color m_textColor = Color(1.f, 1.f, 1.f, 1.f);
    Vector<Vec2d> m_offsets;
};

} // namespace ZOK
