#include "tools/demo_data/DemoSystemFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "adapters/wii/SystemAdapter_HomeButton.h"
#include "adapters/wii/SystemAdapter_SplashScreen.h"
#include "core/string/String8.h"
#include "sdk/sc/sc.h"
#include "tools/bundle_writer/BundleWriter.h"
#include "tools/demo_data/DemoDataWriter.h"
#include "tools/demo_data/DemoMovies.h"
#include "tools/demo_data/DemoSections.h"
#include "tools/demo_data/sections/abyss/DemoAbyss.h"
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"
#include "tools/writers/TplWriter.h"

namespace ZOK {
namespace tools {

namespace {

bool writeSystemFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!ec && writeHostFile(file.string(), bytes))
        return true;
    std::fprintf(stderr, "demo_data: cannot write %s\n", file.string().c_str());
    return false;
}

// A logo: a framed field with a bar across its middle, stretched over the
// screen by the logo screen.
TplPicture logoPicture(uint32_t field, uint32_t frame, uint32_t bar) {
    TplPicture p = framedPicture(152, 114, field, frame);
    for (uint32_t y = 50; y < 64; ++y)
        for (uint32_t x = 24; x < 128; ++x)
            for (uint32_t k = 0; k < 4; ++k)
                p.rgba[(y * p.width + x) * 4 + k] = uint8_t(bar >> (24 - 8 * k));
    return p;
}

// The timeline, in milliseconds from the controllers' start: remote 0, with
// a Nunchuk, presses A as soon as the second logo has shown (the logo screen
// switches pictures 5 s after its fade-in), which ends the screen, and lets
// it go on the main menu's press-start page; the intro movie then plays for
// 2 s; A let go on the slot list makes a new game in slot 0, which loads the
// level; then Home opens the home-button menu during the first level's
// frames, and a second
// Home closes it. Then the hero: the stick right for 1.5 s walks it from
// ground_left onto ground_right, where it stops; the stick right again,
// and A pressed once as it nears the ledge, jumps it onto the ledge; the
// stick still held walks it off the ledge's far end into the bouncy pad,
// and is let go while the bounces carry it over the pad. Then the punches
// (B, and Z on the Nunchuk) where the hero stopped past the pad, 5.5 s in
// all, each with room for the frames' pace: four quick taps of B (a punch
// and the combo that follows it) at the plank, B held 1.3 s and let go (a
// charged punch that reaches the trigger behind the plank), Z held with a
// tap of B (the spinning dash through both), and a jump with the stick down
// and a tap of B in the air (the crush onto the ground).
// Then it walks on to the creature further along and punches it twice with
// B: the first pushes it and it lands, the second throws it toward the
// camera; the script's last event leaves the ejection its 5 s.
// Then the hurt section: the stick right walks the hero into the thorn
// strip at x 32.5, whose hurting bounce costs a hit point and throws it up
// over the strip; still walking right it lands beyond and walks on.
// Then the ledges and lianas (x 40 to 55), timed from the hero's walk at
// x 40.25: a running jump grabs the cliff's corner, the stick up climbs,
// the stick down drops back into the hang, up again, the stick right
// walks off the far side, a jump grabs the liana, the stick up climbs it,
// a jump with the stick right lands on the high platform and the hero
// walks down its ramp, the stick still right.
// Player 1 hanging from the hero at the cliff and climbing past him is
// demo_data --hang's (HangScript below).
// Then on into the shaft (x 55 to 70), timed from the hero's arrival at
// x 55 (some 44.07 s on the script's clock): the hero walks
// off the road's end against the pillar hanging in it and slides down its
// face, jumps off it with A to the shaft's wall and slides down that, walks
// under the pillar to the gap, jumps at its edge, presses A again at the top
// of the rise and holds it, gliding over the gap, and walks up the
// landing's slope back to the road's height at the section's end.
// Then the level's end: the stick right walks the hero
// from the landing along the flat ground to the exit at x 80, which ends
// the level.
// Then demo_level_2's water and swing section (tools/demo_data/sections/water/DemoWaterRoad.h),
// walked right from the hero's start: the stick right walks it through the
// dive power-up's box into the pool, the stick down dives it, right swims
// it along under water and up and right brings it back to the surface by
// the far bank; A there is the dolphin jump out onto the bank. A as it
// lands jumps it to the swing above the pit; it swings a period and a
// half, and A with the stick right near the swing's far end jumps it off
// past the pit. Still walking right it enters the dance spot and is held
// there while the stick pushes up, then down, then sideways (ignored), and
// walks on when the dance ends. On the flat ground past it he walks
// through Fizbo's box (Fizbo appears, talks and leaves on his own); past the
// pipe and the stargate's trigger he jumps onto the talking hat, stops, hops
// once on it and walks on along it to the exit.
// Remote 1, with a Classic Controller, is connected from the start and
// plays no part on the main road.
const char PadScript[] = "# The demo run's controllers (see tools/demo_data/DemoSystemFiles.cpp).\n"
                         "0 0 connect\n"
                         "0 0 ext nunchuk\n"
                         "0 1 connect\n"
                         "0 1 ext classic\n"
                         "5600 0 buttons 0x0800\n"
                         "5700 0 buttons 0\n"
                         "# The main menu: the A that ends the logos is let go on the press-start\n"
                         "# page; A let go again on slot 0 starts a new game. The level's events from\n"
                         "# here on come 1000 ms after their places without the front end.\n"
                         "7900 0 buttons 0x0800\n"
                         "8000 0 buttons 0\n"
                         "9600 0 buttons 0x8000\n"
                         "9700 0 buttons 0\n"
                         "10000 0 buttons 0x8000\n"
                         "10100 0 buttons 0\n"
                         "# The pause: PLUS opens the pause page, A on its first item resumes a second\n"
                         "# later; the level's events from here on come 1000 ms later again.\n"
                         "10150 0 buttons PLUS\n"
                         "10250 0 buttons 0\n"
                         "11150 0 buttons A\n"
                         "11250 0 buttons 0\n"
                         "# The hero's road.\n"
                         "11300 0 stick 1 0\n"
                         "13000 0 stick 0 0\n"
                         "13500 0 stick 1 0\n"
                         "14450 0 buttons 0x0800\n"
                         "14550 0 buttons 0\n"
                         "17400 0 stick 0 0\n"
                         "# The hero's punches.\n"
                         "18800 0 buttons 0x0400\n"
                         "18850 0 buttons 0\n"
                         "19000 0 buttons 0x0400\n"
                         "19050 0 buttons 0\n"
                         "19200 0 buttons 0x0400\n"
                         "19250 0 buttons 0\n"
                         "19400 0 buttons 0x0400\n"
                         "19450 0 buttons 0\n"
                         "20200 0 buttons 0x0400\n"
                         "21500 0 buttons 0\n"
                         "22000 0 buttons 0x2000\n"
                         "22050 0 buttons 0x2400\n"
                         "22100 0 buttons 0x2000\n"
                         "22200 0 buttons 0\n"
                         "22600 0 buttons 0x0800\n"
                         "22680 0 buttons 0\n"
                         "22750 0 stick 0 -1\n"
                         "22780 0 buttons 0x0400\n"
                         "22830 0 buttons 0\n"
                         "22900 0 stick 0 0\n"
                         "# The creature further along: two punches.\n"
                         "24000 0 stick 1 0\n"
                         "24900 0 stick 0 0\n"
                         "25500 0 buttons 0x0400\n"
                         "25600 0 buttons 0\n"
                         "26500 0 stick 1 0\n"
                         "26650 0 stick 0 0\n"
                         "28000 0 buttons 0x0400\n"
                         "28100 0 buttons 0\n"
                         "33000 0 stick 0 0\n"
                         "# The hurt section: into the thorns, which hurt and throw the hero over them.\n"
                         "33100 0 stick 1 0\n"
                         "# ledges and lianas\n"
                         "37090 0 buttons 0x0800\n"
                         "37290 0 buttons 0\n"
                         "37290 0 stick 0 0\n"
                         "37990 0 stick 0 1\n"
                         "38090 0 stick 0 0\n"
                         "38690 0 stick 0 -1\n"
                         "38790 0 stick 0 0\n"
                         "39490 0 stick 0 1\n"
                         "39590 0 stick 0 0\n"
                         "40190 0 stick 1 0\n"
                         "41540 0 buttons 0x0800\n"
                         "41640 0 buttons 0\n"
                         "41640 0 stick 0 1\n"
                         "42440 0 stick 1 0\n"
                         "42490 0 buttons 0x0800\n"
                         "42590 0 buttons 0\n"
                         "# wall slide, whirlwing, bounce to layer\n"
                         "43890 0 stick 1 0\n"
                         "44680 0 buttons 0x0800\n"
                         "44780 0 buttons 0\n"
                         "46730 0 buttons 0x0800\n"
                         "46830 0 buttons 0\n"
                         "47030 0 buttons 0x0800\n"
                         "48280 0 buttons 0\n"
                         "49730 0 stick 0 0\n"
                         "# the level's end\n"
                         "49980 0 stick 1 0\n"
                         "# The other players join as the hero nears the exit: remote 1 lets go of A,\n"
                         "# then remotes 2 and 3, connected, each let go of A, 400 ms apart.\n"
                         "50000 2 connect\n"
                         "50000 3 connect\n"
                         "50100 1 buttons A\n"
                         "50200 1 buttons 0\n"
                         "50500 2 buttons A\n"
                         "50600 2 buttons 0\n"
                         "50900 3 buttons A\n"
                         "51000 3 buttons 0\n"
                         "52980 0 stick 0 0\n"
                         "# the world map\n"
                         "# Loaded at about 54.8 s, the leader stands on the first level's spot: the\n"
                         "# unlock grows the path from it through the mid spot to demo_level_2's spot\n"
                         "# (the script waits for the paths to open); the stick right then walks it\n"
                         "# along the path to demo_level_2's spot, A enters it through the loading\n"
                         "# screen, and the second level plays.\n"
                         "54000 0 stick 1 0\n"
                         "54600 0 wait paths open\n"
                         "58000 0 stick 0 0\n"
                         "58300 0 buttons A\n"
                         "58400 0 buttons 0\n"
                         "# the pad disconnection\n"
                         "# At the second level's start remote 1 goes for a second: the message names player 2\n"
                         "# until it comes back; the reconnection pauses the game, A on remote 0 (on the\n"
                         "# pause page's first item) resumes it.\n"
                         "59500 1 disconnect\n"
                         "60500 1 connect\n"
                         "61100 0 buttons A\n"
                         "61200 0 buttons 0\n"
                         "63000 0 stick 0 0\n"
                         "# water, swings and the dance\n"
                         "63100 0 stick 1 0\n"
                         "64200 0 stick 0.2 -1\n"
                         "64800 0 stick 1 -0.2\n"
                         "66000 0 stick 0.6 0.6\n"
                         "67000 0 stick 1 0\n"
                         "67100 0 buttons 0x0800\n"
                         "67200 0 buttons 0\n"
                         "68800 0 buttons 0x0800\n"
                         "68900 0 buttons 0\n"
                         "69000 0 stick 0 0\n"
                         "71450 0 stick 1 0\n"
                         "71450 0 buttons 0x0800\n"
                         "71550 0 buttons 0\n"
                         "72900 0 stick 0 1\n"
                         "73300 0 stick 0 -1\n"
                         "73700 0 stick 1 0\n"
                         "74300 0 stick 0 0\n"
                         "# the second level to its end and back to the world map\n"
                         "# The hero walks right past the stargate's trigger, whose lamps light, to\n"
                         "# the exit at x 31; the level ends and the run ends on the world map.\n"
                         "74600 0 stick 1 0\n"
                         "# the hero's scripted jump onto the second level's perch\n"
                         "# On the way, under the perch, the hero jumps into the box over his head,\n"
                         "# which sends him flying up onto it; he walks on off its end.\n"
                         "76100 0 buttons A\n"
                         "76250 0 buttons 0\n"
                         "# the talking hat\n"
                         "# Past the stargate's trigger the hero jumps onto the talking hat's plank,\n"
                         "# stops, hops once on it and walks on to the exit.\n"
                         "81500 0 buttons A\n"
                         "81650 0 buttons 0\n"
                         "82000 0 stick 0 0\n"
                         "82300 0 buttons A\n"
                         "82450 0 buttons 0\n"
                         "83000 0 stick 1 0\n"
                         "85000 0 stick 0 0\n"
                         "86000 0 stick 0 0\n";

// The hurt section's block with the pit (demo_data --revive and --solo),
// in place of the main road's: the hero walks into the thorns and on into
// the pit, where it dies. With player 1 (pad 1, waiting past the pit facing
// it), pad 0 steers the soul up and right out of the pit toward player 1,
// who taps B as it comes (the punch revives it: the hero flies to player 1
// and falls beside him). The dying hero stops where the death region
// takes it, so the soul starts a little above the pit's floor. Alone, the hero's death asks for the restore at
// the checkpoint; restored there, the hero walks the same way into the pit again, and his second death at
// that checkpoint has the restore offer to skip the level: A takes its first item (retry), and once restored
// again the hero takes a step on.
const char PitReviveScript[] = "# The hurt section with the pit: the thorns, the pit, the soul revived by player 1.\n"
                               "33100 0 stick 1 0\n"
                               "34000 1 stick -1 0\n"
                               "34060 1 stick 0 0\n"
                               "36000 0 stick 0 0\n"
                               "36900 0 stick 0.2 1\n"
                               "37200 0 stick 1 -0.3\n"
                               "37350 1 buttons 0x0400\n"
                               "37450 1 buttons 0\n"
                               "37700 0 stick 0 0\n"
                               "40000 0 stick 0 0\n";
const char PitSoloScript[] = "# The hurt section with the pit: the thorns, then the pit, alone.\n"
                             "33100 0 stick 1 0\n"
                             "36000 0 stick 0 0\n"
                             "# Time for the death to play out and ask for the restore.\n"
                             "# Back at the ledge's checkpoint, the same way again: the second death\n"
                             "# there has the restore offer to skip the level.\n"
                             "38000 0 stick 1 0\n"
                             "46000 0 stick 0 0\n"
                             "# A on the offer's first item: retry.\n"
                             "50000 0 buttons A\n"
                             "50100 0 buttons 0\n"
                             "# Restored once more, a step on.\n"
                             "52500 0 stick 1 0\n"
                             "52800 0 stick 0 0\n"
                             "54000 0 stick 0 0\n";
// The creatures that strike (demo_data --attackers), in place of the hurt
// section's block and all that follows: the stick right walks the hero
// into the boxer's jab, whose hurt carries it on past him; the stick let go
// while it is hurt stops it there, short of the puffball, and a tap of the
// stick right once the hurt is over turns it to face the puffball (the
// hurt's end can leave it looking back); B punches the puffball once (it
// explodes), and the hero stands there while the spitter's seeds fly on.
const char AttackersScript[] = "# The attackers: through the boxer's jab, the puffball punched once, the seeds.\n"
                               "33100 0 stick 1 0\n"
                               "34300 0 stick 0 0\n"
                               "34600 0 stick 1 0\n"
                               "34650 0 stick 0 0\n"
                               "34900 0 buttons 0x0400\n"
                               "35000 0 buttons 0\n"
                               "40000 0 stick 0 0\n";
// The rescue (demo_data --cage), in place of the hurt section's block and
// all that follows: the stick right walks the hero up to the cage's left
// lock, B punches it twice a second and a half apart (it is damaged, then
// broken), the stick right again walks him into the cage up to its right
// lock, and two taps of B break that one: the cage smashes, frees its
// Brizzles, which jump out toward their targets, and the medal shows.
const char CageScript[] = "# the cage\n"
                          "33100 0 stick 1 0\n"
                          "33600 0 stick 0 0\n"
                          "34000 0 buttons 0x0400\n"
                          "34100 0 buttons 0\n"
                          "35500 0 buttons 0x0400\n"
                          "35600 0 buttons 0\n"
                          "36500 0 stick 1 0\n"
                          "37200 0 stick 0 0\n"
                          "37300 0 buttons 0x0400\n"
                          "37400 0 buttons 0\n"
                          "38800 0 buttons 0x0400\n"
                          "38900 0 buttons 0\n";
// The rescue's exit and the world map (demo_data --cage without --cagemap):
// the stick right walks the hero into the exit just past the cage, and A
// pages the world map's unlock sentence away.
const char CageExitScript[] = "# the rescue's exit and the world map\n"
                              "46000 0 stick 1 0\n"
                              "48000 0 stick 0 0\n"
                              "52000 0 buttons A\n"
                              "52100 0 buttons 0\n"
                              "57000 0 stick 0 0\n";
// The rescue's return (demo_data --cages), after the rescue's exit and
// the world map's unlock: A on demo_level's spot, where the leader stands,
// enters the level again, and the hero stands at its start by the cage
// stone.
const char CagesReturnScript[] = "# back into the rescue's level\n"
                                 "57050 0 wait paths open\n"
                                 "57100 0 buttons A\n"
                                 "57200 0 buttons 0\n"
                                 "66000 0 stick 0 0\n";
// The cage map (demo_data --cagemap), after the rescue: the stick right
// walks the hero on past the broken cage to the second cage's left lock,
// two taps of B break it, the stick right walks him into that cage and two
// taps of B break its right lock; the script's last event leaves the
// ambiance's second change and spread their time.
const char CageMapScript[] = "# the second cage\n"
                             "46000 0 stick 0 0\n"
                             "46100 0 stick 1 0\n"
                             "46450 0 stick 0 0\n"
                             "47700 0 buttons 0x0400\n"
                             "47800 0 buttons 0\n"
                             "49200 0 buttons 0x0400\n"
                             "49300 0 buttons 0\n"
                             "50200 0 stick 1 0\n"
                             "50900 0 stick 0 0\n"
                             "51000 0 buttons 0x0400\n"
                             "51100 0 buttons 0\n"
                             "52500 0 buttons 0x0400\n"
                             "52600 0 buttons 0\n"
                             "58000 0 stick 0 0\n";
// The water and swing road (demo_data --water), in place of the main road
// after the pause: the stick left walks the hero through the dive power-up's
// box to the pool, where A jumps it onto the sinking platform (the stick let
// go in the air stops it there); it rides the platform down for over a
// second, and A with the stick left jumps it on to the floating platform,
// landing past its middle (the platform sinks and tilts under it). The stick
// left walks it off the platform's far end into the water, down dives it,
// and up and left brings it back to the surface by the far bank; A there is
// the dolphin jump out, the stick left carrying it onto the bank. A as it
// lands jumps it to the swing above the pit; it swings two periods, and A
// with the stick left near the swing's far end jumps it off past the pit.
// Still walking left it enters the dance spot and is held there while the
// stick pushes up, then down, then sideways (ignored), and walks on when the
// dance ends. Once the swing holds the hero, player 1 (pad 1) joins on the
// floating platform: the stick left and A jump him to the rope over the
// pool, where he hangs; the stick right, then left, swings him on it.
const char WaterScript[] = "# water and swings\n"
                           "11300 0 stick -1 0\n"
                           "14250 0 buttons 0x0800\n"
                           "14450 0 buttons 0\n"
                           "14700 0 stick 0 0\n"
                           "15900 0 stick -1 0\n"
                           "16150 0 buttons 0x0800\n"
                           "16350 0 buttons 0\n"
                           "16650 0 stick 0 0\n"
                           "17400 0 stick -1 0\n"
                           "17600 0 stick -0.2 -1\n"
                           "18200 0 stick -0.6 0.6\n"
                           "19200 0 stick -1 0\n"
                           "19300 0 buttons 0x0800\n"
                           "19400 0 buttons 0\n"
                           "21050 0 buttons 0x0800\n"
                           "21150 0 buttons 0\n"
                           "21250 0 stick 0 0\n"
                           "21800 1 stick -1 0\n"
                           "21950 1 buttons 0x0800\n"
                           "22150 1 buttons 0\n"
                           "22400 1 stick 0 0\n"
                           "23000 1 stick 1 0\n"
                           "23600 1 stick -1 0\n"
                           "24200 1 stick 1 0\n"
                           "24800 1 stick 0 0\n"
                           "25500 0 stick -1 0\n"
                           "25500 0 buttons 0x0800\n"
                           "25600 0 buttons 0\n"
                           "26950 0 stick 0 1\n"
                           "27350 0 stick 0 -1\n"
                           "27750 0 stick -1 0\n"
                           "28550 0 stick 0 0\n"
                           "29000 1 stick 0 0\n";
// The pedestal section (demo_data --pedestal), in place of the whole road
// after the pause: player 1, standing at x 1 from the level's start, holds
// pad 1's stick up (a support); the hero walks right, stops short of him
// (x -0.4), jumps with the stick right and comes down onto his head, stands
// there some 1.6 s, then jumps off with A and the stick right and lands
// past him. Two hops left (the first turns it in the air: the demo's hero
// has no turn on the ground) bring it back onto his head; there pad 1's
// stick down lays it down, and it falls beside him.
const char PedestalScript[] = "# The pedestal section: player 1 holds his stick up at x 1; the hero jumps onto\n"
                              "# his head, stands there and jumps off.\n"
                              "11300 1 stick 0 1\n"
                              "11300 0 stick 1 0\n"
                              "12680 0 stick 0 0\n"
                              "13500 0 buttons 0x0800\n"
                              "13500 0 stick 1 0\n"
                              "13900 0 buttons 0\n"
                              "13900 0 stick 0 0\n"
                              "# Off his head, right.\n"
                              "15500 0 buttons 0x0800\n"
                              "15500 0 stick 1 0\n"
                              "15900 0 buttons 0\n"
                              "16500 0 stick 0 0\n"
                              "# Back onto his head from the right; he lays the hero down.\n"
                              "17900 0 buttons 0x0800\n"
                              "17900 0 stick -1 0\n"
                              "18300 0 buttons 0\n"
                              "18300 0 stick 0 0\n"
                              "18900 0 stick -1 0\n"
                              "19450 0 buttons 0x0800\n"
                              "19850 0 buttons 0\n"
                              "19850 0 stick 0 0\n"
                              "20500 1 stick 0 -1\n"
                              "21300 1 stick 0 0\n"
                              "22500 0 stick 0 0\n";
// The co-op hang climb (demo_data --hang), in place of the ledges and
// lianas and all that follows: the hero's running jump grabs the cliff's
// corner as on the main road and it hangs there. Player 1 (pad 1), standing
// under the corner facing back (the demo's look has no turn: facing the
// cliff his hands would reach for its corner, not the hero's), jumps and
// hangs from the hero's hand as he comes down; the stick up climbs him
// past the hero onto the corner, up again onto the cliff's top, and the
// stick right walks him on along it. Then the stick up climbs the hero up
// after him.
const char HangScript[] = "# the co-op hang climb\n"
                          "37090 0 buttons 0x0800\n"
                          "37290 0 buttons 0\n"
                          "37290 0 stick 0 0\n"
                          "37600 1 buttons 0x0800\n"
                          "37900 1 buttons 0\n"
                          "38800 1 stick 0 1\n"
                          "38900 1 stick 0 0\n"
                          "39800 1 stick 0 1\n"
                          "39900 1 stick 0 0\n"
                          "40400 1 stick 1 0\n"
                          "40700 1 stick 0 0\n"
                          "41000 0 stick 0 1\n"
                          "41100 0 stick 0 0\n"
                          "42500 0 stick 0 0\n";
// The cut scene (demo_data --sequence), in place of the hero's road: the
// stick right walks the hero past checkpoint_00 into the launcher's box,
// the cut scene takes it (the stick still right, which it does not hear),
// A pressed in the pan back skips it (SequenceSkipPress, left out with
// --no-skip), and once given back the hero walks on a little.
const char SequenceScript[] = "# the cut scene\n"
                              "11300 0 stick 1 0\n";
const char SequenceSkipPress[] = "# the skip\n"
                                 "16300 0 buttons 0x0800\n"
                                 "16400 0 buttons 0\n";
const char SequenceScriptEnd[] = "19300 0 stick 0 0\n"
                                 "20300 0 stick 0 0\n";
// The checkpoint with a presentation (demo_data --rank), in place of the
// road after the hero's first steps: remote 1 lets go of A (player 1 joins),
// the hero walks along the Glets' row, jumps onto the ledge past
// checkpoint_01 (whose save credits the Glets flown to the score) and into
// checkpoint_rank, which asks for the score screen: its page (the score
// recap, over the paused level) shows, and A on its first item resumes the
// level, where the score ceremony goes on: the two podiums play from the
// last rank up, then the continue prompt shows; A then ends the level.
const char RankScript[] = "# the checkpoint with a presentation\n"
                          "11300 0 stick 1 0\n"
                          "11300 1 buttons A\n"
                          "11400 1 buttons 0\n"
                          "13000 0 stick 0 0\n"
                          "13500 0 stick 1 0\n"
                          "14450 0 buttons 0x0800\n"
                          "14550 0 buttons 0\n"
                          "17400 0 stick 0 0\n"
                          "18000 0 buttons A\n"
                          "18100 0 buttons 0\n"
                          "21000 0 stick 0 0\n"
                          "26500 0 buttons A\n"
                          "26600 0 buttons 0\n";
// The throws onto another layer (demo_data --layers), in place of the whole
// road after the pause: the stick right walks the hero from its start past
// player 1 (standing at x -5) into the bouncer at x 0.5, which throws it
// onto the farther layer's platform, player 1 carried along; still walking
// right it comes to the second bouncer there, which throws both back onto
// the road; the stick is let go during that flight. Landed, the stick
// right again walks the hero into the road's plain bouncer, which bounces
// him up and on; the stick is let go as he flies.
const char LayersScript[] = "# the throws onto another layer\n"
                            "11300 0 stick 1 0\n"
                            "15300 0 stick 0 0\n"
                            "16000 0 stick 1 0\n"
                            "17000 0 stick 0 0\n"
                            "19000 0 stick 0 0\n";
// The page door's road (demo_data --doors), in place of the whole road
// after the pause: the stick right walks the hero into the page door a
// step right of his start; the door flies him in, the screen fades while
// the second page high above loads, and he comes out of its door and walks
// to its checkpoint by himself. Then the stick right walks him into the
// animated page door past the checkpoint, which flies him into it; behind
// the fade he comes out of its destination door and walks a step, short of
// the cave. The stick right again walks him into the
// cave's entry on that page; the hidden area leads him in, fades out, puts
// him at the cave's exit, fades in and walks him out. The stick right again
// walks him through the shrink's box into the first scale door, which pulls
// him in, shrinks him to half his size and pushes him out, and on into the
// second, which grows him back, then through the tunnels, the first
// shrinking him step by step and the second growing him back, through the
// skull coin, whose band he stretches until it breaks, and on into the
// level's exit past them.
// On the world map, once the paths have opened, C takes the leader into its
// room (the room change: the fade, the hero in his platforming mode at the
// room's door); there he walks a step, into the costume of 2 Brizzles, PLUS
// opens the room's pause page, the D-pad moves to its second item and A let
// go leaves the room (the room change back to the map). The script's last
// line leaves that its time.
const char DoorsScript[] = "# the page door\n"
                           "11300 0 stick 1 0\n"
                           "11800 0 stick 0 0\n"
                           "# the animated page door\n"
                           "15000 0 stick 1 0\n"
                           "16200 0 stick 0 0\n"
                           "# the cave\n"
                           "18500 0 stick 1 0\n"
                           "19000 0 stick 0 0\n"
                           "# the scale doors, the tunnels and the skull coin\n"
                           "24000 0 stick 1 0\n"
                           "# the world map's room\n"
                           "32000 0 stick 0 0\n"
                           "32000 0 wait paths open\n"
                           "32000 0 buttons C\n"
                           "32100 0 buttons 0\n"
                           "35000 0 stick 1 0\n"
                           "35400 0 stick 0 0\n"
                           "36000 0 buttons PLUS\n"
                           "36100 0 buttons 0\n"
                           "37000 0 buttons DOWN\n"
                           "37100 0 buttons 0\n"
                           "37600 0 buttons A\n"
                           "37700 0 buttons 0\n"
                           "41000 0 stick 0 0\n";
// The platforms' road (demo_data --platforms), in place of the whole road
// after the pause: the stick right walks the hero from his start and A
// jumps him onto the seesaw's plank left of its pivot, where he stands a
// second (that side goes down); a short walk takes him past the pivot,
// where he stands again (the other side goes down); then he walks off its
// far end and into the crate, which he pushes along the ground. A jumps
// him onto the crate and on over it onto the ledge, where he stops and
// punches the switch before him (0x0400), which opens the state platform;
// a second jump from the ledge lands him on it, where he stands; the stick right walks him on along the chain
// to its third platform, and a step on to the middle of the spiky platform,
// which sinks under him; he stands there, then walks off its far end down
// to the ground, and it rises back.
const char PlatformsScript[] = "# the seesaw and the crate\n"
                               "11300 0 stick 1 0\n"
                               "11550 0 buttons 0x0800\n"
                               "11600 0 stick 0 0\n"
                               "11750 0 buttons 0\n"
                               "12800 0 stick 1 0\n"
                               "13250 0 stick 0 0\n"
                               "14100 0 stick 1 0\n"
                               "# the switch, the state platform and the chain\n"
                               "19000 0 buttons 0x0800\n"
                               "19400 0 buttons 0\n"
                               "19750 0 buttons 0x0800\n"
                               "20100 0 buttons 0\n"
                               "20150 0 stick 0 0\n"
                               "20300 0 buttons 0x0400\n"
                               "20350 0 buttons 0\n"
                               "21200 0 stick 1 0\n"
                               "21200 0 buttons 0x0800\n"
                               "21550 0 buttons 0\n"
                               "21600 0 stick 0 0\n"
                               "22500 0 stick 1 0\n"
                               "24150 0 stick 0 0\n"
                               "# the spiky platform\n"
                               "24700 0 stick 1 0\n"
                               "25300 0 stick 0 0\n"
                               "26700 0 stick 1 0\n"
                               "27500 0 stick 0 0\n"
                               "29200 0 stick 0 0\n";
// The fleeing chest (demo_data --chest), in place of the whole road after
// the pause: the stick right walks the hero through the chest's box (it
// flees) and stops him behind its think node, inside the hiding spot
// straight on past it; the chest thinks, finds that spot held and hops to
// the other one. The stick right again walks him up to it; B punches it.
// The relic rises out of it; the stick right walks him through it and on
// through the bonus skull's box. The script's last line leaves the skull
// its pulse.
const char ChestScript[] = "# the fleeing chest\n"
                           "11300 0 stick 1 0\n"
                           "12900 0 stick 0 0\n"
                           "15000 0 stick 1 0\n"
                           "16000 0 stick 0 0\n"
                           "16400 0 buttons 0x0400\n"
                           "16450 0 buttons 0\n"
                           "18000 0 stick 1 0\n"
                           "18800 0 stick 0 0\n"
                           "23500 0 stick 0 0\n";
// The rides' road (demo_data --rides), in place of the whole road after
// the pause: the stick right walks the hero from his start and A jumps him
// onto the Drowzo's plank; his weight squashes it, it bounces him off onto
// the ground beside it and its bubble grows and floats away while he
// stands. Then the stick right and A take him onto the Nautilus shell's
// plank; walking across it turns the shell; he walks off its far end and
// stands while it turns back. On the ledge there B punches the lift's wheel
// in front of him, twice.
const char RidesScript[] = "# the Drowzo\n"
                           "11300 0 stick 1 0\n"
                           "11550 0 buttons 0x0800\n"
                           "11600 0 stick 0 0\n"
                           "11750 0 buttons 0\n"
                           "# the Nautilus shell\n"
                           "14000 0 stick 1 0\n"
                           "14250 0 buttons 0x0800\n"
                           "14450 0 buttons 0\n"
                           "15400 0 stick 0 0\n"
                           "# the lift\n"
                           "16500 0 buttons 0x0400\n"
                           "16600 0 buttons 0\n"
                           "17100 0 buttons 0x0400\n"
                           "17200 0 buttons 0\n"
                           "# the bubble spawner\n"
                           "17500 0 stick 1 0\n"
                           "18200 0 stick 0 0\n"
                           "19850 0 buttons 0x0800\n"
                           "20150 0 buttons 0\n"
                           "24000 0 stick 0 0\n";
// The fire's road (demo_data --fire): the hero walks through the box that
// lights the fire and stops under it while its front runs along and its
// sub-patches loop, then walks on through the box that puts it out and
// stops while the tail passes; then he walks through the box that unrolls
// the music staff, waits under it while it unrolls past its two notes, and
// walks on through the box that rolls it up; he stops short of the
// lightning's bolt while it strikes the ledge, walks under it once it has
// closed, and waits past it while it strikes again behind him; then he
// steps back under it and its next strike hurts him.
const char FireScript[] = "# the fire lit\n"
                          "11300 0 stick 1 0\n"
                          "12300 0 stick 0 0\n"
                          "# the fire put out\n"
                          "14300 0 stick 1 0\n"
                          "15500 0 stick 0 0\n"
                          "# the music staff unrolled\n"
                          "18000 0 stick 1 0\n"
                          "18700 0 stick 0 0\n"
                          "# the music staff rolled up\n"
                          "21000 0 stick 1 0\n"
                          "22000 0 stick 0 0\n"
                          "# under the lightning while it is closed\n"
                          "23900 0 stick 1 0\n"
                          "24800 0 stick 0 0\n"
                          "# back into it, where it strikes him\n"
                          "28700 0 stick -1 0\n"
                          "29100 0 stick 0 0\n"
                          "32000 0 stick 0 0\n";
// The breakables' road (demo_data --breakables): three punches from the
// start reach the crate and the dispenser behind it together (the crate
// breaks at the second, the dispenser empties at the third); then the
// rides' Drowzo jump onto the cage plank, and two jumps on it again.
const char BreakablesScript[] = "# the crate and the dispenser\n"
                                "11300 0 buttons 0x0400\n"
                                "11400 0 buttons 0\n"
                                "11900 0 buttons 0x0400\n"
                                "12000 0 buttons 0\n"
                                "12500 0 buttons 0x0400\n"
                                "12600 0 buttons 0\n"
                                "# the cage\n"
                                "13300 0 stick 1 0\n"
                                "13550 0 buttons 0x0800\n"
                                "13600 0 stick 0 0\n"
                                "13750 0 buttons 0\n"
                                "15000 0 buttons 0x0800\n"
                                "15200 0 buttons 0\n"
                                "16500 0 buttons 0x0800\n"
                                "16700 0 buttons 0\n"
                                "19000 0 stick 0 0\n";
// The geysers' road (demo_data --geysers): a walk right into the column's
// box, a jump onto its rising platform, the ride up, a step right onto the
// ledge and a walk under the waterfall and past it.
const char GeysersScript[] = "# the column\n"
                             "11300 0 stick 1 0\n"
                             "12080 0 stick 0 0\n"
                             "12130 0 buttons 0x0800\n"
                             "12430 0 buttons 0\n"
                             "# the ledge and the waterfall\n"
                             "16300 0 stick 1 0\n"
                             "18300 0 stick 0 0\n"
                             "19300 0 stick 0 0\n";
// The breakable stack's road (demo_data --stacks): one punch from the start
// reaches the stack's lower block from the side.
const char StacksScript[] = "# the stack\n"
                            "11300 0 buttons 0x0400\n"
                            "11400 0 buttons 0\n"
                            "15000 0 stick 0 0\n";
// The switches' road (demo_data --switches): the breakables' jump from
// the start onto the pressure plate, where the hero stands while the
// spawner throws its creatures; the stick right walks him off its far end,
// past the creatures, into the locked field, which stops him; the stick
// left turns him back to them and B punches them; then he walks on
// through the opened field and gate.
const char SwitchesScript[] = "# the pressure plate\n"
                              "11300 0 stick 1 0\n"
                              "11550 0 buttons 0x0800\n"
                              "11600 0 stick 0 0\n"
                              "11750 0 buttons 0\n"
                              "# the field, then the creatures\n"
                              "13000 0 stick 1 0\n"
                              "14500 0 stick -1 0\n"
                              "14550 0 stick 0 0\n"
                              "14800 0 buttons 0x0400\n"
                              "14900 0 buttons 0\n"
                              "15400 0 buttons 0x0400\n"
                              "15500 0 buttons 0\n"
                              "# through the field and the gate\n"
                              "16500 0 stick 1 0\n"
                              "18500 0 stick 0 0\n"
                              "20000 0 stick 0 0\n";
// The hazards' road (demo_data --launchers): the hero stands at his start
// while the shells left of him wake for the creature dropping onto them
// and punch it until it dies; then he walks right through the launcher's
// first switch, stands a second under it, walks on through its second
// switch and into the Brizzle spawner's box, and stands while the
// Brizzles fly to their target.
const char LaunchersScript[] = "# the shells\n"
                               "11300 0 stick 0 0\n"
                               "# the launcher's switches, the Brizzles\n"
                               "12700 0 stick 1 0\n"
                               "14000 0 stick 0 0\n"
                               "15000 0 stick 1 0\n"
                               "16250 0 stick 0 0\n"
                               "21000 0 stick 0 0\n";
// The trees' road (demo_data --trees), in place of the second level's
// walk past the perch: past the dance a short step right takes the hero
// through the platform tree's trigger; he waits while its planks grow out,
// then the rides' Drowzo jump lands him on the first plank, and the same
// jump again takes him up to each next one and onto the perch (through the
// vine's trigger); the stick right walks him on across the vine, grown by
// then, until its closing trigger takes it from under him; he falls into
// the pipe, which takes him on to the stargate and the exit as the main
// road.
const char TreesScript[] = "# the second level's platform tree\n"
                           "74600 0 stick 1 0\n"
                           "74850 0 stick 0 0\n"
                           "77100 0 stick 1 0\n"
                           "77350 0 buttons 0x0800\n"
                           "77550 0 stick 0 0\n"
                           "77600 0 buttons 0\n"
                           "78400 0 stick 1 0\n"
                           "78650 0 buttons 0x0800\n"
                           "78850 0 stick 0 0\n"
                           "78900 0 buttons 0\n"
                           "79700 0 stick 1 0\n"
                           "79950 0 buttons 0x0800\n"
                           "80150 0 stick 0 0\n"
                           "80200 0 buttons 0\n"
                           "81000 0 stick 1 0\n"
                           "81250 0 buttons 0x0800\n"
                           "81350 0 buttons 0\n"
                           "# its vine, and on to the level's end\n"
                           "89500 0 stick 0 0\n"
                           "91500 0 stick 0 0\n";
// The bestiary's road (demo_data --bestiary) starts as the demo level's
// does, once the pause has closed.
constexpr unsigned BestiaryRoadStartMs = 11300;
// The stones' road (demo_data --stones), in place of the second level's
// dance and all that follows: walking on from the swing the hero steps onto
// the dance stone, which snaps him into the dance; the stick let go, he
// waits the door's countdown, then pushes the stick up in the first whole
// bar's up window and down in its down window (up in its first fifth, down
// in the fifth from its middle). The second level's music keeps the game's
// metronome on its own bars, whatever tempo the door sets: 2 s at its 120
// bpm, the first whole one of the dance from some 77.4 s on the script's
// clock (which runs some 0.45 s ahead of the frame line's). Once the door
// has opened and let him go, the stick right walks him on through it, A
// jumps him into the perch's box on the way, and the pipe takes him on;
// player 1, joined a step left of the first activation stone as the hero
// comes out of the pipe, walks onto it (pad 1), and the hero walks into the
// gate and stands there on the second. When the gate opens he walks on to
// the exit.
const char StonesScript[] = "# the dance door\n"
                            "72900 0 stick 0 0\n"
                            "# the dance, in time with the bar\n"
                            "77500 0 stick 0 1\n"
                            "77800 0 stick 0 0\n"
                            "78500 0 stick 0 -1\n"
                            "78800 0 stick 0 0\n"
                            "# through the door, on to the activation stones and the exit\n"
                            "79800 0 stick 1 0\n"
                            "81300 0 buttons A\n"
                            "81450 0 buttons 0\n"
                            "86000 1 stick 1 0\n"
                            "86500 1 stick 0 0\n"
                            "95000 0 stick 0 0\n"
                            "97000 0 stick 0 0\n";
// Pad 1's extension with player 1 playing: a Nunchuk in place of the
// main road's Classic Controller.
const char PartnerClassic[] = "0 1 ext classic\n";
const char PartnerNunchuk[] = "0 1 ext nunchuk\n";

// With heroes for the joining players (demo_data --join): pad 0 jumps
// just before each of pads 1 to 3 presses A, so that each joining hero
// comes in the air at player 0's place and falls to the ground. The
// controllers' times never go back, so each line goes in before the line
// it names.
struct PadLineBefore {
    const char* line;
    const char* before;
};
const PadLineBefore JoinJumps[] = {
    {"49950 0 buttons 0x0800\n", "# the level's end\n"},
    {"50100 0 buttons 0\n", "50200 1 buttons 0\n"},
    {"50350 0 buttons 0x0800\n", "50500 2 buttons A\n"},
    {"50950 0 buttons 0\n", "51000 3 buttons 0\n"},
};

// With heroes for the joining players (demo_data --join), in place of the
// hero's stop at the first level's end: pads 1 and 2 (a Classic
// Controller's stick given a Nunchuk, a bare remote held sideways: its
// D-pad down) walk on with pad 0 towards the far end of the level's ground
// (moved there with --join), while pad 3 (its D-pad up) walks his hero
// left from where it came in, short of the ground's left end, and stops;
// the camera, following the four, takes the three on and leaves the fourth
// past its left edge, where his off-screen bubble shows; then pad 3 walks
// him right to catch up, the bubble goes before the camera limits' 2 s off
// screen are up, and the four walk into the exit. The lines after it come
// JoinBubbleDelayMs later than on the main road.
const char JoinBubbleScript[] = "# the fourth player left behind\n"
                                "51400 1 ext nunchuk\n"
                                "51500 1 stick 1 0\n"
                                "51500 2 buttons DOWN\n"
                                "51500 3 buttons UP\n"
                                "52200 3 buttons 0\n"
                                "54800 3 buttons DOWN\n"
                                "54900 0 stick 0 0\n"
                                "55500 1 stick 0 0\n"
                                "55500 2 buttons 0\n"
                                "57500 0 stick 1 0\n"
                                "57500 1 stick 1 0\n"
                                "57500 2 buttons DOWN\n"
                                "60500 0 stick 0 0\n"
                                "60500 1 stick 0 0\n"
                                "60500 2 buttons 0\n"
                                "60500 3 buttons 0\n";
constexpr const char* JoinHeroStop = "52980 0 stick 0 0\n";
constexpr unsigned JoinBubbleDelayMs = 9000;

// The script with every line after `from` (a line of it) JoinBubbleDelayMs
// later; comment lines stay as they are.
std::string delayedAfter(const std::string& script, std::string::size_type from) {
    std::string out = script.substr(0, from);
    std::string::size_type at = from;
    while (at < script.size()) {
        std::string::size_type end = script.find('\n', at);
        end = end == std::string::npos ? script.size() : end + 1;
        std::string line = script.substr(at, end - at);
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
            const std::string::size_type space = line.find(' ');
            const unsigned long ms = std::stoul(line.substr(0, space)) + JoinBubbleDelayMs;
            line = std::to_string(ms) + line.substr(space);
        }
        out += line;
        at = end;
    }
    return out;
}

