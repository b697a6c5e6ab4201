/*
 * Stick and punch events feed a two-state squash cycle that a per-frame update drives. Stick
 * events only edit the list of standing players and the strength flag, and the next update turns a
 * non-empty list into a squash; an accepted punch squashes at once. Entering, repeating and
 * leaving a squash go through three hooks, where the kind picked at load decides between bubbles,
 * a geyser or nothing more. The strength flag is shared: events raise it, bubbles receive a copy,
 * and release clears it. Loading must fix the kind and the geyser before the first hook runs,
 * since the hooks read both.
 */
#include "game/platforms/Bor_DrowzoAiComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/display/AnimLightComponent.h"
#include "engine/events/FriezeEvents.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/platforms/Bor_BubbleAiComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

Bor_DrowzoAiComponent_Template::Bor_DrowzoAiComponent_Template() : m_geyserBounceAngle(1.3963f) {}

void Bor_DrowzoAiComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The fields are passed without names, so the order of these calls is the layout of the
    // record. Moving or inserting one shifts what the later fields read.
    AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_idleAnim);
    serializer->Serialize(nullptr, m_squashAnim);
    serializer->Serialize(nullptr, m_squashedAnim);
    serializer->Serialize(nullptr, m_squashTime);
    serializer->Serialize(nullptr, m_bounceStanders);
    serializer->Serialize(nullptr, m_bouncePoint);
    serializer->Serialize(nullptr, m_smallPlayersSquash);
    serializer->Serialize(nullptr, m_bubblePath);
    serializer->Serialize(nullptr, m_bubbleBone);
    serializer->Serialize(nullptr, m_bubbleInterval);
    serializer->Serialize(nullptr, m_geyserBounceAngle);
    serializer->SerializeEnum(nullptr, m_bounceType);
}

ActorComponent* Bor_DrowzoAiComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_DrowzoAiComponent();
}

u32 Bor_DrowzoAiComponent_Template::getComponentClassCRC() const { return Bor_DrowzoAiComponent::GetClassCRCStatic(); }

Bor_DrowzoAiComponent::Bor_DrowzoAiComponent()
    : m_bubbleLifetime(10.f), m_state(State_Idle), m_strong(0), m_squashTimer(0.f), m_kind(Kind_Plain),
      m_bubbleBoneIndex(-1), m_bubbleTimer(0.f), m_geyser(nullptr), m_bubblesSpawned(0), m_squashes(0), m_bounces(0) {
    m_standing.reserve(5);
}

Bor_DrowzoAiComponent::~Bor_DrowzoAiComponent() {
    // The spawner is only looked up, not created, here: during teardown it may already be gone,
    // and then there is nothing to withdraw from.
    if (m_generator.isValid() && Spawner::exists())
        Spawner::instance()->declareNoLongerNeedsSpawnee(&m_generator);
}

const Bor_DrowzoAiComponent_Template* Bor_DrowzoAiComponent::getDrowzoTemplate() const {
    return static_cast<const Bor_DrowzoAiComponent_Template*>(m_template);
}

void Bor_DrowzoAiComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIComponent::SerializeImpl(serializer, flags);
    // Other kinds of pass skip the lifetime, so it keeps the value it has in memory.
    if (flags & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_bubbleLifetime);
}

void Bor_DrowzoAiComponent::onActorLoaded(Pickable::HotReloadType type) {
    AIComponent::onActorLoaded(type);
    const Bor_DrowzoAiComponent_Template* tpl = getDrowzoTemplate();
    if (!m_actor || !tpl)
        return;
    m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
    m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
    m_geyser = Bor_AIUtils::findGeyser(m_actor);
    m_standing.clear();
    // The bubble path is tested first, so an actor that has both a path and a geyser becomes the
    // bubble kind and its geyser is neither opened nor closed by the hooks.
    if (!tpl->m_bubblePath.isEmpty()) {
        m_kind = Kind_Bubble;
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_generator, tpl->m_bubblePath);
    } else if (m_geyser) {
        m_kind = Kind_Geyser;
    }
    // This comes after the kind is chosen because startIdle calls onRelease, which closes the
    // geyser only when the kind is already set. The plain kind keeps the constructor's idle state
    // and starts no animation here.
    if (m_kind != Kind_Plain)
        startIdle();
}

