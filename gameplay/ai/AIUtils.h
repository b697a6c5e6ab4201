#pragma once
// Static helpers of the AI and of the character mover about actors and
// collision polylines: resolving references, walking across edges and
// connected polylines, the corner record at an edge's end, an edge's shape
// at a fraction of the frame for moving polylines, edge classes against
// gravity, whether a sweep contact really blocks a move, and the regions an
// actor stands in. No state; nothing allocated beyond the call.
//
// Stale references, missing polylines and out-of-range edge indexes give
// null, 0, an unchanged output or an imaginary edge; nothing is reported.
// Every acos here takes its argument clamped to [-1, 1]. Main thread only.
#include "core/container/FixedArray.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/types.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysTypes.h"
#include "engine/scene/SceneObjectPathUtils.h"

namespace ZOK {

enum Interaction : u32;
class Actor;
class AnimatedComponent;
class AnimLightComponent;
class AnimPolylineEvent;
class BaseObject;
class DepthRange;
class Event;
class Pickable;
class GameMaterial_Template;
class HitStim;
class LinkComponent;
class Frise;
class PolyLine;
class Pickable;
class PolyLineEdge;

class AIUtils {
public:
    // Edge classes of getEdgeType (not those of getEdgeOrientationType).
    enum EdgeType : u32 { EdgeType_None = 0, EdgeType_Ground = 1, EdgeType_Wall = 2, EdgeType_Roof = 3 };

    // The corner at one end of an edge and the edge beyond it.
    struct AdjacentEdgeData {
        PolyLine* m_polyline = nullptr; // null for an imaginary edge
        Vec2d m_dir;                    // unit direction of the adjacent edge
        Vec2d m_normal;                 // left normal (-dir.y, dir.x)
        Vec2d m_pos;                    // its start point
        Vec2d m_corner;                 // the point shared with the current edge
        Vec2d m_firstNormal;            // left normal of the earlier edge in polyline order
        Vec2d m_secondNormal;           // left normal of the later edge
        f32 m_cos = 0.f;                // -dot(current dir, adjacent dir), in [-1, 1]
        f32 m_cross = 0.f;              // cross(later dir, earlier dir): > 0 convex
        f32 m_distance = 0.f;           // forward: distance - current length; backward: |distance|
        f32 m_length = 0.f;             // adjacent length (1 for an imaginary edge)
        f32 m_angle = 0.f;              // signed angle of m_dir from Vec2d::Right
        u32 m_edgeIndex = 0xFFFFFFFFu;  // 0xFFFFFFFF for an imaginary edge
    };

    // Where the mover constants of the edge classes and wall running live:
    // the character mover uses the same values.
    static constexpr f32 s_wallAngle = 1.1070623f;
    static constexpr f32 s_roofAngle = 2.0343556f;
    static constexpr f32 s_wallRunAngleThreshold = 0.7853982f;

