/*
 * An actor that holds a scene and makes its content behave as part of itself: moved, turned,
 * scaled, flipped, faded, updated and drawn along with it. An embedded scene is read with the
 * actor's record and handed over in postSerializeLoad, an external one comes through
 * loadExternalScene, and finishLoad completes either. The scene is reached through the
 * SubSceneComponent (contentScene) or through the handle m_subScene (contentSceneFromHandle), and
 * both refuse the scene the actor lives in. m_ownsSubScene tells whether this actor must delete
 * the scene, and m_carrying keeps an operation on the content from starting another one.
 */
#include "engine/scene/SubSceneActor.h"

#include "core/file/FilePath.h"
#include "core/object/BinaryClone.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String.h"
#include "engine/actors/Actor_Template.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/GraphicComponent.h"
#include "engine/events/EventShow.h"
#include "engine/frieze/Frise.h"
#include "engine/managers/SceneManager.h"
#include "engine/scene/BaseObjectFactory.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneComponent.h"
#include "engine/world/ObjectGroup.h"
#include "engine/world/World.h"

namespace ZOK {

static_assert(SubSceneActor::GetClassCRCStatic() == 0x4FA40F09u, "class CRC of SubSceneActor");

// Tools and tests build sub-scene actors without the scene manager: the
// scenes they hold are then listed nowhere.

namespace {

// Embedded scenes being read on this thread, outermost first. Reads may run
// on the scene loader's thread as well as on the main thread.
thread_local u32 t_embeddedDepth = 0;

// Counts one nested read for as long as it lives, so each way out of the block lowers the depth
// again. The counter is per thread and needs no lock.
struct EmbeddedDepthScope {
    EmbeddedDepthScope() { ++t_embeddedDepth; }
    ~EmbeddedDepthScope() { --t_embeddedDepth; }
};

Actor* asActor(Pickable* p) {
    return p && p->IsClassCRC(Actor::GetClassCRCStatic()) ? static_cast<Actor*>(p) : nullptr;
}

SubSceneActor* asSubSceneActor(BaseObject* o) {
    return o && o->IsClassCRC(SubSceneActor::GetClassCRCStatic()) ? static_cast<SubSceneActor*>(o) : nullptr;
}

// Every graphic component of an actor of the content takes the alpha.
void setGraphicComponentAlpha(Actor* actor, f32 alpha) {
    if (!actor)
        return;
    const auto graphics = actor->GetComponents<GraphicComponent>();
    for (u32 i = 0; i < graphics.size(); ++i)
        graphics[i]->setAlpha(alpha);
}

} // namespace

// The fade starts at rest: with no time left processAlpha does nothing. m_repositioned starts at
// 1, so finishLoad puts nothing back in place unless the flag has been cleared since.
SubSceneActor::SubSceneActor()
    : m_embedded(0), m_contentActiveWithActor(0), m_subScenePath(), m_subScene(), m_subSceneComponent(nullptr),
      m_alpha(1.f), m_fadeStart(1.f), m_fadeTarget(1.f), m_fadeDuration(1.f), m_fadeTimeLeft(0.f), m_zForced(0),
      m_staticFriezeAABB(), m_repositioned(1), m_activateContentThisFrame(0), m_ownsSubScene(0), m_carrying(0),
      m_keepingSubScene(0), m_keptListed(0), m_keptSubScene() {}

SubSceneActor::~SubSceneActor() {
    // A scene set aside by a reload that never ended goes back to its
    // owners first.
    takeBackKeptSubScene();
    Scene* scene = getSubSceneFromHandle();
    // Taken before the component is cleared, because that may destroy the scene. From then on the
    // pointer may only be compared with what the reference gives, not followed.
    const ObjectRef ref = scene ? scene->getRef() : ObjectRef();
    // The component unloads its scene while this actor is still whole (the
    // content may ask its holder for placement as it goes).
    if (SubSceneComponent* c = getSubSceneComponent())
        c->clear();
    releaseSubScene();
    // A scene that outlives the actor (one the scene manager no longer
    // lists, at its shutdown) must not name a holder that is gone.
    if (scene && ref.getObject() == scene && scene->getSubSceneActorHolder() == this)
        scene->setSubSceneActorHolder(nullptr);
}

void SubSceneActor::releaseSubScene() {
    // A scene that is not owned is merely forgotten; the component or the scene manager may still
    // hold it.
    if (m_ownsSubScene)
        delete getSubSceneFromHandle();
    m_ownsSubScene = 0;
    m_subScene = ObjectRef();
}

// Ends the scene whoever holds it, unlike releaseSubScene. The component lets go first, then the
// manager is asked to unload it, and a scene the manager does not unload is deleted here.
void SubSceneActor::destroySubScene() {
    Scene* scene = getSubSceneFromHandle();
    if (!scene) {
        m_ownsSubScene = 0;
        m_subScene = ObjectRef();
        return;
    }
    const ObjectRef ref = scene->getRef();
    SubSceneComponent* c = getSubSceneComponent();
    if (c && c->getSubScene() == scene)
        c->clear();
    // The component's clear may already have destroyed the scene, so the reference is asked before
    // the pointer is used again.
    if (ref.getObject() == scene) {
        SceneManager* manager = SceneManager::instance();
        if (!manager || !manager->unloadScene(scene))
            delete scene;
    }
    m_ownsSubScene = 0;
    m_subScene = ObjectRef();
}

// --- record ----------------------------------------------------------------

void SubSceneActor::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// State and data records share these four fields in this order. The calls pass no names, so the
// order is the layout of a binary record: moving a line makes existing data unreadable.
void SubSceneActor::serializeSharedFields(CSerializerObject* serializer) {
    serializer->Serialize(nullptr, m_subScenePath);
    serializer->Serialize(nullptr, m_embedded);
    serializer->Serialize(nullptr, m_contentActiveWithActor);
    serializer->Serialize(nullptr, m_zForced);
}

void SubSceneActor::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Actor::SerializeImpl(serializer, flags);
    const u32 f = u32(flags);

