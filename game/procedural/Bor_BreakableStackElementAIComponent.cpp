/*
 * Runs one breakable block that either stands alone or acts as the source of blocks for a stack
 * manager. Loading builds the block, its shapes and its atlases from the template; Update then
 * keeps the collision on the moving actor, counts the timers and flies the debris. A HitStim leads
 * through hitBlock to a shake or to destroyBlock, whose flight ends with the actor disabled. While
 * isAttached() holds, hits, motion and drawing here stand down, and printBlock asks the manager to
 * create the blocks instead. The live state is mirrored in a saved one for checkpoints.
 */
#include "game/procedural/Bor_BreakableStackElementAIComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/World.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

typedef Bor_BreakableStackElementAIComponent E;
typedef Bor_BreakableStackElementAIComponent_Template ET;

// Non-owning pointers to the live components: the constructor adds one and the destructor takes it
// out. The order is not stable, because removal moves the last entry into the gap.
Vector<E*> E::s_elementList;

// --- template ------------------------------------------------------------------

void ET::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The fields are passed without names, so the order of these calls is the layout of the data
    // and must match what wrote it.
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_layout, flags);
    serializer->Serialize(nullptr, m_width);
    serializer->Serialize(nullptr, m_height);
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        m_fxData.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
    serializer->Serialize(nullptr, m_gmatPath);
    serializer->Serialize(nullptr, m_life);
    serializer->Serialize(nullptr, m_atlasPath);
    serializer->Serialize(nullptr, m_atlasParticlesPath);
    serializer->Serialize(nullptr, m_hitCooldown);
    serializer->Serialize(nullptr, m_debrisGravity);
    serializer->Serialize(nullptr, m_debrisDuration);
    serializer->Serialize(nullptr, m_boxSize);
    serializer->Serialize(nullptr, m_anchored);
    serializer->Serialize(nullptr, m_createAtStart);
    serializer->Serialize(nullptr, m_explosive);
    serializer->Serialize(nullptr, m_explosionRadius);
    serializer->Serialize(nullptr, m_explosionDelay);
    // The size is checked as a 64-bit product, since 100000 by 100000 does not fit in 32 bits. On
    // refusal both dimensions become 0, so the cell count that initAtlas later multiplies out is 0
    // as well.
    if (serializer->isReading() && !serializer->hasFailed() && u64(m_width) * u64(m_height) > MaxCells) {
        serializer->failRead(ReadFailureCause::BadValue, m_width > m_height ? m_width : m_height, 4);
        m_width = 0;
        m_height = 0;
    }
}

ActorComponent* ET::createComponent() const { return new (MemoryId::mId_ConfigTemplate) E(); }

u32 ET::getComponentClassCRC() const { return E::GetClassCRCStatic(); }

// --- component -----------------------------------------------------------------

E::Bor_BreakableStackElementAIComponent() { s_elementList.push_back(this); }

E::~Bor_BreakableStackElementAIComponent() {
    // Links between edges are dropped while the boxes still exist; m_block destroys them only
    // after this body has run.
    for (M::Box* box : m_block.m_boxes)
        for (M::PolylineBox& e : box->m_polylines)
            if (PolyLine* p = e.m_poly.getPolyline())
                p->getConnection().reset();
    m_atlas.clear();
    m_particlesAtlas.clear();
    for (u32 i = 0; i < s_elementList.size(); ++i)
        if (s_elementList[i] == this) {
            s_elementList[i] = s_elementList[s_elementList.size() - 1];
            s_elementList.pop_back();
            break;
        }
}

const ET* E::getElementTemplate() const { return DynamicCast<ET>(m_template); }

void E::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent::SerializeImpl(serializer, flags);
    // Also in the checkpoint passes: a reloaded checkpoint rebuilds the
    // block where it last landed, or not at all once destroyed.
    if (!(flags & (ESerializeFlag_DataOrEdit | ESerializeFlag_Checkpoint)))
        return;
    // The remaining hit points are not among these fields; initBlock takes them from the template.
    serializer->Serialize(nullptr, m_managerPath);
    serializer->Serialize(nullptr, m_maxBlocks);
    serializer->Serialize(nullptr, m_destroyed);
    serializer->Serialize(nullptr, m_savedRow);
    serializer->Serialize(nullptr, m_savedCol);
    serializer->Serialize(nullptr, m_savedState);
}

