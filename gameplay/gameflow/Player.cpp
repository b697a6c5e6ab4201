/*
 * Keeps one player's list of registered actors and turns them on and off as the activation flag
 * and the game mode change. The current actor is held as an index into that list; lookups turn the
 * index into an ObjectRef and then, by a dynamic cast, into an Actor pointer that may be null.
 * setActive and resetCurrentRegisteredActors both read the stored game mode, so the mode has to be
 * set before either is called. The player's view follows the current actor through
 * updateCellsView, and the used templates follow the identity.
 */
#include "gameplay/gameflow/Player.h"

#include "engine/actors/Actor.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "engine/events/Event.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"

namespace ZOK {

bool Player::RegisteredActor::hasMode(u32 mode) const {
    for (u32 m : m_gameModes)
        if (m == mode)
            return true;
    return false;
}

// 0xFFFFFFFF marks an index, pad or game mode as unset, and -1 as current actor fails the range
// test in getCurrentActor.
Player::Player()
    : m_index(0xFFFFFFFFu), m_pad(0xFFFFFFFFu), m_id(), m_currentIdentity(), m_active(0), m_joined(0),
      m_activeIndex(-1), m_previouslyChanged(0), m_disconnected(0), m_currentGameMode(0xFFFFFFFFu),
      m_currentRegisteredActor(-1), m_subclassWords{}, m_view(View::createView("player", 0, 0)) {
    if (m_view)
        m_view->setActive(0);
}

Player::~Player() {
    View::deleteView(m_view);
    m_view = nullptr;
}

bool Player::isRegisteredActor(ObjectRef actor) const {
    for (const RegisteredActor& r : m_registeredActors)
        if (r.m_actor == actor)
            return true;
    return false;
}

void Player::registerActor(ObjectRef actor, u32 mode, int alwaysEnabled, int main) {
    for (RegisteredActor& r : m_registeredActors) {
        if (r.m_actor == actor) {
            // The two flags passed in are ignored for a known actor: registering it with mode 1 as
            // main, then with mode 2 as not main, leaves modes {1, 2} and main still set.
            r.m_gameModes.push_back(mode);
            return;
        }
    }
    RegisteredActor r;
    r.m_gameModes.push_back(mode);
    r.m_actor = actor;
    r.m_alwaysEnabled = alwaysEnabled;
    r.m_main = main;
    m_registeredActors.push_back(r);
}

void Player::unregisterActor(ObjectRef actor) {
    for (u32 i = 0; i < u32(m_registeredActors.size()); ++i) {
        if (m_registeredActors[i].m_actor == actor) {
            m_registeredActors.erase(m_registeredActors.begin() + i);
            return;
        }
    }
}

ObjectRef Player::getActorForMode(u32 mode, int main) const {
    // Both flags are reduced to true or false first, so any non-zero main value matches any other.
    // List order decides between several matches.
    for (const RegisteredActor& r : m_registeredActors)
        if ((r.m_main != 0) == (main != 0) && r.hasMode(mode))
            return r.m_actor;
    return ObjectRef();
}

ObjectRef Player::getCurrentActor() const {
    // The sign test comes first because the cast would turn -1 into a huge unsigned value. The
    // upper bound covers an index left over from a longer list.
    if (m_currentRegisteredActor >= 0 && u32(m_currentRegisteredActor) < u32(m_registeredActors.size()))
        return m_registeredActors[m_currentRegisteredActor].m_actor;
    return ObjectRef();
}

namespace {

Actor* playerActorOf(ObjectRef ref) { return DynamicCast<Actor>(ref.getObject()); }

} // namespace

Actor* Player::getCurrentActorObject() const { return playerActorOf(getCurrentActor()); }

void Player::setCurrentActor(ObjectRef actor) {
    // Cleared before the search, so an actor that is not registered leaves no current actor. Only
    // the index changes here: nothing is enabled or disabled.
    m_currentRegisteredActor = -1;
    for (u32 i = 0; i < u32(m_registeredActors.size()); ++i) {
        if (m_registeredActors[i].m_actor == actor) {
            m_currentRegisteredActor = i32(i);
            return;
        }
    }
}

void Player::setActive(int active) {
    m_active = active;
    if (m_view)
        m_view->setActive(active);
    for (const RegisteredActor& r : m_registeredActors) {
        Actor* actor = playerActorOf(r.m_actor);
        if (!actor)
            continue;
        // Activation leaves actors of other modes as they are. Deactivation ignores the mode, and
        // the always-enabled flag only protects from being disabled; it does not enable anything.
        if (active && r.hasMode(m_currentGameMode))
            actor->enable();
        else if (!active && !r.m_alwaysEnabled)
            actor->disable();
    }
}

void Player::setRegisteredActors(const Vector<RegisteredActor>& actors, int reset) {
    // Passing the player's own list skips the copy, which still lets a caller ask for the reset
    // alone.
    if (&actors != &m_registeredActors)
        m_registeredActors = actors;
    if (reset)
        resetCurrentRegisteredActors();
}

void Player::resetCurrentRegisteredActors() {
    // Read before the index is cleared below, since getCurrentActor depends on it.
    const ObjectRef previous = getCurrentActor();
    Actor* previousActor = playerActorOf(previous);
    m_currentRegisteredActor = -1;
    // With no mode set or an empty list there is no current actor, and the actors keep the state
    // they had.
    if (!m_registeredActors.empty() && m_currentGameMode != 0xFFFFFFFFu) {
        for (u32 k = 0; k < u32(m_registeredActors.size()); ++k) {
            const RegisteredActor& r = m_registeredActors[k];
            const bool inMode = r.hasMode(m_currentGameMode);
            // The first match in list order wins. It is chosen before the reference is resolved,
            // so the current actor can be one for which getCurrentActorObject returns null.
            if (inMode && r.m_main && m_currentRegisteredActor < 0)
                m_currentRegisteredActor = i32(k);
            Actor* actor = playerActorOf(r.m_actor);
            if (!actor)
                continue;
            if (inMode) {
                if (m_active)
                    actor->enable();
            } else if (!r.m_alwaysEnabled) {
                actor->disable();
            }
        }
    }
    if (previousActor && previous != getCurrentActor()) {
        ZOK_ASSERT_MSG(CameraControllerManager::instance(), "start-up makes the camera director");
        if (CameraControllerManager* cameras = CameraControllerManager::instance())
            cameras->unregisterSubject(previous);
    }
}

void Player::broadcastEventToModeActors(Event* event, u32 mode) {
    for (const RegisteredActor& r : m_registeredActors) {
        if (r.m_gameModes.size() == 1 && r.m_gameModes[0] == mode)
            continue;
        if (Actor* actor = playerActorOf(r.m_actor))
            actor->onEvent(event);
    }
}

void Player::updateCellsView() {
    Actor* actor = getCurrentActorObject();
    if (!actor || !m_view)
        return;
    const Vec2d centre = actor->get2DPos();
    Vec2d half(2.f, 2.f);
    // Positive only for an actor with negative depth. At depth -10 with an extent of (0.5, 0.3)
    // per unit, half becomes (2 + 5, 2 + 3), so the box is 14 by 10. Otherwise it stays 4 by 4.
    const f32 delta = 0.f - actor->getDepth();
    if (delta >= 1e-5f && View::m_mainView && View::m_mainView->getCamera()) {
        const Vec2d extent = View::m_mainView->getCamera()->getDeltaXY();
        half = half + Vec2d(extent.x * delta, extent.y * delta);
    }
    m_view->setTargetAABB(AABB(centre - half, centre + half));
}

void Player::setCurrentPlayerIDInfo(const PlayerIDInfo* info) {
    if (!info) {
        m_usedTemplates.freeUsedTemplates();
        m_currentIdentity.invalidate();
        return;
    }
    const StringID id(info->m_id);
    // The same identity returns before the templates are freed, so setting it repeatedly does not
    // release and add them again.
    if (id == m_currentIdentity)
        return;
    m_usedTemplates.freeUsedTemplates();
    for (const GameScreenInfo& screen : info->m_screens)
        for (const ActorInfo& actor : screen.m_actors)
            for (u32 mode : actor.m_gameModes)
                if (mode == 0)
                    m_usedTemplates.addUsedTemplate(StringID(actor.m_path.getStringID()));
    m_currentIdentity = id;
}

} // namespace ZOK
