#include "tools/demo_data/sections/friends/DemoFriends.h"

#include "tools/demo_data/sections/friends/DemoFriendsDance.h"
#include "tools/demo_data/sections/friends/DemoFriendsGround.h"
#include "tools/demo_data/sections/friends/DemoFriendsHeld.h"
#include "tools/demo_data/sections/friends/DemoFriendsPedestal.h"
#include "tools/demo_data/sections/friends/DemoFriendsRobot.h"
#include "tools/demo_data/sections/friends/DemoFriendsStone.h"
#include "tools/demo_data/sections/friends/DemoFriendsSwim.h"

namespace ZOK {
namespace demofriends {

namespace {

// The section's rows, along the hero's road.
//
// To add a row: write its writer in a file of its own beside this one,
// DemoFriends<Row>.{h,cpp} (namespace demofriends::<row>, a row() returning
// its row; see DemoFriendsHeld.h), add the .cpp to this folder's
// section.cmake, add its row to this table, and one block of checks for it
// to DemoFriendsRoadTest.cmake (and, for a frame field or a closing line,
// a row of the report's table in app/demo/friends/DemoFriendsSectionReport.cpp).
// Its script starts where the row before it ends.
const std::vector<Row>& table() {
    static const std::vector<Row> all = {
        held::row(),
        // The stone the freed held friend activates with the hero.
        stone::row(),
        // The pedestal friend the hero rides.
        pedestal::row(),
        // The robot fighting a grunt past the pedestal, then punched by the hero.
        robot::row(),
        // The ground friends past it: friendly_03's orders, red_wizard_01.
        ground::row(),
        // The dancing wizard past the ledge: red_wizard_02 on its dance stone.
        dance::row(),
        // The swimming wizard in the pool left of the hero's start.
        swim::row(),
    };
    return all;
}

} // namespace

const std::vector<Row>& rows() { return table(); }

std::vector<File> files() {
    std::vector<File> out;
    for (const Row& row : rows())
        for (File& file : row.files())
            out.push_back(std::move(file));
    return out;
}

void placeActors(Scene& level) {
    for (const Row& row : rows())
        row.place(level);
}

std::string padScript() {
    std::string script;
    u32 at = RoadStartMs;
    for (const Row& row : rows()) {
        script += "# ";
        script += row.name;
        script += "\n";
        script += row.script(at);
        at += row.lengthMs;
    }
    script += std::to_string(at) + " 0 stick 0 0\n";
    return script;
}

} // namespace demofriends
} // namespace ZOK
