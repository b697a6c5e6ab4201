#pragma once
// Fizbo, the companion who pops up at scripted spots: a trigger that
// activates makes him appear and open his bubble (Bor_TalkingBubbleComponent,
// spawned at load with the level's sentences and kept at his bubble bone);
// a trigger that deactivates makes him leave once the bubble is done
// talking (only an auto-advancing bubble past its last sentence ever is).
// After his disappear animation his actor is disabled; without one he is
// hidden again at once and stays enabled. States: Hidden, Appearing,
// Talking, Leaving, each playing its template animation.
//
// Bor_FizboAIComponent_Template's fields, in order: two floats kept and
// unused (the talking hat's radii), bubble bone, bubble path, bubble depth
// offset, appear, talk, disappear and idle animations. The instance's, in
// scene data (0xC3): the sentences (a count, then each id under "VAL").
// Nothing in checkpoints. Main thread only.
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

class Bor_FizboAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_FizboAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_FizboAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_unusedA = 5.f; // read, unused
    f32 m_unusedB = 8.f; // read, unused
    StringID m_bubbleBone;
    Path m_bubblePath;
    f32 m_bubbleZOffset = 0.f;
    StringID m_appearAnim;
    StringID m_talkAnim;
    StringID m_disappearAnim;
    StringID m_idleAnim;
};

class Bor_FizboAIComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_FizboAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_FizboAIComponent, MemoryId::mId_Factory)

public:
    enum State : i32 { Hidden = 0, Appearing = 1, Talking = 2, Leaving = 3 };
    static constexpr u32 NoBone = 0xFFFFFFFFu;

    Bor_FizboAIComponent() = default;
    // The bubble goes with Fizbo.
    ~Bor_FizboAIComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onResourceReady() override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    // Fizbo sets no input.
    void updateAnimInput() override {}

    void setState(State state);
    void updateBubble();

    static const char* stateName(State state);
    State getState() const { return m_state; }
    Actor* getBubbleActor() const;
    Bor_TalkingBubbleComponent* getBubbleComponent() const;
    bool isTriggerOnRequested() const { return m_triggerOnRequested; }
    bool isTriggerOffRequested() const { return m_triggerOffRequested; }

    SafeArray<LocalisationId> m_sentences; // instance record

private:
    const Bor_FizboAIComponent_Template* getFizboTemplate() const;
    void playAnim(const StringID& name);

    AnimatedComponent* m_animComponent = nullptr;
    ObjectRef m_bubbleActor;
    SpawneeGenerator m_bubbleGenerator;
    u32 m_boneIndex = NoBone;
    bool m_triggerOnRequested = false;
    bool m_triggerOffRequested = false;
    State m_state = Hidden;
};

} // namespace ZOK
