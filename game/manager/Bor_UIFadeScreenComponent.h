#pragma once
// The screen fades: one UI actor carries this component, and the game
// manager's fade operations reach it through the actor it registers when it
// loads. The template lists named fades (a duration, a colour, an
// animation). startFade covers the screen with a named fade, stopFade
// uncovers it (or clears it at once), and the two finished queries tell the
// sequences when the screen is covered and when it is clear again.
//
//   state       current fade  covering  left when
//   idle        -1            false     startFade with a known name: covering
//   covering    entry         true      progress reaches the duration: covered
//   covered     entry         true      stopFade: uncovering (instant: idle)
//   uncovering  entry         false     progress reaches the duration, or
//                                       clearFade: idle; startFade: covering
// A start is ignored while covering or covered, even for another name.
//
// The actor's animated component plays the fade's animation, driven by two
// inputs the component writes when the animation asks for them: the
// position ("AnimPos", progress / duration; 1 for a fade of no duration)
// and the direction (1 covering, 0 uncovering). While a fade is current the
// actor is scaled to the display plus 10 % (display size over the UI
// template's reference size, m_screenScale; a reference of 0 leaves the
// scale as it is). Without an animated component the fade still runs.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/serialize/SerializerObject.h"
#include "core/types.h"
#include "engine/display/UpdateInputCriteria.h"
#include "engine/ui/UIComponent.h"

namespace ZOK {

class AnimatedComponent;

// One named fade.
struct UIFadeEntry {
    // As an object: name, duration, colour, animation.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_name;
    f32 m_duration = 0.f; // seconds
    Color m_color = Color::black();
    StringID m_animation;
};

namespace SerializerDetail {
// An entry takes 28 bytes: a fade count read from the data is checked
// against the bytes left.
template <>
struct MinBytes<UIFadeEntry> {
    static constexpr u32 value = 28;
};
} // namespace SerializerDetail

class Bor_UIFadeScreenComponent : public UIComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_UIFadeScreenComponent, UIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_UIFadeScreenComponent, MemoryId::mId_Factory)

public:
    // The animation inputs the fade drives.
    static constexpr const char* PositionInputName = "AnimPos";
    static constexpr StringID DirectionInput{0x33FC8B21u};
    // How much the actor overlaps the screen's edges.
    static constexpr f32 ScreenOverlap = 1.1f;
    // The animated component's input-update mode while it plays fades.
    static constexpr u32 AnimInputUpdateMode = 11;

    Bor_UIFadeScreenComponent() {}
    ~Bor_UIFadeScreenComponent() override;

    // The UI form only.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    // The UI load; the animated component switched off and driven by this
    // one; the actor registered with the game manager as its fade screen.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The two inputs looked up once the animation's resources are there.
    void onResourceReady() override;
    // The animated component no longer driven from here.
    void onActorClearComponents() override;
    void updateAnimInput() override;

    void startFade(const StringID& name, int instant);
    void stopFade(int instant);
    void clearFade();
    // Covered, or nothing covering.
    bool isFadeOutFinished() const;
    // Nothing current, or the phase has run its duration.
    bool isFadeInFinished() const;
    // The first entry of that name, or -1.
    i32 getFadeEntryIndex(const StringID& name) const;

    // --- state, for the game's queries and the frame line ---
    enum State { State_Idle, State_Covering, State_Covered, State_Uncovering };
    State getState() const;
    // The current entry, or null.
    const UIFadeEntry* getCurrentEntry() const;
    i32 getCurrentFade() const { return m_currentFade; }
    f32 getProgress() const { return m_progress; }
    bool isCovering() const { return m_covering; }
    // progress / duration of the current fade (1 for a fade of no
    // duration), 0 without one.
    f32 getPosition() const;
    AnimatedComponent* getAnimatedComponent() const { return m_animated; }
    i32 getPositionInputIndex() const { return m_posInput; }
    i32 getDirectionInputIndex() const { return m_dirInput; }

private:
    const class Bor_UIFadeScreenComponent_Template* getFadeTemplate() const;
    void setAnimatedActivity(bool on);
    void findInputs();
    void scaleToDisplay();

    AnimatedComponent* m_animated = nullptr; // the actor's, not owned
    f32 m_progress = 0.f;
    i32 m_currentFade = -1;
    bool m_covering = false;
    i32 m_posInput = -1;
    i32 m_dirInput = -1;
};

class Bor_UIFadeScreenComponent_Template : public UIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_UIFadeScreenComponent_Template, UIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_UIFadeScreenComponent_Template, MemoryId::mId_Factory)

public:
    // The UI template's fields, then the fades; a failed read leaves no
    // fade.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_UIFadeScreenComponent::GetClassCRCStatic(); }

    Vector<UIFadeEntry> m_fades;
};

} // namespace ZOK