InfoHeadElement E::getInfoElement() const {
    InfoHeadElement head;
    if (const ET* tpl = getElementTemplate()) {
        head.m_width = tpl->m_width;
        head.m_height = tpl->m_height;
        head.m_life = tpl->m_life;
        head.m_gameMaterial = tpl->m_gmatPath;
        head.m_anchored = tpl->m_anchored;
        head.m_explosive = tpl->m_explosive;
        head.m_explosionRadius = tpl->m_explosionRadius;
        head.m_explosionDelay = tpl->m_explosionDelay;
    } else {
        // Without a template the life is 0, which hitBlock treats as already destroyed.
        head.m_life = 0;
    }
    return head;
}

const FxData& E::getFxData() const {
    // The function returns a reference, so the empty fallback has to be static to outlive the
    // call.
    static const FxData none;
    const ET* tpl = getElementTemplate();
    return tpl ? tpl->m_fxData : none;
}

const InfoElementLayout& E::getGridElement() const {
    static const InfoElementLayout none;
    const ET* tpl = getElementTemplate();
    return tpl ? tpl->m_layout : none;
}

// State changes that a checkpoint must remember go through here. Writing m_block.m_state directly
// leaves the saved copy behind, which is why Update calls this after updatePosBallistics has
// already set State_Gone.
void E::setBlockState(u32 state) {
    m_block.m_state = state;
    m_savedState = state;
}

void E::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
    m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
    m_actor->registerEvent(RehitStim::GetClassCRCStatic(), this);
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    // Cleared before the lookup so that a reload with an empty or unresolved path does not keep
    // the earlier manager.
    m_manager = ObjectRef();
    if (!m_managerPath.isEmpty())
        if (Pickable* p = SceneObjectPathUtils::getObjectFromRelativePath(m_actor, m_managerPath))
            m_manager = p->getRef();
    const ET* tpl = getElementTemplate();
    m_boxSize = tpl ? tpl->m_boxSize : 1.f;
    m_width = tpl ? tpl->m_width : 0;
    m_height = tpl ? tpl->m_height : 0;
    // Half the block's size, used to move between box positions counted from the lower-left corner
    // and an actor placed at the block's centre. A 3 by 2 block of size 1 gives (1.5, 1).
    m_halfExtent = Vec2d(0.5f * m_boxSize * f32(m_width), 0.5f * m_boxSize * f32(m_height));
    // The shape has to be ready before initBlock, which hands its address to each phantom.
    makeBoxShape(m_boxShape, m_boxSize);
    initAtlas();
    initBlock();
}

void E::initAtlas() {
    const ET* tpl = getElementTemplate();
    if (!tpl || !m_actor)
        return;
    const u32 cells = m_width * m_height; // bounded by the template's read
    // The zero capacity test keeps a second load from initializing an atlas that already has its
    // buffer. One quad per cell is enough here, while fragments need several for each cell.
    if (!tpl->m_atlasPath.isEmpty() && m_atlas.getCapacity() == 0)
        m_atlas.initialize(m_actor->getResourceGroup(), tpl->m_atlasPath, cells);
    if (!tpl->m_atlasParticlesPath.isEmpty() && m_particlesAtlas.getCapacity() == 0)
        m_particlesAtlas.initialize(m_actor->getResourceGroup(), tpl->m_atlasParticlesPath,
                                    M::ParticleQuadsPerCell * cells);
}

void E::initBlock() {
    const ET* tpl = getElementTemplate();
    if (!tpl || !m_actor)
        return;
    if (!tpl->m_gmatPath.isEmpty())
        World::addGameMaterialFromFile(tpl->m_gmatPath, m_actor->getResourceGroup());
    // Init replaces the boxes, so after a reload each one starts without a phantom and the loop
    // below allocates it. The block sits at row 0, column 0 because it is not part of a grid.
    m_block.Init(m_actor, this, 0, 0, m_boxSize, getInfoElement(), tpl->m_fxData, &m_boxShape);
    m_block.copyLayout(tpl->m_layout);
    PhysWorld* world = PhysWorld::instance();
    for (M::Box* box : m_block.m_boxes) {
        if (!box->m_present) {
            for (M::PolylineBox& e : box->m_polylines)
                e.m_poly.deactivate();
            continue;
        }
        // Standalone blocks get phantoms whatever their hit points.
        if (world && !box->m_phantom) {
            // The phantom is only allocated here; activeBox or updateOnOffPolylineBox inserts it.
            // The position is a starting value, which updatePolyline replaces while the block
            // rests.
            PhysPhantomInitCommonInfo info;
            info.m_pos = m_actor->get2DPos() + box->m_relPos;
            info.m_angle = m_actor->getAngle();
            info.m_owner = m_actor->getRef();
            info.m_shape = &m_boxShape;
            info.m_group = ECollisionGroup(M::PhantomGroup);
            box->m_phantom = world->allocPhantom(info);
        }
    }
}

