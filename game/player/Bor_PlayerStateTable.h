#pragma once
// The hero's states, by kind: each state's header, and the list of the states the controller holds by
// value (Bor_PlayerControllerComponent.h declares one member per row, in the rows' order). The order
// the controller lists them in for the state machine is onActorLoaded's (Bor_PlayerControllerComponent.cpp).
#include "game/player/states/Bor_PCStateBounceToLayer.h"
#include "game/player/states/Bor_PCStateCaught.h"
#include "game/player/states/Bor_PCStateCaughtInPipe.h"
#include "game/player/states/Bor_PCStateClimbing.h"
#include "game/player/states/Bor_PCStateCoopHangClimb.h"
#include "game/player/states/Bor_PCStateCrushedByCharacter.h"
#include "game/player/states/Bor_PCStateDeadSoul.h"
#include "game/player/states/Bor_PCStateDeath.h"
#include "game/player/states/Bor_PCStateExitLevel.h"
#include "game/player/states/Bor_PCStateFalling.h"
#include "game/player/states/Bor_PCStateHangToIdle.h"
#include "game/player/states/Bor_PCStateHangToJump.h"
#include "game/player/states/Bor_PCStateHangToStanding.h"
#include "game/player/states/Bor_PCStateHanging.h"
#include "game/player/states/Bor_PCStateHelicopter.h"
#include "game/player/states/Bor_PCStateHitPrepare.h"
#include "game/player/states/Bor_PCStateHitReceive.h"
#include "game/player/states/Bor_PCStateHitReceiveCrash.h"
#include "game/player/states/Bor_PCStateHitRelease.h"
#include "game/player/states/Bor_PCStateIdle.h"
#include "game/player/states/Bor_PCStateIdleToHang.h"
#include "game/player/states/Bor_PCStateJump.h"
#include "game/player/states/Bor_PCStateJumpToPos.h"
#include "game/player/states/Bor_PCStateLock.h"
#include "game/player/states/Bor_PCStateOnPedestal.h"
#include "game/player/states/Bor_PCStatePlayAnim.h"
#include "game/player/states/Bor_PCStatePunchComboMitraille.h"
#include "game/player/states/Bor_PCStateRevive.h"
#include "game/player/states/Bor_PCStateSnapDance.h"
#include "game/player/states/Bor_PCStateStargate.h"
#include "game/player/states/Bor_PCStateStartLevel.h"
#include "game/player/states/Bor_PCStateSwimIdle.h"
#include "game/player/states/Bor_PCStateSwing.h"
#include "game/player/states/Bor_PCStateWallSlide.h"

// X(kind, member) for each state, in the members' order.
#define BOR_PLAYER_STATES(X)                                                                                           \
    X(StateIdle, m_stateIdle)                                                                                          \
    X(StateHitPrepare, m_stateHitPrepare)                                                                              \
    X(StateHitRelease, m_stateHitRelease)                                                                              \
    X(StateJump, m_stateJump)                                                                                          \
    X(StateHelicopter, m_stateHelicopter)                                                                              \
    X(StateFalling, m_stateFalling)                                                                                    \
    X(StateHanging, m_stateHanging)                                                                                    \
    X(StateIdleToHang, m_stateIdleToHang)                                                                              \
    X(StateHangToIdle, m_stateHangToIdle)                                                                              \
    X(StateHangToJump, m_stateHangToJump)                                                                              \
    X(StateCoopHangClimb, m_stateCoopHangClimb)                                                                        \
    X(StateHitReceive, m_stateHitReceive)                                                                              \
    X(StateHitReceiveCrash, m_stateHitReceiveCrash)                                                                    \
    X(StateClimbing, m_stateClimbing)                                                                                  \
    X(StatePunchComboMitraille, m_statePunchComboMitraille)                                                            \
    X(StateWallSlide, m_stateWallSlide)                                                                                \
    X(StateCrushedByCharacter, m_stateCrushedByCharacter)                                                              \
    X(StateDeadSoul, m_stateDeadSoul)                                                                                  \
    X(StateRevive, m_stateRevive)                                                                                      \
    X(StateHangToStanding, m_stateHangToStanding)                                                                      \
    X(StateLock, m_stateLock)                                                                                          \
    X(StateSnapDance, m_stateSnapDance)                                                                                \
    X(StatePlayAnim, m_statePlayAnim)                                                                                  \
    X(StateSwimIdle, m_stateSwimIdle)                                                                                  \
    X(StateSwing, m_stateSwing)                                                                                        \
    X(StateStartLevel, m_stateStartLevel)                                                                              \
    X(StateExitLevel, m_stateExitLevel)                                                                                \
    X(StateDeath, m_stateDeath)                                                                                        \
    X(StateBounceToLayer, m_stateBounceToLayer)                                                                        \
    X(StateJumpToPos, m_stateJumpToPos)                                                                                \
    X(StateCaught, m_stateCaught)                                                                                      \
    X(StateCaughtInPipe, m_stateCaughtInPipe)                                                                          \
    X(StateStargate, m_stateStargate)                                                                                  \
    X(StateOnPedestal, m_stateOnPedestal)
