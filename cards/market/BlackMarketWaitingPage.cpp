/*
 * Builds the market's busy page, a caption and an indicator, and fades both in and out as one.
 * Show takes touch away before the fade starts, while Hide only fades and leaves the touch switch
 * as it is. The page's visibility rests on its alpha, which SetColor passes on to both children.
 */
#include "cards/market/BlackMarketWaitingPage.hpp"

#include "cards/market/BlackMarketDialog.hpp"
#include "cards/market/page_fade.hpp"
#include "core/LangLibrary.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/shell/Dialog.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/UIWaitingIndicator.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

void BlackMarketWaitingPage::Load() {
    KGUI::Load();
    _text = &CreatePageCaption(*this, "IAP.PleaseWait");
    _indicator = &UIWaitingIndicator::Create(&Object());
    _indicator->Object().SetName("Waiting");
    _indicator->transform().SetLocalPosition({0, -60, -0.1f});
    _indicator->transform().SetLocalScale({1, 1, 1});
    _indicator->SetLayerId(Dialog::LAYER);
    _indicator->SetColor(platform::Color::White());
}

void BlackMarketWaitingPage::Show(bool animate, std::function<void()> callback) {
    BlackMarketDialog::SetTouchEnabled(false);
    FadePage(*this, true, animate, std::move(callback));
}

void BlackMarketWaitingPage::Hide(bool animate, std::function<void()> callback) {
    FadePage(*this, false, animate, std::move(callback));
}

void BlackMarketWaitingPage::SetColor(platform::Color color) {
    KGUI::SetColor(color);
    TakeAlpha(_text, color.a);
    TakeAlpha(_indicator, color.a);
    // Exactly 0 switches the object off; a later call with a nonzero alpha switches it back on.
    Object().SetActive(color.a != 0);
}

}  // namespace Alpha
