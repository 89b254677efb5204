/*
 * Runs the real dialogs without a user. A test hands its actions to InNextForm, and RunModally
 * calls them once the next dialog is shown. The actions reach the controls through OpenForm, which
 * looks among the children of GameWindow. There is no nested event loop, so the actions themselves
 * have to close the form before they return.
 */
#include "dialogs/forms/form_test.h"

#include "app/display_modes.h"
#include "app/main_form.h"
#include "display/display.h"
#include "headless/headless.h"
#include "platform/desktop/toolkit.h"
#include "script/script.h"
#include "settings/dialogs/dialogs.h"
#include "settings/options.h"
#include "sound/channels.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>

namespace velto {
namespace {

std::unique_ptr<QWidget> GameWindow;
std::function<void()> Player;

} // namespace

// The headless platform has no toolkit, so these two are supplied here.

QWidget* platform::DialogParent()
{
    return GameWindow.get();
}

int platform::RunModally(QDialog& dialog)
{
    dialog.setModal(true);
    dialog.show();
    // Player is emptied before it runs, so that it can set up another form from within. A form
    // that opens with no player set makes this call throw.
    std::exchange(Player, {})();
    EXPECT_FALSE(dialog.isVisible()) << "the form is still open";
    dialog.hide();
    return dialog.result();
}

FormTest::FormTest()
{
    // QApplication keeps a reference to the count, which therefore has to outlive it.
    static int argumentCount = 0;
    // Qt reads the platform when the application is created, so this comes first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", folder.Path().c_str());
    application_ = std::make_unique<QApplication>(argumentCount, nullptr);
    GameWindow = std::make_unique<QWidget>();

    headless::Reset();
    folder.WriteProfile();
    Options = {};
    InitSaveData(SaveData);
    mainForm_ = std::make_unique<TMainForm>(std::vector<std::string>{"CloseDebugMode"});
    EnumerateFullScreenModes();
    Dib = std::make_unique<CDIB>();
    Dib->Init(true);
    Script = std::make_unique<CScript>(SaveData);
    CreateSprites();
    CreateSoundChannels();
}

FormTest::~FormTest()
{
    // Every widget has to go before the QApplication, a member that is destroyed after this body.
    DestroyForms();
    mainForm_.reset();
    GameWindow.reset();
}

void FormTest::InNextForm(std::function<void()> player)
{
    Player = std::move(player);
}

QDialog& FormTest::OpenForm()
{
    const QList<QDialog*> forms = GameWindow->findChildren<QDialog*>();
    // Children are listed in the order they were added, so the search from the end finds the
    // newest visible form.
    const auto open = std::find_if(forms.rbegin(), forms.rend(), std::mem_fn(&QDialog::isVisible));
    if (open == forms.rend())
        throw std::runtime_error("no form is open");
    return **open;
}

void FormTest::Click(const std::string& button)
{
    Find<QAbstractButton>(button).click();
}

void FormTest::Press(Qt::Key key)
{
    QDialog& form = OpenForm();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // Goes to the control with the focus, as a real key would, and has been handled by the time
    // this returns.
    QApplication::sendEvent(form.focusWidget() ? form.focusWidget() : &form, &press);
}

void FormTest::Type(const std::string& edit, const std::string& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromStdString(text));
    QApplication::sendEvent(&Find<QLineEdit>(edit), &commit);
}

std::string FormTest::TextOf(const std::string& edit)
{
    return Find<QLineEdit>(edit).text().toStdString();
}

} // namespace velto
