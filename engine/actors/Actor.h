#pragma once
// The game object of a scene: a pickable whose behaviour lives in its
// components. Its own record is small (placement, template path, start
// flip, optional parent bind, the instance values of its components); the
// rest comes from the Actor_Template named by the path: the component list
// in template order, placement defaults and a resource group.
//
// Loading (onLoaded) fetches the template, reconciles the components read
// from the record with the template's list (one component per component
// template, in template order, creating the missing ones), sends each
// onActorLoaded and builds the update, draw and draw-2D lists once.
//
// At run time the world schedules the actor in its update groups and draw
// lists; the actor updates its components at most once per frame, rebuilds
// its box from what they report, carries its bound children, draws, passes
// its own events to the components that registered for them, pauses
// components by class, asks its components before it is destroyed, and
// keeps its snapshot and checkpoint data with the actors manager.
//
// Main thread only.
#include "core/container/ContainerFwd.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/object/ObjectFactory.h"
#include "engine/actors/ActorBind.h"
#include "engine/object/Pickable.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class ActorComponent;
class Actor_Template;
class ArchiveMemory;
class IEventListener;
class ResourceGroup;
class Scene;
class String;
class World;

class Actor;

// A handle that resolves to an actor: 0 (no actor) by default.
class ActorRef {
public:
    ActorRef() : m_ref() {}
    explicit ActorRef(const ObjectRef& ref) : m_ref(ref) {}
    explicit ActorRef(const Actor* actor) : m_ref() { setActor(actor); }

    // The actor when the handle is current and names an object of type 3.
    Actor* getActor() const;
    void setActor(const Actor* actor);

    const ObjectRef& getObjectRef() const { return m_ref; }
    u32 getValue() const { return m_ref.getValue(); }
    bool isValid() const { return m_ref.isValid(); }
    bool operator==(const ActorRef& o) const { return m_ref == o.m_ref; }
    bool operator!=(const ActorRef& o) const { return m_ref != o.m_ref; }
    bool operator<(const ActorRef& o) const { return m_ref.getValue() < o.m_ref.getValue(); }

private:
    ObjectRef m_ref;
};

// What a hot reload keeps of an actor while it is rebuilt.
struct ActorHotReload {
    ActorHotReload() : m_actor(), m_wasEnabled(0), m_resourcesWereLoaded(0), m_keepCurrentData(0) {}
    ObjectRef m_actor;
    i32 m_wasEnabled;
    i32 m_resourcesWereLoaded;
    i32 m_keepCurrentData;
    SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> m_children;
};

class Actor : public Pickable {
    ZOK_DECLARE_CLASS_CRC(Actor, Pickable)
    ZOK_DECLARE_CREATE_NEW(Actor, MemoryId::mId_Actor)
    // The bind handler carries children and grows its owner's boxes.
    friend class ActorBindHandler;

public:
    // Actor flags (bit 31 down).
    enum : u32 {
        ActorFlag_Spawned = 0x80000000u,                    // made at run time
        ActorFlag_Has2DComponents = 0x40000000u,            // drawn in the 2D pass
        ActorFlag_UpdatePaused = 0x20000000u,               // only drawing components update
        ActorFlag_DrawDisabled = 0x10000000u,               // draw and draw2D do nothing
        ActorFlag_DestructionNeedsValidation = 0x04000000u, // components are asked first
        ActorFlag_TemplateClient = 0x02000000u              // registered with the template database
    };

    typedef SafeArray<ActorComponent*, 8, MemoryId::mId_SafeArray> ComponentList;

    // One event class registered on the actor, with its listeners.
    struct RegisteredEvent {
        RegisteredEvent() : m_classInfo(nullptr), m_findHint(0) {}
        const ObjectFactory::ClassInfo* m_classInfo;                        // the event factory's entry
        SafeArray<IEventListener*, 8, MemoryId::mId_SafeArray> m_listeners; // not owned
        int m_findHint;
    };
    typedef Vector<RegisteredEvent, MemoryId::mId_Vector> RegisteredEventList;

    // Object type 3; no instance scale nor angle (the 3.4028235e38 marker);
    // registers its serialisable data by default.
    Actor();
    // See the .cpp: components, binds, resource group, template client.
    ~Actor() override;

    // --- record ---
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // --- creation ---
    // A new actor read from the archive (data read), with a new object id,
    // registered in the scene when one is given; not loaded. The third
    // argument is ignored.
    static Actor* createFromDataArchive(ArchiveMemory& archive, Scene* scene, int, int registerSerializableData);
    // The two halves of it: the read alone (null when it fails), which
    // depends on nothing but the archive and may be done ahead; then a new
    // object id and the scene's registration.
    static Actor* readFromDataArchive(ArchiveMemory& archive, int registerSerializableData);
    static void addReadActorToScene(Actor* actor, Scene* scene);

