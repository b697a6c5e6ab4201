// The snake's load, frame, parts, drawing, death and events. The path
// following is in Bor_SnakeAIComponent_Path.cpp, the outline and its hits in
// Bor_SnakeAIComponent_Outline.cpp.
#include "game/bosses/Bor_SnakeAIComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializeObjectList.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/EventShow.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/bosses/BodyPartFactory.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"
#include "game/events/Bor_BossEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

namespace {

// Part templates through the body-part template factory.
struct SnakePartTemplatePolicy {
    typedef BodyPartBase_Template Element;
    static constexpr bool keepOnBadCount() { return false; }
    // Builds the part class named by the CRC found in the data; the serializer itself is not
    // needed for that. Elements made here end up owned by the template's m_parts.
    Element* create(CSerializerObject*, u32 crc) {
        return BodyPartFactory_Template::get().CreateObject<BodyPartBase_Template>(crc);
    }
    void destroy(Element* e) { delete e; }
};

} // namespace

// --- template ------------------------------------------------------------------

Bor_SnakeAIComponent_Template::~Bor_SnakeAIComponent_Template() {
    // The template owns its part templates; live parts only point to them through m_template, so
    // the template must outlive the components built from it.
    for (u32 i = 0; i < m_parts.size(); ++i)
        delete m_parts[i];
}

void Bor_SnakeAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_headPolyline);
    // Reading has to create objects of the right class and so needs the policy, while writing only
    // walks the existing list. Both happen at the same place in the field order, which must stay
    // the same on both sides.
    if (serializer->isReading()) {
        SnakePartTemplatePolicy policy;
        readObjectList(serializer, m_parts, policy, flags);
    } else {
        writeObjectList(serializer, m_parts, flags);
    }
    serializer->Serialize(nullptr, m_depthStep);
    serializer->Serialize(nullptr, m_alternateDrawOrder);
    serializer->Serialize(nullptr, m_gameMaterial);
    serializer->Serialize(nullptr, m_atlasTexture);
    serializer->Serialize(nullptr, m_recentNodeMemory);
    serializer->Serialize(nullptr, m_trajectoryStep);
    serializer->Serialize(nullptr, m_acceleration);
    serializer->Serialize(nullptr, m_headOffset);
    serializer->Serialize(nullptr, m_nearDistance);
    serializer->Serialize(nullptr, m_farDistance);
    serializer->Serialize(nullptr, m_nearMultiplier);
    serializer->Serialize(nullptr, m_farMultiplier);
    serializer->Serialize(nullptr, m_multiplierRise);
    serializer->Serialize(nullptr, m_multiplierFall);
    serializer->Serialize(nullptr, m_firstPartIsHead);
    serializer->BeginEnumField(nullptr, m_hitMode);
    serializer->DescribeEnumValue(SnakeHit_None, "None");
    serializer->DescribeEnumValue(SnakeHit_BeforeTail, "BeforeTail");
    serializer->DescribeEnumValue(SnakeHit_Struck, "Struck");
    serializer->DescribeEnumValue(SnakeHit_TailOnly, "TailOnly");
    serializer->EndEnumField();
    serializer->Serialize(nullptr, m_hitAllParts);
    serializer->Serialize(nullptr, m_forwardEventsToParts);
    serializer->Serialize(nullptr, m_attackStartDistance);
    serializer->Serialize(nullptr, m_attackStopDistance);
    serializer->Serialize(nullptr, m_deathAnim);
    serializer->Serialize(nullptr, m_attackAnim);
    serializer->Serialize(nullptr, m_deathBehavior);
}

ActorComponent* Bor_SnakeAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SnakeAIComponent();
}

u32 Bor_SnakeAIComponent_Template::getComponentClassCRC() const { return Bor_SnakeAIComponent::GetClassCRCStatic(); }

void Bor_SnakeAIComponent_Template::onTemplateLoaded() {
    TemplateActorComponent::onTemplateLoaded();
    // Derived once after loading. Equal near and far multipliers mean that distance makes no
    // difference to the speed.
    m_useMultiplier = m_nearMultiplier != m_farMultiplier;
    m_usePolyline = 0;
    for (u32 i = 0; i < m_parts.size() && m_parts[i]; ++i)
        if (m_parts[i]->usePolyline()) {
            // One part that uses the polyline is enough to set the flag for the whole snake, so
            // the search stops there.
            m_usePolyline = 1;
            break;
        }
}

