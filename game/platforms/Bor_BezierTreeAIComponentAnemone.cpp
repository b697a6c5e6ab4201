// The Bezier tree's anemone: the platform tree's thirteen states acting on
// the branches' grow ratios instead of platform actors, and each branch's
// growth towards its end at its own rate. Nothing runs before the anemone
// is bound to its actor and template (onActorLoaded): the first set-up of a
// load comes from the instance read, before the actor wires its components.
#include <algorithm>
#include <cmath>

#include "core/math/Seeder.h"
#include "engine/curves/BaseCurveParams.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "game/platforms/Bor_BezierTreeAIComponent.h"
#include "game/platforms/Bor_PlatformAIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlatformTreeComponent Tree;

// The generic ids that force the anemone open and closed.
constexpr u32 ForceOpenId = 0x18751BE5u;
constexpr u32 ForceCloseId = 0xC5443438u;

} // namespace

// Binds the anemone to its actor and template. Until both are set, isBound() is false and initAI,
// applyStateForced, onEvent, changeState and update return at once. The owner is registered as the
// listener because the anemone is not a component itself, so events have to reach it through the
// owner.
void Bor_BezierTreeAIComponent::Bor_AnemoneAI::onActorLoaded(Bor_BezierTreeAIComponent* owner) {
    m_owner = owner;
    m_actor = owner ? owner->getActor() : nullptr;
    const Bor_BezierTreeAIComponent_Template* tpl = owner ? owner->getTreeTemplate() : nullptr;
    m_template = tpl ? &tpl->m_anemone : nullptr;
    if (!m_actor || !m_template)
        return;
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), owner);
    m_actor->registerEvent(EventGeneric::GetClassCRCStatic(), owner);
    m_animLight = nullptr;
    for (ActorComponent* c : m_actor->getComponents())
        if (c && c->IsClassCRC(AnimLightComponent::GetClassCRCStatic())) {
            m_animLight = static_cast<AnimLightComponent*>(c);
            break;
        }
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    m_playerDetector = m_actor->GetComponent<PlayerDetectorComponent>();
    m_softCollider.init(&m_template->m_softCollision, owner);
    // The sentinel is a stored constant, not a computed value, so exact equality recognises it. It
    // has to be replaced before Branch::initAI multiplies by m_growSpeed.
    if (m_growSpeed == TemplateGrowSpeed)
        m_growSpeed = m_template->m_growSpeed;
}

void Bor_BezierTreeAIComponent::Bor_AnemoneAI::initAI() {
    if (!isBound())
        return;
    // A tree that already has a state keeps it when set-up runs again. The growth rates below are
    // drawn anew each time.
    if (m_state == Tree::State_None)
        applyStateForced(m_startOpen);
    for (Branch& branch : m_owner->m_branches)
        branch.initAI(this);
}

// Turns a speed in length per second into a ratio per second, with a random spread. For r from 0
// to 1 the factor runs from 1 - v to 1 + v: with v = 0.25, r = 0 gives 0.75 and r = 1 gives 1.25.
// At factor 1, speed 2 over a rest length of 4 gives 0.5, a full growth in two seconds. The rest
// curve must be built first.
void Bor_BezierTreeAIComponent::Branch::initAI(const Bor_AnemoneAI* anemone) {
    const f32 v = anemone->m_template ? anemone->m_template->m_growSpeedVariation : 0.f;
    const f32 r = Seeder::getSharedSeeder().GetFloat();
    const f32 rest = getRestLength();
    // A branch of no length completes its growth in one update.
    if (!(rest > 0.f)) {
        m_growRate = 3.4028235e38f;
        return;
    }
    m_growRate = (1.f - v + r * 2.f * v) * anemone->m_growSpeed / rest;
}

