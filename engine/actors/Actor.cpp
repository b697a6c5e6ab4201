/*
 * Carries an actor from its record to the running scene and back. SerializeImpl reads or writes
 * the record, onLoaded fits the components to the template, places the actor and links it to its
 * parent, and the frame calls then walk the lists made by fillFrameLists. The actor owns its
 * components, its parent bind and, when told so, its instance template, while children are held as
 * refs that may stop resolving. Events reach components through m_registeredEvents, so a component
 * must leave that list and the frame lists before it is deleted.
 */
#include "engine/actors/Actor.h"

#include "core/serialize/SerializeObjectList.h"

#include <cmath>
#include <cstdio>

#include "core/archive/ArchiveMemory.h"
#include "core/math/MathConstants.h"
#include "core/math/MinMax.h"
#include "core/math/Vec2dRotate.h"
#include "core/memory/MEM_Manager.h"
#include "core/memory/MemFlags.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/adapters/FileManager.h"
#include "engine/clock/FrameClock.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/IEventListener.h"
#include "engine/managers/WorldManager.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/world/ObjectGroup.h"
#include "engine/world/World.h"
#include "engine/world/WorldDeletionGuard.h"

namespace ZOK {

static_assert(Actor::GetClassCRCStatic() == 0x97CA628Bu, "class CRC of Actor");

// The demo data tool and the tests build and serialise actors without the
// resource manager, the template database or the actors manager: each is
// reached when it exists.

namespace {

// Compared with == in onLoaded, so it must be stored unchanged and never computed with.
constexpr f32 NoValue = MTH_HUGE; // instance gives no scale / angle
constexpr u32 CloneFirstBuffer = 512;

// Start flip remembered across an edit read (one value for all actors).
i32 s_prevStartFlipped = 0;

// The link component's class CRC and its linked children (none until the
// gameplay layer installs them).
u32 s_linkedChildrenCRC = 0;
Actor::LinkedChildrenCast s_linkedChildrenCast = nullptr;

// Removes the first match and keeps the order of the rest, which is the order of update and draw.
// A component that is not in the list is no error.
void removeFrom(Actor::ComponentList& list, ActorComponent* c) {
    for (u32 i = 0; i < list.size(); ++i)
        if (list[i] == c) {
            list.removeAt(i);
            return;
        }
}

// The object named by a bind's path: absolute, or relative to the child.
Pickable* findBindParentObject(const Actor* child, const ActorBind& bind) {
    const ObjectPath& path = bind.getParentPath();
    return path.isAbsolute() ? SceneObjectPathUtils::getObjectFromAbsolutePath(path)
                             : SceneObjectPathUtils::getObjectFromRelativePath(child, path);
}

// The same when it is an actor.
Actor* findBindParent(const Actor* child, const ActorBind& bind) {
    return DynamicCast<Actor>(findBindParentObject(child, bind));
}

} // namespace

// --- ActorRef ------------------------------------------------------------------

Actor* ActorRef::getActor() const {
    // The ref is resolved on every call, so an object that has gone gives null instead of an old
    // pointer. The type tag is tested before the static cast because a ref can name any kind of
    // object.
    BaseObject* object = m_ref.getObject();
    if (!object || object->getObjectType() != BaseObject::eActor)
        return nullptr;
    return static_cast<Actor*>(object);
}

// A null actor stores an empty ref, which getActor later reads as null.
void ActorRef::setActor(const Actor* actor) { m_ref = actor ? actor->getRef() : ObjectRef(); }

// --- construction ------------------------------------------------------------------

Actor::Actor()
    : m_startFlipped(0), m_template(nullptr), m_instanceTemplate(nullptr), m_ownsInstanceTemplate(0), m_resourceGroup(),
      m_templatePath(), m_lastUpdateFrame(0xFFFFFFFFu), m_prevRelativeAABB(), m_isFlipped(0),
      m_registerSerializableData(1), m_actorFlags(0), m_destructionRequested(0), m_parentBind(nullptr) {
    // ActorRef::getActor accepts only objects with this tag; without it no ref would resolve to
    // this actor.
    m_objectType = eActor;
    // Marks scale and angle as not given. A value read from the record replaces the mark;
    // otherwise onLoaded puts in the template's default.
    m_initialScale = Vec2d(NoValue, NoValue);
    m_initialAngle = NoValue;
    m_binding.setOwner(this);
    m_bindHandler.setOwner(this);
}

Actor::~Actor() {
    // Components go first: they hold pointers to their templates, and the instance template they
    // may come from is released further down.
    clear();
    clearBinds(1);
    if (m_resourceGroup.isValid())
        if (ResourceManager* rm = ResourceManager::instance())
            rm->removeUserToResourceLogicalData(m_resourceGroup);
    m_resourceGroup.invalidate();
    notifyParentsAndChildren(EditorChange_None);
    releaseInstanceTemplate();
    if (hasActorFlag(ActorFlag_TemplateClient)) {
        // The client is removed under the id of the path held now, so the path must still be the
        // one used when onLoadProcessTemplate added the client.
        if (TemplateDatabase* db = TemplateDatabase::instance())
            db->removeTemplateClient(StringID(m_templatePath.getStringID()), this);
        setActorFlag(ActorFlag_TemplateClient, false);
    }
    m_binding.clear();
}

void Actor::releaseInstanceTemplate() {
    if (m_instanceTemplate && m_ownsInstanceTemplate)
        delete m_instanceTemplate;
    // Both fields are reset even when the template is not owned, so a second call does nothing.
    m_instanceTemplate = nullptr;
    m_ownsInstanceTemplate = 0;
}

void Actor::setInstanceTemplate(Actor_Template* tpl, int owns) {
    // Passing the template already held does not delete it; only the ownership flag is then
    // updated.
    if (tpl != m_instanceTemplate)
        releaseInstanceTemplate();
    m_instanceTemplate = tpl;
    // Null is never marked as owned. With owns 0 the caller keeps the template and must let it
    // outlive its use here.
    m_ownsInstanceTemplate = tpl && owns ? 1 : 0;
}

// --- record ----------------------------------------------------------------------

void Actor::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // When the serializer cannot open the group, nothing is read or written and the actor stays as
    // it was.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Actor::serializeParentBind(CSerializerObject* serializer, ESerializeFlags flags) {
    // A bind dropped by the read must not stay in its parent's list.
    const ObjectRef formerParent = m_parentBind ? m_parentBind->getParent() : ObjectRef();
    // The parent's ref is copied out beforehand because the bind may no longer exist after this
    // call. Only a bind that ends up null is taken out of the former parent's list here.
    serializer->SerializeObject(nullptr, m_parentBind, flags);
    if (!m_parentBind && formerParent.isValid())
        if (Actor* parent = ActorRef(formerParent).getActor())
            parent->getBindHandler().removeChild(this);
}

// Reads and writes share this one sequence, so the order of the calls is the layout of the record:
// base fields, template path, start flip, parent bind, components. Moving a call makes existing
// records unreadable. A serializer that asks for no load fixups gets the plain fields without the
// clearing, unbinding and flipping around them.
void Actor::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Pickable::SerializeImpl(serializer, flags);
    const u32 f = u32(flags);
    const bool fixups = !serializer->hasProperty(SerializerProperty_NoLoadFixups);

    if (fixups) {
        // A full read replaces the content, so old components, their listeners and resources are
        // dropped before new ones arrive.
        if (f & ESerializeFlag_DataRead)
            clear();
        if (f & ESerializeFlag_EditRead)
            s_prevStartFlipped = m_startFlipped;
        if ((f & ESerializeFlag_DataWrite) && m_parentBind && m_parentBind->isTemporary())
            unbindFromParent(1); // temporary binds are never written
    }

    if (f & ESerializeFlag_DataOrEdit) {
        serializer->Serialize(nullptr, m_templatePath);
        serializer->Serialize(nullptr, m_startFlipped);
        serializeParentBind(serializer, flags);
    }

    // A checkpoint record holds the base part and the components only; path, start flip and bind
    // keep their present values.
    if (f & (ESerializeFlag_DataOrEdit | ESerializeFlag_Checkpoint))
        serializeComponents(serializer, flags);

    // The current flip follows an edit only when the start flip really changed. An edit of another
    // field thus leaves an actor that was flipped at run time as it is.
    if ((f & ESerializeFlag_EditRead) && fixups && m_startFlipped != s_prevStartFlipped)
        setFlipped(m_startFlipped);
}

