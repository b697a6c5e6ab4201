#pragma once
// What the three sources of StateHitRelease share (Bor_PCStateHitRelease.cpp: entry, checks, the
// frame and the markers; _Queue.cpp: the hit shape, the queue and the release; _Crush.cpp: the crush
// and the dashes): the sweeps' filters, the movement modes and reward actions the state uses, and
// small helpers. Included by those sources only.

#include <cmath>

#include "core/Assert.h"
#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/managers/RewardManager.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlayerControllerComponent Hero;

// The sweeps' collision filters: solid collision, then the phantoms.
constexpr ECollisionFilter SolidFilter = 2;
constexpr ECollisionFilter PhantomFilter = 30;
// The movement modes the release owns.
constexpr u32 TornadoFrictionMode = 4;
constexpr u32 ReducedTornadoFrictionMode = 5;
constexpr u32 CrushFrictionMode = 6;
constexpr u32 ReducedUpGravityMode = 8;
constexpr u32 AirHitGravityMode = 1;
// Reward actions.
constexpr u32 RewardCrushA = 10;
constexpr u32 RewardCrushB = 11;
constexpr u32 RewardJuggle = 19;

inline u32 mainPlayerIndex() {
    const GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    const u32 index = game ? game->getMainIndexPlayer() : 0xFFFFFFFFu;
    return index == 0xFFFFFFFFu ? 0u : index;
}

inline bool isMainPlayer(const Hero* c) { return c->getPlayerIndex() == mainPlayerIndex(); }

inline f32 clampf(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

inline Vec2d unitOf(const Vec2d& v) {
    const f32 n2 = v.sqrnorm();
    if (n2 <= 1e-10f)
        return Vec2d(0.f, 0.f);
    const f32 n = std::sqrt(n2);
    return Vec2d(v.x / n, v.y / n);
}

// The Bor material of an edge, null without one (or of the engine's kind only).
inline const Bor_GameMaterial_Template* borMaterial(const StringID& id) {
    return DynamicCast<Bor_GameMaterial_Template>(const_cast<GameMaterial_Template*>(World::getGameMaterial(id)));
}

inline bool sameHit(const ObjectRef& targetA, u32 edgeA, const ObjectRef& collA, const ObjectRef& targetB, u32 edgeB,
                    const ObjectRef& collB) {
    return targetA == targetB && edgeA == edgeB && collA == collB;
}

// The actor a contact belongs to: the owner of a touched polyline, or the
// touched actor.
inline Actor* contactActor(const SCollidableContact& contact) {
    BaseObject* touched = contact.m_owner.getObject();
    if (PolyLine* polyline = DynamicCast<PolyLine>(touched))
        return polyline->getOwnerActor();
    return DynamicCast<Actor>(touched);
}

} // namespace
} // namespace ZOK