// Jumps straight to a resting state, without transition animations or waits.
void Bor_BezierTreeAIComponent::Bor_AnemoneAI::applyStateForced(int open) {
    if (!isBound())
        return;
    m_state = Tree::State_None;
    changeState(open ? Tree::State_Open : Tree::State_Closed);
    for (Branch& branch : m_owner->m_branches) {
        // Direction and ratio are set together. With a stale direction, the next updateAI would
        // move the branch away from the end it was just forced to.
        branch.m_closing = open ? 0 : 1;
        branch.m_growRatio = open ? 1.f : 0.f;
    }
}

// A request made during a transition is dropped, not queued: the opening and closing states are
// not in the list.
void Bor_BezierTreeAIComponent::Bor_AnemoneAI::tryOpen() {
    if (m_state == Tree::State_None || m_state == Tree::State_Closed || m_state == Tree::State_ClosedWiggle)
        changeState(Tree::State_OpeningStart);
}

void Bor_BezierTreeAIComponent::Bor_AnemoneAI::tryClose() {
    if (m_state == Tree::State_None || m_state == Tree::State_Open || m_state == Tree::State_OpenWiggle)
        changeState(Tree::State_ClosingStart);
}

void Bor_BezierTreeAIComponent::Bor_AnemoneAI::onEvent(Event* event) {
    if (!isBound())
        return;
    if (const EventGeneric* generic = DynamicCast<EventGeneric>(event)) {
        static const StringID open("Open");
        static const StringID close("Close");
        if (generic->m_id == open)
            tryOpen();
        else if (generic->m_id.getId() == ForceOpenId)
            applyStateForced(1);
        else if (generic->m_id == close)
            tryClose();
        else if (generic->m_id.getId() == ForceCloseId)
            applyStateForced(0);
        return;
    }
    if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        if (!trigger->m_activated)
            return;
        // A trigger restored from a checkpoint skips the transition and puts the tree at once in
        // the state opposite to its start state.
        if (trigger->m_fromCheckpoint) {
            applyStateForced(!m_startOpen);
        } else {
            // The pair works as a toggle, because each call checks the state itself. From Closed,
            // tryOpen moves to OpeningStart or OpeningLoop, which tryClose ignores; from Open,
            // tryOpen does nothing and tryClose acts. From None the order decides, and the tree
            // opens.
            tryOpen();
            tryClose();
        }
        return;
    }
    // Generic and trigger events have returned above, even with an unknown id, so the soft
    // collider does not see them from here.
    m_softCollider.onEvent(event);
}

// Returns whether an animation was started. changeState relies on a false result to step over a
// start or end state that would otherwise wait for an animation.
bool Bor_BezierTreeAIComponent::Bor_AnemoneAI::playAnim(const StringID& name) {
    if (!m_animLight || !name.isValid())
        return false;
    m_animLight->setAnim(name, 0xFFFFFFFFu);
    return true;
}

// The soft collider's flag also records what the actor was last told, so both must change
// together. The argument is reduced to 0 or 1 for the comparison.
void Bor_BezierTreeAIComponent::Bor_AnemoneAI::setCollisionDisabled(int disabled) {
    disabled = disabled ? 1 : 0;
    if (disabled == m_softCollider.isDisabled())
        return;
    m_softCollider.setDisabled(disabled);
    AIUtils::disableCollision(m_actor, disabled);
}