    // --- BaseObject / Pickable operations ---
    void regenerateObjectId() override;
    void setUpdateType(UpdateType type, int force) override;
    f32 getLocalInitialZ() const override;
    Vec2d getLocalInitialScale() const override;
    bool isZForced() const override;
    void setDepth(f32 z) override;
    i32 addObjectInGroupForUpdate(ObjectGroup* groups, int activate) override;
    void addObjectInGroupForDraw() override;
    void notifyParentsAndChildren(PickableEditorChangeType type) override;
    void onChildChanged(ObjectRef child, PickableEditorChangeType type) override;
    void onParentChanged(ObjectRef parent, PickableEditorChangeType type) override;
    void hotReloadFromMem(ArchiveMemory* archive) override;
    void requestDestruction() override;
    Pickable* clone(Scene* scene, int load) const override;
    void setScale(const Vec2d& scale) override;
    void disable() override;
    void onLoaded(HotReloadType type) override;
    void onLoadedFromScene(HotReloadType type) override;
    void unloadResources() override;
    bool updatePhysicalReady() override;
    void update(f32 dt) override;
    void draw() override;
    void draw2D() override;
    void onEvent(Event* event) override;
    void onSceneActive() override;
    void onSceneInactive() override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onAddedToScene(Scene* scene) override;
    void onRemovedFromScene(Scene* scene, int destroy) override;
    void setDataError(const String& text) override;
    const Path* getTemplatePath() const override;

    // --- operations added by the actor, in slot order ---
    virtual void onSceneCollect(Vector<Pickable*>& pickables, Vector<Pickable*>& subScenes) {}                  // 1
    virtual void onLoadedCheckpoint();                                                                          // 2
    virtual void registerContainedPickables(SafeArray<ActorRef>& actors, SafeArray<ObjectRef>& objects) const;  // 3
    virtual void deleteSpawnedActors();                                                                         // 4
    virtual void onForceMove();                                                                                 // 5
    virtual void pauseComponent(u32 classCRC);                                                                  // 6
    virtual void unpauseComponent(u32 classCRC);                                                                // 7
    virtual void pauseUpdate() { setActorFlag(ActorFlag_UpdatePaused, true); }                                  // 8
    virtual void unpauseUpdate() { setActorFlag(ActorFlag_UpdatePaused, false); }                               // 9
    virtual void onResourceLoaded();                                                                            // 10
    virtual void resetNextAABB();                                                                               // 11
    virtual void setFlipped(int flipped);                                                                       // 12
    virtual void fillHotReloadDataAndHotReload(ActorHotReload& data, int keepCurrentData, int deferPostReload); // 13
    virtual void hotReload(ActorHotReload& data, int deferPostReload);                                          // 14
    virtual void postHotReload(const ActorHotReload& data, HotReloadType type);                                 // 15
    virtual bool needsRegisteringSerializableData() const { return m_registerSerializableData != 0; }           // 16
    virtual void saveCheckpointData();                                                                          // 17
    virtual void postLoadCheckpointData();                                                                      // 18
    virtual void replaceReinitDataByCurrent();                                                                  // 19

    // --- template ---
    const Actor_Template* getTemplate() const { return m_template; }
    const Path& getTemplatePathRef() const { return m_templatePath; }
    void setTemplatePath(const Path& path) { m_templatePath = path; }
    // Installs a template that replaces the database's at the next template
    // processing; owned when owns is set (a previous owned one is destroyed).
    void setInstanceTemplate(Actor_Template* tpl, int owns);
    Actor_Template* getInstanceTemplate() const { return m_instanceTemplate; }

    // --- components ---
    u32 getComponentCount() const { return m_components.size(); }
    ActorComponent* getComponentAt(u32 index) const { return m_components[index]; }
    // Appends a component (writers and tests building records); the actor
    // owns it.
    void addComponent(ActorComponent* component);
    const ComponentList& getComponents() const { return m_components; }
    const ComponentList& getUpdateComponents() const { return m_updateComponents; }
    const ComponentList& getDrawComponents() const { return m_drawComponents; }
    const ComponentList& getDraw2DComponents() const { return m_draw2DComponents; }

