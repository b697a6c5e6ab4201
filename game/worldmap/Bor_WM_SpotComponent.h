#pragma once
// A place on the world map where the lead character can stand: the base of
// the level and world spots, and itself a junction (mid spot) when its
// template says so. The spot's state lives in the game manager's save
// records, keyed by the spot's tag (a level or world tag of the game
// configuration); the spot shows it by the animation of its actor and by
// text lines, opens the footpaths that leave it once it is completed, and
// answers the lead ability's arrival, departure, action and the footpath's
// connection.
//
// Template record: closed, open, locked, started and completed animations,
// the title line id (StringID each), the mid flag (int). Instance record
// (scene data): the tag (StringID), the alternative stand flag (int).
// Main thread only.
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"
#include "game/Bor_PersistentGameData.h"

namespace ZOK {

class AnimatedComponent;
class Bor_WM_FootpathComponent;
class LinkComponent;
class UITextBoxesComponent;

namespace wmspot {

// Animation inputs the spot writes when its actor's tree holds them.
constexpr u32 InputLeadHere = 0x47F84ACAu;
constexpr u32 InputBrizzles[6] = {0x5583865Eu, 0x372F3E4Au, 0x35B280F9u, 0xEFCFE544u, 0xFD0E8AF5u, 0xCF276A37u};
constexpr u32 InputChallenge8 = 0x82C9278Eu;
constexpr u32 InputChallenge32 = 0x96852BFFu;
constexpr u32 InputThreeSlots = 0xD5683F4Cu;
constexpr u32 InputNoSlot = 0x0922A871u;
constexpr u32 InputWarning = 0xF3CF75AFu;
// The UI text variable holding the Brizzles still missing for a level.
constexpr u32 MissingBrizzlesVariable = 0x9F1B6AECu;
// The link tag of a world spot's sign, and the sign's two animations.
constexpr u32 SignLinkTag = 0x7C9DB492u;
constexpr u32 SignShowAnim = 0x088D302Du;
constexpr u32 SignHideAnim = 0x77CE6C95u;
// The world that is a level itself, and the world map's own entry.
constexpr u32 LandOfTheDeadTag = 0x4466E79Fu;
// The fade of the music when a spot starts its level, and when the lead
// arrives and the spot plays its world's music.
constexpr f32 MusicFade = 0.5f;
constexpr u32 MusicSlot = 2;

} // namespace wmspot

class Bor_WM_SpotComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_SpotComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_SpotComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // The animation of a state (invalid for a value out of range).
    StringID getStateAnim(ESpot_State state) const;

    StringID m_closedAnim;
    StringID m_openAnim;
    StringID m_lockedAnim;
    StringID m_startedAnim;
    StringID m_completedAnim;
    StringID m_titleLineId;
    i32 m_isMid = 0;
};

class Bor_WM_SpotComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_SpotComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_SpotComponent, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void Update(f32) override {}
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onSceneActive() override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;

    // --- what the lead ability and the footpaths call ---
    virtual void onEnter(int playMusic);
    virtual void onExit();
    virtual void onAction() {}
    virtual void onConnection();
    virtual void writeInfo();

    // The saved state of the tag is not closed.
    bool isAccessible() const;
    bool isMid() const;
    const StringID& getTag() const { return m_tag; }
    void setTag(const StringID& tag) { m_tag = tag; }
    i32 getAltStand() const { return m_altStand; }
    void setAltStand(int alt) { m_altStand = alt; }
    ESpot_State getState() const { return m_state; }
    i32 isLeadHere() const { return m_leadHere; }
    u32 getBrizzleMask() const { return m_brizzleMask; }
    const Bor_WM_SpotComponent_Template* spotTemplate() const;

    // The state's animation, the warning when a locked spot becomes
    // enterable, then the state saved and the texts written.
    void changeState(ESpot_State state);
    void saveState(ESpot_State state);

    // Paths opened, force-opened and set up closed: what the footpath is
    // asked (counted, for the program's report and the tests).
    u32 m_forceOpenCount = 0;
    u32 m_openCount = 0;
    u32 m_initNoOpenCount = 0;

protected:
    // The level's path configured for the tag: the music stopped and the
    // level loaded through the loading screen; the spot is left in any case.
    void loadMap();
    // EventGeneric of that id to the linked actors that are not trajectory
    // nodes and whose link is not tagged "Roots".
    void sendToLinkedDecorations(const StringID& id);
    // The saved state applied: closed becomes the configured default.
    void applySavedStateOrDefault();

    StringID m_tag;
    i32 m_altStand = 0;
    UITextBoxesComponent* m_textBoxes = nullptr;
    AnimatedComponent* m_animated = nullptr;
    ESpot_State m_state = Spot_Closed;
    i32 m_leadHere = 0;
    u32 m_brizzleMask = 0;
    i32 m_threeSlotMission = 0;
    i32 m_noSlotMission = 0;
    Bor_WM_FootpathComponent* m_footpath = nullptr;
};

} // namespace ZOK
