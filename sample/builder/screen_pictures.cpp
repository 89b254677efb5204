// The pictures of the game's screens: title menu, save and load, gallery, recollections and music room.
#include "button.h"
#include "data/text.h"
#include "score.h"
#include "settings/game_profile.h"

namespace velto::sample {
namespace {

// Where the game expects things to be.
constexpr int SLOTS_PER_PAGE = 20;
constexpr Size SLOT_SIZE{264, 53};
constexpr int CELLS_PER_PAGE = 16;
constexpr std::array CELL_X{38, 219, 399, 580};
constexpr std::array CELL_Y{172, 304, 435, 572};
constexpr Size CELL_SIZE{160, 120};

// Slots run down two columns of ten. Slot 9 ends the left one at (462, 685), and slot 13 is the
// fourth of the right one at (736, 247).
Point SlotCorner(int slot)
{
    return {slot < 10 ? 462 : 736, 28 + 73 * (slot % 10)};
}

// Cells run row by row, four to a row, so cell 5 stands at (219, 304). `at` throws from the
// seventeenth cell on, so one page can't take a longer table.
Point CellCorner(size_t cell)
{
    return {CELL_X.at(cell % 4), CELL_Y.at(cell / 4)};
}

struct Cell {
    std::string scene;
    std::string label;
};

// In the order of the tables in Game.ini.
const std::vector<Cell> GALLERY = {
    {"bg_cape", "The Cape"},     {"ev_spark_calm", "A Little Light"},
    {"ev_beacon", "The Beacon"}, {"ev_morning_laugh", "First Morning"},
    {"ev_lanterns", "Lanterns"}, {"ev_farewell_laugh", "The Way Home"},
};
const std::vector<Cell> RECOLLECTIONS = {
    {"bg_room", "The Visitor"},
    {"ev_morning_smile", "Ending 1"},
    {"ev_farewell_smile", "Ending 2"},
};

Canvas DrawScreen(const std::string& scene, const Label& heading)
{
    // Shrunk and enlarged again, the scene goes out of focus.
    constexpr Size SHRUNK{SCREEN_WIDTH / 8, SCREEN_HEIGHT / 8};
    Canvas screen = Scene(scene);
    // The small copy is complete before the outer Draw starts, so `screen` can be both source and
    // target. The heading is drawn afterwards and stays sharp.
    screen.Draw(Canvas(SHRUNK).Draw(screen, Rect::At({}, SHRUNK)), SCREEN_RECT);
    return screen.Draw("ui_screen", {{"label", heading.main}, {"english", heading.english}});
}

void AddTitleMenu(Assets& assets)
{
    // Items are 48 high and 60 apart, which leaves gaps of 12. The last one, item 4, spans 640 to
    // 688.
    const auto place = [](int item) { return Rect::At({72, 400 + item * 60}, {290, 48}); };
    assets.push_back(
        {"_MnBack.psd", [] { return MakeBackdrop(Canvas(Scene("bg_night")).Draw("ui_title")); }});
    assets.push_back(Button("_MnStart", place(0), {"はじめから", "Start"}));
    assets.push_back(Button("_MnLoad", place(1), {"つづきから", "Load"}));
    assets.push_back(Button("_MnOmake", place(2), {"おまけ", "Extras"}));
    assets.push_back(Button("_MnOption", place(3), {"せってい", "Settings"}));
    assets.push_back(Button("_MnEnd", place(4), {"おわる", "Quit"}));

    // The place is derived from the extras item, so the padlock follows when the menu moves: 362 -
    // 40 and 520 + 10 give (322, 530).
    const Point padlock{place(2).right - 40, place(2).top + 10};
    // The drawing function is kept in `assets` and can run after this one has returned, so it must
    // hold the place by value.
    assets.push_back({"_Padlock.psd", [=] {
                          return MakeSprite({Canvas({22, 26}).Draw("ui_padlock")}, padlock);
                      }});
}

Bytes MakeSlotScreen(const std::string& scene, const Label& heading)
{
    Canvas screen = DrawScreen(scene, heading).Draw("ui_save_panels");
    // One picture serves the twenty slots, as nothing in it depends on the slot.
    const Canvas slotPicture = DrawButton(SLOT_SIZE, {});
    for (int slot = 0; slot < SLOTS_PER_PAGE; ++slot)
        screen.Draw(slotPicture, Rect::At(SlotCorner(slot), SLOT_SIZE));
    return MakeBackdrop(screen);
}

/// Even and odd slots each have a frame.
Bytes MakeSlotSelector()
{
    // This has the size of the slots in the backdrop, so that it covers one exactly.
    const Canvas selector = DrawButton(SLOT_SIZE, {}, Look::Hovered);
    return MakeSprite({selector, selector});
}

void AddSaveScreens(Assets& assets)
{
    // The buttons are 12 apart both ways: `place(1, 1)` starts at (236, 186).
    const auto place = [](int column, int row) {
        return Rect::At({24 + column * 212, 136 + row * 50}, {200, 38});
    };
    assets.push_back({"_MLSaveBack.psd", [] { return MakeSlotScreen("bg_cape", {"セーブ", "Save"}); }});
    assets.push_back({"_MLLoadBack.psd", [] { return MakeSlotScreen("bg_night", {"ロード", "Load"}); }});
    assets.push_back({"_MLSaveSel.psd", MakeSlotSelector});
    assets.push_back({"_MLLoadSel.psd", MakeSlotSelector});
    assets.push_back(Button("_MLP1", place(0, 0), {"ページ１", "Page 1"}, Look::Selected));
    assets.push_back(Button("_MLP2", place(1, 0), {"ページ２", "Page 2"}, Look::Selected));
    assets.push_back(Button("_MLEraseOff", place(0, 1), {"えらぶ", "Choose"}, Look::Selected));
    assets.push_back(Button("_MLEraseOn", place(1, 1), {"けす", "Erase"}, Look::Selected));
}

Canvas DrawCell(const std::string& state, const std::string& label = {})
{
    return Canvas(CELL_SIZE).Draw("ui_cell", {{"state", state}, {"label", label}});
}

/// The game cuts the cells out of three frames: locked, unlocked, and under the pointer.
Bytes MakeCells(const std::vector<Cell>& cells)
{
    // Without cells the frames keep this size of one pixel, so an empty page still yields a
    // picture with its three frames.
    Size size{1, 1};
    for (size_t i = 0; i < cells.size(); ++i) {
        const Rect place = Rect::At(CellCorner(i), CELL_SIZE);
        // The width needs the maximum because the last row may be short, while the height is
        // simply the bottom of the last cell, which lies lowest. Six cells give 740 by 424, three
        // give 559 by 292.
        size = {std::max(size.width, place.right), place.bottom};
    }
    std::vector<Canvas> frames;
    for (const std::string state : {"locked", "unlocked", "hovered"}) {
        // The reference holds only until the next `emplace_back`, so a frame must be finished
        // within its own round.
        Canvas& frame = frames.emplace_back(size);
        for (size_t i = 0; i < cells.size(); ++i) {
            const Rect place = Rect::At(CellCorner(i), CELL_SIZE);
            // The locked frame leaves the scene out and so doesn't give the picture away.
            if (state != "locked")
                frame.Draw(Scene(cells[i].scene), place);
            // The cell goes on after the scene, which would cover it otherwise.
            frame.Draw(DrawCell(state, cells[i].label), place);
        }
    }
    return MakeSprite(frames);
}

Canvas DrawExtrasScreen(const std::string& scene, const std::string& host, const std::string& face)
{
    return DrawScreen(scene, {"おまけ", "Extras"}).Draw("ui_host", {{"who", host}, {"face", face}});
}

Bytes MakeGridScreen(const std::string& scene, const std::string& host)
{
    Canvas screen = DrawExtrasScreen(scene, host, "smile").Draw("ui_progress");
    const Canvas empty = DrawCell("empty");
    // The backdrop shows a full page of empty cells, whatever the tables hold. MakeCells uses the
    // same corners and size, so its cells land exactly on these.
    for (size_t cell = 0; cell < CELLS_PER_PAGE; ++cell)
        screen.Draw(empty, Rect::At(CellCorner(cell), CELL_SIZE));
    return MakeBackdrop(screen);
}

Bytes MakeDigits()
{
    std::vector<Canvas> frames;
    // A digit is also the number of its frame, so the order must stay 0 to 9.
    for (int digit = 0; digit <= 9; ++digit)
        frames.push_back(Canvas({28, 46}).Draw("ui_digit", {{"digit", std::to_string(digit)}}));
    return MakeSprite(frames);
}

void AddExtras(Assets& assets)
{
    const auto tab = [](int column) { return Rect::At({38 + column * 238, 84}, {226, 40}); };
    const auto page = [](int column) { return Rect::At({580 + column * 84, 134}, {76, 28}); };
    assets.push_back(Button("_Om_Cg", tab(0), {"絵", "Gallery"}, Look::Selected));
    assets.push_back(Button("_Om_Ks", tab(1), {"回想", "Scenes"}, Look::Selected));
    assets.push_back(Button("_Om_Mu", tab(2), {"音楽", "Music"}, Look::Selected));
    assets.push_back(Button("_Om_Ret", Rect::At({0, 4}, {130, 36}), {"もどる", "Back"}));
    assets.push_back({"_Om_No.psd", MakeDigits});

    // There are always two pages, though all that the sample has fits on the first.
    for (const int number : {1, 2}) {
        // The second page gets empty lists, which MakeCells turns into one-pixel frames.
        const std::vector<Cell> pictures = number == 1 ? GALLERY : std::vector<Cell>();
        const std::vector<Cell> scenes = number == 1 ? RECOLLECTIONS : std::vector<Cell>();
        assets.push_back(
            Button(Format("_Om_P%d", number), page(number - 1), {std::to_string(number)}, Look::Selected));
        assets.push_back(
            {Format("_OmCgBack%d.psd", number), [] { return MakeGridScreen("bg_cape", "hinata"); }});
        assets.push_back(
            {Format("_OmKsBack%d.psd", number), [] { return MakeGridScreen("bg_night", "sui"); }});
        // The lists are copied into the functions, since these locals end with each round of the
        // loop.
        assets.push_back({Format("_OmCg%d.psd", number), [=] { return MakeCells(pictures); }});
        assets.push_back({Format("_OmKs%d.psd", number), [=] { return MakeCells(scenes); }});
    }
}

void AddMusicRoom(Assets& assets)
{
    assets.push_back(
        {"_OmMuBack.psd", [] { return MakeBackdrop(DrawExtrasScreen("bg_room", "sui", "calm")); }});
    assets.push_back(Button("_OmMuStop", Rect::At({}, {297, 48}), {"とめる", "Stop"}));

    // The game loads a picture for every track there could be.
    for (size_t track = 0; track < MUSIC_TRACK_MAX; ++track) {
        // File names count from 1, so track 0 becomes _OmMu01.
        const std::string name = Format("_OmMu%02zu", track + 1);
        // Tracks past the end of the table get three blank one-pixel frames: the file exists but
        // shows nothing.
        if (track >= MusicRoomTable.size()) {
            assets.push_back({name + ".psd", [] { return MakeSprite(std::vector(3, Canvas({1, 1}))); }});
            continue;
        }
        // The score is read at once, not when the picture is drawn, because the button needs its
        // titles here.
        const Score score = ReadScore(MusicRoomTable[track].name);
        // Rows are 54 high and 70 apart, so the fourth track starts at 254.
        const Rect place = Rect::At({0, 44 + static_cast<int>(track) * 70}, {698, 54});
        assets.push_back(Button(name, place, {"♪ " + score.title, score.english}, Look::Selected));
    }
}

} // namespace

void AddScreenPictures(Assets& assets)
{
    AddTitleMenu(assets);
    AddSaveScreens(assets);
    AddExtras(assets);
    AddMusicRoom(assets);
}

} // namespace velto::sample
