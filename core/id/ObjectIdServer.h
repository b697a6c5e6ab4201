#pragma once
// Maker of persistent object ids from the date and time, a 12-bit user id and
// a 12-bit counter, so that objects created on different machines and at
// different times do not collide. One instance for the whole run.
#include <sdk/os/OS.h>

#include "core/TemplateSingleton.h"
#include "core/id/ObjectId.h"
#include "core/types.h"

namespace ZOK {

class Time;

class ObjectIdServer : public TemplateSingleton<ObjectIdServer> {
public:
    // Source of the current date: the system adapter's clock, which the
    // application sets once the adapter exists. Null (the default) means no
    // system adapter: ids are invalid.
    typedef void (*TimeFunction)(Time& out);

    // Publishes the instance; user id 0, counter 0.
    ObjectIdServer();
    virtual ~ObjectIdServer();

    void setUserId(u32 id) { m_userId = id & 0xFFFu; }
    u32 getUserId() const { return m_userId; }
    u32 getCounter() const { return m_counter; }

    void setTimeFunction(TimeFunction f);
    TimeFunction getTimeFunction() const { return m_timeFunction; }

    // A new id from the current date, the user id and the counter, which then
    // advances (wrapping from 0xFFF to 0). Any thread. Invalid without a system
    // adapter's clock.
    ObjectId generateObjectId();

    // The id layout. High word: bits 21-10 user id, 9-6 the year minus 2010
    // (held to 0..15), 5-0 the month field. Low word: bits 31-29 the low 3
    // bits of the day, 28-24 hour, 23-18 minute, 17-12 second, 11-0 counter.
    static ObjectId makeObjectId(u32 userId, Time const& time, u32 counter);

private:
    ObjectIdServer(const ObjectIdServer&) = delete;
    ObjectIdServer& operator=(const ObjectIdServer&) = delete;

    u32 m_userId;  // 12 bits used
    u32 m_counter; // 12 bits used; under m_lock
    OSMutex m_lock;
    TimeFunction m_timeFunction;
};

} // namespace ZOK
