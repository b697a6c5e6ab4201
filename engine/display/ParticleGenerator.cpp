/*
 * Keeps the storage, life cycle and shared state of particle emitters. A template's parameters are
 * copied into the emitter and decide how many slots, vertices and indices it gets; a stack of free
 * slot numbers then hands particles out and takes them back. Manual particles live in a separate
 * array that the caller moves by index. A static pool lends whole emitters and puts off their
 * destruction with a countdown that each flush lowers. The working box is gathered first and then
 * passed through the matrix built from position, rotation and scale.
 */
#include "engine/display/ParticleGenerator.h"

#include <cmath>
#include <cstring>
#include <new>

#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/ParticleRandom.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

namespace {

constexpr u32 VertexFormatPCT = 7;
constexpr u32 VertexStridePCT = 24;
constexpr u32 DbTypeParticles = 6;

// A float count as an unsigned integer that saturates: an infinite or huge
// count (a period of 0) gives the largest value, a negative or NaN one 0.
u32 saturatingCount(f64 v) {
    if (!(v > 0.0))
        return 0;
    // The limit is tested before the cast because converting a double beyond the range of u32 is
    // undefined in C++: 8.0 gives 8, 5e9 gives 0xFFFFFFFF.
    return v >= 4294967295.0 ? 0xFFFFFFFFu : u32(v);
}

// Null means either a count of 0 or a failed allocation, so callers test the pointer and set their
// own count to match.
ZOK_Particle* newParticles(u32 n) {
    if (n == 0)
        return nullptr;
    // The product is taken in 64 bits so that a large n cannot wrap to a small block. The memory
    // comes raw, hence the placement new on each record.
    void* block = Memory::mallocCategory(u64(n) * sizeof(ZOK_Particle), MemoryId::mId_Particle);
    if (!block)
        return nullptr;
    ZOK_Particle* particles = static_cast<ZOK_Particle*>(block);
    for (u32 i = 0; i < n; ++i)
        new (&particles[i]) ZOK_Particle();
    return particles;
}

void deleteParticles(ZOK_Particle*& particles) {
    Memory::free(particles); // trivially destructible records
    particles = nullptr;
}

// The result is built in a temporary, so out may be the same matrix as a or b, as
// computeTransformMatrix needs. Points are row vectors with the translation in row 3, so a acts
// first and b second.
void multiply(GMatrix44& out, const GMatrix44& a, const GMatrix44& b) {
    GMatrix44 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            f32 s = 0.f;
            for (int k = 0; k < 4; ++k)
                s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    out = r;
}

GMatrix44 translation(f32 x, f32 y, f32 z) {
    GMatrix44 t;
    t.setIdentity();
    t.m[3][0] = x;
    t.m[3][1] = y;
    t.m[3][2] = z;
    return t;
}

} // namespace

// --- template ---

void ZOK_ParticleGenerator_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void ZOK_ParticleGenerator_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The names passed are all null, so a field is known only by its place: adding, removing or
    // swapping a line changes how existing records are read.
    serializer->Serialize(nullptr, m_dynamicBoundingBox);
    serializer->Serialize(nullptr, m_reservedTemplateFlag);
    serializer->Serialize(nullptr, m_loopPhases);
    serializer->Serialize(nullptr, m_randomAnimStart);
    serializer->Serialize(nullptr, m_animStart);
    serializer->Serialize(nullptr, m_animEnd);
    serializer->Serialize(nullptr, m_animFrameRate);
    m_params.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_screenSpace);
}

// --- sort list ---

PAR_Zlist::~PAR_Zlist() {
    Memory::free(m_entries);
    Memory::free(m_pointers);
}

// The entries are reallocated only when missing or too few, the pointers on each call. If either
// allocation fails the size becomes 0, so the loop below touches neither array.
void PAR_Zlist::setSize(u32 n) {
    if (n > m_size || !m_entries) {
        Memory::free(m_entries);
        m_entries = static_cast<Entry*>(Memory::mallocCategory(u64(n ? n : 1) * sizeof(Entry), MemoryId::mId_Particle));
    }
    Memory::free(m_pointers);
    m_pointers = static_cast<Entry**>(Memory::mallocCategory(u64(n ? n : 1) * sizeof(Entry*), MemoryId::mId_Particle));
    m_size = (m_entries && m_pointers) ? n : 0;
    m_count = 0;
    for (u32 i = 0; i < m_size; ++i) {
        m_entries[i] = Entry();
        m_pointers[i] = &m_entries[i];
    }
}

