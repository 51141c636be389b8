#include "tests/e2e/fakes/stand_in_dialog.hpp"

#include "platform/engine/SceneObject.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "ui/Palette.hpp"

namespace Alpha::test {

PopupDialog& StandInDialog(const std::string& name, const std::string& text, DialogHandler onClose) {
    PopupDialog& dialog = PopupDialog::Show(name, text, "", std::move(onClose), false);
    dialog.Object().SetName(name);
    dialog.YesButton->Load(Dialogs::OK, DialogButton::Resource::None, -1, Palette::MoneyGreen);
    dialog.Sort({});
    return dialog;
}

}  // namespace Alpha::test
