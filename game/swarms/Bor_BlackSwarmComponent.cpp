/*
 * Drives a swarm of particles held in a closed container and split over two manually updated
 * generators. Setting a container polyline rebuilds the outline, a grid over it and the particles;
 * initGenerator has to run first, because the particles are made from its counts and generator
 * pointers. Each call of updateParticles then refreshes the grid lists of particles and repellers,
 * picks the usable spawners, applies the forces, fades or respawns particles, and hands the
 * swarm's centre and spread to the sound. The grid is shared state: the force methods see only
 * what is listed in the particle's own cell.
 */
#include "game/swarms/Bor_BlackSwarmComponent.h"

#include <cmath>
#include <cstdio>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorsManager.h"
#include "engine/display/SoundComponent.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/manager/Bor_BlackSwarmZoneManager.h"
#include "gameplay/ai/AIManager.h"

namespace ZOK {

namespace {

// The swarm's faction in the AI manager.
constexpr u32 SwarmFaction = 2;
constexpr const char* SwarmSoundName = "Swarm";
// Inputs are looked up by these names at run time; a sound that lacks one of them just goes
// without that control, as setSoundInput skips it.
constexpr const char* DensityInput = "Density";
constexpr const char* DensityCloseInput = "SwarmDensity_close";
constexpr const char* DensityFarInput = "SwarmDensity_far";

// The cell lists: edges, particles, repellers.
enum CellKind : u32 { Cell_Edges = 0, Cell_Particles = 1, Cell_Repellers = 2 };

f32 swarmRand() { return Seeder::getSharedSeeder().GetFloat(); }

f32 clampf(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The particles a generator may hold: a template may ask for more.
u32 generatorCount(u32 asked, const char* which, const Actor* actor) {
    if (asked <= ZOK_ParticleGenerator::MaxParticles)
        return asked;
    // The swarm goes on with fewer particles, so the message is the one sign that the template's
    // figure was not honoured.
    std::fprintf(stderr, "Dark swarm %s: %s particle count %u cut to the generator's %u\n",
                 actor ? actor->getUserFriendly().cStr() : "?", which, asked, ZOK_ParticleGenerator::MaxParticles);
    return ZOK_ParticleGenerator::MaxParticles;
}

void setSoundInput(SoundComponent* sound, const char* name, f32 value) {
    const i32 index = sound->findInputIndex(StringID(name));
    if (index >= 0)
        sound->getInputs()[u32(index)].setValue(value);
}

} // namespace

// --- template ------------------------------------------------------------------

void Bor_BlackSwarmComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The fields carry no names, so the order of these calls is the record's layout: the base's
    // fields first, then these. Moving or inserting a line shifts every value read after it.
    SwarmComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_playerDetectionMargin);
    serializer->Serialize(nullptr, m_maxSpeed);
    serializer->Serialize(nullptr, m_particleSize);
    serializer->Serialize(nullptr, m_particleSizeVariation);
    serializer->Serialize(nullptr, m_particleColor);
    serializer->Serialize(nullptr, m_particleLifetime);
    serializer->Serialize(nullptr, m_fadeOutSpeed);
    serializer->Serialize(nullptr, m_fadeInSpeed);
    serializer->Serialize(nullptr, m_containerRepulsion);
    serializer->Serialize(nullptr, m_repellerRepulsion);
    serializer->Serialize(nullptr, m_separation);
    serializer->Serialize(nullptr, m_attraction);
    serializer->Serialize(nullptr, m_hitDelay);
    serializer->Serialize(nullptr, m_densityCloseMax);
    serializer->Serialize(nullptr, m_densityCloseMin);
    serializer->Serialize(nullptr, m_densityFarMax);
    serializer->Serialize(nullptr, m_densityFarMin);
    serializer->Serialize(nullptr, m_playerProtectionPath);
    serializer->Serialize(nullptr, m_secondParticleCount);
    m_secondGenerator.Serialize(serializer, flags);
}

ActorComponent* Bor_BlackSwarmComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BlackSwarmComponent();
}

u32 Bor_BlackSwarmComponent_Template::getComponentClassCRC() const {
    return Bor_BlackSwarmComponent::GetClassCRCStatic();
}

// --- life cycle ------------------------------------------------------------------

const Bor_BlackSwarmComponent_Template* Bor_BlackSwarmComponent::getBlackSwarmTemplate() const {
    // Callers test the result for null before using a tuning, and the getters at the end fall back
    // on constants.
    return DynamicCast<Bor_BlackSwarmComponent_Template>(m_template);
}

// Takes the swarm off the zone manager's list, which would otherwise keep a generator that no
// longer exists. If onActorClearComponents ran before, m_sound is already null and stopSound only
// resets the handle.
Bor_BlackSwarmComponent::~Bor_BlackSwarmComponent() {
    if (m_registered && m_actor)
        if (Bor_BlackSwarmZoneManager* zones = Bor_BlackSwarmZoneManager::getSingleton())
            zones->unregisterSwarmGenerator(ActorRef(m_actor));
    stopSound();
}

