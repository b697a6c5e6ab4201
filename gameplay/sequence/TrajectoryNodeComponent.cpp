/*
 * Walks a graph of linked actors one segment at a time. Successors come from the link component
 * cached in onActorLoaded, so there are none before that call; predecessors come from the link
 * manager, and the parent's own entry then decides whether the link may be walked backwards. move
 * works on the caller's TrajectoryData: it builds the segment from the nodes stored there, not
 * from this object, and writes distance and progress back.
 */
#include "gameplay/sequence/TrajectoryNodeComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/LinkManager.h"
#include "gameplay/sequence/TrajectorySegment.h"

namespace ZOK {

namespace {

const TrajectoryNodeComponent_Template* nodeTemplate(const TemplateActorComponent* tpl) {
    return DynamicCast<TrajectoryNodeComponent_Template>(tpl);
}

// A missing tag counts as false, so an untagged link belongs to the graph and can be walked both
// ways.
bool tagIsTrue(const ChildEntry& entry, u32 tag) {
    bool value = false;
    return entry.getTagValue(StringID(tag), value) && value;
}

} // namespace

void TrajectoryNodeComponent::onActorLoaded(Pickable::HotReloadType) {
    m_link = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
}

bool TrajectoryNodeComponent::useCurvedEnd() const {
    const TrajectoryNodeComponent_Template* tpl = nodeTemplate(m_template);
    // Without a template of the expected type the answer matches the default of the template
    // field, 1.
    return tpl ? tpl->m_curvedCorner != 0 : true;
}

StringID TrajectoryNodeComponent::getName() const {
    const TrajectoryNodeComponent_Template* tpl = nodeTemplate(m_template);
    return tpl ? tpl->m_name : StringID();
}

void TrajectoryNodeComponent::getChildNodes(NodeList& out, int firstOnly) const {
    if (!m_link)
        return;
    for (const ChildEntry& entry : m_link->getChildren()) {
        if (tagIsTrue(entry, trajectory::TagExcluded))
            continue;
        Pickable* object = m_link->getChildObject(entry.getPath());
        if (!object || object->getObjectType() != BaseObject::eActor)
            continue;
        TrajectoryNodeComponent* node = static_cast<Actor*>(object)->GetComponent<TrajectoryNodeComponent>();
        if (!node)
            continue;
        // firstOnly stops at the first entry that yields a node; entries skipped before it do not
        // count.
        if (!out.push_back(node) || firstOnly)
            return;
    }
}

void TrajectoryNodeComponent::getParentNodes(NodeList& out, int firstOnly) const {
    const LinkManager* links = LinkManager::instance();
    if (!m_actor || !links)
        return;
    const LinkManager::RefArray* parents = links->getParents(m_actor->getRef());
    for (u32 i = 0; parents && i < parents->size(); ++i) {
        BaseObject* object = (*parents)[i].getObject();
        if (!object || object->getObjectType() != BaseObject::eActor)
            continue;
        const Actor* parent = static_cast<const Actor*>(object);
        // The parent's entry that names this node: the one that resolves to
        // it (its cached id once resolved, so no path is built per query).
        if (const LinkComponent* link = parent->GetComponent<LinkComponent>()) {
            const ChildEntry* found = nullptr;
            // If several entries resolve to this actor, the first one decides. A parent with no
            // such entry, or with no link component, is kept. The one-way tag matters only in this
            // direction; getChildNodes does not test it.
            for (const ChildEntry& entry : link->getChildren())
                if (link->getChildObject(entry.getPath()) == m_actor) {
                    found = &entry;
                    break;
                }
            if (found && (tagIsTrue(*found, trajectory::TagExcluded) || tagIsTrue(*found, trajectory::TagOneWay)))
                continue;
        }
        TrajectoryNodeComponent* node = parent->GetComponent<TrajectoryNodeComponent>();
        if (!node)
            continue;
        if (!out.push_back(node) || firstOnly)
            return;
    }
}

// With a total length of 10 and a stored distance of 12, hold clamps the distance to 10 and the
// result is 0 with the end pose. Without hold the distance becomes 0, the progress 1 and the
// result 1, and pos and dir are left as the caller passed them. A distance of exactly 10 is not
// finished yet.
int TrajectoryNodeComponent::move(TrajectoryData& data, const int& hold, Vec3d& pos, Vec3d& dir, int& flipped) const {
    using namespace trajectory;
    const TrajectorySegment segment(data);
    // Taken before the progress is overwritten, so that only the step crossing half way toggles
    // the flip: 0.4 to 0.6 does, 0.6 to 0.8 does not. Finishing sets the progress to 1, so a hop
    // or a long step from below half toggles it too.
    const bool belowHalf = data.m_progress < 0.5f;
    f32 d = data.m_distance;
    int finished = 0;
    const u32 type = segment.m_type.getId();
    if (type == LinkHop) {
        d = 0.f;
        data.m_progress = 1.f;
        finished = 1;
    } else {
        // The switch lives in the travel data, so it also holds on later segments until the
        // opposite turn or a reset.
        if (type == LinkTurnBackwards)
            data.m_reversedFacing = 1;
        else if (type == LinkTurnForwards)
            data.m_reversedFacing = 0;
        const f32 total = segment.m_totalLength;
        if (hold && d > total)
            d = total;
        if (d > total) {
            d = 0.f;
            data.m_progress = 1.f;
            finished = 1;
        } else {
            segment.getPosAt(d, pos);
            segment.getDirAt(d, dir);
            // A segment of no length is at its end.
            data.m_progress = total > 0.f ? d / total : 1.f;
            if (data.m_reversedFacing)
                dir = -dir;
        }
    }
    if (data.m_curToNext.m_midFlip && belowHalf && data.m_progress >= 0.5f)
        flipped = flipped ? 0 : 1;
    data.m_distance = d;
    return finished;
}

// --- template ------------------------------------------------------------------------

void TrajectoryNodeComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_curvedCorner);
    serializer->Serialize(nullptr, m_name);
}

ActorComponent* TrajectoryNodeComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) TrajectoryNodeComponent();
}

} // namespace ZOK