void Bor_DrowzoAiComponent::onResourceReady() {
    AIComponent::onResourceReady();
    const Bor_DrowzoAiComponent_Template* tpl = getDrowzoTemplate();
    // An index of -1 means no bone and makes bubbleSpawnPos fall back to the actor's position.
    // Zero can't serve for that, as it is accepted as a bone.
    m_bubbleBoneIndex = tpl && m_animLightComponent && tpl->m_bubbleBone.isValid()
                            ? m_animLightComponent->getBoneIndex(tpl->m_bubbleBone)
                            : -1;
}

void Bor_DrowzoAiComponent::onEvent(Event* event) {
    AIComponent::onEvent(event);
    if (const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event))
        processStick(stick);
    else if (const PunchStim* punch = DynamicCast<PunchStim>(event))
        processPunch(punch);
}

void Bor_DrowzoAiComponent::processStick(const EventStickOnPolyline* event) {
    const Bor_DrowzoAiComponent_Template* tpl = getDrowzoTemplate();
    if (!tpl)
        return;
    const ActorRef who(event->getActor());
    // Leaving is handled before the player checks, so an actor that no longer resolves or no
    // longer counts as a player still comes off the list. If it stayed, the list would not empty
    // and the squash would not end. The order of the list carries no meaning, hence the unordered
    // removal.
    if (!event->getStuck()) {
        const i32 i = m_standing.find(who);
        if (i >= 0)
            m_standing.removeAtUnordered(u32(i));
        return;
    }
    const GameManager* manager = GameManager::instance();
    Actor* player = who.getActor();
    if (!player || !manager || !manager->isPlayerActor(who.getObjectRef()))
        return;
    // The player answers by filling in this same object during onEvent, so the result can be read
    // on the next line.
    Bor_EventQueryAIData query;
    query.setSender(m_actor ? m_actor->getRef() : ObjectRef());
    player->onEvent(&query);
    const bool reduced = query.m_sizeReduced != 0;
    // With the field set, a player of either size joins the list but only a full-size one raises
    // the strength; a reduced player who joins later does not lower it. Without the field, reduced
    // players are kept off the list and so cannot start a squash. The find calls keep a repeated
    // stick event from listing a player twice.
    if (tpl->m_smallPlayersSquash) {
        if (m_standing.find(who) < 0)
            m_standing.push_back(who);
        if (!reduced)
            m_strong = 1;
    } else {
        if (!reduced && m_standing.find(who) < 0)
            m_standing.push_back(who);
        m_strong = 0;
    }
}

void Bor_DrowzoAiComponent::processPunch(const PunchStim* stim) {
    if (stim->m_receiveHitType != SquashPunchType || !AIUtils::isEnemyHit(stim, getFaction(), nullptr))
        return;
    // The strength is set before the squash starts because spawnBubble and onResquash hand its
    // current value to the bubble.
    m_strong = 1;
    if (m_state == State_Idle)
        startSquashed();
    else
        startResquash();
    sendBounce(ActorRef(stim->getSender()));
}

void Bor_DrowzoAiComponent::sendBounce(const ActorRef& actor) {
    // Only bounces that have a live target and a kind that sends them are counted.
    if (m_kind != Kind_Plain && actor.getActor())
        ++m_bounces;
    if (m_kind == Kind_Bubble)
        sendBounce_bubble(actor);
    else if (m_kind == Kind_Geyser)
        sendBounce_geyser(actor);
}

// The bounce point is mirrored first and rotated second, so a flipped creature still turns the
// same way with its angle. With the point (5, 5) and an angle of 90 degrees the offset is (-5, 5);
// flipped, the local point is (-5, 5) and the offset becomes (-5, -5).
Vec2d Bor_DrowzoAiComponent::getBouncePos_bubble() const {
    const Bor_DrowzoAiComponent_Template* tpl = getDrowzoTemplate();
    if (!m_actor || !tpl)
        return Vec2d();
    const f32 s = m_actor->isFlipped() ? -1.f : 1.f;
    const Vec2d local(s * tpl->m_bouncePoint.x, tpl->m_bouncePoint.y);
    const f32 c = std::cos(m_actor->getAngle());
    const f32 n = std::sin(m_actor->getAngle());
    return m_actor->get2DPos() + Vec2d(local.x * c - local.y * n, local.x * n + local.y * c);
}

