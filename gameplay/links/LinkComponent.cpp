/*
 * Stores an actor's links to other objects as paths with optional tags, and mirrors the resolvable
 * ones in the LinkManager. Serialization fills the child list, older path lists are converted
 * right after a data read, and older id lists wait until the actor is loaded, when their targets
 * can be looked up. Loading then registers the links, and destruction clears them again. The list
 * is the lasting record: a child that cannot be resolved stays in it but gets no manager link.
 * Events go to children through the same paths, resolved at each delivery.
 */
#include "gameplay/links/LinkComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "gameplay/links/LinkManager.h"

namespace ZOK {

namespace {
const ActorLinkedChildren* linkComponentChildren(const ActorComponent* component) {
    // The cast is not checked at run time, so this function must only be given a LinkComponent. It
    // is installed under that class's CRC for this reason.
    return static_cast<const LinkComponent*>(component);
}
} // namespace

void LinkComponent::installLinkedChildrenLookup() {
    Actor::setLinkedChildrenLookup(LinkComponent::GetClassCRCStatic(), &linkComponentChildren);
}

// Ties the declared CRC to the hash of the class name, the key under which the children lookup is
// installed.
static_assert(LinkComponent::GetClassCRCStatic() == ClassCRC::hash("LinkComponent"), "class CRC of LinkComponent");

namespace {

// Least bytes of one entry (a path and a tag count) and of one tag (an id
// and a text length).
constexpr u32 LinkEntryMinBytes = 8;
constexpr u32 LinkTagMinBytes = 8;

// A counted list of structured elements: the count, then each element as
// an object. Reading checks the count against the bytes left before the
// list grows; a failed read leaves the list empty.
template <class List>
void linkSerializeList(CSerializerObject* s, const char* name, List& list, u32 minBytes, ESerializeFlags flags) {
    if (!s->isReading()) {
        const u32 n = u32(list.size());
        s->WriteArrayCount(name, n);
        for (u32 i = 0; i < n; ++i)
            if (s->OpenObjectGroup(nullptr, i)) {
                list[i].Serialize(s, flags);
                s->CloseObjectGroup();
            }
        return;
    }
    u32 n = 0;
    // When no count can be read the list keeps its contents, unlike a failed read, which empties
    // it.
    if (!s->ReadArrayCount(name, n))
        return;
    // Checked before the resize, so a damaged count cannot cause a huge allocation. If there is
    // room for 10 elements, a count of 11 fails the read.
    if (s->hasFailed() || n > s->getReadRoom(minBytes)) {
        // An earlier failure is not reported again, so its cause is not replaced by BadCount.
        if (!s->hasFailed())
            s->failRead(ReadFailureCause::BadCount, n, 4);
        list.clear();
        return;
    }
    // Clearing before the resize makes every element a fresh one, so no value from the old list
    // survives in a field the read does not fill.
    list.clear();
    list.resize(n);
    for (u32 i = 0; i < n && !s->hasFailed(); ++i)
        if (s->OpenObjectGroup(nullptr, i)) {
            list[i].Serialize(s, flags);
            s->CloseObjectGroup();
        }
    // A failure part way through discards the elements already read too, so callers never see a
    // partly filled list.
    if (s->hasFailed())
        list.clear();
}

} // namespace

// --- tags ---------------------------------------------------------------------

void TagValue::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_tag);
    serializer->Serialize(nullptr, m_value);
}

const TagValue* ChildEntry::findTag(const StringID& tag) const {
    // With duplicate tags the first one wins. The returned pointer goes into m_tags and is valid
    // only while that list is unchanged.
    for (const TagValue& t : m_tags)
        if (t.m_tag == tag)
            return &t;
    return nullptr;
}

bool ChildEntry::hasTag(const StringID& tag) const { return findTag(tag) != nullptr; }

namespace {

// Whether the text is the word (ASCII letters, any case).
bool equalsIgnoringCase(const String8& text, const char* word) {
    const char* c = text.cStr();
    if (!c)
        return false;
    // Only the text is folded to lower case, so the word must be given in lower case.
    for (; *c && *word; ++c, ++word) {
        const char a = (*c >= 'A' && *c <= 'Z') ? char(*c - 'A' + 'a') : *c;
        if (a != *word)
            return false;
    }
    // Both must end together: "TRUE" matches "true", while "tru" and "true1" do not.
    return *c == 0 && *word == 0;
}

} // namespace

