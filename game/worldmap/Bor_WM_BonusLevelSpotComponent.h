#pragma once
// A level spot with three companions: a talking bubble that says the next
// line of the state's group each time the lead arrives, a requirement sign
// (Bor_WM_PanelComponent) shown while the spot is locked, and a blocker
// actor linked to the spot (link tag "Blocker") that is deactivated while
// the spot is closed or locked, activated while it is open or started and
// disabled once it is completed. The cameras linked with the boolean tag
// "camera" true are paused except while the lead stands on an open spot (or
// a locked one that has lines). Selection, loading, info texts and
// connection are the level spot's.
//
// Template record: the level spot's fields, then the bubble's and the
// sign's actor templates (Path each), the sign's bone (StringID), the
// sign's offset (Vec3d), the locked and the open lines (arrays of
// LocalisationId). Instance record (scene data): the spot's, then the
// bubble's offset from the blocker (Vec2d), its depth offset (float), the
// locked and the open lines (arrays, each replacing the template's when not
// empty). Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "game/worldmap/Bor_WM_LevelSpotComponent.h"

namespace ZOK {

class Actor;
class Bor_WM_PanelComponent;

namespace wmbonus {

// The link tag of the spot's blocker, and the resource type the lines'
// voices are loaded with.
constexpr const char* BlockerLinkTag = "Blocker";
constexpr const char* CameraLinkTag = "camera";
constexpr u32 VoiceResourceType = 11;

} // namespace wmbonus

typedef Vector<LocalisationId> LocalisationIdList;

// What the spot asks of its talking bubble. The bubble actor's
// Bor_TalkingBubbleComponent answers through Bor_WM_BonusLevelSpotComponent's
// own speaker until it has these calls itself; a test installs a recording
// one.
class Bor_WM_BubbleSpeaker {
public:
    virtual ~Bor_WM_BubbleSpeaker() {}
    virtual void setSentences(const LocalisationIdList& lines) = 0;
    virtual void showSentence(u32 index) = 0;
    virtual void setAppear() = 0;
    virtual void setDisappear() = 0;
};

class Bor_WM_BonusLevelSpotComponent_Template : public Bor_WM_LevelSpotComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_BonusLevelSpotComponent_Template, Bor_WM_LevelSpotComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_BonusLevelSpotComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_bubbleActorPath;
    Path m_panelActorPath;
    StringID m_panelBone;
    Vec3d m_panelOffset = Vec3d(0.f, 0.f, 0.f);
    LocalisationIdList m_lockedSentences;
    LocalisationIdList m_openSentences;
};

class Bor_WM_BonusLevelSpotComponent : public Bor_WM_LevelSpotComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_BonusLevelSpotComponent, Bor_WM_LevelSpotComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_BonusLevelSpotComponent, MemoryId::mId_Factory)

public:
    ~Bor_WM_BonusLevelSpotComponent() override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onSceneActive() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onActorClearComponents() override;
    void onEnter(int playMusic) override;
    void onExit() override;

    // The bubble actor's talking component, or null.
    // The speaker of a bubble actor: its talking bubble's, found by the
    // finder the game's registration installs (it knows both kinds); a spot
    // without one, or a bubble actor without a talking bubble, is mute.
    typedef Bor_WM_BubbleSpeaker* (*BubbleSpeakerFinder)(Actor* bubble);
    static void setBubbleSpeakerFinder(BubbleSpeakerFinder finder);
    Bor_WM_BubbleSpeaker* getBubbleSpeaker() { return speaker(); }
    // The sign actor's panel, or null.
    Bor_WM_PanelComponent* getPanelComponent() const;
    // The first linked actor whose link carries the tag "Blocker", or null.
    Actor* getBlocker() const;
    // An EventActivate to the "Blocker" children when the activation changes.
    void activateBlocker(int on);
    // An EventPause to the children linked with "camera" true.
    void pauseCamMod(int pause);

    // A speaker in place of the bubble component's (tests; not owned).
    void setSpeaker(Bor_WM_BubbleSpeaker* speaker) { m_speakerOverride = speaker; }

    // A spawned bubble or sign taken as the spot's own (the load does it
    // with the actors it spawns); the sign gets the spot's tag and is
    // disabled.
    void adoptBubble(Actor* bubble);
    void adoptPanel(Actor* panel);

    Actor* getBubbleActor() const;
    Actor* getPanelActor() const;
    const LocalisationIdList& getSentences() const { return m_sentences; }
    i32 getLockedFirst() const { return m_lockedFirst; }
    i32 getOpenFirst() const { return m_openFirst; }
    i32 getBlockerActive() const { return m_blockerActive; }
    u32 getSentenceCursor() const { return m_sentenceCursor; }
    // The index of the last line shown, -1 before the first.
    i32 getLastLine() const { return m_lastLine; }

    void setBubbleOffset(const Vec2d& offset) { m_bubbleOffset = offset; }
    void setBubbleDepthOffset(f32 offset) { m_bubbleDepthOffset = offset; }
    LocalisationIdList& lockedSentences() { return m_instanceLocked; }
    LocalisationIdList& openSentences() { return m_instanceOpen; }

    // Counted for the program's report and the tests.
    u32 m_linesSaid = 0;
    u32 m_blockerSends = 0;
    u32 m_pauseSends = 0;
    u32 m_voicePaths = 0;

private:
    const Bor_WM_BonusLevelSpotComponent_Template* bonusTemplate() const;
    const LocalisationIdList& openLines() const;
    const LocalisationIdList& lockedLines() const;
    Bor_WM_BubbleSpeaker* speaker();
    Actor* spawn(SpawneeGenerator& generator, const Path& path);
    void sayLine(i32 first, u32 count);
    void placeBubble();
    void placePanel();

    Vec2d m_bubbleOffset = Vec2d(0.f, 0.f);
    f32 m_bubbleDepthOffset = 0.f;
    LocalisationIdList m_instanceLocked;
    LocalisationIdList m_instanceOpen;

    LinkComponent* m_linkComponent = nullptr;
    ActorRef m_bubbleActor;
    ActorRef m_panelActor;
    SpawneeGenerator m_bubbleGenerator;
    SpawneeGenerator m_panelGenerator;
    LocalisationIdList m_sentences;
    i32 m_lockedFirst = -1;
    i32 m_openFirst = -1;
    i32 m_blockerActive = 0;
    u32 m_sentenceCursor = 0;
    i32 m_lastLine = -1;
    Bor_WM_BubbleSpeaker* m_speakerOverride = nullptr;
};

} // namespace ZOK
