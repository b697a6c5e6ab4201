#pragma once
// The world recap: a background panel at the bottom of the safe frame that,
// while the lead stands on a world spot (Bor_EventWMDisplayWorldRecap),
// fades in, widens to the world's level count and lists its levels as a row
// of level-recap elements (eight spawned once, at load); hiding shrinks the
// elements, then fades the background out once every shown element has
// reached its hidden state (elements and background fade one after the
// other), so a recap that is hidden can always be shown again.
//
// Template record: the element's template (Path), then the panel height and
// width, the row width, the element scale, the bottom offset and the fade
// duration (float each), the anchor bone (StringID). No instance record.
// States: 0 background fading in, 1 elements to open, 2 shown, 3 elements
// to close, 4 waiting for the elements, 5 background fading out, 6 hidden.
// Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class Bor_WM_LevelRecapComponent;
class Bor_WM_WorldRecapComponent_Template;

class Bor_WM_WorldRecapComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_WorldRecapComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_WorldRecapComponent, MemoryId::mId_Factory)

public:
    enum State {
        State_FadingIn = 0,
        State_ToOpen = 1,
        State_Shown = 2,
        State_ToClose = 3,
        State_Waiting = 4,
        State_FadingOut = 5,
        State_Hidden = 6
    };
    static constexpr u32 ElementCount = 8;
    static constexpr f32 ElementDepth = 4.f;
    static constexpr f32 RecapDepth = 5.f;

    struct levelRecap_t {
        ActorRef m_actor;
        Bor_WM_LevelRecapComponent* m_recap = nullptr;
    };

    ~Bor_WM_WorldRecapComponent() override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return true; }
    void Update(f32 dt) override;
    void Draw2D() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;

    // An element kept when it carries a level recap (the load does it with
    // the eight it spawns). Whether it was kept.
    bool addElement(Actor* element);

    void showRecap(const StringID& worldTag);
    void hideRecap();
    // Element i of a row of n, centred on the recap actor.
    Vec3d getElemPosAt(u32 i, u32 n) const;

    i32 getState() const { return m_state; }
    u32 getLevelCount() const { return m_levelCount; }
    const StringID& getWorldTag() const { return m_worldTag; }
    const Vector<levelRecap_t>& getLevelRecaps() const { return m_levelRecaps; }
    const Vec2d& getScreenScale() const { return m_screenScale; }

    // Shows and hides begun, for the program's report.
    u32 m_shownCount = 0;
    u32 m_hiddenCount = 0;

private:
    const Bor_WM_WorldRecapComponent_Template* recapTemplate() const;
    void unregister();
    void deleteLevelRecaps();
    f32 fadeDuration() const;

    SpawneeGenerator m_generator;
    StringID m_worldTag;
    Vector<levelRecap_t> m_levelRecaps;
    Vector<StringID> m_levelTags;
    i32 m_state = State_Hidden;
    u32 m_levelCount = 0;
    f32 m_elementSpacing = 0.f;
    f32 m_widthPerLevel = 0.f;
    f32 m_timer = 0.f;
    i32 m_boneIndex = -1;
    Vec2d m_screenScale = Vec2d(1.f, 1.f);
    AnimLightComponent* m_animLight = nullptr;
    i32 m_registered = 0;
};

class Bor_WM_WorldRecapComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_WorldRecapComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_WorldRecapComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_WM_WorldRecapComponent::GetClassCRCStatic(); }

    Path m_levelRecapPath;
    f32 m_panelHeight = 50.f;  // 1080-line units
    f32 m_panelWidth = 80.f;   // 1920-column units, for eight levels
    f32 m_rowWidth = 1000.f;   // nine times the distance between two elements
    f32 m_elementScale = 80.f; // screen units
    f32 m_bottomOffset = 0.f;
    f32 m_fadeDuration = 0.2f; // seconds
    StringID m_anchorBone;
};

} // namespace ZOK
