#pragma once
// A launcher of linked children: once, when it first becomes active (or a
// checkpoint is loaded), it collects the link children that accept
// Bor_EventQueryChildLaunch, in link order (those tagged to be launched
// together go last, as a group), keeps the ones not yet launched disabled,
// and launches them on request: launch() the next one (or, inside the
// group, all that remain), launchAll() every one left. Launching enables
// the child and sends it Bor_EventChildLaunch with the launch point: the
// first point of the launch polyline in the animation's current frame, or
// the launcher's position. A child that is gone or refuses at launch time
// uses up its launch. Bor_EventChildLaunchAll launches all. While children
// remain a hint actor (the hint path's) is kept at the launch point, bound
// to the launcher; once none remain it is destroyed, or sent EventDie. The
// launched count is checkpoint data, so launched children stay launched
// after a reload; a saved count past the list launches nothing.
// The geyser and the bubble-prize bumper, hub and platform derive from it.
//
// Each waiting child's path is resolved once and its reference kept; the
// per-frame hold on the waiting children only checks the reference (and
// resolves the path again when the reference went stale).
//
// Bor_ChildLaunchComponent_Template's fields: disable when empty, launch
// polyline (a StringID), hint path, destroy the hint at once. The
// instance's: the launched count (checkpoint data, flags 4 or 8), show the
// hint (scene data, flags 0xC3).
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class EventOnLink;
class LinkComponent;

class Bor_ChildLaunchComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ChildLaunchComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ChildLaunchComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    i32 m_disableWhenEmpty = 0;
    StringID m_launchPolyline;
    Path m_hintPath;
    i32 m_hintDestroyInstantly = 1;
};

class Bor_ChildLaunchComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ChildLaunchComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ChildLaunchComponent, MemoryId::mId_Factory)

public:
    // The link tag of the children launched together, at the list's end.
    static constexpr u32 LaunchAllTag = 0xD4E08062u;
    static constexpr u32 NoGroup = 0xFFFFFFFFu;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;
    // What a launcher does when its actor is linked: nothing here.
    virtual void onLink(EventOnLink* event) {}
    virtual void collectChildren();

    bool canLaunch() const { return m_launchedCount < u32(m_children.size()); }
    void launch();
    void launchAll();
    // What a launcher's release asks: every child left, or the next one;
    // nothing once all are out.
    void launchAsAsked(bool all);

    u32 getLaunchedCount() const { return m_launchedCount; }
    u32 getChildCount() const { return u32(m_children.size()); }
    u32 getLaunchAllFrom() const { return m_launchAllFrom; }
    // The hint is not wanted while set (the caller's own reasons).
    void setHintSuppressed(bool suppressed) { m_hintSuppressed = suppressed; }
    bool isHintSuppressed() const { return m_hintSuppressed; }
    Actor* getHintActor() const { return m_hintActor.getActor(); }
    // The launch polyline's first point in the current frame (depth the
    // launcher's), else the launcher's position.
    Vec3d getLaunchPos() const;

protected:
    const Bor_ChildLaunchComponent_Template* getLaunchTemplate() const;
    void launchOne();
    Actor* resolveChild(const ObjectPath& path) const;
    // The waiting child at i: its kept reference, else its path resolved
    // again (and kept).
    Actor* waitingChild(u32 i);
    void updateHintFx();

    u32 m_launchedCount = 0;
    i32 m_showHint = 1;
    Vector<ObjectPath, MemoryId::mId_Vector> m_children;
    bool m_collected = false;
    u32 m_launchAllFrom = NoGroup;
    bool m_hintSuppressed = false;
    SpawneeGenerator m_hintSpawner;
    ActorRef m_hintActor;
    LinkComponent* m_linkComponent = nullptr;
    AnimLightComponent* m_animComponent = nullptr;
    // Beside m_children: each child's reference once resolved.
    Vector<ActorRef, MemoryId::mId_Vector> m_childRefs;
};

} // namespace ZOK
