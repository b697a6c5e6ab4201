/*
 * Runs a bolt that is measured again from a bone while its body plays, and draws it as a ribbon
 * with a sprite at either end. charge, open and close only set part states and frames. Update then
 * steps the tail and head, reads the start bone, casts the bolt at its last length, lets it grow
 * from what was free, and steps the body last. Draw works from the positions and frames that
 * Update left behind. onActorLoaded has to come first, since it gives the curve the two points
 * Draw writes into and finds the component the bones are read from.
 */
#include "game/procedural/Bor_LightningPatchAIComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"

namespace ZOK {

namespace {

// Sprites of each part drawn per frame.
constexpr u32 BoltSpriteQuads = 1;
constexpr u32 SpriteWhite = 0xFFFFFFFFu;

Actor* boltContactActor(const SCollidableContact& contact) {
    // The collidable is tried before the owner, so a contact that names an actor in both places is
    // judged by the one actually touched. The result is null when neither is an actor.
    if (Actor* actor = DynamicCast<Actor>(contact.m_collidable.getObject()))
        return actor;
    return DynamicCast<Actor>(contact.m_owner.getObject());
}

const PolyLine* boltContactPolyline(const SCollidableContact& contact) {
    // Looks in the opposite order to boltContactActor: the owner first, then the collidable.
    if (const PolyLine* line = DynamicCast<PolyLine>(contact.m_owner.getObject()))
        return line;
    return DynamicCast<PolyLine>(contact.m_collidable.getObject());
}

} // namespace

// --- template ----------------------------------------------------------------------------

void Bor_LightningPatchAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // No value is given a name, so its place in this sequence is what ties it to its field.
    // Moving, adding or dropping a line shifts everything after it in existing records.
    serializer->Serialize(nullptr, m_maxLength);
    serializer->Serialize(nullptr, m_startBone);
    serializer->Serialize(nullptr, m_tailBone);
    serializer->Serialize(nullptr, m_headAtlas);
    serializer->Serialize(nullptr, m_bodyAtlas);
    serializer->Serialize(nullptr, m_tailAtlas);
    serializer->Serialize(nullptr, m_headEndFrame);
    serializer->Serialize(nullptr, m_tailEndFrame);
    serializer->Serialize(nullptr, m_bodyEndFrame);
    serializer->Serialize(nullptr, m_headLoopStart);
    serializer->Serialize(nullptr, m_headLoopEnd);
    serializer->Serialize(nullptr, m_tailLoopStart);
    serializer->Serialize(nullptr, m_tailLoopEnd);
    serializer->Serialize(nullptr, m_bodyLoopStart);
    serializer->Serialize(nullptr, m_bodyLoopEnd);
    serializer->Serialize(nullptr, m_headSize);
    serializer->Serialize(nullptr, m_tailSize);
    serializer->Serialize(nullptr, m_boltGrowSpeed);
    serializer->Serialize(nullptr, m_headPivot);
    serializer->Serialize(nullptr, m_tailPivot);
    // The nested renderer settings sit in the middle of the record, so whatever they read or write
    // must stay between the pivots and the frame speed.
    m_bodyRenderer.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_frameSpeed);
    serializer->Serialize(nullptr, m_headDepthOffset);
    serializer->Serialize(nullptr, m_tailDepthOffset);
    serializer->Serialize(nullptr, m_bodyDepthOffset);
}

ActorComponent* Bor_LightningPatchAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_LightningPatchAIComponent();
}

u32 Bor_LightningPatchAIComponent_Template::getComponentClassCRC() const {
    // This is the CRC of the component, not of the template, and has to name the same class that
    // createComponent makes.
    return Bor_LightningPatchAIComponent::GetClassCRCStatic();
}

// --- lifecycle ---------------------------------------------------------------------------

Bor_LightningPatchAIComponent::Bor_LightningPatchAIComponent() {
    // Gives the shape its two points, with no length, until getRayCastDist sets the real segment.
    const Vec2d segment[2] = {Vec2d(0.f, 0.f), Vec2d(0.f, 0.f)};
    m_boltShape.setPoints(segment, 2);
}

