/*
 * Implements the snake's body parts: their templates, the damage they take, their hit and death
 * animations, and the flight of parts that break off. A template creates the matching part, and
 * onInit then picks one of the two renderers, through which the part is moved, animated and
 * measured. Hits lower the health; at zero the part asks for destruction, either at once or when
 * its death animation ends. A destructible part can also send a reward event and start flying,
 * after which updateKeepAlive moves and fades it until it is out of the camera's sight.
 */
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"

#include "core/math/Seeder.h"
#include "core/math/Trigonometry.h"
#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/EventShow.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

// --- templates -----------------------------------------------------------------

void BodyPartBase_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_length);
}

void BodyPartSprite_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BodyPartBase_Template::SerializeImpl(serializer, flags);
    m_sprite.Serialize(serializer, flags);
}

BodyPartBase* BodyPartSprite_Template::createBodyPart() const { return new (MemoryId::mId_System) BodyPartSprite(); }

// One filled list is enough, so an outline may exist on one side only.
bool BodyPartSprite_Template::usePolyline() const {
    return !m_sprite.m_forwardPoints.empty() || !m_sprite.m_backPoints.empty();
}

// Indexed by hit level: level 0 costs 5 health, level 2 costs 50.
BodyPart_Template::BodyPart_Template() {
    m_damages.push_back(5);
    m_damages.push_back(25);
    m_damages.push_back(50);
    m_damages.push_back(100);
}

void BodyPart_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BodyPartBase_Template::SerializeImpl(serializer, flags);
    // Both renderer records are read whichever kind is used, since the kind depends on the actor
    // path found in the first one.
    m_actorRenderer.Serialize(serializer, flags);
    m_spriteRenderer.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_health);
    serializer->Serialize(nullptr, m_removeOnDeath);
    serializer->Serialize(nullptr, m_damages, flags);
    serializer->Serialize(nullptr, m_backHitAnim);
    serializer->Serialize(nullptr, m_hitAnim);
    serializer->Serialize(nullptr, m_deathAnim);
}

BodyPartBase* BodyPart_Template::createBodyPart() const { return new (MemoryId::mId_System) BodyPart(); }

i32 BodyPart_Template::getRenderKind() const {
    return m_actorRenderer.m_actorPath.isEmpty() ? BodyPartRender_Sprite : BodyPartRender_Actor;
}

// Looks only at the kind in use: sprite points in a template that names an actor path do not
// count.
bool BodyPart_Template::usePolyline() const {
    if (getRenderKind() == BodyPartRender_Actor)
        return m_actorRenderer.m_backPolyline.isValid() || m_actorRenderer.m_forwardPolyline.isValid();
    return !m_spriteRenderer.m_forwardPoints.empty() || !m_spriteRenderer.m_backPoints.empty();
}

// Each part works on its own clone of the event, so this delete and the one in the part never meet
// on the same object.
DestructibleBodyPart_Template::~DestructibleBodyPart_Template() { delete m_rewardEvent; }

void DestructibleBodyPart_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BodyPart_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_keepAliveOnDeath);
    serializer->Serialize(nullptr, m_launchMin);
    serializer->Serialize(nullptr, m_launchMax);
    serializer->Serialize(nullptr, m_minDepthSpeed);
    serializer->Serialize(nullptr, m_depthDeceleration);
    serializer->Serialize(nullptr, m_gravity);
    serializer->Serialize(nullptr, m_flightTime);
    serializer->Serialize(nullptr, m_depthSpeedSign);
    serializer->Serialize(nullptr, m_spin);
    serializer->Serialize(nullptr, m_launchScale);
    serializer->Serialize(nullptr, m_fadeDuration);
    serializer->Serialize(nullptr, m_fadeStart);
    Bor_AIComponent_Template::serializeRewardEvent(serializer, m_rewardEvent, flags);
}

BodyPartBase* DestructibleBodyPart_Template::createBodyPart() const {
    return new (MemoryId::mId_System) DestructibleBodyPart();
}

// --- sprite part ---------------------------------------------------------------

