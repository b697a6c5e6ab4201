#pragma once
// The time attack's timer in the top-right corner of the screen: three
// spawned text boxes show the running time and the two target times, the
// running time pulses in the warning colour with a sound in the last seconds
// before a target, and the animation is told which targets can still be
// reached. It reads the game manager's clock and finished flag; the chrono
// flies to its timer bone.
//
// Template data only (nothing in checkpoints); placement on a 1280 x 720
// reference screen, sizes in text units, times in seconds. Main thread only.
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"
#include "engine/ui/TextInfo.h"

namespace ZOK {

class AnimatedComponent;
class SoundComponent;
class Bor_TimeAttackHUDTimerComponent_Template;

class Bor_TimeAttackHUDTimerComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_TimeAttackHUDTimerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_TimeAttackHUDTimerComponent, MemoryId::mId_Factory)

public:
    // The marker that plays the marker animation, and the two inputs that
    // say whether target 0 and target 1 can still be reached.
    static constexpr u32 MarkerEventId = 0x2A8E2795u;
    static constexpr u32 TargetOk0Input = 0x714B38AFu;
    static constexpr u32 TargetOk1Input = 0x39573B07u;
    // The targets of a level that sets none.
    static constexpr i32 DefaultTarget0 = 90;
    static constexpr i32 DefaultTarget1 = 60;
    // "%i:%02i" of the whole seconds needs at most this many bytes.
    static constexpr u32 TimeTextBytes = 16;

    ~Bor_TimeAttackHUDTimerComponent() override;
    void SerializeImpl(CSerializerObject*, ESerializeFlags) override {}
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;

    // "%i:%02i" of (seconds / 60, seconds % 60); negative counts as 0.
    static void formatTime(char (&out)[TimeTextBytes], i32 seconds);
    // The running level's target `index` (0 or 1) from the game manager's
    // thresholds; 90 s and 60 s when the level has none or there is no
    // game manager.
    static i32 getTargetTime(u32 index);
    // The game manager's elapsed time in whole seconds (0 without one).
    static i32 getElapsedSeconds();

    void spawnTextActors();
    // Takes three text-box actors spawned by the caller (one without the
    // text template, as the benchmark), as spawnTextActors does its own.
    void adoptTextActors(Actor* time, Actor* target0, Actor* target1);
    void deleteTextActors();
    void updateTimer();
    void updatePosition();
    void updateTexts();
    // The point the chrono flies to, in screen pixels.
    Vec2d getTimerBonePos() const;
    void playCriticSound();
    void stopCriticSound();

    // The pulse of the running time inside a warning: 0 normal, 1 warning.
    // `sinceOpen` seconds since the window opened; a period of 0 or less
    // holds the warning (1). Odd periods blend normal -> warning over their
    // first half and back over the second; even periods stay normal.
    static f32 warningBlend(f32 sinceOpen, f32 period);

    i32 getTargetOk0() const { return m_targetOk0; }
    i32 getTargetOk1() const { return m_targetOk1; }
    i32 getTarget0() const { return m_target0; }
    i32 getTarget1() const { return m_target1; }
    const TextInfo& getTimeText() const { return m_timeText; }
    const TextInfo& getTarget0Text() const { return m_target0Text; }
    const TextInfo& getTarget1Text() const { return m_target1Text; }
    ActorRef getTimeTextActor() const { return m_timeTextActor; }
    ActorRef getTarget0TextActor() const { return m_target0TextActor; }
    ActorRef getTarget1TextActor() const { return m_target1TextActor; }
    u32 getCriticSound() const { return m_criticSound; }
    bool isWarning() const { return m_warning != 0; }
    // How many times the warning sound was started.
    u32 getCriticSoundStarts() const { return m_criticSoundStarts; }

    static constexpr u32 NoSound = 0xFFFFFFFFu;

private:
    const Bor_TimeAttackHUDTimerComponent_Template* tpl() const;
    // Writes a text box's text (colour packed from the info's colour).
    void putText(ActorRef actor, const TextInfo& info);
    void placeAtBone(ActorRef actor, i32 bone);
    void resetTexts();

    AnimatedComponent* m_animComponent = nullptr;
    SoundComponent* m_soundComponent = nullptr;
    i32 m_targetOk0 = 0;
    i32 m_targetOk1 = 0;
    i32 m_target0 = DefaultTarget0; // seconds
    i32 m_target1 = DefaultTarget1; // seconds
    i32 m_timerBone = -1;
    i32 m_timeTextBone = -1;
    i32 m_target0TextBone = -1;
    i32 m_target1TextBone = -1;
    ActorRef m_timeTextActor;
    ActorRef m_target0TextActor;
    ActorRef m_target1TextActor;
    TextInfo m_timeText;
    TextInfo m_target1Text;
    TextInfo m_target0Text;
    SpawneeGenerator m_textSpawner;
    u32 m_criticSound = NoSound;
    i32 m_warning = 0;
    u32 m_criticSoundStarts = 0;
    i32 m_shownSeconds = -1; // the seconds m_timeText shows
};

class Bor_TimeAttackHUDTimerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_TimeAttackHUDTimerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_TimeAttackHUDTimerComponent_Template, MemoryId::mId_Factory)

public:
    Bor_TimeAttackHUDTimerComponent_Template() : m_textActorPath("World/Common/Friendly/Timer/TimerTextBox.act") {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_TimeAttackHUDTimerComponent::GetClassCRCStatic(); }

    // In the record's order.
    f32 m_scale = 15.f;        // on the reference screen
    f32 m_rightOffset = 300.f; // pixels from the right edge (reference screen)
    f32 m_topOffset = 0.f;     // pixels from the top edge (reference screen)
    StringID m_timeTextBoneName;
    StringID m_target1TextBoneName;
    StringID m_target0TextBoneName;
    StringID m_timerBoneName;
    Path m_textActorPath;
    f32 m_timeTextSize = 80.f;
    f32 m_warningTextSize = 100.f; // at the peak of a warning pulse
    f32 m_targetTextSize = 60.f;
    Color m_normalColor = Color(1.f, 1.f, 1.f, 1.f);
    Color m_warningColor = Color(1.f, 0.f, 0.f, 1.f);
    i32 m_warningSeconds = 5;
    f32 m_blinkPeriod = 0.5f; // seconds; 0 or less: no blink (warning colour held)
    StringID m_appearAnim;
    StringID m_markerAnim;
    StringID m_criticSoundId;
};

} // namespace ZOK
