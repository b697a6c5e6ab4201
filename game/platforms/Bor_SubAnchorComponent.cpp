/*
 * Resolves a level's named offsets against the anchors an actor's template declares, and answers
 * where such a point lies. Before loading, the instance array holds the overrides as read or
 * added; onActorLoaded replaces it with one entry per declared anchor, and lookups by name then
 * search that. The placed position is taken in the same step, so positions are meaningful only
 * after it.
 */
#include "game/platforms/Bor_SubAnchorComponent.h"

#include "engine/actors/Actor.h"

namespace ZOK {

void Bor_SubAnchor_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // Order and sizes must agree with StreamBytes (4 + 12 + 16 + 16 = 48), by which an array's
    // count is checked before storage is made.
    serializer->Serialize(nullptr, m_name);
    serializer->Serialize(nullptr, m_offset);
    serializer->Serialize(nullptr, m_color);
    m_bounds.Serialize(serializer, flags);
}

bool Bor_SubAnchor_Template::hasBounds() const {
    const bool zero = m_bounds.m_min == Vec2d() && m_bounds.m_max == Vec2d();
    return !zero && m_bounds.isValid();
}

void Bor_SubAnchor::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_name);
    serializer->Serialize(nullptr, m_offset);
}

void Bor_SubAnchorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_anchors, flags);
}

ActorComponent* Bor_SubAnchorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SubAnchorComponent();
}

u32 Bor_SubAnchorComponent_Template::getComponentClassCRC() const {
    return Bor_SubAnchorComponent::GetClassCRCStatic();
}

void Bor_SubAnchorComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (flags & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_anchors, flags);
}

// Has its effect only before onActorLoaded: afterwards the entry is appended behind the resolved
// ones, where get finds the declared anchor of that name first.
void Bor_SubAnchorComponent::addOverride(const StringID& name, const Vec3d& offset) {
    Bor_SubAnchor anchor;
    anchor.m_name = name;
    anchor.m_offset = offset;
    m_anchors.push_back(anchor);
}

void Bor_SubAnchorComponent::onActorLoaded(Pickable::HotReloadType) {
    m_placedPos = m_actor ? m_actor->getWorldInitialPos() : Vec3d();
    const Bor_SubAnchorComponent_Template* tpl = getAnchorTemplate();
    AnchorList resolved;
    if (tpl) {
        resolved.reserve(tpl->getAnchors().size());
        for (const Bor_SubAnchor_Template& declared : tpl->getAnchors()) {
            Bor_SubAnchor anchor;
            anchor.m_name = declared.m_name;
            anchor.m_offset = declared.m_offset;
            // get still searches the raw overrides here, as the resolved anchors are gathered in a
            // separate list and swapped in at the end. The first override of a name wins.
            if (const Bor_SubAnchor* given = get(declared.m_name))
                anchor.m_offset = given->m_offset;
            if (declared.hasBounds()) {
                const AABB& box = declared.m_bounds;
                // With a box from 0 to 2 in x, an offset of 3 becomes 2 and one of -1 becomes 0.
                anchor.m_offset.x = anchor.m_offset.x < box.m_min.x   ? box.m_min.x
                                    : box.m_max.x < anchor.m_offset.x ? box.m_max.x
                                                                      : anchor.m_offset.x;
                anchor.m_offset.y = anchor.m_offset.y < box.m_min.y   ? box.m_min.y
                                    : box.m_max.y < anchor.m_offset.y ? box.m_max.y
                                                                      : anchor.m_offset.y;
            }
            anchor.m_actor = m_actor;
            // Points into the template's own array, so that array must not be resized while the
            // component uses it.
            anchor.m_template = &declared;
            resolved.push_back(anchor);
        }
    }
    m_anchors.swap(resolved);
}

const Bor_SubAnchor* Bor_SubAnchorComponent::get(const StringID& name) const {
    for (const Bor_SubAnchor& anchor : m_anchors)
        if (anchor.m_name == name)
            return &anchor;
    return nullptr;
}

Vec3d Bor_SubAnchorComponent::getPos(const StringID& name) const {
    const Bor_SubAnchor* anchor = get(name);
    if (!anchor)
        return Vec3d();
    return Vec3d(m_placedPos.x + anchor->m_offset.x, m_placedPos.y + anchor->m_offset.y,
                 m_placedPos.z + anchor->m_offset.z);
}

} // namespace ZOK
