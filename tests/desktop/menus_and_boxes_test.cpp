/*
 * Checks menus, dialogs, posted actions and the starting of programs against a real window
 * manager. Menus and dialogs hold up the calling test until they are closed, so the test first
 * hands RealWindow::Meanwhile the steps that will answer them. A timer tries the front step again
 * and again until it returns true, which lets a step wait for its menu or dialog simply by
 * returning false. The helpers below build such steps, and they press keys through the X server.
 */
#include "desktop/real_window.h"
#include "platform/desktop/game_window.h"
#include "platform/desktop/toolkit.h"
#include "platform/services.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <gmock/gmock.h>

namespace velto {
namespace {

using namespace platform;
using testing::ElementsAre;

/// Waits for a menu, notes its lines, and chooses with a key.
std::function<bool()> ChooseFromMenu(RealWindow& window, const char* key, std::vector<std::string>& lines)
{
    // The step keeps references to the window and the lines, so both must live until it has run.
    return [&window, key, &lines] {
        const QWidget* menu = QApplication::activePopupWidget();
        if (!menu)
            return false;
        // The caller may pass the same list for several menus, so lines of an earlier one are
        // dropped.
        lines.clear();
        for (const QAction* action : menu->actions()) {
            // The checked mark wins over the disabled one: an item that is both is noted with "+".
            const char* mark = action->isChecked() ? "+" : action->isEnabled() ? "" : "!";
            lines.push_back(action->isSeparator() ? "-" : mark + action->text().toStdString());
        }
        window.X.Press(key);
        return true;
    };
}

/// Waits for the dialog to have the focus, and presses a key in it.
std::function<bool()> AnswerDialog(RealWindow& window, const std::string& title, const char* key)
{
    return [&window, title, key] {
        const QWidget* dialog = QApplication::activeWindow();
        // Both views must agree. The X server has to name the expected window as active, and Qt's
        // active window has to be the topmost modal one, or the key could go to the main window or
        // to a box underneath.
        if (window.X.ActiveWindow().title != title || !dialog || dialog != QApplication::activeModalWidget())
            return false;
        // The picture is taken first, since the key closes the dialog.
        KeepScreenshot(window.X.Capture(window.X.ActiveWindow().area), "dialog-" + title);
        window.X.Press(key);
        return true;
    };
}

TEST(RealMenus, AreReadWhenTheyOpenAndRunTheirCommandWhenClosed)
{
    RealWindow window;
    int chosen = 0;
    // The command itself checks that the menu has gone by the time it runs, and counts its calls.
    MenuItem title{.Caption = "タイトル画面に戻る(&T)"_sj, .Shortcut = {Key::T}, .OnClick = [&] {
                       EXPECT_FALSE(QApplication::activePopupWidget());
                       ++chosen;
                   }};
    MenuItem load{.Caption = "クイックロード(&1)"_sj, .Shortcut = {Key::F1, {.shift = true}}};
    MenuItem hidden{.Caption = "開く(&O)..."_sj, .Visible = false};
    window.FileMenu.Submenu = {&hidden, &title, nullptr, &load};
    SetMenuBar({&window.FileMenu});
    // The item changes after the menu bar was set, so the "!" expected below proves that the state
    // is read when the menu opens.
    load.Enabled = false;

    std::vector<std::string> lines;
    window.Meanwhile({ChooseFromMenu(window, "t", lines)});
    window.X.Press("alt+f");
    ASSERT_TRUE(window.PumpUntil([&] { return chosen == 1; }));
    // The hidden item leaves no line, the null entry appears as a separator, and shortcuts follow
    // a tab.
    EXPECT_THAT(lines, ElementsAre("タイトル画面に戻る(&T)\tT", "-", "!クイックロード(&1)\tShift+F1"));

    title.Checked = true;
    // The step has to be in place before ShowPopupMenu, because the command is expected to have
    // run by the time that call returns.
    window.Meanwhile({ChooseFromMenu(window, "t", lines)});
    ShowPopupMenu({&title});
    EXPECT_EQ(chosen, 2);
    EXPECT_THAT(lines, ElementsAre("+タイトル画面に戻る(&T)\tT"));

    // A shortcut is only shown: the key goes to the game.
    window.X.Press("t");
    EXPECT_THAT(window.Reports(2), ElementsAre("down T", "up T"));
    EXPECT_EQ(chosen, 2);
}

TEST(RealMenus, TheBarFollowsItsItems)
{
    RealWindow window;
    bool chosen = false;
    MenuItem leave{.Caption = "?", .Visible = false, .OnClick = [&] { chosen = true; }};
    SetMenuBar({&leave, &window.FileMenu});
    // Caption and visibility change without another SetMenuBar, so the bar has to notice them
    // while events are pumped.
    leave.Caption = "メニューに戻る(&R)"_sj;
    leave.Visible = true;
    ASSERT_TRUE(window.PumpUntil([] { return TheWindow->Menus().actions().front()->isVisible(); }));
    EXPECT_EQ(TheWindow->Menus().actions().front()->text(), "メニューに戻る(&R)");

    // The area excludes the frame, so its top left corner is that of the menu bar, and this point
    // lies on the first entry.
    window.X.MoveMouse(window.X.ActiveWindow().area.topLeft() + QPoint(20, 10));
    window.X.Click(VirtualDesktop::Left);
    EXPECT_TRUE(window.PumpUntil([&] { return chosen; }));
    // After a command chosen from the bar, keys must reach the game again and not stay with the
    // menus.
    window.X.Press("a");
    EXPECT_THAT(window.Reports(2), ElementsAre("down A", "up A"));
}

TEST(RealBoxes, QuestionsAreAnsweredByKeyAndAreNoLossOfFocus)
{
    RealWindow window;
    // Return takes the preselected answer, while "y" and Escape decide regardless of it.
    const std::tuple<Answer, const char*, bool> cases[] = {{Answer::No, "Return", false},
                                                           {Answer::Yes, "Return", true},
                                                           {Answer::No, "y", true},
                                                           {Answer::Yes, "Escape", false}};
    for (const auto& [preselected, key, expected] : cases) {
        window.Meanwhile({AnswerDialog(window, "確認", key)});
        EXPECT_EQ(AskYesNo("確認"_sj, "本当に終了してもよろしいですか？"_sj, preselected), expected) << key;
        // The next box opens only after the main window has the focus back.
        ASSERT_TRUE(window.PumpUntil(IsWindowActive));
    }
    EXPECT_TRUE(IsApplicationActive());
}

TEST(RealBoxes, OpenOverEachOtherAndShowMarkupAsText)
{
    RealWindow window;
    // Runs while the font dialog is open and opens a message over it. ShowMessage returns once the
    // inner steps have answered, and only then is this step removed, so the font dialog gets its
    // key after the message has closed.
    const auto openSecond = [&] {
        if (!QApplication::activeModalWidget())
            return false;
        window.Meanwhile({[] {
                              // The message has to show its tags literally, and it must not be a
                              // child of the main window while another dialog lies between them.
                              const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                              EXPECT_TRUE(box && box->textFormat() == Qt::PlainText &&
                                          box->parent() != TheWindow);
                              return true;
                          },
                          AnswerDialog(window, "エラー", "Return")});
        ShowMessage("エラー"_sj, "<b>データファイルが読めません</b>\nscr.chs"_sj, Icon::Error);
        return true;
    };
    window.Meanwhile({openSecond, AnswerDialog(window, "フォント", "Return")});
    const std::optional<FontChoice> choice = ChooseFont({.face = "IPAGothic"});
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->face, "IPAGothic");
}

TEST(RealBoxes, AreWideEnoughForTheirCaption)
{
    RealWindow window;
    // At the least, room for the caption in bold and for the icon and three buttons of the frame.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics title(font);
    const std::pair<const char*, const char*> boxes[] = {
        {"VELTO ver 4.10", "ファイルに書き込めません\nvelto.ini"},
        {"VELTO ver 4.10", "エディタを起動できません\nvi"},
        {"VELTO ver 4.10 - まいごの星と灯台 - The Lost Star and the Lighthouse", "OK"},
    };
    for (const auto& [caption, text] : boxes) {
        int width = 0;
        const auto answer = AnswerDialog(window, caption, "Return");
        // The width is measured before the answer closes the box. As long as it is 0, the answer
        // is not even tried, and the step is repeated.
        window.Meanwhile({[&] {
            if (const DesktopWindow box = window.X.ActiveWindow(); box.title == caption)
                width = box.area.width();
            return width > 0 && answer();
        }});
        ShowMessage(ToSjis(caption), ToSjis(text), Icon::Error);
        // The icon and the three buttons are each taken to be as wide as the title is high, which
        // makes four heights.
        EXPECT_GE(width, title.horizontalAdvance(caption) + 4 * title.height()) << caption;
    }
}

TEST(RealPump, RunsPostedActionsInOrderAndNeverInsideATick)
{
    RealWindow window;
    std::string order;
    // The step runs inside a timer's tick, so its PumpEvents must leave both posted actions
    // waiting, and "a" comes first. The first action then adds "b", its own PumpEvents runs the
    // second, which adds "c", and "d" follows.
    window.Meanwhile({[&] {
        Post([&] {
            order += 'b';
            PumpEvents();
            order += 'd';
        });
        Post([&] { order += 'c'; });
        PumpEvents();
        order += 'a';
        return true;
    }});
    ASSERT_TRUE(window.PumpUntil([&] { return !order.empty(); }));
    EXPECT_EQ(order, "abcd");
}

TEST(RealServices, AProgramGetsItsArgumentsUntouched)
{
    RealWindow window;
    const QTemporaryDir folder;
    // A shell would split this name at the space and the semicolon and expand the $(x). The exact
    // file appears only if the argument arrives as a single untouched word.
    const QString file = folder.filePath("表 $(x); y");
    EXPECT_TRUE(StartProgram("touch", {FromQString(file)}));
    // The program runs on its own, so the file may appear some time after StartProgram has
    // returned.
    EXPECT_TRUE(WaitUntil([&] { return QFile::exists(file); }));
    EXPECT_FALSE(StartProgram("no such editor", {}));
    EXPECT_FALSE(OpenDocument(PathFromQString(folder.filePath("manual.html"))));
}

} // namespace
} // namespace velto
