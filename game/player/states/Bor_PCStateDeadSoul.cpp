#include "game/player/states/Bor_PCStateDeadSoul.h"

#include "core/serialize/SerializerObject.h"
#include "engine/physics/PhysShapes.h"
#include "gameplay/player/PlayerControllerComponent.h"

namespace ZOK {

StateDeadSoul_Template::~StateDeadSoul_Template() {
    delete m_phantomShape;
    m_phantomShape = nullptr;
}

void StateDeadSoul_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void StateDeadSoul_Template::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    s->SerializeObject(nullptr, m_phantomShape, PlayerControllerComponent_Template::getShapeFactory(), flags);
    s->Serialize(nullptr, m_softCollisionScale);
    s->Serialize(nullptr, m_unstickOnEnter);
    s->Serialize(nullptr, m_minSpeed);
    s->Serialize(nullptr, m_speed);
    s->Serialize(nullptr, m_sprintSpeed);
    s->Serialize(nullptr, m_inputSmoothing);
    s->Serialize(nullptr, m_cameraFollowFactor);
    s->Serialize(nullptr, m_screenSpringStiffness);
    s->Serialize(nullptr, m_screenMargin);
    s->Serialize(nullptr, m_tiltMinInput);
    s->Serialize(nullptr, m_maxTilt);
    s->Serialize(nullptr, m_tiltSpeedLow);
    s->Serialize(nullptr, m_tiltSpeedHigh);
    s->Serialize(nullptr, m_tiltRateLow);
    s->Serialize(nullptr, m_tiltRateHigh);
    s->Serialize(nullptr, m_useTrail);
}

StringID StateDeadSoul::getAnimAction() const { return StringID("DeadSoul"); }

} // namespace ZOK