    // The first component (list order) of class T or of a class derived
    // from it, or null.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(getComponentFromStaticClassCRC(T::GetClassCRCStatic()));
    }
    // Every such component, in list order.
    template <class T>
    SafeArray<T*, 8, MemoryId::mId_SafeArray> GetComponents() const {
        SafeArray<T*, 8, MemoryId::mId_SafeArray> out;
        for (u32 i = 0; i < m_components.size(); ++i)
            if (componentIsClass(i, T::GetClassCRCStatic()))
                out.push_back(static_cast<T*>(m_components[i]));
        return out;
    }
    ActorComponent* getComponentFromStaticClassCRC(u32 classCRC) const;

    // Every component's onActorClearComponents when notify is set; each
    // component leaves the event registrations and is destroyed when destroy
    // is set; the four lists end empty.
    void ClearComponents(int destroy, int notify);
    // Resources unloaded; with components: not active, registrations erased,
    // components destroyed, not flipped.
    void clear();

    // --- events ---
    // Registers the listener for an event class known to the actors
    // manager's event factory; a class the factory does not know registers
    // nothing and is reported to the data-error sink. A listener receives
    // each event once (see the .cpp).
    void registerEvent(u32 eventClassCRC, IEventListener* listener);
    void unregisterEvent(u32 eventClassCRC, IEventListener* listener);
    const RegisteredEventList& getRegisteredEvents() const { return m_registeredEvents; }

    // --- pause ---
    void pauseAllComponents();

    // --- destruction ---
    // Whether one of the components keeps the actor alive (keepAlive): the
    // keep-alive component waits for this to end before a dying actor is
    // disabled or destroyed.
    bool isKeptAlive() const;

    // --- resources ---
    // The actor's own group, made on first use.
    ResourceGroup* getResourceGroup();
    const ResourceID& getResourceGroupID() const { return m_resourceGroup; }
    ResourceID addResource(Resource::ResourceType type, const Path& path);
    void removeResource(const ResourceID& id);

    // --- placement ---
    // The radius of the actor's physics component (PhysComponent or a
    // class on it), 0 without one.
    f32 getRadius() const;
    Vec3d getBase() const;
    void forceMove(const Vec3d& pos);
    // Moves and turns the actor; every component but the one that moved it
    // gets onUpdatePos.
    void updateComponentPosAngle(const Vec3d& pos, f32 angle, ActorComponent* except);
    // Grows the next relative box while it is pending, else the relative box.
    void growRelativeAABB(const AABB& box);
    void growRelativeAABBFromAbsolute(const AABB& box);
    // A pending next box becomes the relative box.
    void swapNextAABB();

    // --- binds ---
    // Conversion from the component found by class CRC to its linked children.
    typedef const ActorLinkedChildren* (*LinkedChildrenCast)(const ActorComponent* component);

    ActorBind* getParentBind() const { return m_parentBind; }
    // Binds this actor to parent (nothing when null): a new bind (category
    // 25) of these values whose offset and angle are the actor's current
    // placement in the bind's frame (nothing, and no bind, when that frame is
    // not available); its path names the parent relative to this actor, or
    // absolutely when no relative path exists. Then setParentBind, the
    // parent places the actor, and the current placement becomes the
    // initial one.
    void createParentBind(int temporary, Actor* parent, ActorBind::Type type, u32 typeData, int useParentFlip,
                          int useParentScale, int destroyWithParent);
    // Replaces the parent bind (leaving the former parent; a former bind is
    // destroyed, the same bind given again is only resolved again) and, when
    // the bind's parent is found by its path, becomes its child.
    void setParentBind(ActorBind* bind);
    // Leaves the parent's handler; destroys the bind when destroyBind is set.
    void unbindFromParent(int destroyBind);
    // unbindFromParent, then every child is let go.
    void clearBinds(int destroyBind);
    ActorBindHandler& getBindHandler() { return m_bindHandler; }
    const ActorBindHandler& getBindHandler() const { return m_bindHandler; }
    ObjBinding* getBinding() { return &m_binding; }
    const ObjBinding* getBinding() const { return &m_binding; }
    // The actor whose handler holds this one (the bind's parent handle
    // resolved), or null.
    Actor* getBoundParent() const;

    // --- placement through the bind ---
    // With a bind the local values live in the bind and the world values go
    // through the resolved parent; without one the pickable's own placement
    // in its scene's holder frame applies.
    // Bound: the initial offset and angle placed through the parent (the
    // pickable's world initial position when the parent does not resolve or
    // its frame is not available). Unbound: the initial position turned by
    // the holder's current angle and moved by its current position (no
    // scale, no flip).
    Vec3d getBoundWorldInitialPos() const;
    // Bound: the position (with the current angle) expressed in the parent's
    // frame becomes the initial and the current offset; nothing while the
    // parent does not resolve. Unbound: setWorldInitialPos.
    void setBoundWorldInitialPos(const Vec3d& pos);
    // The same for the current offset only (the parent places the actor on
    // its next update). Unbound: setPos.
    void setBoundWorldPos(const Vec3d& pos);
    // Bound: the world angle of the initial offset and angle. Otherwise the
    // initial angle plus the holder's current angle.
    f32 getBoundWorldInitialAngle() const;
    Vec3d getBoundLocalInitialPos() const;
    Vec2d getBoundLocal2DPos() const;
    // Bound: the offset changes and the resolved parent places the actor.
    void setBoundLocalPos(const Vec3d& pos);
    void setBoundLocal2DPos(const Vec2d& pos);
    f32 getBoundLocalInitialAngle() const;
    f32 getBoundLocalAngle() const;
    // Bound: the angle expressed in the parent's frame (at the current
    // position) becomes the current relative angle; nothing while the parent
    // does not resolve. Unbound: setAngle.
    void setBoundWorldAngle(f32 angle);
    void setBoundLocalAngle(f32 angle);
    // The frame local placement is given in: the bind's frame when bound,
    // else the scene's sub-scene holder's current position and angle, else
    // the origin and 0.
    void getLocalToWorldTransform(Vec3d& origin, f32& angle) const;
    // p's x and y turned by that angle, then the origin added.
    Vec3d transformToWorld(const Vec3d& p) const;

    // Link components: the class CRC and the conversion to the linked
    // children (a null cast removes the lookup).
    static void setLinkedChildrenLookup(u32 componentClassCRC, LinkedChildrenCast cast);
    // The linked children of this actor's link component, or null.
    const ActorLinkedChildren* getLinkedChildren() const;

    // --- state ---
    u32 getActorFlags() const { return m_actorFlags; }
    bool hasActorFlag(u32 flag) const { return (m_actorFlags & flag) != 0; }
    void setActorFlag(u32 flag, bool on) { m_actorFlags = on ? (m_actorFlags | flag) : (m_actorFlags & ~flag); }
    bool is2D() const { return hasActorFlag(ActorFlag_Has2DComponents); }
    i32 isFlipped() const { return m_isFlipped; }
    i32 getStartFlipped() const { return m_startFlipped; }
    void setStartFlipped(int flipped) { m_startFlipped = flipped; }
    void setRegisterSerializableData(int on) { m_registerSerializableData = on ? 1 : 0; }
    i32 isDestructionRequested() const { return m_destructionRequested; }
    u32 getLastUpdateFrame() const { return m_lastUpdateFrame; }
    const AABB& getPrevRelativeAABB() const { return m_prevRelativeAABB; }