void Bor_BlackSwarmComponent::onActorLoaded(Pickable::HotReloadType type) {
    SwarmComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_sound = m_actor->GetComponent<SoundComponent>();
    // The flag keeps a second load of the same actor from registering it twice, and tells the
    // destructor whether there is anything to undo.
    if (!m_registered)
        // A level without dark zones runs without the manager.
        if (Bor_BlackSwarmZoneManager* zones = Bor_BlackSwarmZoneManager::getSingleton()) {
            zones->registerSwarmGenerator(ActorRef(m_actor));
            m_registered = true;
        }
    const Bor_BlackSwarmComponent_Template* tpl = getBlackSwarmTemplate();
    if (tpl && !tpl->m_playerProtectionPath.isEmpty()) {
        // The protection is declared at load so that spawnPlayerProtection can later ask
        // m_protectionGenerator for an actor instead of loading the template on the spot.
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_protectionGenerator, tpl->m_playerProtectionPath);
    }
}

// Sets up both generators and caches their clamped counts. Particles are numbered across the two,
// first the base's and then the second's, so every later split between them relies on m_baseCount
// being the count cut here and not the template's figure.
void Bor_BlackSwarmComponent::initGenerator() {
    const Bor_BlackSwarmComponent_Template* tpl = getBlackSwarmTemplate();
    if (!tpl || !m_actor)
        return;
    SwarmComponent::initGenerator();
    m_baseCount = generatorCount(tpl->m_particleCount, "base", m_actor);
    m_secondCount = generatorCount(tpl->m_secondParticleCount, "second", m_actor);
    ZOK_ParticleGenerator& base = getGenerator();
    m_secondGenerator.init(&tpl->m_secondGenerator);
    m_secondGenerator.setMaxParticles(m_secondCount);
    ParticleGeneratorParameters& params = m_secondGenerator.getParameters();
    // Both generators draw with the same texture, so this has to come after the base class has set
    // its own up.
    params.m_texture = base.getParameters().m_texture;
    // Positions, angles and alphas are written by updateParticles, so the generator must not move
    // the particles by itself.
    params.m_updateMode = ParticleGeneratorParameters::UpdateMode_Manual;
    params.m_position = m_actor->getPos();
    m_secondGenerator.spawnNParticle(m_secondCount, 0.f);
    m_generators[0] = &base;
    m_generators[1] = &m_secondGenerator;
}

// The flag is raised only when the AI manager hands back a record, so a failed attempt is tried
// again at the next activation. The sound starts whether or not the AI part succeeds.
void Bor_BlackSwarmComponent::onBecomeActive() {
    startSound();
    if (!m_actor || m_aiRegistered)
        return;
    // The game's hook object makes the AI manager; a test may run without.
    if (AIManager* ai = AIManager::instance())
        if (AIData* data = ai->addActor(ActorRef(m_actor), DepthRange(m_actor->getDepth()))) {
            data->m_faction = SwarmFaction;
            m_aiRegistered = true;
        }
}

// Removal looks the actor up under its current depth, which is why onDepthChanged has to keep the
// manager's entry in step. The flag drops even if the manager is gone, so that the next activation
// registers afresh.
void Bor_BlackSwarmComponent::onBecomeInactive() {
    stopSound();
    if (!m_actor || !m_aiRegistered)
        return;
    if (AIManager* ai = AIManager::instance())
        ai->removeActor(ActorRef(m_actor), DepthRange(m_actor->getDepth()));
    m_aiRegistered = false;
}

void Bor_BlackSwarmComponent::onDepthChanged(f32 oldZ, f32 newZ) {
    if (!m_registered || !m_aiRegistered || !m_actor)
        return;
    if (AIManager* ai = AIManager::instance())
        ai->changeDepth(ActorRef(m_actor), DepthRange(oldZ), DepthRange(newZ));
}

void Bor_BlackSwarmComponent::onActorClearComponents() {
    // The actor deletes its components one after another: the sound
    // component may go before this one.
    stopSound();
    // The destructor calls stopSound again later; with the pointer cleared it cannot reach a sound
    // component that was deleted first.
    m_sound = nullptr;
}

void Bor_BlackSwarmComponent::Draw() {
    SwarmComponent::Draw();
    // The second generator belongs to this class and not to the base, so it has to be rendered
    // here.
    m_secondGenerator.render();
}

void Bor_BlackSwarmComponent::updateGenerator(f32 dt) {
    SwarmComponent::updateGenerator(dt);
    if (!m_actor)
        return;
    m_secondGenerator.startManualUpdate(m_actor->getPos());
    m_secondGenerator.update(dt, 0);
}

void Bor_BlackSwarmComponent::updateSwarmComponentAABB() {
    if (m_containerSet && m_actor)
        m_actor->growRelativeAABBFromAbsolute(m_containerBox);
}

// --- the zone's calls ------------------------------------------------------------

void Bor_BlackSwarmComponent::setContainerPolyline(const ObjectRef& polyline) {
    // A valid polyline restarts the whole swarm through init, even if it is the one already set.
    // Anything else, an invalid reference or an object that is not a polyline, takes down the
    // container if there is one.
    m_containerRef = polyline;
    const PolyLine* line = polyline.isValid() ? DynamicCast<PolyLine>(polyline.getObject()) : nullptr;
    if (line)
        init(line);
    else if (m_containerSet)
        destroy();
}

