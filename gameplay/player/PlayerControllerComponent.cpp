/*
 * Runs the current state of a player-controlled actor and mirrors the actor into the physics world
 * as a phantom and into the AI manager as a faction record. onActorLoaded gathers the sibling
 * components, builds the phantom from a scaled copy of the template's shape and initialises the
 * states. onBecomeActive and onBecomeInactive then insert and remove both mirrors, with
 * m_registered telling whether they are in. Update refreshes the phantom from the actor's pose,
 * while states advance through the separate updateCurrentState call. On teardown the AI record has
 * to go before releasePhantom, which clears m_registered.
 */
#include "gameplay/player/PlayerControllerComponent.h"

#include "core/Assert.h"
#include "core/object/IRTTIObject.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/CameraEvents.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/player/PlayerControllerState.h"

namespace ZOK {

namespace {

// Set the first time a frame's state changes are cut off in this run.
bool s_runawayReported = false;

} // namespace

// --- template ----------------------------------------------------------------

PlayerControllerComponent_Template::~PlayerControllerComponent_Template() {
    // The template owns this shape. Components scale and flip a copy of their own, made in
    // setCurrentPhantomShape, so the template's shape stays unscaled for the next actor.
    delete m_phantomShape;
    m_phantomShape = nullptr;
}

ObjectFactory* PlayerControllerComponent_Template::getShapeFactory() {
    // The physics world is made at start-up before any template is read;
    // without it the serializer's own factory is asked.
    PhysWorld* world = PhysWorld::instance();
    return world ? world->getShapeFactory() : nullptr;
}

void PlayerControllerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->SerializeObject(nullptr, m_phantomShape, getShapeFactory(), flags);
    serializer->Serialize(nullptr, m_faction);
    serializer->Serialize(nullptr, m_deadSoulFaction);
}

ActorComponent* PlayerControllerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PlayerControllerComponent();
}

// --- component ---------------------------------------------------------------

PlayerControllerComponent::PlayerControllerComponent()
    : m_characterPhys(nullptr), m_animComponent(nullptr), m_fxController(nullptr), m_soundComponent(nullptr),
      m_fxBankComponent(nullptr), m_phantom(nullptr), m_phantomShape(nullptr), m_states(), m_currentState(nullptr),
      m_previousState(nullptr), m_nextState(nullptr), m_playerIndex(NoPlayer), m_registered(0), m_phantomEnabled(1),
      m_faction(1) {}

PlayerControllerComponent::~PlayerControllerComponent() {
    // onActorClearComponents normally gave the phantom and its shape back; a
    // component destroyed without it must not leave the physics world a
    // phantom whose shape is gone.
    releasePhantom();
    m_states.setCapacity(0);
}

const PlayerControllerComponent_Template* PlayerControllerComponent::getControllerTemplate() const {
    // The result can be null, so callers test it; onActorLoaded then uses faction 1 and builds no
    // phantom shape.
    return DynamicCast<PlayerControllerComponent_Template>(m_template);
}

// The flag is shared by all controllers, so resetting it lets whichever one runs away next show
// the message again.
void PlayerControllerComponent::resetRunawayReport() { s_runawayReported = false; }

// --- state machine -----------------------------------------------------------

void PlayerControllerComponent::changeState(PlayerControllerState* next) {
    ZOK_ASSERT_MSG(next, "changeState needs a state");
    if (!next)
        return; // release builds keep the current state
    // Both neighbours stay set while onExit and onEnter run, so the leaving state can read which
    // one follows and the entering state which one came before. They are cleared afterwards and
    // are null between changes. During onExit m_currentState is still the old state. Passing the
    // current state again is not filtered out: it exits and re-enters.
    m_previousState = m_currentState;
    m_nextState = next;
    if (m_previousState)
        m_previousState->onExit();
    m_currentState = next;
    m_currentState->onEnter();
    m_previousState = nullptr;
    m_nextState = nullptr;
}

