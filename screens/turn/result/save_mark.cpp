/*
 * Decides whether an offered language key becomes the current game's mark; an empty key or a
 * missing session changes nothing.
 */
#include "core/LangLibrary.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "platform/io/Log.hpp"
#include "screens/turn/result/end_game.hpp"

#include <string>

namespace Alpha::Help {

void SaveMark(std::string_view mark) {
    GameSession* session = GameSession::Current();
    if (mark.empty() || session == nullptr) {
        return;
    }
    // A stored key whose text is empty counts as no mark, so the offered one replaces it without a
    // draw.
    const bool noMark = session->Mark.empty() || LangLibrary::GetText(session->Mark).empty();
    if (noMark || Random().NextDouble() > 0.5) {
        session->Mark = std::string(mark);
    }
    platform::Log::Info("Saving new mark: \"" + LangLibrary::GetText(mark) + "\"");
}

}  // namespace Alpha::Help
