#pragma once
// The per-frame list of objects that the world manager updates or draws,
// and of the pickables whose sub-scene holders grow their boxes after the
// update. A pickable's object group index picks its group; each list is
// emptied by the call that consumes it.
#include "core/container/SafeArray.h"
#include "core/types.h"

namespace ZOK {

class BaseObject;
class LightComponent;
class Pickable;
class World;

class ObjectGroup {
public:
    typedef SafeArray<BaseObject*> ElementList;
    typedef SafeArray<Pickable*> PostUpdateList;
    typedef SafeArray<LightComponent*> LightList;

    ObjectGroup() : m_elements(), m_postUpdateElements(), m_elementHint(0), m_postUpdateHint(0) {}

    void addElement(BaseObject* object) { m_elements.push_back(object); }
    void addPostUpdateElement(Pickable* object) { m_postUpdateElements.push_back(object); }

    // update(dt) on each element over the count taken at the start; the
    // list is then emptied.
    void update(f32 dt);
    // For each element: the lights of the list applied to an actor that
    // takes lights, then its draw(); the list is then emptied.
    void draw(LightList& lights);
    // From the last post-update element to the first: one held by a
    // sub-scene actor makes the holder's box grow to hold it. The list is
    // then emptied.
    void postUpdate();
    // The object leaves both lists, the others keeping their order.
    void removeElement(BaseObject* object);
    // Every object of the world (of its scenes and of the sub-scenes they
    // hold) is blanked out of both lists, which keep their sizes, so that a
    // pass running over them goes on and skips the blanks. Called before a
    // world's objects are deleted.
    void dropObjectsOfWorld(const World* world);

    const ElementList& getElements() const { return m_elements; }
    const PostUpdateList& getPostUpdateElements() const { return m_postUpdateElements; }
    void clear() {
        m_elements.clear();
        m_postUpdateElements.clear();
    }

private:
    ElementList m_elements;
    PostUpdateList m_postUpdateElements;
    int m_elementHint;
    int m_postUpdateHint;
};

} // namespace ZOK
