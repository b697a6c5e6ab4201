/*
 * Builds three actor templates in memory, one door component in each, and returns their serialized
 * bytes paired with the path each belongs at; writing them out is left to the caller.
 */
#include "tools/demo_data/DemoDoorData.h"

#include "game/doors/Bor_ChangePageComponent.h"
#include "game/doors/Bor_ChangeRoomDoorComponent.h"
#include "game/doors/Bor_EnterDoorComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"

namespace ZOK {
namespace demodoors {

std::vector<File> files() {
    using demorecords::templateBytes;
    std::vector<File> out;
    Bor_ChangePageComponent_Template* page = Bor_ChangePageComponent_Template::CreateNewObjectStatic();
    page->m_waitTime = 1.5f;
    page->m_fade = 1;
    page->m_openingRadius = 3.f;
    page->m_openingTime = 0.5f;
    out.push_back({PageDoorTemplatePath, templateBytes({page})});
    Bor_EnterDoorComponent_Template* enter = Bor_EnterDoorComponent_Template::CreateNewObjectStatic();
    // Polylines are given by name, one for each direction, so those names must match the ones the
    // door's polylines carry.
    enter->m_enterPolyline = StringID("door_in");
    enter->m_exitPolyline = StringID("door_out");
    out.push_back({EnterDoorTemplatePath, templateBytes({enter})});
    // Nothing is set on the room door, so it keeps its component's defaults.
    out.push_back(
        {RoomDoorTemplatePath, templateBytes({Bor_ChangeRoomDoorComponent_Template::CreateNewObjectStatic()})});
    return out;
}

} // namespace demodoors
} // namespace ZOK
