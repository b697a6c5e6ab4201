/*
 * Runs the shared ground actions as a small state machine around m_currentAction. Events only set
 * pending flags, update turns a flag into a started action, and onActionFinished sends the end of
 * an action to the matching hook. The delayed u-turn relies on call order: update clears the
 * request flag, and a performUTurn call before the next update sets it again, which keeps the
 * countdown alive.
 */
#include "game/ai/Bor_AIGroundBaseMovementBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/World.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIBounceToLayerAction.h"
#include "gameplay/ai/AIBumperAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

Bor_AIGroundBaseMovementBehavior_Template::~Bor_AIGroundBaseMovementBehavior_Template() {
    delete m_idle;
    delete m_move;
    delete m_uturn;
    delete m_bounceToLayer;
    delete m_bounce;
}

// The order of these calls is the layout of the data, so a new field must be placed where the data
// has it.
void Bor_AIGroundBaseMovementBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundBaseBehavior_Template::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_idle, flags);
    AIAction_Template::SerializeMember(serializer, m_move, flags);
    AIAction_Template::SerializeMember(serializer, m_uturn, flags);
    AIAction_Template::SerializeMember(serializer, m_bounceToLayer, flags);
    AIAction_Template::SerializeMember(serializer, m_bounce, flags);
    serializer->Serialize(nullptr, m_wallDetectDistance);
    serializer->Serialize(nullptr, m_maxClimbHeight);
    serializer->Serialize(nullptr, m_holeDetectDistance);
    serializer->Serialize(nullptr, m_maxDropDepth);
    serializer->Serialize(nullptr, m_stuckDelay);
    serializer->Serialize(nullptr, m_uturnDelay);
}

Bor_AIGroundBaseMovementBehavior::Bor_AIGroundBaseMovementBehavior()
    : m_idle(nullptr), m_move(nullptr), m_uturn(nullptr), m_bounceToLayer(nullptr), m_bounce(nullptr),
      m_stuckTimer(0.f), m_uturnTimer(0.f), m_bounceToLayerPending(false), m_bouncePending(false),
      m_uturnRequested(false) {}

const Bor_AIGroundBaseMovementBehavior_Template* Bor_AIGroundBaseMovementBehavior::getMovementTemplate() const {
    // A behaviour made in code without a template reads the defaults.
    static const Bor_AIGroundBaseMovementBehavior_Template s_defaults;
    const Bor_AIGroundBaseMovementBehavior_Template* tpl =
        DynamicCast<Bor_AIGroundBaseMovementBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AIGroundBaseMovementBehavior::onActorLoaded(Pickable::HotReloadType type) {
    // The actions are created before the base load and the registrations below, which test whether
    // the two bounce actions exist.
    const Bor_AIGroundBaseMovementBehavior_Template* tpl = getMovementTemplate();
    m_idle = createAiAction(tpl->m_idle);
    m_move = createAiAction(tpl->m_move);
    m_uturn = createAiAction(tpl->m_uturn);
    m_bounceToLayer = createAiAction(tpl->m_bounceToLayer);
    m_bounce = createAiAction(tpl->m_bounce);
    Bor_AIGroundBaseBehavior::onActorLoaded(type);
    if (!m_actor || !m_aiComponent)
        return;
    if (m_bounceToLayer)
        m_actor->registerEvent(Bor_EventBounceToLayer::GetClassCRCStatic(), m_aiComponent);
    if (m_bounce)
        m_actor->registerEvent(BounceStim::GetClassCRCStatic(), m_aiComponent);
}

// Selects no action; a subclass has to start one itself.
void Bor_AIGroundBaseMovementBehavior::onActivate() {
    m_stuckTimer = 0.f;
    m_uturnTimer = 0.f;
}

void Bor_AIGroundBaseMovementBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    m_bounceToLayerPending = false;
    m_bouncePending = false;
}

void Bor_AIGroundBaseMovementBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (Bor_EventBounceToLayer* toLayer = DynamicCast<Bor_EventBounceToLayer>(event)) {
        // The flag is set only if the action has the expected class, so a message for an empty or
        // different slot is dropped. A second message before the next update overwrites the data
        // of the first.
        if (AIBounceToLayerAction* action = DynamicCast<AIBounceToLayerAction>(m_bounceToLayer)) {
            m_bounceToLayerPending = true;
            // The event's m_time2 goes first, ahead of m_time0 and m_time1.
            action->setData(toLayer->m_time2, toLayer->m_time0, toLayer->m_time1, toLayer->m_target, toLayer->m_offset);
        }
    } else if (BounceStim* stim = DynamicCast<BounceStim>(event)) {
        if (AIBumperAction* action = DynamicCast<AIBumperAction>(m_bounce)) {
            m_bouncePending = true;
            action->setData(stim->m_direction);
        }
    }
}