// --- pool ---

Vector<ZOK_ParticleGenerator::ParticleGeneratorPoolEntry> ZOK_ParticleGenerator::m_pool;
Vector<u32> ZOK_ParticleGenerator::m_freeIndexes;
Vector<u32> ZOK_ParticleGenerator::m_indexesToFree;

void ZOK_ParticleGenerator::initPool() {
    // Once per run: a second start-up in the same process (tests) keeps
    // the pool it has.
    if (!m_pool.empty())
        return;
    for (u32 i = 0; i < PoolSize; ++i) {
        m_pool.push_back(ParticleGeneratorPoolEntry());
        m_freeIndexes.push_back(u32(m_pool.size() - 1));
    }
}

ZOK_ParticleGenerator* ZOK_ParticleGenerator::getGenerator(i32& index) {
    if (m_freeIndexes.empty()) {
        index = -1;
        return nullptr;
    }
    const u32 i = m_freeIndexes.back();
    m_freeIndexes.pop_back();
    ParticleGeneratorPoolEntry& e = m_pool[i];
    e.countdown = -1;
    index = i32(i);
    if (!e.generator)
        e.generator = new (MemoryId::mId_System) ZOK_ParticleGenerator();
    return e.generator;
}

void ZOK_ParticleGenerator::freeGenerator(ZOK_ParticleGenerator* generator, i32 index) {
    if (!generator)
        return;
    i32 found = -1;
    if (index >= 0 && u32(index) < m_pool.size() && m_pool[u32(index)].generator == generator)
        found = index;
    // A stale or wrong index: the generator's own entry, by the scan.
    for (u32 i = 0; found < 0 && i < m_pool.size(); ++i)
        if (m_pool[i].generator == generator)
            found = i32(i);
    if (found < 0)
        return;
    ParticleGeneratorPoolEntry& e = m_pool[u32(found)];
    if (e.countdown != -1)
        return; // already waiting (or free): listed once
    // Until it is destroyed the generator stays usable and its index stays off the free stack. The
    // flushes take the countdown from 3 to 2, 1 and 0, and the third one deletes.
    e.countdown = FreeDelay;
    m_indexesToFree.push_back(u32(found));
}

void ZOK_ParticleGenerator::FlushGenerators() {
    // Walks from the back, so erasing position k shifts only elements already visited.
    for (u32 k = u32(m_indexesToFree.size()); k-- > 0;) {
        const u32 i = m_indexesToFree[k];
        ParticleGeneratorPoolEntry& e = m_pool[i];
        if (e.countdown == 0 || e.countdown == -1)
            continue;
        if (--e.countdown != 0)
            continue;
        // The countdown is now 0, which marks the entry free. With the pointer null, getGenerator
        // makes a new generator when this index is lent again.
        delete e.generator;
        e.generator = nullptr;
        m_indexesToFree.erase(m_indexesToFree.begin() + k);
        m_freeIndexes.push_back(i);
    }
}

void ZOK_ParticleGenerator::freePool() {
    // Entries taken back to -1 never count down: they are not waited for.
    for (u32 k = 0; k < m_indexesToFree.size();) {
        if (m_pool[m_indexesToFree[k]].countdown <= 0)
            m_indexesToFree.erase(m_indexesToFree.begin() + k);
        else
            ++k;
    }
    // The entries left have 1 to 3 flushes to go, so the loop ends after three at most. Generators
    // still lent out are not in the list and stay alive.
    while (!m_indexesToFree.empty())
        FlushGenerators();
}

// --- life cycle ---

ZOK_ParticleGenerator::ZOK_ParticleGenerator() { construct(); }

ZOK_ParticleGenerator::~ZOK_ParticleGenerator() { destruct(); }