void Actor::serializeComponents(CSerializerObject* serializer, ESerializeFlags flags) {
    // A null slot is written as "no class", which a reader drops.
    if (!serializer->isReading()) {
        // Writing needs no factory or policy, so it ends here; the rest of the method serves
        // reading.
        writeObjectList(serializer, m_components, flags);
        return;
    }

    // Components come from the actors manager's components factory; they
    // leave through destroyComponent. A count too large for the bytes left
    // leaves the components in place as they are.
    struct ComponentPolicy {
        // Read by readObjectList; GCC does not see a local type's typedef used there.
        using Element [[maybe_unused]] = ActorComponent;
        static constexpr bool keepOnBadCount() { return true; }
        Actor* actor;
        ObjectFactory* factory;

        ActorComponent* create(CSerializerObject*, u32 crc) {
            return factory ? factory->CreateObject<ActorComponent>(crc) : nullptr;
        }
        // Goes through destroyComponent so that a component replaced by the read also leaves the
        // event and frame lists.
        void destroy(ActorComponent* c) { actor->destroyComponent(c); }
    };
    ComponentPolicy policy{this, nullptr};
    if (ActorsManager* manager = ActorsManager::instance())
        policy.factory = manager->getComponentsFactoryPtr();
    // Without an actors manager the serializer's own factory is used. When that is null too,
    // create returns null for every class and no component can be made.
    if (!policy.factory)
        policy.factory = serializer->getFactory();
    readObjectList(serializer, m_components, policy, flags);
}

Actor* Actor::createFromDataArchive(ArchiveMemory& archive, Scene* scene, int, int registerSerializableData) {
    // Returns null when the read fails; the scene is then not touched. The actor has not been
    // through onLoaded yet, which is left to the caller.
    Actor* actor = readFromDataArchive(archive, registerSerializableData);
    if (actor)
        addReadActorToScene(actor, scene);
    return actor;
}

// Makes an actor from the archive without giving it to a scene. The caller owns the result. A
// record that fails half way is deleted with all it had read, so a partly filled actor is not
// returned.
Actor* Actor::readFromDataArchive(ArchiveMemory& archive, int registerSerializableData) {
    Actor* actor = CreateNewObjectStatic();
    if (!actor)
        return nullptr;
    // Set before the read; once the actor joins a scene it takes part in deciding whether the
    // actors manager keeps data for it.
    actor->m_registerSerializableData = registerSerializableData ? 1 : 0;
    // A record just written is read from its start.
    if (!archive.isReading())
        archive.rewindForReading();
    // Kept outside the block because the serializer is gone by the time the result is tested.
    bool failed;
    {
        CSerializerObjectBinary serializer(&archive);
        actor->Serialize(&serializer, ESerializeFlag_DataRead);
        failed = serializer.hasFailed();
    }
    if (failed) {
        delete actor;
        return nullptr;
    }
    return actor;
}

// The actor must not be null. It gets its new id before the scene registers it, so the scene does
// not file it under the id it had before. Without a scene only the id changes.
void Actor::addReadActorToScene(Actor* actor, Scene* scene) {
    actor->regenerateObjectId();
    if (scene) {
        scene->registerPickable(actor);
        scene->processRegisterPending();
    }
}

// Copies by writing this actor's record to memory and reading it into a new actor, so whatever the
// record leaves out is not copied. The copy is given to the scene, if there is one, and loaded
// when asked.
Pickable* Actor::clone(Scene* scene, int load) const {
    Actor* copy = CreateNewObjectStatic();
    if (!copy)
        return nullptr;
    {
        ArchiveMemory archive;
        archive.reserve(CloneFirstBuffer);
        CSerializerObjectBinary serializer(&archive);
        // Writing is logically const; the only change it may make is to drop
        // a temporary bind, which is never copied.
        const_cast<Actor*>(this)->Serialize(&serializer, ESerializeFlag_DataWrite);
        // The same serializer and archive serve both directions; without going back to the start
        // the read would begin behind the record.
        serializer.rewindForReading();
        copy->Serialize(&serializer, ESerializeFlag_DataRead);
    }
    copy->regenerateObjectId();
    if (scene) {
        scene->registerPickable(copy);
        scene->processRegisterPending();
        // The world placement is copied by hand after registration. The current placement is then
        // set from the initial one, so the copy starts where the source started, not where the
        // source is now.
        copy->setWorldInitialPos(getWorldInitialPos());
        copy->setWorldInitialRot(getWorldInitialRot());
        copy->setWorldInitialScale(getWorldInitialScale());
        copy->setPos(copy->getWorldInitialPos());
        copy->setScale(copy->getWorldInitialScale());
        copy->setAngle(copy->getWorldInitialRot());
    }
    if (load)
        copy->onLoaded(HotReload_None);
    return copy;
}

// --- loading ---------------------------------------------------------------------

void Actor::onLoadedFromScene(HotReloadType type) { Pickable::onLoadedFromScene(type); }

// Turns a freshly read or reloaded record into a working actor. The steps depend on each other:
// the template gives defaults before placement, placement comes before binding, and components are
// told last, when the actor around them is ready. A data error after the base call ends the load
// early.
void Actor::onLoaded(HotReloadType type) {
    // 1. A bind that names no object is dropped.
    if (m_parentBind && m_parentBind->getParentPath().getIdText().isEmpty())
        unbindFromParent(1);

    // 2-3. Template and its defaults.
    onLoadProcessTemplate();
    if (m_template) {
        // The default scale needs both axes unset, so an instance that gives only one axis keeps
        // its own pair.
        if (m_initialScale.x == NoValue && m_initialScale.y == NoValue)
            setLocalInitialScale(m_template->getDefaultScale());
        if (m_initialAngle == NoValue)
            setLocalInitialRot(m_template->getDefaultAngle().ToRadians());
        // A type set by the instance wins over the template's. The call is not forced, so bound
        // children keep their own types.
        if (!m_updateTypeOverridden)
            setUpdateType(UpdateType(m_template->getUpdateType()), 0);
    }

    // 4-5. Current placement from the initial one.
    Pickable::onLoaded(type);
    if (hasDataError())
        return;

    // 6. Resources: the template's group is loaded and released with ours.
    if (ResourceGroup* g = getResourceGroup()) {
        // Old resources leave the group on a reload, before the template's group is added again
        // below.
        if (type == HotReload_Reload && !g->getResources().empty())
            g->clearAll(0);
        if (ResourceGroup* tg = m_template ? m_template->getTemplateResourceGroup() : nullptr)
            g->addResource(tg, 1, 1);
    }

    // 7.
    resetCurrentInfos();

    // 8. Parent bind.
    if (m_parentBind) {
        if (type == HotReload_None) {
            // A parent that is not there yet is no error: the bind stays, but this load adds no
            // link.
            if (Actor* parent = findBindParent(this, *m_parentBind))
                parent->getBindHandler().addChild(this);
        } else if (type == HotReload_Reload) {
            // A bind switched off at run time works again after a reload.
            m_parentBind->setRuntimeDisabled(0);
        }
    }

    // 9. Children placed from their binds.
    if (type == HotReload_None) {
        // A copy is walked, so the handler's own list may change meanwhile. Each child is first
        // moved to where its bind puts it, and that place then becomes its initial one.
        const SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> children(m_bindHandler.getChildren());
        for (u32 i = 0; i < children.size(); ++i) {
            Actor* child = ActorRef(children[i]).getActor();
            if (!child)
                continue;
            if (ActorBind* bind = child->getParentBind())
                m_bindHandler.updateWorldCoordinates(child, *bind);
            child->setWorldInitialPos(child->getPos());
            child->setWorldInitialRot(child->getAngle());
        }
    }

    // 10. Components.
    for (u32 i = 0; i < m_components.size();) {
        ActorComponent* c = m_components[i];
        if (!c) {
            setDataError(String("Null component"));
            m_components.removeAt(i);
            continue;
        }
        c->setActor(this);
        c->onActorLoaded(type);
        ++i;
    }

    // 11.
    if (!hasDataError())
        fillFrameLists();

    // 12.
    if (type == HotReload_None && is2D())
        if (Scene* scene = getScene())
            scene->add2DActor(this);

    // 13.
    setPos(getWorldInitialPos());
    // Components hear of the final position only now, after all of them have had onActorLoaded.
    onForceMove();
    if (m_template && m_template->getStartsDisabled())
        disable();
    // Comes after the component step because it may call onResourceLoaded on them at once, when
    // the group is already in memory.
    updatePhysicalReady();
    if (m_startFlipped)
        setFlipped(1);
}

