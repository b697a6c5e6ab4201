#pragma once
// How a kind outside the doors reaches its actor's child launcher
// (Bor_ChildLaunchComponent): the launcher is a door kind, which another
// kind folder may not include, so the registration tables, which see every
// kind, install these calls with the launcher's factory row. A dispenser
// whose goods are its launcher's children hands out nothing until they are
// installed; a note bird without them leaves its launcher's hint alone.
//
// Main thread only.
namespace ZOK {

class Actor;
class ActorComponent;

struct Bor_ChildLaunchAccess {
    // The actor's child launcher, or null.
    ActorComponent* (*find)(Actor* actor);
    // True while a child remains to be launched.
    bool (*canLaunch)(ActorComponent* launcher);
    // The next child (or the rest of a group launched together).
    void (*launch)(ActorComponent* launcher);
    // Every child left.
    void (*launchAll)(ActorComponent* launcher);
    // No hint effect while suppressed (a note bird flying in or out).
    void (*setHintSuppressed)(ActorComponent* launcher, bool suppressed);

    // Null removes them.
    static void install(const Bor_ChildLaunchAccess* access);
    // Null until installed.
    static const Bor_ChildLaunchAccess* get();
};

} // namespace ZOK
