#pragma once
// A collision polyline that a gameplay component builds and moves at run
// time (a growing branch, a geyser column, a stack block), owned by that
// component's actor: one PolyLine with a static body and, on request, a
// phantom of the same shape. It can be switched in and out of the physics
// world, keeps the actors standing on it or hanging from it, and tells them
// to let go when it is switched off.
//
// The owning component registers it for the stick and hang events (init),
// forwards them to onEvent, and calls update every frame. Main thread only.
#include "core/container/SafeArray.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"

namespace ZOK {

class Actor;
class Event;
class IEventListener;
class PhysPhantom;
class PolyLine;

class ProceduralPolyline {
public:
    typedef SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> UserList;
    typedef SafeArray<Vec2d, 8, MemoryId::mId_SafeArray> PointArray;

    // No polyline; the null game material.
    ProceduralPolyline();
    // clear().
    virtual ~ProceduralPolyline();
    ProceduralPolyline(const ProceduralPolyline&) = delete;
    ProceduralPolyline& operator=(const ProceduralPolyline&) = delete;

    // Makes the polyline (owned by the actor, not standalone) with its
    // shape and static body (not inserted), registers the stick and hang
    // events with the actor for the listener, applies the material and,
    // with withPhantom, makes the phantom. Once.
    void init(Actor* actor, IEventListener* listener, i32 withPhantom);

    // Stores the path; sets its id on every point when the polyline exists.
    void setGameMaterial(const Path& path);
    const Path& getGameMaterial() const { return m_gameMaterial; }
    // The polyline takes these points (world space), default point values,
    // and the material; the derived data follow at the next update.
    void setPoints(const PointArray& points);

    // Body (and phantom) into the world at the owner's depth, once.
    void activate();
    // Out of the world; every listed user that still exists is told to
    // detach (any edge). The list stays: users leave by their own events.
    void deactivate();
    // While active: material, depth, recompute when asked, bound children,
    // phantom bounds.
    void update(f32 dt);
    // Stick and hang bookkeeping for this polyline; other events ignored.
    void onEvent(Event* event);

    void createPolylinePhantom();
    void deletePolylinePhantom();
    // Phantom deleted, deactivated, polyline deleted (with its shape and
    // body). Run by the destructor.
    void clear();

    PolyLine* getPolyline() const { return m_polyline; }
    PhysPhantom* getPhantom() const { return m_phantom; }
    i32 isActive() const { return m_active; }
    i32 isPhantomRegistered() const { return m_phantomRegistered; }
    const UserList& getUsers() const { return m_users; }

private:
    void applyGameMaterial();
    void addUser(const ObjectRef& actor);
    void removeUser(const ObjectRef& actor);

    PolyLine* m_polyline;
    PhysPhantom* m_phantom;
    i32 m_active;
    i32 m_phantomRegistered;
    Path m_gameMaterial;
    UserList m_users; // each once, in no particular order

public:
    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
