#pragma once
// The time attack's chrono: it stands in a level already completed once,
// its talking bubble showing the two target times. A player's punch sends
// it along an arc (screen space) to the HUD timer while the start sequence
// carries the players to the first checkpoint; the start marker of its
// animation then enables the finish flag and the timer, switches the game
// into time-attack mode and hides the chrono.
//
// States: 0 waiting, 2 flying to the timer, 3 arrived. Template data only
// (nothing in checkpoints); flight in seconds, arc in screen pixels. Main
// thread only.
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/math/Spline.h"
#include "core/string/String.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"

namespace ZOK {

class AnimatedComponent;
class Bor_ChronoAIComponent_Template;

class Bor_ChronoAIComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_ChronoAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ChronoAIComponent, MemoryId::mId_Factory)

public:
    enum State : i32 { State_Waiting = 0, State_Flying = 2, State_Arrived = 3 };
    // The start marker of the chrono's animation.
    static constexpr u32 StartMarkerId = 0xBF92B216u;
    // The animation input that receives the state.
    static constexpr const char* StateInput = "State";

    // What the chrono asked of its bubble (the talking bubble's calls);
    // kept so that what it asks can be seen while the bubble's kind is a
    // shell.
    struct BubbleCalls {
        u32 texts = 0;
        u32 appears = 0;
        u32 disappears = 0;
        u32 orientations = 0;
        f32 orientation = 0.f;
    };

    ~Bor_ChronoAIComponent() override;
    void SerializeImpl(CSerializerObject*, ESerializeFlags) override {}
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    bool isActorDestructionValidated() override { return true; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeInactive() override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;
    void onResourceReady() override;
    void validate(int& valid) override { valid = 1; }
    void updateAnimInput() override;

    void updateBubble();
    void updateShake(f32 dt);
    void startMovement();

    // The bubble's text for the two targets (seconds) and the two icons.
    static String makeBubbleText(const Path& icon1, i32 target0, const Path& icon2, i32 target1);
    // The bubble's orientation value for a bone direction: |a| / pi, with
    // a = acos(x), negated when y < 0.
    static f32 bubbleOrientation(const Vec2d& direction);

    i32 getState() const { return m_state; }
    i32 isPunched() const { return m_punched; }
    ActorRef getBubble() const { return m_bubble; }
    const Spline& getFlight() const { return m_flight; }
    f32 getFlightTime() const { return m_flightTime; }
    const String& getBubbleText() const { return m_bubbleText; }
    const BubbleCalls& getBubbleCalls() const { return m_bubbleCalls; }

private:
    const Bor_ChronoAIComponent_Template* tpl() const;
    void spawnBubble();
    // The talking bubble's operations (none while its kind is a shell).
    void bubbleSetText(const String& text, u32 color, f32 size);
    void bubbleAppear();
    void bubbleDisappear();
    void bubbleSetOrientation(f32 value);

    AnimatedComponent* m_animComponent = nullptr;
    i32 m_state = State_Waiting;
    ActorRef m_bubble;
    SpawneeGenerator m_bubbleSpawner;
    i32 m_boneIndex = -1;
    Spline m_flight; // screen pixels (y down) and screen depth
    f32 m_flightTime = 0.f;
    i32 m_punched = 0;
    String m_bubbleText;
    BubbleCalls m_bubbleCalls;
};

class Bor_ChronoAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ChronoAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ChronoAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_ChronoAIComponent::GetClassCRCStatic(); }

    // In the record's order.
    StringID m_boneName; // the bone that carries the bubble
    Path m_bubblePath;   // the talking bubble to spawn; empty: none
    Path m_medalIconPath1;
    Path m_medalIconPath2;
    Color m_textColor = Color(1.f, 1.f, 1.f, 1.f);
    f32 m_textSize = 1.f;
    f32 m_flightDuration = 0.5f; // seconds of the flight and of the start sequence
    f32 m_arcHeight = 100.f;     // sideways bulge of the arc, screen pixels
};

} // namespace ZOK
