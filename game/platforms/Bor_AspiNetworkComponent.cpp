/*
 * Carries actors through a pipe: a frieze linked to this actor, which is the mouth, and ending
 * near a linked exit actor. Each Update finds the two links, takes in what the detector newly
 * holds while the intake is open, then moves each traveller by its own timer through suction, pipe
 * and exit. The path is kept in a follower that is rebuilt only when its frieze or end points
 * change. Players are caught and let go by events, other actors by switching their physics off and
 * on. The previous detection list is what tells newcomers from actors already seen.
 */
#include "game/platforms/Bor_AspiNetworkComponent.h"

#include <cmath>

#include "engine/display/PhysComponent.h"
#include "engine/frieze/Frise.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/DetectorComponent.h"

namespace ZOK {

u32 Bor_AspiNetworkComponent::FriseFollower::s_builds = 0;

void Bor_AspiNetworkComponent_Template::FxData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_identity);
    serializer->Serialize(nullptr, m_pipeFx);
    serializer->Serialize(nullptr, m_exitFx);
}

// The fields are unnamed and matched by position, so this order is the data's order.
void Bor_AspiNetworkComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_suctionDuration);
    serializer->Serialize(nullptr, m_mouthTangent);
    serializer->Serialize(nullptr, m_pipeSpeed);
    serializer->Serialize(nullptr, m_exitSpeed);
    serializer->Serialize(nullptr, m_exitDistance);
    serializer->Serialize(nullptr, m_depthRestoreDistance);
    serializer->Serialize(nullptr, m_fx, flags);
}

ActorComponent* Bor_AspiNetworkComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_AspiNetworkComponent();
}

u32 Bor_AspiNetworkComponent_Template::getComponentClassCRC() const {
    return Bor_AspiNetworkComponent::GetClassCRCStatic();
}

// --- the walk along the frieze ---

Bor_AspiNetworkComponent::FriseFollower::FriseFollower(const Frise* frieze, const Vec2d& mouthPos, const Vec2d& exitPos)
    : m_frieze(frieze), m_transform(), m_mouthPos(mouthPos), m_exitPos(exitPos) {
    // Counted before the checks below, so a build that finds no path is counted too.
    ++s_builds;
    if (!frieze)
        return;
    // A copy, used to place points in the world and compared by sameAs to notice that the frieze
    // has moved.
    m_transform = frieze->getTransformMatrix(1);
    m_pointCount = frieze->getPointsList().getPosCount();
    // Both ends must find an edge; otherwise the follower stays without a path and its points are
    // the zero vector.
    if (!frieze->getNearestEdgeFromPos(mouthPos, m_mouthEdge, m_mouthIndex, m_mouthRatio) ||
        !frieze->getNearestEdgeFromPos(exitPos, m_exitEdge, m_exitIndex, m_exitRatio))
        return;
    m_valid = true;
    // The rest of the mouth's edge, the whole edges between, and the start of the exit's edge.
    // With edges of length 10, mouth on edge 1 at 0.25 and exit on edge 3 at 0.5, this is 7.5 + 5
    // + 10 = 22.5.
    if (m_mouthIndex < m_exitIndex) {
        m_length = m_mouthEdge.getLength() * (1.f - m_mouthRatio) + m_exitEdge.getLength() * m_exitRatio;
        for (i32 i = m_mouthIndex + 1; i < m_exitIndex; ++i)
            m_length += edgeAt(i).getLength();
    } else if (m_mouthIndex > m_exitIndex) {
        // The same path walked against the order of the points, so the ratios swap roles: what
        // lies before the mouth and after the exit counts.
        m_length = m_mouthEdge.getLength() * m_mouthRatio + m_exitEdge.getLength() * (1.f - m_exitRatio);
        for (i32 i = m_exitIndex + 1; i < m_mouthIndex; ++i)
            m_length += edgeAt(i).getLength();
    } else {
        m_length = m_mouthEdge.getLength() * std::fabs(m_exitRatio - m_mouthRatio);
    }
}