void BodyPartSprite::onInit() {
    const BodyPartSprite_Template* tpl = DynamicCast<BodyPartSprite_Template>(m_template);
    m_renderer.onInit(tpl ? &tpl->m_sprite : nullptr);
}

// --- body part -----------------------------------------------------------------

const BodyPart_Template* BodyPart::getPartTemplate() const { return DynamicCast<BodyPart_Template>(m_template); }

// m_renderer points at a member of this same object, so a bytewise copy of a part would go on
// using the renderer of the part it came from.
void BodyPart::onInit() {
    const BodyPart_Template* tpl = getPartTemplate();
    if (!tpl)
        return;
    m_renderKind = tpl->getRenderKind();
    if (m_renderKind == BodyPartRender_Actor) {
        m_renderer = &m_actorRenderer;
        m_actorRenderer.onInit(&tpl->m_actorRenderer, this);
    } else {
        m_renderer = &m_spriteRenderer;
        m_spriteRenderer.onInit(&tpl->m_spriteRenderer);
    }
    m_health = tpl->m_health;
}

// The actor is made only here; onInit has merely declared it to the spawner.
void BodyPart::onBecomeActive() {
    if (m_renderKind == BodyPartRender_Actor)
        spawnBodyPart();
}

void BodyPart::clear() {
    if (m_renderer)
        m_renderer->clear();
}

bool BodyPart::validate() { return m_renderer && m_renderer->validate(); }

void BodyPart::update(f32 dt) {
    if (!m_renderer)
        return;
    // A looping animation is never treated as finished. Sprite renderers report looping, so this
    // branch concerns actor parts only.
    if (m_currentAnim.isValid() && !m_renderer->isAnimLooped() && m_renderer->isAnimFinished())
        onAnimFinished();
    m_renderer->update(dt);
}

// Lets a named marker end the animation before its last frame. It works only after validate has
// found the animation component.
void BodyPart::onEvent(Event* event) {
    if (m_renderKind != BodyPartRender_Actor || !m_actorRenderer.getAnimComponent())
        return;
    const BodyPart_Template* tpl = getPartTemplate();
    const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event);
    if (!tpl || !marker || !tpl->m_actorRenderer.m_animEndMarker.isValid())
        return;
    // spawnBodyPart registers the owner component as listener, not the part itself. The sender
    // check keeps another actor's marker from ending this part's animation.
    if (event->getSender() != m_actorRenderer.getSpawnedRef())
        return;
    if (marker->m_name == tpl->m_actorRenderer.m_animEndMarker)
        onAnimFinished();
}

void BodyPart::positionOnTrajectory(const Vec3d& pos, f32 angle) {
    if (m_renderer)
        m_renderer->positionOnTrajectory(pos, angle, this);
}

// Records which polyline indices belong to this part. With 4 points present and 3 added, the range
// is 4 to 6; with none added, both ends are 4.
void BodyPart::addPolylinePoints_sprite(PolyLine& polyline) {
    m_forwardStart = polyline.getPosCount();
    m_forwardEnd = m_spriteRenderer.addPolylinePoints(polyline, this);
}

void BodyPart::addOtherPolylinePoints_sprite(PolyLine& polyline) {
    // Starts at the last point already there, so the segment leading to this part's first back
    // point counts as its own. With 7 points present and 3 added, the range is 6 to 9.
    m_backStart = polyline.getPosCount() - 1;
    const u32 end = m_spriteRenderer.addOtherPolylinePoints(polyline, this);
    m_backEnd = end;
    // The tail's whole outline, down and back up, maps to the tail.
    const u32 live = m_ownerComponent ? m_ownerComponent->getLivePartCount() : 0;
    // With 5 live parts this is index 4; a lone live part keeps its plain back range. The forward
    // points must have been added first, because m_forwardStart is taken over here: with a forward
    // start of 4 and an end of 9 the range becomes 4 to 8.
    if (live > 1 && m_index == live - 1) {
        m_backStart = m_forwardStart;
        m_backEnd = end - 1;
    }
}

void BodyPart::draw_sprite(AtlasDynamicObject& atlas) { m_spriteRenderer.draw(atlas, this); }

AABB BodyPart::getAABB() const { return m_renderer ? m_renderer->getAABB(this) : AABB(); }