void Bor_LightningPatchAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    // A straight default bolt until the first draw places it.
    m_curve.clear();
    // Draw writes points 0 and 1 by index without checking the size, so both must exist even when
    // the actor or template is absent. Clearing first keeps a second load from adding two more.
    m_curve.m_points.push_back(BezierCurve::Point(Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f)));
    m_curve.m_points.push_back(BezierCurve::Point(Vec3d(10.f, 0.f, 0.f), Vec3d(10.f, 0.f, 0.f), Vec3d(10.f, 0.f, 0.f)));
    m_curve.buildEdges(CurveSamples);
    if (!m_actor)
        return;
    m_animLight = m_actor->GetComponent<AnimLightComponent>();
    const Bor_LightningPatchAIComponent_Template* tpl = getLightningTemplate();
    if (!tpl)
        return;
    ResourceGroup* group = m_actor->getResourceGroup();
    m_renderer.onLoaded(&tpl->m_bodyRenderer, group);
    // With an empty path the sprites stay uninitialized; drawSprite then still works out the
    // corners but draws nothing.
    if (!tpl->m_headAtlas.isEmpty())
        m_headSprites.initialize(group, tpl->m_headAtlas, BoltSpriteQuads);
    if (!tpl->m_tailAtlas.isEmpty())
        m_tailSprites.initialize(group, tpl->m_tailAtlas, BoltSpriteQuads);
}

// --- the driver's calls ------------------------------------------------------------------

void Bor_LightningPatchAIComponent::charge() {
    // A tail that is starting, looping or ending is left alone, so repeated calls do not restart
    // the charge.
    if (m_tail.m_state != PartState_Off)
        return;
    m_tail.m_state = PartState_Start;
    m_tail.m_frame = NotStarted;
}

void Bor_LightningPatchAIComponent::open() {
    // Unlike charge, this has no guard: calling it on a bolt in progress restarts head and body
    // and shrinks the bolt to nothing. The tail keeps its own state.
    m_head.m_state = PartState_Start;
    m_head.m_frame = NotStarted;
    m_body.m_state = PartState_Start;
    m_body.m_frame = NotStarted;
    m_boltLength = 0.f;
}

void Bor_LightningPatchAIComponent::close(bool immediate) {
    // The frames are left as they are, so an ending part plays on from its current frame instead
    // of jumping past its loop. A body looping at frame 12 with end frame 36 still goes through
    // 13, 14 and so on.
    const PartState to = immediate ? PartState_Off : PartState_End;
    m_tail.m_state = to;
    m_head.m_state = to;
    m_body.m_state = to;
}

// --- frames ------------------------------------------------------------------------------

u32 Bor_LightningPatchAIComponent::takeFrames(f32& clock, f32 dt, f32 speed) {
    // Both the gain and the period scale with dt, so under a steady dt the speed is a count of
    // frames per update, not per second. At speed 0.5 and dt 0.02 the clock reads 0.01 and gives 0
    // frames, then 0.02 and gives 1.
    clock += dt * speed;
    // Without a frame period there is nothing to count the clock in.
    if (!(dt > 0.f))
        return 0;
    const f32 whole = std::floor(clock / dt);
    // A negative speed can take the clock below zero, and converting a negative float to unsigned
    // is undefined, hence the test first.
    const u32 n = whole > 0.f ? u32(whole) : 0u;
    if (n > 0) {
        clock -= f32(n) * dt;
        // Rounding in the subtraction can leave a value just under zero, which would delay the
        // next frame.
        if (clock <= 0.f)
            clock = 0.f;
    }
    return n;
}

void Bor_LightningPatchAIComponent::advancePart(Part& part, const Ranges& ranges, u32 n) {
    switch (part.m_state) {
    case PartState_Start:
        // The first step begins at frame 0 and then adds n like any other, so with n = 1 a fresh
        // part stands at frame 1 afterwards.
        if (part.m_frame == NotStarted)
            part.m_frame = 0;
        // Tested before the frame moves, so the state changes one step after the loop's start is
        // reached. With a loop start of 7 and n = 1, one step goes from 6 to 7 still in Start, and
        // the next enters Loop and goes to 8.
        if (part.m_frame >= i32(ranges.m_loopStart))
            part.m_state = PartState_Loop;
        part.m_frame += i32(n);
        break;
    case PartState_Loop: {
        const i32 start = i32(ranges.m_loopStart);
        const i32 span = i32(ranges.m_loopEnd) - start;
        // An empty loop holds its first frame.
        if (span <= 0) {
            part.m_frame = start;
            break;
        }
        // The remainder wraps any overshoot, however large n is. For a loop from 7 to 24 the span
        // is 17: frame 23 plus 1 gives 17 % 17 = 0, so frame 7. A frame below the start gives a
        // negative remainder in C++, which is lifted by one span.
        i32 at = (part.m_frame - start + i32(n)) % span;
        if (at < 0)
            at += span;
        part.m_frame = start + at;
        break;
    }
    case PartState_End:
        // The last frame shown is m_endFrame - 1 when stepping by one: with an end frame of 36,
        // the step taken at frame 35 turns the part off.
        if (part.m_frame + 1 >= i32(ranges.m_endFrame))
            part.m_state = PartState_Off;
        part.m_frame += i32(n);
        break;
    case PartState_Off:
        break;
    }
}