template <>
u32 ChildEntry::getTagValue<f32>(const StringID& tag, f32& out) const {
    const TagValue* t = findTag(tag);
    // out is left untouched when the tag is missing, so a caller can put a default there
    // beforehand. A return of 1 says that the tag exists, not that its text is a valid number.
    if (!t)
        return 0;
    out = t->m_value.atof32();
    return 1;
}

template <>
u32 ChildEntry::getTagValue<i32>(const StringID& tag, i32& out) const {
    const TagValue* t = findTag(tag);
    if (!t)
        return 0;
    out = t->m_value.atoi32();
    return 1;
}

template <>
u32 ChildEntry::getTagValue<bool>(const StringID& tag, bool& out) const {
    const TagValue* t = findTag(tag);
    if (!t)
        return 0;
    // Compared in place: a value read on each arrival (the bonus spot's
    // cameras) allocates nothing.
    if (equalsIgnoringCase(t->m_value, "true")) {
        out = true;
        return 1;
    }
    if (equalsIgnoringCase(t->m_value, "false")) {
        out = false;
        return 1;
    }
    // Stricter than the number versions: a tag whose text is neither word, such as "1" or "yes",
    // counts as no value and leaves out unchanged.
    return 0;
}

template <>
u32 ChildEntry::getTagValue<StringID>(const StringID& tag, StringID& out) const {
    const TagValue* t = findTag(tag);
    if (!t)
        return 0;
    out = StringID(t->m_value);
    return 1;
}

void ChildEntry::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_path);
    linkSerializeList(serializer, nullptr, m_tags, LinkTagMinBytes, flags);
}

// --- component ------------------------------------------------------------------

LinkComponent::~LinkComponent() { clearLinks(); }

void LinkComponent::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::Serialize(serializer, flags);
    // Comes after the base call because it uses up m_legacyPaths, which a read fills.
    if (flags & ESerializeFlag_DataRead)
        convertFromPathList();
}

void LinkComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (flags & ESerializeFlag_DataOrEdit)
        linkSerializeList(serializer, nullptr, m_children, LinkEntryMinBytes, flags);
    // Older data's lists: filled only by a read, emptied once loaded, so a
    // data write holds their two counts at 0 and reads back as written. No
    // part of the layout.
    if ((flags & ESerializeFlag_Data) && !serializer->hasProperty(SerializerProperty_LayoutSignature)) {
        serializer->Serialize(nullptr, m_legacyIds, flags);
        serializer->Serialize(nullptr, m_legacyPaths, flags);
    }
}

void LinkComponent::convertFromPathList() {
    if (m_legacyPaths.empty())
        return;
    // Old paths replace the current children instead of adding to them. An empty old list returned
    // above, so newer data keeps the children it has just read.
    m_children.clear();
    for (const ObjectPath& path : m_legacyPaths)
        m_children.push_back(ChildEntry(path));
    m_legacyPaths.clear();
}

void LinkComponent::convertFromOldFormat() {
    if (m_legacyIds.empty())
        return;
    const Scene* scene = m_actor ? m_actor->getScene() : nullptr;
    // Ids can only be turned into paths through live actors in the scene, which is why this step
    // waits for onActorLoaded. The results are appended, and an id that finds no actor or gives an
    // empty path is skipped.
    for (const ObjectId& id : m_legacyIds) {
        Actor* target = scene ? WorldManager::getActor(scene, id) : nullptr;
        if (!target)
            continue;
        ObjectPath path;
        SceneObjectPathUtils::getRelativePathFromObject(m_actor, target, path);
        if (!path.getIdText().isEmpty())
            m_children.push_back(ChildEntry(path));
    }
    // The list is emptied even if some ids were skipped, so they are not tried again and a second
    // call returns at once.
    m_legacyIds.clear();
    if (m_actor)
        m_actor->replaceReinitDataByCurrent();
}

void LinkComponent::onActorLoaded(Pickable::HotReloadType) {
    // Conversion goes first so that children gained from old ids are registered as well.
    convertFromOldFormat();
    registerLinks();
}

