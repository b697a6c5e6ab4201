/*
 * Packs a clock reading, a user id and a counter into 64-bit object ids. generateObjectId calls
 * the installed time function, passes the result to the stateless makeObjectId and advances the
 * counter, all under one lock. Without a time function it returns the invalid id.
 */
#include "core/id/ObjectIdServer.h"

#include "core/TemplateSingleton.h"
#include "core/system/Time.h"
#include "core/thread/Synchronize.h"

namespace ZOK {

ObjectIdServer::ObjectIdServer() : m_userId(0), m_counter(0), m_timeFunction(nullptr) {
    TemplateSingleton<ObjectIdServer>::setInstance(this);
    Synchronize::createCriticalSection(&m_lock);
}

ObjectIdServer::~ObjectIdServer() {
    Synchronize::destroyCriticalSection(&m_lock);
    TemplateSingleton<ObjectIdServer>::clearInstance(this);
}

void ObjectIdServer::setTimeFunction(TimeFunction f) {
    csAutoLock lock(&m_lock);
    m_timeFunction = f;
}

ObjectId ObjectIdServer::makeObjectId(u32 userId, Time const& time, u32 counter) {
    i32 yearOffset = i32(time.getYear()) - 2010;
    if (yearOffset < 0)
        yearOffset = 0;
    else if (yearOffset > 15)
        yearOffset = 15;

    // Bits 31-22 of the high word stay 0; the fields below overwrite the
    // initial ones of the low bits.
    u32 high = ((userId & 0xFFFu) << 10) | 0x3FFu;
    // User id 1, year 2012 and month value 5 give 0x400 | 0x80 | 5 = 0x485.
    high = (high & ~0x3FFu) | (u32(yearOffset) << 6) | (time.getMonth() & 0x3Fu);

    const u32 low = ((time.getDay() & 0x7u) << 29) | ((time.getHour() & 0x1Fu) << 24) |
                    ((time.getMinute() & 0x3Fu) << 18) | ((time.getSecond() & 0x3Fu) << 12) | (counter & 0xFFFu);
    // Never the invalid id, since the top ten bits of high are 0.
    return ObjectId(high, low);
}

ObjectId ObjectIdServer::generateObjectId() {
    csAutoLock lock(&m_lock);
    if (!m_timeFunction)
        return ObjectId();
    Time now;
    m_timeFunction(now);
    const ObjectId id = makeObjectId(m_userId, now, m_counter);
    // Keeps ids made within the same second apart, up to 4096 of them.
    m_counter = (m_counter + 1) & 0xFFFu;
    return id;
}

} // namespace ZOK
