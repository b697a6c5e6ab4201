#pragma once
// The speech bubble of every talking character: an animated balloon that
// turns the sentences its owner gives it into one spawned text-box actor
// each, shows only the current one at the balloon's text bone, opens and
// closes through "BubbleState", follows the current sentence's length with
// a damped spring on "ScaleX"/"ScaleY", pulses "Shake" on every change and
// grows as the camera pulls back past its reference depth. Without
// auto-advance the sentences wrap; with it the bubble steps on by itself
// once a text is idle and stops at the last, which makes it report done.
// Nothing here is timed: the owner decides when to step.
//
// Bor_TalkingBubbleComponent_Template's fields, in order: text bone, zoom
// scale max, zoom ratio max, scale stiffness, scale damping, text depth
// offset, char count min, char count max, box width min, box width max, box
// height min, box height max, text actor path, text colour, restart on
// appear, auto advance. No instance record (scene data only, nothing in
// checkpoints). Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"
#include "engine/ui/TextInfo.h"

namespace ZOK {

class Actor;
class AnimatedComponent;
class UITextBox;

class Bor_TalkingBubbleComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_TalkingBubbleComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_TalkingBubbleComponent_Template, MemoryId::mId_Factory)

public:
    Bor_TalkingBubbleComponent_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_textBone;         // invalid: the actor's position
    f32 m_zoomScaleMax = 2.f;    // balloon scale multiplier at m_zoomRatioMax
    f32 m_zoomRatioMax = 1.5f;   // camera depth / reference depth; at or below 1: no zoom
    f32 m_scaleStiffness = 10.f; // size spring
    f32 m_scaleDamping = 2.f;    // size spring
    f32 m_textZOffset = 0.05f;   // added to the text actors' depth
    u32 m_charCountMin = 20;     // smallest box at and below this count
    u32 m_charCountMax = 100;    // largest box at and above this count
    f32 m_boxWidthMin = 5.f;     // world units
    f32 m_boxWidthMax = 10.f;
    f32 m_boxHeightMin = 5.f;
    f32 m_boxHeightMax = 10.f;
    Path m_textActorPath;                          // the text box spawned for each sentence
    Color m_textColor = Color(1.f, 1.f, 1.f, 1.f); // of sentences given by localisation id
    i32 m_restartOnAppear = 1;
    i32 m_autoAdvance = 0;
};

class Bor_TalkingBubbleComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_TalkingBubbleComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_TalkingBubbleComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 NoBone = 0xFFFFFFFFu;
    // The balloon tree's inputs.
    static constexpr u32 InputBubbleState = 0x1F408290u;
    static constexpr u32 InputScaleX = 0x4D062EB1u;
    static constexpr u32 InputScaleY = 0xD98EA80Fu;
    static constexpr u32 InputShake = 0xD0A41E48u;
    static constexpr u32 InputBubbleOrientation = 0xA3FF6672u;
    // The balloon's markers.
    static constexpr u32 MarkerBounceFinish = 0x70A9654Bu;
    static constexpr u32 MarkerShowText = 0xD065B288u;
    // The size spring counts as settled below this gap on both axes.
    static constexpr f32 ScaleSettled = 0.01f;

    struct SentenceInfo {
        ObjectRef m_actor;      // the spawned text-box actor
        u32 m_charCount = 0;    // displayed characters
        f32 m_sizeFactor = 0.f; // 0 to 1 between the template's counts
    };

    Bor_TalkingBubbleComponent() = default;
    // The spawned text actors go with the bubble.
    ~Bor_TalkingBubbleComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void onBecomeInactive() override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    void updateAnimInput() override;

    // --- for the characters that own a bubble ---
    // Spawns the owner's bubble actor from `path` at the owner's position
    // and `angle` through `generator` (null when the path is empty or the
    // spawn fails).
    static Actor* spawnFor(Actor& owner, SpawneeGenerator& generator, const Path& path, f32 angle);
    // The talking bubble of the actor `ref` names, or null.
    static Bor_TalkingBubbleComponent* of(const ObjectRef& ref);
    // The owner loads the sentences' voice lines with its own resources.
    static void addVoiceResources(Actor& owner, const SafeArray<LocalisationId>& sentences);

    // --- the owner's operations ---
    void setSentences(const SafeArray<LocalisationId>& ids);
    void setSentencesStr(const Vector<TextInfo>& texts);
    void setAppear();
    void setDisappear();
    void showNextSentence();
    void showSentence(u32 index);
    void setCurrentSentence(u32 index);
    bool isDialogPlaying() const;
    bool isDoneTalking() const;
    bool isOpen() const { return m_isOpen; }

    // --- the steps (public for tests) ---
    // Where the sentence's length lies between the two counts: 1 at or
    // above the count when both are equal, 0 below it.
    static f32 sizeFactor(u32 count, u32 countMin, u32 countMax);
    // The balloon's scale multiplier for a camera depth ratio; 1 when the
    // ratio max is at or below 1.
    static f32 zoomFactor(f32 ratio, f32 zoomRatioMax, f32 zoomScaleMax);
    // One step of the damped size spring of an axis.
    static void springStep(f32& current, f32& speed, f32 target, f32 stiffness, f32 damping, f32 dt);
    Vec3d getTextPos() const;
    void updateSentences();
    void updateCameraZoom();

    // --- state ---
    u32 getCurrentSentence() const { return m_currentSentence; }
    u32 getSentenceCount() const { return m_sentences.size(); }
    const SentenceInfo& getSentence(u32 i) const { return m_sentences[i]; }
    const Vec2d& getScale() const { return m_scale; }
    const Vec2d& getTargetScale() const { return m_targetScale; }
    const Vec2d& getScaleSpeed() const { return m_scaleSpeed; }
    bool isShaking() const { return m_shake; }
    bool isScaling() const { return m_isScaling; }
    bool isTextShown() const { return m_textShown; }
    bool isFinished() const { return m_finished; }
    bool isSentenceStarted() const { return m_sentenceStarted; }
    bool isAppearRequested() const { return m_appearRequested; }
    bool isDisappearRequested() const { return m_disappearRequested; }
    u32 getBoneIndex() const { return m_boneIndex; }
    // The current sentence's text box, or null.
    UITextBox* getCurrentTextBox() const;

    // Written directly by owners (the talking hat's balloon angle).
    f32 m_orientation = 0.f;

protected:
    // A new text-box actor for one sentence at the text anchor, or null:
    // the spawner's (benchmarks give their own).
    virtual Actor* spawnTextActor();

private:
    const Bor_TalkingBubbleComponent_Template* getBubbleTemplate() const;
    void clearActors();
    void appendSentence(Actor* text, u32 count);
    void setTargets(f32 factor);
    void setInput(u32 name, f32 value);
    void setInput(u32 name, u32 value);

    AnimatedComponent* m_animComponent = nullptr;
    SpawneeGenerator m_textActorGenerator;
    u32 m_currentSentence = 0;
    u32 m_boneIndex = NoBone;
    bool m_isOpen = false;
    Vector<SentenceInfo> m_sentences;
    Vec2d m_scale = Vec2d(0.f, 0.f);
    Vec2d m_targetScale = Vec2d(0.f, 0.f);
    Vec2d m_scaleSpeed = Vec2d(0.f, 0.f);
    bool m_shake = false;
    bool m_isScaling = false;
    bool m_textShown = false;
    bool m_disappearRequested = false;
    bool m_appearRequested = false;
    bool m_finished = false;
    bool m_sentenceStarted = false;
};

} // namespace ZOK