// The id is recorded only when the renderer accepts it, since update and onAnimFinished take a
// valid m_currentAnim to mean that an animation is pending.
bool BodyPart::playAnim(const StringID& id) {
    if (!m_renderer || !m_renderer->playAnim(id, 1))
        return false;
    m_currentAnim = id;
    return true;
}

// The sign of the health selects the case: negative refuses each hit and never changes, zero
// absorbs it, positive takes damage. The result tells whether the hit was accepted, not whether it
// hurt.
bool BodyPart::receiveHit(HitStim* stim, int otherSide) {
    const BodyPart_Template* tpl = getPartTemplate();
    if (m_health < 0)
        return false;
    if (m_health == 0)
        return true; // already dead: the hit is absorbed
    if (!stim || !tpl || stim->getLevel() >= BodyPart_Template::HitLevels)
        return false;
    // A damage list shorter than the hit levels gives no damage for the
    // levels it lacks.
    const u32 level = stim->getLevel();
    const i32 damage = level < tpl->m_damages.size() ? i32(tpl->m_damages[level]) : 0;
    // Stops at exactly 0, because a negative value would turn a dead part into one that refuses
    // hits. Health 30 hit for 25 leaves 5; hit for 50 it leaves 0, not -20.
    m_health = m_health - damage > 0 ? m_health - damage : 0;
    if (m_health == 0) {
        // With a death animation the request is left to onAnimFinished, so the animation can be
        // seen first.
        if (tpl->m_deathAnim.isValid())
            playAnim(tpl->m_deathAnim);
        else
            m_destroyRequested = 1;
    } else {
        playAnim(otherSide ? tpl->m_backHitAnim : tpl->m_hitAnim);
    }
    return true;
}

void BodyPart::startKeepAlive() {
    if (m_renderer)
        m_renderer->startKeepAlive();
}

// Reached from update and from the end marker. Clearing m_currentAnim at the end makes a second
// call for the same animation return early.
void BodyPart::onAnimFinished() {
    AnimLightComponent* anim = m_renderKind == BodyPartRender_Actor ? m_actorRenderer.getAnimComponent() : nullptr;
    const BodyPart_Template* tpl = getPartTemplate();
    if (!anim || !m_currentAnim.isValid() || !tpl)
        return;
    const bool death = m_currentAnim == tpl->m_deathAnim;
    if (death && m_health == 0)
        m_destroyRequested = 1;
    // A finished hit animation goes back to the default one. A death animation does so only with
    // m_removeOnDeath; otherwise the actor keeps it.
    if (!death || tpl->m_removeOnDeath)
        if (const AnimLightComponent_Template* animTpl = anim->getAnimTemplate())
            anim->setAnim(animTpl->m_defaultAnim);
    m_currentAnim = StringID();
}

Actor* BodyPart::createBodyPart() {
    if (!m_ownerActor)
        return nullptr;
    return m_actorRenderer.getSpawneeGenerator().getSpawnee(m_ownerActor->getScene(), m_ownerActor->getPos(), 0.f);
}

Actor* BodyPart::spawnBodyPart() {
    Actor* actor = createBodyPart();
    // The failure is reported on the owner actor, and the part is left without a spawned actor.
    if (!actor) {
        if (m_ownerActor)
            m_ownerActor->setDataError(String("unable to spawn body part"));
        return nullptr;
    }
    AIUtils::setAlwaysActive(actor, 1);
    if (m_ownerActor) {
        actor->setAngle(m_ownerActor->getAngle());
        actor->setScale(m_ownerActor->getScale());
    }
    // Only the reference is stored; the renderer's actor and component pointers stay as they were
    // until the next validate.
    m_actorRenderer.setSpawnedActor(actor->getRef());
    m_destroyRequested = 0;
    const BodyPart_Template* tpl = getPartTemplate();
    // Without a marker name onEvent would ignore these events, so nothing is registered.
    if (tpl && tpl->m_actorRenderer.m_animEndMarker.isValid() && m_ownerComponent)
        actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_ownerComponent);
    return actor;
}

// --- destructible part ---------------------------------------------------------