// Sorts components into the lists that update, draw and draw2D walk, in component order. The lists
// hold plain pointers without ownership, so whoever deletes a component must take it out of them.
void Actor::fillFrameLists() {
    m_updateComponents.clear();
    m_drawComponents.clear();
    m_draw2DComponents.clear();
    for (u32 i = 0; i < m_components.size(); ++i) {
        ActorComponent* c = m_components[i];
        if (!c)
            continue;
        // A component that asks for both kinds of drawing goes only into the world list; the 2D
        // question is put only when the first answer is no. Updating is independent of either.
        if (c->needsDraw()) {
            m_drawComponents.push_back(c);
        } else if (c->needsDraw2D()) {
            m_draw2DComponents.push_back(c);
            setActorFlag(ActorFlag_Has2DComponents, true);
        }
        if (c->needsUpdate())
            m_updateComponents.push_back(c);
    }
}

// Finds the template and makes the component list match it: duplicates go, then classes the
// template does not list, then each component template gets its component, in template order. For
// a template A, B, C and components C, A, the swap gives A, C, then a new B is inserted, giving A,
// B, C.
void Actor::onLoadProcessTemplate() {
    TemplateDatabase* db = TemplateDatabase::instance();
    // The flag makes the registration happen once, however often the actor is loaded, and tells
    // the destructor to undo it.
    if (!hasActorFlag(ActorFlag_TemplateClient) && db) {
        db->addTemplateClient(StringID(m_templatePath.getStringID()), this);
        setActorFlag(ActorFlag_TemplateClient, true);
    }
    const Actor_Template* t = m_instanceTemplate;
    // The database is asked only when there is no instance template, so an instance template
    // always wins.
    if (!t && db)
        t = db->getTemplate<Actor_Template>(this, m_templatePath, false);
    m_template = t;

    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i])
            m_components[i]->setActor(this);

    if (!t) {
        // An earlier error text is kept rather than replaced by this more general one.
        if (!hasDataError()) {
            const String path = m_templatePath.getString();
            String translated;
            FileManager* files = FileManager::instance();
            if (!files || !files->TranslatePath(translated, path, 2))
                translated = path;
            String text("Lua has some error(s) or lua file is missing : ");
            text += translated;
            setDataError(text);
        }
        // Without a template no component can be given its settings, so none may run.
        // unpauseComponent refuses to undo this while the data error lasts.
        pauseAllComponents();
        return;
    }

    const Actor_Template::ComponentList& tcs = t->getComponents();
    const u32 tn = tcs.size();
    ComponentList& m = m_components;

    // Duplicates: the first component of each template's class stays.
    for (u32 ti = 0; ti < tn; ++ti) {
        if (!tcs[ti])
            continue;
        const u32 crc = tcs[ti]->getComponentClassCRC();
        bool seen = false;
        for (u32 j = 0; j < m.size();) {
            ActorComponent* c = m[j];
            if (c && c->GetObjectClassCRC() == crc) {
                if (!seen) {
                    seen = true;
                } else {
                    destroyComponent(c);
                    m.removeAt(j);
                    // Skips the increment, because the next component has moved to index j.
                    continue;
                }
            }
            ++j;
        }
    }

    // Strays: classes the template does not list.
    for (u32 j = 0; j < m.size();) {
        ActorComponent* c = m[j];
        // A null slot counts as listed and passes through here; onLoaded removes it later and
        // reports it.
        bool listed = !c;
        for (u32 ti = 0; c && ti < tn && !listed; ++ti)
            listed = tcs[ti] && tcs[ti]->getComponentClassCRC() == c->GetObjectClassCRC();
        if (!listed) {
            destroyComponent(c);
            m.removeAt(j);
            continue;
        }
        ++j;
    }

    // Placement: one component per component template, in template order.
    u32 p = 0;
    // p is the next position to fill, and everything before it is final. The search therefore
    // starts at p, so two templates of one class cannot claim the same component.
    for (u32 ti = 0; ti < tn; ++ti) {
        const TemplateActorComponent* tc = tcs[ti];
        if (!tc)
            continue;
        const u32 crc = tc->getComponentClassCRC();
        i32 found = -1;
        for (u32 j = p; j < m.size(); ++j)
            if (m[j] && m[j]->GetObjectClassCRC() == crc) {
                found = i32(j);
                break;
            }
        if (found >= 0) {
            m[u32(found)]->setTemplate(tc);
            // A swap rather than an insert: the component that stood at p moves to the found
            // position and can still be matched by a later template.
            if (u32(found) != p) {
                ActorComponent* tmp = m[p];
                m[p] = m[u32(found)];
                m[u32(found)] = tmp;
            }
        } else {
            ActorComponent* c = tc->createComponent();
            if (!c)
                continue; // nothing to place: the position stays for the next template
            c->setActor(this);
            c->setTemplate(tc);
            const bool placed = p == m.size() ? m.push_back(c) : m.insertAt(p, c);
            // The list did not take the component, so it is still owned here and must be deleted.
            if (!placed) {
                delete c;
                continue;
            }
        }
        ++p;
    }
}

// --- components --------------------------------------------------------------------

void Actor::addComponent(ActorComponent* component) {
    // The component learns its actor only once the list has accepted it. A null component is
    // ignored.
    if (component && m_components.push_back(component))
        component->setActor(this);
}

bool Actor::componentIsClass(u32 index, u32 classCRC) const {
    // The index is not checked and must be below the component count; a null slot answers false.
    ActorComponent* c = m_components[index];
    return c && c->IsClassCRC(classCRC);
}

ActorComponent* Actor::getComponentFromStaticClassCRC(u32 classCRC) const {
    // The first match in component order wins, and IsClassCRC is asked rather than comparing the
    // component's own class CRC.
    for (u32 i = 0; i < m_components.size(); ++i) {
        ActorComponent* c = m_components[i];
        if (c && c->IsClassCRC(classCRC))
            return c;
    }
    return nullptr;
}

// Removes the listener from each registration that has it. Registrations left empty stay in the
// list, so their positions do not shift under a caller that is walking them.
void Actor::removeListenerEverywhere(IEventListener* listener) {
    for (RegisteredEvent& r : m_registeredEvents) {
        const i32 at = r.m_listeners.find(listener, &r.m_findHint);
        if (at >= 0)
            r.m_listeners.removeAtUnordered(u32(at));
    }
}

// Deletes a component after taking it out of the lists that could still call it. Its slot in
// m_components is not touched: the caller must remove that slot, as the loops in
// onLoadProcessTemplate do.
void Actor::destroyComponent(ActorComponent* component) {
    if (!component)
        return;
    removeListenerEverywhere(component);
    removeFrom(m_updateComponents, component);
    removeFrom(m_drawComponents, component);
    removeFrom(m_draw2DComponents, component);
    delete component;
}

// Empties the component list and the frame lists. With destroy 0 the components are dropped
// without being deleted, so someone else must own them.
void Actor::ClearComponents(int destroy, int notify) {
    if (notify)
        for (u32 i = 0; i < m_components.size(); ++i)
            if (m_components[i])
                m_components[i]->onActorClearComponents();
    if (destroy)
        for (u32 i = 0; i < m_components.size(); ++i) {
            ActorComponent* c = m_components[i];
            if (!c)
                continue;
            removeListenerEverywhere(c);
            delete c;
            // The slot is cleared at once, so a later component's destructor that searches the
            // list does not meet a deleted one.
            m_components[i] = nullptr;
        }
    m_components.clear();
    m_updateComponents.clear();
    m_drawComponents.clear();
    m_draw2DComponents.clear();
}

