// demo_data: writes the demo level into a folder that the program then uses
// as its disc.
//   demo_data [--damage KIND | --each-damage] [--no-logos] [--replace]
//             [--players N] [--creatures N] [--revive | --solo | --pedestal] [--bouncer] [--ground] [--attackers]
//             [--objects] [--water] [--join] [--ending] [--hang] [--sequence [--no-skip]] [--rank] [--layers]
//             [--doors] [--platforms] [--stargate] [--cage] [--cagemap] [--cages] [--chest] [--rides] [--breakables]
//             [--fire] [--geysers] [--stacks] [--switches] [--trees] [--launchers] [--bestiary] [--stones]
//             OUT-DIR
// (--damage writes the level broken in that way, for the tests of the
// program on broken data; --each-damage writes it once per damage kind, each
// into OUT-DIR/KIND, so those tests start the tool once; --no-logos leaves out the console's screens: the
// logo pictures, the home-button menu's folder and the controllers' script,
// so the program goes to the level at once; --replace empties an OUT-DIR of
// an earlier run first, so nothing of it stays; --players and --creatures
// write a fuller level, for measuring the frame as the game fills
// (DemoCrowd in DemoDataWriter.h). `demo_data --help` lists the options and
// the damage kinds.)
//
// Exit status: 0 written, 1 a file could not be written, 2 an option refused
// or an OUT-DIR that is not empty without --replace.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/object/Pickable.h"
#include "engine/resources/AliasManager.h"
#include "game/demo/DemoLevel.h"
#include "tools/demo_data/DemoDataWriter.h"
#include "tools/demo_data/DemoReaderDamage.h"
#include "tools/demo_data/DemoSystemFiles.h"
#include "tools/demo_data/DemoWorldMap.h"
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

using namespace ZOK;

namespace {

struct Options {
    std::string damage; // empty: none
    bool eachDamage = false;
    bool systemFiles = true;
    bool replace = false;
    bool help = false;
    const char* outDir = nullptr;
    tools::DemoCrowd crowd;
    std::string badNumber; // the option whose count was refused, with the reason
};

// A count within [least, most] for the option, or the reason in badNumber.
void readCount(Options& o, const char* option, const char* text, u32 least, u32 most, u32& out) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    if (!*text || *end || text[0] == '-' || v < least || v > most) {
        o.badNumber = std::string(option) + " takes a number from " + std::to_string(least) + " to " +
                      std::to_string(most) + ", not \"" + text + "\"";
        return;
    }
    out = u32(v);
}

// The options, read by the parser and printed by --help.
struct OptionRow {
    const char* name;
    const char* value; // null for a switch
    const char* defaultText;
    const char* help;
    void (*apply)(Options& out, const char* value);
};