// The comparison is exact, so the smallest move of an end or of the transform asks for a rebuild.
// Only the frieze passed in is read; the stored pointer is just compared, as its frieze may be
// gone.
bool Bor_AspiNetworkComponent::FriseFollower::sameAs(const Frise* frieze, const Vec2d& mouthPos,
                                                     const Vec2d& exitPos) const {
    if (!frieze || frieze != m_frieze || !(mouthPos == m_mouthPos) || !(exitPos == m_exitPos) ||
        frieze->getPointsList().getPosCount() != m_pointCount)
        return false;
    const Matrix44 now = frieze->getTransformMatrix(1);
    for (u32 r = 0; r < 4; ++r)
        for (u32 c = 0; c < 4; ++c)
            if (now.m[r][c] != m_transform.m[r][c])
                return false;
    return true;
}

// The inner edges are read from the frieze itself, not from a copy, so sameAs has to confirm the
// frieze before the follower is used in a frame.
const PolyLineEdge& Bor_AspiNetworkComponent::FriseFollower::edgeAt(i32 index) const {
    return m_frieze->getPointsList().getEdgeAt(u32(index));
}

// Distances are measured along the frieze's own points; the transform to the world comes last.
Vec3d Bor_AspiNetworkComponent::FriseFollower::toWorld(const PolyLineEdge& edge, f32 along) const {
    const Vec2d p = edge.getPos() + edge.getDirection() * along;
    return Frise::transformPos(m_transform, Vec3d(p.x, p.y, 0.f));
}

Vec3d Bor_AspiNetworkComponent::FriseFollower::getEntryPoint() const {
    if (!m_valid)
        return Vec3d();
    // The whole edge vector times the ratio, which is the point the walk has at distance 0.
    const Vec2d p = m_mouthEdge.getPos() + m_mouthEdge.getVector() * m_mouthRatio;
    return Frise::transformPos(m_transform, Vec3d(p.x, p.y, 0.f));
}

// Either the point lies on this piece and is written to out, or the piece's length is taken off
// distance and the caller goes on with the next edge. On an edge of length 10 from 0.25 to 1, a
// distance of 9 exceeds the 7.5 there and leaves 1.5 for the next edge.
bool Bor_AspiNetworkComponent::FriseFollower::parseEdge(const PolyLineEdge& edge, f32 from, f32 to, f32& distance,
                                                        Vec3d& out) const {
    const f32 span = edge.getLength() * (to - from);
    if (span >= distance) {
        out = toWorld(edge, from * edge.getLength() + distance);
        return true;
    }
    distance -= span;
    return false;
}

// Like parseEdge, but from is the larger ratio and the walk goes towards the edge's start: length
// 10, from 0.5, distance 3 gives the point 2 along the edge.
bool Bor_AspiNetworkComponent::FriseFollower::parseEdgeReverse(const PolyLineEdge& edge, f32 from, f32 to,
                                                               f32& distance, Vec3d& out) const {
    const f32 span = edge.getLength() * (from - to);
    if (span >= distance) {
        out = toWorld(edge, from * edge.getLength() - distance);
        return true;
    }
    distance -= span;
    return false;
}

// Goes through the same pieces, in walking order, that the constructor added up for the length, so
// a change to one must be made in the other. The distance left is used up in d from edge to edge.
Vec3d Bor_AspiNetworkComponent::FriseFollower::getPos(f32 distance) const {
    Vec3d out;
    // Before the mouth there is no path: the zero vector, as beyond its end.
    if (!m_valid || distance < 0.f)
        return Vec3d();
    f32 d = distance;
    // With both ends on one edge the ratios alone give the direction.
    if (m_mouthIndex == m_exitIndex) {
        const bool found = m_mouthRatio <= m_exitRatio
                               ? parseEdge(m_mouthEdge, m_mouthRatio, m_exitRatio, d, out)
                               : parseEdgeReverse(m_mouthEdge, m_mouthRatio, m_exitRatio, d, out);
        return found ? out : Vec3d();
    }
    if (m_mouthIndex < m_exitIndex) {
        if (parseEdge(m_mouthEdge, m_mouthRatio, 1.f, d, out))
            return out;
        for (i32 i = m_mouthIndex + 1; i < m_exitIndex; ++i)
            if (parseEdge(edgeAt(i), 0.f, 1.f, d, out))
                return out;
        return parseEdge(m_exitEdge, 0.f, m_exitRatio, d, out) ? out : Vec3d();
    }
    if (parseEdgeReverse(m_mouthEdge, m_mouthRatio, 0.f, d, out))
        return out;
    for (i32 i = m_mouthIndex - 1; i > m_exitIndex; --i)
        if (parseEdgeReverse(edgeAt(i), 1.f, 0.f, d, out))
            return out;
    return parseEdgeReverse(m_exitEdge, 1.f, m_exitRatio, d, out) ? out : Vec3d();
}

