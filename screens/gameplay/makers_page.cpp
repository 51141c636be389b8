/*
 * Passes the fixed page address to the engine's application object, which opens it.
 */
#include "screens/gameplay/makers_page.hpp"

#include "platform/engine/Application.hpp"
#include "platform/engine/Engine.hpp"

namespace Alpha::Help {

void OpenMakersFbPage() { platform::Engine::Get().Application().OpenURL(MAKERS_PAGE_URL); }

}  // namespace Alpha::Help