void E::onCheckpointLoaded() {
    Bor_AIComponent::onCheckpointLoaded();
    // Only the destroyed state is carried over to the live block. The next Update of an unattached
    // element then disables the actor.
    if (m_savedState == M::State_Gone)
        m_block.m_state = M::State_Gone;
}

void E::activateAllBox(int on) {
    const f32 depth = m_actor ? m_actor->getDepth() : 0.f;
    M::Box* n[M::NeighborCount];
    for (u32 i = m_block.m_firstRow; i < m_block.m_height; ++i)
        for (u32 j = 0; j < m_block.m_width; ++j) {
            M::Box* box = m_block.getBox(i, j);
            if (!box->m_present)
                continue;
            if (on) {
                // The order matters: activeBox turns on the four edges, and updateOnOffPolylineBox
                // then turns off those facing another box. Swapped, the inner edges would stay
                // solid.
                box->activeBox(depth);
                m_block.getLocalBoxNeighbor(i, j, n);
                box->updateOnOffPolylineBox(n, depth);
            } else {
                box->desactiveBox();
            }
        }
}

void E::onBecomeActive() {
    Bor_AIComponent::onBecomeActive();
    // Depends on the order of the state values: those below State_Flying are solid. An attached
    // element keeps its own shapes off, and so does a block that is flying or gone.
    activateAllBox(isAttached() ? 0 : (m_block.m_state < M::State_Flying ? 1 : 0));
}

void E::onBecomeInactive() {
    Bor_AIComponent::onBecomeInactive();
    if (!isAttached())
        activateAllBox(0);
}

void E::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    if (DynamicCast<EventTrigger>(event)) {
        const ET* tpl = getElementTemplate();
        // With m_createAtStart set, Update makes the one request itself, so triggers are ignored.
        if (tpl && !tpl->m_createAtStart)
            printBlock();
    } else if (HitStim* stim = DynamicCast<HitStim>(event)) {
        // A stim counts only if its first contact names a valid collidable; one without contacts
        // does nothing.
        if (stim->getContactCount() && stim->getContact(0).m_collidable.isValid())
            hitBlock(stim->getDirection(), stim->getLevel(), stim->getSender());
    } else if (EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
        // The event is passed only to the edge whose polyline it names, so the other edges do not
        // react to someone standing on their neighbour.
        for (M::Box* box : m_block.m_boxes)
            if (box->m_present)
                for (M::PolylineBox& e : box->m_polylines)
                    if (e.m_poly.getPolyline() && e.m_poly.getPolyline()->getRef() == stick->getPolyline())
                        e.m_poly.onEvent(event);
    } else if (EventHanging* hang = DynamicCast<EventHanging>(event)) {
        for (M::Box* box : m_block.m_boxes)
            if (box->m_present)
                for (M::PolylineBox& e : box->m_polylines)
                    if (e.m_poly.getPolyline() && e.m_poly.getPolyline()->getRef() == hang->getPolyline())
                        e.m_poly.onEvent(event);
    }
}

void E::printBlock() {
    // A limit of 0 means unlimited. With a limit of 3, the fourth request returns here.
    if (m_maxBlocks != 0 && m_blocksCreated >= m_maxBlocks)
        return;
    Actor* stack = DynamicCast<Actor>(m_manager.getObject());
    M* manager = stack ? stack->GetComponent<M>() : nullptr;
    if (!manager || !m_actor)
        return;
    manager->createBlocks(m_actor, m_savedRow, m_savedCol);
    // Counted only once a manager has been found, so a request that fails for lack of one does not
    // use up the limit.
    ++m_blocksCreated;
}