// --- the pipe ---

Bor_AspiNetworkComponent::Bor_AspiNetworkComponent()
    : m_link(nullptr), m_detector(nullptr), m_geyser(nullptr), m_fxController(nullptr) {
    // Room for five travellers before the list has to grow; more are still accepted.
    m_travelers.reserve(5);
}

Bor_AspiNetworkComponent::~Bor_AspiNetworkComponent() {
    // Travellers carried when the pipe goes are let go, not left caught.
    dropTravelers();
}

// The cast is unchecked: the template must be of this component's own class. A null template stays
// null, and the callers test for it.
const Bor_AspiNetworkComponent_Template* Bor_AspiNetworkComponent::getAspiTemplate() const {
    return static_cast<const Bor_AspiNetworkComponent_Template*>(m_template);
}

void Bor_AspiNetworkComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    // Looked up once and kept. Any of these may be missing, so each use tests its pointer.
    m_link = m_actor->GetComponent<LinkComponent>();
    m_detector = m_actor->GetComponent<DetectorComponent>();
    m_geyser = Bor_AIUtils::findGeyser(m_actor);
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    m_actor->registerEvent(Bor_EventCaughtInPipe::GetClassCRCStatic(), this);
}

// Listens for a traveller saying that it is no longer caught. No release event is sent back, since
// the traveller has already freed itself, and messages about being caught are ignored.
void Bor_AspiNetworkComponent::onEvent(Event* event) {
    const Bor_EventCaughtInPipe* pipe = DynamicCast<Bor_EventCaughtInPipe>(event);
    if (!pipe || pipe->m_caught)
        return;
    for (u32 i = 0; i < m_travelers.size(); ++i)
        if (m_travelers[i].m_actor == pipe->getSender()) {
            // The traveller left on its own: its effect goes with it.
            if (m_travelers[i].m_fx != NoFx && m_fxController)
                m_fxController->stopFX(m_travelers[i].m_fx, 0);
            m_travelers.removeAtUnordered(i);
            return;
        }
}

// A pipe without a geyser is always open.
bool Bor_AspiNetworkComponent::isIntakeOpen() const { return !m_geyser || Bor_AIUtils::isGeyserOpen(m_geyser); }

// A cubic Bezier curve: t = 0 gives p0 and t = 1 gives p3, while p1 and p2 only pull the curve. At
// t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
Vec3d Bor_AspiNetworkComponent::bezier(const Vec3d& p0, const Vec3d& p1, const Vec3d& p2, const Vec3d& p3, f32 t) {
    const f32 u = 1.f - t;
    return p0 * (u * u * u) + p1 * (3.f * t * u * u) + p2 * (3.f * t * t * u) + p3 * (t * t * t);
}

// Each search has its own iterator, so looking for the frieze does not use up links that the actor
// search needs. On false one of the two results may still be set; only the return value counts.
bool Bor_AspiNetworkComponent::findPipe(Frise*& pipe, Actor*& exit) const {
    pipe = nullptr;
    exit = nullptr;
    if (!m_link)
        return false;
    AIUtils::LinkIterator frieze(m_link);
    pipe = frieze.getNextRelativeFrise();
    AIUtils::LinkIterator actor(m_link);
    exit = actor.getNextRelativeActor();
    return pipe && exit;
}

