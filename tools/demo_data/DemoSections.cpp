// The demo's sections: their table (DemoSections.h), one row a section, in
// the order of demo_data's help.
#include "tools/demo_data/DemoSections.h"

#include "tools/demo_data/DemoAIData.h"
#include "tools/demo_data/DemoDataWriter.h"
#include "tools/demo_data/DemoDataWriterInternal.h"
#include "tools/demo_data/DemoDisplays.h"
#include "tools/demo_data/sections/bosses/DemoBosses.h"
#include "tools/demo_data/sections/breakables/DemoBreakables.h"
#include "tools/demo_data/sections/chest/DemoChest.h"
#include "tools/demo_data/sections/doors/DemoDoorData.h"
#include "tools/demo_data/sections/doors/DemoFunnel.h"
#include "tools/demo_data/sections/fire/DemoFire.h"
#include "tools/demo_data/sections/friends/DemoFriends.h"
#include "tools/demo_data/sections/geysers/DemoGeysers.h"
#include "tools/demo_data/sections/launchers/DemoLaunchers.h"
#include "tools/demo_data/sections/layers/DemoLayersRoad.h"
#include "tools/demo_data/sections/platforms/DemoPlatformsData.h"
#include "tools/demo_data/sections/results/DemoResults.h"
#include "tools/demo_data/sections/rides/DemoRides.h"
#include "tools/demo_data/sections/shooter/DemoShooterSection.h"
#include "tools/demo_data/sections/stacks/DemoStacks.h"
#include "tools/demo_data/sections/stones/DemoStones.h"
#include "tools/demo_data/sections/switches/DemoSwitches.h"
#include "tools/demo_data/sections/trees/DemoTrees.h"
#include "tools/demo_data/sections/worldmap/DemoWorldMapSection.h"

