#include "game/platforms/Bor_PlatformTreeComponent.h"

#include <algorithm>
#include <cmath>

#include "core/math/Bezier4.h"
#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/curves/BaseCurveParams.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "game/platforms/Bor_PlatformAIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/LinkCurveComponent.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"

namespace ZOK {

namespace {

// A child at or beyond these has arrived.
constexpr f32 OpenEnough = 0.99f;
constexpr f32 ClosedEnough = 0.01f;

const LogisticParams& sharedEase() {
    static const LogisticParams curve;
    return curve;
}

// Direction angle of a 2D vector (atan2; 0 for a zero vector).
f32 vectorAngle(const Vec2d& v) { return (v.x == 0.f && v.y == 0.f) ? 0.f : std::atan2(v.y, v.x); }

} // namespace

f32 platformTreeEase(f32 openness, bool activated, i32 splitCurve) {
    const LogisticParams& l = sharedEase();
    f32 e;
    if (splitCurve)
        e = activated ? 2.f * l.getValue(0.5f + 0.5f * openness) - 1.f : 2.f * l.getValue(0.5f * openness);
    else
        e = l.getValue(openness);
    // Not clamped: the split curve ends a hair past 1 (1.0000246 fully
    // open); only the rotation blend that reads it is held to [0, 1].
    return e;
}

// --- template -------------------------------------------------------------------------

void Bor_PlatformTreeComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_ignoreTriggers);
    serializer->Serialize(nullptr, m_maxChildDelay);
    serializer->Serialize(nullptr, m_growSpeed);
    serializer->Serialize(nullptr, m_growSpeedVariation);
    serializer->Serialize(nullptr, m_useSplitCurve);
    serializer->Serialize(nullptr, m_rotationBlendStart);
    serializer->Serialize(nullptr, m_linkFadeEnd);
    serializer->Serialize(nullptr, m_openingHalfLevel);
    serializer->Serialize(nullptr, m_closingClosedLevel);
    serializer->Serialize(nullptr, m_openingOpenLevel);
    serializer->Serialize(nullptr, m_closingHalfLevel);
    serializer->Serialize(nullptr, m_openIdleAnim);
    serializer->Serialize(nullptr, m_closedIdleAnim);
    serializer->Serialize(nullptr, m_transitionEndAnim);
    serializer->Serialize(nullptr, m_transitionStartAnim);
    serializer->Serialize(nullptr, m_transitionLoopAnim);
    serializer->Serialize(nullptr, m_openWaitTime);
    serializer->Serialize(nullptr, m_closeWaitTime);
    m_softCollision.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_wiggleEnabled);
    serializer->Serialize(nullptr, m_wiggleRumble);
    serializer->Serialize(nullptr, m_openWiggleAnim);
    serializer->Serialize(nullptr, m_closedWiggleAnim);
    serializer->Serialize(nullptr, m_driveCollision);
    serializer->Serialize(nullptr, m_disableWhenOpen);
}

void Bor_PlatformTreeComponent_Template::onTemplateLoaded() {
    m_invLinkFadeEnd = m_linkFadeEnd > 0.f ? 1.f / m_linkFadeEnd : 0.f;
}

ActorComponent* Bor_PlatformTreeComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PlatformTreeComponent();
}

u32 Bor_PlatformTreeComponent_Template::getComponentClassCRC() const {
    return Bor_PlatformTreeComponent::GetClassCRCStatic();
}

// --- loading --------------------------------------------------------------------------

const Bor_PlatformTreeComponent_Template* Bor_PlatformTreeComponent::getTreeTemplate() const {
    return DynamicCast<Bor_PlatformTreeComponent_Template>(m_template);
}

void Bor_PlatformTreeComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (flags & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_startOpen);
}

void Bor_PlatformTreeComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_PlatformTreeComponent_Template* tpl = getTreeTemplate();
    if (!m_actor || !tpl)
        return;
    if (!tpl->m_ignoreTriggers)
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventGeneric::GetClassCRCStatic(), this);
    m_link = m_actor->GetComponent<LinkComponent>();
    m_linkCurve = m_actor->GetComponent<LinkCurveComponent>();
    m_animLight = m_actor->GetComponent<AnimLightComponent>();
    m_animated = m_actor->GetComponent<AnimatedComponent>();
    m_detector = m_actor->GetComponent<PlayerDetectorComponent>();
    m_softCollider.init(&tpl->m_softCollision, this);
}

void Bor_PlatformTreeComponent::onSceneActive() { applyStateForced(m_startOpen); }