// With heroes for the joining players (demo_data --join), in place of the
// second level's road from its water on: the four start on the flat ground
// past the water and part there; then pads 0 to 2 walk right (pad 1 given
// a Nunchuk, pad 2 a bare remote held sideways, its D-pad down) while pad
// 3 stays still. Once the three are a screen ahead, player 3 reaches the
// eject box's left side and the camera limits push him along behind them;
// they stop short of the exit, and he is pushed back onto the screen's edge.
const char JoinLimitsScript[] = "# the camera limits: three walk away from the fourth\n"
                                "61300 1 ext nunchuk\n"
                                "63100 0 stick 1 0\n"
                                "63100 1 stick 1 0\n"
                                "63100 2 buttons DOWN\n"
                                "68800 0 stick 0 0\n"
                                "68800 1 stick 0 0\n"
                                "68800 2 buttons 0\n"
                                "73000 0 stick 0 0\n";

// The ground creatures (demo_data --ground), in place of the level's end
// and all that follows: from the glide's landing the stick right walks the
// hero under the perch (the watcher turns to follow him; the roamer beside
// it hops its step) and stops him before the bubbler; B punches it (it
// bubbles, floats and pops by itself 3 s later). A second and a half on he
// walks again, and A jumps him onto grub_02, which his landing crushes; the
// stick let go keeps the crush's bounce over it, and right again carries
// him down past it through the box that wakes grub_01 and on into grub_01,
// whose punch throws him back. Then grunt_fighter: A with the stick right
// jumps him over grub_01 (it punches again as he comes down past it, while
// he cannot be hurt so soon after its first punch), through the health
// reward that gives him back a hit point, and on up to the fighter, where
// he stops within its front box; it detects him, is granted its strike by
// the fight manager and hits him (one hit point), and two taps of B, once he
// stands again, push it and then defeat it. He stands there, short of the
// creek where the critter floats.
const char GroundScript[] = "# the ground creatures\n"
                            "49980 0 stick 1 0\n"
                            "52550 0 stick 0 0\n"
                            "52850 0 buttons 0x0400\n"
                            "52950 0 buttons 0\n"
                            "54350 0 stick 1 0\n"
                            "54870 0 buttons 0x0800\n"
                            "55170 0 buttons 0\n"
                            "55300 0 stick 0 0\n"
                            "55700 0 stick 1 0\n"
                            "57100 0 stick 0 0\n"
                            "# grunt_fighter\n"
                            "57300 0 stick 1 0\n"
                            "57350 0 buttons 0x0800\n"
                            "57950 0 buttons 0\n"
                            "58900 0 stick 0 0\n"
                            "60050 0 buttons 0x0400\n"
                            "60150 0 buttons 0\n"
                            "60350 0 buttons 0x0400\n"
                            "60450 0 buttons 0\n"
                            "62000 0 stick 0 0\n";

