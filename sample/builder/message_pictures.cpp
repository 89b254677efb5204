// The pictures around the story's text: window, name plate, wait marks, icon bar, backlog and choices.
// They are laid out for the windows of scripts/layout.txt.
#include "button.h"

namespace velto::sample {
namespace {

constexpr Rect BOARD = Rect::At({16, 20}, {992, 186}); // The name plate straddles its top edge.
constexpr Size NAME_PLATE_SIZE{236, 38};
constexpr Size NOVEL_FRAME_SIZE{SCREEN_WIDTH, 216};
constexpr Size CHOICE_SIZE{480, 56};
constexpr Size MARK_SIZE{32, 32};
constexpr Rect HELP = Rect::At({16, 8}, {440, 40});
constexpr Rect JUMP_NOTICE = Rect::At({16, 56}, {300, 40});

struct BarButton {
    std::string name;
    int column;
    std::string label;
    Label help;
};

// Both bars are in the order of their help frames. Leave takes the place of Save, which a replay lacks.
const std::vector<BarButton> ICON_BAR = {
    {"_iLog", 0, "Log", {"履歴を読む", "Read earlier messages"}},
    {"_iLoad", 1, "Load", {"ロードする", "Load a saved game"}},
    {"_iSave", 2, "Save", {"セーブする", "Save the game"}},
    {"_iPrevSel", 3, "Back", {"前の選択肢へ", "Back to the last choice"}},
    {"_iNext", 4, "Next", {"次の選択肢へ", "Jump to the next choice"}},
    {"_iSkip", 5, "Skip", {"スキップ", "Skip what you have read"}},
    {"_iAuto", 6, "Auto", {"自動再生", "Read on automatically"}},
    {"_iOption", 7, "Setup", {"設定", "Change the settings"}},
    {"_iExit", 2, "Leave", {"回想をやめる", "Leave this recollection"}},
    {"_iTitle", 8, "Title", {}},
    {"_iHide", 9, "Hide", {}},
};
const std::vector<BarButton> BACKLOG_BAR = {
    {"_lVo", 3, "Voice", {"声をもう一度", "Hear it again"}},
    {"_lCont", 8, "Here", {"ここから読む", "Read on from here"}},
    {"_lPrev", 5, "Older", {"ひとつ前へ", "The message before"}},
    {"_lNext", 6, "Newer", {"ひとつ次へ", "The message after"}},
    {"_lTop", 4, "First", {"いちばん前へ", "The oldest message"}},
    {"_lBottom", 7, "Last", {"いちばん後へ", "The newest message"}},
    {"_lClose", 9, "Close", {"履歴を閉じる", "Close the backlog"}},
};

/// The game puts the wait mark and all the buttons at one point. The mark stays there, and the bar follows
/// it.
Rect BarPlace(int column)
{
    return Rect::At({38 + column * 56, 4}, {53, 26});
}

Asset Plate(const std::string& name, const std::string& source, Rect place)
{
    return {name + ".psd", [=] {
                return MakeSprite({Canvas({place.Width(), place.Height()}).Draw(source)},
                                  {place.left, place.top});
            }};
}

Asset Notice(const std::string& name, Rect place, const std::vector<Label>& labels)
{
    const auto make = [=] {
        std::vector<Canvas> frames;
        frames.reserve(labels.size());
        for (const Label& label : labels)
            frames.push_back(DrawButton({place.Width(), place.Height()}, label, Look::Hovered));
        return MakeSprite(frames, {place.left, place.top});
    };
    return {name + ".psd", make};
}

void AddBar(Assets& assets, const std::vector<BarButton>& bar, const std::string& helpName)
{
    std::vector<Label> help;
    for (const BarButton& button : bar) {
        assets.push_back(Button(button.name, BarPlace(button.column), {button.label}));
        if (!button.help.main.empty())
            help.push_back(button.help);
    }
    assets.push_back(Notice(helpName, HELP, help));
}

Canvas DrawMark(const std::string& mark)
{
    return Canvas(MARK_SIZE).Draw("ui_wait", {{"mark", mark}});
}

Bytes MakeBacklogBoard()
{
    Canvas board({BOARD.Width(), BOARD.Height()});
    return MakeSprite({board.Draw("ui_board").Draw("ui_board_frame")}, {BOARD.left, BOARD.top});
}

} // namespace

void AddMessagePictures(Assets& assets)
{
    // A window's own picture is as opaque as the player likes, while its "_F" overlay is always drawn in
    // full.
    const Rect namePlate = Rect::At({}, NAME_PLATE_SIZE);
    const auto nothing = [] { return MakeSprite({Canvas({1, 1})}); };
    assets.push_back(Plate("_Window", "ui_board", BOARD));
    assets.push_back(Plate("_Window_F", "ui_board_frame", BOARD));
    assets.push_back({"_Name.psd", nothing});
    assets.push_back(Plate("_Name_F", "ui_name_plate", namePlate));
    assets.push_back({"_Novel.psd", nothing});
    assets.push_back(Plate("_Novel_F", "ui_novel_frame", Rect::At({}, NOVEL_FRAME_SIZE)));

    assets.push_back({"_Ret.psd", [] { return MakeSprite({DrawMark("bright"), DrawMark("dim")}); }});
    assets.push_back({"_RetAuto.psd", [] { return MakeSprite({DrawMark("auto")}); }});
    assets.push_back({"_RetSkip.psd", [] { return MakeSprite({DrawMark("skip")}); }});
    assets.push_back(Notice("_Skip", JUMP_NOTICE, {{"ジャンプ中", "Jumping"}}));
    assets.push_back(Notice("_Return", JUMP_NOTICE, {{"もどります", "Going back"}}));
    AddBar(assets, ICON_BAR, "_iMessage");

    assets.push_back({"_WinLog.psd", MakeBacklogBoard});
    assets.push_back(Plate("_WinLogNam", "ui_name_plate", namePlate));
    AddBar(assets, BACKLOG_BAR, "_lMessage");

    assets.push_back({"_Select.psd", [] { return MakeSprite({DrawButton(CHOICE_SIZE, {})}); }});
    assets.push_back(
        {"_Select_S.psd", [] { return MakeSprite({DrawButton(CHOICE_SIZE, {}, Look::Hovered)}); }});
}

} // namespace velto::sample