DestructibleBodyPart::~DestructibleBodyPart() { delete m_rewardEvent; }

const DestructibleBodyPart_Template* DestructibleBodyPart::getDestructibleTemplate() const {
    return DynamicCast<DestructibleBodyPart_Template>(m_template);
}

void DestructibleBodyPart::onInit() {
    BodyPart::onInit();
    const DestructibleBodyPart_Template* tpl = getDestructibleTemplate();
    // An event that already exists is kept, so a repeated onInit neither leaks it nor clones
    // again.
    if (m_rewardEvent || !tpl || !tpl->m_rewardEvent)
        return;
    // The clone has the template event's own class. The part needs a copy of its own because
    // receiveHit writes the earner, scene and position into it.
    IRTTIObject* made = tpl->m_rewardEvent->CreateNewObject();
    m_rewardEvent = DynamicCast<Bor_EventSpawnReward>(made);
    if (!m_rewardEvent) {
        // An object of another class is not kept by anyone, so it is freed here.
        delete made;
        return;
    }
    BinaryClone(tpl->m_rewardEvent, m_rewardEvent);
}

bool DestructibleBodyPart::removeAndKeepAliveOnDeath() {
    const DestructibleBodyPart_Template* tpl = getDestructibleTemplate();
    return tpl && tpl->m_keepAliveOnDeath;
}

bool DestructibleBodyPart::receiveHit(HitStim* stim, int otherSide) {
    // Remembered so that the reward goes out only on the hit that takes the health from above zero
    // to zero; later hits are absorbed and also end with zero health.
    const i32 before = m_health;
    const bool result = BodyPart::receiveHit(stim, otherSide);
    const DestructibleBodyPart_Template* tpl = getDestructibleTemplate();
    if (m_rewardEvent && before > 0 && m_health == 0 && stim && stim->getSender().isValid() && m_ownerActor &&
        m_renderer) {
        // The same event object is sent each time, so what an earlier sending left in it is
        // removed first.
        m_rewardEvent->m_spawnedRewards.clear();
        m_rewardEvent->m_earner = ObjectRef();
        m_rewardEvent->m_scene = m_ownerActor->getScene();
        m_rewardEvent->m_spawnPos = m_renderer->getPos();
        // The reward goes to the instigator behind the hit where there is one, otherwise to the
        // sender.
        m_rewardEvent->m_earner = stim->getInstigator().isValid() ? stim->getInstigator() : stim->getSender();
        m_rewardEvent->m_ejectionAxis = Vec2d(-1.f, 0.f);
        if (GameManager* manager = GameManager::instance())
            manager->onEvent(m_rewardEvent);
    }
    // Absorbed hits on a dead part get here too; m_flying stops them from launching it again.
    if (tpl && m_health == 0 && !m_flying && tpl->m_keepAliveOnDeath) {
        m_flying = 1;
        Seeder& seeder = Seeder::getSharedSeeder();
        m_velocity.x = seeder.GetFloat(tpl->m_launchMin.x, tpl->m_launchMax.x);
        m_velocity.y = seeder.GetFloat(tpl->m_launchMin.y, tpl->m_launchMax.y);
        m_depthSpeed = seeder.GetFloat(tpl->m_launchMin.z, tpl->m_launchMax.z);
        // A scale of (0, 0) means no scaling. As soon as one component is set both apply, so (2,
        // 0) doubles the sideways speed and removes the vertical one.
        if (tpl->m_launchScale.x != 0.f || tpl->m_launchScale.y != 0.f) {
            m_velocity.x *= tpl->m_launchScale.x;
            m_velocity.y *= tpl->m_launchScale.y;
        }
        // Zero picks either direction at random, a negative sign reverses the drawn speed and a
        // positive one keeps it.
        if (tpl->m_depthSpeedSign == 0) {
            if (seeder.GetFloat() <= 0.5f)
                m_depthSpeed = -m_depthSpeed;
        } else if (tpl->m_depthSpeedSign < 0) {
            m_depthSpeed = -m_depthSpeed;
        }
        // Serves to measure the elapsed time for the fade. It may run below zero, since the flight
        // is ended by the camera test and not by this clock.
        m_timeLeft = tpl->m_flightTime;
    }
    return result;
}