void ZOK_ParticleGenerator::construct() {
    m_template = nullptr;
    m_params.m_updateMode = ParticleGeneratorParameters::UpdateMode_Complex;
    m_params.m_emitShape = 0;
    m_params.setNumberPhase(1);
    m_params.m_spawnBox = AABB(Vec2d(-10.f, -10.f), Vec2d(10.f, 10.f));
    m_params.m_boundingBox = AABB(Vec2d(1.f, 1.f), Vec2d(1.f, 1.f));
    m_globalColor = m_ambientColor = m_colorFactor = Color(1.f, 1.f, 1.f, 1.f);
    m_alpha = 1.f;
    m_emitting = 1;
    m_emittedCount = m_activeCount = 0;
    m_time = m_lastEmitTime = m_emitCarry = 0.f;
    m_firstUpdate = 1;
    m_arcIndex = 0;
    m_rotation = 0.f;
    m_scale = Vec2d(1.f, 1.f);
    m_transform.setIdentity();
    m_renderInTarget = 0;
    m_job = new (MemoryId::mId_Particle) JobUpdateParticle();
    // The job holds a plain pointer back to this generator, so the generator must stay at the same
    // address while the job exists.
    m_job->m_context.generator = this;
    m_job->setKeep(1);
}

void ZOK_ParticleGenerator::destruct() {
    clear();
    Job::destroy(m_job);
    m_job = nullptr;
}

void ZOK_ParticleGenerator::releaseVertexBuffer() {
    if (m_mesh.m_vertexBuffer)
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removeVertexBuffer(m_mesh.m_vertexBuffer);
    m_mesh.m_vertexBuffer = nullptr;
}

// Drops particles, buffers and tables but keeps the job, the parameters and the template pointer,
// so setMaxParticles can build the storage again. Pointers and counts are reset together, so
// getParticle and getManualParticle return null afterwards.
void ZOK_ParticleGenerator::clear() {
    deleteParticles(m_particles);
    m_capacity = 0;
    m_freeIndices.clear();
    releaseVertexBuffer();
    m_vertexCount = 0;
    if (m_impostorTarget)
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->deleteRenderTarget(m_impostorTarget);
    m_impostorTarget = nullptr;
    delete m_sortList;
    m_sortList = nullptr;
    Memory::free(m_arcTable);
    m_arcTable = nullptr;
    m_arcIndex = 0;
    // Manual particles come from one array; there is no other way to make them.
    deleteParticles(m_manualParticles);
    m_manualCount = 0;
    m_manualList = nullptr;
    m_activeCount = 0;
    m_liveCount = 0;
}

void ZOK_ParticleGenerator::init(const ZOK_ParticleGenerator_Template* t) {
    if (!t)
        return;
    m_template = t;
    m_dynamicBox = i32(t->m_dynamicBoundingBox);
    if (m_dynamicBox)
        m_params.m_flipBoundingBox = 0;
    BinaryClone(const_cast<ParticleGeneratorParameters*>(&t->m_params), &m_params);
    // The count is stored apart from the phases, so it is cut to the number that exist: a count of
    // 3 with 2 phases becomes 2.
    if (m_params.m_phaseCount > m_params.m_phases.size())
        m_params.m_phaseCount = u32(m_params.m_phases.size());
    // The arc table belongs to the old parameters.
    Memory::free(m_arcTable);
    m_arcTable = nullptr;
    m_arcIndex = 0;
    // Has to follow the copy, since the capacity is worked out from the emission period and phase
    // times in m_params.
    setMaxParticles(t->m_params.m_maxParticles);
    if (ResourceManager* resources = ResourceManager::instance())
        if (Resource* first = resources->getTextureAt(0))
            m_params.m_texture = ResourceID(first);
}

// Rebuilds what depends on the particle count, which ends every particle in m_particles. Without a
// graphics adapter it returns first and the old storage remains.
void ZOK_ParticleGenerator::setMaxParticles(u32 n) {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx)
        return;
    deleteParticles(m_particles);
    m_capacity = 0;
    m_freeIndices.clear();
    if (n == 0)
        n = 1;
    if (n > MaxParticles)
        n = MaxParticles;
    m_params.m_maxParticles = n;
    u32 capacity = n;
    if (m_params.m_emitPeriod > 9.999999974752427e-07f) {
        // The slots needed are the scaled sum of the phase times over the emission period: a sum
        // of 2 at scale 1 with a period of 0.25 gives 8, which wins over a request of 100. A sum
        // of 0 gives no slots and so no vertex buffer. A period of about a millionth or less skips
        // this and takes n.
        const f64 m = std::ceil(f64(m_params.computeSumPhaseTime()) * f64(m_params.m_phaseTimeScale) /
                                f64(m_params.m_emitPeriod));
        const u32 count = saturatingCount(m);
        capacity = count < n ? count : n;
    }
    m_particles = newParticles(capacity);
    m_capacity = m_particles ? capacity : 0;
    u32 k = 1;
    if (m_params.m_depthStacking) {
        delete m_sortList;
        m_sortList = new (MemoryId::mId_Particle) PAR_Zlist();
        // Sized from the capped request: the list is never read.
        m_sortList->setSize(2 * n);
        k = 2;
    }
    releaseVertexBuffer();
    // A quad has four vertices and six indices, and depth stacking doubles the quads: 8 slots then
    // need 64 vertices and 96 indices.
    m_vertexCount = k * 4 * m_capacity;
    if (m_vertexCount)
        m_mesh.m_vertexBuffer =
            gfx->createVertexBuffer(m_vertexCount, VertexFormatPCT, VertexStridePCT, 1, DbTypeParticles);
    if (m_mesh.m_elements.empty())
        m_mesh.addElement();
    m_mesh.m_elements[0].m_indexBuffer = gfx->needSpriteIndexBuffer(k * 6 * (m_capacity ? m_capacity : 1));
    reInit();
}

