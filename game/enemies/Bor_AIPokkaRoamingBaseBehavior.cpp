/*
 * Deals the Pokka's punches to the players and detects the player contact that makes it bristle.
 * attackEnnemies passes each active player's actor to sendStim, which takes its shape from the
 * phantom and its direction from hitAngle. findPlayerContact is a separate overlap test that uses
 * a circle of the mover's radius, so touching and hitting need not cover the same area. Both
 * attackEnnemies and findPlayerContact give up first on a recent crush, read from the AI
 * component; sendStim does not test for it.
 */
#include "game/enemies/Bor_AIPokkaRoamingBaseBehavior.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/enemies/Bor_PokkaAIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

void Bor_AIPokkaRoamingBaseBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_hitLevel);
    serializer->Serialize(nullptr, m_bristleDuration);
}

const Bor_AIPokkaRoamingBaseBehavior_Template* Bor_AIPokkaRoamingBaseBehavior::getBaseTemplate() const {
    return DynamicCast<Bor_AIPokkaRoamingBaseBehavior_Template>(m_template);
}

Bor_PokkaAIComponent* Bor_AIPokkaRoamingBaseBehavior::getPokka() const {
    return DynamicCast<Bor_PokkaAIComponent>(m_aiComponent);
}

void Bor_AIPokkaRoamingBaseBehavior::setBristling(int on) const {
    if (Bor_PokkaAIComponent* pokka = getPokka())
        pokka->setBristling(on);
}

bool Bor_AIPokkaRoamingBaseBehavior::wasCrushedRecently() const {
    const Bor_PokkaAIComponent* pokka = getPokka();
    return pokka && pokka->wasCrushedRecently();
}

// The limit applies to the squared length, so vectors up to 1e-5 long give zero and the division
// never sees a near-zero length.
Vec2d Bor_AIPokkaRoamingBaseBehavior::safeNormalize(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    if (sq <= 1e-10f)
        return Vec2d(0.f, 0.f);
    const f32 len = std::sqrt(sq);
    return Vec2d(v.x / len, v.y / len);
}

f32 Bor_AIPokkaRoamingBaseBehavior::hitAngle(const Vec2d& dir) {
    const Vec2d d = safeNormalize(dir);
    f32 a = std::atan2(d.y, d.x);
    // Example: direction (0.1, 1) is about 84 degrees, below the midpoint of 90, so it becomes 72.
    // Exactly 90 also goes to 72, because the midpoint test is strict. A zero direction gives
    // angle 0, a hit along +x.
    if (a > HitAngleFloor && a < HitAngleCeiling)
        a = a > 0.5f * (HitAngleFloor + HitAngleCeiling) ? HitAngleCeiling : HitAngleFloor;
    return a;
}

void Bor_AIPokkaRoamingBaseBehavior::sendStim(ObjectRef target) {
    Actor* victim = AIUtils::getActor(target);
    if (!victim || !m_actor)
        return;
    const PhantomComponent* phantom = m_actor->GetComponent<PhantomComponent>();
    const PhysShape* shape = phantom ? phantom->getCurrentShape() : nullptr;
    StimsManager* stims = StimsManager::instance();
    const Bor_AIPokkaRoamingBaseBehavior_Template* tpl = getBaseTemplate();
    if (!shape || !stims)
        return;
    PunchStim* stim = stims->requestStim<PunchStim>(shape);
    if (!stim)
        return;
    const Vec2d pos = m_actor->get2DPos();
    stim->setSender(m_actor->getRef());
    stim->setDepth(m_actor->getDepth());
    stim->setLevel(tpl ? tpl->m_hitLevel : 1u);
    if (m_aiComponent)
        stim->setFaction(m_aiComponent->getFaction());
    // Previous and current position are equal, so the stim describes a hit on the spot with no
    // travel.
    stim->setPrevPos(pos);
    stim->setPos(pos);
    stim->m_radial = 1;
    const f32 angle = hitAngle(victim->get2DPos() - pos);
    stim->setAngle(angle);
    // The direction is rebuilt from the limited angle, not from the raw offset, so that angle and
    // direction agree.
    stim->setDirection(Vec2d(std::cos(angle), std::sin(angle)));
    stims->sendStim(stim);
    ++m_stimsSent;
    m_lastHitAngle = angle;
}

void Bor_AIPokkaRoamingBaseBehavior::attackEnnemies() {
    if (wasCrushedRecently())
        return;
    const GameManager* manager = GameManager::instance();
    if (!manager)
        return;
    for (u32 i = 0; i < manager->getPlayerCount(); ++i) {
        const Player* player = manager->getPlayer(i);
        // Dead players are not filtered here, unlike in findPlayerContact; being active is enough.
        if (player && player->isActive())
            sendStim(player->getCurrentActor());
    }
}

bool Bor_AIPokkaRoamingBaseBehavior::findPlayerContact(const StickToPolylinePhysComponent* mover,
                                                       Vec2d* contact) const {
    if (wasCrushedRecently() || !mover || !m_actor)
        return false;
    const GameManager* manager = GameManager::instance();
    if (!manager)
        return false;
    const PhysShapeCircle circle(mover->getRadius());
    const Vec2d pos = m_actor->get2DPos();
    PhysSweepInfo mine;
    // Start and end are the same point, which makes the sweep a plain overlap test at the current
    // position.
    PhysCollisionSolver::calculateSweepInfo(pos, pos, m_actor->getAngle(), &circle, mine);
    for (u32 i = 0; i < manager->getPlayerCount(); ++i) {
        Player* player = manager->getPlayer(i);
        if (!player || !player->isActive() || player->isDead())
            continue;
        Actor* other = player->getCurrentActorObject();
        if (!other)
            continue;
        PhysContactsContainer contacts;
        if (!Bor_AIUtils::collideQueriedShape(*m_actor, *other, mine, contacts))
            continue;
        // The mean divides by the contact count, so it relies on a hit having filled the
        // container. Contacts at (0, 0) and (2, 0) give (1, 0).
        if (contact) {
            Vec2d sum(0.f, 0.f);
            for (u32 c = 0; c < contacts.size(); ++c)
                sum = sum + contacts[c].m_contactPoint;
            *contact = sum / f32(contacts.size());
        }
        return true;
    }
    return false;
}

} // namespace ZOK