ActorRef Bor_BlackSwarmComponent::spawnPlayerProtection(const Vec2d& p) {
    const Bor_BlackSwarmComponent_Template* tpl = getBlackSwarmTemplate();
    if (!tpl || tpl->m_playerProtectionPath.isEmpty() || !m_actor || !m_actor->getScene())
        return ActorRef();
    // The caller gives a 2D point; the protection is placed at the swarm's own z.
    const Vec3d at(p.x, p.y, m_actor->getPos().z);
    if (m_protectionGenerator.isValid())
        if (Actor* made = m_protectionGenerator.getSpawnee(m_actor->getScene(), at, 0.f))
            return ActorRef(made);
    // Without the engine's spawner (a test that runs none) the actors
    // manager loads the template itself.
    ActorsManager* actors = ActorsManager::instance();
    Actor* made =
        actors ? actors->spawnActor(at, m_actor->getScene(), tpl->m_playerProtectionPath, 1, nullptr) : nullptr;
    return made ? ActorRef(made) : ActorRef();
}

// --- set-up --------------------------------------------------------------------

void Bor_BlackSwarmComponent::init(const PolyLine* container) {
    if (!container || !m_actor || !getBlackSwarmTemplate())
        return;
    // With no targets left, getBestSpawnPosition passes over the per-target lists and deals the
    // spawners out in turn when the new particles are placed below.
    m_targets.clear();
    m_targetSpawners.clear();
    m_container.clear();
    // A polyline's points are the level's own coordinates (its position is
    // its box's centre).
    const u32 count = container->getPosCount();
    m_containerBox = AABB();
    for (u32 k = 0; k < count; ++k) {
        const Vec2d p = container->getPosAt(k);
        m_container.push_back(p);
        // The first point replaces the box instead of growing it, so the bounds of a default box
        // never count towards the container.
        if (k == 0)
            m_containerBox = AABB(p);
        else
            m_containerBox.grow(p);
    }
    // A container is a closed region: its last edge comes back to its first
    // point (a region's outline, as a frieze hands it over, does not repeat
    // it, looping or not).
    if (count > 2 && !(m_container[count - 1] == m_container[0]))
        m_container.push_back(m_container[0]);
    // An empty container, or one too large for the grid, switches the swarm off: updateParticles
    // returns at once while m_containerSet is false.
    if (count == 0 || !createGrids()) {
        m_container.clear();
        m_containerSet = false;
        return;
    }
    // The actor's box takes in the container, and the world's cells hear of it.
    m_actor->growRelativeAABBFromAbsolute(m_containerBox);
    m_actor->registerInWorldCells();
    // These two go in this order: the second reads the generator and index that the first packs
    // into each particle, and it has the last word on the positions.
    initBlackSwarmParticles();
    initParticlesPosition();
    const Color& colour = getBlackSwarmTemplate()->m_particleColor;
    for (ZOK_ParticleGenerator* g : m_generators)
        if (g)
            for (u32 i = 0; i < (g == m_generators[0] ? m_baseCount : m_secondCount); ++i)
                g->changeManualParticleColor(i, colour);
    m_respawnCount = 0;
    // Raised last, once the outline, grid and particles all exist, since updateParticles takes
    // this flag as its leave to use them.
    m_containerSet = true;
}

// Leaves the spawners and targets alone; only the outline and the particles go.
void Bor_BlackSwarmComponent::destroy() {
    m_container.clear();
    destroyParticles();
    m_containerSet = false;
}

void Bor_BlackSwarmComponent::initBlackSwarmParticles() {
    const Bor_BlackSwarmComponent_Template* tpl = getBlackSwarmTemplate();
    if (!tpl || !m_actor)
        return;
    const u32 n = m_baseCount + m_secondCount;
    m_particles.resize(n);
    m_positions.resize(n);
    // Kept under 1 so that the smallest size factor stays above zero. For a draw between 0 and 1,
    // size 2 with variation 0.25 gives 1.5 to 2.5.
    const f32 variation = clampf(tpl->m_particleSizeVariation, 0.f, 0.99f);
    const Vec2d origin = m_actor->get2DPos();
    for (u32 i = 0; i < n; ++i) {
        ParticleData& particle = m_particles[i];
        // Ages are staggered so that the particles do not all reach the end of their life in the
        // same frame. With a lifetime of 10 and 150 particles, particle 75 starts at age 5.
        particle.age = tpl->m_particleLifetime * f32(i) / f32(n);
        const f32 distance = tpl->m_spawnRadius * swarmRand();
        const f32 angle = MTH_2PI * swarmRand();
        const Vec2d direction(std::cos(angle), std::sin(angle));
        m_positions[i] = origin + direction * distance;
        particle.velocity = direction * (tpl->m_initialSpeed * swarmRand());
        particle.size = tpl->m_particleSize * (1.f - variation + 2.f * variation * swarmRand());
        const bool second = i >= m_baseCount;
        // The index counts within the particle's own generator: with 100 base particles, particle
        // 120 is number 20 of the second generator.
        const u32 index = second ? i - m_baseCount : i;
        // The starting phase i % 3 spreads the particles over the different force tests, so that
        // they do not all run the same one in the same frame.
        particle.packed = ParticleData::pack(second ? 1u : 0u, index, 255u, i % 3u, false);
        if (ZOK_ParticleGenerator* g = m_generators[second ? 1 : 0]) {
            g->changeManualParticleState(index, 1);
            g->changeManualParticleSize(index, particle.size);
        }
    }
}