Bor_LightningPatchAIComponent::Ranges Bor_LightningPatchAIComponent::headRanges() const {
    // The template is used unchecked here and in the two methods below; Update has already
    // returned if there is none.
    const Bor_LightningPatchAIComponent_Template* t = getLightningTemplate();
    return Ranges{t->m_headLoopStart, t->m_headLoopEnd, t->m_headEndFrame};
}

Bor_LightningPatchAIComponent::Ranges Bor_LightningPatchAIComponent::tailRanges() const {
    const Bor_LightningPatchAIComponent_Template* t = getLightningTemplate();
    return Ranges{t->m_tailLoopStart, t->m_tailLoopEnd, t->m_tailEndFrame};
}

Bor_LightningPatchAIComponent::Ranges Bor_LightningPatchAIComponent::bodyRanges() const {
    const Bor_LightningPatchAIComponent_Template* t = getLightningTemplate();
    return Ranges{t->m_bodyLoopStart, t->m_bodyLoopEnd, t->m_bodyEndFrame};
}

bool Bor_LightningPatchAIComponent::anyPartOn() const {
    return m_tail.m_state != PartState_Off || m_head.m_state != PartState_Off || m_body.m_state != PartState_Off;
}

// --- the bolt ----------------------------------------------------------------------------

bool Bor_LightningPatchAIComponent::isDeadActor(Actor* actor) const {
    // The actor is asked through an event and answers in the query itself. It must not be null;
    // getRayCastDist calls this only with an actor it has found.
    EventQueryIsDead query;
    if (m_actor)
        query.setSender(m_actor->getRef());
    actor->onEvent(&query);
    return query.getIsDead() != 0;
}

f32 Bor_LightningPatchAIComponent::getRayCastDist(const Vec3d& start, const Vec2d& d, f32 length) {
    if (!m_actor)
        return length;
    const Vec2d from = start.truncateTo2D();
    // The points are offsets from the start, and the position is passed separately to the stim and
    // the queries. A direction of (1, 0) and a length of 3 give (0, 0) to (3, 0).
    const Vec2d segment[2] = {Vec2d(0.f, 0.f), d * length};
    m_boltShape.setPoints(segment, 2);
    const f32 depth = m_actor->getDepth();

    StimsManager* stims = StimsManager::instance();
    // The manager may have no free stim: the bolt punches nothing this frame.
    if (PunchStim* punch = stims ? stims->requestStim<PunchStim>(&m_boltShape) : nullptr) {
        // Sent before any obstacle is looked for, so the punch covers the whole length passed in,
        // not the shortened one returned.
        punch->setSender(m_actor->getRef());
        punch->setLevel(BoltHitLevel);
        punch->setDirection(d);
        punch->setFaction(BoltFaction);
        punch->m_receiveHitType = 0;
        punch->m_radial = 0;
        punch->setAngle(0.f);
        punch->setPos(from);
        punch->setPrevPos(from);
        punch->setDepth(depth);
        punch->setFxPos(Vec3d(from, depth));
        stims->sendStim(punch);
        ++m_punchesSent;
    }

    PhysWorld* world = PhysWorld::instance();
    if (!world)
        return length;
    // Walls and phantoms go into one list so that a single pass picks the nearest of both. It is a
    // member and still holds the previous cast's contacts until cleared.
    m_contacts.clear();
    world->checkEncroachment(from, from, 0.f, &m_boltShape, WallFilter, depth, m_contacts);
    world->collidePhantoms(from, from, 0.f, &m_boltShape, depth, PhantomFilter, m_contacts);
    bool found = false;
    f32 bestT = 0.f, bestDist = length;
    for (const SCollidableContact& contact : m_contacts) {
        // Lines are tested first, so a line is judged by its owning actor alone, without asking
        // whether that actor is dead. A contact that is neither a line nor an actor skips both
        // tests and still stops the bolt.
        if (const PolyLine* line = boltContactPolyline(contact)) {
            if (line->getOwnerActor() == m_actor)
                continue;
        } else if (Actor* actor = boltContactActor(contact)) {
            if (actor == m_actor || isDeadActor(actor))
                continue;
        }
        const f32 dist = (contact.m_contactPoint - from).norm();
        // The smallest fraction wins; a sweep of no length gives every
        // contact the same, and the nearest point decides.
        if (!found || contact.m_t < bestT || (contact.m_t == bestT && dist < bestDist)) {
            found = true;
            bestT = contact.m_t;
            bestDist = dist;
        }
    }
    return found ? bestDist : length;
}

