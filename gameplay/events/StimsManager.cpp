#include "gameplay/events/StimsManager.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

namespace {

// A contact on an edge whose material stims never hit, of a polyline the
// physics world holds.
bool stimsIsUnhittable(const SCollidableContact& contact) {
    PolyLine* polyline;
    const PolyLineEdge* edge;
    AIUtils::getPolyLine(contact.m_owner, contact.m_edgeIndex, polyline, edge);
    if (!polyline || !edge || !polyline->isPhysRegistered())
        return false;
    const GameMaterial_Template* material = World::getGameMaterial(edge->getGameMaterial());
    return material && material->isNoStim();
}

// The actor that receives through a contact's owner: the actor itself, or
// a polyline's owner actor.
Actor* stimsReceiverOf(const ObjectRef& owner) {
    BaseObject* object = owner.getObject();
    if (Actor* actor = DynamicCast<Actor>(object))
        return actor;
    if (PolyLine* polyline = DynamicCast<PolyLine>(object))
        return polyline->getOwnerActor();
    return nullptr;
}

} // namespace

StimsManager* StimsManager::createSingleton() {
    Singletons& s = Singletons::m_this;
    if (!s.m_stimsManager)
        s.m_stimsManager = new (MemoryId::mId_Singleton) StimsManager();
    return s.m_stimsManager;
}

void StimsManager::destroySingleton() {
    Singletons& s = Singletons::m_this;
    delete s.m_stimsManager;
    s.m_stimsManager = nullptr;
}

StimsManager::StimsManager() : m_shapelessDrops(0) {
    setInstance(this);
    m_shapesInUse.reserve(3 * PoolSize);
    // A stim serves each contact's collidable once: never more than a
    // sweep's contacts.
    m_handled.reserve(PhysMaxContacts);
    createPools();
}

StimsManager::~StimsManager() {
    // Stims still queued are the manager's too: sent, never processed.
    for (EventStim* stim : m_sendQueue)
        delete stim;
    m_sendQueue.clear();
    for (auto& entry : m_recycled) {
        StimQueue& queue = entry.second;
        while (!queue.empty()) {
            delete queue.front();
            queue.popFront();
        }
    }
    m_recycled.clear();
    destroyPools();
    clearInstance(this);
}

void StimsManager::createPools() {
    m_circles.reserve(PoolSize);
    m_boxes.reserve(PoolSize);
    m_polygons.reserve(PoolSize);
    // The polygons (boxes are polygons of four) are made with room for
    // the hit shapes copied into them, so a first use allocates nothing.
    for (u32 i = 0; i < PoolSize; ++i) {
        m_circles.pushBack(new (MemoryId::mId_Physics) PhysShapeCircle());
        PhysShapeBox* box = new (MemoryId::mId_Physics) PhysShapeBox();
        box->reserveVertices(4);
        m_boxes.pushBack(box);
        PhysShapePolygon* polygon = new (MemoryId::mId_Physics) PhysShapePolygon();
        polygon->reserveVertices(PolygonPoolVertices);
        m_polygons.pushBack(polygon);
    }
}

void StimsManager::destroyPool(ShapePool& pool) {
    while (!pool.empty()) {
        delete pool.front();
        pool.popFront();
    }
    pool.clear();
}

void StimsManager::destroyPools() {
    // Every shape goes back first, even one a queued stim still names: the
    // queued stims are gone by now.
    for (const ShapeInUse& used : m_shapesInUse)
        if (ShapePool* pool = getShapePoolForShape(used.m_shape))
            pool->pushBack(used.m_shape);
    m_shapesInUse.clear();
    destroyPool(m_circles);
    destroyPool(m_boxes);
    destroyPool(m_polygons);
}

StimsManager::ShapePool* StimsManager::getShapePoolForShape(const PhysShape* shape) {
    if (!shape)
        return nullptr;
    // By exact class: a box is a polygon but never takes one.
    switch (shape->GetObjectClassCRC()) {
    case PhysShapeCircle::GetClassCRCStatic():
        return &m_circles;
    case PhysShapeBox::GetClassCRCStatic():
        return &m_boxes;
    case PhysShapePolygon::GetClassCRCStatic():
        return &m_polygons;
    default:
        return nullptr;
    }
}

bool StimsManager::prepareStim(EventStim* stim, const PhysShape* shape) {
    stim->reset();
    if (!shape)
        return true;
    ShapePool* pool = getShapePoolForShape(shape);
    if (!pool || pool->empty())
        return false;
    PhysShape* copy = pool->front();
    PhysShape::CopyShape(shape, copy);
    stim->setShape(copy);
    pool->popFront();
    m_shapesInUse.push_back({copy, stim});
    return true;
}