void PlayerControllerComponent::updateCurrentState(f32 dt) {
    if (!m_currentState)
        return;
    u32 answers = 0;
    // m_currentState is read again on each pass, so a state entered by one answer is itself asked
    // in the same frame. The loop ends at the first false answer, and the update below goes to the
    // state that gave it.
    while (m_currentState->checkStateChange(dt)) {
        // The count goes up before the test: with a limit of 3, answers one and two continue the
        // loop and the third cuts it off. This bounds two states that keep handing over to each
        // other.
        if (++answers < MaxStateChangesPerFrame)
            continue;
        // Later cut-offs in the same run still break the loop but show no message, so a runaway
        // that repeats each frame does not open a box each frame.
        if (!s_runawayReported) {
            s_runawayReported = true;
            ZOK_ASSERT_MSG(TemplateSingleton<SystemAdapter>::instance(), "start-up makes the system adapter");
            if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
                system->messageBox(String("Prevent Crash"),
                                   String("PlayerControllerComponent::updateCurrentState infinite"), 3, 0);
        }
        // Only the questioning stops here; the state that is current at this point still gets its
        // update for the frame.
        break;
    }
    m_currentState->update(dt);
}

// --- life cycle --------------------------------------------------------------

void PlayerControllerComponent::onActorLoaded(Pickable::HotReloadType hotReload) {
    if (!m_actor)
        return;
    m_characterPhys = m_actor->GetComponent<StickToPolylinePhysComponent>();
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    m_soundComponent = m_actor->GetComponent<SoundComponent>();
    m_fxBankComponent = m_actor->GetComponent<FxBankComponent>();

    const PlayerControllerComponent_Template* tpl = getControllerTemplate();
    m_faction = tpl ? tpl->m_faction : 1;
    // The shape has to exist before the phantom, which is allocated with a pointer to it. When the
    // actor is loaded again the phantom already exists; this call then refreshes its shape and the
    // allocation below is skipped.
    if (tpl && tpl->m_phantomShape)
        setCurrentPhantomShape(tpl->m_phantomShape);

    PhysWorld* world = PhysWorld::instance();
    if (m_phantomShape && !m_phantom && world) {
        PhysPhantomInitCommonInfo info;
        info.m_pos = m_actor->get2DPos();
        info.m_angle = m_actor->getAngle();
        info.m_owner = m_actor->getRef();
        info.m_shape = m_phantomShape;
        info.m_group = CollisionGroup_Actor; // 4
        // The phantom is allocated but not yet in the world; registerDatas inserts it when the
        // actor becomes active.
        m_phantom = world->allocPhantom(info);
    }

    // Each sibling that evaluates inputs asks this controller for them.
    if (m_animComponent)
        m_animComponent->setUpdateAnimInput(this);
    if (m_soundComponent)
        m_soundComponent->setUpdater(this);
    if (m_fxBankComponent)
        m_fxBankComponent->setInputUpdater(this);

    // The states come after the lookups above because init hands them those pointers. A sibling
    // the actor lacks arrives as null.
    for (u32 i = 0; i < m_states.size(); ++i) {
        m_states[i]->init(this, m_animComponent, m_characterPhys, m_fxController);
        m_states[i]->onActorLoaded(hotReload);
    }

    // Without a game manager (tools, unit tests) no player owns the actor.
    if (GameManager* game = GameManager::instance())
        if (const Player* player = game->getPlayerFromActor(m_actor->getRef()))
            m_playerIndex = player->getIndex();

    // These six registrations match the six event types tested in internalOnEvent; keep the two
    // lists in step.
    m_actor->registerEvent(EventCollide::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventQueryPhysShape::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventPadRumbleStart::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventPadRumbleStop::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventTeleport::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventPlayerIndexChange::GetClassCRCStatic(), this);
    m_actor->setUpdateType(Pickable::UpdateType_CellEnabled, 0);
}

void PlayerControllerComponent::onCheckpointLoaded() {
    // Loading a checkpoint can put the actor elsewhere, so the phantom follows at once instead of
    // waiting for the next Update.
    if (m_phantom)
        updatePhantom();
}

void PlayerControllerComponent::onBecomeActive() {
    // The state is told before registration. If it calls setFaction or enablePhantom here, the
    // value is just stored, and registerDatas applies it a moment later.
    if (m_currentState)
        m_currentState->onBecomeActive();
    registerDatas();
}

