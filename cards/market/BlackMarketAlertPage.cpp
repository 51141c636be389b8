/*
 * Shows the market's notice that an offer did not go through: a caption and one button that leads
 * back to the offers. Load makes both and has to run before Show or Hide, which use the button
 * directly. The page fades as a whole, and SetColor hands its alpha on to the two parts.
 */
#include "cards/market/BlackMarketAlertPage.hpp"

#include "cards/market/BlackMarketDialog.hpp"
#include "cards/market/page_fade.hpp"
#include "core/LangLibrary.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/shell/Dialog.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

void BlackMarketAlertPage::Load() {
    KGUI::Load();
    _text = &CreatePageCaption(*this, "IAP.TransactionCanceled");
    Button = &AddChildControl<KSlicedButton>(Object(), "BackButton", {});
    Button->Object().SetLayer(Dialog::LAYER);
    Button->CollectionPath = Atlases::Gameplay;
    Button->NormalSpritePath = "Rect";
    Button->SetNormalColor({0, 1, 0, 1});
    Button->FontPath = "Fonts/Stavrel";
    Button->TextColor = platform::Color::Black();
    Button->SetText("OK");
    Button->Load();
    Button->SetSize({300, 80});
    Button->OnPressed.Add([](KButton&) {
        if (BlackMarketDialog* market = BlackMarketDialog::Instance()) {
            market->SwitchToOffersPage();
        }
    });
}

void BlackMarketAlertPage::SetSize(platform::Vector2 size) {
    KGUI::SetSize(size);
    if (Button != nullptr) {
        // With a button 80 high on a page 740 high the centre lands at -300, so the button's lower
        // edge is at -340 and the page's at -370.
        Button->transform().SetLocalPosition({0, (Button->Size().y - size.y) * 0.5f + 30, -0.1f});
    }
}

void BlackMarketAlertPage::Show(bool animate, std::function<void()> callback) {
    // The page may be destroyed during the fade. Touch is still given back and the callback still
    // runs then.
    const platform::WeakHandle<BlackMarketAlertPage> self(this);
    FadePage(*this, true, animate, [self, callback = std::move(callback)] {
        if (BlackMarketAlertPage* page = self.Get()) {
            page->Button->SetState(ButtonStates::Normal());
        }
        BlackMarketDialog::SetTouchEnabled(true);
        if (callback) {
            callback();
        }
    });
}

void BlackMarketAlertPage::Hide(bool animate, std::function<void()> callback) {
    // Disabled before the fade starts, so a second press cannot switch pages again while this one
    // is leaving.
    Button->SetState(ButtonStates::Disabled());
    FadePage(*this, false, animate, std::move(callback));
}

void BlackMarketAlertPage::SetColor(platform::Color color) {
    KGUI::SetColor(color);
    TakeAlpha(_text, color.a);
    TakeAlpha(Button, color.a);
    // At alpha 0 the object is switched off altogether.
    Object().SetActive(color.a != 0);
}

}  // namespace Alpha