void Bor_PlatformTreeComponent::onCheckpointLoaded() {
    if (m_state == State_None)
        applyStateForced(m_startOpen);
}

// --- events ---------------------------------------------------------------------------

void Bor_PlatformTreeComponent::onEvent(Event* event) {
    if (const EventGeneric* generic = DynamicCast<EventGeneric>(event)) {
        static const StringID open("Open");
        static const StringID close("Close");
        if (generic->m_id == open) {
            tryOpen();
        } else if (generic->m_id == close) {
            tryClose();
        } else if (generic->m_id.getId() == ToggleId) {
            tryOpen();
            tryClose();
        }
        return;
    }
    if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        if (!trigger->m_activated)
            return;
        if (!trigger->m_fromCheckpoint) {
            tryOpen();
            tryClose();
        } else {
            applyStateForced(!m_startOpen);
        }
        return;
    }
    m_softCollider.onEvent(event);
}

void Bor_PlatformTreeComponent::tryOpen() {
    if (m_state == State_None || m_state == State_Closed || m_state == State_ClosedWiggle)
        changeState(State_OpeningStart);
}

void Bor_PlatformTreeComponent::tryClose() {
    if (m_state == State_None || m_state == State_Open || m_state == State_OpenWiggle)
        changeState(State_ClosingStart);
}

bool Bor_PlatformTreeComponent::isActivated() const {
    switch (m_state) {
    case State_Open:
    case State_OpenWiggle:
    case State_OpeningStart:
    case State_OpeningLoop:
    case State_OpeningWait:
    case State_OpeningEnd:
        return true;
    default:
        return false;
    }
}

// --- states ---------------------------------------------------------------------------

bool Bor_PlatformTreeComponent::playAnim(const StringID& anim) {
    if (!m_animLight || !anim.isValid())
        return false;
    m_animLight->setAnim(anim, 0xFFFFFFFFu);
    return true;
}

bool Bor_PlatformTreeComponent::isAnimFinished() const { return AIUtils::isAnimFinished(m_animLight, m_animated) != 0; }

void Bor_PlatformTreeComponent::setCollisionDisabled(int disabled) {
    const Bor_PlatformTreeComponent_Template* tpl = getTreeTemplate();
    disabled = disabled ? 1 : 0;
    if (!tpl || !tpl->m_driveCollision || disabled == m_collisionDisabled)
        return;
    m_collisionDisabled = disabled;
    AIUtils::disableCollision(m_actor, disabled);
}

void Bor_PlatformTreeComponent::changeState(State state) {
    const Bor_PlatformTreeComponent_Template* tpl = getTreeTemplate();
    m_state = state;
    m_stateTimer = 0.f;
    if (!tpl || !m_actor)
        return;
    switch (state) {
    case State_None:
        break;
    case State_Open:
        playAnim(tpl->m_openIdleAnim);
        setCollisionDisabled(0);
        if (tpl->m_disableWhenOpen)
            m_actor->disable();
        break;
    case State_OpenWiggle:
        playAnim(tpl->m_openWiggleAnim);
        break;
    case State_Closed:
        playAnim(tpl->m_closedIdleAnim);
        setCollisionDisabled(0);
        break;
    case State_ClosedWiggle:
        playAnim(tpl->m_closedWiggleAnim);
        break;
    case State_OpeningStart:
        setCollisionDisabled(1);
        if (!playAnim(tpl->m_transitionStartAnim))
            changeState(State_OpeningLoop);
        break;
    case State_OpeningLoop:
    case State_ClosingLoop:
        playAnim(tpl->m_transitionLoopAnim);
        break;
    case State_OpeningWait:
    case State_ClosingWait:
        break;
    case State_OpeningEnd:
        if (!playAnim(tpl->m_transitionEndAnim))
            changeState(State_Open);
        break;
    case State_ClosingStart:
        setCollisionDisabled(1);
        if (!playAnim(tpl->m_transitionStartAnim))
            changeState(State_ClosingLoop);
        break;
    case State_ClosingEnd:
        if (!playAnim(tpl->m_transitionEndAnim))
            changeState(State_Closed);
        break;
    }
}

bool Bor_PlatformTreeComponent::allChildrenOpen() const {
    for (const auto& entry : m_children)
        if (entry.second.m_openness < OpenEnough)
            return false;
    return true;
}

bool Bor_PlatformTreeComponent::allChildrenClosed() const {
    for (const auto& entry : m_children)
        if (entry.second.m_openness > ClosedEnough)
            return false;
    return true;
}