// Places each particle at a spawner and shows it there with its starting velocity and an angle of
// 0; updateParticles gives it a real heading later.
void Bor_BlackSwarmComponent::initParticlesPosition() {
    if (!m_actor)
        return;
    const f32 depth = m_actor->getDepth();
    for (u32 i = 0; i < m_particles.size(); ++i) {
        getBestSpawnPosition(i, m_positions[i]);
        const ParticleData& particle = m_particles[i];
        if (ZOK_ParticleGenerator* g = m_generators[particle.generator()])
            g->updateManualParticle(particle.index(), Vec3d(m_positions[i].x, m_positions[i].y, depth),
                                    Vec3d(particle.velocity.x, particle.velocity.y, 0.f), 0.f);
    }
}

// The generators are told to switch each particle off before the arrays are cleared, because the
// packed generator and index are the only way to find them there.
void Bor_BlackSwarmComponent::destroyParticles() {
    for (u32 i = 0; i < m_particles.size(); ++i)
        if (ZOK_ParticleGenerator* g = m_generators[m_particles[i].generator()])
            g->changeManualParticleState(m_particles[i].index(), 0);
    m_particles.clear();
    m_positions.clear();
}

// Always writes a position, trying in turn: an uncovered spawner near the particle's target, any
// uncovered spawner, any spawner at all even if covered, and the actor's own position. The choice
// depends only on i, so particles are dealt out evenly: with 3 targets, particle 7 goes to target
// 1, and if that target has 2 spawners it takes the one listed at 1.
void Bor_BlackSwarmComponent::getBestSpawnPosition(u32 i, Vec2d& out) const {
    const u32 valid = m_validSpawners.size();
    if (valid) {
        const u32 targets = m_targets.size();
        // The sizes differ when targets were added or removed since computeTargetsSpawners last
        // ran; the lists then no longer match the targets and are passed over.
        if (targets && m_targetSpawners.size() == targets) {
            const IndexList& listed = m_targetSpawners[i % targets];
            if (listed.size()) {
                out = m_validSpawners[listed[i % listed.size()]].position;
                return;
            }
        }
        out = m_validSpawners[i % valid].position;
        return;
    }
    if (m_spawners.size()) {
        out = m_spawners[i % m_spawners.size()].position;
        return;
    }
    out = m_actor ? m_actor->get2DPos() : Vec2d(0.f, 0.f);
}

// --- the grid ------------------------------------------------------------------

void Bor_BlackSwarmComponent::resizeGrid(u32 cells) {
    // Only the counts are zeroed. Entries beyond a list's count are never read, so old indices may
    // stay in m_gridCells.
    m_gridCells.resize(cells * CellIndexCount);
    m_gridCounts.resize(cells * CellBytes);
    for (u32 k = 0; k < m_gridCounts.size(); ++k)
        m_gridCounts[k] = 0;
}

// Lays a grid over the container's box with a margin of one unit on each side. A box 10.4 wide and
// 6 high gets 11 + 2 = 13 columns and 6 + 2 = 8 rows, so 104 cells. On refusal the grid members
// keep their former values.
bool Bor_BlackSwarmComponent::createGrids() {
    const f32 boxWidth = m_containerBox.getWidth(), boxHeight = m_containerBox.getHeight();
    // Computed in f64 so that the product of two very large sides is compared with the limit
    // before anything is narrowed to u32. The negated test below also refuses a NaN size.
    const f64 width = std::ceil(f64(boxWidth)) + 2.0, height = std::ceil(f64(boxHeight)) + 2.0;
    // A grid costs about 30 bytes a cell: a container of a level's size
    // fits, one of a whole world does not.
    if (!(width * height <= f64(MaxGridCells))) {
        std::fprintf(stderr, "Dark swarm %s: its container of %.1f x %.1f needs more than %u grid cells: refused\n",
                     m_actor ? m_actor->getUserFriendly().cStr() : "?", double(boxWidth), double(boxHeight),
                     MaxGridCells);
        return false;
    }
    m_gridOrigin = m_containerBox.getMin() - Vec2d(1.f, 1.f);
    m_gridWidth = u32(width);
    m_gridHeight = u32(height);
    m_gridFar = m_gridOrigin + Vec2d(f32(m_gridWidth), f32(m_gridHeight));
    resizeGrid(m_gridWidth * m_gridHeight);
    // Edges are appended to the cells' lists, so this relies on resizeGrid having just set the
    // counts to zero; without that each edge would be listed again.
    computeContainerGrid();
    return true;
}

// Sets the grid directly, with no margin and no limit on its size. The edge lists come out empty
// until computeContainerGrid is called.
void Bor_BlackSwarmComponent::setGrid(const Vec2d& origin, u32 width, u32 height) {
    m_gridOrigin = origin;
    m_gridWidth = width;
    m_gridHeight = height;
    m_gridFar = origin + Vec2d(f32(width), f32(height));
    resizeGrid(width * height);
}

// Cells are numbered row by row: in a grid 13 wide, column 2 of row 3 is 2 + 13 * 3 = 41. Points
// off the grid give -1, and so does a NaN coordinate, thanks to the negated test.
i32 Bor_BlackSwarmComponent::cellOf(const Vec2d& p) const {
    const f32 x = (p.x - m_gridOrigin.x) * GRID_CELL_SIZE_INV;
    const f32 y = (p.y - m_gridOrigin.y) * GRID_CELL_SIZE_INV;
    if (!(x >= 0.f && y >= 0.f && x < f32(m_gridWidth) && y < f32(m_gridHeight)))
        return -1;
    return i32(u32(x) + m_gridWidth * u32(y));
}