void E::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    const ET* tpl = getElementTemplate();
    if (!tpl || !m_actor)
        return;
    // Done on the first Update and not on loading. m_handedOver is set whether or not a manager
    // was found, so the request is not repeated each frame.
    if (tpl->m_createAtStart && !m_handedOver && !m_destroyed) {
        printBlock();
        m_handedOver = 1;
        if (isAttached())
            m_actor->disable();
    }
    // The clock advances before the attached test; getShake takes its phase from it.
    m_time += dt;
    if (isAttached())
        return;
    if (m_block.m_hitTimer > 0.f)
        m_block.m_hitTimer -= dt;
    if (m_block.m_shaking) {
        m_block.m_timer -= dt;
        if (m_block.m_timer <= 0.f)
            m_block.m_shaking = 0;
    }
    switch (m_block.m_state) {
    case M::State_Resting:
        updatePolyline(dt);
        break;
    case M::State_Flying:
        // The block has already set its own state to gone; this copies it to the saved one. The
        // actor is disabled on the following Update, through the State_Gone case.
        if (m_block.updatePosBallistics(dt, tpl->m_debrisGravity, tpl->m_debrisDuration))
            setBlockState(M::State_Gone);
        break;
    case M::State_Gone:
        m_actor->disable();
        break;
    default:
        break;
    }
    if (m_block.m_state == M::State_Resting || m_block.m_state == M::State_Flying)
        for (M::Box* box : m_block.m_boxes)
            if (box->m_present)
                box->m_particles.update(dt);
    // The bounds: the block's rectangle turned with the actor.
    const Vec2d c = m_actor->get2DPos();
    const f32 a = m_actor->getAngle();
    // The four corners are turned and then enclosed, so the bounds grow as the block tilts. A 2 by
    // 2 block of size 1 reaches 1 from its centre when upright and about 1.41 at 45 degrees.
    const Vec2d corners[4] = {
        Vec2d(-m_halfExtent.x, -m_halfExtent.y).Rotate(a), Vec2d(-m_halfExtent.x, m_halfExtent.y).Rotate(a),
        Vec2d(m_halfExtent.x, m_halfExtent.y).Rotate(a), Vec2d(m_halfExtent.x, -m_halfExtent.y).Rotate(a)};
    AABB box(c + corners[0]);
    for (const Vec2d& k : corners)
        box.grow(c + k);
    m_actor->growRelativeAABBFromAbsolute(box);
}

// Works in three passes over the block: move the edges and phantoms with the actor, switch the
// edges on or off, then link them. Linking comes last because an edge's successor can belong to
// another box, so the switching should be finished for the whole block first.
void E::updatePolyline(f32 dt) {
    const Vec2d P = m_actor->get2DPos();
    const f32 a = m_actor->getAngle();
    const f32 s = m_boxSize;
    auto R = [a](const Vec2d& v) { return v.Rotate(a); };
    for (u32 i = 0; i < m_block.m_height; ++i)
        for (u32 j = 0; j < m_block.m_width; ++j) {
            M::Box* box = m_block.getBox(i, j);
            if (!box->m_present)
                continue;
            // The cell's lower-left corner, measured from the block's centre before turning. In a
            // 2 by 2 block of size 1, row 0, column 1 gives (1, 0) - (1, 1) = (0, -1).
            const Vec2d L = Vec2d(s * f32(j), s * f32(i)) - m_halfExtent;
            box->setEdgeCorners(P + R(L), P + R(L + Vec2d(0.f, s)), P + R(L + Vec2d(s, s)), P + R(L + Vec2d(s, 0.f)));
            for (M::PolylineBox& e : box->m_polylines)
                if (e.m_poly.isActive())
                    e.m_poly.update(dt);
            if (box->m_phantom) {
                // m_relPos is the box's centre counted from the block's lower-left corner, so half
                // the extent comes off first: the same cell gives (1.5, 0.5) - (1, 1) = (0.5,
                // -0.5). The bounds are refreshed only after both position and angle are set.
                box->m_phantom->setPos(P + R(box->m_relPos - m_halfExtent));
                box->m_phantom->setAngle(a);
                box->m_phantom->setAABBDirty();
                box->m_phantom->updateAABB();
            }
        }
    const f32 depth = m_actor->getDepth();
    M::Box* n[M::NeighborCount];
    for (u32 i = 0; i < m_block.m_height; ++i)
        for (u32 j = 0; j < m_block.m_width; ++j)
            if (m_block.getBox(i, j)->m_present) {
                m_block.getLocalBoxNeighbor(i, j, n);
                m_block.getBox(i, j)->updateOnOffPolylineBox(n, depth);
            }
    for (u32 i = 0; i < m_block.m_height; ++i)
        for (u32 j = 0; j < m_block.m_width; ++j)
            if (m_block.getBox(i, j)->m_present) {
                m_block.getLocalBoxNeighbor(i, j, n);
                m_block.getBox(i, j)->updateConnectionBox(n);
            }
}