void PlayerControllerComponent::onBecomeInactive() {
    // The state is told while the phantom and the AI record are still registered, so it can still
    // reach them; they are removed right after.
    if (m_currentState)
        m_currentState->onBecomeInactive();
    unregisterDatas();
}

void PlayerControllerComponent::onDepthChanged(f32 oldZ, f32 newZ) {
    // AI records are looked up by depth range, and unregisterDatas removes with the actor's
    // current depth. A registered record must therefore move along with the actor, or the removal
    // would search the wrong range. An unregistered actor has nothing to move, since registerDatas
    // reads the depth afresh.
    if (!m_registered || !m_actor)
        return;
    ZOK_ASSERT_MSG(AIManager::instance(), "the game interface makes the AI manager");
    if (AIManager* ai = AIManager::instance())
        ai->changeDepth(ActorRef(m_actor), DepthRange(oldZ), DepthRange(newZ));
}

void PlayerControllerComponent::onActorClearComponents() {
    ZOK_ASSERT_MSG(!(m_registered && m_actor) || AIManager::instance(), "the game interface makes the AI manager");
    // This comes before releasePhantom, which resets m_registered; in the other order the AI
    // manager would keep a record of an actor being cleared.
    if (m_registered && m_actor)
        if (AIManager* ai = AIManager::instance())
            ai->removeActor(ActorRef(m_actor), DepthRange(m_actor->getDepth()));
    releasePhantom();
    // Each link is taken back only if it still points at this controller, so an updater installed
    // later by someone else is left in place.
    if (m_animComponent && m_animComponent->getUpdateAnimInput() == this)
        m_animComponent->setUpdateAnimInput(nullptr);
    if (m_soundComponent && m_soundComponent->getUpdater() == this)
        m_soundComponent->setUpdater(nullptr);
    if (m_fxBankComponent && m_fxBankComponent->getInputUpdater() == this)
        m_fxBankComponent->setInputUpdater(nullptr);
}

// Runs from both onActorClearComponents and the destructor. The first call nulls both pointers and
// m_registered, so a second one does nothing.
void PlayerControllerComponent::releasePhantom() {
    if (m_phantom) {
        // Without a world the phantom went with its pool.
        if (PhysWorld* world = PhysWorld::instance()) {
            // The phantom is in the world only when it is both registered and enabled, so only
            // then is it removed before being given back.
            if (m_registered && m_phantomEnabled)
                world->removePhantom(m_phantom);
            world->deallocPhantom(m_phantom);
        }
        m_phantom = nullptr;
    }
    m_registered = 0;
    // The shape goes last because the phantom refers to it until it has been deallocated.
    delete m_phantomShape;
    m_phantomShape = nullptr;
}

// --- registration --------------------------------------------------------------

void PlayerControllerComponent::registerDatas() {
    // A repeated call returns here, so the phantom and the AI record are not inserted twice.
    if (m_registered || !m_actor)
        return;
    const f32 z = m_actor->getDepth();
    ZOK_ASSERT_MSG(PhysWorld::instance(), "the record makes the physics world");
    if (m_phantom && m_phantomEnabled)
        if (PhysWorld* world = PhysWorld::instance()) {
            // The actor may have moved while inactive, so pose and bounds are brought up to date
            // before the world files the phantom.
            m_phantom->setPos3D(m_actor->getPos());
            m_phantom->synchronizePos();
            m_phantom->updateAABB();
            world->insertPhantom(m_phantom, z);
        }
    ZOK_ASSERT_MSG(AIManager::instance(), "the game interface makes the AI manager");
    // The record takes m_faction, which includes any change made by setFaction while the actor was
    // unregistered.
    if (AIManager* ai = AIManager::instance())
        if (AIData* data = ai->addActor(ActorRef(m_actor), DepthRange(z)))
            data->m_faction = m_faction;
    m_registered = 1;
}

