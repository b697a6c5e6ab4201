#pragma once
// The controller every player's world-map character carries. It switches on
// one of its two abilities (the lead for the main player's character, the
// follow for the others), keeps the character's world-map state, derives
// its speed from its change of position, drives its animation (the state's
// animation, U-turns, the animation inputs) and carries a heart-shield
// display like the in-level hero.
//
// Template record: move input value, move cursor rate (floats), the stand,
// walk, jump, swim and alternative move animations (StringID each), then
// the lead, follow and heart-shield records (an object group each). No
// instance data. Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"
#include "game/player/Bor_HeartShield.h"
#include "game/worldmap/Bor_WM_FollowAbility.h"
#include "game/worldmap/Bor_WM_LeadAbility.h"

namespace ZOK {

class AnimGameplayEvent;
class AnimatedComponent;
class EventPlayerIndexChange;
class EventPlayerModeChanged;
class EventTeleportToActor;

// The world-map state of a character: 0 to 2 standing, 3 to 7 moving.
enum Bor_WM_ControllerState : u32 {
    WMState_None = 0,
    WMState_Stand = 1,
    WMState_StandSwim = 2,
    WMState_Walk = 3,
    WMState_Jump = 4,
    WMState_Swim = 5,
    WMState_JumpAlt = 6,
    WMState_MoveAlt = 7,
};

namespace wmcontroller {

// The world map is game mode 2.
constexpr u32 WorldMapMode = 2;
// Animation markers.
constexpr u32 MarkerFlip = 0x0DE8BC77u;
constexpr u32 MarkerUTurnEnd = 0xAF4900BCu;
// Animation inputs.
constexpr u32 InputMove = 0x39850699u; // the horizontal move
constexpr u32 InputSpeedX = 0xEE31B1BAu;
constexpr u32 InputSpeedY = 0x1B7D047Du;
constexpr u32 InputCursor = 0x8F2E7AC5u;
constexpr u32 InputConstA = 0xBFBA721Du; // 1.0
constexpr u32 InputConstB = 0xA6C35113u; // 1
constexpr u32 InputUTurn = 0xC2FA619Du;
constexpr u32 InputConstC = 0xB8338638u; // 0.5
constexpr u32 InputConstD = 0x1130DC74u; // 1
constexpr u32 InputRun = 0xFDE30F14u;
// A U-turn starts past this horizontal speed; the speed input is capped.
constexpr f32 UTurnSpeed = 0.1f;
constexpr f32 SpeedInputCap = 10.f;

} // namespace wmcontroller

class Bor_WM_ControllerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_ControllerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_ControllerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_moveInputValue = 1.f;
    f32 m_moveCursorRate = 1.f;
    StringID m_standAnim;
    StringID m_walkAnim;
    StringID m_jumpAnim;
    StringID m_swimAnim;
    StringID m_altMoveAnim;
    Bor_WM_LeadAbility_Template m_leadAbilityTemplate;
    Bor_WM_FollowAbility_Template m_followAbilityTemplate;
    Bor_HeartShield_Template m_heartShieldTemplate;
};

class Bor_WM_ControllerComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_ControllerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_ControllerComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;
    void validate(int& valid) override;
    void updateAnimInput() override;

    // Lead for the main player, follow for the others (nothing without a
    // player).
    void init();
    void reset();
    void changeState(u32 state);
    bool isMoving() const { return m_state > WMState_StandSwim; }
    void postUpdateAbility(f32 dt);
    void startUTurn(i32 kind);
    void resetUTurn();

    const Bor_WM_ControllerComponent_Template* controllerTemplate() const;
    u32 getPlayerIndex() const { return m_playerIndex; }
    u32 getState() const { return m_state; }
    const Vec2d& getSpeed() const { return m_speed; }
    const Vec2d& getPrevPos() const { return m_prevPos; }
    void setPrevPos(const Vec2d& pos) { m_prevPos = pos; }
    f32 getMoveCursor() const { return m_moveCursor; }
    i32 getUTurnType() const { return m_uturnType; }
    i32 isRunning() const { return m_run; }
    void setRun(int run) { m_run = run ? 1 : 0; }
    Bor_WM_LeadAbility& getLeadAbility() { return m_leadAbility; }
    const Bor_WM_LeadAbility& getLeadAbility() const { return m_leadAbility; }
    Bor_WM_FollowAbility& getFollowAbility() { return m_followAbility; }
    const Bor_WM_FollowAbility& getFollowAbility() const { return m_followAbility; }
    Bor_HeartShield& getHeartShield() { return m_heartShield; }
    AnimatedComponent* getAnimComponent() const { return m_animComponent; }

    // The flips applied over the run (for the tests and the program's
    // report).
    u32 m_flipCount = 0;

private:
    void processPlayerIndexChange(const EventPlayerIndexChange& event);
    void processPlayerModeChanged(EventPlayerModeChanged& event);
    void processAnimGameplayEvent(const AnimGameplayEvent& event);
    void processTeleport(const EventTeleportToActor& event);
    void flip();

    u32 m_playerIndex = Bor_WM_BaseAbility::NoPlayer;
    u32 m_state = WMState_None;
    Vec2d m_prevPos = Vec2d(0.f, 0.f);
    Vec2d m_speed = Vec2d(0.f, 0.f);
    f32 m_moveCursor = 0.f;
    i32 m_uturnType = 0;
    i32 m_uturnFlipped = 0;
    i32 m_uturnDone = 0;
    i32 m_flipRequested = 0;
    i32 m_run = 0;
    Bor_WM_LeadAbility m_leadAbility;
    Bor_WM_FollowAbility m_followAbility;
    AnimatedComponent* m_animComponent = nullptr;
    Bor_HeartShield m_heartShield;
};

} // namespace ZOK
