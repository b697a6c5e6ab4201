#include "gameplay/gameflow/GameModeController.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void GameModeParameters::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

} // namespace ZOK