// Changes nothing, so Update can ask before it decides whether a follower is needed. References
// whose actor is gone do not count.
bool Bor_AspiNetworkComponent::hasNewDetection() const {
    if (!m_detector)
        return false;
    for (const ActorRef& ref : m_detector->getActorsInside())
        if (m_previousDetection.find(ref) < 0 && ref.getActor())
            return true;
    return false;
}

// Newcomers are judged against the old list, which is replaced only afterwards. A player who
// refused is in the new list too, and so is not asked again until it has left the detector and
// come back.
void Bor_AspiNetworkComponent::intake(const FriseFollower& follower) {
    if (!m_detector)
        return;
    const DetectedActorList& inside = m_detector->getActorsInside();
    for (const ActorRef& ref : inside) {
        if (m_previousDetection.find(ref) >= 0)
            continue;
        if (Actor* actor = ref.getActor())
            processNewTraveler(actor, follower);
    }
    // Copied in place: the list keeps its storage from frame to frame.
    m_previousDetection.clear();
    for (const ActorRef& ref : inside)
        m_previousDetection.push_back(ref);
}

void Bor_AspiNetworkComponent::processNewTraveler(Actor* actor, const FriseFollower& follower) {
    const Bor_AspiNetworkComponent_Template* tpl = getAspiTemplate();
    PhysComponent* phys = actor ? actor->GetComponent<PhysComponent>() : nullptr;
    if (!tpl || !phys || !m_actor)
        return;
    const GameManager* manager = GameManager::instance();
    const bool isPlayer = manager && manager->isPlayerActor(actor->getRef());
    // A player decides for itself: its handler must set m_alreadyInPipe while onEvent runs, as the
    // answer is read right after. Nothing has been stored or changed yet if it refuses.
    if (isPlayer) {
        Bor_EventCaughtInPipe catchEvent;
        catchEvent.setSender(m_actor->getRef());
        catchEvent.m_caught = 1;
        actor->onEvent(&catchEvent);
        if (!catchEvent.m_alreadyInPipe)
            return; // the player refused
    }
    Traveler t;
    t.m_actor = actor->getRef();
    t.m_isPlayer = isPlayer ? 1 : 0;
    // Kept because the pipe moves the actor to another depth; the exit phase puts this one back.
    t.m_depth = actor->getDepth();
    // Keeps physics from moving the actor while the pipe sets its position; release switches it on
    // again. A player's physics is left alone here.
    if (!isPlayer)
        phys->setDisabled(1);
    t.m_start = actor->getPos();
    Vec2d dir = phys->getSpeed();
    const f32 len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // Only the direction of the speed is wanted: (3, 4) has length 5 and becomes (0.6, 0.8). An
    // actor at rest keeps a zero direction, so nothing is divided by 0 and the curve's first lead
    // is the start itself.
    if (len > 0.f)
        dir = dir * (1.f / len);
    t.m_lead = t.m_start + Vec3d(dir.x, dir.y, 0.f);
    t.m_mouth = follower.getEntryPoint();
    // The same offset as in the pipe phase, so the depth does not jump when suction hands over.
    t.m_mouth.z -= PipeDepthOffset;
    const Vec2d look = AIUtils::getLookDir(m_actor);
    // The lead lies in front of the mouth, on the side this actor looks to, so the curve arrives
    // from there.
    t.m_mouthLead = t.m_mouth + Vec3d(look.x, look.y, 0.f) * tpl->m_mouthTangent;
    m_travelers.push_back(t);
    ++m_taken;
    // The stored entry is passed, not the local one, because the effect's handle is written into
    // it.
    playFx(m_travelers.back(), actor);
}

// The order is not kept, so another entry may now stand at this index; a loop must look at the
// same index again.
void Bor_AspiNetworkComponent::removeTraveler(u32 index) { m_travelers.removeAtUnordered(index); }