    // --- actors and polylines ---
    // The actor or polyline a reference resolves to, or null.
    static Actor* getActor(ObjectRef ref);
    // The depth of the sub-scene actor that holds the object's scene; 0
    // without an object, a scene or such a holder (a root scene).
    static f32 getSceneZFromPickable(const Pickable* pickable);
    static PolyLine* getPolyLine(ObjectRef ref);
    // Both outputs null first; outPoly = the resolved polyline; outEdge =
    // its edge edgeIndex when that index is below its edge count.
    static void getPolyLine(ObjectRef ref, u32 edgeIndex, PolyLine*& outPoly, const PolyLineEdge*& outEdge);
    // The event to the polyline's owner: its actor (procedural polylines),
    // else the frieze it was built from (a water's, a wall's); nothing
    // without either.
    static void sendToPolylineOwner(PolyLine* polyline, Event* event);
    // Edges of a polyline of n points: n - 1, or 0 without points.
    static u32 getEdgeCount(const PolyLine* poly);
    // The faction of a hit: 0xFFFFFFFF when the sender does not resolve to
    // an actor; else its own when set; else the faction the AI manager files
    // the sender under at its depth (0 when it has none or an invalid one).
    static u32 getStimFaction(const HitStim* stim);
    // The faction the AI manager files the actor under at its depth; 0 when
    // it has no record (or an invalid faction) or the actor is null.
    static u32 getFaction(const Actor* actor);
    // A character's size class from its initial and current scales (one
    // axis): 0 when the initial is larger (shrunk, small), 2 when it is
    // smaller (grown, big), 1 when they are equal.
    static i32 calculateCharacterSize(f32 initialScale, f32 currentScale);
    // min below min, max above max, else v.
    static f32 limit(f32 v, f32 min, f32 max) { return v < min ? min : (v > max ? max : v); }
    // value + (target - value) * k.
    static f32 vandelSmooth(f32 value, f32 target, f32 k) { return value + (target - value) * k; }
    // The same on all three axes: current moves there and is answered.
    static Vec3d vandelSmooth(Vec3d& current, const Vec3d& target, f32 k) {
        current = Vec3d(vandelSmooth(current.x, target.x, k), vandelSmooth(current.y, target.y, k),
                        vandelSmooth(current.z, target.z, k));
        return current;
    }
    // The springy follow of a position toward a moving target: the target's
    // velocity (target - prevTarget) / dt blended into speed by speedBlend;
    // the speed's length between minSpeed and maxSpeed picks a blend between
    // minBlend and maxBlend (both clamped to 0..1), by which pos moves toward
    // the target. prevTarget becomes the target. Answers pos. A dt of 0 or
    // less changes nothing; with maxSpeed equal to minSpeed the speed factor
    // is 1 at or above that speed and 0 below it.
    static Vec3d advancedVandelSmooth(Vec3d& pos, Vec3d& speed, Vec3d& prevTarget, const Vec3d& target, f32 speedBlend,
                                      f32 minSpeed, f32 maxSpeed, f32 minBlend, f32 maxBlend, f32 dt);

    // A list of actors the caller owns; the functions append, never clear.
    typedef SafeArray<Actor*> ActorList;
    // Player slots visited by the player queries, at most.
    static constexpr u32 s_maxPlayers = 16;

    // --- factions ---
    // 1 when a takes b as a target (interaction bit 1).
    static i32 isTarget(u32 a, u32 b);
    // 1 when b is an enemy of a (bit 2); outDamage (when given) 1 when a's
    // hits damage b (bit 4).
    static i32 isEnemy(u32 a, u32 b, int* outDamage);
    // The attacker's faction (the stim's own when valid, else its sender's)
    // against faction: the enemy bit, outDamage the damage bit; 0 with
    // outDamage untouched when the sender does not resolve.
    static i32 isEnemyHit(const HitStim* stim, u32 faction, int* outDamage);
    // Whether the attacker's hits damage the faction; 0 without a sender.
    static i32 isDamageHit(const HitStim* stim, u32 faction);
    // The actors the AI manager files on depth, in its order, with which
    // faction has the interaction.
    static void getActorsByInteraction(u32 faction, Interaction interaction, const DepthRange& depth, ActorList& out);
    // Those it takes as targets (bit 1).
    static void getEnemies(u32 faction, const DepthRange& depth, ActorList& out);

    // --- players ---
    // The current actors of the live players (active, not dead, the actor
    // resolves), in slot order; with a depth, those whose z lies in
    // [d - 0.5, d + 0.5).
    static void getLivePlayers(const DepthRange& depth, ActorList& out);
    static void getLivePlayers(ActorList& out);
    // The active players' actors, dead or alive.
    static void getPlayers(const DepthRange& depth, ActorList& out);
    static void getPlayers(ActorList& out);
    // For every live player, the actor registered for the game mode (main
    // actors), when it resolves.
    static void getLivePlayersForGameMode(ActorList& out, u32 mode);

