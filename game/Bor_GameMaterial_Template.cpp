/*
 * Gives a game material its default values and serializes them after the base material's. Both
 * constructors go through initGameDefaults, so a material holds defined values before any data is
 * read. Serialize wraps SerializeImpl in an object group, and SerializeImpl handles the fields in
 * one fixed sequence.
 */
#include "game/Bor_GameMaterial_Template.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

Bor_GameMaterial_Template::Bor_GameMaterial_Template() { initGameDefaults(); }

Bor_GameMaterial_Template::Bor_GameMaterial_Template(const Path& path) : GameMaterial_Template(path) {
    initGameDefaults();
}

void Bor_GameMaterial_Template::initGameDefaults() {
    m_bouncingEdge = 0;
    m_bounceType = BounceType_None;
    m_reverseBounce = 0;
    m_reserved1 = 0;
    // This flag and m_guardianHit start at 1, unlike the other defaults, which are zero or
    // BounceType_None.
    m_hangable = 1;
    m_noCorner = 0;
    m_noHangClimbCollision = 0;
    m_reserved2 = 0;
    m_fruitSticky = 0;
    m_climbFromPoint = 0;
    m_lianaSlide = 0;
    m_reserved3 = 0;
    m_neverSquashing = 0;
    m_crushAttackGround = 0;
    m_hurtLevel = 0;
    m_pushAngle = 0.f;
    m_pushParam = 0.f;
    m_guardianHit = 1;
    m_drumParam = 0.f;
}

void Bor_GameMaterial_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // If the group does not open, neither the base fields nor these are touched, and
    // CloseObjectGroup is not called.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Bor_GameMaterial_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GameMaterial_Template::SerializeImpl(serializer, flags);
    // The seven values are declared without names.
    static const CSerializerObject::EnumValue bounceTypes[BounceTypeCount] = {
        {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    };
    // Every name passed from here on is null, so only the call order tells one field from another.
    // The reserved fields keep their places in it.
    serializer->Serialize(nullptr, m_bouncingEdge);
    serializer->SerializeEnum(nullptr, m_bounceType, bounceTypes, BounceTypeCount);
    serializer->Serialize(nullptr, m_reverseBounce);
    serializer->Serialize(nullptr, m_reserved1);
    serializer->Serialize(nullptr, m_hangable);
    serializer->Serialize(nullptr, m_noCorner);
    serializer->Serialize(nullptr, m_noHangClimbCollision);
    serializer->Serialize(nullptr, m_reserved2);
    serializer->Serialize(nullptr, m_fruitSticky);
    serializer->Serialize(nullptr, m_climbFromPoint);
    serializer->Serialize(nullptr, m_lianaSlide);
    serializer->Serialize(nullptr, m_reserved3);
    serializer->Serialize(nullptr, m_neverSquashing);
    serializer->Serialize(nullptr, m_crushAttackGround);
    serializer->Serialize(nullptr, m_hurtLevel);
    serializer->Serialize(nullptr, m_pushAngle);
    serializer->Serialize(nullptr, m_pushParam);
    serializer->Serialize(nullptr, m_guardianHit);
    serializer->Serialize(nullptr, m_drumParam);
    // Comes last, once the base's fields and all of these have gone through the serializer.
    emptyKitAfterFailedRead(serializer);
}

} // namespace ZOK