// Works on an entry already taken out of the list. The effect is stopped even when the actor no
// longer exists, since it belongs to this pipe's controller.
void Bor_AspiNetworkComponent::release(Traveler& traveler) {
    Actor* actor = AIUtils::getActor(traveler.m_actor);
    if (traveler.m_fx != NoFx && m_fxController)
        m_fxController->stopFX(traveler.m_fx, 0);
    traveler.m_fx = NoFx;
    if (!actor)
        return;
    if (traveler.m_isPlayer) {
        Bor_EventCaughtInPipe releaseEvent;
        releaseEvent.setSender(m_actor ? m_actor->getRef() : ObjectRef());
        releaseEvent.m_caught = 0;
        actor->onEvent(&releaseEvent);
    } else if (PhysComponent* phys = actor->GetComponent<PhysComponent>()) {
        phys->setDisabled(0);
    }
}

void Bor_AspiNetworkComponent::dropTravelers() {
    // The list is emptied first: a player's release answer must not find
    // itself in it again.
    while (m_travelers.size()) {
        Traveler t = m_travelers.back();
        m_travelers.pop_back();
        release(t);
    }
}

void Bor_AspiNetworkComponent::Update(f32 dt) {
    const Bor_AspiNetworkComponent_Template* tpl = getAspiTemplate();
    if (!tpl || !m_actor)
        return;
    Frise* pipe = nullptr;
    Actor* exit = nullptr;
    // Without a frieze or an exit there is no way on, so everybody is let go where they are.
    if (!findPipe(pipe, exit)) {
        dropTravelers();
        return;
    }
    const bool intakeOpen = isIntakeOpen();
    // A closed intake takes nobody and leaves the previous list as it was. Whoever enters
    // meanwhile is missing from that list and counts as new once the intake opens, if still
    // inside.
    const bool newcomer = intakeOpen && hasNewDetection();
    if (intakeOpen && !newcomer) {
        // Nobody new: the previous list still follows the detector's.
        if (m_detector) {
            m_previousDetection.clear();
            for (const ActorRef& ref : m_detector->getActorsInside())
                m_previousDetection.push_back(ref);
        }
    }
    if (!newcomer && !m_travelers.size())
        return; // nothing to walk: no follower is built
    // Finding the edges and adding up the length is spared in frames where nothing moved.
    if (!m_follower.sameAs(pipe, m_actor->get2DPos(), exit->get2DPos()))
        m_follower = FriseFollower(pipe, m_actor->get2DPos(), exit->get2DPos());
    const FriseFollower& follower = m_follower;
    // Before the loop, so a newcomer makes its first step in this same frame.
    if (newcomer)
        intake(follower);

    const Vec2d exitLook = AIUtils::getLookDir(exit);
    // The index advances only at the end of the body, because a removal brings another traveller
    // to the current index.
    for (u32 i = 0; i < m_travelers.size();) {
        Traveler& t = m_travelers[i];
        Actor* actor = AIUtils::getActor(t.m_actor);
        PhysComponent* phys = actor ? actor->GetComponent<PhysComponent>() : nullptr;
        if (!actor || !phys) {
            if (t.m_fx != NoFx && m_fxController)
                m_fxController->stopFX(t.m_fx, 0);
            removeTraveler(i);
            return; // the others go on from the next frame
        }
        // The time within the present phase: each change of phase sets it back to 0, and what ran
        // over is dropped.
        t.m_timer += dt;
        if (t.m_phase == Phase_Suction) {
            // With a duration of 0.5 s, 0.2 s gives s = 0.4. A duration of 0 gives 1 at once and
            // so skips the curve.
            const f32 s = tpl->m_suctionDuration > 0.f ? t.m_timer / tpl->m_suctionDuration : 1.f;
            if (s < 1.f) {
                actor->setPos(bezier(t.m_start, t.m_lead, t.m_mouthLead, t.m_mouth, s));
            } else {
                // The actor is not moved in this frame; the pipe phase places it from the next
                // one.
                t.m_timer = 0.f;
                t.m_phase = Phase_Pipe;
            }
            updateFx(t, actor);
        } else if (t.m_phase == Phase_Pipe) {
            // Taken from the time and not added up by frames: at speed 10, 1.5 s is 15 along the
            // path. When the follower is rebuilt for a moved pipe, the traveller goes on at the
            // same distance.
            const f32 d = t.m_timer * tpl->m_pipeSpeed;
            if (d < follower.getLength()) {
                Vec3d p = follower.getPos(d);
                p.z -= PipeDepthOffset;
                actor->setPos(p);
                updateFx(t, actor);
            } else {
                t.m_timer = 0.f;
                t.m_phase = Phase_Exit;
                // The pipe effect ends here and the exit effect starts at the actor's last
                // position in the pipe.
                stopFx(t, actor);
            }
        } else {
            // The timer only measures how far the exit has come; the position itself is advanced
            // by frame steps. An exit speed of 20 and a distance of 10 make 0.5 s.
            const f32 d = t.m_timer * tpl->m_exitSpeed;
            const Vec2d v = exitLook * tpl->m_exitSpeed;
            if (d < tpl->m_exitDistance) {
                const Vec2d p = actor->get2DPos() + v * dt;
                // Near the exit only the 2D position is set, so the pipe's depth stays; further
                // out the traveller gets back the depth it came with.
                if (d < tpl->m_depthRestoreDistance)
                    actor->set2DPos(p);
                else
                    actor->setPos(Vec3d(p.x, p.y, t.m_depth));
            } else {
                // Given before the release, so the actor already has its exit speed when it is let
                // go.
                phys->setSpeed(v);
                ++m_blownOut;
                // Copied and removed first: t refers into the list, and a player's answer to the
                // release event may come back through onEvent, which searches and changes that
                // same list.
                Traveler done = t;
                removeTraveler(i);
                release(done);
                continue; // the next one took this index
            }
        }
        ++i;
    }
}