protected:
    // Template fetch and reconciliation of the components with its list.
    void onLoadProcessTemplate();
    bool componentIsClass(u32 index, u32 classCRC) const;
    // Destroys one component: it first leaves every event registration.
    void destroyComponent(ActorComponent* component);
    void fillFrameLists();
    void serializeComponents(CSerializerObject* serializer, ESerializeFlags flags);
    // The parent bind as an owned object; a bind the read drops leaves its
    // parent's child list.
    void serializeParentBind(CSerializerObject* serializer, ESerializeFlags flags);
    void removeListenerEverywhere(IEventListener* listener);
    // Destroys an owned instance template.
    void releaseInstanceTemplate();

    i32 m_startFlipped;                     // 1
    const Actor_Template* m_template;       // 2: not owned
    Actor_Template* m_instanceTemplate;     // 3
    i32 m_ownsInstanceTemplate;             // 4
    ComponentList m_components;             // 5: owned, template order
    ComponentList m_updateComponents;       // 6
    ComponentList m_drawComponents;         // 7
    ComponentList m_draw2DComponents;       // 8
    RegisteredEventList m_registeredEvents; // 9
    ResourceID m_resourceGroup;             // 10
    Path m_templatePath;                    // 11
    ObjBinding m_binding;                   // 12
    u32 m_lastUpdateFrame;                  // 13
    AABB m_prevRelativeAABB;                // 14
    i32 m_isFlipped;                        // 15
    i32 m_registerSerializableData;         // 16
    u32 m_actorFlags;                       // 17
    i32 m_destructionRequested;             // 18
    ActorBindHandler m_bindHandler;         // 19
    ActorBind* m_parentBind;                // 20: owned
};

} // namespace ZOK