void ZOK_ParticleGenerator::reInit() {
    m_freeIndices.clear();
    m_freeIndices.reserve(m_capacity);
    // Pushed from high to low so that slot 0 ends on top: with a capacity of 3 the stack holds 2,
    // 1, 0 and the slots go out as 0, 1, 2.
    for (u32 i = m_capacity; i-- > 0;)
        m_freeIndices.push_back(i);
    for (u32 i = 0; i < m_capacity; ++i)
        m_particles[i].set(ZOK_Particle::Flag_Alive, false);
    m_globalColor = m_params.m_defaultColor;
    m_activeCount = 0;
}

// --- slots ---

ZOK_Particle* ZOK_ParticleGenerator::allocateParticle() {
    ZOK_ASSERT_MSG(!m_freeIndices.empty(), "allocateParticle with no free slot");
    if (m_freeIndices.empty())
        return nullptr;
    const u32 i = m_freeIndices.back();
    m_freeIndices.pop_back();
    ZOK_Particle* p = &m_particles[i];
    p->set(ZOK_Particle::Flag_Alive, true);
    return p;
}

void ZOK_ParticleGenerator::deallocateParticle(ZOK_Particle* p) {
    p->set(ZOK_Particle::Flag_Alive, false);
    // The slot number is the distance from the start of m_particles, so p must point into that
    // array, not the manual one. Giving a particle back twice would list its slot twice.
    m_freeIndices.push_back(u32(p - m_particles));
}

// --- manual particles ---

void ZOK_ParticleGenerator::spawnNParticle(u32 n, f32 spread) {
    deleteParticles(m_manualParticles);
    m_manualCount = 0;
    m_manualList = nullptr;
    m_manualParticles = newParticles(n);
    if (!m_manualParticles)
        return;
    m_manualCount = n;
    for (u32 i = 0; i < n; ++i) {
        ZOK_Particle* p = &m_manualParticles[i];
        p->m_next = m_manualList;
        m_manualList = p;
        initNewParticleComplex(p);
        p->m_phaseStart += spread * particleRandomLCG().RandF();
    }
    m_activeCount = n;
    m_emittedCount = n;
}

// Shrinks the box to the emitter's point, and each updateManualParticle then grows it, so this
// comes before the frame's updates. From (0, 0), a particle at (5, -2) gives a box from (0, -2) to
// (5, 0).
void ZOK_ParticleGenerator::startManualUpdate(const Vec3d& p) {
    m_params.m_position = p;
    m_params.m_boundingBox = AABB(Vec2d(p.x, p.y));
}

void ZOK_ParticleGenerator::updateManualParticle(u32 i, const Vec3d& pos, const Vec3d& vel, f32 angle) {
    ZOK_Particle* p = getManualParticle(i);
    if (!p)
        return;
    p->m_pos = pos;
    p->m_vel = vel;
    p->m_angle = angle;
    m_params.m_boundingBox.grow(Vec2d(pos.x, pos.y));
}

void ZOK_ParticleGenerator::changeManualParticleState(u32 i, i32 on) {
    // Only the lowest bit counts: 1 and 3 turn the particle on, 0 and 2 turn it off. The flip
    // below takes any value but 0 as on.
    if (ZOK_Particle* p = getManualParticle(i))
        p->set(ZOK_Particle::Flag_Alive, (on & 1) != 0);
}

