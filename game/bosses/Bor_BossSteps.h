#pragma once
// The steps the level bosses share (Big Mama, the bird, the plant boss and
// its arena):
//   - their partners, found once in the actor's LinkComponent: each child
//     entry whose "Target" tag names a known slot and whose path resolves
//     (relative to the boss) fills that slot; a later entry with the same
//     value overwrites an earlier one, other values are ignored; a value
//     the data has no text for is written "0x" and its eight hex digits;
//   - the phase, written to animation input 0xA1922125 (a missing input or
//     animated component is skipped);
//   - the signed angle of a direction, as the bosses turn their pieces;
//   - one music event per phase: element i of the template's list is
//     broadcast on entering phase i + 1 (the index is phase − 1 computed
//     unsigned, so phase 0 plays nothing), or element phase for the bosses
//     that count from phase 0;
//   - the root-motion step: the animation's root delta, turned by the
//     actor's angle, moves the actor; when the sub-animation has finished
//     the offset from the actor's initial position is snapped to whole
//     units (floor(v + 0.5) on x and y), so no drift builds up over many
//     animations; the result goes through the actor's bind;
//   - the marker-to-camera-shake table;
//   - the signed angle of a direction.
// The music list is read as each element's own serialised event (its
// sender, then its fields): a count beyond the bytes left or a truncated
// element fails the read.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializerObject.h"
#include "engine/sound/SoundEvents.h"

namespace ZOK {

class Actor;
class ActorRef;
class AnimatedComponent;
class AnimLightComponent;
class ChildEntry;

namespace SerializerDetail {
// The sender and six words.
template <>
struct MinBytes<EventPlayMusic> {
    static constexpr u32 value = 28;
};
} // namespace SerializerDetail

typedef Vector<EventPlayMusic> BossMusicList;

namespace bossSteps {

constexpr u32 PhaseInput = 0xA1922125u;

// One partner slot: the "Target" value that names it and where it goes.
struct TargetSlot {
    u32 m_tag;
    ActorRef* m_ref;
};

// The value of a "Target" text: a text of exactly "0x" and eight hex
// digits is the value it spells (for the names the data has no text for),
// any other text its StringID.
u32 targetTextValue(const char* text);
// The first "Target" tag of the child, as above; false without one.
bool targetValue(const ChildEntry& child, StringID& out);

// Fills the slots from the boss's linked children; slots no child names
// are left as they were.
void findTargetChildren(const Actor* boss, const TargetSlot* slots, u32 count);

void setPhaseInput(AnimatedComponent* anim, u32 phase);

// acos of the x of the normalised direction (clamped to [-1, 1]),
// negated when its y is not above 0; a direction not longer than 1e-5
// gives -pi/2.
f32 signedAngle(const Vec2d& dir);

// Broadcasts the music of that phase through the global event manager;
// 1 when one was sent.
int playPhaseMusic(const BossMusicList& music, u32 phase);
// Broadcasts element index when the list holds it; 1 when one was sent.
int playMusicAt(const BossMusicList& music, u32 index);

// Where the root-motion step puts an actor at pos turned by angle: pos +
// the turned delta, or, when the sub-animation has finished, initial +
// that offset snapped to whole units. The depth stays pos's.
Vec3d rootMotionTarget(const Vec3d& pos, f32 angle, const Vec2d& delta, int finished, const Vec3d& initial);
// The step on the actor, when the animation can give a root delta; 1 when
// it moved the actor.
int stepRootMotion(Actor* actor, const AnimLightComponent* anim);

// The camera shake a marker starts (0 for a marker the table lacks).
u32 shakeForMarker(u32 marker);
// Starts it; 1 when the marker named one.
int shakeCameraForMarker(u32 marker);

} // namespace bossSteps

} // namespace ZOK