// The end of the game (demo_data --ending), in place of the world map's
// block: the exit starts the closing movie at about 51.7 s; PLUS let go
// 2 s in is ignored (a press needs the movie's first 4 s over), PLUS let go
// 5 s in skips it, and the credits level loads; there the hero punches the
// first credit line's first letter, in front of him, and the credits run
// to the world map.
const char EndingScript[] = "# the end of the game\n"
                            "53700 0 buttons PLUS\n"
                            "53800 0 buttons 0\n"
                            "56600 0 buttons PLUS\n"
                            "56700 0 buttons 0\n"
                            "# the end credits: a punch at the first line's A\n"
                            "57100 0 buttons 0x0400\n"
                            "57200 0 buttons 0\n"
                            "99900 0 wait paths open\n"
                            "100000 0 stick 0 0\n";

// The string frieze of --objects: the hero, walking on from the bramble,
// stops on the fader before the string for a second (its weight pushes it
// down) and walks on across the string; every event from the stop on comes
// a second later.
constexpr unsigned FaderStopMs = 51650;
constexpr unsigned FaderStandMs = 1000;

std::string withFaderStop(const std::string& script) {
    std::string out;
    bool stopped = false;
    std::string::size_type at = 0;
    while (at < script.size()) {
        std::string::size_type end = script.find('\n', at);
        end = end == std::string::npos ? script.size() : end + 1;
        std::string line = script.substr(at, end - at);
        at = end;
        const std::string::size_type digits = line.find_first_not_of("0123456789");
        if (digits == 0 || digits == std::string::npos) {
            out += line;
            continue;
        }
        const unsigned ms = unsigned(std::stoul(line.substr(0, digits)));
        if (ms >= FaderStopMs) {
            if (!stopped) {
                out += "# the fader before the string: a second standing on it\n";
                out += std::to_string(FaderStopMs) + " 0 stick 0 0\n";
                out += std::to_string(FaderStopMs + FaderStandMs) + " 0 stick 1 0\n";
                stopped = true;
            }
            line = std::to_string(ms + FaderStandMs) + line.substr(digits);
        }
        out += line;
    }
    return out;
}