    if (f & ESerializeFlag_State) {
        serializeSharedFields(serializer);
        serializer->Serialize(nullptr, m_startFlipped);
        serializeParentBind(serializer, flags);
    }
    if (f & ESerializeFlag_Data) {
        serializeSharedFields(serializer);
        // On reading, the flag has just come from the record, so it is the record that says
        // whether a scene follows.
        if (m_embedded)
            serializeEmbeddedScene(serializer, flags);
    }
    // The scene is linked up only after a complete, successful data read. A serializer with the
    // NoLoadFixups property gets the bare data.
    if ((f & ESerializeFlag_DataRead) && serializer->isReading() &&
        !serializer->hasProperty(SerializerProperty_NoLoadFixups) && !serializer->hasFailed())
        postSerializeLoad();
}

// The group holds a class CRC followed by the scene's own record. On reading, the CRC decides: an
// invalid one means no scene, the class already held is read over in place, and another class
// replaces the scene. Once the group is open, each way out has to close it.
void SubSceneActor::serializeEmbeddedScene(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    if (!serializer->isReading()) {
        Scene* scene = getSubSceneFromHandle();
        // A missing scene is written as the invalid id, which the reading side takes as "no
        // sub-scene".
        StringID crc(scene ? scene->GetObjectClassCRC() : StringID::InvalidId);
        serializer->SerializeFactoryClassNameStringID(crc);
        if (scene)
            scene->Serialize(serializer, flags);
        serializer->CloseObjectGroup();
        return;
    }

    StringID crc(StringID::InvalidId);
    serializer->SerializeFactoryClassNameStringID(crc);
    if (serializer->hasFailed()) {
        serializer->CloseObjectGroup();
        return; // no class to read: the current sub-scene is left as it is
    }
    // The record has no scene, so the current one goes too, except during a reload in place.
    if (!crc.isValid()) {
        if (!m_keepingSubScene)
            destroySubScene();
        serializer->CloseObjectGroup();
        return;
    }
    // Checked before a scene is created or destroyed, so a refused record leaves the current
    // sub-scene in place.
    if (t_embeddedDepth >= MaxEmbeddedDepth) {
        // Nested deeper than any real data: refuse rather than recurse.
        serializer->setFailed();
        serializer->CloseObjectGroup();
        return;
    }
    if (m_keepingSubScene) {
        // A reload in place keeps the scene it holds: the record is read
        // into a scene that is thrown away.
        Scene* scratch = static_cast<Scene*>(
            serializer->createObject(BaseObjectFactory::instance(), crc.getId(), Scene::GetClassCRCStatic()));
        // Reading the scratch scene consumes the record as a normal read would, without touching
        // the kept scene.
        if (scratch) {
            EmbeddedDepthScope depth;
            scratch->Serialize(serializer, flags);
            delete scratch;
        }
        serializer->CloseObjectGroup();
        return;
    }
    Scene* scene = getSubSceneFromHandle();
    // A scene of the right class is kept and read over, so its handle and ownership stay as they
    // are.
    if (!scene || scene->GetObjectClassCRC() != crc.getId()) {
        destroySubScene();
        ObjectFactory* factory = BaseObjectFactory::instance();
        // Only a scene can be a sub-scene: any other class is not made.
        scene = static_cast<Scene*>(serializer->createObject(factory, crc.getId(), Scene::GetClassCRCStatic()));
        // Held here until postSerializeLoad hands it over.
        m_ownsSubScene = scene ? 1 : 0;
    }
    // The factory may have made nothing; the handle below then ends up empty.
    if (scene) {
        EmbeddedDepthScope depth;
        scene->Serialize(serializer, flags);
    }
    m_subScene = scene ? scene->getRef() : ObjectRef();
    serializer->CloseObjectGroup();
}

