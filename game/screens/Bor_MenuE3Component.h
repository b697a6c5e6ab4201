#pragma once
// The demo menu's actor: when it becomes active it starts its first
// animation and, when its template names one, the menu music. It never
// reacts to pads: its update and its input do nothing (the paths, the two
// effect ids and the second offset of its template are kept so that data
// holding them loads).
//
// Template record: the paths (array of Path), the music id, two effect ids
// (StringIDs), an integer setting, an offset (Vec2d), a float setting, a
// second offset (Vec2d). Nothing in checkpoints. Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/types.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/input/IInputListener.h"

namespace ZOK {

class AnimLightComponent;
class FXControllerComponent;
class Bor_MenuE3Component_Template;

class Bor_MenuE3Component : public ActorComponent, public IInputListener {
    ZOK_DECLARE_CLASS_CRC(Bor_MenuE3Component, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_MenuE3Component, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override {}
    // Finds the animation and effect components, sets the first animation
    // and copies the template's settings.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The menu music when the template names one, then the first animation.
    void onBecomeActive() override;
    // Leaves the game manager's input listeners when it had joined them.
    void onBecomeInactive() override;
    void Receive(u32 player, f32 value, StringID const& action) override {}

    const Bor_MenuE3Component_Template* getMenuTemplate() const;
    u32 getAnimCount() const { return m_animCount; }
    i32 getAnimIndex() const { return m_animIndex; }
    i32 getIntSetting() const { return m_intSetting; }
    const Vec2d& getOffset() const { return m_offset; }
    f32 getFloatSetting() const { return m_floatSetting; }
    // How many times the first animation was set (for the program's report).
    u32 getAnimStarts() const { return m_animStarts; }
    u32 getMusicStarts() const { return m_musicStarts; }
    void setListenerRegistered(int registered) { m_listenerRegistered = registered; }
    int isListenerRegistered() const { return m_listenerRegistered; }

private:
    void startFirstAnim();

    AnimLightComponent* m_animComponent = nullptr;
    FXControllerComponent* m_fxController = nullptr;
    u32 m_animCount = 0;
    i32 m_animIndex = -1;
    i32 m_intSetting = 0;
    Vec2d m_offset = Vec2d(0.f, 0.f);
    f32 m_floatSetting = 0.f;
    int m_listenerRegistered = 0;
    u32 m_animStarts = 0;
    u32 m_musicStarts = 0;
};

class Bor_MenuE3Component_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_MenuE3Component_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_MenuE3Component_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_MenuE3Component::GetClassCRCStatic(); }

    Vector<Path> m_paths;
    StringID m_musicId; // invalid: no music
    StringID m_firstSoundId;
    StringID m_secondSoundId;
    i32 m_intSetting = 0;
    Vec2d m_firstOffset = Vec2d(0.f, 0.f);
    f32 m_floatSetting = 0.f;
    Vec2d m_secondOffset = Vec2d(0.f, 0.f);
};

} // namespace ZOK