// The main road's front end (and that of the roads that play its script
// unchanged) waits on what the screens show, however long the screens
// before took (the program gives the marks, app/LevelRoad.cpp): the A that
// ends the logos is held through the intro movie and let go on the
// press-start page a second after the movie has ended, and the A that
// starts the new game comes a second after the slot page has taken input,
// so that both pages are seen; the events after it keep their places from
// that press on.
std::string withScreenWaits(std::string script) {
    const char release[] = "\n5700 0 buttons 0\n";
    const char press[] = "\n7900 0 buttons 0x0800\n";
    const std::string::size_type from = script.find(release);
    const std::string::size_type to = script.find(press);
    if (from == std::string::npos || to == std::string::npos || to < from)
        return script;
    // The comment lines between the two presses stay.
    std::string comments;
    for (std::string::size_type at = from + sizeof(release) - 1; at < to + 1;) {
        const std::string::size_type end = script.find('\n', at) + 1;
        if (script[at] == '#')
            comments += script.substr(at, end - at);
        at = end;
    }
    const char waits[] = "5900 0 wait movie intro ended\n"
                         "6900 0 buttons 0\n"
                         "6900 0 wait menu ShowingMainMenu_SaveLoad_WaitingForAction\n";
    script.replace(from + 1, to - from, comments + waits);
    return script;
}

