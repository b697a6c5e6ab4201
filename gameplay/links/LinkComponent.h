#pragma once
// Links: an actor's LinkComponent names other objects of the level as its
// children, each by an ObjectPath (relative to the owner, or absolute) with
// an optional list of tags. Triggers, relays, spawners and scripted objects
// send their events to the children through it and read per-link
// parameters from the tags. Paths are resolved again at every use, so a
// child destroyed and made again under the same path is found again; the
// link manager indexes the links that resolved when the owner was loaded.
//
// Instance record: the children (any of the flags 0xC3), then, when reading
// scene data (0x40), the legacy child identifiers and paths of older data,
// which loading converts into children.
#include "core/container/Vector.h"
#include "core/id/ObjectId.h"
#include "core/id/ObjectPath.h"
#include "core/id/StringID.h"
#include "core/string/String8.h"
#include "engine/actors/ActorBind.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Event;

// One tag of one link: the hashed name and the value as text, interpreted
// by the reader.
struct TagValue {
    StringID m_tag;
    String8 m_value;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
};

typedef Vector<TagValue, MemoryId::mId_Vector> TagValueList;

// One link.
class ChildEntry {
public:
    ChildEntry() {}
    explicit ChildEntry(const ObjectPath& path) : m_path(path) {}

    const ObjectPath& getPath() const { return m_path; }
    void setPath(const ObjectPath& path) { m_path = path; }
    const TagValueList& getTags() const { return m_tags; }
    TagValueList& getTags() { return m_tags; }
    void addTag(const StringID& tag, const String8& value) { m_tags.push_back({tag, value}); }
    bool hasTags() const { return !m_tags.empty(); }

    // Whether a tag of that name exists, whatever its value.
    bool hasTag(const StringID& tag) const;
    // The first tag of that name, converted: 1 with out written, 0 (out
    // untouched) when the tag is absent or, for a bool, reads neither
    // "true" nor "false" in any case. Defined for f32, i32, bool and
    // StringID.
    template <class T>
    u32 getTagValue(const StringID& tag, T& out) const;

    // Path, then the tags (a count then each tag), each count checked
    // against the bytes left before the list grows.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

private:
    const TagValue* findTag(const StringID& tag) const;

    ObjectPath m_path;
    TagValueList m_tags; // in data order
};

typedef Vector<ChildEntry, MemoryId::mId_Vector> ChildEntryList;

template <>
u32 ChildEntry::getTagValue<f32>(const StringID& tag, f32& out) const;
template <>
u32 ChildEntry::getTagValue<i32>(const StringID& tag, i32& out) const;
template <>
u32 ChildEntry::getTagValue<bool>(const StringID& tag, bool& out) const;
template <>
u32 ChildEntry::getTagValue<StringID>(const StringID& tag, StringID& out) const;

class LinkComponent : public ActorComponent, public ActorLinkedChildren {
    ZOK_DECLARE_CLASS_CRC(LinkComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(LinkComponent, MemoryId::mId_Factory)

public:
    LinkComponent() {}
    // clearLinks.
    ~LinkComponent() override;

    // The record; after a read of scene data (0x40) the legacy path list
    // becomes the children.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // With destroy set (the actor leaves the scene to be destroyed),
    // clearLinks; an actor only leaving keeps its links.
    void onActorRemovedFromScene(Scene* scene, int destroy) override;
    // Legacy identifiers converted, then registerLinks.
    void onActorLoaded(Pickable::HotReloadType type) override;
    bool isActorDestructionValidated() override { return true; }
    void validate(int& valid) override { valid = 1; }

    // Appends an untagged entry unless one with an equal path exists; when
    // the path resolves, registers the link (registerLink non-zero, and a
    // link manager exists) and tells the owner with EventOnLink (linked 1).
    void addChild(const ObjectPath& path, int registerLink);
    // One path resolved: absolute paths through the absolute lookup, the
    // others relative to the owner. Null when nothing resolves.
    Pickable* getChildObject(const ObjectPath& path) const;
    // The event to every child resolved relative to the owner (so never to
    // one named by an absolute path); with skipTagged non-zero, entries
    // with any tag are left out. Receivers may add or clear links: the
    // entries present at the start are walked by index while they last.
    void sendEventToChildren(Event* event, int skipTagged);
    // The event to every child whose entry has the tag, resolved absolute or
    // relative.
    void sendEventToChildren(Event* event, const StringID& tag);
    // Drops the links: with a link manager, unregisters them, empties the
    // children and tells the owner of each child that still resolves
    // (EventOnLink, linked 0). Without an owner only the list is emptied;
    // without a link manager nothing happens.
    void clearLinks();
    // The owner's links with the link manager replaced by those of the
    // entries that resolve now (nothing without a link manager).
    void registerLinks();

    // The children's paths, as engine code walks an actor's links.
    u32 getLinkedChildCount() const override { return u32(m_children.size()); }
    const ObjectPath& getLinkedChildPath(u32 index) const override { return m_children[index].getPath(); }
    // Installs the lookup with the actors (done when the component class is
    // registered).
    static void installLinkedChildrenLookup();

    const ChildEntryList& getChildren() const { return m_children; }
    ChildEntryList& getChildren() { return m_children; }
    const Vector<ObjectPath>& getLegacyChildPaths() const { return m_legacyPaths; }
    const Vector<ObjectId>& getLegacyChildIds() const { return m_legacyIds; }

private:
    // Legacy paths into untagged children (the list replaced), then emptied.
    void convertFromPathList();
    // Legacy identifiers into untagged children by the relative path to each
    // actor still found in the owner's scene, then emptied; the result
    // becomes the actor's reset data.
    void convertFromOldFormat();
    void sendOnLink(ObjectRef child, int linked);

    ChildEntryList m_children;
    Vector<ObjectPath> m_legacyPaths;
    Vector<ObjectId> m_legacyIds;
};

class LinkComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(LinkComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(LinkComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return LinkComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
