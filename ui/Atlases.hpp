/*
 * Gathers the sprite atlas paths in one place, fixed ones as compile-time constants and numbered
 * scenario ones built on request.
 */
#pragma once

#include <string>

namespace Alpha {

// Resource paths of the sprite atlases: each lies in a folder of its own name.
struct Atlases {
    // Folder and atlas share a name, so a rename must change both halves of the string.
    static constexpr const char* MainMenu = "Atlases/MainMenu/MainMenu";
    static constexpr const char* Gameplay = "Atlases/Gameplay/Gameplay";
    static constexpr const char* Dialogs = "Atlases/Dialogs/Dialogs";
    static constexpr const char* PromotionDialogs = "Atlases/PromotionDialogs/PromotionDialogs";
    static constexpr const char* Cards = "Atlases/Cards/Cards";
    static constexpr const char* CardsBig = "Atlases/CardsBig/CardsBig";
    static constexpr const char* Achievements = "Atlases/Achievements/Achievements";
    static constexpr const char* Tutorial = "Atlases/Tutorial/Tutorial";
    static constexpr const char* Free = "Atlases/Free/Free";
    static constexpr const char* Map = "Atlases/Map/Map";
    // This atlas lies directly in the folder that also holds the numbered scenario folders.
    static constexpr const char* Scenarios = "Atlases/Scenarios/Scenarios";

    // "Atlases/Scenarios/Scenario{i}/Scenario{i}".
    static std::string Scenario(int i);
};

}  // namespace Alpha
