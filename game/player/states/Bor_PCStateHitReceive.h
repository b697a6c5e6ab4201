#pragma once
// StateHitReceive: the hero's reaction to a hit the controller recorded before
// entry (a punch, a hurting bounce or an earthquake). Entry costs the hit's
// damage and pushes the hero by the kind and level of the hit; a new hit
// during the reaction restarts it in place. The reaction ends with its
// animation, early when the player acts after the animation allows it, or
// against a wall hit hard enough, which hands the hero to the crash state.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class PolyLine;
class PolyLineEdge;

class StateHitReceive : public Bor_State {
    BOR_DECLARE_STATE(StateHitReceive, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateHitReceive)

public:
    // The reactions, by the received hit's type: 1 and 2 up, 4 a hurt bounce,
    // 6 an earthquake, any other to the front.
    enum EReaction : u32 { Reaction_Front, Reaction_Up, Reaction_HurtBounce, Reaction_Earthquake };
    static EReaction reactionOf(u32 receivedHitType);

    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    StringID getAnimAction() const override;

    // The damage, the flags and the push of the reaction, then the pending
    // bounce dropped; restarted is 1 for a hit during the reaction.
    void setupHit(int restarted);
    void setupPunchFront(int restarted);
    void setupPunchUp(int restarted);
    void setupHurtBounce(int restarted);
    void setupEarthquake(int restarted);
    // A new hit while current: a dead hero dies, another one takes it.
    void restart();
    // A wall jump, a hang, a punch or the whirlwing the player asks for.
    bool exitFromAction();
    // Death, an action, or the state the hero's place calls for.
    void exitState();
    bool checkFinishedPunchFront();
    bool checkFinishedPunchUp();
    bool checkFinishedHurtBounce();
    bool checkCrashedOnWall();
    void setCrashAnim(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex);

    EReaction getReaction() const;
    bool isFloating() const { return m_floating; }
    bool isCrashPending() const { return m_crashPending; }
    bool canExit() const { return m_canExit; }

    // exitState, then whether the hero left this state.
    bool leave();
    void updatePunchUp();

    // The state's fields, read by the controller's tests and the crash.
    ObjectRef m_crashPolyline;
    u32 m_crashEdgeIndex = 0xFFFFFFFFu;
    Vec2d m_lastSpeed = Vec2d(0.f, 0.f);
    bool m_justEntered = false;
    bool m_canExit = false;
    bool m_deathCheckDone = false;
    bool m_crashPending = false;
    bool m_punchUpApex = false;
    bool m_punchUpEnd = false;
    bool m_floating = false;
};

} // namespace ZOK