const OptionRow OptionTable[] = {
    {"--damage", "KIND", "none", "writes the level damaged that way (the kinds below)",
     [](Options& o, const char* v) { o.damage = v; }},
    {"--each-damage", nullptr, "off: one level",
     "writes the level once per damage kind, each into OUT-DIR/KIND (not with --damage)",
     [](Options& o, const char*) { o.eachDamage = true; }},
    {"--no-logos", nullptr, "off: they are written",
     "leaves out the logo pictures, the home-button menu's folder and the controllers' script",
     [](Options& o, const char*) { o.systemFiles = false; }},
    {"--players", "N", "1", "writes N player identities (1 to 4), the first one's copies past it",
     [](Options& o, const char* v) { readCount(o, "--players", v, 1, tools::DemoCrowd::MaxPlayers, o.crowd.players); }},
    {"--creatures", "N", "0",
     "adds N creatures (up to 1000), in rows of 10 on friezes of their own, each row under a lamp",
     [](Options& o, const char* v) {
         readCount(o, "--creatures", v, 0, tools::DemoCrowd::MaxCreatures, o.crowd.creatures);
     }},
    {"--revive", nullptr, "off: the hurt section without a pit",
     "adds a pit past the hurt section's thorns, and player 1 waiting past it, who revives the hero's soul",
     [](Options& o, const char*) { o.crowd.pit = tools::DemoCrowd::Pit::Revive; }},
    {"--solo", nullptr, "off: the hurt section without a pit",
     "adds the pit alone: the hero dies there and the level is restored at the checkpoint; he dies there again, "
     "and the second restore offers to skip the level (its element in the game's 2D world, over the paused level): "
     "A takes retry, and the level is restored at the checkpoint once more",
     [](Options& o, const char*) { o.crowd.pit = tools::DemoCrowd::Pit::Solo; }},
    {"--pedestal", nullptr, "off: player 1 plays only past the pit (--revive) or near the exit",
     "has player 1 stand at x 1 from the level's start holding his stick up, and the hero jump onto his head, stand "
     "there and jump off",
     [](Options& o, const char*) { o.crowd.pedestal = true; }},
    {"--hang", nullptr, "off: player 1 plays only past the pit (--revive) or near the exit",
     "has player 1 stand under the ledges' cliff's corner, hang from the hero hanging from it and climb past him "
     "onto the cliff; the road ends there",
     [](Options& o, const char*) { o.crowd.hang = true; }},
    {"--sequence", nullptr, "off: no cut scene",
     "adds the cut scene seq_intro past checkpoint_00: a launcher starts it as the hero walks by; it takes the "
     "players while the lever swings, shows a sign, a jingle and a banner, pans the camera to the ledge, swings "
     "the lantern and waits for it, pans back (skipped by A), and gives them back; the road ends there",
     [](Options& o, const char*) { o.crowd.sequence = true; }},
    {"--no-skip", nullptr, "off: the pad script presses A in the cut scene's skip span",
     "with --sequence, writes the pad script without the A that skips the cut scene's pan back: the whole pan plays",
     [](Options& o, const char*) { o.crowd.noSkip = true; }},
    {"--rank", nullptr, "off: no checkpoint with a presentation",
     "has player 1 join at the start and the hero walk past checkpoint_01 onto the ledge into checkpoint_rank (x 11), "
     "which ranks "
     "the two by their Glets, stands each on his podium at his rank's bone and plays the podiums from the last rank "
     "up, each score to the HUD, with seq_intro as its presentation; A at the continue prompt ends the level; the road "
     "ends there",
     [](Options& o, const char*) { o.crowd.rank = true; }},
    {"--layers", nullptr, "off: player 1 plays only past the pit (--revive) or near the exit",
     "has player 1 stand past the hero's start and the hero walk into a bouncer that throws it onto a platform on a "
     "farther layer, player 1 carried along, and into a second one there that throws both back onto the road",
     [](Options& o, const char*) { o.crowd.layers = true; }},
    {"--repeller", nullptr, "off: no repeller",
     "adds a box at the level's start that gives the hero the swarm repeller, which then floats beside it",
     [](Options& o, const char*) { o.crowd.repeller = true; }},
    {"--bouncer", nullptr, "off: no bouncer",
     "adds a pod bouncing off the ground by its AI at the level's end, before the exit",
     [](Options& o, const char*) { o.crowd.bouncer = true; }},
    {"--ground", nullptr, "off: no ground creatures",
     "puts the ground creatures and the creatures' ends on the level's end, its exit moved past them, with a road "
     "of its own there: a watcher on a perch turns to follow the hero and a bounce roamer beside it hops its step, a "
     "bubbler he punches bubbles and pops, his jump crushes grub_02 (a ground enemy), grub_01 sleeps until a trigger "
     "wakes it and punches him back, he jumps over it and grunt_fighter past a health reward detects him, strikes him "
     "once as the fight manager lets it and falls to his two punches, and a critter floats in a creek; the road ends "
     "there",
     [](Options& o, const char*) { o.crowd.ground = true; }},
    {"--attackers", nullptr, "off: no attackers",
     "adds the boxer, the puffball and the spitter past the creature target: the hero walks through the boxer's "
     "jab, punches the puffball, which explodes, beside the spitter's seeds; the road ends there",
     [](Options& o, const char*) { o.crowd.attackers = true; }},
    {"--cage", nullptr, "off: no cage",
     "adds a cage with two locks and three Brizzles past the creature target, their targets further along and the "
     "level's medal: the hero punches the left lock twice, then the right one, the cage smashes and frees the "
     "Brizzles, which jump out and land, the medal shows the rescue, and the Brizzle won flies as an icon to the "
     "Brizzle counter at the top right, which counts up; the exit, moved past the cage, ends the level, and on the "
     "world map the counter counts the Brizzle again and the announcer says the level it opens (demo_level_2), paged "
     "away with A; the road ends there",
     [](Options& o, const char*) { o.crowd.cage = true; }},
    {"--cagemap", nullptr, "off: no cage map",
     "the road of --cage with a second cage past the first, two groups of decor quads over the road and the cage "
     "map's ambiance between the cages: breaking the first cage tints the scene cold and fades the shown group out "
     "from the ambiance outwards, breaking the second tints it warm and fades the hidden group in; the road ends there",
     [](Options& o, const char*) {
         o.crowd.cage = true;
         o.crowd.cagemap = true;
     }},
    {"--cages", nullptr, "off: no cage stone with --cage",
     "the road of --cage, its cage given index 1, with a cage stone of that cage at the level's start: on the world "
     "map, once the unlock has opened the paths, A enters the level again, where the stone, reading the cage broken "
     "in the level's saved progress, shows its row of two actors; the road ends there",
     [](Options& o, const char*) {
         o.crowd.cage = true;
         o.crowd.cages = true;
     }},
    {"--objects", nullptr, "off: the road without them",
     "adds the level mechanisms the main road leaves out: before the exit a geyser that the hero sets off walking "
     "through its trigger (it warns, erupts and launches its three prize bubbles one by one, then stands empty), a "
     "teleport door pair that puts the hero at the exit door further on, and a bramble, which hurts the hero walking "
     "into it, past it a string frieze across a gap in the ground whose wave generator sends a bump wave, drawn on "
     "the string, under the hero from a trigger, with a weighted fader before it that the hero stands on (its bar "
     "sinking, and the wave's scale with it), and a dark cloud above "
     "the road that the left screen edge pushes along its trajectory, and behind the creature past the pad a dark "
     "arena door it guards, which a box before it strikes as the hero walks up (its reaction plays) and which opens "
     "at the creature's death, pausing the wind it blows back over its front; with a drum skin on the glide's "
     "landing that the hero's landing kicks up, a spiky ball on a pole that a trigger on the climb makes large, and a "
     "wave ball above the fader, switched on and off by two triggers, that grows dangerous above the hero and shrinks",
     [](Options& o, const char*) { o.crowd.objects = true; }},
    {"--water", nullptr, "off: the fluid water at the start",
     "puts a pool left of the start in place of the fluid water, then a pit with a swing and a dance spot; the hero "
     "swims, swings and dances there instead of walking the main road, and once the swing holds him player 1 joins on "
     "the floating platform and jumps to the rope over the pool, hanging and swinging from it",
     [](Options& o, const char*) { o.crowd.water = true; }},
    {"--ending", nullptr, "off: the exit ends the level",
     "makes the level's exit end the game: the closing movie plays (PLUS skips it past its first 4 s), then the "
     "credits level loads",
     [](Options& o, const char*) { o.crowd.ending = true; }},
    {"--join", nullptr, "off: the joining players have no heroes",
     "gives the players who join near the level's exit (pads 1 to 3) heroes, which spawn beside player 0's; in the "
     "second level three of them walk away from player 3, whom the camera limits push along behind them",
     [](Options& o, const char*) { o.crowd.join = true; }},
    {"--doors", nullptr, "off: no doors",
     "puts a page door a step right of the hero's start that flies him, behind the fade, to a second page high above, "
     "where he comes out of its door at its checkpoint, then through an animated page door that takes him a step on, "
     "then walks through a cave's hidden-area doors and a pair of "
     "scale doors (half his size and back) and two scale tunnels (shrinking him step by step, then growing him back), "
     "takes a skull coin whose band breaks as he walks on, and reaches the level's exit; on the world map he enters "
     "its room and leaves it",
     [](Options& o, const char*) { o.crowd.doors = true; }},
    {"--platforms", nullptr, "off: no seesaw, crate, state platform, chain or spiky platform",
     "puts a seesaw right of the hero's start, which he jumps onto and tilts walking across, and past it a crate he "
     "walks into and pushes along the ground; he jumps over it onto a ledge and punches a switch that opens a state "
     "platform, jumps "
     "onto it and walks on along a chain of platforms that appear as he lands on them, then onto a spiky platform "
     "that sinks under him and rises back once he has walked off it; the road ends there",
     [](Options& o, const char*) { o.crowd.platforms = true; }},
    {"--stargate", nullptr, "off: the hero walks from the stargate's lamps to the exit",
     "puts a star gate on the second level between the stargate's lamps: the players gather above it, fly by its "
     "nodes and a teleport node behind a fade, and land at the level's exit",
     [](Options& o, const char*) { o.crowd.stargate = true; }},
    {"--chest", nullptr, "off: no chest",
     "puts a fleeing chest a step right of the hero's start: it runs from him along its graph, thinks at its think "
     "node, takes the hiding spot he does not hold, and is punched there; it breaks, its relic rises and he walks "
     "through it, and the bonus skull shows; the road ends there",
     [](Options& o, const char*) { o.crowd.chest = true; }},
    {"--rides", nullptr, "off: no Drowzo",
     "puts a sleepy bubble Drowzo right of the hero's start: he jumps onto it, his weight squashes it and it bounces "
     "him off to the ground beside it, and the bubble it makes grows and floats away; then the Nautilus shell, the "
     "lift he punches up and its monster that breaks it, and the scale tunnel that shrinks him beside a bubble "
     "spawner, whose bubble he rides; the road ends there",
     [](Options& o, const char*) { o.crowd.rides = true; }},
    {"--breakables", nullptr, "off: no crate",
     "puts a two-stage crate and a dispenser of three goods in front of the hero's start, which his three punches "
     "break and empty, a cage right of them that he jumps onto and on again twice, cracking and breaking it, and a "
     "cage stone at the start; the road ends there",
     [](Options& o, const char*) { o.crowd.breakables = true; }},
    {"--fire", nullptr, "off: no fire",
     "puts a fire patch over the road a step right of the hero's start: he walks through a box that lights it and "
     "waits under it while its front runs along its curve and its sub-patches loop, then walks on through a second "
     "box that puts it out, and its tail runs after the front until the fire is off; past it, a box unrolls a music "
     "staff over the road whose two snapped notes open as it reaches them, and a second box rolls it up; past the "
     "staff a lightning generator hangs from a wall over the ledge, aimed at the lightning it spawns, whose bolt "
     "strikes down across the road onto the ledge over and over: the hero waits while it strikes, walks under it "
     "while it is closed and waits past it, then steps back under it and is struck; the road ends there",
     [](Options& o, const char*) { o.crowd.fire = true; }},
    {"--geysers", nullptr, "off: no geyser column",
     "puts a geyser column right of the hero's start, closed until he walks into its box: he jumps onto the platform "
     "at its top as it rises, rides it up above a ledge and steps off onto it, and walks on under a waterfall that "
     "opens as he comes and closes behind him; the road ends there",
     [](Options& o, const char*) { o.crowd.geysers = true; }},
    {"--stacks", nullptr, "off: no breakable stack",
     "puts a breakable stack in front of the hero's start, a block on the ground and a smaller one on top of it; "
     "his punch from the side destroys the lower one and the upper one falls a cell and lands; the road ends there",
     [](Options& o, const char*) { o.crowd.stacks = true; }},
    {"--switches", nullptr, "off: no push button",
     "puts a pressure plate right of the hero's start, linked to a spawner that throws three creatures past it, a "
     "force field they hold locked and a gate a conditional trigger opens once they are dead: the hero jumps onto "
     "the plate, punches the creatures and walks through; the road ends there",
     [](Options& o, const char*) { o.crowd.switches = true; }},
    {"--launchers", nullptr, "off: no spiky shells, bullet launcher or Brizzle spawner",
     "puts a row of spiky shells on the ground left of the hero's start and a creature high above it: the shells "
     "rest, wake as it falls near, thrust and punch it until it dies while the hero stands; then he walks right "
     "through two switches that start and stop a bullet launcher's timer, and into a Brizzle spawner's box that "
     "releases five Brizzles from him to their target; the road ends there",
     [](Options& o, const char*) { o.crowd.launchers = true; }},
    {"--bestiary", nullptr, "off: a new game opens the demo level",
     "makes a new game open demo_bestiary, a level of its own, in place of the demo level: the hero walks from its "
     "checkpoint past one section per enemy family to its exit; first the ground walkers: a roamer on its L-shaped "
     "ledge over his way jumps up its step, drops into its hole, turns at the waypoint on the hole's floor and at the "
     "hole's side; then the Murkeled walker on its ledge sweeps the hero once from above and turns; then the Skorbos "
     "and the robot; then the Murkels: one in its hole in the ground and one thrown down from a ledge; then the Vorrix"
     " and the utensil trap fixed in the level; then the Grumbels, one roaming with its top protected, one static and "
     "a hat that floats; then the coward flees him along its ledge, jumps its step and stops at its high wall; then a "
     "hot-sauce patch that burns while the hero stands on it, an umbrella platform that closes under his weight, and a"
     " dark bird that perches on a music score while it is open; then a pool where a blow fish inflates at him, a "
     "sword fish dashes, a spider loops, an angler fish carries its light and a released fish rises to its anchor, a "
     "blowing bird and a launched corn; then"
     " a fruit trap that springs under him and a stone man whose boulders he punches back; then the Pokkas: one that "
     "bristles, hits the hero and is squashed by his crush, hands that open their gate, and a platform enemy and a "
     "Pokka riding their tweens; then two loose fruits: one he punches into a sticky wall, where it sticks, "
     "and one he rides as it bounces; the road ends there",
     [](Options& o, const char*) { o.crowd.bestiary = true; }},
    {"--trees", nullptr, "off: the hero jumps onto the second level's perch",
     "puts a platform tree on the second level past the dance, whose three planks grow out along their curves to "
     "their places, a stair up to the perch, once the hero walks through its trigger; he jumps up them onto the "
     "perch, through a second trigger that opens a vine closed until then, which grows on from the perch's far end; "
     "he walks across it until a third trigger closes it under him, falls, and goes on to the level's exit",
     [](Options& o, const char*) { o.crowd.trees = true; }},
    {"--stones", nullptr, "off: the hero dances on the second level's dance spot",
     "puts a dance door on the second level past the pit, its eye watching a dance stone in the dance spot's place: "
     "the hero steps onto the stone, the door counts down its warm-up and he dances, the stick up and down in time "
     "with the music, until the door opens; before the exit, two activation stones under their trigger, which the "
     "hero and player 1 stand on until their beams are full and the trigger opens the gate to the exit",
     [](Options& o, const char*) { o.crowd.stones = true; }},
    {"--replace", nullptr, "off: a folder that is not empty is refused",
     "empties OUT-DIR of an earlier run first (only a folder that holds nothing but what demo_data writes)",
     [](Options& o, const char*) { o.replace = true; }},
    {"--help", nullptr, "", "prints this and exits (also -h)", [](Options& o, const char*) { o.help = true; }},
};