// The script with every event from `fromMs` on `byMs` later.
std::string shiftedFrom(const std::string& script, unsigned fromMs, unsigned byMs) {
    std::string out;
    std::string::size_type at = 0;
    while (at < script.size()) {
        std::string::size_type end = script.find('\n', at);
        end = end == std::string::npos ? script.size() : end + 1;
        std::string line = script.substr(at, end - at);
        at = end;
        const std::string::size_type digits = line.find_first_not_of("0123456789");
        if (digits != 0 && digits != std::string::npos) {
            const unsigned ms = unsigned(std::stoul(line.substr(0, digits)));
            if (ms >= fromMs)
                line = std::to_string(ms + byMs) + line.substr(digits);
        }
        out += line;
    }
    return out;
}

// The results stage (demo_data --results) between the first level's exit
// and the world map: once the hero has stopped, the script waits until the
// stage's four displays have finished, remote 0 presses A (confirm), and the
// script waits for the world map, whose road then plays as it would have
// 1.9 s after the map showed.
constexpr const char ResultsStageScript[] =
    "# the results stage\n"
    "# The exit switches to the end-of-level map: the four count displays pour\n"
    "# the players' Glets into the gauge; once they have finished A on remote 0\n"
    "# saves and the game goes back to the world map.\n"
    "53000 0 wait results finished\n"
    "53500 0 buttons A\n"
    "53600 0 buttons 0\n"
    "53700 0 wait screen WorldMap\n";