// --- component -----------------------------------------------------------------

Bor_SnakeAIComponent::~Bor_SnakeAIComponent() {
    // The component owns the parts in both lists. destroyBodyPart() takes a part out of the live
    // list before adding it to the dead one, so no part is deleted twice.
    for (u32 i = 0; i < m_liveParts.size(); ++i)
        delete m_liveParts[i];
    for (u32 i = 0; i < m_deadParts.size(); ++i)
        delete m_deadParts[i];
}

const Bor_SnakeAIComponent_Template* Bor_SnakeAIComponent::getSnakeTemplate() const {
    return DynamicCast<Bor_SnakeAIComponent_Template>(m_template);
}

void Bor_SnakeAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (!(flags & ESerializeFlag_DataOrEdit))
        return;
    serializer->BeginEnumField(nullptr, m_activationMode);
    serializer->DescribeEnumValue(0, "Normal");
    serializer->DescribeEnumValue(1, "AlwaysActiveOnPath");
    serializer->EndEnumField();
    // The mode is an integer in the data, so a value outside 0 and 1 is reported as a failed read
    // and replaced by 0. The test is skipped when the serializer has already failed, which keeps
    // the first failure as the reported one.
    if (serializer->isReading() && !serializer->hasFailed() && (m_activationMode < 0 || m_activationMode > 1)) {
        serializer->failRead(ReadFailureCause::BadValue, u32(m_activationMode), 4);
        m_activationMode = 0;
    }
}

// Expects a unit vector and returns its angle in radians, from -pi to pi: (0, 1) gives pi/2 and
// (0, -1) gives -pi/2. A y of exactly 0 takes the negative branch, so (-1, 0) gives -pi. A zero
// vector yields -pi/2.
f32 Bor_SnakeAIComponent::signedAngle(const Vec2d& dir) {
    f32 x = dir.x;
    // Rounding can leave a normalised x slightly above 1 or below -1, where acos returns NaN; the
    // clamp prevents a NaN angle from reaching the actor and its parts.
    if (x >= 1.f)
        x = 1.f;
    else if (x <= -1.f)
        x = -1.f;
    const f32 a = std::acos(x);
    return dir.y > 0.f ? a : -a;
}

void Bor_SnakeAIComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    if (!m_actor || !tpl)
        return;
    // Either component may be absent. The code that animates the head tests m_headAnim before
    // using it.
    m_headAnim = m_actor->GetComponent<AnimLightComponent>();
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventSetInitialNode::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventSetNodeSelector::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventBossMorayNodeReached::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventQueryIsDead::GetClassCRCStatic(), this);
    // The head and its body move before ordinary actors.
    m_actor->setObjectGroupIndex(0);

    // Parts are created only when there are none at all, so a repeated load keeps the existing
    // body, including parts already lost.
    if (m_liveParts.empty() && m_deadParts.empty()) {
        for (u32 i = 0; i < tpl->m_parts.size(); ++i) {
            const BodyPartBase_Template* partTpl = tpl->m_parts[i];
            BodyPartBase* part = partTpl ? partTpl->createBodyPart() : nullptr;
            if (!part)
                continue;
            m_liveParts.push_back(part);
            // The index comes from the live list rather than from i, so a skipped template leaves
            // no gap in the numbering.
            part->m_index = m_liveParts.size() - 1;
            part->m_template = partTpl;
            part->m_ownerActor = m_actor;
            part->m_ownerComponent = this;
            // Called after the index, template and owners are set, so that a part's initialisation
            // can rely on them.
            part->onInit();
            // Each part overwrites this, so the last one created decides the kind for the whole
            // snake; the parts are expected to share one. It decides below whether the atlas is
            // set up.
            m_renderKind = part->m_renderKind;
        }
    }
    // Needs the parts to exist, and must run before initTrajectory(), which sizes its ring from
    // the total length computed here.
    initScale();
    const bool hits = tpl->m_hitMode != SnakeHit_None || tpl->m_hitAllParts;
    if (hits)
        m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
    // Hits reach the outline through its phantom.
    if (!m_polyline.getPolyline())
        m_polyline.init(m_actor, this, hits ? 1 : 0);
    if (!tpl->m_gameMaterial.isEmpty()) {
        World::addGameMaterialFromFile(tpl->m_gameMaterial, m_actor->getResourceGroup());
        m_polyline.setGameMaterial(tpl->m_gameMaterial);
    }
    m_acceleration = tpl->m_acceleration;
    if (m_renderKind == BodyPartRender_Sprite)
        m_atlas.initialize(m_actor->getResourceGroup(), tpl->m_atlasTexture, m_liveParts.size());
    // The memory only grows; a load with a smaller setting keeps the larger capacity.
    if (m_recentNodes.capacity() < tpl->m_recentNodeMemory)
        m_recentNodes.setCapacity(tpl->m_recentNodeMemory);
}