void Bor_DrowzoAiComponent::sendBounce_bubble(const ActorRef& actor) const {
    Actor* target = actor.getActor();
    if (!target || !m_actor)
        return;
    Bor_EventBounceToLayer bounce(0.f, 0.f, 0.f, m_actor->getRef(), getBouncePos_bubble() - m_actor->get2DPos(), 0);
    bounce.setSender(m_actor->getRef());
    target->onEvent(&bounce);
}

void Bor_DrowzoAiComponent::sendBounce_geyser(const ActorRef& actor) const {
    const Bor_DrowzoAiComponent_Template* tpl = getDrowzoTemplate();
    Actor* target = actor.getActor();
    if (!target || !m_actor || !tpl)
        return;
    BounceStim bounce;
    bounce.setSender(m_actor->getRef());
    bounce.m_bounceType = tpl->m_bounceType;
    // The direction is a unit vector built from the template angle alone, so turning or flipping
    // the creature does not change it. An angle of 90 degrees gives (0, 1).
    const f32 a = tpl->m_geyserBounceAngle.ToRadians();
    bounce.m_direction = Vec2d(std::cos(a), std::sin(a));
    bounce.m_forceFactor = 1.f;
    bounce.m_value = 0;
    target->onEvent(&bounce);
}

// Only the latest bubble can be forgotten. When the interval has already produced a second bubble,
// the first one letting go must not drop the reference to the second.
void Bor_DrowzoAiComponent::forgetBubble(const Actor* bubble) {
    if (bubble && m_lastBubble.getValue() == bubble->getRef().getValue())
        m_lastBubble = ActorRef();
}

void Bor_DrowzoAiComponent::playAnim(const StringID& name) {
    if (m_animLightComponent && name.isValid())
        m_animLightComponent->setAnim(name);
}

void Bor_DrowzoAiComponent::Update(f32 dt) {
    AIComponent::Update(dt);
    // updateSquashed and update_bubble read the template without testing it, so they depend on
    // this return.
    if (!getDrowzoTemplate())
        return;
    if (m_state == State_Idle)
        updateIdle();
    else
        updateSquashed(dt);
    if (m_kind == Kind_Bubble)
        update_bubble(dt);
}

void Bor_DrowzoAiComponent::startIdle() {
    m_state = State_Idle;
    onRelease();
    playAnim(getDrowzoTemplate()->m_idleAnim);
}

// Waiting for the update means that two players who land between two frames cause one squash and
// one bubble, not two.
void Bor_DrowzoAiComponent::updateIdle() {
    if (m_standing.size())
        startSquashed();
}

void Bor_DrowzoAiComponent::startSquashed() {
    const Bor_DrowzoAiComponent_Template* tpl = getDrowzoTemplate();
    m_state = State_Squashed;
    ++m_squashes;
    onSquash();
    m_squashTimer = tpl->m_squashTime;
    playAnim(tpl->m_squashAnim);
}

// The state is already squashed, so only the timer and the animation start over; the squash count
// stays as it is.
void Bor_DrowzoAiComponent::startResquash() {
    const Bor_DrowzoAiComponent_Template* tpl = getDrowzoTemplate();
    onResquash();
    m_squashTimer = tpl->m_squashTime;
    playAnim(tpl->m_squashAnim);
}