void printHelp() {
    std::printf("usage: demo_data [option]... OUT-DIR\nWrites the demo level into OUT-DIR, the program's disc.\n\n");
    for (const OptionRow& row : OptionTable) {
        const std::string head = std::string(row.name) + (row.value ? std::string(" ") + row.value : std::string());
        if (*row.defaultText)
            std::printf("  %-15s %s (default %s)\n", head.c_str(), row.help, row.defaultText);
        else
            std::printf("  %-15s %s\n", head.c_str(), row.help);
    }
    std::printf("\nDamage kinds (--damage):\n");
    unsigned count = 0;
    const tools::DemoDamageName* names = tools::demoDamageNames(count);
    for (unsigned i = 0; i < count; ++i)
        std::printf("  %-22s %s\n", names[i].name, names[i].help);
}

// False, with the reason, for an option refused.
// An option that changes the road, and whether it is on.
struct RoadOption {
    const char* name;
    bool on;
};

// False, with the refusal in error, when the option is on beside one of the
// others: "--X plays its own road: not with A, B or C".
template <class Others>
bool ownRoad(const RoadOption& option, const Others& others, std::string& error) {
    if (!option.on)
        return true;
    bool clash = false;
    std::string names;
    size_t i = 0;
    for (const RoadOption& other : others) {
        clash = clash || other.on;
        names += i == 0 ? "" : (i + 1 == others.size() ? " or " : ", ");
        names += other.name;
        ++i;
    }
    if (!clash)
        return true;
    error = std::string(option.name) + " plays its own road: not with " + names;
    return false;
}
bool ownRoad(const RoadOption& option, std::initializer_list<RoadOption> others, std::string& error) {
    return ownRoad<std::initializer_list<RoadOption>>(option, others, error);
}