// Lists each edge in every cell its bounding box touches, widened by one unit, so that a particle
// feels an edge before reaching it. Edge e joins points e - 1 and e, so numbering starts at 1.
// With unit cells, an edge from offset (3, 4) to (6, 4) is listed in columns 2 to 7 of rows 3 to
// 5.
void Bor_BlackSwarmComponent::computeContainerGrid() {
    if (!m_gridWidth || !m_gridHeight)
        return;
    for (u32 e = 1; e < m_container.size() && e <= 0xFFFFu; ++e) {
        AABB box(m_container[e - 1]);
        box.grow(m_container[e]);
        const Vec2d lo = box.getMin() - Vec2d(1.f, 1.f) - m_gridOrigin;
        const Vec2d hi = box.getMax() + Vec2d(1.f, 1.f) - m_gridOrigin;
        // The sign is tested first because converting a float of -1 or less to u32 is undefined.
        const u32 x0 = lo.x <= 0.f ? 0u : u32(lo.x * GRID_CELL_SIZE_INV);
        const u32 y0 = lo.y <= 0.f ? 0u : u32(lo.y * GRID_CELL_SIZE_INV);
        u32 x1 = hi.x <= 0.f ? 0u : u32(hi.x * GRID_CELL_SIZE_INV);
        u32 y1 = hi.y <= 0.f ? 0u : u32(hi.y * GRID_CELL_SIZE_INV);
        // Only the upper bounds are clamped: an edge that starts past the grid's end has x0 above
        // x1, and the loop does nothing. The size - 1 relies on the zero check at the top.
        x1 = x1 < m_gridWidth ? x1 : m_gridWidth - 1;
        y1 = y1 < m_gridHeight ? y1 : m_gridHeight - 1;
        for (u32 y = y0; y <= y1; ++y)
            for (u32 x = x0; x <= x1; ++x) {
                const u32 cell = x + m_gridWidth * y;
                i8& count = m_gridCounts[cell * CellBytes + Cell_Edges];
                // A full cell drops any further edges, so where many meet, only the lowest
                // numbered ones push.
                if (u32(count) < CellEntries)
                    m_gridCells[cell * CellIndexCount + Cell_Edges * CellEntries + u32(count++)] = u16(e);
            }
    }
}

// Rebuilds the particle and repeller lists and leaves the edge lists alone, since the container
// does not move between calls of init. The entries are indices, so they hold only until
// m_positions or m_repellers changes.
void Bor_BlackSwarmComponent::updateGrids() {
    const u32 cells = m_gridWidth * m_gridHeight;
    if (!cells || m_gridCounts.size() < cells * CellBytes)
        return;
    for (u32 c = 0; c < cells; ++c) {
        m_gridCounts[c * CellBytes + Cell_Particles] = 0;
        m_gridCounts[c * CellBytes + Cell_Repellers] = 0;
    }
    // Indices are stored as u16, hence the bound. A particle off the grid is listed nowhere and so
    // pushes no other particle.
    for (u32 i = 0; i < m_positions.size() && i <= 0xFFFFu; ++i) {
        const i32 cell = cellOf(m_positions[i]);
        if (cell < 0)
            continue;
        i8& count = m_gridCounts[u32(cell) * CellBytes + Cell_Particles];
        if (u32(count) < CellEntries)
            m_gridCells[u32(cell) * CellIndexCount + Cell_Particles * CellEntries + u32(count++)] = u16(i);
    }
    // Offsets outside the grid snap to the border cells, so a repeller lying wholly outside is
    // still listed there. The readers test the real distance, so such an entry has no effect on
    // points beyond its radius.
    auto clampCell = [](f32 offset, u32 size) -> u32 {
        if (offset <= 0.f)
            return 0u;
        const u32 c = u32(offset * GRID_CELL_SIZE_INV);
        return c < size ? c : size - 1;
    };
    // Covers the square around the repeller's circle, corners included.
    for (u32 k = 0; k < m_repellers.size() && k <= 0xFFFFu; ++k) {
        const RepellerData& r = m_repellers[k];
        const u32 x0 = clampCell(r.position.x - r.radius - m_gridOrigin.x, m_gridWidth);
        const u32 x1 = clampCell(r.position.x + r.radius - m_gridOrigin.x, m_gridWidth);
        const u32 y0 = clampCell(r.position.y - r.radius - m_gridOrigin.y, m_gridHeight);
        const u32 y1 = clampCell(r.position.y + r.radius - m_gridOrigin.y, m_gridHeight);
        for (u32 y = y0; y <= y1; ++y)
            for (u32 x = x0; x <= x1; ++x) {
                const u32 cell = x + m_gridWidth * y;
                i8& count = m_gridCounts[cell * CellBytes + Cell_Repellers];
                if (u32(count) < CellEntries)
                    m_gridCells[cell * CellIndexCount + Cell_Repellers * CellEntries + u32(count++)] = u16(k);
            }
    }
}