void PlayerControllerComponent::unregisterDatas() {
    if (!m_registered || !m_actor)
        return;
    ZOK_ASSERT_MSG(PhysWorld::instance(), "the record makes the physics world");
    // A phantom switched off by enablePhantom has already left the world, so it is skipped here,
    // while the AI record is removed in either case.
    if (m_phantom && m_phantomEnabled)
        if (PhysWorld* world = PhysWorld::instance())
            world->removePhantom(m_phantom);
    ZOK_ASSERT_MSG(AIManager::instance(), "the game interface makes the AI manager");
    if (AIManager* ai = AIManager::instance())
        ai->removeActor(ActorRef(m_actor), DepthRange(m_actor->getDepth()));
    m_registered = 0;
}

void PlayerControllerComponent::enablePhantom(int enable) {
    // Any non-zero argument becomes 1. A call with 5 on an enabled phantom thus compares equal and
    // returns, instead of inserting it a second time.
    const u32 value = enable ? 1u : 0u;
    if (value == m_phantomEnabled)
        return;
    m_phantomEnabled = value;
    // Outside registration the choice is only remembered; registerDatas reads it at the next
    // activation.
    if (!m_registered || !m_phantom || !m_actor)
        return;
    ZOK_ASSERT_MSG(PhysWorld::instance(), "the record makes the physics world");
    if (PhysWorld* world = PhysWorld::instance()) {
        if (value)
            world->insertPhantom(m_phantom, m_actor->getDepth());
        else
            world->removePhantom(m_phantom);
    }
}

void PlayerControllerComponent::setFaction(u32 faction) {
    // The value is stored even when unregistered, and a registered actor also has its live AI
    // record changed below.
    m_faction = faction;
    if (!m_registered || !m_actor)
        return;
    ZOK_ASSERT_MSG(AIManager::instance(), "the game interface makes the AI manager");
    if (AIManager* ai = AIManager::instance())
        if (AIData* data = ai->getAIData(ActorRef(m_actor), DepthRange(m_actor->getDepth())))
            data->m_faction = faction;
}

// --- phantom -------------------------------------------------------------------

void PlayerControllerComponent::setCurrentPhantomShape(const PhysShape* shape) {
    if (!shape || !m_actor)
        return;
    // The copy below needs a destination of the same class as the source. A matching shape is
    // reused, and another class calls for a new object.
    if (!m_phantomShape || m_phantomShape->GetObjectClassCRC() != shape->GetObjectClassCRC()) {
        // The new shape is made before the old one goes, so that the phantom
        // never points at a deleted shape.
        ObjectFactory* factory = PlayerControllerComponent_Template::getShapeFactory();
        PhysShape* made = factory ? factory->CreateObject<PhysShape>(shape->GetObjectClassCRC()) : nullptr;
        // If no shape can be made, the old one stays in use unchanged.
        if (!made)
            return;
        if (m_phantom)
            m_phantom->setShape(made);
        delete m_phantomShape;
        m_phantomShape = made;
    }
    // The actor's scale is applied at the time of this call. updatePhantom does not rescale, so a
    // later change of scale needs this method again.
    PhysShape::CopyShapeScaled(shape, m_phantomShape, m_actor->getScale());
    if (m_phantom) {
        m_phantom->setShape(m_phantomShape);
        // Even when the shape object is reused its dimensions may have changed, so the old bounds
        // no longer hold.
        m_phantom->setAABBDirty();
    }
}

void PlayerControllerComponent::updatePhantom() {
    if (!m_phantom || !m_actor)
        return;
    // Only polygons carry a flip. It is set before the bounds are recomputed, because mirroring an
    // asymmetric outline moves them.
    if (PhysShapePolygon* polygon = DynamicCast<PhysShapePolygon>(m_phantomShape))
        polygon->setFlipped(m_actor->isFlipped());
    m_phantom->setPos3D(m_actor->getPos());
    m_phantom->setAngle(m_actor->getAngle());
    m_phantom->setAABBDirty();
    m_phantom->updateAABB();
}

void PlayerControllerComponent::Update(f32 dt) { updatePhantom(); }

// --- events --------------------------------------------------------------------