bool parse(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] == std::string("-h") ? "--help" : argv[i];
        const OptionRow* row = nullptr;
        for (const OptionRow& r : OptionTable)
            if (arg == r.name)
                row = &r;
        if (row) {
            if (row->value && i + 1 >= argc) {
                error = arg + " needs a " + row->value;
                return false;
            }
            row->apply(out, row->value ? argv[++i] : nullptr);
            if (!out.badNumber.empty()) {
                error = out.badNumber;
                return false;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (out.outDir) {
            error = "one OUT-DIR only, not also \"" + arg + "\"";
            return false;
        } else {
            out.outDir = argv[i];
        }
    }
    if (!out.help && !out.outDir) {
        error = "no OUT-DIR";
        return false;
    }
    if (out.eachDamage &&
        (out.crowd.players != 1 || out.crowd.creatures || out.crowd.pit != tools::DemoCrowd::Pit::None)) {
        error = "--each-damage writes the level as it is: not with --players, --creatures, --revive or --solo";
        return false;
    }
    if (out.eachDamage && out.crowd.pedestal) {
        error = "--each-damage writes the level as it is: not with --pedestal";
        return false;
    }
    if (out.eachDamage && !out.damage.empty()) {
        error = "--each-damage writes every kind: not with --damage " + out.damage;
        return false;
    }
    // Each option that plays a road of its own refuses the options that
    // change the road it replaces.
    const tools::DemoCrowd& c = out.crowd;
    if (c.noSkip && !c.sequence) {
        error = "--no-skip goes with --sequence";
        return false;
    }
    const RoadOption revive{"--revive", c.pit == tools::DemoCrowd::Pit::Revive};
    const RoadOption solo{"--solo", c.pit == tools::DemoCrowd::Pit::Solo};
    const RoadOption pedestal{"--pedestal", c.pedestal}, water{"--water", c.water};
    const RoadOption attackers{"--attackers", c.attackers}, hang{"--hang", c.hang};
    const RoadOption sequence{"--sequence", c.sequence}, layers{"--layers", c.layers};
    const RoadOption ending{"--ending", c.ending}, join{"--join", c.join};
    const RoadOption doors{"--doors", c.doors}, ground{"--ground", c.ground}, stargate{"--stargate", c.stargate};
    const bool ok =
        ownRoad(pedestal, {revive, solo}, error) && ownRoad(hang, {pedestal, water, attackers, revive, solo}, error) &&
        ownRoad(sequence, {pedestal, water, attackers, hang, revive, solo}, error) &&
        ownRoad({"--rank", c.rank},
                {pedestal,
                 water,
                 attackers,
                 hang,
                 sequence,
                 layers,
                 {"--ground", c.ground},
                 {"--cage", c.cage},
                 {"--doors", c.doors},
                 {"--platforms", c.platforms},
                 revive,
                 solo},
                error) &&
        ownRoad(layers, {pedestal, hang, water, attackers, sequence, revive, solo}, error) &&
        ownRoad({"--ground", c.ground}, {pedestal, water, attackers, hang, join, ending, revive, solo}, error) &&
        ownRoad({"--cagemap", c.cagemap},
                {pedestal, water, attackers, hang, sequence, layers, ending, revive, solo, {"--ground", c.ground}},
                error) &&
        ownRoad({"--cage", c.cage},
                {pedestal, water, attackers, hang, sequence, layers, ending, revive, solo, {"--ground", c.ground}},
                error) &&
        ownRoad({"--cages", c.cages}, {{"--cagemap", c.cagemap}}, error) &&
        ownRoad({"--doors", c.doors},
                {pedestal, water, attackers, hang, sequence, layers, {"--cage", c.cage}, ending, revive, solo},
                error) &&
        ownRoad({"--platforms", c.platforms},
                {pedestal,
                 water,
                 attackers,
                 hang,
                 sequence,
                 layers,
                 {"--doors", c.doors},
                 {"--cage", c.cage},
                 ending,
                 revive,
                 solo},
                error) &&
        ownRoad({"--chest", c.chest},
                {pedestal,
                 water,
                 attackers,
                 hang,
                 sequence,
                 layers,
                 doors,
                 ground,
                 stargate,
                 {"--cage", c.cage},
                 {"--platforms", c.platforms},
                 {"--rank", c.rank},
                 ending,
                 revive,
                 solo},
                error);
    if (!ok)
        return false;
    // The roads added one after another, each refusing the shared ones and
    // every road of this list before it (the chest's, first, refuses the
    // shared ones only, as above).
    const RoadOption series[] = {{"--chest", c.chest},       {"--rides", c.rides},     {"--breakables", c.breakables},
                                 {"--fire", c.fire},         {"--geysers", c.geysers}, {"--stacks", c.stacks},
                                 {"--switches", c.switches}, {"--trees", c.trees},     {"--launchers", c.launchers},
                                 {"--bestiary", c.bestiary}, {"--stones", c.stones}};
    for (size_t k = 1; k < sizeof(series) / sizeof(series[0]); ++k) {
        std::vector<RoadOption> others = {pedestal,
                                          water,
                                          attackers,
                                          hang,
                                          sequence,
                                          layers,
                                          doors,
                                          ground,
                                          stargate,
                                          {"--cage", c.cage},
                                          {"--platforms", c.platforms}};
        others.insert(others.end(), series, series + k);
        others.insert(others.end(), {{"--rank", c.rank}, ending, join, revive, solo});
        if (!ownRoad(series[k], others, error))
            return false;
    }
    return true;
}

