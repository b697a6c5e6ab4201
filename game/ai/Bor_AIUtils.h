#pragma once
// Helpers and look-ups the game's minds, collectibles and the world map
// share. They keep no state between calls. Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/types.h"
#include "engine/physics/PhysTypes.h"

namespace ZOK {

class Actor;
class ActorComponent;
class ActorRef;
class AnimLightComponent;
class Bor_PersistentGameData_Level;
class PhysShape;
class PhysShapePolygon;
class PolyLineEdge;
class Bor_AIScoreGletBehavior;
class Bor_ScoreGletAIComponent;

class Bor_AIUtils {
public:
    // One bit per medal slot of the map type's mission (the default mission
    // when the type has none), the first slot bit 0: set when the level
    // record holds that slot's Brizzle (a cage broken, a challenge met and
    // not excluded). allWon answers whether every slot is won. No mission
    // or no record: 0, allWon 0.
    static u32 computeBrizzleMask(const StringID& mapType, const Bor_PersistentGameData_Level* level, Actor* cageActor,
                                  u32 excludedChallenges, int& allWon);
    // The level's score Glet (the one loaded last), through its actor's
    // reference: the current behaviour of its AI component, or its
    // component; null when it is gone or is not one.
    static Bor_AIScoreGletBehavior* fetchScoreGletBehavior();
    static Bor_ScoreGletAIComponent* fetchScoreGletComponent();
    // The geyser platform of an actor (null when it has none) and its gate:
    // the rides that open it or wait for it stand beside the procedural
    // elements and reach it through here. A null geyser is neither opened
    // nor closed and is not open.
    static ActorComponent* findGeyser(const Actor* actor);
    static void openGeyser(ActorComponent* geyser);
    static void closeGeyser(ActorComponent* geyser);
    static bool isGeyserOpen(const ActorComponent* geyser);

    // The edge that squashes the actor this frame, or null: a circle of
    // radius at the actor meets a solid static edge, or a moving edge that
    // passed through the actor since the last frame or is within radius of
    // it. ignoredPolyline is the moving polyline the actor stands on,
    // groundEdge its edge (a one-sided ground edge never squashes); edges of
    // a no-squash material and owners that refuse the collision are left
    // out. The fourth argument is not read.
    static const PolyLineEdge* getSquashingPolyline(const Actor* actor, ObjectRef ignoredPolyline,
                                                    const PolyLineEdge* groundEdge, f32, f32 radius);
    // The radial push a soft body of radius at pos gives other: (0, 0)
    // without a physics component, a soft radius or overlap; weaker (by up
    // to all of it) when other already moves away. Exactly at pos, (0, 0).
    static Vec2d getSoftCollForce(Actor* other, const Vec2d& pos, f32 radius, f32 speedNormalizer, f32 strength);
    // The unit direction from one point to another snapped to six
    // directions (0, 45, 135, 180, 225 and 315 degrees): straight up gives
    // 135, straight down 315, the same point 0.
    static Vec2d getRadialConstrainedDir(const Vec2d& from, const Vec2d& to);
    // The outline swept by the animation polyline polylineName since the
    // last call, in actor space, into shape. The first call only records
    // the points (false); a call whose point count differs from the
    // recorded one records again (false).
    static bool setupNoseShape(const Actor* actor, const AnimLightComponent* anim, const StringID& polylineName,
                               PhysShapePolygon& shape, SafeArray<Vec2d>& scratch, SafeArray<Vec2d>& previousPoints);
    // The actor's AI component owns a behaviour named "BubblePrizeBehavior".
    static bool isBubblePrize(const Actor* actor);
    // Broadcasts that the boss medal shows a Brizzle won.
    static void showBossMedal(ActorRef medalTarget, ActorRef sender);
    // Keeps copy (owned by the caller) a copy of source scaled by scale: a
    // copy missing or of another class is replaced by one of source's class
    // from the physics world's shape factory, unflipped (null when no factory
    // makes it).
    static void updateScaledShapeCopy(const PhysShape& source, PhysShape*& copy, const Vec2d& scale);

    // other's body as it answers the shape query from asker, collided with
    // mine where it stands (no sweep): false when it answers no shape or
    // nothing touches; the contacts are in contacts.
    static bool collideQueriedShape(const Actor& asker, Actor& other, const PhysSweepInfo& mine,
                                    PhysContactsContainer& contacts);
};

} // namespace ZOK
