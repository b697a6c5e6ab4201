#pragma once
// Carries stims from their senders to the actors they touch. It hands out
// stim objects of any stim class with a private copy of the sender's shape
// (requestStim), queues what senders send (sendStim), and once per frame,
// in the world manager's scene-graph update, sweeps each queued stim's
// shape against the phantoms of its depth, delivers the stim to each actor
// touched in sweep-time order and acknowledges each delivery to the sender
// with an EventStimNotify (update).
//
// Stims are recycled per exact class and shapes come from three fixed
// pools of 100 (circles, boxes, polygons, chosen by exact class), so once
// the game has warmed up neither costs an allocation. The queues the update
// works through are kept between frames for the same reason.
//
// One instance for the whole run, held by the singletons record. Main
// thread only: requests, sends and the update run inside the frame's actor
// updates and the scene-graph update; delivery is synchronous.
#include <new>
#include <type_traits>

#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/memory/Memory.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {

class PhysShape;

class StimsManager : public TemplateSingleton<StimsManager> {
public:
    // Shapes per pool, made once and never grown.
    static constexpr u32 PoolSize = 100;
    // Vertices a pooled polygon has room for from the start (a larger hit
    // shape grows it on its first use).
    static constexpr u32 PolygonPoolVertices = 8;
    // The collision groups a stim sweeps: environment (2), actors (4) and
    // the two above. The default group 1 is not in it, so a phantom left at
    // the default filter is never hit by a stim; no phantom of the game asks
    // for group 1 alone.
    static constexpr u32 SweepFilter = 0x1E;

    // A FIFO of pointers over one array that does not shrink: taking from
    // the front and appending at the back allocate nothing once it has
    // grown to its largest size.
    template <class T>
    class Fifo {
    public:
        bool empty() const { return m_head == m_items.size(); }
        u32 size() const { return u32(m_items.size()) - m_head; }
        T front() const { return m_items[m_head]; }
        T at(u32 i) const { return m_items[m_head + i]; }
        void popFront() {
            ZOK_ASSERT(!empty());
            ++m_head;
            if (m_head == m_items.size()) {
                m_items.clear();
                m_head = 0;
            }
        }
        void pushBack(T item) {
            // The taken slots at the front are reused before the array grows.
            if (m_head && m_items.size() == m_items.capacity()) {
                m_items.erase(m_items.begin(), m_items.begin() + m_head);
                m_head = 0;
            }
            m_items.push_back(item);
        }
        void reserve(u32 n) { m_items.reserve(n); }
        void clear() {
            m_items.clear();
            m_head = 0;
        }

    private:
        Vector<T> m_items;
        u32 m_head = 0;
    };

    typedef Fifo<PhysShape*> ShapePool;
    typedef Fifo<EventStim*> StimQueue;
    typedef Vector<ObjectRef> HandledList;

    // A shape handed out with the stim it was handed to.
    struct ShapeInUse {
        PhysShape* m_shape;
        EventStim* m_stim;
    };

    // The run's instance in the singletons record (the one there when it
    // is set), and its deletion; the record's gameplay services call them.
    static StimsManager* createSingleton();
    static void destroySingleton();

    // Empty queues, then the pools.
    StimsManager();
    // The recycled stims and the stims still queued are deleted, then the
    // pools.
    ~StimsManager();

    StimsManager(const StimsManager&) = delete;
    StimsManager& operator=(const StimsManager&) = delete;

    // A stim of class T, reset, with a pooled copy of the shape (none for a
    // null shape); null when the shape's pool is empty or its class has no
    // pool. A recycled stim of exactly T's class is constructed anew in its
    // own memory, so every field starts from its default.
    template <class T>
    T* requestStim(const PhysShape* shape);
    // Queues the stim for the next update; the manager owns it from then
    // on. A null stim, or one the manager already holds (queued, in the
    // running update, recycled), is ignored.
    void sendStim(EventStim* stim);
    // Processes the stims queued so far, in sending order, recycles them,
    // then gives back the shapes of every stim no longer queued. Stims sent
    // during the update wait for the next one. dt is not used.
    void update(f32 dt);

    // Sweeps and delivers one stim; `handled` lists the collidables served
    // for it.
    void processStim(EventStim* stim, HandledList& handled);
    // Stores a processed stim for reuse, its shape pointer cleared.
    void recycleStim(EventStim* stim);
    // Resets the stim and attaches a pooled copy of the shape (nothing for
    // a null shape); false when there is no shape to give.
    bool prepareStim(EventStim* stim, const PhysShape* shape);

    // The pool of the shape's exact class, or null.
    ShapePool* getShapePoolForShape(const PhysShape* shape);

    // --- state, for tests and the frame report ---
    u32 getQueuedCount() const { return u32(m_sendQueue.size()); }
    bool isQueued(const EventStim* stim) const;
    // Queued, in the running update or recycled.
    bool isManaged(const EventStim* stim) const;
    u32 getRecycledCount(u32 classCRC) const;
    u32 getCircleCount() const { return m_circles.size(); }
    u32 getBoxCount() const { return m_boxes.size(); }
    u32 getPolygonCount() const { return m_polygons.size(); }
    u32 getShapesInUseCount() const { return u32(m_shapesInUse.size()); }
    // Stims dropped because they carried no shape.
    u32 getShapelessDropCount() const { return m_shapelessDrops; }

    ZOK_ENGINE_ALLOCATION()

private:
    void createPools();
    void destroyPools();
    static void destroyPool(ShapePool& pool);
    // Back to their pools: every shape handed out, except those of stims
    // still waiting in the send queue.
    void restorePools();
    StimQueue* findRecycled(u32 classCRC);

    Vector<EventStim*> m_sendQueue;
    Vector<EventStim*> m_processing; // the update's copy of the queue
    Map<u32, StimQueue> m_recycled;  // idle stims by exact class CRC
    ShapePool m_circles;
    ShapePool m_polygons;
    ShapePool m_boxes;
    Vector<ShapeInUse> m_shapesInUse;
    HandledList m_handled;
    u32 m_shapelessDrops;
};

template <class T>
T* StimsManager::requestStim(const PhysShape* shape) {
    static_assert(std::is_base_of_v<EventStim, T>, "requestStim makes stims");
    StimQueue* queue = findRecycled(T::GetClassCRCStatic());
    if (queue && !queue->empty()) {
        EventStim* idle = queue->front();
        ZOK_ASSERT_MSG(idle->GetObjectClassCRC() == T::GetClassCRCStatic(), "stim recycled under another class");
        idle->~EventStim();
        T* stim = new (static_cast<void*>(idle)) T();
        // On failure the new object stays at the front for the next request.
        if (!prepareStim(stim, shape))
            return nullptr;
        queue->popFront();
        stim->reset();
        return stim;
    }
    T* stim = new (MemoryId::mId_Gameplay) T();
    if (!stim)
        return nullptr;
    if (!prepareStim(stim, shape)) {
        delete stim;
        return nullptr;
    }
    stim->reset();
    return stim;
}

} // namespace ZOK
