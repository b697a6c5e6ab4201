/*
 * Hands collected teeth over by sending numbered stage events to the receiver and the players,
 * while a camera sequence tracks the receiver. start() fixes the tooth count and the returning
 * player's slot, and the later steps reuse both. startThrow() and throwFinished() are called from
 * outside, while update() only moves the camera, so the run's progress does not depend on elapsed
 * time. m_throwStarted selects the camera offset, and m_finished stops the tracking. Both
 * throwFinished() and stop() record the return and save the game.
 */
#include "game/manager/Bor_GameManagerSequenceReturnTeeth.h"

#include "core/Assert.h"
#include "core/math/MathConstants.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/SequenceEvents.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "game/Bor_PersistentGameData.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

typedef Bor_GameManagerSequenceReturnTeeth ReturnTeethSeq;

namespace {

// The camera sequence's framing: blended in over 1 s at depth 13, a
// quarter-turn field of view, the subjects not saved.
constexpr f32 TeethCameraBlend = 1.f;
constexpr f32 TeethCameraDepth = 13.f;
constexpr f32 TeethCameraFocale = 0.785398f;

// The filter of the environment's static collision.
constexpr ECollisionFilter TeethLandingFilter = 2;

// Takes a null actor quietly, so callers can pass on a receiver or player that no longer resolves
// without a test of their own.
void teethSend(Actor* actor, Event& event) {
    if (actor)
        actor->onEvent(&event);
}

void teethSendStage(Actor* actor, u32 count, i32 stage) {
    Bor_EventReturnTeeth teeth;
    teeth.m_count = count;
    teeth.m_stage = stage;
    teethSend(actor, teeth);
}

void teethSendStop(Actor* actor, int stop) {
    EventStopPlayer event;
    event.m_stop = stop ? 1 : 0;
    teethSend(actor, event);
}

// Only the prepare flag varies; the factor and revive fields are fixed for this sequence. start()
// sends 1 and stop() sends 0.
void teethSendPrepare(Actor* actor, int inSequence) {
    EventSequenceActorPrepare prepare;
    prepare.m_prepare = inSequence ? 1 : 0;
    prepare.m_factor = 1.f;
    prepare.m_revive = 0;
    teethSend(actor, prepare);
}

// Can return null after the assertion, which is why each caller tests the result.
CameraControllerManager* teethCameras() {
    CameraControllerManager* cameras = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(cameras, "the game's managers make the camera manager");
    return cameras;
}

} // namespace

void ReturnTeethSeq::start(Player* player, Actor* receiver, const Vec3d& cameraOffset, const Vec3d& throwCameraOffset,
                           const Vec2d& landingOffset) {
    m_receiver = ActorRef(receiver);
    // With no player the index is NoPlayer, which matches no slot: startThrow() then treats
    // everyone as an onlooker and teleports nobody.
    m_playerIndex = player ? player->getIndex() : NoPlayer;
    m_cameraOffset = cameraOffset;
    m_throwCameraOffset = throwCameraOffset;
    m_landingOffset = landingOffset;
    m_finished = 0;
    // Reset before getCameraPos() is called below, which reads it to choose the opening offset
    // rather than the throw's.
    m_throwStarted = 0;
    // A slot loaded after a return may count fewer teeth than were
    // returned: nothing is handed over then (the difference would wrap).
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    const u32 taken = game ? game->getTotalTakenToothCount() : 0;
    const u32 returned = game ? game->getReturnedTeethCount() : 0;
    // With 12 taken and 9 returned the count is 3. With 9 taken and 12 returned it is 0, where the
    // unsigned subtraction would give 4294967293.
    m_teethCount = taken > returned ? taken - returned : 0;
    teethSendStage(m_receiver.getActor(), m_teethCount, Stage_Start);
    for (u32 i = 0; game && i < game->getMaxPlayerCount(); ++i)
        if (Bor_Player* p = getSequencePlayer(i))
            teethSendPrepare(p->getCurrentActorObject(), 1);
    const Vec3d camera = getCameraPos();
    // getCameraPos() returns a default Vec3d when the receiver does not resolve, and no camera
    // sequence is started then.
    if (!(camera == Vec3d()))
        if (CameraControllerManager* cameras = teethCameras())
            cameras->startCameraSequence(camera, TeethCameraBlend, TeethCameraDepth, 0, TeethCameraFocale);
}

Vec3d ReturnTeethSeq::getCameraPos() const {
    const Actor* receiver = m_receiver.getActor();
    if (!receiver)
        return Vec3d();
    // The receiver's position is read anew at each call, so the camera keeps up with a receiver
    // that moves.
    return receiver->getPos() + (m_throwStarted ? m_throwCameraOffset : m_cameraOffset);
}

void ReturnTeethSeq::update(f32) {
    // Once throwFinished() has asked the camera sequence to end, its position must no longer be
    // driven from here.
    if (m_finished)
        return;
    if (CameraControllerManager* cameras = teethCameras())
        cameras->setCameraSequencePosition(getCameraPos(), MTH_HUGE);
}