void ZOK_ParticleGenerator::changeManualParticleFlip(u32 i, i32 on) {
    if (ZOK_Particle* p = getManualParticle(i))
        p->set(ZOK_Particle::Flag_FlipU, on != 0);
}

void ZOK_ParticleGenerator::changeManualParticleSize(u32 i, f32 s) {
    if (ZOK_Particle* p = getManualParticle(i))
        p->m_size = p->m_startSize = p->m_endSize = Vec2d(s, s);
}

void ZOK_ParticleGenerator::changeManualParticleColor(u32 i, const Color& c) {
    if (ZOK_Particle* p = getManualParticle(i))
        p->m_startColor = p->m_endColor = p->m_color = ParticleGeneratorParameters::packColor(c, Color::white());
}

void ZOK_ParticleGenerator::changeManualParticleAlpha(u32 i, u8 a) {
    if (ZOK_Particle* p = getManualParticle(i))
        p->m_color.a = p->m_startColor.a = p->m_endColor.a = a;
}

void ZOK_ParticleGenerator::changeManualAllParticlesColor(const Color& c) {
    for (u32 i = 0; i < m_emittedCount; ++i)
        changeManualParticleColor(i, c);
}

// --- box and transform ---

void ZOK_ParticleGenerator::updateAABB(const ZOK_Particle* p) {
    Vec2d point(p->m_pos.x, p->m_pos.y);
    // Local particles are stored relative to the emitter, so its position is added to keep the
    // working box in world coordinates in both modes. transformBoundingBoxWithMatrix takes it off
    // again before applying the matrix.
    if (m_params.m_localSpace)
        point += Vec2d(m_params.m_position.x, m_params.m_position.y);
    m_params.m_workingBox.grow(point);
}

void ZOK_ParticleGenerator::computeTransformMatrix() {
    GMatrix44 m;
    m.setIdentity();
    const Vec3d& p = m_params.m_position;
    if (m_params.m_useMatrix) {
        const f32 c = std::cos(m_rotation), s = std::sin(m_rotation);
        GMatrix44 r;
        r.setIdentity();
        r.m[0][0] = c * m_scale.x;
        r.m[0][1] = s * m_scale.x;
        r.m[1][0] = -s * m_scale.y;
        r.m[1][1] = c * m_scale.y;
        if (!m_params.m_localSpace) {
            // Moves the emitter to the origin, scales and turns, then moves back, so world-space
            // particles turn around the emitter and not around the world origin.
            multiply(m, translation(-p.x, -p.y, -p.z), r);
            multiply(m, m, translation(p.x, p.y, p.z));
        } else {
            m = r;
        }
    }
    // Applied last, so the offset is scaled but not rotated: position 10, scale 2 and offset 3 put
    // the local origin at x = 16. With neither flag set the matrix stays the identity.
    if (m_params.m_localSpace)
        multiply(
            m, m,
            translation(p.x + m_scale.x * m_params.m_localOffset.x, p.y + m_scale.y * m_params.m_localOffset.y, p.z));
    m_transform = m;
}

// Uses m_transform, so computeTransformMatrix has to run first. The working box is overwritten,
// and a second call would transform it again.
void ZOK_ParticleGenerator::transformBoundingBoxWithMatrix() {
    AABB box = m_params.m_workingBox;
    if (m_params.m_localSpace) {
        const Vec2d origin(m_params.m_position.x, m_params.m_position.y);
        box = AABB(box.m_min - origin, box.m_max - origin);
    }
    // A rotation can make any corner the outermost, so all four are transformed: a 2 by 2 box
    // turned by 45 degrees becomes about 2.83 wide.
    const Vec2d corners[4] = {box.m_min, Vec2d(box.m_max.x, box.m_min.y), box.m_max, Vec2d(box.m_min.x, box.m_max.y)};
    const f32 z = m_params.m_position.z;
    AABB out;
    for (u32 k = 0; k < 4; ++k) {
        const f32 x = corners[k].x, y = corners[k].y;
        const Vec2d t(x * m_transform.m[0][0] + y * m_transform.m[1][0] + z * m_transform.m[2][0] + m_transform.m[3][0],
                      x * m_transform.m[0][1] + y * m_transform.m[1][1] + z * m_transform.m[2][1] +
                          m_transform.m[3][1]);
        if (k == 0)
            out = AABB(t);
        else
            out.grow(t);
    }
    m_params.m_workingBox = out;
}

} // namespace ZOK