constexpr u32 ResultsWorldMapShiftMs = 1600;

std::string withResultsStage(const std::string& script) {
    const char stop[] = "52980 0 stick 0 0\n";
    const std::string::size_type at = script.find(stop);
    const std::string::size_type map = script.find("# the world map\n");
    if (at == std::string::npos || map == std::string::npos || map < at)
        return script;
    std::string out = script.substr(0, at + sizeof(stop) - 1) + ResultsStageScript;
    out += script.substr(at + sizeof(stop) - 1, map - (at + sizeof(stop) - 1));
    // Every event from the world map on, later by the shift.
    for (std::string::size_type from = map; from < script.size();) {
        std::string::size_type end = script.find('\n', from);
        end = end == std::string::npos ? script.size() : end + 1;
        const std::string line = script.substr(from, end - from);
        char* rest = nullptr;
        const unsigned long ms = std::strtoul(line.c_str(), &rest, 10);
        if (line.empty() || line[0] == '#' || rest == line.c_str())
            out += line;
        else
            out += std::to_string(ms + ResultsWorldMapShiftMs) + rest;
        from = end;
    }
    return out;
}

// demo_data --attract's front end in place of the main road's (from the A
// that ends the logos to the A let go on the slot page). The main menu
// comes to its press-start page under the logo screen and the intro movie,
// so the stick is held there (input, which keeps the attract wait at its
// start) and let go once the intro movie has ended, A still held (not
// input until it is let go): the pads rest until the attract movies have
// shown (the road marks each movie's start and end), a stick push half a
// second into the second stops it, then A is let go on the press-start
// page, pressed on the slot page a second after it takes input, and PLUS
// let go 1.5 s into the new game's intro movie (skippable after 1 s) skips
// it. The script then waits for the new game, and the level's events keep
// their places from it on (as from the main road's last press).
std::string withAttractFrontEnd(std::string script) {
    const char first[] = "5600 0 buttons 0x0800\n";
    const char last[] = "\n8000 0 buttons 0\n";
    constexpr unsigned MainRoadLastPressMs = 8000;
    constexpr unsigned NewGameWaitMs = 8866;
    const std::string::size_type from = script.find(first);
    const std::string::size_type to = script.find(last);
    if (from == std::string::npos || to == std::string::npos || to < from)
        return script;
    const char frontEnd[] = "5600 0 buttons 0x0800\n"
                            "5650 0 stick 1 0\n"
                            "# The main menu (demo_data --attract): the pads rest on the press-start\n"
                            "# page through the attract movies; PLUS skips the new game's intro.\n"
                            "5700 0 wait movie intro ended\n"
                            "5701 0 stick 0 0\n"
                            "5702 0 wait attract 1 ended\n"
                            "5703 0 wait attract 0 playing\n"
                            "6203 0 stick 1 0\n"
                            "6253 0 stick 0 0\n"
                            "6263 0 buttons 0\n"
                            "6264 0 wait menu ShowingMainMenu_SaveLoad_WaitingForAction\n"
                            "7264 0 buttons 0x0800\n"
                            "7364 0 buttons 0\n"
                            "7365 0 wait menu PlayingIntroVideo\n"
                            "8665 0 buttons PLUS\n"
                            "8865 0 buttons 0\n"
                            "8866 0 wait menu ShowingMainMenu_NewGame_Ready\n";
    std::string rest =
        shiftedFrom(script.substr(to + sizeof(last) - 1), MainRoadLastPressMs, NewGameWaitMs - MainRoadLastPressMs);
    return script.substr(0, from) + frontEnd + rest;
}