void Bor_BezierTreeAIComponent::Bor_AnemoneAI::changeState(State state) {
    if (!isBound())
        return;
    const Bor_BezierTreeAIComponent_Template* tree = m_owner->getTreeTemplate();
    const bool onlyWhenOpen = tree && tree->m_polylineOnlyWhenOpen;
    // Stored before the switch because a case may call changeState again. With no end animation,
    // OpeningEnd enters Open inside this same call, and a later assignment would overwrite that.
    m_state = state;
    switch (state) {
    case Tree::State_None:
        break;
    case Tree::State_Open:
        playAnim(m_template->m_openIdleAnim);
        setCollisionDisabled(0);
        if (onlyWhenOpen)
            m_owner->m_polylineDisabled = 0;
        break;
    case Tree::State_OpenWiggle:
        playAnim(m_template->m_openWiggleAnim);
        break;
    case Tree::State_Closed:
        playAnim(m_template->m_closedIdleAnim);
        setCollisionDisabled(0);
        if (onlyWhenOpen)
            m_owner->m_polylineDisabled = 1;
        break;
    case Tree::State_ClosedWiggle:
        playAnim(m_template->m_closedWiggleAnim);
        break;
    case Tree::State_OpeningStart:
        setCollisionDisabled(1);
        // The polylines return as soon as opening starts and go as soon as closing starts, so they
        // are present while the branches grow but not while they shrink.
        if (onlyWhenOpen)
            m_owner->m_polylineDisabled = 0;
        // Growth begins here, alongside the start animation, since updateAI follows m_closing and
        // not the state.
        for (Branch& branch : m_owner->m_branches)
            branch.m_closing = 0;
        if (!playAnim(m_template->m_transitionStartAnim))
            changeState(Tree::State_OpeningLoop);
        break;
    // The result of playAnim does not matter here: the loops end when the branches arrive, not
    // when an animation does.
    case Tree::State_OpeningLoop:
    case Tree::State_ClosingLoop:
        playAnim(m_template->m_transitionLoopAnim);
        break;
    case Tree::State_OpeningWait:
    case Tree::State_ClosingWait:
        m_timer = 0.f;
        break;
    case Tree::State_OpeningEnd:
        if (!playAnim(m_template->m_transitionEndAnim))
            changeState(Tree::State_Open);
        break;
    case Tree::State_ClosingStart:
        setCollisionDisabled(1);
        if (onlyWhenOpen)
            m_owner->m_polylineDisabled = 1;
        for (Branch& branch : m_owner->m_branches)
            branch.m_closing = 1;
        if (!playAnim(m_template->m_transitionStartAnim))
            changeState(Tree::State_ClosingLoop);
        break;
    case Tree::State_ClosingEnd:
        if (!playAnim(m_template->m_transitionEndAnim))
            changeState(Tree::State_Closed);
        break;
    }
}

void Bor_BezierTreeAIComponent::Bor_AnemoneAI::update(f32 dt) {
    if (!isBound())
        return;
    // The state goes first, so the collider updates with the disabled flag that this frame's state
    // change has set.
    updateState(dt);
    m_softCollider.update();
}

void Bor_BezierTreeAIComponent::Bor_AnemoneAI::updateState(f32 dt) {
    const bool finished = AIUtils::isAnimFinished(m_animLight, m_animComponent) != 0;
    switch (m_state) {
    case Tree::State_None:
        break;
    case Tree::State_Open:
    case Tree::State_Closed:
        detectWiggle();
        break;
    case Tree::State_OpenWiggle:
    case Tree::State_OpeningEnd:
        if (finished)
            changeState(Tree::State_Open);
        break;
    case Tree::State_ClosedWiggle:
    case Tree::State_ClosingEnd:
        if (finished)
            changeState(Tree::State_Closed);
        break;
    case Tree::State_OpeningStart:
        if (finished)
            changeState(Tree::State_OpeningLoop);
        break;
    case Tree::State_ClosingStart:
        if (finished)
            changeState(Tree::State_ClosingLoop);
        break;
    case Tree::State_OpeningLoop:
        if (allChildrenOpen())
            changeState(Tree::State_OpeningWait);
        break;
    case Tree::State_ClosingLoop:
        if (allChildrenClosed())
            changeState(Tree::State_ClosingWait);
        break;
    case Tree::State_OpeningWait:
        m_timer += dt;
        // The timer was cleared on entering the wait, so counting starts with the update after the
        // last branch arrived.
        if (m_timer > m_template->m_openWaitTime)
            changeState(Tree::State_OpeningEnd);
        break;
    case Tree::State_ClosingWait:
        m_timer += dt;
        if (m_timer > m_template->m_closeWaitTime)
            changeState(Tree::State_ClosingEnd);
        break;
    }
}