// Only players have effects. The first entry whose identity equals the second name of the player's
// current identity is taken; null means that no effect is played.
const Bor_AspiNetworkComponent_Template::FxData* Bor_AspiNetworkComponent::findFx(const Traveler& traveler,
                                                                                  Actor* actor) const {
    const Bor_AspiNetworkComponent_Template* tpl = getAspiTemplate();
    const GameManager* manager = GameManager::instance();
    if (!tpl || !traveler.m_isPlayer || !manager || !actor)
        return nullptr;
    const Player* player = manager->getPlayerFromActor(actor->getRef());
    const PlayerIDInfo* identity = player ? manager->getPlayerIDInfo(player->getCurrentPlayerIDInfo()) : nullptr;
    if (!identity)
        return nullptr;
    for (const Bor_AspiNetworkComponent_Template::FxData& fx : tpl->m_fx)
        if (fx.m_identity == identity->m_secondName)
            return &fx;
    return nullptr;
}

void Bor_AspiNetworkComponent::playFx(Traveler& traveler, Actor* actor) {
    const Bor_AspiNetworkComponent_Template::FxData* fx = findFx(traveler, actor);
    if (!fx || !m_fxController)
        return;
    // The handle is kept in the traveller so that the effect can follow it and be stopped later.
    traveler.m_fx = m_fxController->playFX(fx->m_pipeFx);
    m_fxController->setFXPos(traveler.m_fx, actor->getPos());
}

// Called after the actor has been moved, so the effect is at this frame's position.
void Bor_AspiNetworkComponent::updateFx(Traveler& traveler, Actor* actor) {
    if (traveler.m_fx != NoFx && m_fxController && actor)
        m_fxController->setFXPos(traveler.m_fx, actor->getPos());
}

void Bor_AspiNetworkComponent::stopFx(Traveler& traveler, Actor* actor) {
    const Bor_AspiNetworkComponent_Template::FxData* fx = findFx(traveler, actor);
    if (!m_fxController)
        return;
    // The pipe effect stops even when no entry is found for the exit. The handle is then cleared,
    // so the later release does not stop it a second time.
    if (traveler.m_fx != NoFx)
        m_fxController->stopFX(traveler.m_fx, 0);
    traveler.m_fx = NoFx;
    if (!fx)
        return;
    // This handle is not kept, so nothing here moves or stops the exit effect afterwards. The
    // actor is not null at this point, because findFx finds no entry without one.
    const u32 exitFx = m_fxController->playFX(fx->m_exitFx);
    m_fxController->setFXPos(exitFx, actor->getPos());
}

} // namespace ZOK
