/*
 * Flies one pawn from load to removal. Loading draws the launch values and registers for punches
 * and animation markers, setup then ties the pawn to its owner, and each update strikes what the
 * shape detector holds before moving. m_alive is the switch they share: a strike, a landing or a
 * punch clears it through die, which changes whom the pawn may strike but leaves it flying.
 * Removal is separate, in dieNow, reached by age or by a marker. A punch also turns to the owner's
 * boss component for Glets.
 */
#include "game/bosses/Bor_BossBirdPawnAIComponent.h"

#include <cmath>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/scene/Scene.h"
#include "game/bosses/Bor_BossBirdAIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/triggers/ShapeDetectorComponent.h"

namespace ZOK {

typedef Bor_BossBirdPawnAIComponent Pawn;

// The fields are passed without names, so the order of these calls is the layout: a new field must
// take the same place in the data.
void Bor_BossBirdPawnAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_pawnFaction);
    serializer->Serialize(nullptr, m_gravity);
    serializer->Serialize(nullptr, m_scale);
    serializer->Serialize(nullptr, m_floorHalfWidth);
    serializer->Serialize(nullptr, m_lifetime);
    serializer->Serialize(nullptr, m_floorHeight);
    serializer->Serialize(nullptr, m_launchVelocity);
    serializer->Serialize(nullptr, m_launchVariation);
    serializer->Serialize(nullptr, m_spinRange);
    serializer->Serialize(nullptr, m_drag);
    serializer->Serialize(nullptr, m_deathAnim);
    serializer->Serialize(nullptr, m_punchedSpeed);
    serializer->Serialize(nullptr, m_gletsWanted);
}

ActorComponent* Bor_BossBirdPawnAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Pawn();
}

u32 Bor_BossBirdPawnAIComponent_Template::getComponentClassCRC() const { return Pawn::GetClassCRCStatic(); }

const Bor_BossBirdPawnAIComponent_Template* Pawn::getPawnTemplate() const {
    // Cast once per template: the frame's steps ask for it several times.
    if (m_castFrom != m_template) {
        m_castFrom = m_template;
        // A failed cast is remembered as null too, which is why each caller tests the result.
        m_castTemplate = DynamicCast<Bor_BossBirdPawnAIComponent_Template>(m_template);
    }
    return m_castTemplate;
}

void Pawn::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_shapeDetector = m_actor->GetComponent<ShapeDetectorComponent>();
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
    const Bor_BossBirdPawnAIComponent_Template* tpl = getPawnTemplate();
    if (tpl) {
        Seeder& seeder = Seeder::getSharedSeeder();
        m_velocity = tpl->m_launchVelocity;
        // The factor is centred on 1: with a variation of 0.05 and a launch x of 8, the pawn
        // starts between 7.6 and 8.4.
        if (tpl->m_launchVariation != 0.f)
            m_velocity.x *= seeder.GetFloat(1.f - tpl->m_launchVariation, 1.f + tpl->m_launchVariation);
        m_actor->setScale(Vec2d(tpl->m_scale, tpl->m_scale));
        // Floor height and gravity are copied per pawn; a punch later replaces this pawn's gravity
        // without touching the template that others share.
        m_floorHeight = tpl->m_floorHeight;
        m_gravity = tpl->m_gravity;
        // Drawn even for a zero range: the order of draws is fixed.
        m_spin = seeder.GetFloat(-tpl->m_spinRange, tpl->m_spinRange);
    }
    if (Scene* scene = m_actor->getScene())
        if (!scene->isAlwaysActiveActor(m_actor))
            scene->setAlwaysActiveActor(m_actor, 1);
}

// Must run after onActorLoaded, which overwrites m_velocity: an earlier mirroring would be lost.
// The sign is turned on each call for a flipped actor, so a second call would undo the first. The
// owner is kept as a reference and resolved only when a reward is due.
void Pawn::setup(ActorRef owner) {
    m_owner = owner;
    if (m_actor && m_actor->isFlipped())
        m_velocity.x = -m_velocity.x;
}

// Strikes are tested at the position the last frame left, before the move, so a pawn whose
// lifetime ends in this frame still gets its last strike.
void Pawn::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    detectActorsInside();
    move(dt);
}

void Pawn::move(f32 dt) {
    const Bor_BossBirdPawnAIComponent_Template* tpl = getPawnTemplate();
    if (!tpl || !m_actor)
        return;
    m_age += dt;
    if (m_age > tpl->m_lifetime) {
        dieNow();
        return;
    }
    // Drag pulls x toward 0 by a fraction of itself: at 4 units/s with a drag of 0.5 and a dt of
    // 0.1, the new speed is 4 - 4 * 0.05 = 3.8.
    m_velocity.x += (0.f - m_velocity.x) * (dt * tpl->m_drag);
    m_velocity.y += m_gravity * dt;
    const Vec3d& p = m_actor->getPos();
    Vec3d next(p.x + m_velocity.x * dt, p.y + m_velocity.y * dt, p.z);
    // Only a falling pawn can land, so one already bouncing up is not caught again. The half-width
    // is measured from world x 0, and beyond it the pawn falls past the floor. A landing at -10
    // units/s leaves at +3. A dead pawn still bounces, but the m_alive test keeps its death
    // animation from restarting.
    if (next.y <= m_floorHeight && m_velocity.y < 0.f && std::fabs(next.x) < tpl->m_floorHalfWidth) {
        next.y = m_floorHeight;
        m_actor->setPos(next);
        m_velocity.y *= LandingBounce;
        if (m_alive)
            die();
    } else {
        m_actor->setPos(next);
    }
    m_actor->setAngle(m_actor->getAngle() + m_spin * dt);
}