Vec2d ReturnTeethSeq::landingPoint(const Actor& receiver, const Actor& player) const {
    const Vec2d from = receiver.get2DPos() + m_landingOffset;
    const Vec2d ray(0.f, -LandingRayLength);
    const PhysWorld* world = PhysWorld::instance();
    PhysRayCastContactsContainer contacts;
    // The ray goes straight down from the landing point, at the player's own depth. Without a
    // physics world or a hit, the player is placed at the landing point itself, in the air or not.
    if (!world || !world->rayCastEnvironment(from, from + ray, TeethLandingFilter, player.getDepth(), contacts))
        return from;
    const ObjectRef self = player.getRef();
    for (const SRayCastContact& contact : contacts) {
        if (contact.m_collidable == self)
            continue;
        // Only polylines count as ground. One owned by the player's actor is passed over, just
        // like the player's own collidable above.
        const PolyLine* line = DynamicCast<PolyLine>(contact.m_owner.getObject());
        if (!line || line->getOwnerActor() == &player)
            continue;
        // The last point starts no edge: a contact there (or past it) is
        // not a place to stand.
        if (line->getPosCount() < 2 || contact.m_entryEdge >= line->getPosCount() - 1)
            continue;
        // The entry value is a fraction of the ray. From height 10 with a ray of 5, a contact at
        // 0.4 is at height 8; a player of radius 0.5 is then placed at 8.5, resting on the ground
        // instead of centred in it.
        return from + ray * contact.m_entryT + Vec2d(0.f, player.getRadius());
    }
    return from;
}

void ReturnTeethSeq::startThrow() {
    Bor_GameManager* game = Bor_GameManager::get();
    Actor* receiver = m_receiver.getActor();
    for (u32 i = 0; game && i < game->getMaxPlayerCount(); ++i) {
        Bor_Player* player = getSequencePlayer(i);
        Actor* actor = player ? player->getCurrentActorObject() : nullptr;
        if (!actor)
            continue;
        // Everybody is stopped before any stage is sent, the returning player included, so nobody
        // walks off during the throw.
        teethSendStop(actor, 1);
        if (i != m_playerIndex) {
            teethSendStage(actor, m_teethCount, Stage_ThrowOther);
            continue;
        }
        // If the receiver is gone, the returning player stays in place and keeps its facing, but
        // still gets the throw stage.
        if (receiver) {
            EventTeleport teleport;
            teleport.m_apply = 1;
            teleport.m_angle = 0.f;
            teleport.m_position = Vec3d(landingPoint(*receiver, *actor), actor->getDepth());
            actor->onEvent(&teleport);
        }
        teethSendStage(actor, m_teethCount, Stage_Throw);
        // Compared after the teleport was sent, since the landing may put the player on the other
        // side. A receiver at x 3 and a player at x 5 give 1.
        if (receiver)
            actor->setFlipped(receiver->get2DPos().x < actor->get2DPos().x ? 1 : 0);
    }
    // From the next update() the camera uses the throw offset.
    m_throwStarted = 1;
}

void ReturnTeethSeq::throwFinished() {
    Bor_GameManager* game = Bor_GameManager::get();
    for (u32 i = 0; game && i < game->getMaxPlayerCount(); ++i)
        if (Bor_Player* player = getSequencePlayer(i)) {
            Actor* actor = player->getCurrentActorObject();
            teethSendStage(actor, m_teethCount, Stage_End);
            teethSendStop(actor, 0);
        }
    // Set before the camera sequence is stopped, so update() no longer moves it during the blend
    // back.
    m_finished = 1;
    returnAndSave();
    if (CameraControllerManager* cameras = teethCameras())
        cameras->stopCameraSequence(TeethCameraBlend);
}

// Undoes both holds on the players: the prepare from start() and the stop from startThrow(). It
// can come before any throw, when the stop being lifted was never sent.
void ReturnTeethSeq::stop() {
    Bor_GameManager* game = Bor_GameManager::get();
    for (u32 i = 0; game && i < game->getMaxPlayerCount(); ++i)
        if (Bor_Player* player = getSequencePlayer(i)) {
            Actor* actor = player->getCurrentActorObject();
            teethSendPrepare(actor, 0);
            teethSendStop(actor, 0);
        }
    teethSendStage(m_receiver.getActor(), m_teethCount, Stage_Stopped);
    if (CameraControllerManager* cameras = teethCameras())
        cameras->stopCameraSequence(TeethCameraBlend);
    returnAndSave();
}

void ReturnTeethSeq::returnAndSave() const {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    // The teeth the run handed back, the live level's among them (start()
    // counted them so): the stored records alone would leave a tooth taken
    // in this level shown returned but not counted.
    if (Bor_PersistentGameData_Universe* universe = game->getPersistentGameData())
        universe->returnTeeth(&game->getCurrentLevelData(), game->getCurrentLevelTag());
    // Saved after returnTeeth(), so that the save contains the updated records.
    game->saveGameState(0, game->getCurrentSaveSlot(), 0);
}

} // namespace ZOK