void Bor_LightningPatchAIComponent::Update(f32 dt) {
    const Bor_LightningPatchAIComponent_Template* tpl = getLightningTemplate();
    if (!tpl || !m_actor)
        return;
    const f32 depth = m_actor->getDepth();
    // Each bone is looked up once, and a failed lookup stays at -1 for good. The position is first
    // read on the following update, and an index of 0 or more implies m_animLight was there.
    if (!m_tailBoneResolved) {
        m_tailBoneResolved = true;
        m_tailBoneIndex = m_animLight ? m_animLight->getBoneIndex(tpl->m_tailBone) : -1;
    } else if (m_tailBoneIndex >= 0) {
        Vec2d at;
        if (m_animLight->getBonePos(u32(m_tailBoneIndex), at, 0))
            m_tailPos = Vec3d(at, depth);
    }
    if (!m_startBoneResolved) {
        m_startBoneResolved = true;
        m_startBoneIndex = m_animLight ? m_animLight->getBoneIndex(tpl->m_startBone) : -1;
        // The update that looks up the bones ends here, so no part steps and no length grows until
        // the next one.
        return;
    }
    if (m_startBoneIndex < 0)
        return;
    // One count serves all three parts, which keeps them in step. The clock runs even while they
    // are all off.
    const u32 n = takeFrames(m_frameClock, dt, tpl->m_frameSpeed);
    advancePart(m_tail, tailRanges(), n);
    advancePart(m_head, headRanges(), n);
    Vec2d d(1.f, 0.f);
    if (anyPartOn()) {
        Vec2d at;
        // If the bone gives no position, the last one stays; if it gives no direction or a zero
        // one, the bolt points along +x.
        if (m_animLight->getBonePos(u32(m_startBoneIndex), at, 0))
            m_boltStart = Vec3d(at, depth);
        Vec2d orientation;
        if (m_animLight->getBoneOrientation(u32(m_startBoneIndex), orientation) && orientation.sqrnorm() > 0.f)
            d = orientation;
    }
    // An ending body is no longer cast: it sends no punch and its end point stays put, while its
    // start still follows the bone.
    if (m_body.m_state == PartState_Start || m_body.m_state == PartState_Loop) {
        const f32 free = getRayCastDist(m_boltStart, d, m_boltLength);
        // Growth is added to the free length, so a blocked bolt reaches one step past the obstacle
        // and the next cast can touch it again. Blocked at 3 with speed 10 and dt 0.02, it is 3.2
        // long every update instead of creeping onward.
        m_boltLength = std::fmin(free + dt * tpl->m_boltGrowSpeed, tpl->m_maxLength);
        m_boltEnd = Vec3d(m_boltStart.truncateTo2D() + d * m_boltLength, m_boltStart.z);
    }
    // Stepped after the cast, so a body opened since the last update is cast once, at length 0,
    // before its first frame step.
    advancePart(m_body, bodyRanges(), n);
}

// --- drawing -----------------------------------------------------------------------------