void Pawn::detectActorsInside() {
    const Bor_BossBirdPawnAIComponent_Template* tpl = getPawnTemplate();
    if (!tpl || !m_shapeDetector || !m_actor)
        return;
    int hit = 0;
    const DetectedActorList& inside = m_shapeDetector->getActorsInside();
    for (u32 i = 0; i < inside.size(); ++i) {
        Actor* other = inside[i].getActor();
        if (!other || other == m_actor)
            continue;
        const u32 faction = AIUtils::getFaction(other);
        // The two cases differ: a living pawn asks the faction table who its targets are, while a
        // dead one strikes exactly its own faction number.
        const int strikes =
            m_alive ? AIUtils::isTarget(tpl->m_pawnFaction, faction) != 0 : faction == tpl->m_pawnFaction;
        if (!strikes)
            continue;
        Vec2d dir = other->get2DPos() - m_actor->get2DPos();
        const f32 sq = dir.sqrnorm();
        // Actors at the same spot give a zero direction instead of a division by zero.
        dir = sq <= 1e-10f ? Vec2d(0.f, 0.f) : dir * (1.f / std::sqrt(sq));
        sendHitMessage(other, dir);
        hit = 1;
    }
    // Dying waits until the loop is over: clearing m_alive inside it would judge the remaining
    // actors by the other faction rule.
    if (hit)
        die();
}

void Pawn::sendHitMessage(Actor* actor, const Vec2d& direction) {
    const Bor_BossBirdPawnAIComponent_Template* tpl = getPawnTemplate();
    if (!actor || !m_actor || !tpl)
        return;
    PunchStim stim;
    stim.setSender(m_actor->getRef());
    stim.setPos(m_shapeDetector ? m_shapeDetector->getShapePosition() : m_actor->get2DPos());
    stim.setAngle(m_actor->getAngle());
    stim.setDirection(direction);
    stim.setFxPos(actor->getPos());
    stim.setFaction(tpl->m_pawnFaction);
    stim.setLevel(0);
    stim.m_receiveHitType = PawnPunchKind;
    actor->onEvent(&stim);
}

void Pawn::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        receiveHit(punch);
    } else if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        if (marker->m_name.getId() == RemoveMarker)
            dieNow();
    }
}

void Pawn::receiveHit(PunchStim* stim) {
    const Bor_BossBirdPawnAIComponent_Template* tpl = getPawnTemplate();
    if (!stim || !m_alive || !tpl)
        return;
    // Clearing m_alive first makes a pawn pay at most one reward, since later punches stop at the
    // test above.
    die();
    const ObjectRef& sender = stim->getSender();
    spawnReward(ActorRef(DynamicCast<Actor>(sender.getObject())));
    m_gravity = PunchedGravity;
    m_spin = Seeder::getSharedSeeder().GetFloat(-PunchedSpin, PunchedSpin);
    Vec2d dir = stim->getDirection();
    const f32 sq = dir.sqrnorm();
    dir = sq <= 1e-10f ? Vec2d(0.f, 0.f) : dir * (1.f / std::sqrt(sq));
    m_velocity = dir * tpl->m_punchedSpeed;
    // Moving the age sets the time left: with a lifetime of 10 the age becomes 8.5, and move
    // removes the pawn once it passes 10. This can also lengthen the life of a pawn punched in its
    // last moments.
    m_age = tpl->m_lifetime - PunchedLife;
    if (m_fxControllerComponent && m_actor && sender.getObject()) {
        const u32 handle =
            m_fxControllerComponent->playFeedback(sender, stim->getActionFromHit(), m_actor->getRef(), StringID());
        m_fxControllerComponent->setFXPos(handle, stim->getFxPos());
    }
}

// Changes the state and the animation only. The actor stays in the scene and keeps moving until
// dieNow.
void Pawn::die() {
    m_alive = 0;
    const Bor_BossBirdPawnAIComponent_Template* tpl = getPawnTemplate();
    if (tpl && m_animLightComponent && tpl->m_deathAnim.isValid())
        m_animLightComponent->setAnim(tpl->m_deathAnim);
}

void Pawn::dieNow() {
    if (!m_actor)
        return;
    if (m_actor->isSerializable()) {
        m_actor->disable();
    } else {
        m_actor->disable();
        m_actor->requestDestruction();
    }
}

// The count is cleared first, so each early return reports 0 Glets.
void Pawn::spawnReward(ActorRef attacker) {
    m_gletsGiven = 0;
    const Bor_BossBirdPawnAIComponent_Template* tpl = getPawnTemplate();
    Actor* owner = m_owner.getActor();
    Bor_BossBirdAIComponent* boss = owner ? owner->GetComponent<Bor_BossBirdAIComponent>() : nullptr;
    if (!tpl || !boss || !m_actor)
        return;
    // The boss lowers its budget in this call: asking for 5 with 3 left gives 3, and the next pawn
    // gets 0.
    const u32 n = boss->getNbGletsToSpawn(tpl->m_gletsWanted);
    m_gletsGiven = n;
    if (n == 0)
        return;
    Bor_EventSpawnRewardGlet reward;
    reward.m_numRewards = n;
    reward.m_scene = m_actor->getScene();
    reward.m_spawnPos = m_actor->getPos();
    reward.m_earner = attacker.getObjectRef();
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->SpawnRewardGlet(&reward);
}

} // namespace ZOK
