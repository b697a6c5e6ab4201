#pragma once
// The world map's content-unlock announcer: after a level, a text panel
// says one sentence at a time what the newly gained Brizzles and teeth
// unlock (levels of two kinds, teeth content and costumes, the levels of a
// third kind by their identifier), and a small icon actor sits on a point
// of the panel's animation. The main player pages with one input action;
// after the last sentence the panel stays silent (finished), which ends the
// unlock sequence's wait.
//
// Stages: 0 and 1 the first two level kinds, 2 teeth content and costumes,
// 3 the third level kind, 4 unused; 6 names none. Template: the sentences,
// the panel and icon scales, the icon actor and its polyline. Instance data
// (persistent and edit passes only): the panel's place as fractions of the
// screen. Nothing is in checkpoints. Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/input/IInputListener.h"

namespace ZOK {

class AnimatedComponent;
class InGameTextComponent;

class Bor_WMContentUnlockComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WMContentUnlockComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WMContentUnlockComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // In the record's order.
    LocalisationId m_levelKind0Sentence;
    LocalisationId m_levelKind1Sentence;
    LocalisationId m_costumeSentence;
    LocalisationId m_teethSentence;
    LocalisationId m_levelKind2Sentences[4];  // by the level's identifier, in LevelKind2Ids' order
    Vec2d m_panelScale = Vec2d(300.f, 300.f); // times the UI screen ratio
    Path m_iconPath;
    StringID m_iconPolyline;
    Vec2d m_iconScale = Vec2d(32.f, 32.f); // times the UI screen ratio
};

class Bor_WMContentUnlockComponent : public ActorComponent, public IInputListener {
    ZOK_DECLARE_CLASS_CRC(Bor_WMContentUnlockComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WMContentUnlockComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 StageCount = 5;
    static constexpr u32 NoStage = 6;
    static constexpr i32 IconDrawPriority = 14;
    // The level kinds of the configuration's level list.
    static constexpr u32 LevelKind0 = 0x3428D4B6u;
    static constexpr u32 LevelKind1 = 0x867908DFu;
    static constexpr u32 LevelKind2 = 0x944CCEB0u;
    static constexpr u32 LevelKind2Ids[4] = {0x9031C476u, 0xCCAC235Au, 0x6668EB7Fu, 0xB504D874u};
    // The paging action and the name variable a sentence may show.
    static constexpr u32 NextAction = 0x872499C2u;
    static constexpr u32 NameVariable = 0xB11C54C2u;

    struct StageSentence {
        LocalisationId m_sentence;
        LocalisationId m_name; // invalid: none
    };

    ~Bor_WMContentUnlockComponent() override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void Update(f32 dt) override;
    void Receive(u32 controller, f32 value, const StringID& action) override;

    // The counts the sentences are chosen from (the score event sets them).
    void setCounts(u32 oldBrizzles, u32 newBrizzles, u32 oldTeeth, u32 newTeeth);
    // Every stage's sentences from the counts; finished when none changed.
    void prepareSentences();
    // On to the next sentence, passing over empty stages; finished after
    // the last.
    void setNextStage();

    u32 getStage() const { return m_stage; }
    u32 getIndex() const { return m_index; }
    // Started: the score event gave the counts, or the panel became
    // active; the unlock sequence waits while started and not finished.
    bool isStarted() const { return m_started != 0; }
    bool isFinished() const { return m_finished != 0; }
    bool isWaiting() const { return m_waitingForDisappear != 0; }
    const Vector<StageSentence>& getSentences(u32 stage) const { return m_sentences[stage]; }
    // The sentence shown now; invalid when none.
    LocalisationId getCurrentSentence() const;
    Actor* getIconActor() const;

    Vec2d m_screenPos = Vec2d(0.5f, 0.5f); // fractions of the screen width and height

private:
    const Bor_WMContentUnlockComponent_Template* tpl() const;
    // From the first sentence of the counts: the icon shown, the sentences
    // prepared, the first one shown and, unless none, the input listened to.
    void start();
    // The text's animation is done and nothing is queued behind it (true
    // without an animation).
    bool isTextAnimationDone() const;
    void updatePosition();
    void updateIcon();
    void removeListener();

    InGameTextComponent* m_text = nullptr;
    AnimatedComponent* m_animated = nullptr;
    ObjectRef m_icon;
    u32 m_oldBrizzles = 0, m_newBrizzles = 0, m_oldTeeth = 0, m_newTeeth = 0;
    Vector<StageSentence> m_sentences[StageCount];
    u32 m_stage = NoStage;
    u32 m_index = 0;
    i32 m_started = 0;
    i32 m_finished = 0;
    i32 m_nextRequested = 0;
    i32 m_waitingForDisappear = 0;
    i32 m_registered = 0;
    i32 m_listening = 0;
};

} // namespace ZOK