std::string padScript(const DemoCrowd& crowd) {
    std::string script(PadScript);
    if (crowd.ending) {
        script.erase(script.find("# the world map\n"));
        return script + EndingScript;
    }
    if (crowd.attackers) {
        script.erase(script.find("# The hurt section"));
        return script + AttackersScript;
    }
    if (crowd.cage) {
        script.erase(script.find("# The hurt section"));
        return script + CageScript + (crowd.cagemap ? CageMapScript : CageExitScript) +
               (crowd.cages ? CagesReturnScript : "");
    }
    if (crowd.ground) {
        script.erase(script.find("# the level's end"));
        return script + GroundScript;
    }
    if (crowd.water) {
        script.erase(script.find("# The hero's road."));
        script.replace(script.find(PartnerClassic), std::string(PartnerClassic).size(), PartnerNunchuk);
        return script + WaterScript;
    }
    if (crowd.sequence) {
        script.erase(script.find("# The hero's road."));
        return script + SequenceScript + (crowd.noSkip ? "" : SequenceSkipPress) + SequenceScriptEnd;
    }
    if (crowd.rank) {
        script.erase(script.find("# The hero's road."));
        return script + RankScript;
    }
    if (crowd.hang) {
        script.erase(script.find("# ledges and lianas"));
        script.replace(script.find(PartnerClassic), std::string(PartnerClassic).size(), PartnerNunchuk);
        return script + HangScript;
    }
    if (crowd.layers) {
        // Player 1 keeps the Classic Controller: with the hero's Nunchuk the
        // start's tutorial cycles between the two prompts.
        script.erase(script.find("# The hero's road."));
        return script + LayersScript;
    }
    if (crowd.doors) {
        script.erase(script.find("# The hero's road."));
        return script + DoorsScript;
    }
    if (crowd.platforms) {
        script.erase(script.find("# The hero's road."));
        return script + PlatformsScript;
    }
    if (crowd.chest) {
        script.erase(script.find("# The hero's road."));
        return script + ChestScript;
    }
    if (crowd.rides) {
        script.erase(script.find("# The hero's road."));
        return script + RidesScript;
    }
    if (crowd.breakables) {
        script.erase(script.find("# The hero's road."));
        return script + BreakablesScript;
    }
    if (crowd.fire) {
        script.erase(script.find("# The hero's road."));
        return script + FireScript;
    }
    if (crowd.geysers) {
        script.erase(script.find("# The hero's road."));
        return script + GeysersScript;
    }
    if (crowd.stacks) {
        script.erase(script.find("# The hero's road."));
        return script + StacksScript;
    }
    if (crowd.switches) {
        script.erase(script.find("# The hero's road."));
        return script + SwitchesScript;
    }
    if (crowd.launchers) {
        script.erase(script.find("# The hero's road."));
        return script + LaunchersScript;
    }
    // A section's road from its table row (DemoSections.cpp).
    unsigned count = 0;
    const DemoSection* sections = demoSections(count);
    for (unsigned i = 0; i < count; ++i)
        if (sections[i].padRoad && sectionOn(sections[i], crowd)) {
            script.erase(script.find("# The hero's road."));
            return script + sections[i].padRoad();
        }
    // The bestiary's level: its sections' road, from the table
    // (DemoBestiary.h), where the demo level's road would start.
    if (crowd.bestiary) {
        script.erase(script.find("# The hero's road."));
        return script + demobestiary::padScript(BestiaryRoadStartMs);
    }
    // The abyss's level the same way (DemoAbyss.h).
    if (crowd.abyss) {
        script.erase(script.find("# The hero's road."));
        return script + demoabyss::padScript(BestiaryRoadStartMs);
    }
    if (crowd.pedestal) {
        script.erase(script.find("# The hero's road."));
        script.replace(script.find(PartnerClassic), std::string(PartnerClassic).size(), PartnerNunchuk);
        return script + PedestalScript;
    }
    if (crowd.pit != DemoCrowd::Pit::None) {
        script.erase(script.find("# The hurt section"));
        if (crowd.pit == DemoCrowd::Pit::Solo) {
            script += PitSoloScript;
        } else {
            script.replace(script.find(PartnerClassic), std::string(PartnerClassic).size(), PartnerNunchuk);
            script += PitReviveScript;
        }
    }
    if (crowd.join) {
        for (const PadLineBefore& jump : JoinJumps) {
            const std::string::size_type at = script.find(jump.before);
            if (at != std::string::npos)
                script.insert(at, jump.line);
        }
        const std::string::size_type water = script.find("# water, swings and the dance\n");
        if (water != std::string::npos)
            script.replace(water, std::string::npos, JoinLimitsScript);
        // (Not with --objects, whose level keeps its exit.)
        const std::string::size_type stop = crowd.objects ? std::string::npos : script.find(JoinHeroStop);
        if (stop != std::string::npos) {
            script.replace(stop, std::string(JoinHeroStop).size(), JoinBubbleScript);
            script = delayedAfter(script, stop + std::string(JoinBubbleScript).size());
        }
    }
    if (crowd.trees) {
        const std::string::size_type end = script.find("# the second level to its end and back to the world map\n");
        if (end != std::string::npos)
            script.replace(end, std::string::npos, TreesScript);
    }
    if (crowd.stones) {
        const std::string::size_type dance = script.find("72900 0 stick 0 1\n");
        if (dance != std::string::npos)
            script.replace(dance, std::string::npos, StonesScript);
        script.replace(script.find(PartnerClassic), std::string(PartnerClassic).size(), PartnerNunchuk);
        // Player 1 joins at the activation stones, not by the first level's
        // presses of A (nor pads 2 and 3, which would take his hero).
        for (const char* press : {"50100 1 buttons A\n", "50200 1 buttons 0\n", "50500 2 buttons A\n",
                                  "50600 2 buttons 0\n", "50900 3 buttons A\n", "51000 3 buttons 0\n"})
            script.erase(script.find(press), std::string(press).size());
    }
    if (crowd.objects)
        script = withFaderStop(script);
    // The roads whose blocks above change the script keep its fixed times.
    if (script == PadScript)
        script = withScreenWaits(script);
    if (crowd.has("--results"))
        script = withResultsStage(script);
    return crowd.has("--attract") ? withAttractFrontEnd(script) : script;
}

} // namespace