    // --- closest and in range ---
    // The nearest candidate other than the actor strictly within range,
    // strictly in front of it along its look (the flipped argument's) unless
    // bothSides; with skipSameFlip, candidates flipped as `flipped` are left
    // out. outCount (when given) counts those that passed. The first of
    // equals wins.
    static Actor* getClosestActor(const ActorList& list, Actor* actor, int flipped, f32 range, int bothSides,
                                  u32* outCount, int skipSameFlip);
    static i32 hasActorInRange(const ActorList& list, Actor* actor, int flipped, f32 range, int bothSides,
                               int skipSameFlip);
    // The nearest candidate other than the actor inside the box (made
    // absolute at the actor, mirrored when flipped; bounds included).
    static Actor* getClosestActor(const ActorList& list, Actor* actor, int flipped, const AABB& box, u32* outCount);
    // The nearest to pos of the candidates inside the polygon.
    static Actor* getClosestActor(const ActorList& list, const Vec2d& pos, const PhysShapePolygon* polygon,
                                  u32* outCount);
    // The same over the actors with which the actor's faction has the
    // interaction on its layer.
    static Actor* getClosestActor(Interaction interaction, Actor* actor, int flipped, f32 range, int bothSides,
                                  u32* outCount, int skipSameFlip);
    static i32 hasActorInRange(Interaction interaction, Actor* actor, int flipped, f32 range, int bothSides,
                               int skipSameFlip);
    static Actor* getClosestActor(Interaction interaction, Actor* actor, int flipped, const AABB& box, u32* outCount);
    // With the target bit.
    static Actor* getClosestEnemy(Actor* actor, int flipped, f32 range, int bothSides, u32* outCount, int skipSameFlip);
    static Actor* getClosestEnemy(Actor* actor, int flipped, const AABB& box, u32* outCount);
    static i32 hasEnemyInRange(Actor* actor, int flipped, f32 range, int bothSides, int skipSameFlip);
    // The nearest live player on the actor's layer, both sides, any range.
    static Actor* getClosestLivePlayer(Actor* actor);
    // In the box, with the actor's own flip.
    static Actor* getClosestLivePlayer(Actor* actor, const AABB& box);
    // Live players on depth inside the polygon, nearest to pos.
    static Actor* getClosestLivePlayer(const Vec2d& pos, const DepthRange& depth, const PhysShapePolygon* polygon);
    // Of the live players on the actor's layer, the one furthest along the
    // map direction at the actor (the later of equals); without a direction
    // the nearest.
    static Actor* getLeadLivePlayer(Actor* actor);
    // Of the active players that do not answer dead, the one whose
    // projection of (actor - player) on the map direction (the camera
    // modifier's at the actor, else the x axis) is smallest; outDistance
    // that projection.
    static Actor* getClosestPursuer(Actor* actor, f32& outDistance);
    // A target that is active and registered (as AI components register),
    // alive, on the actor's layer, and whose faction takes the actor as a
    // target.
    static i32 isTargetStillValid(Actor* actor, Actor* target);

    // --- looks and places ---
    // The angle and flip of a unit direction: flipped when it points left,
    // the angle measured on the unflipped direction.
    static void getAngleAndFlipped(const Vec2d& dir, f32& outAngle, int& outFlipped);
    // offset turned by the actor's angle, negated whole when flipped, added
    // to its position.
    static Vec2d getOffsetPosition(Actor* actor, int flipped, const Vec2d& offset);
    // The box mirrored in x when flipped, then moved by pos.
    static AABB getAbsoluteAABB(const AABB& box, const Vec2d& pos, int flipped);
    // v reflected about dir's left normal, its deviation from the normal
    // limited to maxAngle, its length kept.
    static Vec2d mirrorVector(const Vec2d& dir, const Vec2d& v, f32 maxAngle);
    // Orders actors by the projection of their positions on a direction.
    struct CompareOnDirection {
        explicit CompareOnDirection(const Vec2d& dir) : m_dir(dir) {}
        int operator()(const Actor* a, const Actor* b) const;
        Vec2d m_dir;
    };
    // The whole list, ascending along dir (in place, quicksort).
    static void sortOnDirection(const Vec2d& dir, ActorList& list);

    // --- events and listeners ---
    static void sendEventToLivePlayers(Event* event);
    static void sendEventToBoundChildren(const Actor* parent, Event* event);
    // The actor's reference in the listener list of every frieze of its
    // bound sub-scene actors' scenes, once.
    static void addListenersToBoundFrises(Actor* actor);
    // Out of those lists again (the last entry moves into its place).
    static void removeListenersToBoundFrises(Actor* actor);
    static void disableCollision(Actor* actor, int disable);
    // Whether b is of a's class and, for triggers, generic events and
    // polyline sticks, carries the same flag or id.
    static i32 matchEvent(const Event* a, const Event* b);