void Bor_SnakeAIComponent::onBecomeActive() {
    for (u32 i = 0; i < m_liveParts.size(); ++i)
        m_liveParts[i]->onBecomeActive();
    if (!m_actor)
        return;
    const f32 angle = m_actor->getAngle();
    // Actor angles are the travel direction minus a quarter turn, and this vector undoes that:
    // angle 0 gives (0, 1), for which signedAngle() returns pi/2, and taking off pi/2 gives 0
    // again.
    initTrajectory(m_actor->get2DPos(), Vec2d(-std::sin(angle), std::cos(angle)));
}

// The trajectory is not reset here, as onBecomeActive() builds a new one from the actor's
// position.
void Bor_SnakeAIComponent::onBecomeInactive() { clear(); }

void Bor_SnakeAIComponent::onEndReached() {
    // Only mode 1, AlwaysActiveOnPath, gives up its always-active state at the end of the path.
    if (m_activationMode == 1 && m_actor)
        AIUtils::setAlwaysActive(m_actor, 0);
}

void Bor_SnakeAIComponent::resetMovement() {
    m_speed = 0.f;
    m_targetSpeed = 0.f;
    m_distanceOnSegment = 0.f;
}

// Forgets the path, the movement and the last hitter, but keeps the parts in their lists. m_dead
// and m_partsLost are not touched, so a snake that has died stays dead.
void Bor_SnakeAIComponent::clear() {
    for (u32 i = 0; i < m_liveParts.size(); ++i)
        m_liveParts[i]->clear();
    for (u32 i = 0; i < m_deadParts.size(); ++i)
        m_deadParts[i]->clear();
    m_recentNodes.clear();
    m_previousNode = ObjectRef();
    m_currentNode = ObjectRef();
    m_nextNode = ObjectRef();
    resetMovement();
    m_closeRangeAttacking = 0;
    m_lastHitter = ObjectRef();
}

void Bor_SnakeAIComponent::initScale() {
    const f32 scale = m_actor ? m_actor->getScale().x : 1.f;
    m_totalLength = 0.f;
    for (u32 i = 0; i < m_liveParts.size(); ++i) {
        BodyPartBase* part = m_liveParts[i];
        // Only the x scale counts, and a part without a template has no length. Template lengths
        // of 1 and 0.5 at scale 2 become 2 and 1, for a total of 3.
        part->m_scaledLength = (part->m_template ? part->m_template->m_length : 0.f) * scale;
        m_totalLength += part->m_scaledLength;
    }
}

void Bor_SnakeAIComponent::initTrajectory(const Vec2d& start, const Vec2d& direction) {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    const f32 scale = m_actor ? m_actor->getScale().x : 1.f;
    const f32 step = scale * (tpl ? tpl->m_trajectoryStep : 0.1f);
    // The ring holds the body's length plus one step: older samples are
    // dropped as no part reads them.
    m_trajectory.init(m_totalLength * m_trajectoryLengthFactor + step, step, start, direction);
    // The start position is already given to init(), so the flag makes Update() skip adding the
    // head on the first frame. Update() clears it at its end.
    m_trajectoryJustInitialised = 1;
    // Without this, the first frame would measure the head's movement from an old position and
    // turn it towards a jump that never happened.
    m_lastHeadPos = start;
}