// --- loading ---------------------------------------------------------------

SubSceneComponent* SubSceneActor::getSubSceneComponent() const {
    // Looked up again at each use: the components may have been rebuilt
    // (hot reload) since it was last kept.
    ActorComponent* c = getComponentFromStaticClassCRC(SubSceneComponent::GetClassCRCStatic());
    m_subSceneComponent = static_cast<SubSceneComponent*>(c);
    // A component that names another actor is pointed back to this one before anyone uses it.
    if (m_subSceneComponent && m_subSceneComponent->getActor() != this)
        m_subSceneComponent->setActor(const_cast<SubSceneActor*>(this));
    return m_subSceneComponent;
}

// Gives the embedded scene its holder, path and activity, and hands it to the manager and the
// component when both exist. An actor whose scene is external only has its component looked up
// here.
void SubSceneActor::postSerializeLoad() {
    SubSceneComponent* c = getSubSceneComponent();
    if (!m_embedded)
        return;
    Scene* scene = getSubSceneFromHandle();
    if (!scene)
        return;
    SceneManager* manager = SceneManager::instance();
    // Ownership moves only when both are there. Otherwise this actor keeps what it owns, and
    // releaseSubScene deletes it.
    if (c && manager) {
        manager->registerExistingScene(scene);
        m_ownsSubScene = 0;
    }
    // Needed without a manager as well: object paths climb from a scene to its parent through this
    // holder.
    scene->setSubSceneActorHolder(this);
    scene->setPath(m_subScenePath);
    if (c && manager)
        c->setLoadedSubScene(scene);
    if (Scene* own = getScene()) {
        if (own == scene)
            return;
        scene->setActive(own->isActive());
        scene->setIsAlwaysActive(own->isAlwaysActive());
    }
}

void SubSceneActor::loadExternalScene() {
    String text;
    m_subScenePath.getString(text);
    m_subScenePath = FilePath::normalizePath(text);
    SubSceneComponent* c = getSubSceneComponent();
    if (!c)
        return;
    // The old scene is let go before the component loads another. The handle then follows whatever
    // the component ended up with, and is empty if it has no scene.
    releaseSubScene();
    c->setExternalSubScene(text, this);
    Scene* scene = c->getSubScene();
    m_subScene = scene ? scene->getRef() : ObjectRef();
}

