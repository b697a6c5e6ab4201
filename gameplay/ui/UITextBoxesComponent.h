#pragma once
// Named text fields, each shown by a spawned actor that carries a
// UITextBox. A field whose name is also a bone of the owner's animation
// sits on that bone, turns with it, takes its scale and fades with its
// alpha. Game code writes the fields by name (setText, setLineId); each
// field's record is pushed into its text box every frame.
//
// A field's record: actor path, text size, colour, name, line id, depth
// rank. Template field order: a reserved int, follow angle, use bone scale,
// screen scale, manual activation, fields.
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/ui/TextInfo.h"

namespace ZOK {

class AnimLightComponent;

struct UITextField {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    Path m_actorPath;
    f32 m_textSize = 10.f;
    Color m_color = Color(1.f, 1.f, 1.f, 1.f);
    StringID m_name;
    LocalisationId m_lineId;
    i32 m_depthRank = -1; // -1: 14
    // Run time.
    ActorRef m_actor;
    TextInfo m_text;
};

class UITextBoxesComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(UITextBoxesComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(UITextBoxesComponent, MemoryId::mId_Factory)

public:
    // The 2D depth rank of a field whose own is -1.
    static constexpr i32 DefaultDepthRank = 14;

    UITextBoxesComponent() {}
    // Queues the field actors' removal from the owner's binding and asks
    // each field actor that still exists to be destroyed.
    ~UITextBoxesComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;

    // Nothing for a name no field with a text box has.
    void setText(const StringID& name, const String8& text);
    void setLineId(const StringID& name, const LocalisationId& id);
    void enableRender(int enable);
    void prepareSpawneeGenerators();

    const Vector<UITextField>& getFields() const { return m_fields; }
    u32 isRenderEnabled() const { return m_renderEnabled; }

    // The angle of the bone direction d (normalised; (0, 0) when its
    // squared length is at most 1e-10) from the x axis: acos of d.x,
    // negated when d.y <= 0.
    static f32 boneAngle(const Vec2d& direction);

private:
    UITextField* findField(const StringID& name);

    Map<StringID, u32> m_nameIndex;
    Vector<UITextField> m_fields;
    Map<StringID, SpawneeGenerator> m_generators;
    AnimLightComponent* m_animLight = nullptr;
    u32 m_renderEnabled = 1;
};

class UITextBoxesComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(UITextBoxesComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(UITextBoxesComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return UITextBoxesComponent::GetClassCRCStatic(); }

    i32 m_reservedInt = 0; // read by nothing
    i32 m_followAngle = 0;
    i32 m_useBoneScale = 1;
    i32 m_screenScale = 0;
    i32 m_manualActivation = 0;
    Vector<UITextField> m_fields;
};

} // namespace ZOK