    // --- alpha and activity ---
    static void setAlpha(Pickable* pickable, f32 alpha);
    // Alpha by the distance to center: t = (start - dist / radius) / length
    // in [0, 1] (GraphicAlpha::setRadialAlpha: a radius of 0 or less reaches
    // only the centre, a length of 0 or less is a step); fading in gives t,
    // out 1 - t. Sub-scene actors pass it to their scene's pickables. 1 when
    // everything reached its target.
    static i32 setRadialAlpha(Pickable* pickable, const Vec2d& center, f32 radius, f32 start, f32 length, int fadeIn);
    // Puts the actor in or out of its scene's always-active list.
    static void setAlwaysActive(Actor* actor, int on);
    // The link component's actor's box grown by its linked children's.
    static void growAABB(const LinkComponent* link);

    // --- animations ---
    static i32 isAnimFinished(AnimLightComponent* light, AnimatedComponent* animated);
    static i32 isAnimLooped(AnimLightComponent* light, AnimatedComponent* animated);

    // --- looks ---
    // Vec2d::Right turned by angle, negated when flipped.
    static Vec2d getLookDir(f32 angle, int flipped);
    static Vec2d getLookDir(const Actor* actor);
    // The actor's flip word, unchanged.
    static i32 getFlipped(const Actor* actor);

    // --- link and bind iterators ---
    // Walks a link component's child entries from m_index on, resolving each
    // path relative to the component's actor; m_index moves past every entry
    // looked at, returned or not. Null at the end. A walker that runs every
    // frame may lend one memo per entry (grown to the list's length as
    // needed), so that entries whose answer cannot have changed are not
    // looked up again.
    struct LinkIterator {
        explicit LinkIterator(const LinkComponent* link, Vector<RelativePathMemo>* memos = nullptr)
            : m_linkComponent(link), m_memos(memos) {}
        Actor* getNextRelativeActor();
        Frise* getNextRelativeFrise();
        // Only entries with the tag (exclude 0) or without it (exclude set).
        Actor* getNextRelativeActorTagFilter(const StringID& tag, int exclude);

        const LinkComponent* m_linkComponent = nullptr;
        Vector<RelativePathMemo>* m_memos = nullptr;
        u32 m_index = 0;
    };
    // Walks the bound children of an actor: the next one that resolves to
    // an object of any kind.
    struct ActorBindIterator {
        explicit ActorBindIterator(const Actor* parent) : m_parent(parent) {}
        BaseObject* getNextChild();

        const Actor* m_parent = nullptr;
        u32 m_index = 0;
    };

    // --- walking across edges ---
    // forward: edge + 1 (0 after the last edge of a loop), else edge 0 of
    // the next connected polyline; backward: edge - 1 (the last edge from
    // edge 0 of a loop), else the last edge of the previous connected
    // polyline. (null, 0xFFFFFFFF) at an open end, for an edge the
    // polyline does not have, and for a neighbour without edges.
    static void getAdjacentEdge(PolyLine* poly, u32 edge, int forward, PolyLine*& outPoly, u32& outEdge);
    // outDir = -dir when backward, else dir; outNormal = its left normal.
    static void getImaginaryAdjacentEdge(int backward, const Vec2d& dir, Vec2d& outDir, Vec2d& outNormal);
    // The edge at fraction t of the frame: interpolated between the moving
    // shape's copy of the last frame and the current points when the
    // polyline's shape is a moving polyline that moved and t is not 1;
    // otherwise the current edge.
    static void getEdgeDataInTime(f32 t, const PolyLine* poly, const PolyLineEdge& edge, u32 edgeIndex, Vec2d& outPos,
                                  Vec2d& outVector, Vec2d& outDir, f32& outLength);
    // The corner record of one end of the edge at time t; an open end gets
    // the imaginary edge along fallbackDir (a unit edge ending at the
    // current start when backward, starting at its end otherwise).
    static void getAdjacentEdgeData(PolyLine* poly, const PolyLineEdge& edge, u32 edgeIndex, const Vec2d& fallbackDir,
                                    int backward, f32 t, f32 distance, AdjacentEdgeData& out);

