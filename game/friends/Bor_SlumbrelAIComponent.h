#pragma once
// The Slumbrel: a sleeper that players hang on, with a speech bubble
// (Bor_TalkingBubbleComponent) at its bubble bone. A player who grabs it
// while nobody else is being answered is shown a line of the dialog written
// for his character (by the identity name of his player record), in his
// language, its voice loaded with the sleeper: the next line when he grabs
// again within the continue delay of letting go, else the first. Past the
// end of his dialog he gets a random line of the shared pool, or, without a
// pool, his dialog again. The bubble goes once the window has run out with
// nobody answered. A sleeper that starts closed stays silent: once every
// player hanging on it has let go it opens for good and triggers the
// actors linked to it. It answers Bor_EventQueryOpen. "RandomN" gets a new
// shared-seeder draw every animation update.
//
// Bor_SlumbrelAIComponent_Template's fields, in order: bubble bone, bubble
// path, line continue delay (seconds), closed idle, closed hang, open idle
// and open hang animations, start closed, bubble depth offset, the dialogs
// (a count, then each as an object: the player name, its lines, "VAL"
// each), the pool (a count, then each id under "VAL"). No instance record.
// Main thread only.
#include "core/container/Map.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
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
class EventHanging;
class LinkComponent;

class Bor_SlumbrelAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SlumbrelAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SlumbrelAIComponent_Template, MemoryId::mId_Factory)

public:
    // One playable character's lines.
    struct Dialog {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

        StringID m_playerName; // the identity name of the character
        SafeArray<LocalisationId> m_lines;
    };

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_bubbleBone;
    Path m_bubblePath;             // empty: no bubble
    f32 m_lineContinueDelay = 3.f; // seconds
    StringID m_closedIdleAnim;
    StringID m_closedHangAnim;
    StringID m_openIdleAnim;
    StringID m_openHangAnim;
    i32 m_startClosed = 0;
    f32 m_bubbleZOffset = 0.f;
    Vector<Dialog> m_dialogs;
    SafeArray<LocalisationId> m_randomLines;
};

class Bor_SlumbrelAIComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_SlumbrelAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SlumbrelAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 NoBone = 0xFFFFFFFFu;
    static constexpr u32 NoLine = 0xFFFFFFFFu;
    static constexpr u32 InputRandomN = 0x0D051E3Du;

    // A dialog's place in the bubble's sentence list.
    struct Range {
        u32 m_first = 0;
        u32 m_count = 0;
    };

    Bor_SlumbrelAIComponent() = default;
    // The bubble goes with the sleeper.
    ~Bor_SlumbrelAIComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onResourceReady() override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    void updateAnimInput() override;

    Bor_TalkingBubbleComponent* getBubbleComponent() const;
    void playLine(const ObjectRef& speaker, u32 lineIndex);

    // --- state ---
    Actor* getBubbleActor() const;
    bool isClosed() const { return m_isClosed; }
    const ObjectRef& getSpeaker() const { return m_speaker; }
    const ObjectRef& getLastSpeaker() const { return m_lastSpeaker; }
    f32 getContinueTimer() const { return m_continueTimer; }
    u32 getLineIndex() const { return m_lineIndex; }
    u32 getHangerCount() const { return m_hangers.size(); }
    u32 getDialogLineCount() const { return m_dialogLineCount; }
    u32 getRandomLineCount() const { return m_randomLineCount; }
    // The sentence last shown (NoLine: none yet), its line in the speaker's
    // dialog (NoLine for a pool line) and the speaker's slot.
    u32 getLastSentence() const { return m_lastSentence; }
    u32 getLastDialogLine() const { return m_lastDialogLine; }
    u32 getLastPlayerSlot() const { return m_lastPlayerSlot; }
    u32 getLinesShown() const { return m_linesShown; }

private:
    const Bor_SlumbrelAIComponent_Template* getSlumbrelTemplate() const;
    void onHanging(const EventHanging* hang);
    void playAnim(const StringID& name);
    void show(Bor_TalkingBubbleComponent* talk, u32 sentence, u32 dialogLine, u32 slot);

    LinkComponent* m_linkComponent = nullptr;
    ObjectRef m_speaker;
    ObjectRef m_lastSpeaker;
    f32 m_continueTimer = 0.f;
    u32 m_lineIndex = 0;
    ObjectRef m_bubbleActor;
    SpawneeGenerator m_bubbleGenerator;
    u32 m_bubbleBoneIndex = NoBone;
    AnimatedComponent* m_animComponent = nullptr;
    Map<u32, Range> m_dialogRanges; // by the player name's id
    u32 m_dialogLineCount = 0;
    u32 m_randomLineCount = 0;
    bool m_isClosed = false;
    SafeArray<ObjectRef> m_hangers;
    u32 m_lastSentence = NoLine;
    u32 m_lastDialogLine = NoLine;
    u32 m_lastPlayerSlot = NoLine;
    u32 m_linesShown = 0;
};

} // namespace ZOK