void Bor_LightningPatchAIComponent::bodyTextureRange(i32 frame, u32 count, f32& v0, f32& v1) {
    // A strip of no frames is one whole frame.
    const f32 n = count ? f32(count) : 1.f;
    // Frame 9 of 36 gives 0.25 to about 0.278.
    const f32 f = count ? f32(frame) : 0.f;
    v0 = f / n;
    v1 = (f + 1.f) / n;
}

void Bor_LightningPatchAIComponent::spriteQuad(const Vec2d& size, const Vec2d& pivot, f32 angle, const Vec2d& anchor,
                                               Vec2d out[4]) {
    const Vec2d corners[4] = {Vec2d(0.f, 0.f), Vec2d(0.f, size.y), Vec2d(size.x, size.y), Vec2d(size.x, 0.f)};
    // The pivot's point lands on the origin before turning, so the sprite turns about it. Size (2,
    // 1), pivot (0.5, 0.5), a quarter turn and anchor (5, 5) bring the first corner from (-1,
    // -0.5) to (0.5, -1), then to (5.5, 4).
    const Vec2d shift(-size.x * pivot.x, -size.y * pivot.y);
    const f32 c = std::cos(angle), s = std::sin(angle);
    for (u32 i = 0; i < 4; ++i) {
        const Vec2d p = corners[i] + shift;
        out[i] = Vec2d(p.x * c - p.y * s + anchor.x, p.x * s + p.y * c + anchor.y);
    }
}

void Bor_LightningPatchAIComponent::drawSprite(AtlasDynamicObject& sprites, const Vec2d& size, const Vec2d& pivot,
                                               f32 angle, const Vec2d& anchor, i32 frame, f32 depthOffset,
                                               Vec2d out[4]) {
    const Vec2d scale = m_actor->getScale();
    // Worked out before the validity test, so the stored quad is current even without an atlas.
    spriteQuad(Vec2d(size.x * scale.x, size.y * scale.y), pivot, angle, anchor, out);
    if (!sprites.isValid())
        return;
    const f32 z = m_actor->getDepth() + depthOffset;
    // The object was set up for BoltSpriteQuads quads, so the previous frame's must go before a
    // new one is added.
    sprites.resetQuads();
    sprites.addQuad(frame, out[0], out[1], out[2], out[3], z, SpriteWhite);
    sprites.draw(z);
}

void Bor_LightningPatchAIComponent::Draw() {
    const Bor_LightningPatchAIComponent_Template* tpl = getLightningTemplate();
    if (!tpl || !m_actor || m_startBoneIndex < 0)
        return;
    BezierCurve::Point& p0 = m_curve.m_points[0];
    BezierCurve::Point& p1 = m_curve.m_points[1];
    p0 = BezierCurve::Point(m_boltStart, m_boltEnd, m_boltEnd);
    p1 = BezierCurve::Point(m_boltEnd, m_boltEnd, m_boltEnd);
    // The edges derive from the points, so they are rebuilt after the points change and before the
    // body takes its patch count from them.
    m_curve.buildEdges(CurveSamples);
    const Vec2d towards = m_boltEnd.truncateTo2D() - m_tailPos.truncateTo2D();
    // Both sprites share this angle, measured from the tail bone to the bolt's end. It can differ
    // from the ribbon's own direction when the tail and start bones lie apart.
    const f32 a = std::atan2(towards.y, towards.x);
    if (m_body.m_state != PartState_Off) {
        bodyTextureRange(m_body.m_frame, tpl->m_bodyEndFrame, m_renderer.m_vStart, m_renderer.m_vEnd);
        m_renderer.m_z = m_actor->getDepth() + tpl->m_bodyDepthOffset;
        // One patch per curve edge, sized before the renderer fills them.
        m_renderer.m_patches.resize(m_curve.getEdgeCount());
        m_renderer.draw(m_renderer.m_patches, m_curve, nullptr, false);
    }
    if (m_head.m_state != PartState_Off)
        drawSprite(m_headSprites, tpl->m_headSize, tpl->m_headPivot, a, m_boltEnd.truncateTo2D(), m_head.m_frame,
                   tpl->m_headDepthOffset, m_headQuad);
    if (m_tail.m_state != PartState_Off)
        drawSprite(m_tailSprites, tpl->m_tailSize, tpl->m_tailPivot, a, m_tailPos.truncateTo2D(), m_tail.m_frame,
                   tpl->m_tailDepthOffset, m_tailQuad);
}

} // namespace ZOK
