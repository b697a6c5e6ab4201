#pragma once
// The friends' section (demo_data --friends, game/demo/DemoFriendsSection.h):
// the friends the players free, one row each of the table in
// DemoFriends.cpp, placed along the hero's road from his start on the first
// level. A row gives its templates, its actors and its part of the
// controllers' script (the hero's moves while he is at its friend); the
// section's files, actors and script are the rows' in table order, and the
// road ends past the last.
#include <string>
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demofriends {

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// One friend of the section.
struct Row {
    const char* name;
    // Its templates, for the start-up bundle.
    std::vector<File> (*files)();
    // Its actors, and their templates among the level's dependencies.
    void (*place)(Scene& level);
    // Its part of the controllers' script: lines "ms pad ..." with their
    // times counted from the row's start (startMs), and its length in ms.
    std::string (*script)(u32 startMs);
    u32 lengthMs;
};

// The hero's road starts this long into the script (after the pause).
constexpr u32 RoadStartMs = 11300;

const std::vector<Row>& rows();
std::vector<File> files();
void placeActors(Scene& level);
// The controllers' script of the road, in place of the hero's road.
std::string padScript();

} // namespace demofriends
} // namespace ZOK