void Bor_SnakeAIComponent::Update(f32 dt) {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    if (!m_actor || !tpl)
        return;
    if (!m_dead) {
        // The order matters: the head moves along its nodes, the trajectory records where it went,
        // and updateBodyParts() then lays the body along that record. Swapping these would leave
        // the body a frame behind the head.
        updateNodes(dt);
        if (!m_trajectoryJustInitialised)
            m_trajectory.update(m_actor->get2DPos());
        blendSpeedAndMultiplier(dt);
        // The player search is made only when the speed or the attack depends on the distance.
        if (useUpdateSpeedMultiplier() || useCloseRangeAttack()) {
            if (Actor* player = AIUtils::getClosestLivePlayer(m_actor)) {
                // Adding the quarter turn gives back the travel direction, so m_headOffset.x runs
                // forward along the head. At angle 0 an offset of (1, 0) becomes (0, 1). The
                // distance is then measured from that point, not from the actor's origin.
                const f32 a = m_actor->getAngle() + MTH_PIBY2;
                const f32 c = std::cos(a);
                const f32 s = std::sin(a);
                const Vec2d offset(tpl->m_headOffset.x * c - tpl->m_headOffset.y * s,
                                   tpl->m_headOffset.x * s + tpl->m_headOffset.y * c);
                const f32 sq = (player->get2DPos() - (m_actor->get2DPos() + offset)).sqrnorm();
                updateSpeedMultiplier(sq);
                updateCloseRangeAttack(sq);
            }
        }
    }
    updateBodyParts(dt);
    updateDeadBodyParts(dt);
    // Runs after the parts were updated, so it counts the body without those destroyed in this
    // frame.
    updateAI();
    m_trajectoryJustInitialised = 0;
}

void Bor_SnakeAIComponent::updateBodyParts(f32 dt) {
    // False means that a part is not ready or none is left. The parts are then not repositioned,
    // and the outline is switched off so it does not stay behind at an old place.
    if (!validateBodyParts(dt)) {
        m_polyline.deactivate();
        return;
    }
    positionBodyPartsOnTrajectory(0.f);
    if (!m_dead)
        updatePolyline(dt);
}

bool Bor_SnakeAIComponent::validateBodyParts(f32 dt) {
    u32 n = m_liveParts.size();
    // The index advances only when the part stays. After a removal the same slot is examined
    // again, as it now holds another part, and n is lowered to match.
    for (u32 i = 0; i < n;) {
        BodyPartBase* part = m_liveParts[i];
        if (!part->validate())
            return false;
        // Refreshed each frame because removals shift the positions of the parts behind.
        part->m_index = i;
        part->update(dt);
        BodyPart* body = DynamicCast<BodyPart>(part);
        // After a successful destroyBodyPart() the part may have been deleted, so it must not be
        // used again. If the request is refused, the part stays in the body and the loop moves on.
        if (body && body->m_destroyRequested && destroyBodyPart(part, i)) {
            --n;
            continue;
        }
        ++i;
    }
    return !m_liveParts.empty();
}

void Bor_SnakeAIComponent::positionBodyPartsOnTrajectory(f32 startDistance) {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    if (!m_actor || !tpl)
        return;
    const Vec2d head = m_actor->get2DPos();
    AABB box(head);
    const Vec2d moved = head - m_lastHeadPos;
    // A head that has hardly moved keeps its angle, since so short a step gives no usable
    // direction.
    if (std::fabs(moved.x) > 0.00001f || std::fabs(moved.y) > 0.00001f) {
        const f32 sq = moved.sqrnorm();
        const Vec2d dir = sq > 1e-10f ? moved * (1.f / std::sqrt(sq)) : Vec2d();
        m_actor->setAngle(signedAngle(dir) - MTH_PIBY2);
    }
    m_lastHeadPos = head;
    // At distance 0 the head's own position is used, so the first part stays attached to the head
    // rather than to a recorded sample.
    Vec2d front = startDistance == 0.f ? head : m_trajectory.getPos(startDistance);
    f32 d = startDistance;
    f32 z = 0.f;
    const f32 headDepth = m_actor->getDepth();
    for (u32 i = 0; i < m_liveParts.size(); ++i) {
        BodyPartBase* part = m_liveParts[i];
        z += tpl->m_depthStep;
        // Each part spans the stretch from d before this line to d after it. With lengths 2 and 1,
        // the first lies between distances 0 and 2 behind the head and the second between 2 and 3.
        // Its angle follows the straight line between the two ends.
        d += part->m_scaledLength;
        const Vec2d back = m_trajectory.getPos(d);
        const Vec2d diff = front - back;
        const f32 sq = diff.sqrnorm();
        const Vec2d dir = sq > 1e-10f ? diff * (1.f / std::sqrt(sq)) : Vec2d();
        // The depth offset accumulates along the body: with a step of 0.01 the first part lies
        // 0.01 from the head's depth and the second 0.02.
        part->positionOnTrajectory(Vec3d(front.x, front.y, headDepth + z), signedAngle(dir) - MTH_PIBY2);
        part->onTrajectoryUpdate();
        box.grow(part->getAABB());
        // One part's back is the next part's front, which keeps the body without gaps.
        front = back;
    }
    // Extends the actor's box from the head over the whole body.
    m_actor->growRelativeAABBFromAbsolute(box);
}

