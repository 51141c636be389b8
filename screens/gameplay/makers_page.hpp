#pragma once

namespace Alpha::Help {

// The makers' page on the social network.
inline constexpr const char* MAKERS_PAGE_URL = "https://www.facebook.com/regime-game";

// Opens the makers' page in the system browser; the scenario view and the rating offer link
// to it.
void OpenMakersFbPage();

}  // namespace Alpha::Help
