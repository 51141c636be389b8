/*
 * Answers the computed constants from one shared set of inputs and two price tables. The setters
 * write the inputs and the getters read them afresh on each call, so a change shows in the next
 * value asked for.
 */
#include "core/GameConst.hpp"

namespace Alpha {

namespace {

constexpr float kDesktopScreenWidth = 1280.0f;

struct Inputs {
    bool isFree = true;
    float targetScreenWidth = kDesktopScreenWidth;
    bool hasDisplayNotch = false;
};

// Built on the first call, so the defaults are in place however early a getter or setter runs.
Inputs& CurrentInputs() {
    static Inputs inputs;
    return inputs;
}

// Bundle n in 1..4 reads entry n + 2; any other number reads entry 0.
int BundleEntry(const std::array<int, 7>& table, int bundle) {
    return bundle >= 1 && bundle <= 4 ? table[static_cast<std::size_t>(bundle) + 2] : table[0];
}

// Both tables are read at the same position, so they must stay aligned: bundle 2 reads entry 4,
// which is 560 coins for 3 packs. Entry 0 answers unknown bundles, and entries 1 and 2 are not
// reached.
constexpr std::array<int, 7> kBundleCosts{0, 0, 0, 200, 560, 1000, 2000};
constexpr std::array<int, 7> kPacksInBundle{0, 0, 0, 1, 3, 6, 15};

}  // namespace

int GameConst::STARTING_MONEY() {
    return IsFree() ? 1'500'000 : 2'000'000;
}

int GameConst::STARTING_COINS() {
    return IsFree() ? 50 : 100;
}

int GameConst::GetCardsBundleCost(int bundle) {
    return BundleEntry(kBundleCosts, bundle);
}

int GameConst::GetCardsPacksInBundle(int bundle) {
    return BundleEntry(kPacksInBundle, bundle);
}

float GameConst::GuiTopDisplayNotchOffset() {
    return HasDisplayNotch() ? 40.0f : 0.0f;
}

GameConst::Size2 GameConst::GUI_TOP_PANEL_SIZE() {
    return {TargetScreenWidth(), 112.0f};
}

bool GameConst::IsFree() {
    return CurrentInputs().isFree;
}

void GameConst::SetIsFree(bool isFree) {
    CurrentInputs().isFree = isFree;
}

float GameConst::TargetScreenWidth() {
    return CurrentInputs().targetScreenWidth;
}

void GameConst::SetTargetScreenWidth(float width) {
    CurrentInputs().targetScreenWidth = width;
}

bool GameConst::HasDisplayNotch() {
    return CurrentInputs().hasDisplayNotch;
}

void GameConst::SetHasDisplayNotch(bool hasNotch) {
    CurrentInputs().hasDisplayNotch = hasNotch;
}

void GameConst::ResetInputs() {
    // A fresh Inputs takes the defaults from the struct, so a field added there is reset too.
    CurrentInputs() = Inputs{};
}

}  // namespace Alpha