void Bor_SnakeAIComponent::updateDeadBodyParts(f32 dt) {
    for (u32 i = 0; i < m_deadParts.size();) {
        BodyPart* part = DynamicCast<BodyPart>(m_deadParts[i]);
        // A true result from updateKeepAlive() ends the part's stay: it is cleared, deleted and
        // taken out, and the same index is examined again. A part that is not valid yet is kept
        // for a later frame.
        if (part && part->validate() && part->updateKeepAlive(dt)) {
            part->clear();
            delete part;
            SerializerDetail::removeListSlot(m_deadParts, i);
            continue;
        }
        ++i;
    }
}

// Returns true only when the part has left the live list, which tells the caller not to step its
// index. A wrong index, a part that is no BodyPart, or a template that neither removes nor keeps
// its dead part leaves everything unchanged.
bool Bor_SnakeAIComponent::destroyBodyPart(BodyPartBase* part, u32 index) {
    BodyPart* body = DynamicCast<BodyPart>(part);
    if (index >= m_liveParts.size() || !body || m_liveParts[index] != part)
        return false;
    const BodyPart_Template* tpl = body->getPartTemplate();
    const bool keepAlive = body->removeAndKeepAliveOnDeath();
    if ((!tpl || !tpl->m_removeOnDeath) && !keepAlive)
        return false;
    SerializerDetail::removeListSlot(m_liveParts, index);
    ++m_partsLost;
    // A kept part passes to m_deadParts, which owns it until updateDeadBodyParts() deletes it;
    // otherwise it is deleted here. Both ways count as a lost part.
    if (keepAlive) {
        body->startKeepAlive();
        m_deadParts.push_back(body);
    } else {
        body->clear();
        delete body;
    }
    return true;
}

void Bor_SnakeAIComponent::Draw() {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    if (!tpl || !m_actor)
        return;
    const u32 n = m_liveParts.size();
    // Sprites are gathered in the atlas and drawn together at the actor's depth, so the order of
    // these calls sets the order of the quads. A positive depth step goes from head to tail, the
    // default from tail to head.
    if (tpl->m_depthStep > 0.f) {
        for (u32 i = 0; i < n; ++i)
            m_liveParts[i]->draw_sprite(m_atlas);
        for (u32 i = 0; i < m_deadParts.size(); ++i)
            m_deadParts[i]->draw_sprite(m_atlas);
    } else if (tpl->m_alternateDrawOrder) {
        if (n >= 2) {
            // Five parts are added in the order 4, 3, 2, 0, 1: the first two change places against
            // the plain tail-to-head order.
            for (u32 i = n; i-- > 2;)
                m_liveParts[i]->draw_sprite(m_atlas);
            m_liveParts[0]->draw_sprite(m_atlas);
            m_liveParts[1]->draw_sprite(m_atlas);
        }
    } else {
        // The test comes before the decrement, so an empty list does not enter the loop and the
        // unsigned index does not wrap inside it.
        for (u32 i = n; i-- > 0;)
            m_liveParts[i]->draw_sprite(m_atlas);
        for (u32 i = m_deadParts.size(); i-- > 0;)
            m_deadParts[i]->draw_sprite(m_atlas);
    }
    m_lastDrawQuads = m_atlas.getQuadCount();
    m_atlas.draw(m_actor->getDepth());
}

bool Bor_SnakeAIComponent::useCloseRangeAttack() const {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    return m_headAnim && tpl && tpl->m_attackAnim.isValid();
}

void Bor_SnakeAIComponent::updateCloseRangeAttack(f32 squaredDistance) {
    if (!useCloseRangeAttack())
        return;
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    if (!m_closeRangeAttacking) {
        // Starting and stopping use separate distances. With a start of 3 and a stop of 5, the
        // attack begins below a squared distance of 9, repeats at distance 4 (16), and ends at
        // distance 6 (36 is above 25).
        if (squaredDistance < tpl->m_attackStartDistance * tpl->m_attackStartDistance) {
            m_closeRangeAttacking = 1;
            m_headAnim->setAnim(tpl->m_attackAnim);
        }
        return;
    }
    // A started attack animation is played out before the distance is considered again, so a
    // player stepping back does not cut the bite short.
    if (!m_headAnim->isSubAnimFinished())
        return;
    if (squaredDistance > tpl->m_attackStopDistance * tpl->m_attackStopDistance) {
        m_closeRangeAttacking = 0;
        if (const AnimLightComponent_Template* animTpl = m_headAnim->getAnimTemplate())
            m_headAnim->setAnim(animTpl->m_defaultAnim);
    } else {
        m_headAnim->setAnim(tpl->m_attackAnim);
    }
}