// Sorts out which spawners may be used this frame. It has to follow updateGrids, whose repeller
// lists it reads, and it rebuilds m_validSpawners and the per-target lists together because the
// latter hold indices into the former.
void Bor_BlackSwarmComponent::computeTargetsSpawners() {
    m_validSpawners.clear();
    for (u32 s = 0; s < m_spawners.size(); ++s) {
        const SpawnerData& spawner = m_spawners[s];
        bool covered = false;
        const i32 cell = cellOf(spawner.position);
        // A spawner off the grid has no repeller list and therefore counts as uncovered.
        if (cell >= 0) {
            const u32 listed = u32(m_gridCounts[u32(cell) * CellBytes + Cell_Repellers]);
            const u16* repellers = &m_gridCells[u32(cell) * CellIndexCount + Cell_Repellers * CellEntries];
            for (u32 k = 0; k < listed && !covered; ++k) {
                const RepellerData& r = m_repellers[repellers[k]];
                covered = (spawner.position - r.position).sqrnorm() < CoveredRadiusSq * r.radius * r.radius;
            }
        }
        if (!covered)
            m_validSpawners.push_back(spawner);
    }
    const u32 targets = m_targets.size();
    if (!targets)
        return;
    if (m_targetSpawners.size() != targets)
        m_targetSpawners.resize(targets);
    for (u32 t = 0; t < targets; ++t) {
        IndexList& listed = m_targetSpawners[t];
        listed.clear();
        // Both sides are squared distances, which saves a root. A spawner with sqrRadius 25 still
        // serves a target at offset (3, 4), and one spawner may serve several targets.
        for (u32 s = 0; s < m_validSpawners.size(); ++s)
            if (m_validSpawners[s].sqrRadius >= (m_targets[t] - m_validSpawners[s].position).sqrnorm())
                listed.push_back(s);
    }
}

// --- the forces ------------------------------------------------------------------

void Bor_BlackSwarmComponent::computeParticleContainerRepulsion(const Vec2d& p, i32 cell, f32 strength,
                                                                Vec2d& force) const {
    // Off the grid there is no edge list, so the container does not push and only the attraction
    // can bring the particle back.
    if (cell < 0)
        return;
    const u32 listed = u32(m_gridCounts[u32(cell) * CellBytes + Cell_Edges]);
    const u16* edges = &m_gridCells[u32(cell) * CellIndexCount + Cell_Edges * CellEntries];
    for (u32 k = 0; k < listed; ++k) {
        const u32 e = edges[k];
        if (e == 0 || e >= m_container.size())
            continue;
        const Vec2d& a = m_container[e - 1];
        const Vec2d& b = m_container[e];
        const Vec2d d = b - a;
        // The right-hand normal, as long as the edge.
        const Vec2d n(d.y, -d.x);
        const Vec2d middle = (a + b) * 0.5f;
        // The push is to the right of the direction from a to b, so the inside has to lie on that
        // side: clockwise when y points up. For a = (0, 0) and b = (4, 0), n is (0, -4): a
        // particle at (1, 1) gives a dot product of 4 and is pushed down, one at (1, -1) gives -4
        // and is left alone. The middle stands for any point of the edge's line, as n is
        // perpendicular to it.
        if (n.dot(middle - p) > 0.f)
            force += n * strength;
    }
}

// Pushes p along the average offset from the repellers that contain it. The average is normalised,
// so the push has the same strength for one repeller or several. The return value is a stricter
// test: with radius 2 and insideRatioSq 0.25, p counts as inside only when its squared distance is
// below 1.
bool Bor_BlackSwarmComponent::computeParticleRepellersRepulsion(const Vec2d& p, i32 cell, f32 insideRatioSq,
                                                                f32 strength, Vec2d& force) const {
    if (cell < 0)
        return false;
    const u32 listed = u32(m_gridCounts[u32(cell) * CellBytes + Cell_Repellers]);
    const u16* repellers = &m_gridCells[u32(cell) * CellIndexCount + Cell_Repellers * CellEntries];
    Vec2d sum(0.f, 0.f);
    u32 containing = 0;
    bool inside = false;
    for (u32 k = 0; k < listed; ++k) {
        const RepellerData& r = m_repellers[repellers[k]];
        const Vec2d offset = p - r.position;
        const f32 distSq = offset.sqrnorm();
        const f32 radiusSq = r.radius * r.radius;
        if (distSq < radiusSq) {
            sum += offset;
            ++containing;
            if (distSq < insideRatioSq * radiusSq)
                inside = true;
        }
    }
    // No repeller holding p: no average (it would be 0 / 0).
    if (containing) {
        const Vec2d mean = sum * (1.f / f32(containing));
        const f32 length = mean.norm();
        // A particle exactly at the centre has no direction to flee, so it gets no push, though it
        // is still reported as inside.
        if (length > 0.f)
            force += mean * (strength / length);
    }
    return inside;
}

// Pushes the particle away from the mean position of the others in its cell; neighbours across a
// cell border do not count. Particles updated earlier in the frame are already at their new
// positions, though still listed in their old cell.
void Bor_BlackSwarmComponent::computeParticleSeparation(u32 i, const Vec2d& p, i32 cell, f32 strength,
                                                        Vec2d& force) const {
    if (cell < 0)
        return;
    const u32 listed = u32(m_gridCounts[u32(cell) * CellBytes + Cell_Particles]);
    const u16* particles = &m_gridCells[u32(cell) * CellIndexCount + Cell_Particles * CellEntries];
    Vec2d sum(0.f, 0.f);
    u32 others = 0;
    for (u32 k = 0; k < listed; ++k)
        if (particles[k] != i && particles[k] < m_positions.size()) {
            sum += m_positions[particles[k]];
            ++others;
        }
    if (!others)
        return;
    const Vec2d d = p - sum * (1.f / f32(others));
    const f32 lengthSq = d.sqrnorm();
    // Dividing by the squared length makes the push grow as the particles close in: at distance
    // 0.5 with strength 1 the force is 0.5 / 0.25 = 2, at distance 1 it is 1.
    if (lengthSq > 0.f)
        force += d * (strength / lengthSq);
}