void Actor::clear() {
    unloadResources();
    // Without components the active flag, the registrations and the flip are left alone. The
    // active flag is cleared directly, so components get onActorClearComponents here and not
    // onBecomeInactive.
    if (m_components.size()) {
        setFlag(Flag_Active, false);
        m_registeredEvents.clear();
        ClearComponents(1, 1);
        m_isFlipped = 0;
    }
}

// --- events ----------------------------------------------------------------------

void Actor::registerEvent(u32 eventClassCRC, IEventListener* listener) {
    ActorsManager* manager = ActorsManager::instance();
    ObjectFactory* factory = manager ? manager->getEventsFactoryPtr() : nullptr;
    const ObjectFactory::ClassInfo* info = factory ? factory->GetClassInfo(eventClassCRC) : nullptr;
    if (!listener)
        return;
    if (!info) {
        // A component asks for a class nobody registered: it would never
        // hear of it. Said, not kept silent; the actor itself goes on.
        char text[96];
        std::snprintf(text, sizeof(text), "registerEvent: the event factory has no class 0x%08X", eventClassCRC);
        reportDataError(String(text));
        return;
    }

    i32 exact = -1;
    for (u32 r = 0; r < m_registeredEvents.size();) {
        RegisteredEvent& reg = m_registeredEvents[r];
        const u32 rc = reg.m_classInfo->m_crc.getId();
        if (rc == eventClassCRC) {
            exact = i32(r);
        } else if (info->m_isClass(rc)) {
            // Already reached through a registration of a base class.
            if (reg.m_listeners.find(listener, &reg.m_findHint) >= 0)
                return;
        } else if (reg.m_classInfo->m_isClass(eventClassCRC)) {
            // A derived class: the new registration covers it.
            const i32 at = reg.m_listeners.find(listener, &reg.m_findHint);
            if (at >= 0) {
                reg.m_listeners.removeAtUnordered(u32(at));
                if (reg.m_listeners.empty()) {
                    // The next registration slides to index r, so the loop continues without
                    // advancing. An exact match found earlier sits before r, and its index stays
                    // right.
                    m_registeredEvents.erase(m_registeredEvents.begin() + r);
                    continue;
                }
            }
        }
        ++r;
    }
    if (exact < 0) {
        // The new registration is allocated with the MEM1 flag, and the flag is popped only if the
        // push worked, so the thread's flag stack stays balanced.
        const bool pushed = MEM_Manager::PushThreadFlags(MEM_FLAG_MEM1);
        RegisteredEvent reg;
        reg.m_classInfo = info;
        m_registeredEvents.push_back(reg);
        if (pushed)
            MEM_Manager::PopThreadFlags();
        exact = i32(m_registeredEvents.size()) - 1;
    }
    RegisteredEvent& reg = m_registeredEvents[u32(exact)];
    // Asking twice for the same class does not add the listener twice.
    if (reg.m_listeners.find(listener, &reg.m_findHint) < 0)
        reg.m_listeners.push_back(listener);
}

void Actor::unregisterEvent(u32 eventClassCRC, IEventListener* listener) {
    for (u32 r = 0; r < m_registeredEvents.size(); ++r) {
        RegisteredEvent& reg = m_registeredEvents[r];
        if (!reg.m_classInfo->m_isClass(eventClassCRC))
            continue;
        const i32 at = reg.m_listeners.find(listener, &reg.m_findHint);
        if (at >= 0) {
            reg.m_listeners.removeAtUnordered(u32(at));
            if (reg.m_listeners.empty())
                m_registeredEvents.erase(m_registeredEvents.begin() + r);
        }
        return;
    }
}

// Handles teleport, trigger and pause itself, then passes the event to the registered listeners.
// Listeners thus see the actor already moved, enabled or disabled.
void Actor::onEvent(Event* event) {
    if (!event)
        return;
    // A listener may delete this actor's world (a switch of level): the
    // deletion waits until the delivery is over.
    WorldDeletionGuard guard;
    if (event->IsClassCRC(EventTeleport::GetClassCRCStatic())) {
        EventTeleport* e = static_cast<EventTeleport*>(event);
        if (e->m_apply) {
            setPos(e->m_position);
            setAngle(e->m_angle);
            // A bound actor would be pulled back by its parent's next child update, so the
            // teleport also ends the bind.
            m_binding.unbindFromParent();
            if (e->m_forceMove)
                onForceMove();
        }
    } else if (event->IsClassCRC(EventTrigger::GetClassCRCStatic())) {
        // Only an activating trigger changes the update type; a deactivating one has no effect on
        // the actor itself but still reaches the listeners.
        if (static_cast<EventTrigger*>(event)->m_activated)
            setUpdateType(UpdateType_CellEnabled, 0);
    } else if (event->IsClassCRC(EventPause::GetClassCRCStatic())) {
        if (static_cast<EventPause*>(event)->m_pause)
            disable();
        else
            enable();
    }
    // Listeners may register or unregister while they receive the event:
    // the counts are taken as the dispatch reaches them, every index is
    // checked again against the current sizes, and a registration erased
    // under the dispatch ends its list (the one that takes its place may be
    // of another class).
    const u32 registrations = m_registeredEvents.size();
    for (u32 r = 0; r < registrations && r < m_registeredEvents.size(); ++r) {
        const ObjectFactory::ClassInfo* info = m_registeredEvents[r].m_classInfo;
        // The event is tested against the registered class, so a registration for a base class
        // also receives events of derived classes.
        if (!event->IsClassCRC(info->m_crc.getId()))
            continue;
        const u32 listeners = m_registeredEvents[r].m_listeners.size();
        for (u32 l = 0; l < listeners; ++l) {
            if (r >= m_registeredEvents.size() || m_registeredEvents[r].m_classInfo != info ||
                l >= m_registeredEvents[r].m_listeners.size())
                break;
            m_registeredEvents[r].m_listeners[l]->onEvent(event);
        }
    }
}

// --- pause ---------------------------------------------------------------------------

void Actor::pauseComponent(u32 classCRC) {
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i] && m_components[i]->IsClassCRC(classCRC))
            m_components[i]->pause();
}

void Actor::unpauseComponent(u32 classCRC) {
    // Components of an actor with a data error stay paused, since they may have no template to run
    // with.
    if (hasDataError())
        return;
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i] && m_components[i]->IsClassCRC(classCRC))
            m_components[i]->unpause();
}

void Actor::pauseAllComponents() {
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i])
            m_components[i]->pause();
}

// --- frame -----------------------------------------------------------------------------

void Actor::update(f32 dt) {
    const u32 frame = FrameClock::main().getFrameCount();
    // An actor can be reached more than once in a frame, and the second call must not advance it
    // again. The field starts at 0xFFFFFFFF so that a frame count of 0 still updates.
    if (m_lastUpdateFrame == frame)
        return;
    m_lastUpdateFrame = frame;
    m_nextAABBPending = 1;
    resetNextAABB();
    if (hasDataError()) {
        // An actor with a data error loads nothing more, so it reports ready and nobody waits for
        // it.
        setFlag(Flag_PhysicalReady, true);
        return;
    }
    const bool paused = hasActorFlag(ActorFlag_UpdatePaused);
    for (u32 i = 0; i < m_updateComponents.size(); ++i) {
        ActorComponent* c = m_updateComponents[i];
        if (c->isPaused())
            continue;
        // Pausing the update still lets components that draw run, while a component paused on its
        // own is skipped either way.
        if (!paused || c->needsDraw())
            c->Update(dt);
    }
    // Must come before the children are updated: once the swap is done, growRelativeAABB adds to
    // the current box, and the children's growth is not lost.
    swapNextAABB();
    // Bound children follow, and the box grows to hold them.
    m_bindHandler.update(dt);
}