// The names demo_data writes at the top of its folder.
std::set<std::string> writtenNames() {
    std::set<std::string> names = {std::string(demo::StartupBundle) + "_WII.ipk",
                                   std::string(demo::LevelBundle) + "_WII.ipk",
                                   std::string(tools::DemoSecondLevelTag) + "_WII.ipk",
                                   std::string(demobestiary::BundleName) + "_WII.ipk",
                                   "secure_fat.gf",
                                   AliasManager::DefaultFile,
                                   "localisation",
                                   tools::DemoPadScriptName};
    for (const char* folder : tools::DemoSystemFolders)
        names.insert(folder);
    return names;
}

// An OUT-DIR that holds something is refused, or with --replace emptied
// when it holds only what demo_data writes; false with the reason.
bool prepareOutDir(const std::string& dir, bool replace, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(dir, ec))
        return true;
    if (!fs::is_directory(dir, ec)) {
        error = dir + " is not a folder";
        return false;
    }
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    if (ec) {
        error = "cannot list " + dir + " (" + ec.message() + ")";
        return false;
    }
    if (entries.empty())
        return true;
    if (!replace) {
        error = dir + " is not empty (an earlier run's files would stay); give --replace to empty it first";
        return false;
    }
    const std::set<std::string> ours = writtenNames();
    for (const fs::path& entry : entries)
        if (!ours.count(entry.filename().string())) {
            error = dir + " holds " + entry.filename().string() + ", which demo_data does not write; not replaced";
            return false;
        }
    for (const fs::path& entry : entries) {
        fs::remove_all(entry, ec);
        if (ec) {
            error = "cannot remove " + entry.string() + " (" + ec.message() + ")";
            return false;
        }
    }
    return true;
}

