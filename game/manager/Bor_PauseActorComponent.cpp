/*
 * Runs the sleep and wake cycle on three flags: onActorLoaded puts the children to sleep,
 * sendEvent starts a fade, and Update moves the opacity and ends the fade. The linked actors are
 * unpaused when a fade-in starts and paused when a fade-out ends, so they keep updating through
 * both. Children are resolved from the link's paths on each pass, and one that is not found is
 * skipped.
 */
#include "game/manager/Bor_PauseActorComponent.h"

#include "core/math/AABB.h"
#include "engine/display/GraphicComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/scene/SubSceneActor.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"

namespace ZOK {

u32 Bor_PauseActorComponent::s_wokenTotal = 0;
u32 Bor_PauseActorComponent::s_sleptTotal = 0;

ActorComponent* Bor_PauseActorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PauseActorComponent();
}

u32 Bor_PauseActorComponent_Template::getComponentClassCRC() const {
    return Bor_PauseActorComponent::GetClassCRCStatic();
}

void Bor_PauseActorComponent::onActorLoaded(Pickable::HotReloadType type) {
    TriggerComponent::onActorLoaded(type);
    m_detectorOfPlayers = m_actor ? m_actor->GetComponent<PlayerDetectorComponent>() : nullptr;
    pauseChildren(1);
    m_fadingOut = 0;
    m_fading = 0;
    m_awake = false;
    m_fadeAlpha = 0.f;
    applyAlpha();
    m_hidePending = true;
}

void Bor_PauseActorComponent::pauseChildren(int pause) {
    if (!m_actor || !m_link)
        return;
    const bool paused = pause != 0;
    const ChildEntryList& children = m_link->getChildren();
    for (u32 i = 0; i < children.size(); ++i) {
        Pickable* object = SceneObjectPathUtils::getObjectFromRelativePath(m_actor, children[i].getPath());
        // Only actors are paused; a linked frieze takes part in the fade alone.
        if (!object || object->getObjectType() != BaseObject::eActor)
            continue;
        Actor* child = static_cast<Actor*>(object);
        // Makes repeated calls harmless: a child already in the wanted state is not told again.
        if (child->hasActorFlag(Actor::ActorFlag_UpdatePaused) == paused)
            continue;
        if (paused)
            child->pauseUpdate();
        else
            child->unpauseUpdate();
    }
}

void Bor_PauseActorComponent::sendEvent(ActorRef activator, int enter, int fromCheckpoint) {
    TriggerComponent::sendEvent(activator, enter, fromCheckpoint);
    // The base trigger has handled the event by now; for the fade, an event that comes during
    // another one is dropped and not queued.
    if (m_fading)
        return;
    m_fading = 1;
    m_fadingOut = enter ? 0 : 1;
    if (m_fadingOut) {
        m_fadeAlpha = 1.f;
        ++s_sleptTotal;
    } else {
        // Unpaused at the start, so the actors are already moving while they appear.
        pauseChildren(0);
        m_fadeAlpha = 0.f;
        ++s_wokenTotal;
    }
}

void Bor_PauseActorComponent::Update(f32 dt) {
    TriggerComponent::Update(dt);
    growBoxOverDetector();
    // A fade begun before the first update sets the opacity itself further down, so the repeat is
    // left out.
    if (m_hidePending && !m_fading && !m_awake)
        applyAlpha();
    m_hidePending = false;
    if (!m_fading)
        return;
    if (m_fadingOut) {
        // The fade ends only once the value passes the limit. With a dt of 0.25 it goes 1, 0.5, 0,
        // and the third update falls below 0, is clamped and ends the fade.
        m_fadeAlpha -= FadeSpeed * dt;
        if (m_fadeAlpha < 0.f) {
            m_fadeAlpha = 0.f;
            m_fading = 0;
            m_awake = false;
            // Left until the fade is over; pausing earlier would freeze the actors while still
            // visible.
            pauseChildren(1);
        }
    } else {
        m_fadeAlpha += FadeSpeed * dt;
        if (m_fadeAlpha > 1.f) {
            m_fadeAlpha = 1.f;
            m_fading = 0;
            m_awake = true;
        }
    }
    // Applied after the clamp, so the last step leaves the children at exactly 0 or 1.
    applyAlpha();
}

// The detector's polygon placed in the world grows the actor's box, so the
// actor is not culled while its area is on screen.
void Bor_PauseActorComponent::growBoxOverDetector() {
    if (!m_actor || !m_detectorOfPlayers)
        return;
    const PhysShape* shape = m_detectorOfPlayers->getCurrentShape();
    // Other kinds of shape leave the actor's box as it is.
    if (!shape || !shape->IsClassCRC(PhysShapePolygon::GetClassCRCStatic()))
        return;
    const PhysShapePolygon* polygon = static_cast<const PhysShapePolygon*>(shape);
    const u32 n = polygon->getVertexCount();
    if (n == 0)
        return;
    const Vec2d at = m_actor->get2DPos();
    const f32 angle = m_actor->getAngle();
    // Started from the first vertex, which is why an empty polygon must return above. Each vertex
    // is rotated and then moved: at angle 0 and position (10, 5), corners (-1, -1) and (1, 1) give
    // a box from (9, 4) to (11, 6).
    AABB box(polygon->getVertex()[0].Rotate(angle) + at);
    for (u32 i = 1; i < n; ++i)
        box.grow(polygon->getVertex()[i].Rotate(angle) + at);
    m_actor->growRelativeAABBFromAbsolute(box);
}

void Bor_PauseActorComponent::applyAlpha() {
    if (!m_actor || !m_link)
        return;
    const ChildEntryList& children = m_link->getChildren();
    for (u32 i = 0; i < children.size(); ++i) {
        Pickable* object = SceneObjectPathUtils::getObjectFromRelativePath(m_actor, children[i].getPath());
        if (!object)
            continue;
        if (object->getObjectType() == BaseObject::eActor) {
            Actor* child = static_cast<Actor*>(object);
            // A sub-scene actor takes the opacity itself; another actor passes it to its graphic
            // component, and without one it is left alone.
            if (child->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
                static_cast<SubSceneActor*>(child)->setAlpha(m_fadeAlpha);
            else if (GraphicComponent* graphic = child->GetComponent<GraphicComponent>())
                graphic->setAlpha(m_fadeAlpha);
        } else if (object->getObjectType() == BaseObject::eFrise) {
            static_cast<Frise*>(object)->setAlpha(m_fadeAlpha);
        }
    }
}

Bor_PauseActorComponent::Phase Bor_PauseActorComponent::getPhase() const {
    // m_awake changes only on load and when a fade ends, so during a fade the direction decides.
    if (m_fading)
        return m_fadingOut ? Phase::Sleeping : Phase::Waking;
    return m_awake ? Phase::Awake : Phase::Asleep;
}

const char* Bor_PauseActorComponent::phaseName(Phase phase) {
    switch (phase) {
    case Phase::Asleep:
        return "asleep";
    case Phase::Waking:
        return "waking";
    case Phase::Awake:
        return "awake";
    case Phase::Sleeping:
        return "sleeping";
    }
    return "asleep";
}

} // namespace ZOK
