/*
 * Tests the players against the door's area on each update and, when one touches it while the door
 * is armed, asks the game manager for the room change. Update rebuilds the scaled area first, then
 * triggerActors places it and walks the player slots. The area helpers are static and work only on
 * their arguments, while the armed flag and the touching list stay with the instance. Separately,
 * a door flagged for it enters its reference in the game manager on load and withdraws it on
 * clearing, removal or destruction.
 */
#include "game/doors/Bor_ChangeRoomDoorComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysShapes.h"
#include "engine/world/DepthRange.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/triggers/ShapeComponent.h"

namespace ZOK {

static_assert(Bor_ChangeRoomDoorComponent::MaxContacts == PhysMaxContacts, "the solver's contact list bounds the test");

// --- template -------------------------------------------------------------------------------

Bor_ChangeRoomDoorComponent_Template::~Bor_ChangeRoomDoorComponent_Template() {
    // The template owns the unscaled shape; instances only read it and own their scaled copy.
    delete m_shape;
    m_shape = nullptr;
}

void Bor_ChangeRoomDoorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->SerializeObject(nullptr, m_shape, shapeComponentFactory(), flags);
    serializer->Serialize(nullptr, m_shapeOffset);
}

ActorComponent* Bor_ChangeRoomDoorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ChangeRoomDoorComponent();
}

u32 Bor_ChangeRoomDoorComponent_Template::getComponentClassCRC() const {
    return Bor_ChangeRoomDoorComponent::GetClassCRCStatic();
}

// --- the shared area ------------------------------------------------------------------------

void Bor_ChangeRoomDoorComponent::rebuildArea(const PhysShape* shape, PhysShape*& scaled, const Actor& actor) {
    // Dropping the copy here is what lets triggerActors treat a null scaled shape as a door
    // without an area.
    if (!shape) {
        delete scaled;
        scaled = nullptr;
        return;
    }
    // Runs on each tested update, so a change of the actor's scale reaches the area. The pointer
    // goes in by address and may be replaced, so keep no copy of it across this call.
    scaleShapeInto(shape, &scaled, actor.getScale());
}

Vec2d Bor_ChangeRoomDoorComponent::areaPosition(const Actor& actor, const Vec2d& offset) {
    // Only the x scale counts, for both axes. An offset of (2, 1) at scale 1.5 becomes (3, 1.5),
    // and (-3, -1.5) when flipped; the actor's angle then turns it before the position is added.
    Vec2d local = offset * actor.getScale().x;
    if (actor.isFlipped())
        local = -local;
    return actor.get2DPos() + local.Rotate(actor.getAngle());
}

AABB Bor_ChangeRoomDoorComponent::areaBox(const Actor& actor, const PhysShape& area, const Vec2d& pos) {
    AABB box;
    // Start and end are the same point, so the box covers the area at rest, not a movement.
    area.calculateAABB(pos, pos, actor.getAngle(), box);
    return box;
}

void Bor_ChangeRoomDoorComponent::placeArea(const Actor& door, const PhysShape& area, const Vec2d& pos,
                                            PlacedArea& out) {
    // Box and sweep are computed once per test and reused for each player slot.
    out.box = areaBox(door, area, pos);
    PhysCollisionSolver::calculateSweepInfo(pos, pos, door.getAngle(), &area, out.sweep);
}

Actor* Bor_ChangeRoomDoorComponent::touchingPlayer(u32 index, const Actor& door, PlacedArea& area) {
    GameManager* game = GameManager::instance();
    Player* player = game ? game->getPlayer(index) : nullptr;
    if (!player || !player->isActive() || player->isDead())
        return nullptr;
    Actor* actor = player->getCurrentActorObject();
    // Shapes are compared in 2D only, so this is what stops a player in another depth range from
    // touching the door.
    if (!actor || DepthRange(actor->getDepth()) != DepthRange(door.getDepth()))
        return nullptr;
    EventQueryPhysShape query;
    query.setSender(door.getRef());
    // The query is sent directly and read right after. Shape, position and angle are all taken
    // from the answer, not from the player actor's transform.
    actor->onEvent(&query);
    const PhysShape* shape = query.getShape();
    if (!shape)
        return nullptr;
    AABB shapeBox;
    shape->calculateAABB(query.getPosition(), query.getPosition(), query.getAngle(), shapeBox);
    // The box test is a cheap way out before the exact collision.
    if (!shapeBox.checkOverlap(area.box))
        return nullptr;
    PhysSweepInfo theirs;
    PhysCollisionSolver::calculateSweepInfo(query.getPosition(), query.getPosition(), query.getAngle(), shape, theirs);
    // The list is shared between the player slots, so contacts of an earlier player must not count
    // for this one.
    area.contacts.clear();
    PhysCollisionSolver::collide(area.sweep, theirs, area.contacts);
    return area.contacts.size() != 0 ? actor : nullptr;
}