bool StimsManager::isQueued(const EventStim* stim) const {
    for (const EventStim* queued : m_sendQueue)
        if (queued == stim)
            return true;
    return false;
}

bool StimsManager::isManaged(const EventStim* stim) const {
    if (isQueued(stim))
        return true;
    // The update's stims: processed (and recycled), being processed, or
    // waiting their turn.
    for (const EventStim* processing : m_processing)
        if (processing == stim)
            return true;
    auto it = m_recycled.find(stim->GetObjectClassCRC());
    if (it != m_recycled.end())
        for (u32 i = 0; i < it->second.size(); ++i)
            if (it->second.at(i) == stim)
                return true;
    return false;
}

void StimsManager::sendStim(EventStim* stim) {
    // A stim the manager already holds would be recycled twice and handed
    // out to two senders.
    if (!stim || isManaged(stim))
        return;
    m_sendQueue.push_back(stim);
}

void StimsManager::update(f32) {
    // Stims sent from here on (a receiver reacting) wait for the next update.
    m_processing.swap(m_sendQueue);
    m_sendQueue.clear();
    for (EventStim* stim : m_processing) {
        m_handled.clear();
        processStim(stim, m_handled);
        recycleStim(stim);
    }
    m_processing.clear();
    restorePools();
}

void StimsManager::processStim(EventStim* stim, HandledList& handled) {
    const ObjectRef sender = stim->getSender();
    if (!sender.getObject())
        return;
    const PhysShape* shape = stim->getShape();
    if (!shape) {
        // A caller's error: requested without a shape and sent anyway.
        ++m_shapelessDrops;
        std::fprintf(stderr, "Stim 0x%08X sent without a shape: dropped\n", stim->GetObjectClassCRC());
        return;
    }
    PhysWorld* world = PhysWorld::instance();
    if (!world)
        return;

    PhysContactsContainer found;
    world->collidePhantoms(stim->getPrevPos(), stim->getPos(), stim->getAngle(), shape, stim->getDepth(), SweepFilter,
                           found);
    PhysContactsContainer kept;
    for (const SCollidableContact& contact : found)
        if (!stimsIsUnhittable(contact))
            kept.push_back(contact);

    for (u32 i = 0; i < kept.size(); ++i) {
        const SCollidableContact& contact = kept[i];
        // A stim never reaches its sender through the sender's own phantoms.
        if (contact.m_owner == sender)
            continue;
        Actor* receiver = stimsReceiverOf(contact.m_owner);
        if (!receiver)
            continue;
        bool served = false;
        for (const ObjectRef& ref : handled)
            if (ref == contact.m_collidable) {
                served = true;
                break;
            }
        if (served)
            continue;
        handled.push_back(contact.m_collidable);

        stim->clearContacts();
        stim->addContact(contact);
        stim->setPhantom(contact.m_collidable);
        // The receiver's later contacts, those it owns directly.
        for (u32 j = i + 1; j < kept.size(); ++j)
            if (DynamicCast<Actor>(kept[j].m_owner.getObject()) == receiver)
                stim->addContact(kept[j]);

        const ObjectRef receiverRef = receiver->getRef();
        receiver->onEvent(stim);

        if (Actor* senderActor = DynamicCast<Actor>(sender.getObject())) {
            EventStimNotify notify;
            notify.setSender(receiverRef);
            notify.setContact(contact);
            senderActor->onEvent(&notify);
        }
        if (stim->getStopProcessing())
            break;
    }
}

StimsManager::StimQueue* StimsManager::findRecycled(u32 classCRC) {
    auto it = m_recycled.find(classCRC);
    return it == m_recycled.end() ? nullptr : &it->second;
}

void StimsManager::recycleStim(EventStim* stim) {
    stim->setShape(nullptr);
    m_recycled[stim->GetObjectClassCRC()].pushBack(stim);
}

u32 StimsManager::getRecycledCount(u32 classCRC) const {
    auto it = m_recycled.find(classCRC);
    return it == m_recycled.end() ? 0u : it->second.size();
}

void StimsManager::restorePools() {
    // A stim sent during the update keeps its shape until it is processed:
    // another request must not be handed the same shape meanwhile.
    u32 keep = 0;
    for (u32 i = 0; i < m_shapesInUse.size(); ++i) {
        const ShapeInUse used = m_shapesInUse[i];
        if (isQueued(used.m_stim)) {
            m_shapesInUse[keep++] = used;
            continue;
        }
        if (ShapePool* pool = getShapePoolForShape(used.m_shape))
            pool->pushBack(used.m_shape);
    }
    m_shapesInUse.resize(keep);
}

} // namespace ZOK
