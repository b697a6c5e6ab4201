// The snake's one collision outline and its hits. Every frame the outline
// is rebuilt as one closed polyline: down one side of the body from the
// head to the tail, back up the other side, closed on the first point. Each
// live part records which outline indices are its own, so that a hit on an
// edge names the part that owns it; the template's hit mode then decides
// which part takes the damage.
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysTypes.h"
#include "engine/physics/PolyLine.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

namespace {

// The index the next range starts at: the last point, or 0 when empty.
u32 outlineLastIndex(const PolyLine& polyline) { return polyline.getPosCount() ? polyline.getPosCount() - 1 : 0u; }

// Appends the named polyline of an animation's current frame; its count.
u32 outlineAppendAnimPolyline(PolyLine& polyline, const AnimLightComponent* anim, const StringID& name, bool& found) {
    // found stays true for a polyline that exists but has no points; callers update their index
    // ranges on found, not on the count.
    found = false;
    if (!anim || !name.isValid())
        return 0;
    u32 count = 0;
    const Vec2d* points = anim->getCurrentPolylinePointBuffer(name, &count);
    if (!points)
        return 0;
    found = true;
    for (u32 i = 0; i < count; ++i)
        polyline.addPoint(points[i], -1);
    return count;
}

// Repeats the first point at the end, so the last edge runs back to the start of the ring. The
// explicit Vec2d copy keeps addPoint from being handed a reference into the list it grows.
void outlineClose(ProceduralPolyline& outline, PolyLine& polyline, f32 dt) {
    if (polyline.getPosCount())
        polyline.addPoint(Vec2d(polyline.getPosAt(0)), -1);
    polyline.setNeedRecompute();
    outline.activate();
    outline.update(dt);
}

} // namespace

void Bor_SnakeAIComponent::updatePolyline(f32 dt) {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    if (!tpl || !tpl->m_usePolyline)
        return;
    if (m_renderKind == BodyPartRender_Actor)
        updatePolyline_actor(dt);
    else if (m_renderKind == BodyPartRender_Sprite)
        updatePolyline_sprite(dt);
}

void Bor_SnakeAIComponent::updatePolyline_actor(f32 dt) {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    PolyLine* polyline = m_polyline.getPolyline();
    if (!polyline || !tpl)
        return;
    polyline->getPointList().clear();
    bool found = false;
    // The head's points go in first, from index 0. Edge i joins points i and i + 1, so a head of 5
    // points sets m_headPolylineEnd to 4 and owns edges 0 to 3, hence the strict e <
    // m_headPolylineEnd in processHitStim. If the polyline is not found, the old end stays.
    const u32 headCount = outlineAppendAnimPolyline(*polyline, m_headAnim, tpl->m_headPolyline, found);
    if (found)
        m_headPolylineEnd = headCount ? headCount - 1 : 0;

    const u32 n = m_liveParts.size();
    bool lastHasForward = false;
    for (u32 i = 0; i < n; ++i) {
        BodyPart* part = DynamicCast<BodyPart>(m_liveParts[i]);
        const BodyPart_Template* partTpl = part ? part->getPartTemplate() : nullptr;
        if (!partTpl)
            continue;
        // A range starts on the last point already present, so it includes the edge joining this
        // part to what came before. After head points 0 to 4, a part with 3 points adds 5 to 7 and
        // gets the range 4 to 6; the next part starts at 7.
        const u32 start = outlineLastIndex(*polyline);
        const u32 count = outlineAppendAnimPolyline(*polyline, part->m_actorRenderer.getAnimComponent(),
                                                    partTpl->m_actorRenderer.m_forwardPolyline, found);
        if (!found)
            continue;
        part->m_forwardStart = start;
        part->m_forwardEnd = start + (count ? count - 1 : 0);
        if (i == n - 1)
            lastHasForward = true;
    }
    // The second side must run from tail to head: in the first pass's order the outline would jump
    // from the tail back to the head.
    for (u32 i = n; i-- > 0;) {
        BodyPart* part = DynamicCast<BodyPart>(m_liveParts[i]);
        const BodyPart_Template* partTpl = part ? part->getPartTemplate() : nullptr;
        if (!partTpl)
            continue;
        const AnimLightComponent* anim = part->m_actorRenderer.getAnimComponent();
        u32 count = 0;
        if (!anim || !partTpl->m_actorRenderer.m_backPolyline.isValid() ||
            !anim->getCurrentPolylinePointBuffer(partTpl->m_actorRenderer.m_backPolyline, &count))
            continue;
        // The tail's back range also covers the edge across the tail's end. With last index 7 and
        // 3 back points it is 7 to 10; the next part inward, with 3 points, gets 11 to 13. The
        // final edge of a range leads on to the following part or the closing point.
        if (i == n - 1) {
            part->m_backStart = outlineLastIndex(*polyline);
            part->m_backEnd = part->m_backStart + count;
            // A tail without a forward polyline uses its back range for both sides. processHitStim
            // tests the forward range first, so such a hit counts with otherSide 0.
            if (!lastHasForward) {
                part->m_forwardStart = part->m_backStart;
                part->m_forwardEnd = part->m_backEnd;
            }
        } else {
            part->m_backStart = outlineLastIndex(*polyline) + 1;
            part->m_backEnd = part->m_backStart + (count ? count - 1 : 0);
        }
        // Appended after the ranges are set, because they are worked out from the last index
        // before these points.
        outlineAppendAnimPolyline(*polyline, anim, partTpl->m_actorRenderer.m_backPolyline, found);
    }
    outlineClose(m_polyline, *polyline, dt);
}