void Actor::draw() {
    if (hasDataError() || hasActorFlag(ActorFlag_DrawDisabled))
        return;
    // Recorded only for actors that really reach drawing; disabled ones and those with a data
    // error have returned already.
    m_lastVisibleFrame = FrameClock::main().getFrameCount();
    for (u32 i = 0; i < m_drawComponents.size(); ++i)
        if (!m_drawComponents[i]->isPaused())
            m_drawComponents[i]->Draw();
}

void Actor::draw2D() {
    if (hasDataError() || hasActorFlag(ActorFlag_DrawDisabled))
        return;
    m_lastVisibleFrame = FrameClock::main().getFrameCount();
    for (u32 i = 0; i < m_draw2DComponents.size(); ++i)
        if (!m_draw2DComponents[i]->isPaused())
            m_draw2DComponents[i]->Draw2D();
}

void Actor::resetNextAABB() {
    m_prevRelativeAABB = m_relativeAABB;
    // The box starts as a point at the actor's origin and can only grow, so it contains the origin
    // whatever is added. Adding (2,3)-(4,5) gives (0,0)-(4,5).
    m_nextRelativeAABB = AABB(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
}

void Actor::growRelativeAABB(const AABB& box) {
    // During the component updates the growth goes to the box being collected; outside them it
    // goes straight to the current one.
    AABB& b = m_nextAABBPending ? m_nextRelativeAABB : m_relativeAABB;
    b.m_min = Vec2d(f32_Min(b.m_min.x, box.m_min.x), f32_Min(b.m_min.y, box.m_min.y));
    b.m_max = Vec2d(f32_Max(b.m_max.x, box.m_max.x), f32_Max(b.m_max.y, box.m_max.y));
}

void Actor::growRelativeAABBFromAbsolute(const AABB& box) {
    const Vec2d p = get2DPos();
    // Only the position is taken off, not the angle. With the actor at (10,5), the box
    // (9,4)-(12,6) becomes (-1,-1)-(2,1).
    growRelativeAABB(AABB(box.m_min - p, box.m_max - p));
}

void Actor::swapNextAABB() {
    // Nothing was collected since the last swap, so the current box must not be replaced.
    if (!m_nextAABBPending)
        return;
    m_nextAABBPending = 0;
    m_relativeAABB = m_nextRelativeAABB;
    setModified();
    // Read after the components have run, so the absolute box matches where they moved the actor
    // this frame. At (10,5) the box (-1,-1)-(2,1) becomes (9,4)-(12,6).
    const Vec2d p = get2DPos();
    m_absoluteAABB = AABB(m_relativeAABB.m_min + p, m_relativeAABB.m_max + p);
}

// Puts the actor in an update group and returns the group index it had on entry, on every path.
// The caller can compare that with the index it has afterwards.
i32 Actor::addObjectInGroupForUpdate(ObjectGroup* groups, int activate) {
    const i32 entryIndex = m_objectGroupIndex;
    // The world pass takes the actors without 2D components, the 2D pass the
    // others; without a world manager there is no pass to choose for.
    const i32 pass = WorldManager::m_is2DPass;
    // A negative value means that no pass is running. Otherwise 0 takes world actors and 1 takes
    // 2D actors, and the rest wait for the other pass.
    if (pass >= 0 && pass != (is2D() ? 1 : 0))
        return entryIndex;
    // A bound actor is updated by its parent binding, unless its bind is
    // switched off or an activation asks for it.
    if (m_binding.hasParent() && !(m_parentBind && m_parentBind->isRuntimeDisabled()) && !activate)
        return entryIndex;
    Pickable::addObjectInGroupForUpdate(groups, activate);
    if (m_binding.hasChildren()) {
        const i32 g = m_binding.addChildrenInGroupForUpdate(groups);
        // Never updated in a later group than a child: move behind the
        // children already in the lower group.
        if (groups && g >= 0 && g < m_objectGroupIndex) {
            groups[m_objectGroupIndex].removeElement(this);
            m_objectGroupIndex = g;
            groups[g].addElement(this);
        }
    }
    return entryIndex;
}

void Actor::addObjectInGroupForDraw() {
    if (is2D())
        return; // drawn through the scene's 2D list
    Pickable::addObjectInGroupForDraw();
}

// --- activation ------------------------------------------------------------------------

void Actor::onBecomeActive() {
    // A repeated call must not tell the components twice. Components that are paused at this
    // moment are not told.
    if (isActive())
        return;
    Pickable::onBecomeActive();
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i] && !m_components[i]->isPaused())
            m_components[i]->onBecomeActive();
}

void Actor::onBecomeInactive() {
    if (!isActive())
        return;
    Pickable::onBecomeInactive();
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i] && !m_components[i]->isPaused())
            m_components[i]->onBecomeInactive();
}

void Actor::onSceneActive() {
    if (!hasDataError())
        for (u32 i = 0; i < m_components.size(); ++i)
            if (m_components[i])
                m_components[i]->onSceneActive();
    // The actor is entered in the world's cells even with a data error, although its components
    // are not told then.
    registerInWorldCells();
}

void Actor::onSceneInactive() {
    if (hasDataError())
        return;
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i])
            m_components[i]->onSceneInactive();
}

void Actor::disable() {
    if (isActive()) {
        // Makes update return early if the actor is still reached later in this frame.
        m_lastUpdateFrame = FrameClock::main().getFrameCount(); // no update this frame any more
        // 2D actors are not in the world's active lists: the world turns
        // them off at its next frame start.
        if (is2D())
            if (World* world = getWorld())
                world->addPendingDeactivation(m_ref);
    }
    // The bind is dropped only on the change from enabled to disabled; a second disable does not
    // touch a bind made since.
    if (m_enabled)
        m_binding.unbindFromParent();
    m_enabled = 0;
}

// --- resources -------------------------------------------------------------------------

bool Actor::updatePhysicalReady() {
    if (hasDataError()) {
        setFlag(Flag_PhysicalReady, true);
        return true;
    }
    // Without a resource manager there is no group, and nothing that could
    // still be loading.
    if (ResourceGroup* g = getResourceGroup()) {
        g->updatePhysicallyLoaded();
        if (!g->isPhysicallyLoaded()) {
            // Clearing the flag arms the notice again, so resources that left and came back call
            // onResourceLoaded a second time.
            setFlag(Flag_PhysicalReady, false);
            return false;
        }
    }
    if (!hasFlag(Flag_PhysicalReady)) {
        setFlag(Flag_PhysicalReady, true);
        onResourceLoaded(); // once per arrival
    }
    return true;
}

void Actor::unloadResources() {
    // Keeps components from being told to unload when nothing was loaded; clear and hotReload call
    // this without checking.
    if (!m_resourcesLoaded)
        return;
    Pickable::unloadResources();
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i])
            m_components[i]->onUnloadResources();
}

void Actor::onResourceLoaded() {
    // Two passes: every component has handled its own loaded resources before the first one hears
    // that all are ready, so onResourceReady may rely on the other components.
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i])
            m_components[i]->onResourceLoaded();
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i])
            m_components[i]->onResourceReady();
}

ResourceGroup* Actor::getResourceGroup() {
    // The group is made on first use. Without a resource manager the id stays invalid, and the
    // next call tries again once a manager exists.
    if (!m_resourceGroup.isValid())
        if (ResourceManager* rm = ResourceManager::instance())
            m_resourceGroup = rm->newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path::EmptyPath);
    Resource* r = m_resourceGroup.getResource();
    // The type is checked before the cast, so an id that resolves to another kind of resource
    // gives null.
    return r && r->getType() == Resource::ResourceType_ResourceGroup ? static_cast<ResourceGroup*>(r) : nullptr;
}

ResourceID Actor::addResource(Resource::ResourceType type, const Path& path) {
    ResourceGroup* g = getResourceGroup();
    // An invalid id tells the caller that there was no group to add to.
    return g ? g->addResource(type, path) : ResourceID();
}

void Actor::removeResource(const ResourceID& id) {
    if (ResourceGroup* g = getResourceGroup())
        g->removeResource(id, 0);
}

// --- placement ----------------------------------------------------------------------------