void Bor_DrowzoAiComponent::updateSquashed(f32 dt) {
    const Bor_DrowzoAiComponent_Template* tpl = getDrowzoTemplate();
    if (!m_standing.size()) {
        // The countdown runs only while nobody stands here. After a punch with a squash time of 1
        // and steps of 0.25, the timer goes 0.75, 0.5, 0.25, 0, and the fourth update releases.
        m_squashTimer = std::max(m_squashTimer - dt, 0.f);
        if (m_squashTimer <= 0.f) {
            m_state = State_Idle;
            onRelease();
            playAnim(tpl->m_idleAnim);
        } else {
            playAnim(tpl->m_squashedAnim);
        }
        return;
    }
    // The bounce is sent again on every update for as long as a player stays on the list.
    if (tpl->m_bounceStanders)
        for (u32 i = 0; i < m_standing.size(); ++i)
            if (m_standing[i].getActor())
                sendBounce(m_standing[i]);
    // Refilling the timer on each update with standers makes the countdown start from the full
    // squash time once the last one has left.
    m_squashTimer = tpl->m_squashTime;
    playAnim(tpl->m_squashAnim);
}

void Bor_DrowzoAiComponent::onSquash() {
    if (m_kind == Kind_Bubble)
        spawnBubble();
    else if (m_kind == Kind_Geyser)
        Bor_AIUtils::openGeyser(m_geyser);
}

void Bor_DrowzoAiComponent::onResquash() {
    if (m_kind != Kind_Bubble)
        return;
    // A bubble that still resolves gets the new strength instead of a second bubble being made. An
    // empty reference, after forgetBubble for instance, leads to a fresh spawn.
    if (Actor* bubble = m_lastBubble.getActor()) {
        if (Bor_BubbleAiComponent* ai = bubble->GetComponent<Bor_BubbleAiComponent>())
            ai->setStrong(m_strong);
    } else {
        spawnBubble();
    }
}

void Bor_DrowzoAiComponent::onRelease() {
    if (m_kind == Kind_Geyser)
        Bor_AIUtils::closeGeyser(m_geyser);
    // Clearing the flag does not touch bubbles already made, since they were given its value
    // through setStrong.
    m_strong = 0;
}

// The bone supplies x and y while the depth stays the actor's. If the bone cannot be read, the
// actor's own position is used.
Vec3d Bor_DrowzoAiComponent::bubbleSpawnPos() const {
    Vec3d pos = m_actor ? m_actor->getPos() : Vec3d();
    if (m_animLightComponent && m_bubbleBoneIndex >= 0) {
        Vec2d bone;
        if (m_animLightComponent->getBonePos(u32(m_bubbleBoneIndex), bone, 0))
            pos = Vec3d(bone.x, bone.y, pos.z);
    }
    return pos;
}

Actor* Bor_DrowzoAiComponent::makeBubble(const Vec3d& pos) {
    if (!m_generator.isValid() || !m_actor)
        return nullptr;
    return m_generator.getSpawnee(m_actor->getScene(), pos, 0.f);
}

void Bor_DrowzoAiComponent::spawnBubble() {
    // When no bubble comes back, the previous reference and the count stay unchanged, but the
    // interval below still restarts.
    if (Actor* bubble = makeBubble(bubbleSpawnPos())) {
        m_lastBubble = ActorRef(bubble);
        ++m_bubblesSpawned;
        if (Bor_BubbleAiComponent* ai = bubble->GetComponent<Bor_BubbleAiComponent>()) {
            ai->setMaker(m_actor);
            ai->setStrong(m_strong);
            ai->setLifetime(m_bubbleLifetime);
        }
    }
    const Bor_DrowzoAiComponent_Template* tpl = getDrowzoTemplate();
    m_bubbleTimer = tpl ? tpl->m_bubbleInterval : 0.f;
}

void Bor_DrowzoAiComponent::update_bubble(f32 dt) {
    const Bor_DrowzoAiComponent_Template* tpl = getDrowzoTemplate();
    // The timer stands still while nobody is on the creature, so a punch alone gives no interval
    // bubbles. A player who leaves and returns within the same squash continues the remaining
    // time.
    if (tpl->m_bubbleInterval == 0.f || m_state != State_Squashed || !m_standing.size())
        return;
    m_bubbleTimer -= dt;
    // The test is strict, so reaching exactly zero does not spawn yet. With an interval of 1 and
    // steps of 0.25, the update that squashes spawns and leaves 0.75; the fourth leaves 0 and the
    // fifth spawns again.
    if (m_bubbleTimer < 0.f) {
        spawnBubble();
        m_bubbleTimer = tpl->m_bubbleInterval;
    }
}

} // namespace ZOK