void Bor_SnakeAIComponent::updatePolyline_sprite(f32 dt) {
    PolyLine* polyline = m_polyline.getPolyline();
    if (!polyline)
        return;
    polyline->getPointList().clear();
    const u32 n = m_liveParts.size();
    // Sprite parts add their own points, in the same ring order as the actor outline: one side
    // from head to tail, then the other back.
    for (u32 i = 0; i < n; ++i)
        m_liveParts[i]->addPolylinePoints_sprite(*polyline);
    for (u32 i = n; i-- > 0;)
        m_liveParts[i]->addOtherPolylinePoints_sprite(*polyline);
    outlineClose(m_polyline, *polyline, dt);
}

u32 Bor_SnakeAIComponent::getStimEdgeIndex(const HitStim* stim) const {
    if (!stim)
        return PhysNoEdge;
    const PolyLine* polyline = m_polyline.getPolyline();
    // If own is invalid, no contact matches and the first one decides. A stim without contacts
    // gives PhysNoEdge, which processHitStim takes as no part struck.
    const ObjectRef own = polyline ? polyline->getRef() : ObjectRef();
    // The contact on the body outline; else the first contact's edge.
    for (u32 i = 0; i < stim->getContactCount(); ++i) {
        const SCollidableContact& contact = stim->getContact(i);
        if (own.isValid() && (contact.m_collidable == own || contact.m_owner == own))
            return contact.m_edgeIndex;
    }
    return stim->getContactCount() ? stim->getContact(0).m_edgeIndex : PhysNoEdge;
}

void Bor_SnakeAIComponent::processHitStim(HitStim* stim) {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    if (!stim || !tpl || !m_actor || stim->getSender() == m_actor->getRef())
        return;
    bool handled = false;
    // n is the count before any hit. A hit can destroy a part, so the loop below reads the size
    // afresh and processBodyPartHitStim checks its index.
    const u32 n = m_liveParts.size();
    if (tpl->m_hitAllParts)
        for (u32 i = 0; i < m_liveParts.size(); ++i)
            if (BodyPart* part = DynamicCast<BodyPart>(m_liveParts[i]))
                if (part->processHitStim(stim))
                    handled = true;

    if (tpl->m_hitMode != SnakeHit_None) {
        const u32 e = getStimEdgeIndex(stim);
        i32 struck = -1;
        int otherSide = 0;
        bool headHit = false;
        bool tailHit = false;
        if (e != PhysNoEdge) {
            // A hit on the head's edges leaves struck at -1, so the modes below ignore it unless
            // m_firstPartIsHead turns it into a hit on part 0.
            if (e < m_headPolylineEnd) {
                headHit = true;
            } else {
                for (u32 i = 0; i < m_liveParts.size() && struck < 0; ++i) {
                    const BodyPart* part = DynamicCast<BodyPart>(m_liveParts[i]);
                    if (!part)
                        continue;
                    if (part->m_forwardStart <= e && e <= part->m_forwardEnd) {
                        struck = i32(i);
                    } else if (part->m_backStart <= e && e <= part->m_backEnd) {
                        struck = i32(i);
                        otherSide = 1;
                    }
                }
            }
        }
        if (struck >= 0) {
            if (tpl->m_firstPartIsHead && struck == 0)
                headHit = true;
            else if (u32(struck) + 1 == n)
                tailHit = true;
        }
        if (tpl->m_firstPartIsHead && headHit && n > 0)
            struck = 0;

        if (struck >= 0) {
            auto hit = [&](u32 k) {
                if (processBodyPartHitStim(stim, k, otherSide))
                    handled = true;
            };
            switch (tpl->m_hitMode) {
            case SnakeHit_BeforeTail:
                if (n >= 2)
                    hit(n - 2);
                break;
            case SnakeHit_Struck:
                // With 5 parts a head hit goes to part 1, a tail hit to part 3, and a hit on part
                // 2 stays there. With 2 or fewer there is no part between the ends, so the struck
                // one takes it.
                if (headHit && n > 2)
                    hit(1);
                else if (tailHit && n > 2)
                    hit(n - 2);
                else
                    hit(u32(struck));
                // With just the head part and one other, the last part is hit as well. The size is
                // read again because the hit above may have removed a part, and the empty check
                // keeps size() - 1 from wrapping.
                if (tpl->m_firstPartIsHead && n == 2 && !m_liveParts.empty())
                    hit(m_liveParts.size() - 1);
                break;
            case SnakeHit_TailOnly:
                if (n > 0 && u32(struck) == n - 1)
                    hit(u32(struck));
                break;
            default:
                break;
            }
        }
    }

    if (!handled)
        return;
    if (m_fxController) {
        const u32 handle =
            m_fxController->playFeedback(stim->getSender(), stim->getActionFromHit(), m_actor->getRef(), StringID());
        m_fxController->setFXPos(handle, stim->getFxPos());
    }
    if (Actor* sender = AIUtils::getActor(stim->getSender())) {
        EventHitSuccessful success;
        success.setSender(m_actor->getRef());
        sender->onEvent(&success);
    }
    m_lastHitter = stim->getInstigator().isValid() ? stim->getInstigator() : stim->getSender();
}

bool Bor_SnakeAIComponent::processBodyPartHitStim(HitStim* stim, u32 index, int otherSide) {
    if (!stim || index >= m_liveParts.size())
        return false;
    BodyPart* part = DynamicCast<BodyPart>(m_liveParts[index]);
    if (!part)
        return false;
    const bool taken = part->receiveHit(stim, otherSide);
    // The answer is already held in taken, so part is not touched again after destroyBodyPart.
    if (taken) {
        ++m_partHits;
        if (part->m_destroyRequested)
            destroyBodyPart(part, index);
    }
    return taken;
}

} // namespace ZOK
