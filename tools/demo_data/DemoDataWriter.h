#pragma once
// Writes the demo level (game/demo/DemoLevel.h) into a folder that then
// stands for the disc: the actor templates made of the demo components, a
// cooked scene of 22 actors and 3 friezes, the friezes' configurations, the
// textures of the sprites, the screen effects and the friezes, the title's
// font and its page texture, the bundles that hold them, the global file
// table, the game configuration and the alias file that names it. Every
// cooked file is written by the write pass of its own class.
#include <set>
#include <string>
#include <vector>

#include "core/types.h"

namespace ZOK {
namespace tools {

struct DemoDataSummary {
    unsigned actors = 0;
    unsigned friezes = 0;
    unsigned templates = 0;
    unsigned textures = 0;
    // "<bundle file>: <cooked name>" for every file placed.
    std::vector<std::string> placed;
};

// Damage done to the written level, for the tests of the program on broken
// data; what each kind does is its line in demoDamageNames.
enum class DemoDamage {
    None,
    SceneUnknownClass,
    TextureCut,
    LevelBundleCut,
    LevelBundleFlipped,
    LevelBundleMissing,
    LevelBundleFolder,
    StartupBundleCut,
    StartupBundleEmpty,
    StartupBundleFolder,
    FileTableDamaged,
    FileTableMissing,
    // The start-up files.
    AliasDamaged,
    AliasMissing,
    GameConfigDamaged,
    GameConfigMissing,
    LocalisationDamaged,
    LocalisationMissing,
    TemplateZero,
    // Files the disc holds but cannot hand out.
    LevelBundleCutAfterScene,
    LevelBundleCutInScene,
    TextureTooLarge,
    LevelBundleFifo,
    // One reader's file each (tools/demo_data/DemoReaderDamage.h): the kinds
    // from here on.
    ReaderKindsFirst
};

// The damage kinds by their names on the tool's command line, each with its
// line of help.
struct DemoDamageName {
    const char* name; // "scene-unknown-class", "texture-cut", ...
    DemoDamage damage;
    const char* help;
};
const DemoDamageName* demoDamageNames(unsigned& count);

// The damage named on the tool's command line; false for an unknown name.
bool demoDamageFromName(const std::string& name, DemoDamage& damage);

// A fuller level, for measuring the frame as the game fills (the level
// benchmark writes it at three sizes): more players, and creatures in rows
// of CrowdRowCreatures, each row walking on a frieze of its own under a
// lamp (its sparks and its hum), each creature a walker without the
// camera's attention playing its step sound. The default adds nothing: the
// demo level as it is, byte for byte. Rows fill two columns of 20 units
// around the level's start, a level of 4 units apart below the ground and
// above the bridge in turn; the first 200 creatures lie in the cells the
// start's camera enables.
struct DemoCrowd {
    static constexpr u32 MaxPlayers = 4; // the game's player slots
    static constexpr u32 MaxCreatures = 1000;
    static constexpr u32 CrowdRowCreatures = 10;
    u32 players = 1;   // the game configuration's player identities, 1 to MaxPlayers
    u32 creatures = 0; // 0 to MaxCreatures
    // The hurt section's pit (demo_data --revive, --solo): its far ground
    // past a gap at x 35 to 37 whose death region kills the hero falling in;
    // with Revive a second player waits past it (demo::PartnerStartX) and
    // revives the hero's soul, with Solo the hero dies alone there.
    enum class Pit { None, Revive, Solo };
    Pit pit = Pit::None;
    // The swarm repeller power-up given at the level's start (demo_data
    // --repeller): a box there gives player 0 its two units.
    bool repeller = false;
    // The bouncer (demo_data --bouncer): a pod at the level end (x 75) that
    // its AI's bounce action pushes back up off the ground at each landing.
    bool bouncer = false;
    // The ground creatures (demo_data --ground): two grubs, a critter by a
    // creek, a watcher, a bubbler and a bounce roamer on the level end's
    // ground, run on past them to the moved exit; the pad script plays that
    // section in place of the level's end and all that follows.
    bool ground = false;
    // The creatures that strike (demo_data --attackers): the boxer, the
    // puffball and the spitter past the creature target, and the hero's
    // road through them in place of the hurt section's and what follows.
    bool attackers = false;
    // The rescue (demo_data --cage): a cage past the creature target with
    // three Brizzles, their three targets further along and the level's
    // medal; the hero's road breaks the cage's two locks in place of the
    // hurt section's and what follows.
    bool cage = false;
    // The cage map's ambiance (demo_data --cagemap, with the rescue's road):
    // a second cage past the first, two decor groups and the ambiance actor
    // that colours the scene as the cages open (DemoCageMap.h).
    bool cagemap = false;
    // The rescue's return (demo_data --cages, with the rescue's road): a
    // cage stone of the rescue's cage (given index 1) at the level's start, and a road that
    // goes back into the level from the world map once the rescue's level
    // end has saved the cage broken.
    bool cages = false;
    // The level mechanisms the main road leaves out (demo_data --objects):
    // the bramble before the exit, which hurts the hero walking into it.
    bool objects = false;
    // The water and swing section (demo_data --water): left of the start, in
    // place of the fluid water, a pool the hero dives through (the dive
    // power-up's box on the way), the bank, a pit with a swing above it and
    // a dance spot past it; the pad script plays that road after the pause.
    bool water = false;
    // Heroes for the players who join by their pads near the level's exit
    // (demo_data --join): every player slot gets an identity, named
    // "joiner_2" to "joiner_4" past the first; each joining hero spawns
    // beside player 0's.
    bool join = false;
    // The pedestal section (demo_data --pedestal): player 1 stands at
    // demo::PedestalSpotX from the level's start, his stick held up, and
    // player 0's hero jumps onto his head, stands there and jumps off.
    bool pedestal = false;
    // The end of the game (demo_data --ending): the level's exit starts the
    // game manager's ending in place of the end of the level; the closing
    // movie ("movies/cine_fin", 8 s) plays, the pad script skips it with
    // PLUS past its first 4 s, and the credits level ("credits") loads.
    bool ending = false;
    // The co-op hang climb (demo_data --hang): player 1 stands under the
    // ledges' cliff's near corner (demo::HangSpotX); once player 0's hero
    // hangs from it, player 1 jumps, hangs from his hand and climbs past him
    // onto the cliff. The pad script plays that in place of the ledges and
    // lianas and what follows them.
    bool hang = false;
    // The cut scene (demo_data --sequence): past checkpoint_00 a sequence
    // launcher starts "seq_intro", which takes the players for two seconds
    // and plays the lever's pose; the pad script ends a little after it.
    bool sequence = false;
    // With the cut scene: the pad script leaves out the A that skips its pan
    // back (demo_data --no-skip).
    bool noSkip = false;
    // The checkpoint with a presentation (demo_data --rank): player 1 joins
    // at the start, the hero walks past checkpoint_01 into
    // "checkpoint_rank" (x 11), which ranks the two by their Glets, plays
    // seq_intro as its presentation and its ceremony: each player frozen on
    // his podium at his rank's bone (tools/demo_data/sections/rank/DemoPodiums.h), the
    // podiums played from the last rank up; the road ends there.
    bool rank = false;
    // The throws onto another layer (demo_data --layers): player 1 stands
    // past the hero's start (demo::LayersSpotX); the hero walks into a
    // bouncer that throws it onto a platform on a farther layer (a sub-scene
    // at another depth), player 1 carried along, and into a second bouncer
    // there that throws it back onto the road. The pad script plays that in
    // place of the road after the pause.
    bool layers = false;
    // The page door's road (demo_data --doors): a page door right of the
    // hero's start (tools/demo_data/sections/doors/DemoDoorData.h) that flies him, behind
    // the fade, to a second page high above, where he comes out of the
    // destination door and walks to its checkpoint; on that page the cave's
    // hidden-area doors, the shrink's box and two scale doors (half his
    // size, then back). The pad script plays that in place of the road
    // after the pause.
    bool doors = false;
    // The star gate (demo_data --stargate): on the second level, between
    // the stargate's lamps, a gate the walking hero enters; the players
    // gather above it, fly by its nodes, a teleport node behind a fade and
    // the node linked to it, and land at the level's exit.
    bool stargate = false;
    // The platforms' road (demo_data --platforms): at the first level's
    // start a seesaw the hero jumps onto and walks across, then a crate he
    // pushes along the ground, a switch that opens a state platform he
    // stands on, and a chain of platforms appearing as he lands on them
    // (game/demo/DemoPlatforms.h). The pad script plays that in place of
    // the road after the pause.
    bool platforms = false;
    // The fleeing chest (demo_data --chest): right of the hero's start, a
    // chest that runs from him along its graph, thinks at its think node,
    // takes the hiding spot he does not hold, and is punched there; it
    // breaks, its relic rises and he takes it, and the bonus skull shows.
    // The pad script plays that in place of the road after the pause.
    bool chest = false;
    // The rides' road (demo_data --rides): right of the hero's start, a
    // sleepy bubble Drowzo he jumps onto; his weight squashes it, it bounces
    // him off to the ground beside it and lets a bubble grow and float away
    // (tools/demo_data/sections/rides/DemoRides.h). The pad script plays that in place of
    // the road after the pause.
    bool rides = false;
    bool breakables = false; // the breakables' road: crate, dispenser, cage and cage stone
    // The fire's road (tools/demo_data/sections/fire/DemoFire.h): a fire patch over the
    // start lit and put out by two boxes the hero walks through.
    bool fire = false;
    // The geysers' road (demo_data --geysers): right of the hero's start a
    // geyser column he opens by walking into its box and rides up on its
    // platform to a ledge, and a waterfall on the ledge that opens as he
    // comes and closes behind him (tools/demo_data/sections/geysers/DemoGeysers.h).
    bool geysers = false;
    bool stacks = false; // the breakable stack's road: two blocks, the lower punched away
    // The switches' road (demo_data --switches): a pressure plate, the
    // spawner it starts, the force field its creatures lock and the gate a
    // conditional trigger opens once they are dead (tools/demo_data/
    // DemoSwitches.h), in place of the road after the pause.
    bool switches = false;
    // The hazards' road (demo_data --launchers): a row of spiky shells on
    // the ground left of the start with a creature over it, a bullet
    // launcher two switches start and stop, and a Brizzle spawner at the
    // road's end (tools/demo_data/sections/launchers/DemoLaunchers.h), in place of the road
    // after the pause.
    bool launchers = false;
    // The trees' road (demo_data --trees): on the second level past the
    // dance, a platform tree whose planks a trigger grows out into a stair
    // up to the perch, and a Bezier vine another trigger opens past it
    // (tools/demo_data/sections/trees/DemoTrees.h), in place of the perch's box. The pad
    // script takes the hero up the stair and across the vine there.
    bool trees = false;
    // The bestiary (demo_data --bestiary): a new game opens demo_bestiary,
    // a level of its own, in place of the demo level: the hero walks from
    // its checkpoint past one section per enemy family to its exit
    // (tools/demo_data/sections/bestiary/DemoBestiary.h).
    bool bestiary = false;
    // The abyss (demo_data --abyss): a new game opens demo_abyss, a dark
    // water level of its own, in place of the demo level: the hero goes
    // from its checkpoint through each of its rows to its exit
    // (tools/demo_data/sections/abyss/DemoAbyss.h).
    bool abyss = false;
    // The abyss's dark swarm at that multiple of its particles (the level
    // benchmark's denser case); 1 for the program's disc.
    u32 abyssDensity = 1;
    // The stones' road (demo_data --stones): on the second level, a dance
    // door with its eye and a dance stone in place of the dance spot, and
    // two activation stones under their trigger before the exit, whose
    // gate it opens (tools/demo_data/sections/stones/DemoStones.h). The pad script dances
    // on the stone and takes the hero onto the second activation stone,
    // player 1 onto the first.
    bool stones = false;
    // The boss of the boss level (demo_data --boss NAME): a new game opens
    // demo_bosses at that boss's arena
    // (tools/demo_data/sections/bosses/DemoBosses.h); empty without it.
    std::string boss;
    // The options of the sections whose table row (DemoSections.cpp) names
    // no flag of their own: only their rows read them.
    std::set<std::string> sections;
    bool has(const std::string& option) const { return sections.count(option) != 0; }
};

// Needs the id servers of the caller (the tool's main makes them). False, with a message on stderr, when a file cannot
// be written.
bool writeDemoData(const std::string& outDir, DemoDataSummary& summary, DemoDamage damage = DemoDamage::None,
                   const DemoCrowd& crowd = DemoCrowd());

} // namespace tools
} // namespace ZOK