// --- instance -------------------------------------------------------------------------------

Bor_ChangeRoomDoorComponent::~Bor_ChangeRoomDoorComponent() {
    unregisterDoor();
    delete m_scaledShape;
    m_scaledShape = nullptr;
}

const Bor_ChangeRoomDoorComponent_Template* Bor_ChangeRoomDoorComponent::getDoorTemplate() const {
    return DynamicCast<Bor_ChangeRoomDoorComponent_Template>(getTemplate());
}

void Bor_ChangeRoomDoorComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // Passes without these flags leave both switches as they are.
    if (!(flags & ESerializeFlag_DataOrEdit))
        return;
    serializer->Serialize(nullptr, m_registerAsRoomDoor);
    serializer->Serialize(nullptr, m_active);
}

void Bor_ChangeRoomDoorComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_registerAsRoomDoor)
        return;
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // The manager keeps one reference, so the door loaded last replaces an earlier one.
    if (game && m_actor)
        game->m_changeRoomDoor = m_actor->getRef();
}

void Bor_ChangeRoomDoorComponent::onActorClearComponents() {
    ActorComponent::onActorClearComponents();
    unregisterDoor();
}

void Bor_ChangeRoomDoorComponent::onActorRemovedFromScene(Scene* scene, int destroy) {
    ActorComponent::onActorRemovedFromScene(scene, destroy);
    unregisterDoor();
}

void Bor_ChangeRoomDoorComponent::unregisterDoor() {
    // At the end of the run the manager may already be gone.
    Bor_GameManager* game = Bor_GameManager::get();
    // The slot is cleared only while it still names this door. A door registered later keeps its
    // entry, and repeated calls change nothing.
    if (game && m_actor && game->m_changeRoomDoor == m_actor->getRef())
        game->m_changeRoomDoor = ObjectRef();
}

void Bor_ChangeRoomDoorComponent::Update(f32) {
    const Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // While a sequence runs the test is skipped entirely, so the door can neither fire nor become
    // armed.
    if (!game || !m_actor || !m_active || game->getActiveSequenceCount() != 0)
        return;
    const Bor_ChangeRoomDoorComponent_Template* tpl = getDoorTemplate();
    // Must come before triggerActors, which reads the scaled copy.
    rebuildArea(tpl ? tpl->m_shape : nullptr, m_scaledShape, *m_actor);
    triggerActors();
}

void Bor_ChangeRoomDoorComponent::triggerActors() {
    // Cleared before the early return, so a test without an area leaves an empty list instead of
    // old references.
    m_touching.clear();
    const Bor_ChangeRoomDoorComponent_Template* tpl = getDoorTemplate();
    const GameManager* game = GameManager::instance();
    // No area, nothing touches (and the door stays as it is).
    if (!tpl || !m_scaledShape || !game)
        return;
    // 1.
    PlacedArea area;
    placeArea(*m_actor, *m_scaledShape, areaPosition(*m_actor, tpl->m_shapeOffset), area);
    // Arming needs a full pass with a count of zero. For an unarmed door: a player inside gives 1
    // and nothing happens, the player leaves and 0 arms it, and the next touch activates it.
    u32 touching = 0;
    // 2. to 4.
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Actor* player = touchingPlayer(i, *m_actor, area);
        if (!player)
            continue;
        ++touching;
        // A full list drops the reference, but the player has already been counted above, so
        // arming stays correct.
        if (!m_touching.full())
            m_touching.push_back(player->getRef());
        // The first touching player is enough: with slots 0 and 2 inside, slot 0 activates the
        // door and slot 2 is not tested, so one test activates at most once.
        if (m_armed) {
            activate();
            break;
        }
    }
    // 5.
    if (touching == 0 && !m_armed)
        m_armed = 1;
}

void Bor_ChangeRoomDoorComponent::activate() {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return;
    ++m_activations;
    game->triggerChangeRoomSequence(0);
}

} // namespace ZOK
