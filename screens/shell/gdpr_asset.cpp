/*
 * Builds the consent dialog in code as a scene asset: one root with two equal plates, "Content"
 * for the consent text with its links and buttons and "Info" for the explanation. The helpers each
 * create an object under a plate, set up its control and load it, so the builder itself reads as a
 * list of captions, places and colours. The dialog component joins the root after both plates are
 * built, and the five buttons reach it through a weak handle. Places are measured from the centre
 * of a plate, with y growing upwards.
 */
#include "screens/shell/gdpr_asset.hpp"

#include "core/LangLibrary.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/shell/GDPRDialog.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSimpleButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <algorithm>
#include <string>

namespace Alpha {
namespace {

constexpr float PanelHeight = 780.0f;
constexpr float ButtonHeight = 78.0f;
// The yellow of the main menu's campaign button.
constexpr platform::Color AcceptYellow{1.0f, 0.92157f, 0.01569f, 1.0f};

// Read from the screen at each call, with 560 as the upper limit: a target width of 600 gives 540,
// and from about 623 on the plate stays at 560.
float PanelWidth() {
    return std::min(560.0f, 0.9f * Help::TargetScreenSize().x);
}

void Place(platform::SceneObject& object, float x, float y, float z) {
    object.transform().SetLocalPosition({x, y, z});
}

// Returns the plate's parent object and not the sliced back, so the controls become siblings of
// "Back" and its size never touches them.
platform::SceneObject& Panel(const std::string& name, platform::SceneObject& root) {
    platform::SceneObject& panel = platform::SceneObject::Create(name, &root);
    platform::SceneObject& backObject = platform::SceneObject::Create("Back", &panel);
    KSlicedSprite& back = backObject.AddComponent<KSlicedSprite>();
    back.SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    back.Load(Atlases::Gameplay, "DialogBack");
    // Set after the load, so that the plate ends with these measures whatever the sprite brings
    // along.
    back.SetSize({PanelWidth(), PanelHeight});
    return panel;
}

// The caption is looked up in LangLibrary once, while the plate is built. Lines wrap 70 units
// short of the plate's width, so a plate of 560 leaves 490 for the text.
KText& Text(platform::SceneObject& panel, const std::string& name, const char* font, int size, const char* key, float y) {
    platform::SceneObject& object = platform::SceneObject::Create(name, &panel);
    Place(object, 0.0f, y, -0.2f);
    KText& text = object.AddComponent<KText>();
    text.FontPath = font;
    text.SetFontSize(size);
    text.SetColor(Palette::AlmostBlack);
    text.SetMaxWidth(PanelWidth() - 70.0f);
    text.SetText(LangLibrary::GetText(key));
    text.Load();
    return text;
}

// Colours, font and caption are set before the load, the size after it. The depth of -0.2 keeps
// the button off the plane of the plate's back.
KSimpleButton& Button(platform::SceneObject& panel, const std::string& name, const char* key, platform::Color back,
                      platform::Color ink, platform::Vector2 size, platform::Vector2 at,
                      const char* font = "Fonts/Stavrel") {
    platform::SceneObject& object = platform::SceneObject::Create(name, &panel);
    Place(object, at.x, at.y, -0.2f);
    KSimpleButton& button = object.AddComponent<KSimpleButton>();
    button.SetNormalColor(back);
    button.FontPath = font;
    button.FontSize = 34;
    button.TextColor = ink;
    button.SetText(LangLibrary::GetText(key));
    button.Load();
    button.SetSize(size);
    return button;
}

// A link: its caption in the social network's blue over a clear button.
KSimpleButton& Link(platform::SceneObject& panel, const std::string& name, const char* key, float x, float y) {
    // On a plate of 560 a link is 250 wide. With the centres the builder passes, -135 and 135, the
    // pair covers -260 to -10 and 10 to 260: a gap of 20 between them and 20 to each edge.
    return Button(panel, name, key, Palette::WhiteTransparent, Palette::Facebook, {PanelWidth() / 2 - 30.0f, 56.0f},
                  {x, y}, "Fonts/MyriadPro");
}

void BuildGDPR(platform::SceneObject& root) {
    const float width = PanelWidth();
    // Leaves 55 on each side: 450 on a plate of 560.
    const float buttonWidth = width - 110.0f;

    platform::SceneObject& content = Panel("Content", root);
    platform::SceneObject& shieldObject = platform::SceneObject::Create("Shield", &content);
    Place(shieldObject, 0.0f, 282.0f, -0.2f);
    shieldObject.AddComponent<KSprite>().Load(Atlases::MainMenu, "Shield");
    Text(content, "Title", "Fonts/Stavrel", 46, "GDPR.Title", 176.0f);
    Text(content, "Text", "Fonts/MyriadPro", 25, "GDPR.Text", 38.0f);
    KSimpleButton& privacy = Link(content, "PrivacyPolicy", "GDPR.PrivacyPolicy", -width / 4 + 5.0f, -110.0f);
    KSimpleButton& terms = Link(content, "TermsOfUse", "GDPR.TermsOfUse", width / 4 - 5.0f, -110.0f);
    // The two wide buttons are 100 apart and 78 high, which leaves 22 between them; the lower one
    // ends at -354, 36 above the plate's edge at -390.
    KSimpleButton& options = Button(content, "Options", "GDPR.Options", Palette::ButtonsGray, platform::Color::White(),
                                    {buttonWidth, ButtonHeight}, {0.0f, -215.0f});
    KSimpleButton& accept = Button(content, "Accept", "GDPR.Accept", AcceptYellow, Palette::AlmostBlack,
                                   {buttonWidth, ButtonHeight}, {0.0f, -315.0f});

    // Given no place of its own, this plate lies over the first one, and its button sits exactly
    // where "Accept" does.
    platform::SceneObject& info = Panel("Info", root);
    Text(info, "Title", "Fonts/Stavrel", 46, "GDPR.InfoTitle", 300.0f);
    Text(info, "Text", "Fonts/MyriadPro", 27, "GDPR.InfoText", 20.0f);
    KSimpleButton& ok = Button(info, "Ok", "GDPR.InfoOk", AcceptYellow, Palette::AlmostBlack,
                               {buttonWidth, ButtonHeight}, {0.0f, -315.0f});

    GDPRDialog& dialog = root.AddComponent<GDPRDialog>();
    const platform::WeakHandle<GDPRDialog> self(&dialog);
    // One lambda serves all five buttons by taking the dialog's method as a pointer. The inner
    // handler copies the weak handle and the pointer, because it runs long after this function has
    // returned; once the dialog is gone, a press does nothing.
    const auto bind = [self](KSimpleButton& button, void (GDPRDialog::*action)()) {
        button.OnPressed.Add([self, action](KButton&) {
            if (GDPRDialog* live = self.Get()) {
                (live->*action)();
            }
        });
    };
    bind(privacy, &GDPRDialog::OpenURLPrivacyPolicy);
    bind(terms, &GDPRDialog::OpenURLTermOfUse);
    bind(options, &GDPRDialog::OnClickSeeYourOptions);
    bind(accept, &GDPRDialog::OnAccepted);
    bind(ok, &GDPRDialog::OnInfoOk);
}

}  // namespace

void RegisterGDPRAsset(platform::Resources& resources) {
    resources.RegisterSceneAsset(GDPRDialog::ASSET_PATH, &BuildGDPR);
}

}  // namespace Alpha