    // --- edge classes ---
    // The signed angle of a unit direction from Vec2d::Right.
    static f32 getSignedAngle(const Vec2d& dir);
    // The friction of the edge's game material; 1 without one.
    static f32 getEdgeFriction(const PolyLineEdge* edge);
    // Ground below arctan 2 from the x axis, wall below 116.565 degrees,
    // roof above.
    static EdgeType getEdgeType(const Vec2d& dir);
    static EdgeType getEdgeType(const PolyLineEdge& edge);
    // 0 ground, 1 wall, 2 roof: the angle between dir and the gravity
    // direction turned by +90 degrees, against the mover's limits.
    static u32 getEdgeOrientationType(const Vec2d& dir, const Vec2d& gravityDir);
    // 1 when the signed angles of the two directions differ by at most 45
    // degrees along the shortest way.
    static i32 isWallRunEnabledOnPolyline(const Vec2d& dirA, const Vec2d& dirB);
    static i32 isWallRunEnabledOnPolyline(const PolyLineEdge* a, const PolyLineEdge* b);

    // --- walls, holes and slopes ahead ---
    // Every walk of these stops after this many edges in one call: far more
    // than a level's chain holds, and an end to chains of zero-length edges
    // and to connection data that cycles.
    static constexpr u32 s_maxWalkedEdges = 1024;
    // Walks the edges after the current one (covered starts at the distance
    // to the end of the current edge) while covered < maxDistance, for the
    // first whose angle to the ground reference, folded into [0, pi/2], lies
    // in [minAngle, maxAngle]: 1 with the outputs on it. 0 at the chain's end
    // (outPoly null, outEdge 0xFFFFFFFF) or out of distance (outputs on the
    // starting edge).
    static i32 searchEdgeAngle(const Vec2d& pos, PolyLine* poly, u32 edge, int backward, f32 maxDistance,
                               const Vec2d& gravityDir, f32 minAngle, f32 maxAngle, PolyLine** outPoly, u32* outEdge);

    // The steepest edge ahead within maxDistance (from the end of the
    // current edge): its angle to the ground reference, positive when the
    // ground rises in the walking direction; outEdge its index (the current
    // edge when none is steeper). Where the chain ends within the distance,
    // at least pi/2 and outEdge 0xFFFFFFFF. outPoly (when given) is the
    // polyline of outEdge: the edge may lie on a connected polyline.
    static f32 getSlopeAngle(const Vec2d& pos, PolyLine* poly, u32 edge, int backward, f32 maxDistance,
                             const Vec2d& gravityDir, u32* outEdge, PolyLine** outPoly = nullptr);
    // When the current edge is steeper than 65 degrees: its height (the rest
    // of it and of the steep edges after it, up to maxHeight) and the top
    // point reached; else 0 with the outputs untouched.
    static i32 isWall(int backward, const Vec2d& pos, PolyLine* poly, u32 edge, f32 maxHeight, const Vec2d& gravityDir,
                      f32& outHeight, Vec2d& outTop);
    // In world axes along one polyline: the highest point ahead (edge ends
    // in the walking direction) until maxForward or wallHeight is passed;
    // outHeight that height, 1 when it reaches wallHeight. The last argument
    // is not read.
    static i32 hasWallInFront(const Vec2d& pos, int backward, PolyLine* poly, u32 edge, f32 maxForward, f32 wallHeight,
                              f32& outHeight, int unused);
    // A wall (an edge rising steeper than 65 degrees) within distance:
    // outHeight the larger squared distance from the wall edge's ends to the
    // line along the ground through the feet (position + gravity x height),
    // outPoint that end, outEdge the wall edge.
    static i32 hasWallInFront(Actor* actor, int backward, PolyLine* poly, u32 edge, f32 distance, f32 height,
                              const Vec2d& gravityDir, f32& outHeight, const PolyLineEdge** outEdge, Vec2d* outPoint);
    // A hole within distance: the chain ends (outDepth 10000) or an edge
    // falls steeper than 65 degrees (outDepth its squared depth as above).
    static i32 hasHoleInFront(Actor* actor, int backward, PolyLine* poly, u32 edge, f32 distance, f32 height,
                              const Vec2d& gravityDir, f32& outDepth);
    // The edge after the current one: its class, its length, whether it
    // turns left of the walking direction, its polyline; answers its index,
    // or 0xFFFFFFFF (type 0, length 0, no turn, outPoly untouched) at the
    // chain's end. outDistance is what is left of the current edge.
    static u32 getNextEdgeInfo(const Vec2d& pos, PolyLine* poly, u32 edge, int backward, const Vec2d& gravityDir,
                               EdgeType& outType, f32& outDistance, f32& outNextLength, int& outTurnsLeft,
                               PolyLine** outPoly);

