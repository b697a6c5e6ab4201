#pragma once
// The game's game material: the engine's sixteen fields, then nineteen of
// the game's (every value a big-endian 32-bit word; flags are ints). Every
// game material the program loads is one of these: the game interface asks
// the template database for this class.
//
// Positional: the field order below is the file format.
#include "core/object/ClassCRC.h"
#include "engine/materials/GameMaterial_Template.h"

namespace ZOK {

class Bor_GameMaterial_Template : public GameMaterial_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_GameMaterial_Template, GameMaterial_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_GameMaterial_Template, MemoryId::mId_Factory)

public:
    // How the hero bounces off the edge when m_reverseBounce is clear; 0 is
    // no bounce. Stored as a 32-bit int, values 0 to 6.
    enum BounceType : int {
        BounceType_None = 0,
        BounceType_1,
        BounceType_2,
        BounceType_3,
        BounceType_4,
        BounceType_5,
        BounceType_6,
    };
    static constexpr u32 BounceTypeCount = 7;

    Bor_GameMaterial_Template();
    explicit Bor_GameMaterial_Template(const Path& path);

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The base's fields, then the nineteen below in order.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    bool isBouncingEdge() const { return m_bouncingEdge != 0; }
    BounceType getBounceType() const { return m_bounceType; }
    bool isReverseBounce() const { return m_reverseBounce != 0; }
    // The creatures read the same stored flag as a deadly ground.
    bool isDeadly() const { return m_reverseBounce != 0; }
    bool isHangable() const { return m_hangable != 0; }
    // The fourth flag: a rope or vine climbed up and down.
    bool isVerticalClimb() const { return m_reserved1 != 0; }
    // The twelfth flag: the climbing jump off this edge gets its side impulse.
    bool isClimbSideImpulse() const { return m_reserved3 != 0; }
    // The eighth flag: a roof of this material never forces the hero to crouch.
    bool isLowRoofIgnored() const { return m_reserved2 != 0; }
    bool isNoCorner() const { return m_noCorner != 0; }
    bool isNoHangClimbCollision() const { return m_noHangClimbCollision != 0; }
    bool isFruitSticky() const { return m_fruitSticky != 0; }
    bool isClimbFromPoint() const { return m_climbFromPoint != 0; }
    bool isLianaSlide() const { return m_lianaSlide != 0; }
    bool isNeverSquashing() const { return m_neverSquashing != 0; }
    bool isCrushAttackGround() const { return m_crushAttackGround != 0; }
    // A non-zero hurt level makes the edge hurt.
    u32 getHurtLevel() const { return m_hurtLevel; }
    // The same word stops a punch that reaches the edge (the friends' hit
    // queue reports it as the hit-stop result).
    bool isHitStopping() const { return m_hurtLevel != 0; }
    f32 getPushAngle() const { return m_pushAngle; }
    f32 getPushParam() const { return m_pushParam; }
    bool isGuardianHit() const { return m_guardianHit != 0; }
    f32 getDrumParam() const { return m_drumParam; }

    // The fields are public for the writers of tools and tests.
    i32 m_bouncingEdge;         // 1
    BounceType m_bounceType;    // 2
    i32 m_reverseBounce;        // 3: bounce type 4, reversed
    i32 m_reserved1;            // 4: vertical climb
    i32 m_hangable;             // 5: default 1
    i32 m_noCorner;             // 6
    i32 m_noHangClimbCollision; // 7
    i32 m_reserved2;            // 8
    i32 m_fruitSticky;          // 9
    i32 m_climbFromPoint;       // 10: climbable
    i32 m_lianaSlide;           // 11: slide along the climbed edge
    i32 m_reserved3;            // 12: climbing-jump side impulse
    i32 m_neverSquashing;       // 13
    i32 m_crushAttackGround;    // 14
    u32 m_hurtLevel;            // 15
    f32 m_pushAngle;            // 16: radians, the push the surface gives
    f32 m_pushParam;            // 17: copied with the angle
    i32 m_guardianHit;          // 18: default 1
    f32 m_drumParam;            // 19: the drum frieze plugin's parameter

private:
    void initGameDefaults();
};

} // namespace ZOK