u32 Bor_PlatformTreeComponent::countOpenChildren() const {
    u32 n = 0;
    for (const auto& entry : m_children)
        n += entry.second.m_openness >= 1.f ? 1u : 0u;
    return n;
}

void Bor_PlatformTreeComponent::updateState(f32 dt) {
    const Bor_PlatformTreeComponent_Template* tpl = getTreeTemplate();
    if (!tpl)
        return;
    m_stateTimer += dt;
    switch (m_state) {
    case State_None:
        break;
    case State_Open:
    case State_Closed:
        detectWiggle();
        break;
    case State_OpenWiggle:
    case State_OpeningEnd:
        if (isAnimFinished())
            changeState(State_Open);
        break;
    case State_ClosedWiggle:
    case State_ClosingEnd:
        if (isAnimFinished())
            changeState(State_Closed);
        break;
    case State_OpeningStart:
        if (isAnimFinished())
            changeState(State_OpeningLoop);
        break;
    case State_ClosingStart:
        if (isAnimFinished())
            changeState(State_ClosingLoop);
        break;
    case State_OpeningLoop:
        if (allChildrenOpen())
            changeState(State_OpeningWait);
        break;
    case State_ClosingLoop:
        if (allChildrenClosed())
            changeState(State_ClosingWait);
        break;
    case State_OpeningWait:
        if (m_stateTimer > tpl->m_openWaitTime)
            changeState(State_OpeningEnd);
        break;
    case State_ClosingWait:
        if (m_stateTimer > tpl->m_closeWaitTime)
            changeState(State_ClosingEnd);
        break;
    }
}

void Bor_PlatformTreeComponent::detectWiggle() {
    const Bor_PlatformTreeComponent_Template* tpl = getTreeTemplate();
    if (!tpl || !tpl->m_wiggleEnabled || !m_detector || !m_animLight)
        return;
    const auto& inside = m_detector->getActorsInside();
    const u32 n = u32(inside.size());
    if (n > m_detectedCount) {
        changeState(m_state == State_Open ? State_OpenWiggle : State_ClosedWiggle);
        if (tpl->m_wiggleRumble.isValid()) {
            // Only a running game manager knows the players.
            const GameManager* game = GameManager::instance();
            const Player* player = game ? game->getPlayerFromActor(inside[n - 1].getObjectRef()) : nullptr;
            if (player && player->isActive())
                if (PadRumbleManager* rumble = PadRumbleManager::instance())
                    rumble->startRumble(tpl->m_wiggleRumble, player->getIndex());
        }
    }
    m_detectedCount = n;
}

// --- children -------------------------------------------------------------------------

const Bor_PlatformTreeComponent::ChildData* Bor_PlatformTreeComponent::getChildData(const Actor* child) const {
    if (!child)
        return nullptr;
    auto it = m_children.find(ActorRef(child->getRef()));
    return it == m_children.end() ? nullptr : &it->second;
}

Bor_PlatformTreeComponent::ChildData& Bor_PlatformTreeComponent::getOrAddChild(Actor* child) {
    const ActorRef ref(child->getRef());
    auto it = m_children.find(ref);
    if (it != m_children.end())
        return it->second;
    const Bor_PlatformTreeComponent_Template* tpl = getTreeTemplate();
    ChildData data;
    data.m_delay = Seeder::getSharedSeeder().GetFloat(0.f, tpl ? tpl->m_maxChildDelay : 0.f);
    const f32 distance = (child->getWorldInitialPos().truncateTo2D() - m_actor->get2DPos()).norm();
    const f32 speed = tpl ? tpl->m_growSpeed : 0.f;
    data.m_pathRatio = speed > 0.f ? distance / speed : 0.f;
    data.m_openness = isActivated() ? 1.f : 0.f;
    data.m_platform = child->GetComponent<Bor_PlatformAIComponent>();
    data.m_tween = child->GetComponent<TweenComponent>();
    return m_children.insert(std::make_pair(ref, data)).first->second;
}

void Bor_PlatformTreeComponent::applyStateForced(int open) {
    if (!m_actor)
        return;
    m_state = State_None;
    changeState(open ? State_Open : State_Closed);
    if (!m_link)
        return;
    const Bor_PlatformTreeComponent_Template* tpl = getTreeTemplate();
    AIUtils::LinkIterator it(m_link);
    const StringID hidden(NotAChildTag);
    while (Actor* child = it.getNextRelativeActorTagFilter(hidden, 1)) {
        ChildData& data = getOrAddChild(child);
        data.m_openness = open ? 1.f : 0.f;
        const Vec3d placed = child->getWorldInitialPos();
        const Vec3d at = open ? placed : Vec3d(m_actor->get2DPos(), placed.z);
        child->setPos(at);
        if (open)
            child->setAngle(child->getWorldInitialRot());
        if (data.m_platform) {
            data.m_platform->setState(open ? 1 : 0, open ? 1.f : 0.f, 1, tpl);
        } else if (open) {
            child->enable();
        } else {
            child->disable();
        }
    }
}

