// Running dialogs, and the ones that the desktop brings along.
#include "platform/desktop/game_window.h"
#include "platform/desktop/toolkit.h"
#include "platform/services.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace velto::platform {
namespace {

/// The text may come from a script, so it is never taken for markup.
class PlainBox : public QMessageBox {
public:
    PlainBox(std::string_view caption, std::string_view text, QMessageBox::Icon icon) : QMessageBox(TheWindow)
    {
        setWindowTitle(ToQString(caption));
        setTextFormat(Qt::PlainText);
        setText(ToQString(text));
        setIcon(icon);
        KeepCaptionWhole();
    }

private:
    /// The desktop draws the caption in the frame and cuts what the box is too narrow for. Its font is the
    /// desktop's, so the room is reckoned in a bold one of ours, with that of the frame's buttons beside it.
    void KeepCaptionWhole()
    {
        constexpr int FRAME_BUTTONS = 10; // In line heights: the icon, the three buttons and the gaps.
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(windowTitle()) + FRAME_BUTTONS * metrics.height();
        if (auto* grid = qobject_cast<QGridLayout*>(layout()))
            grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
    }
};

QMessageBox::Icon ToBoxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

/// An open menu holds on to the mouse and the keyboard.
void CloseMenus()
{
    QWidget* popup = QApplication::activePopupWidget();
    while (popup && popup->close())
        popup = QApplication::activePopupWidget();
}

} // namespace

QWidget* DialogParent()
{
    return TheWindow;
}

int RunModally(QDialog& dialog)
{
    CloseMenus();
    const QPointer<QWidget> focused = QApplication::activeWindow();

    // The desktop keeps a dialog above its parent only, not above that parent's other dialogs.
    QWidget* const owner = dialog.parentWidget();
    QWidget* const below = QApplication::activeModalWidget();
    const bool borrowed = below && below != owner && !dialog.isVisible();
    if (borrowed)
        dialog.setParent(below, dialog.windowFlags());
    const int result = dialog.exec();
    if (borrowed)
        dialog.setParent(owner, dialog.windowFlags());

    // Wayland refuses the request aloud, and gives the focus back by itself.
    if (focused && focused->isVisible() && IsApplicationActive() && QApplication::platformName() == "xcb")
        focused->activateWindow();
    return result;
}

void ShowMessage(std::string_view caption, std::string_view text, Icon icon)
{
    PlainBox box(caption, text, ToBoxIcon(icon));
    box.setDefaultButton(box.addButton("OK", QMessageBox::AcceptRole));
    RunModally(box);
}

bool AskYesNo(std::string_view caption, std::string_view text, Answer preselected)
{
    PlainBox box(caption, text, QMessageBox::Question);
    QPushButton* yes = box.addButton("はい(&Y)", QMessageBox::YesRole);
    QPushButton* no = box.addButton("いいえ(&N)", QMessageBox::NoRole);
    box.setDefaultButton(preselected == Answer::Yes ? yes : no);
    box.setEscapeButton(no);
    RunModally(box);
    return box.clickedButton() == yes;
}

std::optional<FontChoice> ChooseFont(const FontChoice& current)
{
    QFont font = QApplication::font();
    if (QFontDatabase::hasFamily(ToQString(current.face)))
        font.setFamily(ToQString(current.face));
    font.setBold(current.bold);
    font.setItalic(current.italic);

    QFontDialog dialog(TheWindow);
    dialog.setWindowTitle("フォント");
    dialog.setOption(QFontDialog::ScalableFonts);
    dialog.setCurrentFont(font);
    if (RunModally(dialog) != QDialog::Accepted)
        return std::nullopt;

    font = dialog.selectedFont();
    const QString face = font.family().section(" [", 0, 0); // Qt appends the foundry where there are several.
    return FontChoice{FromQString(face), font.bold(), font.italic()};
}

} // namespace velto::platform
