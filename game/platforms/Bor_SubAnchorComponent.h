#pragma once
// Named points of an actor, its sub-anchors, at offsets from where the
// actor was placed: other components aim at them or attach to them by name
// (a door's stone slots, the spot a trap sticks to, the points creatures
// float or swim to).
//
// Template record: the declared anchors, each its name, default offset,
// editing colour and the box (min, max) its x and y may move in, all zero
// for none. Instance record, in the data and edit passes only (not in
// checkpoints): the level's overrides, each a name and an offset. At load
// the instance array is rebuilt in template order: an override takes the
// place of its anchor's default, is pulled onto the box edge when the box
// is ordered (an inverted box clamps nothing; z is never clamped), and
// names the template does not declare are dropped, so the resolved array
// never holds more anchors than the template declares. The anchors keep to
// the actor's placed position: moving the actor later does not move them.
// The component neither updates nor draws. Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Actor;

// One declared anchor: name, default offset, colour, bounds.
class Bor_SubAnchor_Template {
public:
    // Stream bytes of one anchor: name 4, offset 12, colour 16, bounds 16.
    static constexpr u32 StreamBytes = 48;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // Bounds that clamp: not all zero, and ordered on both axes.
    bool hasBounds() const;

    StringID m_name;
    Vec3d m_offset;
    Color m_color; // for editing tools only
    AABB m_bounds; // limits of the offset's x and y; all zero = none
};

// One anchor of a placed actor; only the name and the offset are stored.
class Bor_SubAnchor {
public:
    // Stream bytes of one anchor: name 4, offset 12.
    static constexpr u32 StreamBytes = 16;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_name;
    Vec3d m_offset;
    Actor* m_actor = nullptr;                           // the owner, set at load
    const Bor_SubAnchor_Template* m_template = nullptr; // its declaration, set at load
};

namespace SerializerDetail {
// Counted arrays of anchors are checked against the bytes left before any
// storage is made for them.
template <>
struct MinBytes<Bor_SubAnchor_Template> {
    static constexpr u32 value = Bor_SubAnchor_Template::StreamBytes;
};
template <>
struct MinBytes<Bor_SubAnchor> {
    static constexpr u32 value = Bor_SubAnchor::StreamBytes;
};
} // namespace SerializerDetail

class Bor_SubAnchorComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SubAnchorComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SubAnchorComponent_Template, MemoryId::mId_Factory)

public:
    typedef Vector<Bor_SubAnchor_Template, MemoryId::mId_Vector> AnchorList;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    const AnchorList& getAnchors() const { return m_anchors; }
    AnchorList& getAnchors() { return m_anchors; }

private:
    AnchorList m_anchors;
};

class Bor_SubAnchorComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SubAnchorComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SubAnchorComponent, MemoryId::mId_Factory)

public:
    typedef Vector<Bor_SubAnchor, MemoryId::mId_Vector> AnchorList;

    Bor_SubAnchorComponent() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;

    // The first anchor of that name, or null.
    const Bor_SubAnchor* get(const StringID& name) const;
    // The actor's placed world position plus the anchor's offset (neither
    // turned nor scaled); (0, 0, 0) when no anchor has that name.
    Vec3d getPos(const StringID& name) const;

    const AnchorList& getAnchors() const { return m_anchors; }
    // The level's override of an anchor (writers and tests).
    void addOverride(const StringID& name, const Vec3d& offset);

private:
    const Bor_SubAnchorComponent_Template* getAnchorTemplate() const {
        return static_cast<const Bor_SubAnchorComponent_Template*>(m_template);
    }

    AnchorList m_anchors;
    Vec3d m_placedPos; // the actor's world position at load
};

} // namespace ZOK