// The pull has the same strength at any distance. Particles share the targets out by index: with 2
// targets the even ones follow target 0 and the odd ones target 1.
void Bor_BlackSwarmComponent::computeParticleAttraction(u32 i, const Vec2d& p, f32 strength, Vec2d& force) const {
    const u32 targets = m_targets.size();
    if (!targets)
        return;
    const Vec2d d = m_targets[i % targets] - p;
    const f32 length = d.norm();
    if (length > 0.f)
        force += d * (strength / length);
}

// --- the frame -------------------------------------------------------------------

u32 Bor_BlackSwarmComponent::fadeStep(f32 dt, u32 speed) {
    // A long frame fades as far as it can, not by the step wrapped.
    const f32 step = dt * f32(speed);
    // The fraction is dropped: 0.02 s at speed 300 gives 6, while 0.016 s at speed 60 gives 0.96
    // and so a step of 0.
    return step >= 255.f ? 255u : (step > 0.f ? u32(step) : 0u);
}

// Advances the whole swarm by one frame. Each particle gets the attraction plus one other force
// chosen by its phase, which keeps the cost per frame down.
void Bor_BlackSwarmComponent::updateParticles(f32 dt) {
    const Bor_BlackSwarmComponent_Template* tpl = getBlackSwarmTemplate();
    if (!m_containerSet || !tpl || !m_actor)
        return;
    // The grid comes first: the spawner choice reads its repeller lists, and the forces below read
    // all three.
    updateGrids();
    computeTargetsSpawners();
    const u32 outStep = fadeStep(dt, tpl->m_fadeOutSpeed);
    const u32 inStep = fadeStep(dt, tpl->m_fadeInSpeed);
    // A step of 0 cannot be taken: the alpha (at most 255) is below 256.
    const u32 outTaken = outStep ? outStep : 256u;
    const f32 depth = m_actor->getDepth();
    const f32 maxSpeedSq = tpl->m_maxSpeed * tpl->m_maxSpeed;
    Vec2d centreSum(0.f, 0.f);
    f32 spreadSum = 0.f;
    const u32 n = m_particles.size();
    for (u32 i = 0; i < n; ++i) {
        ParticleData& particle = m_particles[i];
        Vec2d p = m_positions[i];
        const i32 cell = cellOf(p);
        Vec2d force(0.f, 0.f);
        // Only phase 1 tests the repellers. On the other frames the stored answer stands, so a
        // fade that has begun does not stop between two tests.
        bool inside = particle.inside();
        switch (particle.phase()) {
        case 0:
            computeParticleContainerRepulsion(p, cell, tpl->m_containerRepulsion, force);
            break;
        case 1:
            inside = computeParticleRepellersRepulsion(p, cell, InsideRadiusSq, tpl->m_repellerRepulsion, force);
            break;
        default:
            // Phases 2 and 3 both land here, so over four frames separation acts twice, the
            // container and the repellers once each.
            computeParticleSeparation(i, p, cell, tpl->m_separation, force);
            break;
        }
        computeParticleAttraction(i, p, tpl->m_attraction, force);
        // The velocity is updated before the position, so the move below already uses this frame's
        // force and speed limit.
        Vec2d velocity = particle.velocity + force * dt;
        f32 angle = 0.f;
        const f32 speedSq = velocity.sqrnorm();
        if (speedSq > 0.f) {
            const f32 speed = std::sqrt(speedSq);
            if (speedSq > maxSpeedSq)
                velocity *= tpl->m_maxSpeed / speed;
            // Rounding can carry the ratio slightly past 1, where acos would give NaN.
            const f32 ux = clampf(velocity.x / velocity.norm(), -1.f, 1.f);
            // acos covers only 0 to pi, so the sign of y picks the half turn. A velocity of (0,
            // -3) has heading -pi/2, and the added pi makes the angle pi/2.
            const f32 heading = velocity.y < 0.f ? -std::acos(ux) : std::acos(ux);
            angle = MTH_PI + heading;
        }
        p += velocity * dt;
        centreSum += p;
        // m_center is still the previous frame's centre here, as the new one is known only after
        // the loop.
        spreadSum += (m_center - p).sqrnorm();
        f32 age = particle.age + dt;
        u32 alpha = particle.alpha();
        const u32 oldAlpha = alpha;
        if (inside || age > tpl->m_particleLifetime) {
            // A particle fades until less than one step is left and is then moved to a spawner.
            // With a step of 100, alpha goes 255, 155, 55, and the next frame respawns it. With a
            // step of 0, outTaken is 256 and the respawn comes at once.
            if (alpha >= outTaken) {
                alpha -= outTaken;
            } else {
                getBestSpawnPosition(i, p);
                // A particle driven out by a repeller before its time keeps its age, so it still
                // ends its life on schedule.
                if (age > tpl->m_particleLifetime)
                    age = 0.f;
                // A respawned particle is fully opaque at once; fading in serves those that left a
                // repeller while still partly faded.
                alpha = 255u;
                inside = false;
                ++m_respawnCount;
            }
        } else if (alpha < 256u - inStep) {
            alpha += inStep;
        }
        ZOK_ParticleGenerator* g = m_generators[particle.generator()];
        if (g) {
            if (alpha != oldAlpha)
                g->changeManualParticleAlpha(particle.index(), u8(alpha));
            g->updateManualParticle(particle.index(), Vec3d(p.x, p.y, depth), Vec3d(velocity.x, velocity.y, 0.f),
                                    angle);
        }
        m_positions[i] = p;
        particle.velocity = velocity;
        particle.setAlpha(alpha);
        particle.setInside(inside);
        // The phase wraps from 3 to 0.
        particle.setPhase((particle.phase() + 1u) & 3u);
        particle.age = age;
    }
    // With no particle there is no mean (0 / 0): the centre and spread stay.
    if (n) {
        m_center = centreSum * (1.f / f32(n));
        m_spread = spreadSum / f32(n);
    }
    updateSound(m_center, m_spread);
}

