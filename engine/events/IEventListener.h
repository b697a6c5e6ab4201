#pragma once
// Receiver of events, inherited beside a class's main base. Registered with
// the event manager (global events) or with an actor (its own events).
namespace ZOK {

class Event;

class IEventListener {
public:
    virtual void onEvent(Event* event) = 0;

protected:
    ~IEventListener() = default;
};

} // namespace ZOK
