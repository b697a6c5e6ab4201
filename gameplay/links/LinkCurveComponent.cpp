/*
 * Draws a curve strip from the owner to the actors its link component names. Loading finds that
 * component, Update grows the owner's box over the children, and Draw resolves the entries afresh
 * each time, so a child that has vanished is simply not collected. Alpha and patch live in a map
 * that Draw fills and prunes, while setAlpha only changes entries already there.
 */
#include "gameplay/links/LinkCurveComponent.h"

#include "core/id/StringID.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void LinkCurveComponent::onActorLoaded(Pickable::HotReloadType type) {
    PatchCurveComponent::onActorLoaded(type);
    m_link = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
}

void LinkCurveComponent::Update(f32 dt) {
    PatchCurveComponent::Update(dt);
    AIUtils::growAABB(m_link);
}

void LinkCurveComponent::setAlpha(const ActorRef& child, f32 alpha) {
    auto it = m_childData.find(child);
    if (it != m_childData.end())
        it->second.m_alpha = alpha;
}

void LinkCurveComponent::Draw() {
    if (!hasTexture() || !m_actor)
        return;
    // 1. The children, in link order.
    Actor* children[MaxDrawnChildren];
    u32 count = 0;
    if (m_link) {
        const StringID hidden(HiddenLinkTag);
        for (const ChildEntry& entry : m_link->getChildren()) {
            if (count == MaxDrawnChildren)
                break;
            Actor* child =
                DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromRelativePath(m_actor, entry.getPath()));
            // Skipped children take no slot: 40 resolvable entries with 10 hidden ones leave 30
            // collected, under the limit of 32.
            if (!child || entry.hasTag(hidden))
                continue;
            children[count++] = child;
        }
    }
    // 2. Data of children no longer collected goes.
    for (auto it = m_childData.begin(); it != m_childData.end();) {
        // A child hidden for one draw loses its entry here, so an alpha set earlier is back to 1
        // when it is shown again.
        bool kept = false;
        for (u32 i = 0; i < count && !kept; ++i)
            kept = it->first == ActorRef(children[i]);
        if (kept)
            ++it;
        else
            it = m_childData.erase(it);
    }
    // 3. One strip per child with an alpha.
    const Vec3d parentPos = getParentAttachPosition();
    const Vec2d parentNormal = getParentAttachNormal();
    for (u32 i = 0; i < count; ++i) {
        // Made before the alpha test, so a fully faded child still has an entry through which
        // setAlpha can bring it back.
        ChildData& data = m_childData[ActorRef(children[i])];
        if (data.m_alpha == 0.f)
            continue;
        const Vec3d childPos = getChildAttachPosition(children[i]);
        const Vec2d childNormal = getChildAttachNormal(children[i], parentPos, childPos);
        drawLink(parentPos, parentNormal, childPos, childNormal, data.m_patch, data.m_alpha);
    }
}

ActorComponent* LinkCurveComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) LinkCurveComponent();
}

} // namespace ZOK