void Bor_PlatformTreeComponent::Update(f32 dt) {
    updateChildren(dt);
    updateState(dt);
    m_softCollider.update();
}

void Bor_PlatformTreeComponent::updateChildren(f32 dt) {
    m_elapsed += dt;
    if (!m_actor || !m_link)
        return;
    const Vec3d p0 = m_linkCurve ? m_linkCurve->getParentAttachPosition() : m_actor->getPos();
    const Vec2d n = m_linkCurve ? m_linkCurve->getParentAttachNormal() : Vec2d(0.f, 1.f);
    AIUtils::LinkIterator it(m_link);
    const StringID hidden(NotAChildTag);
    while (Actor* child = it.getNextRelativeActorTagFilter(hidden, 1)) {
        ChildData& data = getOrAddChild(child);
        if (data.m_delay < m_elapsed)
            updateChild(dt, data, child, p0, n);
    }
}

void Bor_PlatformTreeComponent::updateChild(f32 dt, ChildData& data, Actor* child, const Vec3d& p0, const Vec2d& n) {
    const Bor_PlatformTreeComponent_Template* tpl = getTreeTemplate();
    if (!tpl)
        return;
    const bool activated = isActivated();
    const f32 s = activated ? dt : -dt;
    // A path of no length (or no speed) takes no time: the child is at its
    // end at once.
    f32 o;
    if (data.m_pathRatio > 0.f)
        o = std::clamp(data.m_openness + s / data.m_pathRatio, 0.f, 1.f);
    else
        o = activated ? 1.f : 0.f;
    const f32 e = platformTreeEase(o, activated, tpl->m_useSplitCurve);
    const ActorRef ref(child->getRef());

    if (Bor_PlatformAIComponent* platform = data.m_platform) {
        if (platform->isLocked()) {
            data.m_openness = o;
            if (m_linkCurve)
                m_linkCurve->setAlpha(ref, 0.f);
            return;
        }
        platform->setState(activated ? 1 : 0, e, 0, tpl);
        if (!platform->canMove(activated ? 1 : 0))
            return;
        if (o <= 0.f)
            child->disable();
        else
            child->enable();
    } else if (activated) {
        if (e > tpl->m_openingHalfLevel)
            child->enable();
        else
            child->disable();
    } else {
        if (e < tpl->m_closingClosedLevel)
            child->disable();
        else
            child->enable();
    }

    data.m_openness = o;
    if (data.m_tween) {
        const u32 apply = o >= 1.f ? TweenComponent::ApplyOptions : 0u;
        data.m_tween->setOptions((data.m_tween->getOptions() & ~TweenComponent::ApplyOptions) | apply);
    }

    if (o > 0.f && o < 1.f) {
        Vec3d p3 = child->getWorldInitialPos();
        if (data.m_tween)
            p3 = p3 + tweenRotate(data.m_tween->getAppliedCoordinates().m_pos, child->getWorldInitialRot());
        const Vec2d a = p0.truncateTo2D();
        const Vec2d b = p3.truncateTo2D();
        const f32 d = (a - b).norm();
        const Bezier4<Vec2d> curve(a, a + n * (0.5f * d), b + (a - b) * 0.5f, b);
        const Vec2d pos = curve.getPos(e);
        f32 angle = vectorAngle(curve.getTangent(e)) - MTH_PIBY2;
        if (e > tpl->m_rotationBlendStart) {
            const f32 span = 1.f - tpl->m_rotationBlendStart;
            const f32 k = span > 0.f ? std::clamp((e - tpl->m_rotationBlendStart) / span, 0.f, 1.f) : 1.f;
            angle += getShortestAngleDelta(angle, child->getWorldInitialRot()) * k;
        }
        if (data.m_platform) {
            data.m_platform->setTargetCoordinates(pos, angle);
        } else {
            child->set2DPos(pos);
            child->setAngle(angle);
        }
    }
    if (m_linkCurve)
        m_linkCurve->setAlpha(ref, tpl->m_linkFadeEnd > 0.f ? std::min(e * tpl->m_invLinkFadeEnd, 1.f) : 1.f);
}

} // namespace ZOK