bool writeDemoSystemFiles(const std::string& outDir) { return writeDemoSystemFiles(outDir, DemoCrowd()); }

bool writeDemoSystemFiles(const std::string& outDir, const DemoCrowd& crowd) {
    const std::filesystem::path root(outDir);
    const TplPicture logos[2] = {logoPicture(0x183060FFu, 0xE0E0E0FFu, 0xF0C040FFu),
                                 logoPicture(0x602018FFu, 0xE0E0E0FFu, 0x40C0F0FFu)};
    // The logos and the home-button menu's layout archive of every console
    // language (several languages share a file): the console's language
    // setting chooses which the run reads.
    std::set<std::string> written;
    for (uint32_t language = SC_LANG_JAPANESE; language <= SC_LANG_KOREAN; ++language)
        for (uint32_t i = 0; i < 2; ++i) {
            String8 name;
            SystemAdapter_SplashScreen::getPictureName(language, i, name);
            if (written.insert(name.cStr()).second &&
                !writeSystemFile(root / (name.cStr() + 1), writeTplFile({logos[i]})))
                return false;
        }
    // The home-button menu's folder: its icon, and the archives and texts
    // it stages to the storage (the menu library stand-in draws its own
    // panel and reads none of their contents).
    const std::filesystem::path home = root / "HomeButton2";
    if (!writeSystemFile(home / "homeBtnIcon.tpl", writeTplFile({framedPicture(32, 32, 0xF0F0F0FFu, 0x2060C0FFu)})))
        return false;
    std::vector<std::string> homeFiles = {"SpeakerSe.arc", "config.txt", "home.csv", "HomeButtonSe.arc"};
    for (uint32_t language = SC_LANG_JAPANESE; language <= SC_LANG_KOREAN; ++language)
        if (written.insert(SystemAdapter_HomeButton::layoutArchiveName(language)).second)
            homeFiles.push_back(SystemAdapter_HomeButton::layoutArchiveName(language));
    for (const std::string& name : homeFiles)
        if (!writeSystemFile(home / name, std::vector<uint8_t>(64, uint8_t('x'))))
            return false;
    if (crowd.ending && !writeDemoEndingMovie(outDir))
        return false;
    if (!writeDemoSaveBannerPicture(outDir) || !writeDemoMovies(outDir, crowd.has("--attract")))
        return false;
    const std::string script = padScript(crowd);
    return writeSystemFile(root / DemoPadScriptName, std::vector<uint8_t>(script.begin(), script.end()));
}

bool writeDemoSaveBannerPicture(const std::string& outDir) {
    // The 192 x 64 banner and one 48 x 48 icon frame, in the storage
    // banner's own format.
    TplPicture banner = framedPicture(192, 64, 0x183060FFu, 0xF0C040FFu);
    TplPicture icon = framedPicture(48, 48, 0xF0C040FFu, 0x183060FFu);
    banner.format = icon.format = 5; // GX_TF_RGB5A3
    return writeSystemFile(std::filesystem::path(outDir) / "nand" / "nand.tpl", writeTplFile({banner, icon}));
}

} // namespace tools
} // namespace ZOK