void Bor_AIGroundBaseMovementBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    // No request since the last update means the walker no longer wants to turn, so a
    // half-finished countdown is dropped and a later request waits the full delay again.
    if (!m_uturnRequested)
        m_uturnTimer = 0.f;
    m_uturnRequested = false;
    // The flag is cleared before the start, so one message starts one bounce. The else leaves a
    // bumper bounce pending for the next update, where it replaces the layer bounce if that is
    // still running.
    if (m_bounceToLayerPending) {
        m_bounceToLayerPending = false;
        startBounceToLayer();
    } else if (m_bouncePending) {
        m_bouncePending = false;
        startBounce();
    }
}

void Bor_AIGroundBaseMovementBehavior::performUTurn(f32 dt) {
    m_uturnRequested = true;
    // A timer of 0 means no countdown is running, so this request starts one and idles; dt is not
    // taken off yet.
    if (m_uturnTimer == 0.f) {
        m_uturnTimer = getMovementTemplate()->m_uturnDelay;
        setAction(m_idle, 0);
        // A delay of 0 (or less) would set the timer to 0 again at every
        // request and never turn: the walker turns at once instead.
        if (m_uturnTimer <= 0.f) {
            m_uturnTimer = 0.f;
            performUTurnImmediate();
        }
        return;
    }
    // Clamping to exactly 0 lets the test below, and the one for a new countdown, compare with ==.
    // With a delay of 0.1 and dt 0.04, successive requests leave 0.1, 0.06, 0.02 and 0, so the
    // fourth one turns.
    m_uturnTimer = m_uturnTimer - dt > 0.f ? m_uturnTimer - dt : 0.f;
    if (m_uturnTimer == 0.f)
        performUTurnImmediate();
}

void Bor_AIGroundBaseMovementBehavior::performUTurnImmediate() {
    // The event lives on the stack, so a receiver must not keep its pointer after the call. It is
    // sent before the actor flips.
    if (m_aiComponent) {
        Bor_EventUturn uturn;
        m_aiComponent->onEvent(&uturn);
    }
    if (m_uturn) {
        // The last argument is 1 when the u-turn is already running, so that it restarts; the
        // animation time is reset to match.
        setAction(m_uturn, m_currentAction == m_uturn ? 1 : 0);
        if (m_animatedComponent)
            m_animatedComponent->resetCurTime();
    } else {
        // Without a u-turn action nothing would later report its end, so the flip is done here.
        onActionFinishedUturn();
    }
}

void Bor_AIGroundBaseMovementBehavior::onActionFinishedUturn() {
    if (m_actor)
        m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
}

void Bor_AIGroundBaseMovementBehavior::onActionFinished() {
    // Needed because empty slots are null too: with no current action and no u-turn action, the
    // first comparison below would match and flip the actor.
    if (!m_currentAction)
        return;
    // An action outside these four, such as idle, falls through with no reaction.
    if (m_currentAction == m_uturn)
        onActionFinishedUturn();
    else if (m_currentAction == m_bounceToLayer)
        onActionFinishedBounceToLayer();
    else if (m_currentAction == m_bounce)
        onActionFinishedBounce();
    else if (m_currentAction == m_move)
        onActionFinishedMove();
}

void Bor_AIGroundBaseMovementBehavior::startBounceToLayer() {
    if (!m_bounceToLayer)
        return;
    setAction(m_bounceToLayer, 0);
    playBounceFx();
}

void Bor_AIGroundBaseMovementBehavior::startBounce() {
    if (!m_bounce)
        return;
    // Passes 1 where the layer bounce passes 0, so a second bumper hit restarts a bounce that is
    // still running.
    setAction(m_bounce, 1);
    playBounceFx();
}

void Bor_AIGroundBaseMovementBehavior::playBounceFx() {
    if (!m_fxControllerComponent || !m_physComponent || !m_actor)
        return;
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(m_physComponent->getStickedPolylineRef(), m_physComponent->getStickedEdgeIndex(), polyline,
                         edge);
    // The walker may not be standing on any edge, and then there is no ground material to choose
    // an effect by.
    if (!polyline || !edge)
        return;
    const u32 handle =
        m_fxControllerComponent->playMaterialFX(StringID(BounceFxId), World::getGameMaterial(edge->getGameMaterial()));
    m_fxControllerComponent->setFXPos(handle, m_actor->getBase());
}

} // namespace ZOK