// Counts the particles with any opacity left; those at alpha 0 are still simulated.
u32 Bor_BlackSwarmComponent::getAliveCount() const {
    u32 alive = 0;
    for (u32 i = 0; i < m_particles.size(); ++i)
        if (m_particles[i].alpha() > 0)
            ++alive;
    return alive;
}

// --- sound -----------------------------------------------------------------------

f32 Bor_BlackSwarmComponent::densityInput(f32 spread, f32 minRadius, f32 maxRadius) {
    // The spread is a mean of squared distances, so the radii are squared to match. The result is
    // 1 up to the smaller radius and 0 from the larger one on: with radii 1 and 3, a spread of 5
    // gives (9 - 5) / (9 - 1) = 0.5.
    const f32 a2 = minRadius * minRadius, b2 = maxRadius * maxRadius;
    // Equal radii: a step at the radius, not a division by 0.
    if (!(b2 - a2 > 0.f))
        return spread <= b2 ? 1.f : 0.f;
    return (b2 - clampf(spread, a2, b2)) / (b2 - a2);
}

void Bor_BlackSwarmComponent::setDensityInputs(SoundComponent& sound, f32 spread,
                                               const Bor_BlackSwarmComponent_Template& tpl) {
    setSoundInput(&sound, DensityCloseInput, densityInput(spread, tpl.m_densityCloseMin, tpl.m_densityCloseMax));
    setSoundInput(&sound, DensityFarInput, densityInput(spread, tpl.m_densityFarMin, tpl.m_densityFarMax));
}

// Does nothing while a sound is already playing, so repeated activations do not stack sounds.
void Bor_BlackSwarmComponent::startSound() {
    if (!m_sound || !m_actor || m_soundHandle != SoundComponent::InvalidSoundHandle)
        return;
    m_soundHandle = m_sound->playSound(StringID(SwarmSoundName));
    if (m_soundHandle == SoundComponent::InvalidSoundHandle)
        return;
    m_sound->setSoundPos(m_soundHandle, m_actor->getPos());
    setSoundInput(m_sound, DensityInput, 0.f);
}

void Bor_BlackSwarmComponent::stopSound() {
    if (m_sound && m_soundHandle != SoundComponent::InvalidSoundHandle)
        m_sound->stopSound(m_soundHandle, 0);
    // Reset even when there was nothing to stop, since startSound plays only while the handle is
    // invalid.
    m_soundHandle = SoundComponent::InvalidSoundHandle;
}

void Bor_BlackSwarmComponent::updateSound(const Vec2d& centre, f32 spread) {
    const Bor_BlackSwarmComponent_Template* tpl = getBlackSwarmTemplate();
    if (!m_sound || !tpl || !m_actor || m_soundHandle == SoundComponent::InvalidSoundHandle)
        return;
    setDensityInputs(*m_sound, spread, *tpl);
    // The sound follows the particles' centre, which can be far from the actor's own position.
    m_sound->setSoundPos(m_soundHandle, Vec3d(centre.x, centre.y, m_actor->getDepth()));
}

// --- the zone's tunings ----------------------------------------------------------

f32 Bor_BlackSwarmComponent::getDetectionMargin() const {
    const Bor_BlackSwarmComponent_Template* tpl = getBlackSwarmTemplate();
    // The fallback applies only when the template is absent; a value from the data is passed on
    // unchecked.
    return tpl ? tpl->m_playerDetectionMargin : 30.f;
}

// A negative delay from the data reads as none: below the -1 a hit leaves
// behind, it would hit a player in the swarm every frame.
f32 Bor_BlackSwarmComponent::getHitDelay() const {
    const Bor_BlackSwarmComponent_Template* tpl = getBlackSwarmTemplate();
    if (!tpl)
        return 0.2f;
    return tpl->m_hitDelay > 0.f ? tpl->m_hitDelay : 0.f;
}

f32 Bor_BlackSwarmComponent::getTargetLeadTime() const {
    const Bor_BlackSwarmComponent_Template* tpl = getBlackSwarmTemplate();
    return tpl ? tpl->m_targetAnticipation : 0.25f;
}

} // namespace ZOK
