/*
 * Holds one scene on behalf of an actor and keeps that actor's box fitted to the scene's content.
 * A scene arrives either by path, through the scene manager, or already loaded; both ways leave
 * pointer and handle naming the same scene, store its path and end in rebuildAABB. Later uses go
 * through getSubScene, which checks the pointer against the handle, so a scene deleted elsewhere
 * reads as none. The measured box stays in m_innerRelativeAABB, from which Update writes the
 * actor's box again.
 */
#include "engine/scene/SubSceneComponent.h"

#include <string>

#include "core/id/ObjectPath.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/managers/SceneManager.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/scene/SubSceneActor.h"

namespace ZOK {

static_assert(SubSceneComponent::GetClassCRCStatic() == 0x1778A9FFu, "class CRC of SubSceneComponent");

namespace {

// Below this depth difference a box counts as level with the actor.
constexpr f32 MinDepthDifference = 0.00001f;

// Two empty paths do not match, so a scene with an empty path never counts as an inclusion. The
// text is compared as well as the id, so equal ids alone are not enough.
bool samePath(const Path& a, const Path& b) {
    return !a.isEmpty() && a.getStringID() == b.getStringID() && a.getString8() == b.getString8();
}

} // namespace

SubSceneComponent::SubSceneComponent()
    : m_subScene(nullptr), m_subSceneRef(), m_subScenePath(), m_innerRelativeAABB() {}

SubSceneComponent::~SubSceneComponent() { clear(); }

Scene* SubSceneComponent::getSubScene() const {
    if (!m_subScene)
        return nullptr;
    // Deleted elsewhere (the handle no longer names it): nothing is held.
    BaseObject* o = m_subSceneRef.getObject();
    // m_subScene is compared here, not dereferenced, because it may dangle once the scene is
    // deleted.
    return o == m_subScene ? m_subScene : nullptr;
}

void SubSceneComponent::forgetSubScene() {
    m_subScene = nullptr;
    m_subSceneRef = ObjectRef();
}

void SubSceneComponent::clear() {
    if (Scene* scene = getSubScene()) {
        // The handle is copied because forgetSubScene resets the member, and the copy is needed
        // after the unload to tell whether the scene still exists. Forgetting first also means
        // getSubScene already gives null to anything that runs during the unload.
        const ObjectRef ref = m_subSceneRef;
        forgetSubScene();
        // Tools build sub-scenes without the scene manager (see SubSceneActor): then none lists the scene.
        if (SceneManager* manager = SceneManager::instance())
            manager->unloadScene(scene);
        // Still there: someone else owns it; it must not keep a holder that
        // may be going away.
        BaseObject* o = ref.getObject();
        // The handle test comes first, so the scene is dereferenced only while it still exists. A
        // holder other than m_actor is left in place.
        if (o == scene && m_actor && scene->getSubSceneActorHolder() == m_actor)
            scene->setSubSceneActorHolder(nullptr);
    }
    // Needed again for a pointer whose handle no longer resolves: the block above is skipped then,
    // and the stale pointer must still go.
    forgetSubScene();
    m_subScenePath = Path();
    m_innerRelativeAABB = AABB();
}

// --- loading ---------------------------------------------------------------

bool SubSceneComponent::isIncludedByEnclosingScene(const Path& path, const SubSceneActor* owner) {
    const Scene* scene = owner->getScene();
    // Walks outward from the owner's scene through each holder to the scene that holder is in, and
    // ends at a scene without a holder. The count also ends the walk if the holders form a loop.
    for (u32 n = 0; scene && n < MaxEnclosingScenes; ++n) {
        if (samePath(scene->getPath(), path))
            return true;
        const SubSceneActor* holder = scene->getSubSceneActorHolder();
        scene = holder ? holder->getScene() : nullptr;
    }
    return false;
}

String SubSceneComponent::recursionErrorText(const SubSceneActor* owner) {
    ObjectPath path;
    SceneObjectPathUtils::getAbsolutePathFromObject(owner, path);
    std::string text;
    path.toString(text);
    String out("Recursive scene instance inclusion detected, loading is interrupted.\n\nObject path: ");
    out += text.c_str();
    return out;
}

void SubSceneComponent::setExternalSubScene(const String& path, SubSceneActor* owner) {
    // Loading by path never replaces a held scene: clear() has to come first, whereas
    // setLoadedSubScene does that itself.
    if (getSubScene() || path.isEmpty() || !owner)
        return;
    // rebuildAABB returns early without an actor, so this has to be set before the load.
    if (!m_actor)
        m_actor = owner;
    const Path requested(path);
    if (isIncludedByEnclosingScene(requested, owner)) {
        owner->setDataError(recursionErrorText(owner));
        return;
    }
    SceneManager* manager = SceneManager::instance();
    if (!manager)
        return;
    LoadInfo info;
    info.m_mapPath = requested;
    // The synchronous load, split so that the scene knows its holder before
    // its own sub-scenes load: an inclusion further down is then checked
    // against every enclosing file.
    Scene* scene = manager->loadScene(info, 1, 0, 0);
    if (!scene)
        return;
    // Pointer, handle and path are recorded before the nested loads, so getSubScene already finds
    // the scene while they run. The box comes last, to measure the content after those loads.
    m_subScene = scene;
    m_subSceneRef = scene->getRef();
    m_subScenePath = requested;
    scene->setSubSceneActorHolder(owner);
    scene->loadSubScenes();
    rebuildAABB();
}

void SubSceneComponent::setLoadedSubScene(Scene* scene) {
    if (!scene)
        return;
    // Comparing with getSubScene rather than m_subScene matters when a new scene reuses the
    // address of a deleted one: the old handle no longer resolves, so the new handle is stored.
    if (getSubScene() != scene) {
        clear();
        m_subScene = scene;
        m_subSceneRef = scene->getRef();
    }
    // Set after clear(), which empties the path.
    m_subScenePath = scene->getPath();
    rebuildAABB();
}

bool SubSceneComponent::isPhysicalReady() const {
    if (m_subScenePath.isEmpty())
        return true;
    Scene* scene = getSubScene();
    return scene ? scene->isPhysicalReady() : false;
}

// --- box -------------------------------------------------------------------

void SubSceneComponent::applyRelativeAABB(const AABB& box) {
    if (!m_actor)
        return;
    // The check is what makes the cast valid. Other actors take the box directly and are marked
    // modified here.
    if (m_actor->IsClassCRC(SubSceneActor::GetClassCRCStatic())) {
        static_cast<SubSceneActor*>(m_actor)->setContentRelativeAABB(box);
    } else {
        m_actor->setRelativeAABB(box);
        m_actor->setModified();
    }
}

void SubSceneComponent::rebuildAABB() {
    Scene* scene = getSubScene();
    if (!scene || !m_actor)
        return;
    // The box starts as a point at the actor's position, so a scene without objects gives a box of
    // zero size and the actor's origin is inside the result. With the actor at x 10 and content
    // from 12 to 15, the absolute box spans 10 to 15 and the relative one 0 to 5.
    const Vec2d origin = m_actor->get2DPos();
    AABB box(origin);
    const Scene::PickableList& content = scene->getPickables();
    for (u32 i = 0; i < content.size(); ++i)
        if (Pickable* p = content[i])
            if (p != m_actor)
                box.grow(p->updateAbsoluteAABB());
    const AABB relative(box.m_min - origin, box.m_max - origin);
    applyRelativeAABB(relative);
    m_innerRelativeAABB = relative;
}

void SubSceneComponent::growInternalRelativeAABBFromAbsolute(const AABB& box, f32 depth) {
    if (!m_actor)
        return;
    AABB grown = box;
    // With the actor at depth 5, the box at depth 3 and a camera delta of (0.5, 0.25), the
    // difference is 2 and each side moves out by 1 in x and 0.5 in y. Without a main view or
    // camera the box is used as given.
    const f32 difference = m_actor->getDepth() - depth;
    if (difference >= MinDepthDifference) {
        const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
        if (camera) {
            const Vec2d perDepth = camera->getDeltaXY();
            const Vec2d widen(perDepth.x * difference, perDepth.y * difference);
            grown.m_min -= widen;
            grown.m_max += widen;
        }
    }
    const Vec2d origin = m_actor->get2DPos();
    const AABB relative(grown.m_min - origin, grown.m_max - origin);
    // Both boxes must grow: the next Update overwrites the actor's box with the inner one, which
    // would undo growth made to the actor alone.
    m_actor->growRelativeAABB(relative);
    m_innerRelativeAABB.grow(relative);
}

// --- frame and activity ------------------------------------------------------

void SubSceneComponent::Update(f32) { applyRelativeAABB(m_innerRelativeAABB); }

void SubSceneComponent::onSceneActive() {
    if (Scene* scene = getSubScene())
        scene->setActive(1);
}

void SubSceneComponent::onSceneInactive() {
    if (Scene* scene = getSubScene())
        scene->setActive(0);
}

// Until the content is measured or grown again, Update writes this zero box to the actor.
void SubSceneComponent::onActorLoaded(Pickable::HotReloadType) { m_innerRelativeAABB = AABB(); }

// --- template ------------------------------------------------------------------

ActorComponent* SubSceneComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) SubSceneComponent();
}

} // namespace ZOK