void Actor::regenerateObjectId() {
    // The base changes the id first, so components that ask for it in the notice get the new one.
    BaseObject::regenerateObjectId();
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i])
            m_components[i]->onActorIdRegenerated();
}

void Actor::setUpdateType(UpdateType type, int force) {
    Pickable::setUpdateType(type, force);
    // Only a forced change passes to the bound children, and from them to their own children in
    // turn.
    if (!force)
        return;
    const auto& children = m_bindHandler.getChildren();
    for (u32 i = 0; i < children.size(); ++i)
        if (Actor* child = ActorRef(children[i]).getActor())
            child->setUpdateType(type, force);
}

f32 Actor::getLocalInitialZ() const {
    // A depth forced by the template hides the instance's own value without overwriting it.
    if (m_template && m_template->isDepthForced())
        return m_template->getForcedDepth();
    return m_initialZ;
}

Vec2d Actor::getLocalInitialScale() const {
    if (m_template) {
        const Vec2d& fixed = m_template->getFixedScale();
        // One non-zero axis is enough to make the template's scale count as fixed, and both axes
        // are then taken from it.
        if (fixed.x != 0.f || fixed.y != 0.f)
            return fixed;
    }
    return m_initialScale;
}

bool Actor::isZForced() const { return m_template && m_template->isDepthForced(); }

void Actor::setDepth(f32 z) {
    // Ignored without a template, and when the depth is already the same, so components hear only
    // of real changes.
    if (!m_template || z == m_pos.z)
        return;
    const f32 old = m_pos.z;
    m_pos.z = z;
    setModified();
    // Components get the old and the new depth, since m_pos already holds the new one.
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i])
            m_components[i]->onDepthChanged(old, z);
}

void Actor::setScale(const Vec2d& scale) {
    Vec2d s = scale;
    if (m_template) {
        const Vec2d& lo = m_template->getMinScale();
        const Vec2d& hi = m_template->getMaxScale();
        if (lo.x != 0.f)
            s.x = f32_Max(s.x, lo.x);
        if (lo.y != 0.f)
            s.y = f32_Max(s.y, lo.y);
        if (hi.x != 0.f)
            s.x = f32_Min(s.x, hi.x);
        if (hi.y != 0.f)
            s.y = f32_Min(s.y, hi.y);
    }
    Pickable::setScale(s);
}

void Actor::setFlipped(int flipped) {
    // Any non-zero value becomes 1, so flips asked for with different non-zero values compare
    // equal. m_startFlipped is not changed here.
    const i32 f = flipped ? 1 : 0;
    if (f != m_isFlipped)
        m_isFlipped = f;
}

// Actor::getRadius is defined beside the physics component
// (engine/display/PhysComponent.cpp), whose radius it answers.

Vec3d Actor::getBase() const {
    const f32 r = getRadius();
    // The point one radius below the centre in the actor's own frame. With radius 2 at (10,5),
    // angle 0 gives (10,3) and a quarter turn gives about (12,5).
    return Vec3d(m_pos.x + r * std::sin(m_angle), m_pos.y - r * std::cos(m_angle), m_pos.z);
}

void Actor::forceMove(const Vec3d& pos) {
    // An exact comparison: the smallest difference counts as a move and tells the components.
    if (pos.x == m_pos.x && pos.y == m_pos.y && pos.z == m_pos.z)
        return;
    setPos(pos);
    onForceMove();
}

// Moves and turns the actor on behalf of one component and tells the others. The component passed
// as except is not told of the move it made itself; null tells them all.
void Actor::updateComponentPosAngle(const Vec3d& pos, f32 angle, ActorComponent* except) {
    setPos(pos);
    setAngle(angle);
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i] && m_components[i] != except)
            m_components[i]->onUpdatePos();
}

void Actor::onForceMove() {
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i])
            m_components[i]->onForceMove();
}

void Actor::setDataError(const String& text) {
    Pickable::setDataError(text);
    // Even an actor with no working components keeps a box of at least (-1,-1)-(1,1). The growth
    // goes to whichever box is being filled, as in growRelativeAABB.
    AABB& b = m_nextAABBPending ? m_nextRelativeAABB : m_relativeAABB;
    b.m_min = Vec2d(f32_Min(b.m_min.x, -1.f), f32_Min(b.m_min.y, -1.f));
    b.m_max = Vec2d(f32_Max(b.m_max.x, 1.f), f32_Max(b.m_max.y, 1.f));
    m_binding.clear();
}

// Null without a loaded template. The pointer leads into the template, so it must not be kept
// longer than the template lives.
const Path* Actor::getTemplatePath() const { return m_template ? &m_template->getFile() : nullptr; }

// --- binds -----------------------------------------------------------------------------------

void Actor::setParentBind(ActorBind* bind) {
    if (bind && bind == m_parentBind) {
        // Passing the same bind again takes the actor out of the old parent's list and looks the
        // parent up anew, which serves a bind whose path was changed.
        unbindFromParent(0); // destroying it would leave the pointer dangling
    } else {
        unbindFromParent(1);
        m_parentBind = bind;
    }
    if (m_parentBind)
        if (Actor* parent = findBindParent(this, *m_parentBind))
            parent->getBindHandler().addChild(this);
}

// Binds this actor to a parent without moving it: its present position and angle are turned into
// offsets in the parent's frame. A null parent or the actor itself is refused.
void Actor::createParentBind(int temporary, Actor* parent, ActorBind::Type type, u32 typeData, int useParentFlip,
                             int useParentScale, int destroyWithParent) {
    if (!parent || parent == this)
        return;
    ActorBind* bind = new (MemoryId::mId_Checkpoint) ActorBind();
    if (!bind)
        return;
    bind->m_temporary = temporary ? 1 : 0;
    bind->m_type = type;
    bind->m_typeData = typeData;
    bind->m_useParentFlip = useParentFlip ? 1 : 0;
    bind->m_useParentScale = useParentScale ? 1 : 0;
    bind->m_destroyWithParent = destroyWithParent ? 1 : 0;

    const ActorBindHandler& handler = parent->getBindHandler();
    Vec3d local;
    f32 localAngle = 0.f;
    if (!handler.computeLocalCoordinates(*bind, m_pos, m_angle, local, localAngle)) {
        // The existing bind, if there is one, has not been touched yet and stays in force.
        delete bind;
        return;
    }
    // Initial and current offsets start equal; later setters may change the current one alone.
    bind->m_initialPosOffset = local;
    bind->m_posOffset = local;
    bind->m_initialAngleOffset = localAngle;
    bind->m_angleOffset = localAngle;

    ObjectPath path;
    // A relative path is preferred, and the absolute one is used when no relative path can be
    // made.
    if (!SceneObjectPathUtils::getRelativePathFromObject(this, parent, path))
        SceneObjectPathUtils::getAbsolutePathFromObject(parent, path);
    bind->setParentPath(path);

    setParentBind(bind);
    handler.updateWorldCoordinates(this, *bind);
    // The place given by the new bind becomes the actor's initial placement, so a return to the
    // initial state keeps it there.
    storeCurrentToInitial();
}

// Uses the ref held by the bind and does no path lookup, so it is null until that ref names a
// living actor.
Actor* Actor::getBoundParent() const { return m_parentBind ? ActorRef(m_parentBind->getParent()).getActor() : nullptr; }

// --- placement through the bind ---------------------------------------------------------------

Vec3d Actor::getBoundWorldInitialPos() const {
    if (m_parentBind) {
        Vec3d world;
        f32 angle = 0.f;
        if (Actor* parent = getBoundParent())
            if (parent->getBindHandler().computeWorldCoordinates(*m_parentBind, m_parentBind->m_initialPosOffset,
                                                                 m_parentBind->m_initialAngleOffset, world, angle))
                return world;
        // The bind exists but its parent does not resolve or the conversion failed, so the base's
        // value is used.
        return Pickable::getWorldInitialPos();
    }
    Vec3d p(m_initialPos, getLocalInitialZ());
    if (Pickable* h = getHolder()) {
        const Vec2d xy = rotateStd(m_initialPos, h->getAngle());
        const Vec3d& hp = h->getPos();
        p = Vec3d(xy.x + hp.x, xy.y + hp.y, p.z + hp.z);
    }
    return p;
}

