#include "engine/world/ObjectGroup.h"

#include "core/object/BaseObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/managers/EngineFrameServices.h"
#include "engine/object/Pickable.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/World.h"

namespace ZOK {

namespace {

// Lights for an object about to be drawn: an actor holding an animated-light
// component has its lights cleared, then each light of the list applied
// (the light component is the gameplay layer's, reached through the frame
// services).
void applyLights(BaseObject* object, ObjectGroup::LightList& lights) {
    Actor* actor = DynamicCast<Actor>(object);
    AnimLightComponent* anim = actor ? actor->GetComponent<AnimLightComponent>() : nullptr;
    if (!anim)
        return;
    anim->clearLights();
    EngineFrameServices& services = *EngineFrameServices::get();
    for (u32 i = 0; i < lights.size(); ++i)
        services.lightProcessLight(lights[i], object, nullptr);
}

// The holder's internal box grows to hold an absolute box at a depth.
void growHolderInternalBox(SubSceneActor* holder, const AABB& box, f32 z) {
    holder->growInternalRelativeAABBFromAbsolute(box, z);
}

// Whether the pickable lies in the world: its scene, or a scene enclosing
// it through sub-scene holders, belongs to the world.
bool belongsToWorld(const Pickable* p, const World* world) {
    const Scene* scene = p->getScene();
    for (u32 n = 0; scene && n < SubSceneActor::MaxEmbeddedDepth + 1; ++n) {
        if (scene->getWorld() == world || world->getScenes().find(const_cast<Scene*>(scene)) >= 0)
            return true;
        const SubSceneActor* holder = scene->getSubSceneActorHolder();
        scene = holder ? holder->getScene() : nullptr;
    }
    return false;
}

} // namespace

void ObjectGroup::update(f32 dt) {
    const u32 count = m_elements.size();
    for (u32 i = 0; i < count && i < m_elements.size(); ++i)
        if (Pickable* p = DynamicCast<Pickable>(m_elements[i]))
            p->update(dt);
    m_elements.clear();
}

void ObjectGroup::draw(LightList& lights) {
    for (u32 i = 0; i < m_elements.size(); ++i) {
        Pickable* p = DynamicCast<Pickable>(m_elements[i]);
        if (!p)
            continue;
        if (!lights.empty())
            applyLights(p, lights);
        p->draw();
    }
    m_elements.clear();
}

void ObjectGroup::postUpdate() {
    for (u32 i = m_postUpdateElements.size(); i-- > 0;) {
        if (i >= m_postUpdateElements.size())
            continue;
        Pickable* p = m_postUpdateElements[i];
        Scene* scene = p ? p->getScene() : nullptr;
        SubSceneActor* holder = scene ? scene->getSubSceneActorHolder() : nullptr;
        if (!holder)
            continue;
        growHolderInternalBox(holder, p->updateAbsoluteAABB(), p->getDepth());
    }
    m_postUpdateElements.clear();
}

void ObjectGroup::removeElement(BaseObject* object) {
    const i32 i = m_elements.find(object, &m_elementHint);
    if (i >= 0)
        m_elements.removeAt(u32(i));
    Pickable* p = DynamicCast<Pickable>(object);
    if (!p)
        return;
    const i32 j = m_postUpdateElements.find(p, &m_postUpdateHint);
    if (j >= 0)
        m_postUpdateElements.removeAt(u32(j));
}

void ObjectGroup::dropObjectsOfWorld(const World* world) {
    if (!world)
        return;
    for (u32 i = 0; i < m_elements.size(); ++i)
        if (Pickable* p = DynamicCast<Pickable>(m_elements[i]))
            if (belongsToWorld(p, world))
                m_elements[i] = nullptr;
    for (u32 i = 0; i < m_postUpdateElements.size(); ++i)
        if (Pickable* p = m_postUpdateElements[i])
            if (belongsToWorld(p, world))
                m_postUpdateElements[i] = nullptr;
}

} // namespace ZOK
