#pragma once
// Alpha of a placed object as the drawing components see it: an actor's
// first graphic component (or, for a sub-scene holder, its scene's objects)
// or a frieze. Used by the after-effect fades and by the AI's utilities.
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class Pickable;

namespace GraphicAlpha {

// The alpha at once; nothing for null or an object that does not draw.
void setAlpha(Pickable* pickable, f32 alpha);

// A fade front leaving center at speed units per second: the object at
// distance d is reached after d / speed seconds and fades over duration
// seconds from then, in (fadeIn) or out. A speed of 0 or less reaches only
// what stands at the centre, at once; a duration of 0 or less is a step when
// the front arrives. Sub-scene holders pass it to their scene's objects.
// 1 when everything reached its target alpha.
i32 setRadialAlpha(Pickable* pickable, const Vec2d& center, f32 speed, f32 elapsed, f32 duration, int fadeIn);

// The fraction (0 to 1) of a fade that the front has run at distance d.
f32 radialFadeFraction(f32 distance, f32 speed, f32 elapsed, f32 duration);

} // namespace GraphicAlpha
} // namespace ZOK