// The inverse of getBoundWorldInitialPos for a bound actor: the world position is turned into
// offsets. When the parent does not resolve, the offsets stay as they are.
void Actor::setBoundWorldInitialPos(const Vec3d& pos) {
    if (!m_parentBind) {
        setWorldInitialPos(pos);
        return;
    }
    Actor* parent = getBoundParent();
    Vec3d local;
    f32 angle = 0.f;
    if (parent && parent->getBindHandler().computeLocalCoordinates(*m_parentBind, pos, m_angle, local, angle)) {
        m_parentBind->m_initialPosOffset = local;
        // The current offset is set as well, so the actor does not stay at the place it had before
        // the edit.
        m_parentBind->m_posOffset = local;
    }
}

void Actor::setBoundWorldPos(const Vec3d& pos) {
    if (!m_parentBind) {
        setPos(pos);
        return;
    }
    Actor* parent = getBoundParent();
    Vec3d local;
    f32 angle = 0.f;
    // Only the current offset changes, so the initial one still says where the actor starts. m_pos
    // itself is not written here; it follows when the parent places its children.
    if (parent && parent->getBindHandler().computeLocalCoordinates(*m_parentBind, pos, m_angle, local, angle))
        m_parentBind->m_posOffset = local;
}

f32 Actor::getBoundWorldInitialAngle() const {
    // Falls through to the holder when the parent does not resolve or the conversion fails.
    if (m_parentBind)
        if (Actor* parent = getBoundParent()) {
            Vec3d world;
            f32 angle = 0.f;
            if (parent->getBindHandler().computeWorldCoordinates(*m_parentBind, m_parentBind->m_initialPosOffset,
                                                                 m_parentBind->m_initialAngleOffset, world, angle))
                return angle;
        }
    const Pickable* h = getHolder();
    // The sum is not brought back into one turn: 3 and 4 radians give 7.
    return h ? m_initialAngle + h->getAngle() : m_initialAngle;
}

Vec3d Actor::getBoundLocalInitialPos() const {
    return m_parentBind ? m_parentBind->m_initialPosOffset : getLocalInitialPos();
}

Vec2d Actor::getBoundLocal2DPos() const {
    // A bound actor's local position is its offset in the parent's frame, not its place relative
    // to the holder.
    if (m_parentBind)
        return m_parentBind->m_posOffset.truncateTo2D();
    return getLocalPos().truncateTo2D();
}

void Actor::setBoundLocalPos(const Vec3d& pos) {
    if (!m_parentBind) {
        setLocalPos(pos);
        return;
    }
    // The offset is kept even when the parent does not resolve, and takes effect once the parent
    // places its children. With a parent present the world position is updated at once.
    m_parentBind->m_posOffset = pos;
    if (Actor* parent = getBoundParent())
        parent->getBindHandler().updateWorldCoordinates(this, *m_parentBind);
}

void Actor::setBoundLocal2DPos(const Vec2d& pos) {
    if (!m_parentBind) {
        setLocal2DPos(pos);
        return;
    }
    // Only x and y are replaced, so the depth offset of the bind stays.
    m_parentBind->m_posOffset.x = pos.x;
    m_parentBind->m_posOffset.y = pos.y;
    if (Actor* parent = getBoundParent())
        parent->getBindHandler().updateWorldCoordinates(this, *m_parentBind);
}

f32 Actor::getBoundLocalInitialAngle() const {
    return m_parentBind ? m_parentBind->m_initialAngleOffset : m_initialAngle;
}

f32 Actor::getBoundLocalAngle() const { return m_parentBind ? m_parentBind->m_angleOffset : getLocalAngle(); }

void Actor::setBoundWorldAngle(f32 angle) {
    if (!m_parentBind) {
        setAngle(angle);
        return;
    }
    Actor* parent = getBoundParent();
    Vec3d local;
    f32 localAngle = 0.f;
    // The conversion needs a position too, so the present one is passed in and its local result is
    // left unused.
    if (parent && parent->getBindHandler().computeLocalCoordinates(*m_parentBind, m_pos, angle, local, localAngle))
        m_parentBind->m_angleOffset = localAngle;
}

void Actor::setBoundLocalAngle(f32 angle) {
    if (!m_parentBind) {
        setLocalAngle(angle);
        return;
    }
    m_parentBind->m_angleOffset = angle;
    if (Actor* parent = getBoundParent())
        parent->getBindHandler().updateWorldCoordinates(this, *m_parentBind);
}

// Gives the frame that local coordinates are measured in: the bound parent's if it resolves, else
// the holder's, else the world itself with origin zero and angle 0.
void Actor::getLocalToWorldTransform(Vec3d& origin, f32& angle) const {
    if (m_parentBind)
        if (Actor* parent = getBoundParent()) {
            parent->getBindHandler().getTransform(*m_parentBind, origin, angle);
            return;
        }
    if (const Pickable* h = getHolder()) {
        origin = h->getPos();
        angle = h->getAngle();
        return;
    }
    origin = Vec3d();
    angle = 0.f;
}

Vec3d Actor::transformToWorld(const Vec3d& p) const {
    Vec3d origin;
    f32 angle = 0.f;
    getLocalToWorldTransform(origin, angle);
    // Rotation comes before the offset and acts on x and y only; depth is just added. With angle 0
    // and origin (10,20,30), the point (1,2,3) becomes (11,22,33).
    const Vec2d xy = rotateStd(p.truncateTo2D(), angle);
    return Vec3d(xy.x + origin.x, xy.y + origin.y, p.z + origin.z);
}

void Actor::setLinkedChildrenLookup(u32 componentClassCRC, LinkedChildrenCast cast) {
    // A null cast also clears the CRC, so the two are either both set or both off.
    s_linkedChildrenCRC = cast ? componentClassCRC : 0;
    s_linkedChildrenCast = cast;
}

const ActorLinkedChildren* Actor::getLinkedChildren() const {
    if (!s_linkedChildrenCast)
        return nullptr;
    // The component is found by CRC and turned into the interface by the installed function,
    // because this code does not know the component's class.
    const ActorComponent* c = getComponentFromStaticClassCRC(s_linkedChildrenCRC);
    return c ? s_linkedChildrenCast(c) : nullptr;
}

void Actor::unbindFromParent(int destroyBind) {
    if (!m_parentBind)
        return;
    // Must come before the delete, since the parent's ref is read from the bind.
    if (Actor* parent = ActorRef(m_parentBind->getParent()).getActor())
        parent->getBindHandler().removeChild(this);
    // With destroyBind 0 the parent forgets this actor but the bind object stays, so the link can
    // be made again from it.
    if (destroyBind) {
        delete m_parentBind;
        m_parentBind = nullptr;
    }
}

void Actor::clearBinds(int destroyBind) {
    // Upwards the actor leaves its parent; downwards the handler drops the children, whose own
    // bind objects are not deleted by this line.
    unbindFromParent(destroyBind);
    m_bindHandler.clear();
}

void Actor::notifyParentsAndChildren(PickableEditorChangeType type) {
    // Looked up by path and not cast to an actor, so a parent of another pickable kind is told
    // too.
    if (m_parentBind)
        if (Pickable* parent = findBindParentObject(this, *m_parentBind))
            parent->onChildChanged(m_ref, type);
    // A notified object may change the lists: walk copies.
    const SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> children(m_bindHandler.getChildren());
    for (u32 i = 0; i < children.size(); ++i)
        if (Actor* child = ActorRef(children[i]).getActor())
            child->onParentChanged(m_ref, type);
    // Linked children are named by absolute paths; those that name nothing at present are skipped.
    if (const ActorLinkedChildren* links = getLinkedChildren()) {
        for (u32 i = 0; i < links->getLinkedChildCount(); ++i)
            if (Pickable* linked = SceneObjectPathUtils::getObjectFromAbsolutePath(links->getLinkedChildPath(i)))
                linked->onParentChanged(m_ref, type);
    }
}

