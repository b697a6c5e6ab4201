#pragma once
// A dance stone: the character that steps on it (its trigger zone sends
// EventTrigger) becomes its dancer; a player takes the stone over from a
// companion. While its eye's door dances, a player dancer must push the
// stick up in the bar's up window and down in its down window, read from the
// music metronome: each window that closes hit raises the dance count and
// spawns a reward, a missed one resets the count to 0. A companion never
// misses and counts whatever the door does. The count against the goal is
// reported to the eye (Bor_DanceEyeComponent) every update; a player's goal
// latches. A player standing close enough is snapped into the dance pose,
// once; feedback animations and effects follow the door and the count.
//
// Bor_DanceStoneComponent_Template's fields: a flag kept for the data, the
// up window and the down window (start, end: fractions of a bar), the bar
// scale, the beat offset, the goal, the snap distances (x, y), the rewards
// below and from the goal. No instance record; a checkpoint load clears the
// dancer and the count. Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/input/IInputListener.h"

namespace ZOK {

class AnimLightComponent;
class FXControllerComponent;
class LinkComponent;
class Bor_DanceEyeComponent;
class Bor_DanceDoorComponent;

class Bor_DanceStoneComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_DanceStoneComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DanceStoneComponent_Template, MemoryId::mId_Factory)

public:
    // A part of the bar, as fractions of it.
    struct Tempo {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        f32 m_start = 0.f;
        f32 m_end = 0.f;
    };

    Bor_DanceStoneComponent_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    i32 m_extraFlag = 0; // carried by the data; nothing reads it
    Tempo m_upWindow;
    Tempo m_downWindow;
    f32 m_barScale = 1.f;   // second argument of the bar-position query
    f32 m_beatOffset = 0.f; // first argument of the bar-position query
    u32 m_danceGoal = 6;
    f32 m_snapDistX = 0.1f;
    f32 m_snapDistY = 0.4f;
    u32 m_rewardBelowGoal = 1;
    u32 m_rewardAtGoal = 1;
};

class Bor_DanceStoneComponent : public ActorComponent, public IInputListener {
    ZOK_DECLARE_CLASS_CRC(Bor_DanceStoneComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DanceStoneComponent, MemoryId::mId_Factory)

public:
    // One window of the bar and whether it was hit while open.
    struct Tempo {
        // Open strictly inside (start, end): a window with end <= start is
        // never open, nor is any window for a NaN position (no metronome).
        // On closing, the count grows when hit and returns to 0 otherwise.
        void update(f32 barPosition, u32& count);
        f32 m_start = 0.f;
        f32 m_end = 0.f;
        bool m_isInWindow = false;
        bool m_isHit = false;
    };
    static constexpr StringID MoveYAction{0x38B18EF7u};
    static constexpr f32 StickThreshold = 0.6f;
    static constexpr StringID DoorOpenAnim{0xE841154Du};
    static constexpr StringID WaitAnim{0x657B5106u};
    static constexpr StringID DanceAnim{0x19D8B96Bu};
    static constexpr StringID WaitFx{0x74EDF456u};
    static constexpr StringID DanceFx{0x87981A35u};
    static constexpr u32 NoFx = 0xFFFFFFFFu;

    Bor_DanceStoneComponent() = default;
    ~Bor_DanceStoneComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onResourceReady() override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;
    void Receive(u32 player, f32 value, StringID const& action) override;

    const Bor_DanceStoneComponent_Template* getStoneTemplate() const;
    const ActorRef& getDancer() const { return m_dancer; }
    const ActorRef& getEye() const { return m_eye; }
    u32 getDanceCount() const { return m_danceCount; }
    bool isPlayerGoalReached() const { return m_playerGoalReached; }
    bool isSnapSent() const { return m_snapSent; }
    i32 getFeedbackState() const { return m_feedbackState; }
    const Tempo& getUpTempo() const { return m_upTempo; }
    const Tempo& getDownTempo() const { return m_downTempo; }
    // Collectibles asked of the game manager so far.
    u32 getRewardsSpawned() const { return m_rewardsSpawned; }

private:
    Bor_DanceEyeComponent* eyeComponent() const;
    Bor_DanceDoorComponent* doorComponent() const;
    bool isPlayer(const ActorRef& actor) const;
    void spawnReward(u32 count);
    void updateFeedback();
    void stopFx(u32& handle);

    LinkComponent* m_linkComponent = nullptr;
    AnimLightComponent* m_animComponent = nullptr;
    FXControllerComponent* m_fxController = nullptr;
    ActorRef m_dancer;
    ActorRef m_eye;
    bool m_snapSent = false;
    bool m_doorOpen = false;
    bool m_doorDancing = false;
    bool m_doorWarmup = false;
    bool m_playerGoalReached = false;
    bool m_openFeedbackDone = false;
    bool m_listening = false;
    u32 m_danceCount = 0;
    u32 m_prevDanceCount = 0;
    u32 m_waitFx = NoFx;
    u32 m_danceFx = NoFx;
    i32 m_feedbackState = 0; // 0 none yet, 1 dancing, 2 waiting
    Tempo m_upTempo;
    Tempo m_downTempo;
    u32 m_rewardsSpawned = 0;
};

} // namespace ZOK
