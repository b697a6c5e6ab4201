/*
 * Keeps an already spawned actor stretched between two points by moving, turning and scaling it on
 * each update. Activation gathers the inputs: the parent from the actor's bind, a bone index on
 * each side and the spawner's last spawned actor. placeBolt turns them into a placement and,
 * through hitAt, into punch stims. Parent and bolt are held as references and resolved again at
 * each placement, so either may vanish between frames. Where an activation finds no replacement
 * for one of these inputs, the earlier value stays.
 */
#include "game/ai/Bor_AILightningAction.h"

#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/actors/Actor_Template.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_AIActionMath.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/TimedSpawnerAIComponent.h"
#include "gameplay/events/StimsManager.h"

namespace ZOK {

Bor_AILightningAction_Template::Bor_AILightningAction_Template()
    : m_startBone(), m_endBone(), m_boltLength(0.f), m_angleOffset(0.f), m_hitLevel(1), m_hitType(4), m_hitAtStart(0),
      m_hitAtEnd(0), m_startHitRadius(1.5f), m_endHitRadius(0.5f), m_startHitOffset(0.f, 0.f),
      m_endHitOffset(0.f, 0.f) {}

void Bor_AILightningAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_startBone);
    serializer->Serialize(nullptr, m_endBone);
    serializer->Serialize(nullptr, m_boltLength);
    serializer->Serialize(nullptr, m_angleOffset);
    serializer->Serialize(nullptr, m_hitLevel);
    serializer->Serialize(nullptr, m_hitType);
    serializer->Serialize(nullptr, m_hitAtStart);
    serializer->Serialize(nullptr, m_hitAtEnd);
    serializer->Serialize(nullptr, m_startHitRadius);
    serializer->Serialize(nullptr, m_endHitRadius);
    serializer->Serialize(nullptr, m_startHitOffset);
    serializer->Serialize(nullptr, m_endHitOffset);
}

AIAction* Bor_AILightningAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AILightningAction();
}

Bor_AILightningAction::Bor_AILightningAction()
    : m_parent(), m_bolt(), m_startBoneIndex(NoBone), m_endBoneIndex(NoBone), m_spawner(nullptr), m_lastStart(),
      m_lastEnd(), m_lastScale(1.f), m_hitsSent(0) {}

void Bor_AILightningAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    // Null when the actor's AI component is of another kind; onActivate and update both test this
    // and end the action.
    m_spawner = DynamicCast<TimedSpawnerAIComponent>(m_aiComponent);
}

void Bor_AILightningAction::onActivate() {
    AIAction::onActivate();
    if (!m_spawner) {
        if (m_aiBehavior)
            m_aiBehavior->onActionFinished();
        return;
    }
    const Bor_AILightningAction_Template* tpl = DynamicCast<Bor_AILightningAction_Template>(m_template);
    if (m_actor && m_actor->getParentBind())
        m_parent = m_actor->getParentBind()->getParent();
    if (tpl && m_animLightComponent && tpl->m_startBone.isValid())
        m_startBoneIndex = u32(m_animLightComponent->getBoneIndex(tpl->m_startBone));
    // The end bone belongs to the parent's skeleton, so m_parent has to be settled before this
    // lookup.
    if (tpl && tpl->m_endBone.isValid())
        if (Actor* parent = AIUtils::getActor(m_parent))
            if (AnimLightComponent* anim = parent->GetComponent<AnimLightComponent>())
                m_endBoneIndex = u32(anim->getBoneIndex(tpl->m_endBone));
    if (Actor* spawned = m_spawner->getSpawner().getLastSpawned()) {
        m_bolt = spawned->getRef();
        // Places the bolt during activation, before the first update; this placement can already
        // send the end hits.
        placeBolt();
    }
}

void Bor_AILightningAction::update(f32 dt) {
    AIAction::update(dt);
    if (!m_spawner) {
        if (m_aiBehavior)
            m_aiBehavior->onActionFinished();
        return;
    }
    placeBolt();
}