// True means the part is finished, which is also the answer for a part that was never launched.
bool DestructibleBodyPart::updateKeepAlive(f32 dt) {
    if (m_renderer)
        m_renderer->update(dt);
    const DestructibleBodyPart_Template* tpl = getDestructibleTemplate();
    if (!m_flying || !tpl || !m_renderer)
        return true;
    // Slows the depth motion without letting it turn round. With a deceleration of 10, a minimum
    // of 2 and dt 0.1, a speed of 5 becomes 4, and 2.5 becomes 2 instead of 1.5. A speed of
    // exactly 0 takes the negative branch.
    if (m_depthSpeed > 0.f) {
        const f32 v = m_depthSpeed - tpl->m_depthDeceleration * dt;
        m_depthSpeed = v > tpl->m_minDepthSpeed ? v : tpl->m_minDepthSpeed;
    } else {
        const f32 v = m_depthSpeed + tpl->m_depthDeceleration * dt;
        m_depthSpeed = v < -tpl->m_minDepthSpeed ? v : -tpl->m_minDepthSpeed;
    }
    // Gravity changes the speed before the move, so this step already uses the new value.
    m_velocity.y -= tpl->m_gravity * dt;
    const Vec3d pos = m_renderer->getPos();
    m_renderer->setPos(Vec3d(pos.x + m_velocity.x * dt, pos.y + m_velocity.y * dt, pos.z + m_depthSpeed * dt));
    m_renderer->setAngle(canonizeAngle(m_renderer->getAngle() + tpl->m_spin * dt));

    const f32 elapsedBefore = tpl->m_flightTime - m_timeLeft;
    m_timeLeft -= dt;
    const f32 elapsedAfter = tpl->m_flightTime - m_timeLeft;
    // A fade start of zero or less turns fading off.
    if (tpl->m_fadeStart > 0.f) {
        if (m_renderKind == BodyPartRender_Actor) {
            // True only in the step that crosses the start, so the event is sent once. With a
            // start of 1 and dt 0.1, that is the step from 0.95 to 1.05.
            if (elapsedBefore < tpl->m_fadeStart && tpl->m_fadeStart <= elapsedAfter)
                if (Actor* actor = AIUtils::getActor(m_actorRenderer.getSpawnedRef())) {
                    EventShow show(0.f, tpl->m_fadeDuration);
                    show.setColor(Color(1.f, 1.f, 1.f, 1.f));
                    actor->onEvent(&show);
                }
        } else if (elapsedAfter > tpl->m_fadeStart) {
            // With a start of 1 and a duration of 0.5, an elapsed time of 1.2 gives t = 0.4 and
            // alpha 0.6. A duration of zero hides the sprite at once, without a division by zero.
            const f32 t = tpl->m_fadeDuration > 0.f ? (elapsedAfter - tpl->m_fadeStart) / tpl->m_fadeDuration : 1.f;
            Color color = tpl->m_spriteRenderer.m_color;
            // Replaces the template's alpha instead of scaling it, and stays at 0 after the fade
            // has ended.
            color.setAlpha(1.f - t > 0.f ? 1.f - t : 0.f);
            m_spriteRenderer.m_color = color;
        }
    }

    // Over once the camera's point leaves the part's box grown by what the
    // camera sees at the part's depth.
    const View* view = View::m_mainView;
    const Camera* camera = view ? view->getCamera() : nullptr;
    // Without a camera the sight test cannot be made, so the part keeps flying.
    if (!camera)
        return false;
    const f32 depth = m_renderer->getPos().z;
    // The visible half size grows with distance: 0.5 per unit of depth, with the camera at z 10
    // and the part at z 2, gives 4. A box from x 3 to 5 then grows to -1 to 9, so a camera at x 0
    // still sees it and one at x 10 does not.
    const Vec2d half = camera->getHalfExtentPerDepth() * (camera->getPosition().z - depth);
    AABB box = getAABB();
    box.setMin(box.getMin() - half);
    box.setMax(box.getMax() + half);
    return !box.contains(camera->getPosition().truncateTo2D());
}

} // namespace ZOK
