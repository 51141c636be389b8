/*
 * Passes each request on to whoever holds that part at the moment of the call: the scene switcher,
 * the application delegate or one of its neighbours. The neighbours are looked up anew each time,
 * so one installed later is picked up without this class being told.
 */
#include "game/root/GameRootHost.hpp"

#include "game/root/AppDelegate.hpp"
#include "game/root/SceneTranslatorManager.hpp"
#include "game/root/VerticalSceneTranslator.hpp"

#include <memory>
#include <string>

namespace Alpha {

void GameRootHost::SwitchScene(std::string_view sceneName, float delaySeconds) {
    if (SceneTranslatorManager* switcher = SceneTranslatorManager::Instance()) {
        // The delay travels inside a translator made for this one switch.
        switcher->SwitchScene(std::string(sceneName), std::make_shared<VerticalSceneTranslator>(delaySeconds));
    }
}

void GameRootHost::ResetGame(bool startNew) {
    if (IGameplayScreens* gameplay = AppDelegate::Neighbours().Gameplay) {
        gameplay->ResetGame(startNew);
    }
}

void GameRootHost::SaveRootState(GameSession& session) {
    if (IGameplayScreens* gameplay = AppDelegate::Neighbours().Gameplay) {
        gameplay->SaveRootState(session);
    }
}

void GameRootHost::HideQuestButton(bool animate) {
    if (IQuestPanel* quests = AppDelegate::Neighbours().Quests) {
        quests->HideQuestButton(animate);
    }
}

void GameRootHost::SaveStates() { AppDelegate::SaveStates(); }

}  // namespace Alpha
