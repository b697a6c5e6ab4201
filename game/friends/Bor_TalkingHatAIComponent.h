#pragma once
// The talking hat: a hat placed in a level that carries its own speech
// bubble (Bor_TalkingBubbleComponent). It spawns the bubble at load with
// the level's sentences, keeps it at its bubble bone tilted with that bone,
// wakes ("Visible") when a live player of its depth layer comes within the
// detect radius and stays awake up to the lose radius. While a player is
// near, every bounce (landing on it, bumping or punching it) opens the
// bubble or steps it to the next sentence and plays the bounce animation;
// bounces with nobody near are dropped, and the player leaving closes the
// bubble. Its state ("HatState" 0 to 3) follows the markers MRK_HatReady
// (2) and MRK_HatReset (0).
//
// Bor_TalkingHatAIComponent_Template's fields, in order: detect radius,
// lose radius, bubble bone, bubble path, bubble depth offset (Fizbo's
// template shares these five). The instance's, in scene data (0xC3): the
// sentences (a count, then each id under "VAL"). Nothing in checkpoints.
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"

namespace ZOK {

class Actor;
class AnimatedComponent;
class Bor_TalkingBubbleComponent;

class Bor_TalkingHatAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_TalkingHatAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_TalkingHatAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_detectRadius = 5.f; // a player within wakes the hat
    f32 m_loseRadius = 8.f;   // a woken hat keeps its player up to this
    StringID m_bubbleBone;
    Path m_bubblePath;
    f32 m_bubbleZOffset = 0.f;
};

class Bor_TalkingHatAIComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_TalkingHatAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_TalkingHatAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 NoBone = 0xFFFFFFFFu;
    static constexpr u32 InputVisible = 0xB81076B5u;
    static constexpr u32 InputBounce = 0x19244CF4u;
    static constexpr u32 InputHatState = 0x47A4303Bu;
    static constexpr u32 MarkerBounceFinish = 0x70A9654Bu;
    static constexpr u32 MarkerHatReady = 0xA65C3489u;
    static constexpr u32 MarkerHatReset = 0x39DB2F13u;

    Bor_TalkingHatAIComponent() = default;
    // The bubble goes with the hat.
    ~Bor_TalkingHatAIComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onResourceReady() override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    void updateAnimInput() override;

    // The hat's own: wake up, and fall asleep closing the bubble.
    void setAppear();
    void setDisappear();

    // --- the steps (public for tests) ---
    void updateDetectPlayer();
    void processBounce();
    void updateBubble();
    // The balloon's orientation from the bone's unit direction: 0 along
    // +x, 0.5 straight up or down, 1 along -x.
    static f32 orientationFromDirection(f32 dx);

    // --- state ---
    Actor* getBubbleActor() const;
    Bor_TalkingBubbleComponent* getBubbleComponent() const;
    bool isPlayerNear() const { return m_playerNear; }
    bool isBouncing() const { return m_bouncing; }
    bool isBounceRequested() const { return m_bounceRequested; }
    i32 getHatState() const { return m_hatState; }
    u32 getBounceCount() const { return m_bounceCount; }
    u32 getBoneIndex() const { return m_boneIndex; }

    SafeArray<LocalisationId> m_sentences; // instance record

private:
    const Bor_TalkingHatAIComponent_Template* getHatTemplate() const;
    void setInput(u32 name, u32 value);

    AnimatedComponent* m_animComponent = nullptr;
    bool m_bounceRequested = false;
    bool m_playerNear = false;
    bool m_bouncing = false;
    i32 m_hatState = 0;
    ObjectRef m_bubbleActor;
    SpawneeGenerator m_bubbleGenerator;
    u32 m_boneIndex = NoBone;
    u32 m_bounceCount = 0; // bounces processed, for the closing report
};

} // namespace ZOK