void Bor_AILightningAction::hitAt(const Vec2d& pos, f32 radius) {
    const Bor_AILightningAction_Template* tpl = DynamicCast<Bor_AILightningAction_Template>(m_template);
    StimsManager* stims = StimsManager::instance();
    if (!tpl || !stims || !m_actor)
        return;
    const PhysShapeCircle circle(radius);
    PunchStim* stim = stims->requestStim<PunchStim>(&circle);
    if (!stim)
        return;
    stim->setLevel(tpl->m_hitLevel);
    stim->m_receiveHitType = i32(tpl->m_hitType);
    // Hit type 4, the template's default, makes the stim radial; another type such as 3 leaves it
    // directional with a value of 0.
    stim->m_radial = tpl->m_hitType == 4 ? 1 : 0;
    if (m_aiComponent)
        stim->setFaction(m_aiComponent->getFaction());
    stim->setPos(pos);
    // The previous position equals the current one, so the stim describes a circle at rest and not
    // a sweep.
    stim->setPrevPos(pos);
    stim->setSender(m_actor->getRef());
    stim->setDepth(m_actor->getDepth());
    stim->setAngle(0.f);
    stims->sendStim(stim);
    // A running total for the life of the action: activation does not reset it, and a stim that
    // could not be requested is not counted.
    ++m_hitsSent;
}

void Bor_AILightningAction::placeBolt() {
    const Bor_AILightningAction_Template* tpl = DynamicCast<Bor_AILightningAction_Template>(m_template);
    if (!m_actor || !tpl)
        return;
    Actor* bolt = AIUtils::getActor(m_bolt);
    Actor* parent = AIUtils::getActor(m_parent);
    Vec3d s = m_actor->getPos();
    if (m_animLightComponent && m_startBoneIndex != NoBone)
        m_animLightComponent->getBonePos(m_startBoneIndex, s, 0);
    Vec3d e(0.f, 0.f, 0.f);
    if (parent) {
        AnimLightComponent* anim = parent->GetComponent<AnimLightComponent>();
        // A missing animation component, an unknown bone or a failed bone query all fall back to
        // the parent's own position.
        if (!(anim && m_endBoneIndex != NoBone && anim->getBonePos(m_endBoneIndex, e, 0)))
            e = parent->getPos();
    }
    // Stored before the bolt is looked up, so the getters follow the end points even without a
    // bolt. The start is kept without the bolt's forced depth, which is added to s further down.
    m_lastStart = s;
    m_lastEnd = e;
    m_lastScale = 1.f;
    if (!bolt)
        return;
    if (const Actor_Template* boltTpl = bolt->getTemplate())
        s.z += boltTpl->getForcedDepth();
    // Without a parent e keeps its zero start value, so an end of exactly (0, 0, 0) stands for no
    // end point. This path returns before the hits.
    if ((e.x == 0.f && e.y == 0.f && e.z == 0.f) || tpl->m_boltLength == 0.f) {
        bolt->updateComponentPosAngle(s, m_actor->getAngle(), nullptr);
        // No length to divide by: the bolt keeps its own size.
        if (tpl->m_boltLength == 0.f)
            bolt->setScale(Vec2d(1.f, 1.f));
        return;
    }
    const Vec2d v(e.x - s.x, e.y - s.y);
    // Depth plays no part in the length. From (1, 1) to (4, 5) v is (3, 4) with norm 5, so a bolt
    // length of 2.5 gives a scale of 2, applied to both axes: a longer bolt is also thicker.
    const f32 scale = v.norm() / tpl->m_boltLength;
    // The sum is canonized because adding the offset can carry the heading out of the canonical
    // range.
    const f32 angle = canonizeAngle(Bor_AIActionMath::headingOf(Bor_AIActionMath::normalisedOrZero(v)) +
                                    tpl->m_angleOffset.ToRadians());
    bolt->updateComponentPosAngle(s, angle, nullptr);
    bolt->setScale(Vec2d(scale, scale));
    m_lastScale = scale;
    // Runs at each stretched placement. The offsets are added along the world axes and do not turn
    // with the bolt.
    if (tpl->m_hitAtStart)
        hitAt(Vec2d(s.x, s.y) + tpl->m_startHitOffset, tpl->m_startHitRadius);
    if (tpl->m_hitAtEnd)
        hitAt(Vec2d(e.x, e.y) + tpl->m_endHitOffset, tpl->m_endHitRadius);
}

} // namespace ZOK
