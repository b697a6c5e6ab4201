#pragma once
// The fields of the road's frame line (LevelRoad.cpp's printFrame), in the
// order the line prints them, each by the word or words it starts with, and
// the lines of the closing report by their lead words. docs/frame-line.md
// describes every row; scripts/check_frame_line_doc.py fails when a row has
// no entry in its index or the index names a field that is not here, and the
// default road's test (tools/demo_data/DemoRoadTest.cmake) fails when an
// `Always` field or a closing line does not show in the run's output.
// A field added to the line is added here in the same change.

namespace ZOK {
namespace frameline {

enum class Shown {
    Always,     // on every frame line (some read "none" or "no ..." without their object)
    Rasteriser, // with the rasteriser (--frames-out, --raster)
    Sometimes,  // while its object is in the level or its state lasts
};

struct Field {
    const char* key; // the field's first word(s), as printed
    Shown shown;
};

inline constexpr Field Fields[] = {
    {"frame", Shown::Always},
    {"time", Shown::Always},
    {"dt", Shown::Always},
    {"world", Shown::Always},
    {"active", Shown::Always},
    {"actors updated", Shown::Always},
    {"resources pending", Shown::Always},
    {"textures loaded", Shown::Always},
    {"gx frame", Shown::Rasteriser},
    {"screen", Shown::Always},
    {"p0 hp", Shown::Always},
    {"map", Shown::Always},
    {"bodies", Shown::Always},
    {"camera at z 0", Shown::Always},
    {"director", Shown::Always},
    {"follow", Shown::Sometimes},
    {"ai", Shown::Always},
    {"walker", Shown::Always},
    {"sounds", Shown::Always},
    {"zone", Shown::Always},
    {"checkpoint", Shown::Always},
    {"spawned", Shown::Always},
    {"particles", Shown::Always},
    {"hero", Shown::Always},
    {"friezes drawn", Shown::Always},
    {"water", Shown::Always},
    {"walkers on screen", Shown::Always},
    {"bridge", Shown::Always},
    {"text", Shown::Always},
    {"lever", Shown::Always},
    {"tween", Shown::Always},
    {"lights", Shown::Always},
    {"swarm", Shown::Always},
    {"fade", Shown::Always},
    {"luma", Shown::Rasteriser},
    {"powerups", Shown::Always},
    {"metro", Shown::Always},
    {"music", Shown::Always},
    {"movie", Shown::Sometimes},
    {"targets", Shown::Always},
    {"pause", Shown::Always},
    {"fight", Shown::Always},
    {"traj", Shown::Always},
    {"creature", Shown::Always},
    {"rewards spawned", Shown::Always},
    {"level", Shown::Always},
    {"menu", Shown::Always},
    {"players", Shown::Always},
    {"paused", Shown::Always},
    {"frog", Shown::Always},
    {"zone walker", Shown::Sometimes},
    {"bouncer", Shown::Sometimes},
    {"buddy", Shown::Always},
    {"seq", Shown::Always},
    {"displays", Shown::Always},
    {"glets", Shown::Always},
    {"boxer hits", Shown::Sometimes},
    {"cage", Shown::Sometimes},
    {"bubbles", Shown::Always},
    {"stims", Shown::Always},
    {"swim", Shown::Always},
    {"limit", Shown::Sometimes},
    {"softcoll", Shown::Always},
    {"scripted exit", Shown::Always},
    {"stargate", Shown::Always},
    {"lastplayer", Shown::Sometimes},
    {"overlay", Shown::Sometimes},
    {"unlock", Shown::Sometimes},
    {"title", Shown::Sometimes},
    {"loadnote", Shown::Sometimes},
    {"skip", Shown::Sometimes},
    {"tutorial", Shown::Sometimes},
    {"eyes", Shown::Sometimes},
    {"ambiance", Shown::Sometimes},
    {"pN", Shown::Sometimes},
    {"pedestal", Shown::Sometimes},
    {"hang", Shown::Sometimes},
    {"seesaw", Shown::Sometimes},
    {"button", Shown::Sometimes},
    {"shells", Shown::Sometimes},
    {"launcher", Shown::Sometimes},
    {"brizzles flying", Shown::Sometimes},
    {"swing", Shown::Sometimes},
    {"rope", Shown::Sometimes},
    {"chest", Shown::Sometimes},
    {"tunnel", Shown::Sometimes},
    {"funnel", Shown::Sometimes},
    {"coin", Shown::Sometimes},
    {"bounce", Shown::Sometimes},
    {"door", Shown::Sometimes},
    {"geyser", Shown::Sometimes},
    {"waves", Shown::Sometimes},
    {"spiky circle", Shown::Sometimes},
    {"waveball", Shown::Sometimes},
    {"drum", Shown::Sometimes},
    {"grub_01", Shown::Sometimes},
    {"critter", Shown::Sometimes},
    {"bubble", Shown::Sometimes},
    {"watcher", Shown::Sometimes},
    {"enemy", Shown::Sometimes},
    {"ride", Shown::Sometimes},
    {"breakable", Shown::Sometimes},
    {"fire", Shown::Sometimes},
    {"staff", Shown::Sometimes},
    {"lightning", Shown::Sometimes},
    {"fall", Shown::Sometimes},
    {"stack", Shown::Sometimes},
    {"tree", Shown::Sometimes},
    {"dance door", Shown::Sometimes},
    {"wm", Shown::Always},
};

// The closing report's lines ("zok: KEY ..."), in the order the road prints
// them on `make run`'s road; lines of the sections are named in the doc.
inline constexpr const char* ClosingLines[] = {
    "screens reached",
};

} // namespace frameline
} // namespace ZOK