void Actor::onChildChanged(ObjectRef child, PickableEditorChangeType type) {
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i])
            m_components[i]->onChildChanged(child, type);
}

void Actor::onParentChanged(ObjectRef parent, PickableEditorChangeType type) {
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i])
            m_components[i]->onParentChanged(parent, type);
}

// --- scene membership and destruction ---------------------------------------------------------

void Actor::onAddedToScene(Scene* scene) {
    // The base goes first here and last in onRemovedFromScene, so components get both notices
    // while the base counts the actor as part of the scene.
    Pickable::onAddedToScene(scene);
    if (needsRegisteringSerializableData())
        if (ActorsManager* manager = ActorsManager::instance())
            manager->registerSerializeDataActor(this);
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i])
            m_components[i]->onActorAddedToScene(scene);
}

void Actor::onRemovedFromScene(Scene* scene, int destroy) {
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i])
            m_components[i]->onActorRemovedFromScene(scene, destroy);
    if (needsRegisteringSerializableData())
        if (ActorsManager* manager = ActorsManager::instance())
            manager->unregisterSerializeDataActor(this);
    Pickable::onRemovedFromScene(scene, destroy);
}

void Actor::requestDestruction() {
    // Later calls do nothing once the request went through. A call stopped by a component leaves
    // the flag at 0, so the next one runs from the start and asks the children again.
    if (m_destructionRequested)
        return;
    // Children asked to go with their parent.
    m_bindHandler.requestChildrenDestruction();
    if (hasActorFlag(ActorFlag_DestructionNeedsValidation))
        for (u32 i = 0; i < m_components.size(); ++i)
            if (m_components[i] && !m_components[i]->isActorDestructionValidated())
                return; // asked again later
    // A spawned actor gives up its binds at once; for others they last until the destructor.
    if (hasActorFlag(ActorFlag_Spawned))
        clearBinds(1);
    if (Scene* scene = getScene())
        scene->unregisterPickable(this, 1);
    m_destructionRequested = 1;
}

bool Actor::isKeptAlive() const {
    // One component that wants the actor kept is enough; an actor without components is not kept.
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i] && m_components[i]->keepAlive())
            return true;
    return false;
}

void Actor::deleteSpawnedActors() {
    if (hasActorFlag(ActorFlag_Spawned) && !m_destructionRequested)
        requestDestruction();
}

void Actor::registerContainedPickables(SafeArray<ActorRef>& actors, SafeArray<ObjectRef>&) const {
    // An actor already on its way out is not offered to the caller.
    if (!m_destructionRequested)
        actors.push_back(ActorRef(this));
}

void Actor::replaceReinitDataByCurrent() {
    if (needsRegisteringSerializableData())
        if (ActorsManager* manager = ActorsManager::instance()) {
            // An existing entry is removed first, so that the manager makes a new one from the
            // present state.
            if (manager->isActorRegistered(this))
                manager->unregisterSerializeDataActor(this);
            manager->registerSerializeDataActor(this);
        }
    m_bindHandler.replaceReinitDataByCurrent();
}

// --- checkpoints ---------------------------------------------------------------------------------

void Actor::saveCheckpointData() {
    if (hasDataError())
        return;
    ActorsManager* manager = ActorsManager::instance();
    ActorsManager::ActorDataContainer* entry = manager ? manager->getSerializeDataActor(this) : nullptr;
    if (!entry)
        return;
    // The new archive replaces the previous one only once it is complete: a
    // failed allocation or write keeps the last good checkpoint.
    ArchiveMemory* archive = new (MemoryId::mId_SaveData) ArchiveMemory();
    if (!archive)
        return;
    bool failed;
    {
        CSerializerObjectBinary serializer(archive);
        Serialize(&serializer, ESerializeFlag_CheckpointWrite);
        failed = serializer.hasFailed();
    }
    if (failed) {
        delete archive;
        return;
    }
    // Deleting null is allowed, so the first checkpoint needs no special case.
    delete entry->m_checkpointData;
    entry->m_checkpointData = archive;
}

void Actor::postLoadCheckpointData() {
    if (!hasDataError()) {
        ActorsManager* manager = ActorsManager::instance();
        ActorsManager::ActorDataContainer* entry = manager ? manager->getSerializeDataActor(this) : nullptr;
        if (entry && entry->m_checkpointData) {
            // The same archive may be loaded many times, so each load starts again from the
            // beginning.
            entry->m_checkpointData->rewindForReading();
            CSerializerObjectBinary serializer(entry->m_checkpointData);
            Serialize(&serializer, ESerializeFlag_CheckpointRead);
        }
        // Runs even when no checkpoint was stored, so the actor is still enabled and its
        // components are told.
        onLoadedCheckpoint();
    }
    // Runs for actors with a data error as well.
    if (ResourceManager* rm = ResourceManager::instance())
        rm->flushPendingOps();
}

void Actor::onLoadedCheckpoint() {
    // An actor whose template starts it disabled is not enabled here; one without a template is.
    if (!m_template || !m_template->getStartsDisabled())
        enable();
    for (u32 i = 0; i < m_components.size(); ++i)
        if (m_components[i])
            m_components[i]->onCheckpointLoaded();
}

// --- hot reload ------------------------------------------------------------------------------------

void Actor::fillHotReloadDataAndHotReload(ActorHotReload& data, int keepCurrentData, int deferPostReload) {
    // The state is noted before hotReload unloads resources and drops components, because
    // postHotReload needs the earlier values to restore it.
    data.m_actor = m_ref;
    data.m_wasEnabled = m_enabled;
    data.m_resourcesWereLoaded = m_resourcesLoaded;
    data.m_keepCurrentData = keepCurrentData;
    hotReload(data, deferPostReload);
}

void Actor::hotReload(ActorHotReload& data, int deferPostReload) {
    // The old content goes while the old template pointer is still in place; onLoaded fetches the
    // template again afterwards.
    unloadResources();
    if (m_components.size()) {
        setFlag(Flag_Active, false);
        m_registeredEvents.clear();
        ClearComponents(1, 1);
        m_isFlipped = 0;
    }
    data.m_children = m_bindHandler.getChildren();
    // The old error must go first, or onLoaded would stop at its error test even though the data
    // may now be good.
    resetDataError();
    // The stored initial record is read back only for serialisable actors that were not spawned,
    // and not when the caller wants to keep the current data.
    if (!hasActorFlag(ActorFlag_Spawned) && m_serializable && !data.m_keepCurrentData) {
        ActorsManager* manager = ActorsManager::instance();
        ActorsManager::ActorDataContainer* entry = manager ? manager->getSerializeDataActor(this) : nullptr;
        if (entry && entry->m_reinitData) {
            entry->m_reinitData->rewindForReading();
            CSerializerObjectBinary serializer(entry->m_reinitData);
            Serialize(&serializer, ESerializeFlag_DataRead);
        }
    }
    if (ResourceManager* rm = ResourceManager::instance())
        rm->flushPendingOps();
    m_lastActiveFrame = 0;
    // A caller that defers must call postHotReload itself with the same data; until then the actor
    // has no components.
    if (!deferPostReload)
        postHotReload(data, HotReload_End);
}

void Actor::postHotReload(const ActorHotReload& data, HotReloadType type) {
    // Loading comes first because it creates the components that the following calls notify.
    onLoaded(type);
    updatePhysicalReady();
    if (data.m_resourcesWereLoaded)
        loadResources();
    // Comes last, so an actor that was enabled before the reload is enabled again even if onLoaded
    // disabled it for a template that starts disabled.
    if (data.m_wasEnabled)
        enable();
}

void Actor::hotReloadFromMem(ArchiveMemory* archive) {
    // Copied because clearBinds empties the handler's list.
    const SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> children(m_bindHandler.getChildren());
    // With 0 the actor's own bind object survives; it only leaves its parent's list.
    clearBinds(0);
    Pickable::hotReloadFromMem(archive);
    for (u32 i = 0; i < children.size(); ++i)
        if (Actor* child = ActorRef(children[i]).getActor())
            m_bindHandler.addChild(child);
}

} // namespace ZOK