    // --- distances and moves along edges ---
    // Signed distance along one polyline from (edgeA, ratioA) to (edgeB,
    // ratioB), ratios being fractions of the edges' lengths; 0 for an edge
    // the polyline does not have.
    static f32 getDistanceBetweenEdgePoints(const PolyLine* poly, u32 edgeA, f32 ratioA, u32 edgeB, f32 ratioB);
    // The rest of the current edge in the walking direction plus every edge
    // after it across connections; each edge counted once (the walk stops at
    // an edge it already walked, and after s_maxWalkedEdges).
    static f32 getRemainingDistanceOnEdge(f32 ratio, PolyLine* poly, u32 edge, int backward);
    // The same from a position, stopping before a drop: an edge falling
    // steeper than 45 degrees and at least minDropLength long; and once the
    // distance passes maxDistance when it is not 0.
    static f32 getRemainingDistanceOnEdge(const Vec2d& pos, const Vec2d& gravityDir, PolyLine* poly, u32 edge,
                                          int backward, f32 minDropLength, f32 maxDistance);
    // Moves (outPoly, edge, ratio) by distance along the edges, across
    // connections, stopping before an edge whose hole mode meets holeMask
    // and at the chain's ends: then 1, and distance becomes the distance
    // travelled. A zero-length edge gives the ratio 0.
    static i32 moveOnEdge(PolyLine* poly, f32& distance, PolyLine*& outPoly, u32& edge, f32& ratio, u32 holeMask);

    // --- walking ---
    // The walk's efficiency: the speed term (1 - min(speed, maxSpeed) /
    // maxSpeed, 0 when maxSpeed is not above 0) times the input term
    // (input / maxInput in [0, 1], 1 when maxInput is not above 0); with
    // useSlope, times the efficiency interpolated on the slope of the angle
    // between minSlope and maxSlope (equal limits: a step at them).
    static f32 walkCalculateEfficiency(f32 speed, f32 maxSpeed, f32 input, f32 maxInput, const Vec2d& gravityDir,
                                       f32 angle, f32 minSlope, f32 maxSlope, f32 minEfficiency, f32 maxEfficiency,
                                       int useSlope);

    // --- contacts ---
    // Whether a contact of a sweep stops the move: the contact edge's
    // geometry (at the sweep's fraction t) and material first, then the
    // contact, the move, the mover's radius and where it stands (its
    // polyline, edge and distance from that edge's start).
    static i32 isContactBlockingObstacle(const Vec2d& edgePos, const Vec2d& edgeDir, f32 edgeLength,
                                         const GameMaterial_Template* material, PolyLine* contactPoly,
                                         const PolyLineEdge* contactEdge, f32 t, const SCollidableContact& contact,
                                         const Vec2d& move, f32 radius, ObjectRef stickPoly, u32 stickEdge,
                                         f32 stickDistance, const Vec2d& gravityDir, int checkEnds);

    // --- free positions and contacts ---
    // out = pos moved out of the polylines a circle of radius there
    // encroaches: the first encroached edge contact (deeper than the radius
    // less 0.001) moves it to the contact's test point less the normal times
    // the radius; with iterate, again while a contact moved it, at most 3
    // passes in all. Without a physics world out = pos.
    static void findFreeCollisionPosition(Vec2d& out, const Vec2d& pos, f32 radius, f32 depth, int iterate);

