#pragma once
// Writes the demo's doors' templates: a page door (with a fade), an enter
// door and the world map's room door.
#include <vector>

#include "core/types.h"

namespace ZOK {
namespace demodoors {

constexpr const char* PageDoorTemplatePath = "world/doors/page_door.act";
constexpr const char* EnterDoorTemplatePath = "world/doors/enter_door.act";
constexpr const char* RoomDoorTemplatePath = "world/doors/room_door.act";

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The three doors' actor templates.
std::vector<File> files();

} // namespace demodoors
} // namespace ZOK