void Bor_SnakeAIComponent::updateAI() {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    if (!tpl || !m_actor)
        return;
    if (!m_dead && m_liveParts.size() < 2) {
        const u32 n = m_liveParts.size();
        bool dies = false;
        // The hit mode decides how much body may remain at death: BeforeTail dies with one part
        // left, Struck and TailOnly with none. With SnakeHit_None the snake does not die here.
        if (tpl->m_hitMode == SnakeHit_BeforeTail)
            dies = n == 1;
        else if (tpl->m_hitMode == SnakeHit_Struck || tpl->m_hitMode == SnakeHit_TailOnly)
            dies = n == 0;
        if (dies) {
            bool taken = false;
            // Death is shown in one of three ways, tried in order: the head's animation, a
            // behaviour of the actor's AI component, then a fade. taken stays false when the AI
            // component is absent or refuses the change, which leads to the fade.
            if (m_headAnim && tpl->m_deathAnim.isValid()) {
                m_headAnim->setAnim(tpl->m_deathAnim);
                taken = true;
            } else if (tpl->m_deathBehavior.isValid()) {
                if (Bor_AIComponent* ai = m_actor->GetComponent<Bor_AIComponent>()) {
                    // Health and reward receiver are set before the query is sent, so whatever
                    // answers it already finds them in place.
                    ai->setHealth(0);
                    ai->setRewardReceiver(m_lastHitter);
                    EventChangeBehaviourQuery query;
                    query.setBehaviourName(tpl->m_deathBehavior);
                    query.setSender(m_actor->getRef());
                    m_actor->onEvent(&query);
                    // Read straight after onEvent(), so the answer must be given during that call.
                    taken = query.getChanged() != 0;
                }
            }
            if (!taken) {
                EventShow show(0.f, DeathFadeTime);
                show.setColor(Color(1.f, 1.f, 1.f, 1.f));
                show.setDisableWhenDone(1);
                m_actor->onEvent(&show);
            }
            // Set whichever way was chosen. It keeps this block from running again and stops the
            // path, speed and attack updates, while the remaining parts are still updated.
            m_dead = 1;
            m_polyline.deactivate();
        }
    }
    // Applies to the animated death only: the actor is disabled once the animation has finished.
    // The fade asks for the same through setDisableWhenDone().
    if (m_dead && tpl->m_deathAnim.isValid() && m_headAnim && m_headAnim->isSubAnimFinished())
        m_actor->disable();
}

void Bor_SnakeAIComponent::onEvent(Event* event) {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    if (!event)
        return;
    // The trigger is matched by its exact class, so an event class derived from EventTrigger does
    // not activate the snake through this test. The other events are matched by cast, which
    // accepts derived classes too.
    if (event->GetObjectClassCRC() == EventTrigger::GetClassCRCStatic() || DynamicCast<Bor_EventSetInitialNode>(event))
        processActivateEvent(event);
    else if (DynamicCast<Bor_EventSetNodeSelector>(event))
        m_nodeSelector = event->getSender();
    else if (const Bor_EventBossMorayNodeReached* reached = DynamicCast<Bor_EventBossMorayNodeReached>(event))
        processNodeReached(reached);
    else if (HitStim* stim = DynamicCast<HitStim>(event))
        processHitStim(stim);
    else if (EventQueryIsDead* query = DynamicCast<EventQueryIsDead>(event))
        query->setIsDead(m_dead);
    // The outline receives the event whether or not a branch above handled it.
    m_polyline.onEvent(event);
    // Forwarding reaches live parts only and comes after the snake's own handling, so a part
    // already removed by then does not get the event.
    if (tpl && tpl->m_forwardEventsToParts)
        for (u32 i = 0; i < m_liveParts.size(); ++i)
            m_liveParts[i]->onEvent(event);
}

} // namespace ZOK