    // Contacts of one touched collidable, sorted along a direction.
    struct SortedContactEntry {
        SCollidableContact m_contact;
        f32 m_key = 0.f;
    };
    struct SortedContactInfo {
        ObjectRef m_owner;      // the owner actor; 0 when not owned by an actor
        ObjectRef m_polyline;   // the touched polyline; 0 when an actor was touched
        ObjectRef m_collidable; // the touched collidable
        FixedArray<SortedContactEntry, PhysMaxContacts> m_contacts;
    };
    typedef FixedArray<SortedContactInfo, 20> SortedContactInfoList;
    // Groups the contacts by owner and collidable, each group and each
    // group's entries ordered by the key: the contact's test point in the
    // actor's frame projected on dir, less outMin. outMin and outMax are
    // the projections' bounds over the shape's points. The actor's own
    // contacts, unresolved objects and edges a polyline does not have are
    // skipped; what does not fit the arrays is dropped.
    static void sortContactsOnShape(Actor* actor, const Vec2d& dir, PhysShapePolygon& shape,
                                    const PhysContactsContainer& contacts, SortedContactInfoList& out, f32& outMin,
                                    f32& outMax);

    // --- water, travel and page changes ---
    // Where pos is in a water polyline: whether inside, its closest edge and
    // ratio, and the surface edge straight above it (or below, from
    // outside) with its ratio, near when closer than surfaceLimit squared
    // and no other "swim" region lies just above that surface point. The
    // surface outputs are untouched when no surface edge is crossed. A
    // zero-length edge gives the ratio 0.
    static void getSwimingPolylineData(const PolyLine* water, const Vec3d& pos, const Vec2d& up, f32 surfaceLimit,
                                       u32& outSurfaceEdge, f32& outSurfaceRatio, int& outNearSurface,
                                       u32& outClosestEdge, f32& outClosestRatio, int& outInside);
    // The actor's feet: position + (Right turned by angle - pi/2) x radius.
    static Vec2d getFeetPos(const Actor* actor);
    // out = exit; out of water the actor's feet land on the exit point and
    // the depth is offset by the actor's.
    static void getTravelExitPointWithActorFeet(const Vec3d& exit, Vec3d& out, Actor* actor);
    // The force of one frame that throws the actor onto target over a page
    // change; zero while the frame time is 0 (paused).
    static Vec2d computeChangePageVerticalEjectForce(Actor* actor, const Vec2d& target);

    // A polygon made from an animation polyline, in the actor's frame.
    class HitShape {
    public:
        // From the named polyline of the animation's current frame.
        void setShape(const StringID& polylineName, AnimLightComponent* anim, Actor* actor);
        // From the points an animation polyline event carries.
        void setShape(AnimPolylineEvent* event, AnimLightComponent* anim, Actor* actor);
        // With fewer than 2 points nothing changes; else the points in the
        // actor's frame (taken last to first for a flipped actor, keeping
        // the winding) become the shape's.
        void setPoints(const Vec2d* points, u32 count, const Actor* actor);

        const PhysShapePolygon::PointList& getPoints() const { return m_points; }
        const PhysShapePolygon& getShape() const { return m_shape; }
        PhysShapePolygon& getShape() { return m_shape; }

    private:
        PhysShapePolygon::PointList m_points;
        PhysShapePolygon m_shape;
    };

    // --- regions ---
    // Of the regions of the depth range, in the region manager's order, the
    // polyline of the first one of that type that resolves and contains
    // pos; null without a region manager.
    static PolyLine* getPolylineRegion(const DepthRange& depth, const StringID& id, const Vec2d& pos);
    // Every region of the depth range whose polyline resolves and contains
    // pos, in the region manager's order, up to the array's ten; none
    // without a region manager.
    struct PolylineRegionData {
        StringID m_regionType;
        ObjectRef m_polyline;
    };
    typedef FixedArray<PolylineRegionData, 10> PolylineRegionList;
    static void getPolylineRegions(const DepthRange& depth, const Vec2d& pos, PolylineRegionList& out);
};

} // namespace ZOK
