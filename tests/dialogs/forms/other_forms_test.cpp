#include "dialogs/forms/form_test.h"

#include "data/list.h"
#include "desktop/harness/wait.h"
#include "headless/headless.h"
#include "script/state/save_data.h"
#include "settings/developer.h"
#include "settings/dialogs/dialogs.h"
#include "settings/options.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <gmock/gmock.h>

namespace velto {
namespace {

using testing::ElementsAre;

TEST_F(FormTest, NameIsFilteredOnlyOnceItIsCommitted)
{
    InNextForm([] {
        auto& edit = Find<QLineEdit>("EdName");
        edit.deselect();
        QInputMethodEvent composing("tar", {});
        QApplication::sendEvent(&edit, &composing);
        EXPECT_EQ(TextOf("EdName"), "山");

        Type("EdName", "a😀太ｱ　郎君");
        Press(Qt::Key_Return);
    });
    EXPECT_EQ(ShowNameForm("山"_sj), "山太郎"_sj);
}

TEST_F(FormTest, EmptyNameIsConfirmedOnlyAsGivenOrAsTheDefault)
{
    const auto canConfirm = [] { return Find<QWidget>("BtOk").isEnabled(); };
    InNextForm([&] {
        Type("EdName", "abc");
        EXPECT_FALSE(canConfirm());
        Press(Qt::Key_Escape);
    });
    EXPECT_EQ(ShowNameForm("太郎"_sj), "太郎"_sj);

    InNextForm([&] {
        EXPECT_TRUE(canConfirm());
        Type("EdName", "花");
        Click("BtDefault");
        Click("BtOk");
    });
    EXPECT_EQ(ShowNameForm(""), "");
}

TEST_F(FormTest, CommentIsAnsweredOnlyByOk)
{
    InNextForm([] {
        EXPECT_EQ(TextOf("EdComment"), "");
        Type("EdComment", "表\\紙");
        Press(Qt::Key_Return);
    });
    EXPECT_EQ(ShowCommentForm("\x01"), "表紙"_sj);

    InNextForm([] {
        EXPECT_EQ(TextOf("EdComment").size(), 120u);
        Click("BtCansel");
    });
    EXPECT_EQ(ShowCommentForm(std::string(300, 'a')), std::nullopt);
}

TEST_F(FormTest, DriveIsOneOfTheRemovableVolumes)
{
    InNextForm([] { Click("BtOk"); });
    EXPECT_EQ(ShowDriveForm(), std::nullopt);

    headless::Desk.volumes = {"/media/cdrom", "/media/ディスク"};
    InNextForm([] {
        EXPECT_EQ(Find<QComboBox>("CBox").currentText(), "/media/cdrom");
        Find<QComboBox>("CBox").setCurrentIndex(1);
        Click("BtOk");
    });
    EXPECT_EQ(ShowDriveForm(), "/media/ディスク");
}

TEST_F(FormTest, JumpLineIsKeptUntilItIsCleared)
{
    InNextForm([] {
        Type("EdJump", "120");
        Click("BtCancel");
    });
    EXPECT_EQ(ShowJumpForm(), std::nullopt);

    InNextForm([] { Press(Qt::Key_Return); });
    EXPECT_EQ(ShowJumpForm(), "120");

    ClearJumpForm();
    InNextForm([] { Press(Qt::Key_Return); });
    EXPECT_EQ(ShowJumpForm(), "");
}

TEST_F(FormTest, HelpIsReadOnceAndClosedByEnterOrEscape)
{
    const auto readHelp = [](Qt::Key closeWith) {
        ShowHelpForm();
        auto& memo = Find<QPlainTextEdit>("Memo1");
        memo.setFocus();
        Press(closeWith);
        EXPECT_FALSE(memo.isVisible());
        return memo.toPlainText().toStdString();
    };
    EXPECT_EQ(readHelp(Qt::Key_Return), "ファイルが無い");
    folder.Write("velto.hlp", "Enter 決定\r\nEsc 取消\r\n"_sj);
    EXPECT_EQ(readHelp(Qt::Key_Escape), "ファイルが無い");
    DestroyForms();
    EXPECT_EQ(readHelp(Qt::Key_Return), "Enter 決定\nEsc 取消");
}

TEST_F(FormTest, FlagViewerFollowsTheGame)
{
    DefineList.Set("好感度"_sj, "F0123");
    ShowFlagForm();
    Click("BtNext");
    Type("EdMacro", "好感度");
    EXPECT_EQ(TextOf("EdValue"), "0");

    SaveData.flags[123] = 45;
    SaveData.SetVariable('B', -7);
    RefreshFlagForm();
    ASSERT_TRUE(WaitUntil([] {
        QApplication::processEvents();
        return TextOf("EdValue") == "45";
    }));
    EXPECT_EQ(Find<QTableWidget>("SgFlag").item(3, 4)->text(), "  45");
    EXPECT_EQ(Find<QTableWidget>("SgSystem").item(1, 1)->text(), "     -7");
    DefineList = {};
}

TEST_F(FormTest, DebugFormShowsItsReportAndReachesTheEditor)
{
    const DebugReport report{.place = "_Open (12)",
                             .lines = {"<b>一"_sj, "二"_sj},
                             .pictures = {"room", "", "", "", "cat"},
                             .voice = "aka001"};
    const auto memo = [] { return Find<QPlainTextEdit>("Memo").toPlainText().toStdString(); };
    InNextForm([&] {
        EXPECT_THAT((std::array{TextOf("EdLine"), memo(), TextOf("EdBg"), TextOf("EdSp3"), TextOf("EdVo")}),
                    ElementsAre("_Open (12)", "<b>一\n二", "room", "cat", "aka001"));
        EXPECT_FALSE(Find<QWidget>("BtUnread").isVisible());
        Press(Qt::Key_Return);
    });
    ShowDebugForm(report);

    DebugMode = true;
    Options.Editor.JumpOption = "+%d";
    InNextForm([&] {
        Click("BtUnread");
        EXPECT_EQ(memo(), "未読は見つかりませんでした");
        EXPECT_EQ(TextOf("EdJumpOption"), "+%d");
        Type("EdEditorPath", "gvim");
        Click("BtEdJump");
    });
    ShowDebugForm(report);
    EXPECT_THAT(headless::Desk.programs, ElementsAre(ElementsAre("gvim", "+1")));
}

} // namespace
} // namespace velto