void PlayerControllerComponent::onEvent(Event* event) { internalOnEvent(event); }

// Returns true for a handled event and false for any other, so an overriding or calling method can
// tell whether to go on. onEvent ignores the answer.
bool PlayerControllerComponent::internalOnEvent(Event* event) {
    if (EventCollide* collide = DynamicCast<EventCollide>(event)) {
        processCollision(collide);
        return true;
    }
    if (EventQueryPhysShape* query = DynamicCast<EventQueryPhysShape>(event)) {
        // The answer gives the phantom's last synchronised pose rather than the actor's own.
        // Without a phantom the shape is null and the query's position and angle are left as they
        // were.
        query->setShape(m_phantom ? m_phantomShape : nullptr);
        if (m_phantom) {
            query->setPosition(m_phantom->getPos());
            query->setAngle(m_phantom->getAngle());
        }
        return true;
    }
    if (EventPadRumbleStart* start = DynamicCast<EventPadRumbleStart>(event)) {
        processPadRumbleStart(start);
        return true;
    }
    if (EventPadRumbleStop* stop = DynamicCast<EventPadRumbleStop>(event)) {
        processPadRumbleStop(stop);
        return true;
    }
    if (EventTeleport* teleport = DynamicCast<EventTeleport>(event)) {
        processTeleport(teleport);
        return true;
    }
    if (EventPlayerIndexChange* change = DynamicCast<EventPlayerIndexChange>(event)) {
        processPlayerIndexChange(change);
        return true;
    }
    return false;
}

void PlayerControllerComponent::processCollision(EventCollide* event) {
    if (!event || !event->getShape() || !m_phantomShape || !m_actor)
        return;
    // The test uses the actor's pose of this moment, so it does not depend on when the phantom was
    // last refreshed.
    const Vec2d pos = m_actor->get2DPos();
    const f32 angle = m_actor->getAngle();
    AABB mine;
    // Passing the same point as start and end makes this a box at rest, not one swept along a
    // path; the sweep infos below do likewise.
    m_phantomShape->calculateAABB(pos, pos, angle, mine);
    AABB theirs;
    event->getShape()->calculateAABB(event->getPosition(), event->getPosition(), event->getAngle(), theirs);
    // This cheap box test spares the exact solver when the two shapes are clearly apart.
    if (!mine.checkOverlap(theirs))
        return;
    PhysSweepInfo a;
    PhysCollisionSolver::calculateSweepInfo(pos, pos, angle, m_phantomShape, a);
    PhysSweepInfo b;
    PhysCollisionSolver::calculateSweepInfo(event->getPosition(), event->getPosition(), event->getAngle(),
                                            event->getShape(), b);
    PhysContactsContainer contacts;
    PhysCollisionSolver::collide(a, b, contacts);
    // Only the existence of a contact matters. The flag is set on a hit and left alone on a miss,
    // so a hit already noted in the event survives.
    if (contacts.size() != 0)
        event->setCollided(1);
}

void PlayerControllerComponent::processPadRumbleStart(EventPadRumbleStart* event) {
    // Start-up makes the rumble manager (GameInterfaceManagers::create); a
    // controller built without the game's start-up (a unit test) has none,
    // and then no rumble starts or stops.
    if (PadRumbleManager* rumbles = PadRumbleManager::instance())
        rumbles->startRumble(event->m_rumble, m_playerIndex);
}

// The event's contents are not read: the stop addresses the player's index, not one particular
// rumble.
void PlayerControllerComponent::processPadRumbleStop(EventPadRumbleStop*) {
    // Without a rumble manager: see processPadRumbleStart.
    if (PadRumbleManager* rumbles = PadRumbleManager::instance())
        rumbles->stopRumble(m_playerIndex);
}

// The phantom moves at once, so a shape query later in the same frame already answers with the new
// place.
void PlayerControllerComponent::processTeleport(EventTeleport*) { updatePhantom(); }

void PlayerControllerComponent::processPlayerIndexChange(EventPlayerIndexChange* event) {
    // Later rumble starts and stops go to the new index.
    m_playerIndex = event->getNewIndex();
}

} // namespace ZOK
