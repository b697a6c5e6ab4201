/*
 * Sets the alpha of placed objects, at once or as a fade that spreads from a centre. The radial
 * fade keeps no state: each call works out the alpha afresh from the elapsed time, so a caller
 * repeats it with a growing time until it answers 1.
 */
#include "engine/scene/GraphicAlpha.h"

#include "core/object/IRTTIObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/GraphicComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"

namespace ZOK {
namespace GraphicAlpha {

void setAlpha(Pickable* pickable, f32 alpha) {
    if (!pickable)
        return;
    if (Actor* actor = DynamicCast<Actor>(pickable)) {
        // A sub-scene holder is an Actor too, so it has to be recognised before the general case
        // looks for a graphic component.
        if (SubSceneActor* holder = DynamicCast<SubSceneActor>(actor))
            holder->setAlpha(alpha);
        else if (GraphicComponent* g = actor->GetComponent<GraphicComponent>())
            g->setAlpha(alpha);
        return;
    }
    if (pickable->getObjectType() == BaseObject::eFrise)
        static_cast<Frise*>(pickable)->setAlpha(alpha);
}

f32 radialFadeFraction(f32 distance, f32 speed, f32 elapsed, f32 duration) {
    f32 arrival;
    if (speed > 0.f)
        arrival = distance / speed;
    else if (distance <= 0.f)
        arrival = 0.f;
    else
        return 0.f; // a front that does not move never gets there
    const f32 since = elapsed - arrival;
    if (!(duration > 0.f))
        return since >= 0.f ? 1.f : 0.f;
    // With distance 10, speed 5 and duration 2 the front arrives after 2 seconds, so an elapsed
    // time of 3 gives 1 / 2 = 0.5.
    const f32 t = since / duration;
    return t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
}

i32 setRadialAlpha(Pickable* pickable, const Vec2d& center, f32 speed, f32 elapsed, f32 duration, int fadeIn) {
    if (!pickable)
        return 1;
    GraphicComponent* graphic = nullptr;
    Frise* frieze = nullptr;
    if (Actor* actor = DynamicCast<Actor>(pickable)) {
        if (SubSceneActor* holder = DynamicCast<SubSceneActor>(actor)) {
            const Scene* scene = holder->getSubScene();
            if (!scene)
                return 1;
            i32 done = 1;
            // The walk goes on after an unfinished object, because the others need their alpha set
            // in this call too.
            for (Pickable* p : scene->getPickables())
                if (!setRadialAlpha(p, center, speed, elapsed, duration, fadeIn))
                    done = 0;
            return done;
        }
        graphic = actor->GetComponent<GraphicComponent>();
        if (!graphic)
            return 1;
    } else if (pickable->getObjectType() == BaseObject::eFrise) {
        frieze = static_cast<Frise*>(pickable);
    } else {
        return 1;
    }
    const f32 t = radialFadeFraction((pickable->get2DPos() - center).norm(), speed, elapsed, duration);
    const f32 target = fadeIn ? 1.f : 0.f;
    const f32 from = 1.f - target;
    // A fade out has target 0 and from 1, so t = 0.25 gives 1 + 0.25 * (0 - 1) = 0.75.
    const f32 alpha = from + t * (target - from);
    if (graphic)
        graphic->setAlpha(alpha);
    else
        frieze->setAlpha(alpha);
    // The exact comparison works because t is clamped to exactly 1 at the end of the fade.
    return alpha == target ? 1 : 0;
}

} // namespace GraphicAlpha
} // namespace ZOK
