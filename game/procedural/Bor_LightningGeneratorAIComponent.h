#pragma once
// A timed spawner AI that spawns a lightning actor and aims it: the
// direction between one named bone on the generator and the same bone on
// the spawned actor (bound to the generator as its only child) becomes an
// orientation cursor between 0 and 1 that both animations receive, so that
// the generator's animation and the lightning's bend towards each other.
// The aim is taken every frame, or once per activation. Each actor the
// spawner makes is bound to the generator where it stands.
//
// The cursor: the aim's angle from the way the actor faces, signed by the
// side of the facing the aim lies on, clamped onto the arc from
// m_cursorMinAngle to m_cursorMaxAngle and mapped onto 1 .. 0. The two
// signs cancel: off the facing's line only the angle's size counts, so an
// aim up and an aim down as far from ahead give one cursor. A flipped
// actor keeps its facing vector and turns its bounds by half a turn; its
// cursor then leaves [0, 1] (straight along its flipped facing with bounds
// -pi/2 .. pi/2 gives -0.5).
//
// Bor_LightningGeneratorAIComponent_Template's record: the timed spawner
// AI's, then aim bone, cursor min angle, cursor max angle (radians), cursor
// input, continuous aim. The instance record is the timed spawner AI's.
// Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "gameplay/ai/TimedSpawnerAIComponent.h"

namespace ZOK {

class Actor;

class Bor_LightningGeneratorAIComponent_Template : public TimedSpawnerAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_LightningGeneratorAIComponent_Template, TimedSpawnerAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_LightningGeneratorAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_aimBone;
    f32 m_cursorMinAngle = 0.f; // radians; the aim angle of cursor 1
    f32 m_cursorMaxAngle = 0.f; // radians; the aim angle of cursor 0
    StringID m_cursorInput;     // the input of both animations
    i32 m_continuousAim = 0;
};

class Bor_LightningGeneratorAIComponent : public TimedSpawnerAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_LightningGeneratorAIComponent, TimedSpawnerAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_LightningGeneratorAIComponent, MemoryId::mId_Factory)

public:
    void Update(f32 dt) override;
    void onBecomeActive() override;
    void updateAnimInput() override;

    // Binds an actor just spawned to the generator where it stands (its
    // lightning, then the aim's only child); nothing when it is already
    // bound to it.
    void bindSpawnee(Actor* spawned);

    // The cursor of an actor aiming along the unit direction d.
    f32 computeOrientationCursor(const Actor* actor, const Vec2d& d) const;

    f32 getCursor() const { return m_cursor; }
    bool isAimed() const { return m_aimed; }
    i32 getAimBoneIndex() const { return m_aimBoneIndex; }

private:
    const Bor_LightningGeneratorAIComponent_Template* getGeneratorTemplate() const {
        return static_cast<const Bor_LightningGeneratorAIComponent_Template*>(m_template);
    }

    f32 m_cursor = 0.f;
    i32 m_aimBoneIndex = -1;
    bool m_aimed = false;
};

} // namespace ZOK
