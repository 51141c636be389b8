#pragma once

#include <string>

namespace Alpha::test {

// Writes a recipe file (tests/e2e/recipes/*.txt) into the data folder the safe-save layer is
// configured for, through the core's own writers: the profile as loaded from that folder,
// changed and saved, and the saved game and the day's quests when the recipe makes them.
// Answers what is wrong ("FILE:LINE: message"), "" once everything is written.
//
// One step a line, run in order; '#' starts a comment line. "include NAME" runs the steps of
// NAME.txt beside the file first (a shared starting point: "include map-player"). The profile:
//   profile NAME VALUE          a profile value by its setter's name: "profile StarCoins 250",
//                               "profile MapTutorialEnabled false", "profile CurrentState Campaign"
//   cards starting LEVEL [except TYPE...]
//                               every starting card that is no token at LEVEL, but the named
// The day's quests (dated today, so that the run keeps them):
//   quests ID ID ID [NAME VALUE]...
//                               the three quests, then profile values as their progress, and
//                               the quests checked against them when any are given
// A saved game: "session new" starts a campaign ("session new scenario ID" a scenario, as the
// menu starts it), the lines below change it, "session save" saves it.
//   session region home | neighbour-taken     the active region (a neighbour invaded)
//   session invade-all                        every region the player's, as its conquest does
//   session state STATE                       Map, Audience, Question, Report, Result, Army
//   session money N / army-rest N / turns N / battles N (card battles fought this game)
//   session reputation all|FACTION N          the active region's factions (0 to 5)
//   session trouble FACTION Plot|War|Attempt  a faction's trouble in the active region
//   session jailed FACTION N                  a faction's jail term: turns left, 0 for one
//                                             that ends this turn, -1 for none
//   session region-trouble Cataclysm|Plague   the active region's own trouble
//   session event TYPE [FACTION]              a region event in the active region (the whole
//                                             region without a faction): PopularPassion, War,
//                                             Cataclysm, Plague, Sabotage, WarVictory, ...
//   session missile-hit                       a missile from the first free region on the home
//   session value KEY bool|int|byte VALUE     a saved screen value
std::string WriteRecipeFile(const std::string& path);

}  // namespace Alpha::test