namespace ZOK {
namespace tools {

namespace {

using demowriter::Item;

// Turns a section's own placing function, which knows just the Scene, into a function with the
// signature a SectionPart holds. Place is a template argument, not a stored value, so each
// instance is an ordinary function that carries no state and can stand in the constant table, as
// placeSection<demostacks::placeRoad> does for --stacks.
template <void (*Place)(Scene&)>
void placeSection(const SectionWriting& out) {
    // The level is dereferenced without a test, so a row may use this adapter just for a place at
    // which the caller of writeSections has filled in out.level, such as FirstLevelActors.
    Place(*out.level);
}

// Each file a template.
template <auto Files>
void sectionTemplates(const SectionWriting& out) {
    // Files is called once per write, and its result lives until the loop ends. The elements are
    // taken by non-const reference because their bytes are moved out below, so Files has to build
    // its list anew for each call: a shared list handed out by reference would have empty byte
    // vectors the second time.
    for (auto& file : Files()) {
        // Moving the bytes hands the vector's storage to the item instead of copying a whole
        // record. After this line file.bytes must not be read again in the loop, while file.path
        // has not been moved from.
        out.items->push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
        // Every entry counts here, whatever its path, so a list that also holds animation tracks
        // or other files must go through one of the two adapters below, or the summary's number of
        // templates comes out too high.
        ++out.summary->templates;
    }
}

// Templates and animation tracks ("/anim/" in their path).
template <auto Files>
void sectionTemplatesAndTracks(const SectionWriting& out) {
    // The adapter for sections whose list mixes both kinds, such as --platforms and --boss. Both
    // kinds are written the same way and in the order of the list; the kind decides nothing but
    // the count.
    for (auto& file : Files()) {
        // The kind is read from the path alone, not from the bytes. Both slashes are part of the
        // search text, so a folder called "anim" has to lie inside the path: "x/anim/y" is a
        // track, while "anim/y" or "x/animals/y" is taken for a template.
        const bool track = std::string(file.path).find("/anim/") != std::string::npos;
        // Tracks and templates alike go into the startup bundle, with the bytes moved out of the
        // list. The test above looked at the path alone, so it does not depend on the bytes still
        // being there.
        out.items->push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
        // Adds 0 for a track and 1 for anything else. A list of three templates and two tracks
        // thus appends five items and raises the count by 3.
        out.summary->templates += track ? 0 : 1;
    }
}

// Actor templates ("/actors/" in their path) and the files they use.
template <auto Files>
void sectionActorsAndFiles(const SectionWriting& out) {
    // The adapter for a section that brings files of several kinds; --chest uses it. It counts by
    // the opposite rule to sectionTemplatesAndTracks: there a file counts unless it is a track,
    // here it counts just when it is recognised as an actor template.
    for (auto& file : Files()) {
        // A path such as "x/actors/y" adds 1, and one such as "x/other/y" adds 0, though
        // sectionTemplatesAndTracks would count the second one too. A new kind of file in such a
        // list therefore leaves the number of templates right without a change here, as long as
        // its path has no "/actors/" folder.
        out.summary->templates += std::string(file.path).find("/actors/") != std::string::npos ? 1 : 0;
        // The item is appended whether or not the file was counted, so the files that the actor
        // templates use reach the same bundle as the templates themselves.
        out.items->push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
    }
}

// The page door's road: the door right of the start, the second page high
// above, and the scale funnel on it.
void placeDoors(const SectionWriting& out) {
    // The road puts down the doors and both pages; the funnel is a separate module that knows
    // nothing of them except the height passed to it on the next line.
    demodoors::placeRoad(*out.level);
    // The funnel gets the second page's ground height from demodoors instead of a number of its
    // own, so it follows when PageGroundY is changed and keeps standing on that page.
    demofunnel::placeFunnel(*out.level, demodoors::PageGroundY);
}

// The counterpart of placeDoors for the files: the --doors row names one function for each place,
// and this one joins the lists of the two modules whose actors placeDoors puts into the level. A
// module added to one of the two functions needs its line in the other as well.
void doorsTemplates(const SectionWriting& out) {
    // The adapter is called directly here, not through the table. It appends to out.items and adds
    // to the count, so two calls in a row add up and neither replaces what the other wrote.
    sectionTemplatesAndTracks<demodoors::roadFiles>(out);
    // The funnel's files follow the road's in out.items, and its tracks, if it has some, are left
    // out of the count by the same path test.
    sectionTemplatesAndTracks<demofunnel::files>(out);
}

// The rescue's return: a cage stone of the rescue's cage (index 1 with it)
// at the start.
void placeCageStone(const SectionWriting& out) {
    // Puts the stone into the level as an actor. Its template's bytes are not written here: they
    // come from the same row's other part, sectionTemplates<rescueStoneFiles>, at TemplatesLate.
    // The cage itself is not placed here either; the row gets it by switching on DemoCrowd::cage
    // through alsoSets.
    demobreakables::placeStone(*out.level);
    // Two templates are declared, the stone's and that of the friend actors it shows, since the
    // level has to name both as dependencies. Just paths are added, so this does not need the
    // templates' bytes to have been made yet.
    for (const char* t : {demobreakables::StoneTemplatePath, demobreakables::StoneFriendTemplatePath})
        out.level->getDependencyPaths().push_back(Path(t));
}

// A bare marker's template, at that path.
template <const char* const* TemplatePath>
void markerTemplate(const SectionWriting& out) {
    // Writes a template with an empty component list, which is enough for an actor that serves as
    // a named position. It updates while its cell is enabled, like the demo's other usual actors.
    // TemplatePath is a pointer to the path variable, hence the dereference; the bytes are a
    // temporary, so no std::move is needed.
    out.items->push_back(
        {*TemplatePath, demo::StartupBundle, demowriter::templateBytes(Pickable::UpdateType_CellEnabled, {}), true});
    // One instance writes exactly one file, so the count goes up by 1 with no look at the path.
    // With both --pedestal and --hang on, the two instances run at their own places and add 2 in
    // all.
    out.summary->templates += 1;
}
// A named variable is needed because a string literal, or a pointer to one, cannot be a template
// argument, while the address of a variable with static storage can. It has exactly the type
// markerTemplate asks for: &PedestalSpotTemplate is a const char* const*. The text itself stays
// defined once, in demo::PedestalSpotTemplatePath.
constexpr const char* PedestalSpotTemplate = demo::PedestalSpotTemplatePath;
// The same device for the hang spot. Each marker needs a variable of its own, because the
// variable's address is what tells one markerTemplate instance from another.
constexpr const char* HangSpotTemplate = demo::HangSpotTemplatePath;

// The pedestal section's spot, where player 1 stands.
void placePedestalSpot(const SectionWriting& out) {
    // The actor names its template by the same constant that PedestalSpotTemplate wraps, so the
    // path in the level and the path of the written file cannot drift apart. Its height is
    // HeroStartY, the constant for the hero's start, so the spot moves up or down along with that
    // start; just x is the spot's own.
    demowriter::placeActor(*out.level, demo::PedestalSpotName, demo::PedestalSpotTemplatePath,
                           Vec3d(demo::PedestalSpotX, demo::HeroStartY, 0.f), {});
}

// The co-op hang climb's spot, where player 1 stands.
void placeHangSpot(const SectionWriting& out) {
    // Built like the pedestal's spot, with its own name, template and x. The two have different
    // names and x constants, so both can be placed in one level when both options are given.
    demowriter::placeActor(*out.level, demo::HangSpotName, demo::HangSpotTemplatePath,
                           Vec3d(demo::HangSpotX, demo::HeroStartY, 0.f), {});
}

// The bouncer at the level's end, its template and the level's dependency
// on it.
void placeBouncerRow(const SectionWriting& out) { tools::placeBouncer(*out.level); }
// The bouncer is spread over three functions because its row writes at three different places: the
// actor after the frog, the level's dependency among the dependencies, and the template after the
// frog's template. The three share nothing but the template's path.
void bouncerTemplate(const SectionWriting& out) {
    // The bytes are built on the spot by tools::bouncerTemplateBytes and passed on as a temporary.
    // The item's path is the constant that bouncerDependency uses too, so the level depends on the
    // very file that is written here.
    out.items->push_back({demo::BouncerTemplatePath, demo::StartupBundle, tools::bouncerTemplateBytes(), true});
}
// Kept apart from placeBouncerRow so that the path is added at the point where the level's core
// gathers its dependencies, FirstLevelDependencies, and not at the moment the actor is placed.
void bouncerDependency(const SectionWriting& out) {
    // Appends without looking whether the path is in the list already, so this part has to run
    // once for each level written; a second run would list the template twice.
    out.level->getDependencyPaths().push_back(Path(demo::BouncerTemplatePath));
}

// The throws onto another layer: the two bounce triggers, the farther
// layer's sub-scene (kept until the level is written) and player 1's spot,
// and the level's dependencies on their templates.
void placeLayers(const SectionWriting& out) {
    *out.keep = demolayers::placeActors(*out.level, demowriter::BlockFriezeConfigPath);
}
// The third function --layers needs besides its actors and templates. It takes the list of paths
// from demolayers::dependencyPaths, not from demolayers::files, so whoever adds a template to that
// section has to see that both lists know it.
void layersDependencies(const SectionWriting& out) {
    // Each C string becomes a Path at the end of the level's list, in the order demolayers gives
    // them. Whatever the level's core or other sections have added before stays in front of them.
    for (const char* t : demolayers::dependencyPaths())
        out.level->getDependencyPaths().push_back(Path(t));
}

// The repeller's box at the start.
void placeRepellerGift(const SectionWriting& out) { demodisplays::placeRepellerGift(*out.level); }

// --boss NAME: the arena of that name.
bool takeBoss(DemoCrowd& crowd, const char* name, std::string& error) {
    // The name is tried before anything in crowd is touched, so a name that is refused leaves
    // crowd.boss as it was. It has to be chosen while the options are read: the row's later parts
    // call demobosses::files with no argument, so the name cannot be handed to them at that point.
    if (!demobosses::selectArena(name)) {
        // Starts from a std::string so that the pieces are joined as text and not as pointers. For
        // the name "foo" the message ends in: not "foo", after the list of names in brackets, so
        // that the user sees both what was typed and what is accepted.
        error = std::string("--boss takes the name of a boss (") + demobosses::arenaNames() + "), not \"" + name + "\"";
        // The caller learns of the refusal by this value and finds the text in error; nothing is
        // printed here.
        return false;
    }
    // Stores the name and nothing else. It does not switch the section on: --boss has no flag, so
    // that is a matter of crowd.sections, which setSectionOn fills and sectionOn reads.
    crowd.boss = name;
    // On success error is left untouched, so a caller has to go by the returned value and not by
    // whether error holds text.
    return true;
}

// Needed because sectionTemplates calls its Files argument with no arguments, while stoneFiles
// wants the index of a cage. This function fixes the index, which makes it usable as a template
// argument in the --cages row.
std::vector<demobreakables::File> rescueStoneFiles() {
    // The index is the one meant for the rescue's cage, so the stone's template refers to the cage
    // that --cage puts on the road. With another index the stone would look up a different cage's
    // progress and not show its row when this cage is broken.
    return demobreakables::stoneFiles(demobreakables::RescueCageIndex);
}

// The sections whose flag has no parts here are written where the level's
// core writes what they change (its ground, its exit, the hero's
// dependencies, the controllers' script).
const DemoSection Sections[] = {
    {.option = "--pedestal",
     .defaultText = "off: player 1 plays only past the pit (--revive) or near the exit",
     .help = "has player 1 stand at x 1 from the level's start holding his stick up, and the hero jump onto his head, "
             "stand "
             "there and jump off",
     .flag = &DemoCrowd::pedestal,
     .partner = true,
     .parts = {{SectionPlace::FirstLevelSpots, placePedestalSpot},
               {SectionPlace::TemplatesEarly, markerTemplate<&PedestalSpotTemplate>}}},
    {.option = "--hang",
     .defaultText = "off: player 1 plays only past the pit (--revive) or near the exit",
     .help =
         "has player 1 stand under the ledges' cliff's corner, hang from the hero hanging from it and climb past him "
         "onto the cliff; the road ends there",
     .flag = &DemoCrowd::hang,
     .partner = true,
     .parts = {{SectionPlace::FirstLevelSpots, placeHangSpot},
               {SectionPlace::TemplatesAfterTutorials, markerTemplate<&HangSpotTemplate>}}},
    {.option = "--sequence",
     .defaultText = "off: no cut scene",
     .help =
         "adds the cut scene seq_intro past checkpoint_00: a launcher starts it as the hero walks by; it takes the "
         "players while the lever swings, shows a sign, a jingle and a banner, pans the camera to the ledge, swings "
         "the lantern and waits for it, pans back (skipped by A), and gives them back; the road ends there",
     .flag = &DemoCrowd::sequence},
    {.option = "--no-skip",
     .defaultText = "off: the pad script presses A in the cut scene's skip span",
     .help = "with --sequence, writes the pad script without the A that skips the cut scene's pan back: the whole pan "
             "plays",
     .flag = &DemoCrowd::noSkip},
    {.option = "--rank",
     .defaultText = "off: no checkpoint with a presentation",
     .help = "has player 1 join at the start and the hero walk past checkpoint_01 onto the ledge into checkpoint_rank "
             "(x 11), "
             "which ranks "
             "the two by their Glets, stands each on his podium at his rank's bone and plays the podiums from the last "
             "rank "
             "up, each score to the HUD, with seq_intro as its presentation; A at the continue prompt ends the level; "
             "the road "
             "ends there",
     .flag = &DemoCrowd::rank,
     .partner = true},
    {.option = "--layers",
     .defaultText = "off: player 1 plays only past the pit (--revive) or near the exit",
     .help = "has player 1 stand past the hero's start and the hero walk into a bouncer that throws it onto a platform "
             "on a "
             "farther layer, player 1 carried along, and into a second one there that throws both back onto the road",
     .flag = &DemoCrowd::layers,
     .partner = true,
     .parts = {{SectionPlace::FirstLevelBeforeDisplays, placeLayers},
               {SectionPlace::FirstLevelDependenciesLate, layersDependencies},
               {SectionPlace::TemplatesAfterWall, sectionTemplates<demolayers::files>}}},
    {.option = "--repeller",
     .defaultText = "off: no repeller",
     .help = "adds a box at the level's start that gives the hero the swarm repeller, which then floats beside it",
     .flag = &DemoCrowd::repeller,
     .parts = {{SectionPlace::FirstLevelLast, placeRepellerGift}}},
    {.option = "--bouncer",
     .defaultText = "off: no bouncer",
     .help = "adds a pod bouncing off the ground by its AI at the level's end, before the exit",
     .flag = &DemoCrowd::bouncer,
     .parts = {{SectionPlace::FirstLevelAfterFrog, placeBouncerRow},
               {SectionPlace::FirstLevelDependencies, bouncerDependency},
               {SectionPlace::TemplatesAfterFrog, bouncerTemplate}}},
    {.option = "--ground",
     .defaultText = "off: no ground creatures",
     .help =
         "puts the ground creatures and the creatures' ends on the level's end, its exit moved past them, with a road "
         "of its own there: a watcher on a perch turns to follow the hero and a bounce roamer beside it hops its step, "
         "a "
         "bubbler he punches bubbles and pops, his jump crushes grub_02 (a ground enemy), grub_01 sleeps until a "
         "trigger "
         "wakes it and punches him back, he jumps over it and grunt_fighter past a health reward detects him, strikes "
         "him "
         "once as the fight manager lets it and falls to his two punches, and a critter floats in a creek; the road "
         "ends "
         "there",
     .flag = &DemoCrowd::ground},
    {.option = "--attackers",
     .defaultText = "off: no attackers",
     .help =
         "adds the boxer, the puffball and the spitter past the creature target: the hero walks through the boxer's "
         "jab, punches the puffball, which explodes, beside the spitter's seeds; the road ends there",
     .flag = &DemoCrowd::attackers},
    {.option = "--cage",
     .defaultText = "off: no cage",
     .help =
         "adds a cage with two locks and three Brizzles past the creature target, their targets further along and the "
         "level's medal: the hero punches the left lock twice, then the right one, the cage smashes and frees the "
         "Brizzles, which jump out and land, the medal shows the rescue, and the Brizzle won flies as an icon to the "
         "Brizzle counter at the top right, which counts up; the exit, moved past the cage, ends the level, and on the "
         "world map the counter counts the Brizzle again and the announcer says the level it opens (demo_level_2), "
         "paged "
         "away with A; the road ends there",
     .flag = &DemoCrowd::cage},
    {.option = "--cagemap",
     .defaultText = "off: no cage map",
     .help =
         "the road of --cage with a second cage past the first, two groups of decor quads over the road and the cage "
         "map's ambiance between the cages: breaking the first cage tints the scene cold and fades the shown group out "
         "from the ambiance outwards, breaking the second tints it warm and fades the hidden group in; the road ends "
         "there",
     .flag = &DemoCrowd::cagemap,
     .alsoSets = &DemoCrowd::cage},
    {.option = "--cages",
     .defaultText = "off: no cage stone with --cage",
     .help = "the road of --cage, its cage given index 1, with a cage stone of that cage at the level's start: on the "
             "world "
             "map, once the unlock has opened the paths, A enters the level again, where the stone, reading the cage "
             "broken "
             "in the level's saved progress, shows its row of two actors; the road ends there",
     .flag = &DemoCrowd::cages,
     .alsoSets = &DemoCrowd::cage,
     .parts = {{SectionPlace::FirstLevelActors, placeCageStone},
               {SectionPlace::TemplatesLate, sectionTemplates<rescueStoneFiles>}}},
    {.option = "--objects",
     .defaultText = "off: the road without them",
     .help =
         "adds the level mechanisms the main road leaves out: before the exit a geyser that the hero sets off walking "
         "through its trigger (it warns, erupts and launches its three prize bubbles one by one, then stands empty), a "
         "teleport door pair that puts the hero at the exit door further on, and a bramble, which hurts the hero "
         "walking "
         "into it, past it a string frieze across a gap in the ground whose wave generator sends a bump wave, drawn on "
         "the string, under the hero from a trigger, with a weighted fader before it that the hero stands on (its bar "
         "sinking, and the wave's scale with it), and a dark cloud above "
         "the road that the left screen edge pushes along its trajectory, and behind the creature past the pad a dark "
         "arena door it guards, which a box before it strikes as the hero walks up (its reaction plays) and which "
         "opens "
         "at the creature's death, pausing the wind it blows back over its front; with a drum skin on the glide's "
         "landing that the hero's landing kicks up, a spiky ball on a pole that a trigger on the climb makes large, "
         "and a "
         "wave ball above the fader, switched on and off by two triggers, that grows dangerous above the hero and "
         "shrinks",
     .flag = &DemoCrowd::objects},
    {.option = "--water",
     .defaultText = "off: the fluid water at the start",
     .help = "puts a pool left of the start in place of the fluid water, then a pit with a swing and a dance spot; the "
             "hero "
             "swims, swings and dances there instead of walking the main road, and once the swing holds him player 1 "
             "joins on "
             "the floating platform and jumps to the rope over the pool, hanging and swinging from it",
     .flag = &DemoCrowd::water,
     .partner = true},
    {.option = "--ending",
     .defaultText = "off: the exit ends the level",
     .help =
         "makes the level's exit end the game: the closing movie plays (PLUS skips it past its first 4 s), then the "
         "credits level loads",
     .flag = &DemoCrowd::ending},
    {.option = "--attract",
     .defaultText = "off: A on the press-start page before the attract movies start",
     .help = "leaves the pads idle on the main menu's press-start page: after 3 s attract movie 1 plays to its end, "
             "1 s later movie 0 starts and a stick push half a second in stops it; then A goes on as the default "
             "road, and PLUS let go 1.5 s into the new game's intro movie (on the disc with this option) skips it"},
    {.option = "--join",
     .defaultText = "off: the joining players have no heroes",
     .help =
         "gives the players who join near the level's exit (pads 1 to 3) heroes, which spawn beside player 0's; three "
         "walk on to the exit, moved further on, and the camera loses player 3, left behind, whose off-screen bubble "
         "shows until he catches up; in the second level three of them walk away from player 3, whom the camera limits "
         "push along behind them",
     .flag = &DemoCrowd::join},
    {.option = "--doors",
     .defaultText = "off: no doors",
     .help = "puts a page door a step right of the hero's start that flies him, behind the fade, to a second page high "
             "above, "
             "where he comes out of its door at its checkpoint, then through an animated page door that takes him a "
             "step on, "
             "then walks through a cave's hidden-area doors and a pair of "
             "scale doors (half his size and back) and two scale tunnels (shrinking him step by step, then growing him "
             "back), "
             "takes two Glets that win the level's two Glet challenges (two Brizzles) and a skull coin whose band "
             "breaks as he walks on, and reaches the level's exit; on the world map he enters its room, the costume "
             "room, walks into the costume of 2 Brizzles and wears its identity, and leaves it",
     .flag = &DemoCrowd::doors,
     .parts = {{SectionPlace::FirstLevelActors, placeDoors}, {SectionPlace::TemplatesEarly, doorsTemplates}}},
    {.option = "--platforms",
     .defaultText = "off: no seesaw, crate, state platform, chain or spiky platform",
     .help =
         "puts a seesaw right of the hero's start, which he jumps onto and tilts walking across, and past it a crate "
         "he "
         "walks into and pushes along the ground; he jumps over it onto a ledge and punches a switch that opens a "
         "state "
         "platform, jumps "
         "onto it and walks on along a chain of platforms that appear as he lands on them, then onto a spiky platform "
         "that sinks under him and rises back once he has walked off it; the road ends there",
     .flag = &DemoCrowd::platforms,
     .parts = {{SectionPlace::FirstLevelActors, placeSection<demoplatforms::placeActors>},
               {SectionPlace::TemplatesEarly, sectionTemplatesAndTracks<demoplatforms::files>}}},
    {.option = "--stargate",
     .defaultText = "off: the hero walks from the stargate's lamps to the exit",
     .help =
         "puts a star gate on the second level between the stargate's lamps: the players gather above it, fly by its "
         "nodes and a teleport node behind a fade, and land at the level's exit",
     .flag = &DemoCrowd::stargate},
    {.option = "--chest",
     .defaultText = "off: no chest",
     .help =
         "puts a fleeing chest a step right of the hero's start: it runs from him along its graph, thinks at its think "
         "node, takes the hiding spot he does not hold, and is punched there; it breaks, its relic rises and he walks "
         "through it, and the bonus skull shows; he walks on to the dead guy, who takes the chest's tooth back (a "
         "return run: one slot thrown, then returned); the road ends there",
     .flag = &DemoCrowd::chest,
     .series = 1,
     .parts = {{SectionPlace::FirstLevelActors, placeSection<demochest::placeActors>},
               {SectionPlace::TemplatesAfterTutorials, sectionActorsAndFiles<demochest::files>}}},
    {.option = "--rides",
     .defaultText = "off: no Drowzo",
     .help =
         "puts a sleepy bubble Drowzo right of the hero's start: he jumps onto it, his weight squashes it and it "
         "bounces "
         "him off to the ground beside it, and the bubble it makes grows and floats away; then the Nautilus shell, the "
         "lift he punches up and its monster that breaks it, and the scale tunnel that shrinks him beside a bubble "
         "spawner, whose bubble he rides; the road ends there",
     .flag = &DemoCrowd::rides,
     .series = 2,
     .parts = {{SectionPlace::FirstLevelActors, placeSection<demorides::placeRoad>},
               {SectionPlace::TemplatesLate, sectionTemplates<demorides::roadFiles>}}},
    {.option = "--breakables",
     .defaultText = "off: no crate",
     .help =
         "puts a two-stage crate and a dispenser of three goods in front of the hero's start, which his three punches "
         "break and empty, a cage right of them that he jumps onto and on again twice, cracking and breaking it, and a "
         "cage stone at the start; the road ends there",
     .flag = &DemoCrowd::breakables,
     .series = 3,
     .parts = {{SectionPlace::FirstLevelActors, placeSection<demobreakables::placeRoad>},
               {SectionPlace::TemplatesLate, sectionTemplates<demobreakables::files>}}},
    {.option = "--fire",
     .defaultText = "off: no fire",
     .help =
         "puts a fire patch over the road a step right of the hero's start: he walks through a box that lights it and "
         "waits under it while its front runs along its curve and its sub-patches loop, then walks on through a second "
         "box that puts it out, and its tail runs after the front until the fire is off; past it, a box unrolls a "
         "music "
         "staff over the road whose two snapped notes open as it reaches them, and a second box rolls it up; past the "
         "staff a lightning generator hangs from a wall over the ledge, aimed at the lightning it spawns, whose bolt "
         "strikes down across the road onto the ledge over and over: the hero waits while it strikes, walks under it "
         "while it is closed and waits past it, then steps back under it and is struck; the road ends there",
     .flag = &DemoCrowd::fire,
     .series = 4,
     .parts = {{SectionPlace::FirstLevelActors, placeSection<demofire::placeRoad>},
               {SectionPlace::TemplatesLate, sectionTemplates<demofire::files>}}},
    {.option = "--geysers",
     .defaultText = "off: no geyser column",
     .help =
         "puts a geyser column right of the hero's start, closed until he walks into its box: he jumps onto the "
         "platform "
         "at its top as it rises, rides it up above a ledge and steps off onto it, and walks on under a waterfall that "
         "opens as he comes and closes behind him; the road ends there",
     .flag = &DemoCrowd::geysers,
     .series = 5,
     .parts = {{SectionPlace::FirstLevelActors, placeSection<demogeysers::placeRoad>},
               {SectionPlace::TemplatesLate, sectionTemplates<demogeysers::files>}}},
    {.option = "--stacks",
     .defaultText = "off: no breakable stack",
     .help =
         "puts a breakable stack in front of the hero's start, a block on the ground and a smaller one on top of it; "
         "his punch from the side destroys the lower one and the upper one falls a cell and lands; the road ends there",
     .flag = &DemoCrowd::stacks,
     .series = 6,
     .parts = {{SectionPlace::FirstLevelActors, placeSection<demostacks::placeRoad>},
               {SectionPlace::TemplatesLate, sectionTemplates<demostacks::files>}}},
    {.option = "--switches",
     .defaultText = "off: no push button",
     .help =
         "puts a pressure plate right of the hero's start, linked to a spawner that throws three creatures past it, a "
         "force field they hold locked and a gate a conditional trigger opens once they are dead: the hero jumps onto "
         "the plate, punches the creatures and walks through; the road ends there",
     .flag = &DemoCrowd::switches,
     .series = 7,
     .parts = {{SectionPlace::FirstLevelActors, placeSection<demoswitches::placeActors>},
               {SectionPlace::TemplatesLate, sectionTemplates<demoswitches::files>}}},
    {.option = "--launchers",
     .defaultText = "off: no spiky shells, bullet launcher or Brizzle spawner",
     .help =
         "puts a row of spiky shells on the ground left of the hero's start and a creature high above it: the shells "
         "rest, wake as it falls near, thrust and punch it until it dies while the hero stands; then he walks right "
         "through two switches that start and stop a bullet launcher's timer, and into a Brizzle spawner's box that "
         "releases five Brizzles from him to their target; the road ends there",
     .flag = &DemoCrowd::launchers,
     .series = 9,
     .parts = {{SectionPlace::FirstLevelActors, placeSection<demolaunchers::placeActors>},
               {SectionPlace::TemplatesLate, sectionTemplates<demolaunchers::files>}}},
    {.option = "--bestiary",
     .defaultText = "off: a new game opens the demo level",
     .help =
         "makes a new game open demo_bestiary, a level of its own, in place of the demo level: the hero walks from its "
         "checkpoint past one section per enemy family to its exit; first the ground walkers: a roamer on its L-shaped "
         "ledge over his way jumps up its step, drops into its hole, turns at the waypoint on the hole's floor and at "
         "the "
         "hole's side; then the Murkeled walker on its ledge sweeps the hero once from above and turns; then the "
         "Skorbos "
         "and the robot; then the Murkels: one in its hole in the ground and one thrown down from a ledge; then the "
         "Vorrix"
         " and the utensil trap fixed in the level; then the Grumbels, one roaming with its top protected, one static "
         "and "
         "a hat that floats; then the coward flees him along its ledge, jumps its step and stops at its high wall; "
         "then a "
         "hot-sauce patch that burns while the hero stands on it, an umbrella platform that closes under his weight, "
         "and a"
         " dark bird that perches on a music score while it is open; then a pool where a blow fish inflates at him, a "
         "sword fish dashes, a spider loops, an angler fish carries its light and a released fish rises to its anchor, "
         "a "
         "blowing bird and a launched corn; then"
         " a fruit trap that springs under him and a stone man whose boulders he punches back; then the Pokkas: one "
         "that "
         "bristles, hits the hero and is squashed by his crush, hands that open their gate, and a platform enemy and a "
         "Pokka riding their tweens; then two loose fruits: one he punches into a sticky wall, where it sticks, "
         "and one he rides as it bounces; the road ends there",
     .flag = &DemoCrowd::bestiary,
     .series = 10},
    {.option = "--trees",
     .defaultText = "off: the hero jumps onto the second level's perch",
     .help =
         "puts a platform tree on the second level past the dance, whose three planks grow out along their curves to "
         "their places, a stair up to the perch, once the hero walks through its trigger; he jumps up them onto the "
         "perch, through a second trigger that opens a vine closed until then, which grows on from the perch's far "
         "end; "
         "he walks across it until a third trigger closes it under him, falls, and goes on to the level's exit",
     .flag = &DemoCrowd::trees,
     .series = 8,
     .parts = {{SectionPlace::TemplatesLate, sectionTemplates<demotrees::files>}}},
    {.option = "--abyss",
     .defaultText = "off: a new game opens the demo level",
     .help = "makes a new game open demo_abyss, a dark water level of its own, in place of the demo level: the hero "
             "goes from its checkpoint through each of its rows to its exit; first the dark zone: he takes the swarm "
             "repeller's box, waits out of the dark swarm's sight, walks into its region as its gong repeller opens, "
             "crosses under the open circle the swarm cannot enter, takes one hit in the swarm beyond it and walks "
             "out under the protection it gave him; the road ends at the level's exit",
     .flag = &DemoCrowd::abyss,
     .series = 12},
    {.option = "--stones",
     .defaultText = "off: the hero dances on the second level's dance spot",
     .help =
         "puts a dance door on the second level past the pit, its eye watching a dance stone in the dance spot's "
         "place: "
         "the hero steps onto the stone, the door counts down its warm-up and he dances, the stick up and down in time "
         "with the music, beside a friend dancing on the door's second stone, until the door opens; before the exit, "
         "two activation stones under their trigger, which the "
         "hero and player 1 stand on until their beams are full and the trigger opens the gate to the exit",
     .flag = &DemoCrowd::stones,
     .series = 11,
     .partner = true,
     .parts = {{SectionPlace::TemplatesLate, sectionTemplates<demostones::files>}}},
    {.option = "--results",
     .defaultText = "off: the exit takes the players back to the world map",
     .help =
         "makes the first level's exit go through the end-of-level map: its results stage ranks the four players by "
         "their Glets on four count displays, which pour them one by one along their curves into the glass gauge; the "
         "gauge fills, flashes before each of the level's thresholds (5, 10, 15), awards the two medals and the "
         "trophy there and raises the fiesta (its lamps' sparks); once the four have finished, A on remote 0 saves "
         "and the road goes on to the world map",
     .series = 13,
     .parts = {{SectionPlace::TemplatesLate, sectionTemplates<demoresults::files>}}},
    {.option = "--worldmap",
     .defaultText = "off: no bonus-level spot or world recap on the world map",
     .help = "puts a bonus-level spot, demo_bonus, on a branch below the first level's spot on the world map (a level "
             "of its own that asks for 5 Brizzles, so it stays locked, with its gate, its camera modifier, its "
             "requirement sign and a bubble with two locked lines and one open line) and the world recap at the "
             "bottom of the screen: after the first level the leader walks left onto the world's spot, where the "
             "recap opens and lists demo_level completed and demo_level_2 at half alpha, back right, down the branch "
             "onto the bonus spot, whose bubble says its first locked line, back up, down again for the second and "
             "back to the first level's spot; the road ends there",
     .series = 14,
     .parts = {{SectionPlace::TemplatesLate, sectionTemplates<demoworldmap::files>}}},
    {.option = "--timeattack",
     .defaultText = "off: the world map's leader walks on to the second level",
     .help =
         "after the first level the world map's leader stays on its spot, now completed, and A enters it again: the "
         "chrono stands beside the start with the two targets (20 s and 8 s) in its bubble; the hero punches it, it "
         "flies to the timer in the top-right corner, whose clock then runs, and he runs right to the finish flag; the "
         "results show his time and reveal the targets, a medal for each beaten, store the best time, and A saves and "
         "goes back to the world map, where the road ends",
     .series = 15},
    {.option = "--friends",
     .defaultText = "off: no friend held by a Murkel",
     .help = "puts the friends the players free along the hero's road, one row each: first a friend held by a Murkel "
             "right in front of his start, running Murkelified until his punch frees it, the Murkel spawned at it and "
             "handed the punch; then an activation stone under the hero and one the freed friend is offered, which it "
             "works with him until the sequence is done; then a friend standing as a pedestal, whose top the hero "
             "jumps onto and rides; then the robot companion, which walks to a grunt past it and punches it dead, and "
             "which the hero then punches from behind; the road ends there",
     .series = 16,
     .parts = {{SectionPlace::FirstLevelActors, placeSection<demofriends::placeActors>},
               {SectionPlace::TemplatesLate, sectionTemplates<demofriends::files>}},
     .padRoad = demofriends::padScript},
    {.option = "--shooter",
     .defaultText = "off: a new game opens the demo level",
     .help = "makes a new game open demo_shooter, a level of its own, in place of the demo level (and names an empty "
             "base map in the game configuration, where the shooter mode parks its flyers): the hero walks right "
             "into his parked flyer at the shooter checkpoint shooter_cp_01 and is in the shooter mode (players 1 to 3 "
             "join at the start and walk into their own; player 1 hangs back out of the view past his grace time and "
             "floats as a bubble), the shooter "
             "camera becomes the main one and scrolls; he holds the vacuum (B) over a floating enemy, which its "
             "wind draws, fires the base shot (A) with his stack empty, holds the vacuum over a pod, swallows it and "
             "spits its two shots (A), fires the base shot again "
             "with his stack empty, dips into the water band and out, and flies on past the door shooter_door_01, "
             "which opens as the view passes its trigger; sucker_01, an enemy that vacuums, swallows the mine beside "
             "it and "
             "spits it down and back into his flyer (one hit point lost, immune for a while) as the view passes its "
             "two triggers; he fires a base shot into player 1's bubble, which he has steered ahead (popped, it "
             "flies back and he revives); the view takes in wave_01's trigger and the "
             "wave sends its three "
             "flyers one at a time: he hangs back, swallows the first, spits it into the second and shoots the third "
             "(the wave won, its rewards scattered); gunner_01 past the "
             "wave, let go as he comes, fires bursts of bullet actors and a seeking one, and his base shots "
             "(whole-actor projectiles) land on it, a second touch within its cooldown refused; biter_01 lunges at "
             "him and he swallows it; his vacuum is refused turret_01's near plate until a base shot tears its far "
             "plate off, then swallows it and the turret closes; guardian_01 (24 with the four players) is shot down "
             "through its steps of 24, 12 and 4 on the way; at "
             "shooter_cp_exit he lands, is handed back to the platform mode and walks to the level's exit; the road "
             "ends at the world map",
     .series = 17,
     // Players 1 to 3 need their identities (hero_2 to hero_4), which the
     // parameters give a flyer each.
     .partner = true,
     .players = 4,
     .parts = {{SectionPlace::TemplatesLate, sectionTemplatesAndTracks<demoshootersection::files>}},
     .padRoad = demoshootersection::padScript},
    {.option = "--boss",
     .defaultText = "off: a new game opens the demo level",
     .help = "makes a new game open demo_bosses, the boss level, a level of its own, in place of the demo level, at "
             "the arena of the boss NAME (moray: the water moray; gmoray: the guardian moray, fought in the shooter "
             "mode; hunter: the hunter boss touring its nodes, and two hunter holes); the hero fights the boss there, "
             "and the boss map "
             "end at the fight's end shows the boss medal, whose closing sequence plays before the level ends; the "
             "road ends there",
     .series = 18,
     .parts = {{SectionPlace::TemplatesLate, sectionTemplatesAndTracks<demobosses::files>}},
     .padRoad = demobosses::padScript,
     .value = "NAME",
     .takeValue = takeBoss},
};

} // namespace

// Gives code outside this file its access to the table, which is otherwise hidden in the unnamed
// namespace. The pointer refers to a constant array with static storage, so it stays valid while
// the program runs and the caller must not free it. The rows come in the order of the help.
const DemoSection* demoSections(unsigned& count) {
    // The count is worked out from the array itself, so adding or removing a row needs no second
    // edit. This works just where Sections is visible as an array; through the returned pointer
    // its length can no longer be found, which is why it is passed out separately.
    count = unsigned(sizeof(Sections) / sizeof(Sections[0]));
    // The array decays to a pointer to its first row; valid indices run from 0 to count - 1.
    return Sections;
}

// The one test for whether a section was asked for. A section keeps its state in one of two ways:
// as a bool member of DemoCrowd when its row names a flag, as --trees does, or else as its option
// text in crowd.sections, as --results and --boss do. Asking through this function spares the
// caller from knowing which.
bool sectionOn(const DemoSection& section, const DemoCrowd& crowd) {
    // The member access in section.flag binds tighter than .*, so this reads the member of crowd
    // that the flag points to. Without a flag the key is the row's own option text, the same one
    // setSectionOn inserts, dashes included: "--results", not "results".
    return section.flag ? crowd.*section.flag : crowd.sections.count(section.option) != 0;
}

// The writing side of sectionOn; the two must choose between flag and set by the same test, or a
// section switched on here would read as off there. It can be called again for the same section
// without further effect, since a bool is set to true again or a key already in the set is
// inserted again. Nothing here switches a section off.
void setSectionOn(const DemoSection& section, DemoCrowd& crowd) {
    // A row with a flag does not enter crowd.sections at all, so code that looks just into that
    // set will not find, say, --cage; it has to ask sectionOn or read the member.
    if (section.flag)
        crowd.*section.flag = true;
    else
        crowd.sections.insert(section.option);
    // Switches on a section this one builds on: --cagemap and --cages both set DemoCrowd::cage. As
    // the --cage row tests that same member, sectionOn then holds for it too, just as if --cage
    // had been given. It goes one step deep: the member is set directly and the other row's own
    // alsoSets is not followed, which is enough since the --cage row has none.
    if (section.alsoSets)
        crowd.*section.alsoSets = true;
}

// Tells whether at least one section in use needs player 1 to take part. The answer comes from the
// rows' partner mark, not from their help: --cage alone gives false, --cage with --rank gives true
// through the --rank row. --join has no such mark, so by itself it gives false here.
bool partnerOn(const DemoCrowd& crowd) {
    // Stops at the first match, as one marked section settles the answer. The mark is tested
    // first, so sectionOn is asked just for the rows that carry it.
    for (const DemoSection& section : Sections)
        if (section.partner && sectionOn(section, crowd))
            return true;
    // Reached when no marked section is on, which includes a run with no section at all.
    return false;
}

// Finds how many players the sections in use call for: the largest players value among them, not
// their sum, since the sections share the same players. With two sections that want 2 and 4, the
// result is 4.
u32 sectionPlayers(const DemoCrowd& crowd) {
    // Starting at 0 means that 0 comes back when no section is on. The caller has to read that as
    // "no section asks for a number" and not as a level without players.
    u32 most = 0;
    // Rows that are off are passed over whatever number they hold, so the 4 of --shooter counts
    // just when that option is given. All rows are looked at, because a later one may ask for
    // more.
    for (const DemoSection& section : Sections)
        if (sectionOn(section, crowd) && section.players > most)
            most = section.players;
    // This is a separate matter from partnerOn: a row such as --water sets partner without naming
    // a number of players here, while --shooter sets both.
    return most;
}

// Runs what the sections in use have to write at one place. The writer calls it with each place it
// reaches, and the parts for other places are skipped, so one row's parts can be spread over the
// whole writing. The pointers in out must be filled in for what is written there: the template
// parts use items and summary, the placing parts level, and placeLayers also keep. A place that no
// active section names does nothing.
void writeSections(SectionPlace place, const DemoCrowd& crowd, const SectionWriting& out) {
    // Within one place the order is that of the table, then that of the parts in a row, not that
    // of the command line. With --rides and --doors both given, placeDoors runs before the rides'
    // placeRoad at FirstLevelActors, because the --doors row stands higher. Moving a row therefore
    // changes the order of the actors and items written, besides the order of the help.
    for (const DemoSection& section : Sections)
        if (sectionOn(section, crowd))
            for (const SectionPart& part : section.parts)
                if (part.place == place)
                    part.write(out);
}

} // namespace tools
} // namespace ZOK