void E::playFx(const StringID& name) {
    if (m_fxController && name.isValid())
        m_fxController->playFX(name);
}

void E::hitBlock(const Vec2d& dir, u32 level, const ObjectRef& sender) {
    const ET* tpl = getElementTemplate();
    if (!tpl || !m_actor || isAttached())
        return;
    // Refusing a block with no life left keeps destroyBlock from running twice and paying rewards
    // again. The timer ignores further hits until the cooldown has run out.
    if (m_block.m_life <= 0 || m_block.m_hitTimer > 0.f)
        return;
    m_block.m_hitTimer = tpl->m_hitCooldown;
    m_block.m_life -= M::Block::hitDamage(level);
    // Chosen after the damage is taken, so the breaking hit throws full-size fragments and a
    // surviving block throws them at 0.3.
    const f32 scale = m_block.m_life > 0 ? 0.3f : 1.f;
    const Vec2d P = m_actor->get2DPos();
    for (u32 i = m_block.m_firstRow; i < m_block.m_height; ++i)
        for (u32 j = 0; j < m_block.m_width; ++j) {
            M::Box* box = m_block.getBox(i, j);
            box->m_atlasPlayer.init(&box->m_hitAtlas);
            if (!box->m_present)
                continue;
            // At most four fragments per box, started evenly around a circle of half a box: four
            // sit 90 degrees apart, three 120. The start leaves out m_halfExtent, which
            // drawParticles subtracts when it builds the quad.
            const u32 n = box->m_fragments.size() < 4 ? u32(box->m_fragments.size()) : 4u;
            for (u32 k = 0; k < n; ++k) {
                const Vec2d start = P + box->m_relPos + Vec2d(0.5f * m_boxSize, 0.f).Rotate(f32(k) * MTH_2PI / f32(n));
                box->m_particles.addParticles(box->m_fragments[k], start, dir, scale);
            }
        }
    if (m_block.m_life <= 0) {
        destroyBlock(dir, level, sender);
    } else {
        playFx(m_block.m_fx[FxData::Hit]);
        m_block.m_shaking = 1;
        // The shake lasts 0.2 seconds, counted down in Update. Another accepted hit restarts it.
        m_block.m_timer = 0.2f;
    }
}

void E::destroyBlock(const Vec2d& dir, u32, const ObjectRef& sender) {
    if (isAttached() || !m_actor)
        return;
    const f32 side = dir.dot(Vec2d(1.f, 0.f));
    // Chooses only the way the debris spins. A hit straight up has an x of 0 and counts as not
    // falling right.
    m_block.m_fallsRight = side > 0.f && side <= 1.f ? 1 : 0;
    // Reset here because startFlight leaves the shared clock alone. A leftover value would begin
    // the flight part-way through.
    m_block.m_flightTime = 0.f;
    const Vec2d initial = m_actor->getBoundWorldInitialPos().truncateTo2D();
    const f32 a = m_actor->getAngle();
    for (u32 i = 0; i < m_block.m_height; ++i)
        for (u32 j = 0; j < m_block.m_width; ++j) {
            M::Box* box = m_block.getBox(i, j);
            if (!box->m_present)
                continue;
            if (box->m_reward)
                M::Block::spawnReward(m_actor, sender, Vec3d(box->m_relPos, 0.f), box->m_reward);
            // The start is a world position, so from the next Update m_relPos is in world
            // coordinates too. drawAtlas relies on this and adds no actor position while flying.
            M::Block::startFlight(*box, initial + (box->m_relPos - m_halfExtent).Rotate(a), dir);
            // Edges and phantom go off at once, so the flying boxes no longer collide.
            box->desactiveBox();
        }
    playFx(m_block.m_fx[FxData::Destruction]);
    setBlockState(M::State_Flying);
}

