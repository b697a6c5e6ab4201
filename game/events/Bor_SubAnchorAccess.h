#pragma once
// How a kind outside the platforms reads its actor's named sub-anchors
// (Bor_SubAnchorComponent): the component is a platform kind, which another
// kind folder may not include, so the registration tables install this call
// with the component's factory row. Until installed, no actor has anchors.
//
// Main thread only.
namespace ZOK {

class Actor;
class StringID;
class Vec3d;

struct Bor_SubAnchorAccess {
    // False when the actor has no sub-anchor component; else the anchor's
    // position (Bor_SubAnchorComponent::getPos) in out.
    bool (*getPos)(const Actor* actor, const StringID& name, Vec3d& out);

    // The installed getPos; false (out untouched) until installed.
    static bool getPosOf(const Actor* actor, const StringID& name, Vec3d& out);

    // Null removes it.
    static void install(const Bor_SubAnchorAccess* access);
    // Null until installed.
    static const Bor_SubAnchorAccess* get();
};

} // namespace ZOK