// --each-damage: the level once per damage kind, into OUT-DIR/KIND; 0 when
// every one was written, 1 otherwise.
int writeEachDamage(const std::string& outDir, bool systemFiles) {
    unsigned count = 0;
    const tools::DemoDamageName* names = tools::demoDamageNames(count);
    for (unsigned i = 0; i < count; ++i) {
        const std::string dir = outDir + "/" + names[i].name;
        tools::DemoDataSummary summary;
        const bool console = systemFiles || tools::damagesConsoleFile(names[i].damage);
        if (!tools::writeDemoData(dir, summary, names[i].damage) ||
            (console ? (!tools::writeDemoSystemFiles(dir) ||
                        !tools::damageReaderDiscFiles(dir, names[i].damage, systemFiles))
                     : !tools::writeDemoSaveBannerPicture(dir)))
            return 1;
    }
    std::printf("demo_data: wrote the level damaged %u ways, one folder each in %s\n", count, outDir.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    std::string error;
    tools::DemoDamage damage = tools::DemoDamage::None;
    if (parse(argc, argv, options, error) && !options.damage.empty() &&
        !tools::demoDamageFromName(options.damage, damage))
        error = "unknown damage kind \"" + options.damage + "\" (demo_data --help lists them)";
    if (!error.empty()) {
        std::fprintf(stderr,
                     "demo_data: %s\nusage: demo_data [--damage KIND | --each-damage] [--no-logos] [--replace] "
                     "[--players N] [--revive | --solo | --pedestal] [--repeller] [--join] "
                     "[--creatures N] OUT-DIR "
                     "(demo_data --help lists the options)\n",
                     error.c_str());
        return 2;
    }
    if (options.help) {
        printHelp();
        return 0;
    }
    if (!prepareOutDir(options.outDir, options.replace, error)) {
        std::fprintf(stderr, "demo_data: %s\n", error.c_str());
        return 2;
    }
    const char* outDir = options.outDir;
    // Actors and friezes take handles and object ids.
    int result = 1;
    if (options.eachDamage) {
        IdServer ids;
        ObjectIdServer objectIds;
        result = writeEachDamage(outDir, options.systemFiles);
        Pickable::registerAllModifiedInWorldCells();
        return result;
    }
    {
        IdServer ids;
        ObjectIdServer objectIds;
        tools::DemoDataSummary summary;
        const bool console = options.systemFiles || tools::damagesConsoleFile(damage);
        if (tools::writeDemoData(outDir, summary, damage, options.crowd) &&
            (console ? (tools::writeDemoSystemFiles(outDir, options.crowd) &&
                        tools::damageReaderDiscFiles(outDir, damage, options.systemFiles))
                     : tools::writeDemoSaveBannerPicture(outDir))) {
            std::printf("demo_data: %u actors and %u friezes in the scene, %u templates, %u textures\n", summary.actors,
                        summary.friezes, summary.templates, summary.textures);
            for (const std::string& line : summary.placed)
                std::printf("demo_data:   %s\n", line.c_str());
            if (options.systemFiles)
                std::printf("demo_data:   the logo pictures, the home-button menu's folder, the save banner's "
                            "pictures and %s\n",
                            tools::DemoPadScriptName);
            std::printf("demo_data: wrote %s\n", outDir);
            result = 0;
        }
        Pickable::registerAllModifiedInWorldCells();
    }
    return result;
}