// Each call draws fresh random amplitudes, so boxes drawn in the same frame shake slightly
// differently. With upOnly the sine's range of -1 to 1 is mapped to 0 to ay, so the box never dips
// below its resting place.
Vec2d E::getShake(f32 ampX, f32 freqX, f32 ampY, f32 freqY, int upOnly) {
    Seeder& seeder = Seeder::getSharedSeeder();
    const f32 ax = ampX * (1.f + 0.1f * seeder.GetFloat());
    const f32 ay = ampY * (1.f + 0.1f * seeder.GetFloat());
    const f32 t = m_time;
    const f32 x = ax * std::sin(freqX * t);
    const f32 y = upOnly ? 0.5f * ay * (1.f + std::sin(freqY * t)) : ay * std::sin(freqY * t);
    return Vec2d(x, y);
}

void E::drawParticles(const M::Box& box) {
    const u32 white = packColor(1.f, 1.f, 1.f, 1.f);
    for (const M::Particle& p : box.m_particles.m_particles) {
        // Half the side of the fragment's quad. With a scale of 0.3 and a box size of 1 it is 0.3
        // * 0.75 * 0.5 = 0.1125.
        const f32 g = p.m_scale * m_boxSize * 0.75f * 0.5f;
        Vec2d c[4] = {Vec2d(p.m_pos.x - g, p.m_pos.y + g), Vec2d(p.m_pos.x - g, p.m_pos.y - g),
                      Vec2d(p.m_pos.x + g, p.m_pos.y - g), Vec2d(p.m_pos.x + g, p.m_pos.y + g)};
        // The corner turns about the fragment's own centre before the shift by half the extent;
        // shifting first would swing the fragment away from its position.
        for (Vec2d& k : c)
            k = turnAbout(k, p.m_pos, p.m_angle) - m_halfExtent;
        const u32 color = (white & 0xFFFFFF00u) | (packColor(0.f, 0.f, 0.f, p.m_alpha) & 0xFFu);
        m_particlesAtlas.addQuad(i32(p.m_fragment), c[0], c[1], c[2], c[3], 0.f, color);
    }
}

void E::drawAtlas() {
    if (!m_actor || isAttached() || m_block.m_state == M::State_Gone)
        return;
    const f32 size = m_boxSize, m = size * m_drawMarginRatio, h = 0.5f * size;
    const Vec2d P = m_actor->get2DPos();
    const f32 a = m_actor->getAngle();
    const bool flying = m_block.m_state == M::State_Flying;
    for (u32 i = 0; i < m_block.m_height; ++i)
        for (u32 jj = m_block.m_width; jj-- > 0;) {
            M::Box* box = m_block.getBox(i, jj);
            if (!box->m_present)
                continue;
            const Vec2d c = box->m_relPos;
            Vec2d k[4] = {Vec2d(c.x - h - m, c.y + h + m), Vec2d(c.x - h - m, c.y - h - m),
                          Vec2d(c.x + h + m, c.y - h - m), Vec2d(c.x + h + m, c.y + h + m)};
            if (m_block.m_shaking) {
                // Added before the actor's rotation below, so the rise follows the block's own up
                // axis when it is tilted.
                const Vec2d s = getShake(0.01f, 40.f, 0.06f, 58.f, 1);
                for (Vec2d& q : k)
                    q += s;
            }
            u32 color = packColor(1.f, 1.f, 1.f, 1.f);
            f32 z = 0.f;
            if (flying) {
                // In flight m_relPos is already in the world, so the box turns only about its own
                // centre. At rest the quad is instead centred on the actor and turned with it.
                for (Vec2d& q : k)
                    q = turnAbout(q, c, box->m_angle);
                color = packColor(1.f, 1.f, 1.f, m_block.m_alpha);
                z = box->m_depthOffset;
            } else {
                for (Vec2d& q : k)
                    q = P + (q - m_halfExtent).Rotate(a);
            }
            m_atlas.addQuad(i32(box->m_atlasPlayer.getCurAtlas()), k[0], k[1], k[2], k[3], z, color);
            drawParticles(*box);
            // The picture advances once per drawn box and not in Update, so it stands still while
            // the block is not drawn.
            box->m_atlasPlayer.update();
        }
    m_atlas.draw(m_actor->getDepth());
    m_particlesAtlas.draw(m_actor->getDepth() + 0.1f);
}

void E::Draw() { drawAtlas(); }

} // namespace ZOK