// Rebuilds the placement from the initial values. The content is first put at its local initial
// placement, then the actor goes from the origin to its own initial placement and carries the
// content along. With the actor's initial x at 10 and a child's local x at 2, the child is set to
// 2 and then carried by 10 to 12.
void SubSceneActor::onLoadReposition() {
    if (Scene* scene = contentScene()) {
        scene->onLoadReposition();
        const Scene::PickableList& content = scene->getPickables();
        for (u32 i = 0; i < content.size(); ++i) {
            Pickable* p = content[i];
            // Nested sub-scene actors are left out of this loop; their setPos would carry their
            // own content as well.
            if (!p || p->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
                continue;
            p->setPos(p->getLocalInitialPos());
            p->setAngle(p->getLocalInitialRot());
        }
    }
    const Vec3d initialPos = getLocalInitialPos();
    const f32 initialAngle = getLocalInitialRot();
    // Written directly, because setPos and setAngle would carry the content back with the actor.
    m_pos = Vec3d();
    m_angle = 0.f;
    // Position before angle: the content turns about m_pos, which must be final by then.
    setPos(initialPos);
    setAngle(initialAngle);
    m_repositioned = 1;
}

void SubSceneActor::onLoaded(HotReloadType type) {
    Actor::onLoaded(type);
    takeBackKeptSubScene();
    // Any type but HotReload_None counts as a reload, and finishLoad then leaves the content's
    // reinit data alone.
    finishLoad(true, type != HotReload_None);
}

// Reloads the actor around the scene it holds. The scene is set aside in m_keptSubScene, and
// m_keepingSubScene makes serializeEmbeddedScene read past the record instead of replacing it.
// takeBackKeptSubScene, called from onLoaded and from the destructor, brings it back. With no
// content, or with a scene already set aside, this is the plain actor reload.
void SubSceneActor::hotReload(ActorHotReload& data, int deferPostReload) {
    Scene* kept = contentScene();
    if (!kept || m_keptSubScene.isValid()) {
        Actor::hotReload(data, deferPostReload);
        return;
    }
    // Unlisted, the scene survives the component's clear; its handle stays
    // here meanwhile.
    SceneManager* manager = SceneManager::instance();
    // Remembers whether the manager really listed the scene, so that only a listed one is listed
    // again.
    m_keptListed = manager && manager->unregisterScene(kept) ? 1 : 0;
    m_keptSubScene = kept->getRef();
    m_subScene = kept->getRef();
    m_keepingSubScene = 1;
    // The base is told to defer its last step, so that it runs below once m_keepingSubScene is
    // down again, or is left to a caller who asked for the delay.
    Actor::hotReload(data, 1);
    m_keepingSubScene = 0;
    if (!deferPostReload)
        postHotReload(data, HotReload_End);
}

void SubSceneActor::takeBackKeptSubScene() {
    if (!m_keptSubScene.isValid())
        return;
    Scene* kept = DynamicCast<Scene>(m_keptSubScene.getObject());
    // Emptied at once, so a second call finds nothing to take back.
    m_keptSubScene = ObjectRef();
    const bool listed = m_keptListed;
    m_keptListed = 0;
    // The scene died while it was set aside, so there is nothing to link again.
    if (!kept)
        return;
    if (listed)
        if (SceneManager* manager = SceneManager::instance())
            manager->registerExistingScene(kept);
    // The component may have been rebuilt by the reload, so holder, handle and component are all
    // linked anew.
    kept->setSubSceneActorHolder(this);
    m_subScene = kept->getRef();
    if (SubSceneComponent* c = getSubSceneComponent())
        c->setLoadedSubScene(kept);
}

// First half of a load driven by the enclosing scene: only the actor's own part.
// onFinishLoadedFromScene does the rest, without calling onSceneLoaded on the content.
void SubSceneActor::onLoadedFromScene(HotReloadType type) { Actor::onLoaded(type); }

void SubSceneActor::onFinishLoadedFromScene(HotReloadType) { finishLoad(false, false); }

// Last step of every load. loadContent says whether the content is still to be told that it is
// loaded; reload keeps its reinit data as they were instead of taking the current state.
void SubSceneActor::finishLoad(bool loadContent, bool reload) {
    SubSceneComponent* c = getSubSceneComponent();
    setFlag(Flag_AlwaysVisible, true);
    Scene* own = getScene();
    if (m_embedded) {
        // Runs at most once per clearing of the flag, since onLoadReposition sets it again.
        if (!m_repositioned)
            onLoadReposition();
        if (Scene* sub = contentScene()) {
            if (loadContent)
                sub->onSceneLoaded();
            if (!reload)
                sub->replaceReinitDataByCurrent();
            if (own) {
                sub->setActive(own->isActive());
                sub->setIsAlwaysActive(own->isAlwaysActive());
            }
        }
    } else if (Scene* sub = contentScene()) {
        if (!m_repositioned)
            onLoadReposition();
        if (loadContent)
            sub->onSceneLoaded();
        // An external scene follows only the active state here; the always-active flag is passed
        // on to embedded scenes alone.
        if (own)
            sub->setActive(own->isActive());
        if (!reload)
            sub->replaceReinitDataByCurrent();
    }
    // Comes after repositioning and loading, both of which can change what the box must enclose.
    if (c)
        c->rebuildAABB();
    m_placementFlags |= Placement_SubScene;
}

void SubSceneActor::finalizeReload(int loaded, int active, int enabled, int allowedCell) {
    // Called for its side effect: it refreshes the kept component pointer and the component's link
    // to this actor.
    getSubSceneComponent();
    if (m_embedded)
        if (Scene* sub = contentScene())
            if (SceneManager* manager = SceneManager::instance()) {
                const Scene::PickableList& content = sub->getPickables();
                // The manager's listeners are told of each object of an embedded scene; the
                // content of an external one is not announced here.
                for (u32 i = 0; i < content.size(); ++i)
                    manager->broadcastObjectAdded(sub, content[i]);
            }
    Pickable::finalizeReload(loaded, active, enabled, allowedCell);
}

// Copies by writing this actor to a binary record and reading it into a new one, so an embedded
// scene is copied with it. An external scene comes along only as a path, and is loaded when load
// is set.
Pickable* SubSceneActor::clone(Scene* scene, int load) const {
    SubSceneActor* copy = CreateNewObjectStatic();
    if (!copy)
        return nullptr;
    // Writing is logically const; it only sets aside what is never written.
    if (!BinaryClone(const_cast<SubSceneActor*>(this), copy, ESerializeFlag_DataWrite, ESerializeFlag_DataRead)) {
        delete copy;
        return nullptr;
    }
    // The copy needs an id of its own before it is registered, since a scene looks its objects up
    // by id.
    copy->regenerateObjectId();
    if (scene) {
        scene->registerPickable(copy);
        // The pending registration is carried out now because onLoaded asks the copy for its scene
        // and passes that scene's activity on to the content.
        scene->processRegisterPending();
    }
    if (load) {
        if (!copy->m_embedded)
            copy->loadExternalScene();
        // The content joins the world before onLoaded runs, so it is already there when it is told
        // that it is loaded.
        if (Scene* sub = copy->contentScene())
            if (World* world = scene ? scene->getWorld() : nullptr)
                world->addScene(sub);
        copy->onLoaded(HotReload_None);
    }
    return copy;
}

// --- sub-scene -------------------------------------------------------------

Scene* SubSceneActor::getSubSceneFromHandle() const { return DynamicCast<Scene>(m_subScene.getObject()); }

// The component's scene comes first; the handle serves when there is no component or it has no
// scene yet. Unlike contentScene, this does not filter out the actor's own scene.
Scene* SubSceneActor::getSubScene() const {
    SubSceneComponent* c = getSubSceneComponent();
    Scene* scene = c ? c->getSubScene() : nullptr;
    return scene ? scene : getSubSceneFromHandle();
}

Scene* SubSceneActor::contentScene() const {
    SubSceneComponent* c = getSubSceneComponent();
    Scene* scene = c ? c->getSubScene() : nullptr;
    // The actor's own scene is refused: carrying it would move the actor's neighbours as if they
    // were its content.
    return scene && scene != getScene() ? scene : nullptr;
}

// Needs no component, but sees only a scene that the handle knows.
Scene* SubSceneActor::contentSceneFromHandle() const {
    Scene* scene = getSubSceneFromHandle();
    return scene && scene != getScene() ? scene : nullptr;
}

void SubSceneActor::setSubScene(Scene* scene) {
    if (scene && scene == getSubSceneFromHandle())
        return; // the same scene: ownership stays as it is
    // A scene set this way is not owned: releasing the old one also lowers m_ownsSubScene.
    releaseSubScene();
    m_subScene = scene ? scene->getRef() : ObjectRef();
}

// --- carrying the content ----------------------------------------------------

void SubSceneActor::setPos(const Vec3d& pos) {
    // Taken before m_pos changes: going from x 5 to x 8 carries the content by 3.
    const Vec3d delta = pos - m_pos;
    m_pos.x = pos.x;
    m_pos.y = pos.y;
    setDepth(pos.z);
    setModified();
    offsetSubScene(delta, 0);
}

void SubSceneActor::offsetPosition(const Vec3d& offset, int initial) { Pickable::offsetPosition(offset, initial); }

void SubSceneActor::offsetSubScene(const Vec3d& delta, int initial) {
    if (delta.x == 0.f && delta.y == 0.f && delta.z == 0.f)
        return;
    Scene* scene = contentScene();
    // Calls that come back to this actor while its content is being moved are dropped, or the
    // content would be moved twice.
    if (!scene || m_carrying)
        return;
    m_carrying = 1;
    const Scene::PickableList& content = scene->getPickables();
    for (u32 i = 0; i < content.size(); ++i)
        if (content[i] != this)
            content[i]->offsetPosition(delta, initial);
    m_carrying = 0;
}

void SubSceneActor::setAngle(f32 angle) {
    const f32 delta = angle - m_angle;
    m_angle = angle;
    setModified();
    rotateSubScene(delta, 0, nullptr);
}

void SubSceneActor::rotateSubScene(f32 delta, int initial, const Vec3d* pivot) {
    if (delta == 0.f)
        return;
    Scene* scene = contentScene();
    if (!scene || m_carrying)
        return;
    m_carrying = 1;
    // Copied, so that all objects turn about the same point even if the pivot belongs to something
    // the loop moves.
    const Vec3d center = pivot ? *pivot : m_pos;
    const Scene::PickableList& content = scene->getPickables();
    for (u32 i = 0; i < content.size(); ++i)
        if (content[i] != this)
            content[i]->rotate(delta, initial, &center);
    m_carrying = 0;
}

void SubSceneActor::setScale(const Vec2d& scale) {
    const Vec2d delta = scale - m_scale;
    // The base stores the new scale first: scaleSubScene expects m_scale to be up to date and gets
    // the old scale by taking the delta off.
    Actor::setScale(scale);
    scaleSubScene(delta, 0);
}

void SubSceneActor::scaleSubScene(const Vec2d& delta, int) {
    if (delta.x == 0.f && delta.y == 0.f)
        return;
    Scene* scene = contentScene();
    if (!scene || m_carrying)
        return;
    // New scale over old, per axis; an axis whose old scale was zero keeps
    // the content as it is.
    const Vec2d now = m_scale;
    // For a scale going from 2 to 3 the delta is 1, so the old value is 2 and the ratio 1.5.
    const Vec2d before = now - delta;
    const Vec2d ratio(before.x != 0.f ? now.x / before.x : 1.f, before.y != 0.f ? now.y / before.y : 1.f);
    m_carrying = 1;
    const Vec2d origin = get2DPos();
    const Scene::PickableList& content = scene->getPickables();
    for (u32 i = 0; i < content.size(); ++i) {
        Pickable* q = content[i];
        if (q == this)
            continue;
        if (Actor* a = asActor(q)) {
            const Actor_Template* t = a->getTemplate();
            const Vec2d fixed = t ? t->getFixedScale() : Vec2d(0.f, 0.f);
            // An actor whose template fixes a scale is given that one and does not grow, but its
            // position below still spreads with the rest.
            if (fixed.x != 0.f || fixed.y != 0.f)
                a->setScale(fixed);
            else
                a->setScale(Vec2d(a->getScale().x * ratio.x, a->getScale().y * ratio.y));
        }
        const Vec3d anchor = q->getAnchorPos();
        const Vec2d r(anchor.x - origin.x, anchor.y - origin.y);
        // The anchor's distance from this actor is multiplied by the ratio and the object shifted
        // by the difference. With the actor at x 10, an anchor at 14 and a ratio of 1.5, the
        // distance 4 becomes 6, so the object moves by 2. Depth is left alone.
        q->setPos(q->getPos() + Vec3d(r.x * ratio.x - r.x, r.y * ratio.y - r.y, 0.f));
    }
    m_carrying = 0;
}

void SubSceneActor::setFlipped(int flipped) {
    const i32 before = m_isFlipped;
    Actor::setFlipped(flipped);
    // flipContent toggles, so it may run only when the flag really changed; setting the same value
    // twice would mirror the content back.
    if (m_isFlipped != before)
        flipContent();
}

// Mirrors each actor in its local frame: x and angle change sign and the flip is reversed, so two
// calls restore the start. Friezes are not touched here.
void SubSceneActor::flipContent() {
    Scene* scene = contentScene();
    if (!scene || m_carrying)
        return;
    m_carrying = 1;
    const Scene::ActorList& actors = scene->getActors();
    for (u32 i = 0; i < actors.size(); ++i) {
        Actor* a = actors[i];
        if (a == this)
            continue;
        Vec3d local = a->getLocalPos();
        local.x = -local.x;
        a->setLocalPos(local);
        a->setLocalAngle(-a->getLocalAngle());
        a->setFlipped(a->isFlipped() ? 0 : 1);
    }
    m_carrying = 0;
}

// --- transparency --------------------------------------------------------------

void SubSceneActor::onEvent(Event* event) {
    Actor::onEvent(event);
    if (!event)
        return;
    if (Scene* scene = contentSceneFromHandle()) {
        const Scene::PickableList& content = scene->getPickables();
        const u32 count = content.size();
        // An event may add or remove objects. The first count keeps new ones from getting this
        // event, and the live size keeps the index inside a list that has shrunk.
        for (u32 i = 0; i < count && i < content.size(); ++i)
            if (content[i] != this)
                content[i]->onEvent(event);
    }
    if (!event->IsClassCRC(EventShow::GetClassCRCStatic()))
        return;
    const EventShow* show = static_cast<const EventShow*>(event);
    if (Scene* scene = contentSceneFromHandle()) {
        const Scene::ActorList& actors = scene->getActors();
        const u32 count = actors.size();
        for (u32 i = 0; i < count && i < actors.size(); ++i)
            if (actors[i] != this)
                actors[i]->onEvent(event);
    }
    // The fade starts from the alpha reached so far, so an event that interrupts a running fade
    // causes no jump.
    m_fadeStart = m_alpha;
    m_fadeTarget = show->m_alpha;
    m_fadeDuration = show->m_transitionTime;
    // Without a duration the target applies at once. Time left over from an older fade does no
    // harm, because processAlpha also stops on a duration of zero or less.
    if (m_fadeDuration <= 0.f)
        setAlpha(m_fadeTarget);
    else
        m_fadeTimeLeft = m_fadeDuration;
}

void SubSceneActor::processAlpha(f32 dt) {
    if (m_fadeTimeLeft <= 0.f || m_fadeDuration <= 0.f)
        return;
    m_fadeTimeLeft -= dt;
    // Linear in the time elapsed. From 1 to 0 over 2 seconds, a first step of 0.5 leaves 1.5 and
    // gives 1 - 0.25 = 0.75. The last step takes the target itself, so an overlong step does not
    // overshoot.
    const f32 alpha = m_fadeTimeLeft <= 0.f
                          ? m_fadeTarget
                          : m_fadeStart + (1.f - m_fadeTimeLeft / m_fadeDuration) * (m_fadeTarget - m_fadeStart);
    setAlpha(alpha);
}

void SubSceneActor::setAlpha(f32 alpha) {
    m_alpha = alpha;
    Scene* scene = contentSceneFromHandle();
    if (!scene)
        return;
    const Scene::FriseList& friezes = scene->getFriezes();
    // Friezes take the alpha themselves, while actors take it through their graphic components.
    for (u32 i = 0; i < friezes.size(); ++i)
        friezes[i]->setAlpha(alpha);
    const Scene::ActorList& actors = scene->getActors();
    for (u32 i = 0; i < actors.size(); ++i)
        setGraphicComponentAlpha(actors[i], alpha);
}

// --- update, drawing and activation ----------------------------------------------

void SubSceneActor::update(f32 dt) {
    Actor::update(dt);
    // A pause stops neither the sub-scene component, which is updated here, nor the fade below.
    if (hasActorFlag(ActorFlag_UpdatePaused))
        if (SubSceneComponent* c = getSubSceneComponent())
            c->Update(dt);
    processAlpha(dt);
    // The request from the enclosing sub-scene actor holds for one update, and activateContent
    // there has to renew it.
    m_activateContentThisFrame = 0;
}

// Rebuilds the scene's active list for this frame. An object must be enabled, have its resources
// requested and be physically ready before it becomes active; one that is not ready is skipped and
// tried again at the next activation.
void SubSceneActor::activateContent(Scene* scene) {
    const u32 frame = FrameClock::main().getFrameCount();
    scene->getActiveObjects().clear();
    const Scene::PickableList& content = scene->getPickables();
    for (u32 i = 0; i < content.size(); ++i) {
        Pickable* p = content[i];
        if (!p || p == this || !p->isEnabled())
            continue;
        if (!p->areResourcesLoaded())
            p->loadResources();
        if (!p->updatePhysicalReady())
            continue;
        if (!p->isActive())
            p->onBecomeActive();
        // Takes the frame as its last active frame (and is listed once).
        p->setActiveForFrame(frame);
        scene->addActiveObject(p);
    }
    // Inner sub-scene actors are only marked here. Each activates its own content when its turn
    // comes in addObjectInGroupForUpdate, so activation goes down one level at a time.
    const Scene::RefList& holders = scene->getSubSceneActors();
    for (u32 i = 0; i < holders.size(); ++i)
        if (SubSceneActor* inner = asSubSceneActor(holders[i].getObject()))
            inner->m_activateContentThisFrame = 1;
}

i32 SubSceneActor::addObjectInGroupForUpdate(ObjectGroup* groups, int activate) {
    // Updated by its parent binding.
    if (m_binding.hasParent() && !(m_parentBind && m_parentBind->isRuntimeDisabled()) && !activate)
        return m_objectGroupIndex;
    if (m_enabled) {
        // After the update its box is recomputed and an enclosing sub-scene
        // actor grows its own box with it.
        if (ObjectGroup* updateGroups = World::getFrameLists().m_updateGroups)
            updateGroups[1].addPostUpdateElement(this);
        if (Scene* scene = contentScene()) {
            if (m_contentActiveWithActor || m_activateContentThisFrame)
                activateContent(scene);
            // Must follow activateContent, which clears the active list and fills it again.
            scene->fillUpdateList(groups);
        }
    }
    return Actor::addObjectInGroupForUpdate(groups, activate);
}

// The actor adds nothing of its own to the draw lists; only its content is drawn.
void SubSceneActor::addObjectInGroupForDraw() {
    if (Scene* scene = contentScene())
        scene->fillDrawList();
}

bool SubSceneActor::updatePhysicalReady() {
    // An actor with a data error counts as ready, so that nothing waits for it forever.
    if (hasDataError()) {
        setFlag(Flag_PhysicalReady, true);
        return true;
    }
    if (SubSceneComponent* c = getSubSceneComponent())
        if (!c->isPhysicalReady())
            return false;
    return Actor::updatePhysicalReady();
}

void SubSceneActor::loadResources() {
    if (m_resourcesLoaded)
        return;
    Pickable::loadResources();
    // Content that is not active with the actor is not loaded here; activateContent loads each
    // object when it is first needed.
    if (!m_contentActiveWithActor)
        return;
    if (Scene* scene = contentScene()) {
        const Scene::PickableList& content = scene->getPickables();
        for (u32 i = 0; i < content.size(); ++i)
            if (content[i] != this)
                content[i]->loadResources();
    }
}

void SubSceneActor::setUpdateType(UpdateType type, int propagate) {
    Actor::setUpdateType(type, propagate);
    // Uses the same guard as the moves, so a change that comes back from the content ends here.
    if (!propagate || m_carrying)
        return;
    if (Scene* scene = contentScene()) {
        m_carrying = 1;
        const Scene::PickableList& content = scene->getPickables();
        for (u32 i = 0; i < content.size(); ++i)
            if (content[i] != this)
                content[i]->setUpdateType(type, propagate);
        m_carrying = 0;
    }
}

void SubSceneActor::onSceneActive() {
    Actor::onSceneActive();
    // The type itself does not change; the call is made to pass an overridden one down to the
    // content.
    if (m_contentActiveWithActor && isUpdateTypeOverridden())
        setUpdateType(getUpdateType(), 1);
}

void SubSceneActor::pauseUpdate() {
    setActorFlag(ActorFlag_UpdatePaused, true);
    if (Scene* scene = contentSceneFromHandle()) {
        const Scene::ActorList& actors = scene->getActors();
        for (u32 i = 0; i < actors.size(); ++i)
            if (actors[i] != this)
                actors[i]->pauseUpdate();
    }
}

void SubSceneActor::unpauseUpdate() {
    setActorFlag(ActorFlag_UpdatePaused, false);
    if (Scene* scene = contentSceneFromHandle()) {
        const Scene::ActorList& actors = scene->getActors();
        for (u32 i = 0; i < actors.size(); ++i)
            if (actors[i] != this)
                actors[i]->unpauseUpdate();
    }
}

// --- other operations ------------------------------------------------------------

void SubSceneActor::onSceneCollect(Vector<Pickable*>& actors, Vector<Pickable*>& friezes) {
    if (Scene* scene = contentScene())
        scene->onSceneCollect(actors, friezes);
}

void SubSceneActor::registerContainedPickables(SafeArray<ActorRef>& actors, SafeArray<ObjectRef>& objects) const {
    // Once its destruction is requested, the actor leaves out its whole content along with itself.
    if (m_destructionRequested)
        return;
    actors.push_back(ActorRef(this));
    Scene* scene = contentSceneFromHandle();
    if (!scene)
        return;
    const Scene::ActorList& content = scene->getActors();
    for (u32 i = 0; i < content.size(); ++i)
        if (content[i] != this)
            content[i]->registerContainedPickables(actors, objects);
    const Scene::FriseList& friezes = scene->getFriezes();
    for (u32 i = 0; i < friezes.size(); ++i)
        objects.push_back(friezes[i]->getRef());
}

void SubSceneActor::deleteSpawnedActors() {
    Scene* scene = contentSceneFromHandle();
    if (!scene)
        return;
    const Scene::ActorList& actors = scene->getActors();
    for (u32 i = 0; i < actors.size(); ++i)
        if (actors[i] != this)
            actors[i]->deleteSpawnedActors();
}

void SubSceneActor::saveCheckpointData() {
    if (Scene* scene = contentScene())
        scene->forcedActorsSaveCheckpoint();
}

void SubSceneActor::postLoadCheckpointData() { onLoadedCheckpoint(); }

// Puts the actor and its content back at their initial world placement with the fade at rest. The
// actor moves first and carries the content; each object then gets its own initial values
// outright, so nothing depends on how exact the carrying was.
void SubSceneActor::onLoadedCheckpoint() {
    m_alpha = 1.f;
    m_fadeStart = 1.f;
    m_fadeTarget = 1.f;
    m_fadeDuration = 1.f;
    m_fadeTimeLeft = 0.f;
    // The angle goes to zero before the move and is set again after it, so the final turn is about
    // the final position.
    setLocalAngle(0.f);
    setAngle(0.f);
    setPos(getWorldInitialPos());
    setAngle(getWorldInitialRot());
    if (Scene* scene = contentScene()) {
        const Scene::PickableList& content = scene->getPickables();
        for (u32 i = 0; i < content.size(); ++i) {
            Pickable* p = content[i];
            // Objects marked as rebuilt friezes keep the placement they have.
            if (p == this || (p->getPlacementFlags() & Placement_FriezeRebuilt))
                continue;
            p->setAngle(p->getWorldInitialRot());
            p->setPos(p->getWorldInitialPos());
        }
    }
    // Rebuilt only now, when the content is in its final place.
    if (SubSceneComponent* c = getSubSceneComponent())
        c->rebuildAABB();
    Actor::onLoadedCheckpoint();
}

void SubSceneActor::replaceReinitDataByCurrent() {
    Actor::replaceReinitDataByCurrent();
    if (Scene* scene = contentScene())
        scene->replaceReinitDataByCurrent();
}

// --- boxes ---------------------------------------------------------------------

void SubSceneActor::registerStaticFriezeAABB(const AABB& box) {
    const Vec2d p = get2DPos();
    // Kept relative to the actor's position, so it stays valid when the actor moves: with the
    // actor at x 10, a box from 12 to 14 is kept as 2 to 4. It only grows.
    m_staticFriezeAABB.grow(AABB(box.m_min - p, box.m_max - p));
}

void SubSceneActor::growInternalRelativeAABBFromAbsolute(const AABB& box, f32 depth) {
    if (SubSceneComponent* c = getSubSceneComponent())
        c->growInternalRelativeAABBFromAbsolute(box, depth);
}

void SubSceneActor::setContentRelativeAABB(const AABB& box) {
    // While a next box is pending the new one goes there, and the current box stays as it is.
    if (m_nextAABBPending)
        m_nextRelativeAABB = box;
    else
        m_relativeAABB = box;
    setModified();
}

} // namespace ZOK
