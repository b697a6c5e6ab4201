#pragma once
// A particle emitter: a fixed-capacity array of particles with a stack of
// free slots, a copy of its parameters, the template it came from, a
// renderer mesh, a persistent update job, and the colours and transform it
// draws with. Generators are embedded in components or lent by a static pool
// of 512 entries; a generator given back to the pool is destroyed by the
// third flush after (FlushGenerators, once per world update), so that
// nothing drawn this frame is freed under the renderer.
//
// Template record (positional): dynamic bounding box, reserved flag, loop
// phases, random animation start (u32 each), animation start, animation end
// (int), animation frame rate (float), the parameters (an object group),
// screen space (int).
//
// The frame's work (update, the emission, the three update modes, new
// particles, animation frames and flips) is in ParticleSimulation.cpp.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/math/Color.h"
#include "core/math/Matrix44.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/animation/LightInfo.h"
#include "engine/display/ParticleGeneratorParameters.h"
#include "engine/display/ZOK_Particle.h"
#include "engine/templates/TemplateObj.h"
#include "engine/world/Scheduler.h"
#include "engine/world/World.h"

namespace ZOK {

class ZOK_ParticleGenerator;
class Texture;
class renderTarget;
struct UVdata;

class ZOK_ParticleGenerator_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(ZOK_ParticleGenerator_Template, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(ZOK_ParticleGenerator_Template, MemoryId::mId_Factory)

public:
    ZOK_ParticleGenerator_Template() {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_dynamicBoundingBox = 0;
    u32 m_reservedTemplateFlag = 0;
    u32 m_loopPhases = 0;
    u32 m_randomAnimStart = 0;
    i32 m_animStart = -1;
    i32 m_animEnd = -1;
    f32 m_animFrameRate = 1.f;
    ParticleGeneratorParameters m_params;
    i32 m_screenSpace = 0;
};

// The depth-stacking sort list: sized, never filled or read.
class PAR_Zlist {
public:
    struct Entry {
        ZOK_Particle* particle = nullptr;
        f32 depth = 0.f;
    };
    ~PAR_Zlist();
    // n entries, the count back to 0, pointer i at entry i.
    void setSize(u32 n);
    u32 getSize() const { return m_size; }
    u32 getCount() const { return m_count; }

    ZOK_ENGINE_ALLOCATION()

private:
    Entry* m_entries = nullptr;
    Entry** m_pointers = nullptr;
    u32 m_size = 0;
    u32 m_count = 0;
};

// The job that runs one frame of a generator.
struct JobUpdateParticleContext {
    f32 dt = 0.f;
    i32 stop = 0;
    ZOK_ParticleGenerator* generator = nullptr;
};

class JobUpdateParticle : public Job {
public:
    static u32 _jobTag_UpdateParticle;
    u32 getTag() const override { return _jobTag_UpdateParticle; }
    void execute(int sync) override;
    void synchronize() override;

    JobUpdateParticleContext m_context;
};

class ZOK_ParticleGenerator : public WorldParticleGenerator {
public:
    static constexpr u32 PoolSize = 512;
    static constexpr u32 MaxParticles = 1000;
    // Flushes between freeGenerator and the destruction.
    static constexpr i32 FreeDelay = 3;

    struct ParticleGeneratorPoolEntry {
        ZOK_ParticleGenerator* generator = nullptr;
        i32 countdown = 0; // -1 in use, 1 to 3 waiting, 0 free
    };

    ZOK_ParticleGenerator();
    ~ZOK_ParticleGenerator() override;
    ZOK_ParticleGenerator(const ZOK_ParticleGenerator&) = delete;
    ZOK_ParticleGenerator& operator=(const ZOK_ParticleGenerator&) = delete;

    // --- the pool ---
    static void initPool();
    // The entry of the last free index (511 first), its generator made when
    // it has none; null and index -1 when the pool is exhausted.
    static ZOK_ParticleGenerator* getGenerator(i32& index);
    // Marks the generator's entry to go in three flushes. An index whose
    // entry holds another generator is not trusted: the entry is then found
    // by the scan, as for -1.
    static void freeGenerator(ZOK_ParticleGenerator* generator, i32 index);
    static void FlushGenerators();
    static void freePool();
    static const Vector<ParticleGeneratorPoolEntry>& getPool() { return m_pool; }
    static u32 getFreeIndexCount() { return u32(m_freeIndexes.size()); }
    static u32 getIndexesToFreeCount() { return u32(m_indexesToFree.size()); }

    // --- life cycle ---
    void construct();
    void destruct();
    void clear();
    void init(const ZOK_ParticleGenerator_Template* t);
    void setMaxParticles(u32 n);
    void reInit();

    // --- the frame (ParticleSimulation.cpp) and drawing ---
    void update(f32 dt, int stop) override;
    void synchronize();

    // --- drawing (ParticleDrawing.cpp) ---
    // Lights gathered for the next render (ignored with disableLight).
    void addlight(const LightInfo& light);
    // The impostor path or the normal one; the lights are emptied after.
    void render() override;
    // 1 when a mesh was submitted.
    int drawParticles(int impostorPass);
    void impostorRender();
    void lightProcess();
    void fillNormal(const ZOK_Particle* p, const Texture* texture, VertexPCT* out, Vec2d uvScale) const;
    const Vector<LightInfo>& getLights() const { return m_lights; }
    const GFX_3DQUAD& getImpostorQuad() const { return m_impostorQuad; }
    renderTarget* getImpostorTarget() const { return m_impostorTarget; }
    // Alive particles that the last draw could not write (a manual list
    // longer than the vertex buffer).
    u32 getDroppedQuads() const { return m_droppedQuads; }

    // --- colours and drawing state ---
    Color applyGlobalColor(const Color& c) const { return c * m_globalColor; }
    void applyDefaultColor(const Color& c) {
        m_params.m_defaultColor = c;
        m_globalColor = c;
    }
    void applyAmbiantColor(const Color& c) { m_ambientColor = c; }
    void setFog(const Color& c) { m_mesh.m_fogColor = c; }
    void setColorFactor(const Color& c) { m_colorFactor = c; }
    void setRenderInTarget(u32 on) { m_renderInTarget = on; }

    // --- manual particles (nothing without a manual array or for an index
    // past it) ---
    void spawnNParticle(u32 n, f32 spread);
    void startManualUpdate(const Vec3d& p);
    void updateManualParticle(u32 i, const Vec3d& pos, const Vec3d& vel, f32 angle);
    void changeManualParticleState(u32 i, i32 on);
    void changeManualParticleFlip(u32 i, i32 on);
    void changeManualParticleSize(u32 i, f32 s);
    void changeManualParticleColor(u32 i, const Color& c);
    void changeManualParticleAlpha(u32 i, u8 a);
    void changeManualAllParticlesColor(const Color& c);

    // --- slots ---
    ZOK_Particle* allocateParticle();
    void deallocateParticle(ZOK_Particle* p);

    // --- box and transform ---
    void updateAABB(const ZOK_Particle* p);
    void computeTransformMatrix();
    void transformBoundingBoxWithMatrix();

    // --- new particles (ParticleSimulation.cpp) ---
    void addOneNewComplexParticle();
    void initNewParticleComplex(ZOK_Particle* p);
    void initNewParticleFollow(ZOK_Particle* p);

    ParticleGeneratorParameters& getParameters() { return m_params; }
    const ParticleGeneratorParameters& getParameters() const { return m_params; }
    const ZOK_ParticleGenerator_Template* getTemplate() const { return m_template; }
    u32 getCapacity() const { return m_capacity; }
    u32 getActiveCount() const { return m_activeCount; }
    u32 getLiveCount() const { return m_liveCount; }
    u32 getEmittedCount() const { return m_emittedCount; }
    u32 getVertexCount() const { return m_vertexCount; }
    u32 getFreeSlotCount() const { return u32(m_freeIndices.size()); }
    f32 getTime() const { return m_time; }
    const ZOK_Particle* getParticles() const { return m_particles; }
    ZOK_Particle* getParticle(u32 i) { return i < m_capacity ? &m_particles[i] : nullptr; }
    ZOK_Particle* getManualParticle(u32 i) { return i < m_manualCount ? &m_manualParticles[i] : nullptr; }
    const ZOK_Particle* getManualList() const { return m_manualList; }
    const Color& getGlobalColor() const { return m_globalColor; }
    const Color& getAmbientColor() const { return m_ambientColor; }
    const GMatrix44& getTransform() const { return m_transform; }
    const ZOK_Mesh& getMesh() const { return m_mesh; }
    const PAR_Zlist* getSortList() const { return m_sortList; }
    void setRotation(f32 r) { m_rotation = r; }
    void setScale(const Vec2d& s) { m_scale = s; }
    void setEmitting(i32 on) { m_emitting = on; }

    ZOK_ENGINE_ALLOCATION()

    // Emission clock and counters (ParticleSimulation.cpp reads them).
    ZOK_Particle* m_manualList = nullptr;
    u32 m_activeCount = 0;
    f32 m_lastEmitTime = 0.f;
    f32 m_emitCarry = 0.f;
    i32 m_emitting = 1;
    u32 m_emittedCount = 0;
    u32 m_capacity = 0;
    ZOK_Particle* m_particles = nullptr;
    const ZOK_ParticleGenerator_Template* m_template = nullptr;
    Vector<u32> m_freeIndices;
    ParticleGeneratorParameters m_params;
    u32 m_vertexCount = 0;
    u32 m_liveCount = 0;
    i32 m_dynamicBox = 0;
    JobUpdateParticle* m_job = nullptr;
    f32 m_time = 0.f;
    ZOK_Particle* m_manualParticles = nullptr;
    u32 m_manualCount = 0;
    ZOK_Mesh m_mesh;
    Color m_globalColor = Color(1.f, 1.f, 1.f, 1.f);
    Color m_ambientColor = Color(1.f, 1.f, 1.f, 1.f);
    Color m_colorFactor = Color(1.f, 1.f, 1.f, 1.f);
    f32 m_alpha = 1.f;
    u32 m_renderInTarget = 0;
    PAR_Zlist* m_sortList = nullptr;
    i32 m_firstUpdate = 1;
    u32 m_arcIndex = 0;
    f32* m_arcTable = nullptr;
    f32 m_rotation = 0.f;
    Vec2d m_scale = Vec2d(1.f, 1.f);
    GMatrix44 m_transform;
    Vector<LightInfo> m_lights;
    renderTarget* m_impostorTarget = nullptr;
    GFX_3DQUAD m_impostorQuad;
    u32 m_droppedQuads = 0;

private:
    void releaseVertexBuffer();

    static Vector<ParticleGeneratorPoolEntry> m_pool;
    static Vector<u32> m_freeIndexes;
    static Vector<u32> m_indexesToFree;
};

// The three quad writers of the particle drawing: rotated and centred,
// rotated about the particle with a pivot offset, and stretched along the
// velocity facing the camera. Each writes 4 vertices.
void Quad_ToVB(VertexPCT* out, f32 angle, u32 color, const Vec3d& pos, const Vec2d& size, const UVdata& uv,
               const Vec2d& uvScale);
void Quad_ToVBPivot(VertexPCT* out, const ZOK_Particle* p, const UVdata& uv, const Vec2d& uvScale);
void Quad_ToVBOrient(VertexPCT* out, const ZOK_Particle* p, const Vec2d& pivot, const UVdata& uv, const Vec2d& uvScale);

} // namespace ZOK