// The slowest branch decides, and a tree without branches counts as open. A branch whose head
// platform refuses to move keeps its old ratio and so holds the tree in its loop.
bool Bor_BezierTreeAIComponent::Bor_AnemoneAI::allChildrenOpen() const {
    if (!m_owner)
        return true;
    for (const Branch& branch : m_owner->m_branches)
        if (branch.m_growRatio < 0.99f)
            return false;
    return true;
}

bool Bor_BezierTreeAIComponent::Bor_AnemoneAI::allChildrenClosed() const {
    if (!m_owner)
        return true;
    for (const Branch& branch : m_owner->m_branches)
        if (branch.m_growRatio > 0.01f)
            return false;
    return true;
}

// Wiggles when the number of detected actors rises: 1 to 2 wiggles, 2 to 1 is just recorded. It
// runs in the resting states alone, so an actor that enters during a wiggle or transition is
// noticed at the next rest.
void Bor_BezierTreeAIComponent::Bor_AnemoneAI::detectWiggle() {
    if (!m_template->m_wiggleEnabled || !m_playerDetector || !m_animLight)
        return;
    const auto& inside = m_playerDetector->getActorsInside();
    const u32 n = u32(inside.size());
    if (n > m_detectedCount) {
        changeState(m_state == Tree::State_Open ? Tree::State_OpenWiggle : Tree::State_ClosedWiggle);
        if (m_template->m_wiggleRumble.isValid()) {
            // Only a running game manager knows the players.
            const GameManager* game = GameManager::instance();
            // n is above m_detectedCount, hence at least 1, so the index is valid. The last actor
            // listed is taken as the newcomer; if no player is found for it, the tree wiggles
            // without rumble.
            const Player* player = game ? game->getPlayerFromActor(inside[n - 1].getObjectRef(), 1) : nullptr;
            if (player)
                if (PadRumbleManager* rumble = PadRumbleManager::instance())
                    rumble->startRumble(m_template->m_wiggleRumble, player->getIndex());
        }
    }
    m_detectedCount = n;
}

// Moves the ratio one step towards its end and lets a platform on the head veto the step. With
// rate 0.5 and dt 0.1 the step is 0.05, so 0.98 becomes 1.03 and is clamped to 1.
void Bor_BezierTreeAIComponent::Branch::updateAI(Bor_BezierTreeAIComponent* owner, f32 dt, Actor* head) {
    const Bor_PlatformTreeComponent_Template* tpl = owner->m_anemone.getTemplate();
    const bool growing = m_closing == 0;
    const f32 step = m_growRate * dt;
    // A rate too large for the float step (a branch of no length) reaches
    // its end at once.
    const f32 delta = std::isfinite(step) ? step : 1.f;
    const f32 ratio = std::clamp(m_growRatio + (growing ? delta : -delta), 0.f, 1.f);
    Bor_PlatformAIComponent* platform = head ? head->GetComponent<Bor_PlatformAIComponent>() : nullptr;
    if (!platform) {
        m_growRatio = ratio;
        return;
    }
    // The easing is for the platform alone; the branch keeps the linear ratio, which the next step
    // builds on.
    const f32 e = platformTreeEase(ratio, growing, tpl ? tpl->m_useSplitCurve : 0);
    platform->setState(growing ? 1 : 0, e, 0, tpl);
    // On a refusal the ratio is not stored, so the next update tries again from the same place.
    if (!platform->canMove(growing ? 1 : 0))
        return;
    // A head with a platform is switched off once its branch is fully drawn in, and on again with
    // the first accepted growth.
    if (ratio > 0.f)
        head->enable();
    else
        head->disable();
    m_growRatio = ratio;
}

} // namespace ZOK