void LinkComponent::onActorRemovedFromScene(Scene*, int destroy) {
    // An actor that is only taken out of the scene, not destroyed, keeps its links.
    if (destroy)
        clearLinks();
}

Pickable* LinkComponent::getChildObject(const ObjectPath& path) const {
    // An absolute path can be resolved without an owner; a relative one starts from m_actor and
    // gives null without it.
    if (path.isAbsolute())
        return DynamicCast<Pickable>(SceneObjectPathUtils::getObjectFromAbsolutePath(path));
    return m_actor ? SceneObjectPathUtils::getObjectFromRelativePath(m_actor, path) : nullptr;
}

void LinkComponent::sendOnLink(ObjectRef child, int linked) {
    if (!m_actor)
        return;
    EventOnLink onLink;
    onLink.setSender(m_actor->getRef());
    onLink.m_linkedObject = child;
    onLink.m_flag = linked;
    // The event goes to the owning actor, not to the child, which is carried in m_linkedObject.
    // The flag is 1 when a link is made and 0 when it is removed.
    m_actor->onEvent(&onLink);
}

void LinkComponent::addChild(const ObjectPath& path, int registerLink) {
    // A path already in the list is ignored, with no second link and no second event.
    for (const ChildEntry& entry : m_children)
        if (entry.getPath() == path)
            return;
    // The entry is stored before the child is resolved, so a child that does not exist yet stays
    // listed and a later registerLinks can still pick it up.
    m_children.push_back(ChildEntry(path));
    Pickable* child = getChildObject(path);
    if (!child)
        return;
    // Registration needs the manager; the owner is told all the same.
    if (registerLink && m_actor)
        if (LinkManager* links = LinkManager::instance())
            links->addLink(m_actor->getRef(), child->getRef());
    sendOnLink(child->getRef(), 1);
}

void LinkComponent::sendEventToChildren(Event* event, int skipTagged) {
    if (!event || !m_actor)
        return;
    // The count is fixed at the start, so children added by a handler do not receive this event.
    // The second bound covers a list that shrinks: if the first of 3 deliveries leaves one entry,
    // the loop ends at i = 1.
    const u32 count = u32(m_children.size());
    for (u32 i = 0; i < count && i < m_children.size(); ++i) {
        if (skipTagged && m_children[i].hasTags())
            continue;
        // No reference into the list is kept across the delivery.
        Pickable* child = SceneObjectPathUtils::getObjectFromRelativePath(m_actor, m_children[i].getPath());
        if (child)
            child->onEvent(event);
    }
}

void LinkComponent::sendEventToChildren(Event* event, const StringID& tag) {
    if (!event)
        return;
    // Bounded in the same two ways as the version above, as handlers may change the list here too.
    const u32 count = u32(m_children.size());
    for (u32 i = 0; i < count && i < m_children.size(); ++i) {
        if (!m_children[i].hasTag(tag))
            continue;
        if (Pickable* child = getChildObject(m_children[i].getPath()))
            child->onEvent(event);
    }
}

void LinkComponent::clearLinks() {
    // Without an actor there is no owner reference to remove links for and nobody to notify, so
    // only the list is emptied.
    if (!m_actor) {
        m_children.clear();
        return;
    }
    LinkManager* links = LinkManager::instance();
    if (!links)
        return;
    links->removeChildLinks(m_actor->getRef());
    ChildEntryList removed;
    // The list is emptied before any event is sent. A handler therefore finds no children left,
    // and one that calls addChild changes m_children, not the list being walked.
    removed.swap(m_children);
    for (const ChildEntry& entry : removed)
        if (Pickable* child = getChildObject(entry.getPath()))
            sendOnLink(child->getRef(), 0);
}

void LinkComponent::registerLinks() {
    LinkManager* links = LinkManager::instance();
    if (!links || !m_actor)
        return;
    const ObjectRef owner = m_actor->getRef();
    // Old links of this owner are removed first, so calling this again does not pile up
    // duplicates. Unlike addChild, it sends no EventOnLink.
    links->removeChildLinks(owner);
    for (const ChildEntry& entry : m_children)
        if (Pickable* child = getChildObject(entry.getPath()))
            links->addLink(owner, child->getRef());
}

ActorComponent* LinkComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) LinkComponent();
}

} // namespace ZOK
