#pragma once
// One shell of a spiky shell trap, kept by value in the trap's row. It
// rests, wakes (alert: its tiles flicker and its spike trembles) or attacks
// (its spike thrusts in pulses) by the distance of the nearest enemy,
// moves the spike on a critically tuned spring, finds the enemies the
// spike's triangle touches, and writes its three quads (back, spike,
// front) into the trap's mesh. Its parameters are the trap's template.
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/types.h"
#include "engine/physics/PhysTypes.h"

namespace ZOK {

class Actor;
class PhysShapePolygon;
class Texture;
class Bor_SpikyShellTrapComponent_Template;
struct VertexPCT;

class Bor_SpikyShellElement {
public:
    enum State_t : i32 { State_Rest = 0, State_Alert = 1, State_Attack = 2 };
    typedef SafeArray<Actor*> ActorList;
    // An enemy's body as it answers EventQueryPhysShape (or its phantom's
    // shape), swept in place: asked once a frame for the whole row.
    struct EnemyBody {
        Actor* actor = nullptr;
        PhysSweepInfo sweep;
    };
    typedef Vector<EnemyBody, MemoryId::mId_Vector> BodyList;

    static constexpr u32 VerticesPerShell = 12;
    static constexpr u32 IndicesPerShell = 18;
    static constexpr f32 NoEnemy = 1e30f;
    // The effect controls of the state changes.
    static constexpr u32 AlertSound = 0xC04CB46Cu;
    static constexpr u32 AttackSound = 0x6C32C2CAu;
    static constexpr u32 CalmSound = 0x8061CCC8u;

    void setup(Actor* actor, const Bor_SpikyShellTrapComponent_Template* tpl, u32 backTile, u32 frontTile,
               u32 spikeTile, const Vec3d& position, const Vec3d& normal, const Vec3d& widthVector,
               const Vec3d& heightVector, const Vec3d& spikeWidthVector, const Vec3d& spikeBaseOffsetVector,
               f32 restExtension, f32 spikeLength);
    // The geometry only: state, tiles, timers and spike stay.
    void setup_dontChangeState(Actor* actor, const Bor_SpikyShellTrapComponent_Template* tpl, const Vec3d& position,
                               const Vec3d& normal, const Vec3d& widthVector, const Vec3d& heightVector,
                               const Vec3d& spikeWidthVector, const Vec3d& spikeBaseOffsetVector, f32 restExtension,
                               f32 spikeLength);

    void signalNearestEnemy(f32 distance);
    // Timers, tiles and spike; appends to hits the enemies the spike
    // touches that are not there yet.
    void updateCurrentState(f32 dt, const ActorList& enemies, ActorList& hits);
    void updateCurrentState(f32 dt, const BodyList& bodies, ActorList& hits);
    void setState(State_t state);
    void playSound(const StringID& name);

    // The spike's base corner and its vector at an extension.
    void getSpikeGeometry(f32 extension, Vec3d& base, Vec3d& spike) const;
    // The hurting triangle (tip, then the two base corners); false, with
    // the polygon emptied, while the spike is too far in to hurt.
    bool computeCollisionShape(PhysShapePolygon& polygon) const;
    void addVictimsToList(const ActorList& enemies, ActorList& hits) const;
    void addVictimsToList(const BodyList& bodies, ActorList& hits) const;
    // The bodies of the enemies, asked by `asker` (the trap's actor); an
    // enemy with no shape is left out. The list is emptied first.
    static void gatherBodies(const Actor* asker, const ActorList& enemies, BodyList& out);
    // Writes 12 vertices and up to 18 indices and advances the positions
    // and the base vertex (by 12); nothing without an atlas of at least 2
    // tiles or without room. A quad whose tile the atlas does not hold gets
    // no indices, so it is not drawn.
    void fillBuffers(const Texture* texture, VertexPCT*& vertices, const VertexPCT* verticesEnd, u16*& indices,
                     const u16* indicesEnd, u16& baseVertex) const;

    State_t getState() const { return m_state; }
    f32 getStateTime() const { return m_stateTime; }
    f32 getExtension() const { return m_extension; }
    f32 getExtensionSpeed() const { return m_extensionSpeed; }
    void setExtension(f32 extension, f32 speed) {
        m_extension = extension;
        m_extensionSpeed = speed;
    }
    f32 getNearestEnemyDistance() const { return m_nearestEnemyDistance; }
    u32 getBackTile() const { return m_backTile; }
    u32 getFrontTile() const { return m_frontTile; }
    u32 getSpikeTile() const { return m_spikeTile; }
    f32 getSpikeTileTimer() const { return m_spikeTileTimer; }
    const Vec3d& getPosition() const { return m_position; }
    const Vec3d& getNormal() const { return m_normal; }
    const Vec3d& getWidthVector() const { return m_widthVector; }
    const Vec3d& getHeightVector() const { return m_heightVector; }
    const Vec3d& getSpikeWidthVector() const { return m_spikeWidthVector; }
    const Vec3d& getSpikeBaseOffsetVector() const { return m_spikeBaseOffsetVector; }
    f32 getSpikeLength() const { return m_spikeLength; }
    f32 getRestExtension() const { return m_restExtension; }
    // The target extension of the current state this frame.
    f32 getTargetExtension() const { return m_targetExtension; }

private:
    Actor* m_actor = nullptr;
    Vec3d m_position = Vec3d(0.f, 0.f, 0.f);
    Vec3d m_widthVector = Vec3d(0.f, 0.f, 0.f);
    Vec3d m_heightVector = Vec3d(0.f, 0.f, 0.f);
    Vec3d m_normal = Vec3d(0.f, 0.f, 0.f);
    f32 m_spikeLength = 1.f;
    f32 m_restExtension = 0.1f;
    Vec3d m_spikeWidthVector = Vec3d(0.f, 0.f, 0.f);
    Vec3d m_spikeBaseOffsetVector = Vec3d(0.f, 0.f, 0.f);
    u32 m_backTile = 0;
    u32 m_frontTile = 0;
    u32 m_spikeTile = 0;
    f32 m_spikeTileTimer = 0.f;
    f32 m_alertTileTimer = 0.f;
    f32 m_extension = 0.1f;
    f32 m_extensionSpeed = 0.f;
    State_t m_state = State_Rest;
    f32 m_stateTime = 0.f;
    f32 m_nearestEnemyDistance = NoEnemy;
    u32 m_fxHandle = 0xFFFFFFFFu;
    f32 m_targetExtension = 0.1f;
    const Bor_SpikyShellTrapComponent_Template* m_template = nullptr;
};

} // namespace ZOK
