/*
 * Opens a prefetch view over the actor's box while a detection or a forced start lasts, and polls
 * the world until that area is ready or time runs out. Update drives this: it refreshes the
 * parents, evaluates detection, opens or closes the view on a change, then polls. The
 * always-active mark goes with the view unless a child prefetch has claimed this component, in
 * which case the child's calls decide it. Parent walks share one static array, used as a stack so
 * that they can nest.
 */
#include "gameplay/gameflow/AABBPrefetchComponent.h"

#include "core/container/SafeArray.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/World.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/LinkManager.h"
#include "gameplay/triggers/ShapeDetectorComponent.h"

namespace ZOK {

namespace {

// The parents' prefetch components of one walk: one array for the whole
// run, emptied before each use, so that the per-frame walk allocates
// nothing once it has grown.
SafeArray<AABBPrefetchComponent*, 8, MemoryId::mId_SafeArray>& prefetchParentScratch() {
    static SafeArray<AABBPrefetchComponent*, 8, MemoryId::mId_SafeArray> s_parents;
    return s_parents;
}

} // namespace

AABBPrefetchComponent::~AABBPrefetchComponent() {
    if (m_view)
        stop();
}

void AABBPrefetchComponent::onActorLoaded(Pickable::HotReloadType type) {
    if (type == Pickable::HotReload_Reload && m_view)
        stop();
}

void AABBPrefetchComponent::onSceneActive() {
    // The view is paused, not deleted, with the scene, so an unfinished prefetch keeps its area
    // and elapsed time.
    if (m_view)
        m_view->setActive(1);
}

void AABBPrefetchComponent::onSceneInactive() {
    if (m_view)
        m_view->setActive(0);
}

void AABBPrefetchComponent::onBecomeActive() {
    if (!m_keptByChild)
        updateParents(1);
}

void AABBPrefetchComponent::onBecomeInactive() {
    if (!m_keptByChild)
        updateParents(0);
}

void AABBPrefetchComponent::updateParents(int on) {
    const LinkManager* links = LinkManager::instance();
    if (!m_actor || !links)
        return;
    const LinkManager::RefArray* parents = links->getParents(m_actor->getRef());
    if (!parents)
        return;
    SafeArray<AABBPrefetchComponent*, 8, MemoryId::mId_SafeArray>& found = prefetchParentScratch();
    // A parent's own walk may run from inside this one: it starts after the
    // entries of this walk and leaves them in place.
    const u32 base = found.size();
    for (u32 i = 0; i < parents->size(); ++i)
        if (Actor* parent = DynamicCast<Actor>((*parents)[i].getObject()))
            if (AABBPrefetchComponent* prefetch = parent->GetComponent<AABBPrefetchComponent>())
                found.push_back(prefetch);
    const u32 end = found.size();
    // Entries are reached by index, with the end fixed beforehand, because a nested walk can grow
    // the array and move its storage.
    for (u32 i = base; i < end; ++i)
        found[i]->forceUpdateByChild(on);
    found.resize(base);
}

void AABBPrefetchComponent::forceStart(int on) {
    // This opens no view itself; the next Update sees the flag and calls start() or stop().
    m_forceStart = on ? 1 : 0;
    if (!m_keptByChild)
        AIUtils::setAlwaysActive(m_actor, on);
}

void AABBPrefetchComponent::forceUpdateByChild(int on) {
    // Set before the always-active mark changes, so an activation callback raised by that change
    // already sees the new value.
    m_keptByChild = on ? 1 : 0;
    AIUtils::setAlwaysActive(m_actor, on);
    if (on)
        m_childUpdateFrame = Singletons::m_this.getFrameCount();
}

bool AABBPrefetchComponent::childDetects() const {
    const LinkComponent* link = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (!link)
        return false;
    for (const ChildEntry& entry : link->getChildren()) {
        const Actor* child = DynamicCast<Actor>(link->getChildObject(entry.getPath()));
        if (!child || !child->isActive())
            continue;
        const ShapeDetectorComponent* detector = child->GetComponent<ShapeDetectorComponent>();
        if (detector && !detector->isDisabled() && detector->getActorsInside().size() > 0)
            return true;
    }
    return false;
}

void AABBPrefetchComponent::Update(f32 dt) {
    if (!m_actor)
        return;
    // 1. Parents kept alive, unless a child did that for this component in
    // the previous frame.
    if (!m_keptByChild && m_childUpdateFrame != Singletons::m_this.getFrameCount() - 1)
        updateParents(1);
    // 2. Detection.
    const bool detected = m_forceStart || childDetects();
    // 3.
    if (detected && !m_view)
        start();
    else if (!detected && m_view)
        stop();
    // 4. Polling.
    if (m_view && !prefetchComplete()) {
        World* world = m_actor->getWorld();
        // A missing world counts as not ready, but the time still adds up, so polling ends in that
        // case too.
        m_complete = world && world->isPhysicalReady(*m_view) ? 1 : 0;
        m_elapsed += dt;
    }
}

void AABBPrefetchComponent::start() {
    if (!m_actor)
        return;
    // stop() leaves this flag alone, so a prefetch that found the world ready still reads as
    // complete until the next start.
    m_complete = 0;
    if (m_view)
        View::deleteView(m_view); // never two views for one component
    m_view = View::createView("AABBPrefetchComponent", 0, 1);
    if (!m_view)
        return;
    AABB box = m_actor->updateAbsoluteAABB();
    const f32 depth = -m_actor->getDepth();
    // The sign is flipped above, so just actors with a negative depth widen the box. A depth of -2
    // with a delta of (0.5, 0.3) adds 1 on the left and right and 0.6 above and below.
    if (depth >= MinWidenDepth) {
        Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
        if (camera) {
            // Refreshes the extents that getDeltaXY reads on the next line.
            camera->computeDeltaXY();
            const Vec2d delta = camera->getDeltaXY();
            const Vec2d grow(delta.x * depth, delta.y * depth);
            box = AABB(box.m_min - grow, box.m_max + grow);
        }
    }
    m_view->setTargetAABB(box);
    m_view->setActive(1);
    m_elapsed = 0.f;
    if (!m_keptByChild)
        AIUtils::setAlwaysActive(m_actor, 1);
}

void AABBPrefetchComponent::stop() {
    if (m_view) {
        m_view->setActive(0);
        View::deleteView(m_view);
        m_view = nullptr;
    }
    m_elapsed = 0.f;
    // While a child keeps this component, closing the view must not end the activity that the
    // child asked for.
    if (!m_keptByChild)
        AIUtils::setAlwaysActive(m_actor, 0);
}

ActorComponent* AABBPrefetchComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) AABBPrefetchComponent();
}

} // namespace ZOK
