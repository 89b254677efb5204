/*
 * Draws the backlog viewer's window, name plate and text. SetupBacklogScreen loads the pictures
 * and must come first; DrawBacklogEntry then redraws text and counter for one age and decides
 * which pictures show. DrawEntryText makes a fresh text surface on every call and, with
 * Options.Log.Old, has DrawOlderEntries add earlier entries above. Ages run from 1, the newest, to
 * backlog.count.
 */
#include "message/backlog_page.h"

#include "display/sprite.h"
#include "message/window_parts.h"
#include "script/shell.h"
#include "settings/options.h"

namespace velto {
namespace {

constexpr int SPR_LOG_SOURCE = 80;
constexpr int SPR_LOG_PAGE_PICTURE = 81;
constexpr int SPR_LOG_OVERLAY = 84;
constexpr int SPR_LOG_TEXT = 85;
constexpr int SPR_LOG_NAME_OVERLAY = 92;
constexpr int SPR_LOG_NAME_TEXT = 93;
constexpr int SPR_LOG_NAME_SOURCE = 94;
constexpr int SPR_LOG_COUNTER = 129;

// From the window's corner.
constexpr Point PAGE_PICTURE_OFFSET{833, -174};
constexpr Point COUNTER_OFFSET{880, 26};

/// About how many lines the layout will take. Half-width characters are not counted.
int EstimateLines(std::string_view text, int columns)
{
    // A line is counted when it ends, so text must finish with a line break or its last line is
    // missed. With 3 columns, four ordinary wide characters and a break give 2: the third would
    // fall in the last column and starts line two, which the break closes.
    int lines = 0;
    int column = 0;
    int indent = 0;
    for (size_t i = 0; i < text.size(); i += CharacterLength(text[i])) {
        const std::string_view character = text.substr(i, 2);
        const bool wide = IsLeadByte(text[i]);
        if (wide && IsKinsokuChar(IndentChars, character)) {
            indent = ++column;
        } else if (wide && column == columns - 1 && !IsKinsokuChar(KinsokuChars, character)) {
            // The wrapped character takes a cell of the new line itself, hence the 1 beyond the
            // indent. One from KinsokuChars goes on to the next branch and stays in the last
            // column.
            ++lines;
            column = indent + 1;
        } else if (wide && column < columns) {
            ++column;
        } else if (wide || text[i] == '\n') {
            ++lines;
            column = indent;
        }
    }
    return lines;
}

/// Stacks the entries older than `age` upward from `bottom`, as many as fit.
void DrawOlderEntries(const tagSAVE_DATA& state, int age, int bottom)
{
    constexpr int LOG_LINE_HEIGHT = 30;
    constexpr int TOP_LIMIT = 31;
    constexpr int SPEAKER_X = 40;
    constexpr int TEXT_X = 64;

    const tagWINDOW_DEF& window = state.WindowDefs[WINDOW_MESSAGE];
    const TextFormat format{Shell->FLogFont, UNREAD_TEXT_COLOUR, LOG_FONT_SIZE, LOG_LINE_HEIGHT,
                            window.columns,  window.rows + 1,    true};
    int y = bottom;
    for (int older = age + 1; older <= state.backlog.count; ++older) {
        const tagBACKLOG_ENTRY& entry = state.backlog.Entry(older);
        std::string text(entry.text.View());
        if (!text.ends_with('\n'))
            text += '\n';

        const int speakerHeight = entry.speaker.Empty() ? 0 : LOG_LINE_HEIGHT;
        // Three lines under a speaker take 3 × 30 + 30 = 120 pixels: a block that ends at 900 has
        // its speaker at 780 and its text at 810.
        y -= EstimateLines(text, window.columns) * LOG_LINE_HEIGHT + speakerHeight;
        // The first entry that does not fit ends the stack, even if an older, shorter one would.
        if (y < TOP_LIMIT)
            return;
        DrawText(SPR_LOG_TEXT, SPR_LOG_SOURCE, text, format, {TEXT_X, y + speakerHeight});
        if (!entry.speaker.Empty())
            DrawText(SPR_LOG_TEXT, SPR_LOG_SOURCE, Format("【%s】"_sj, entry.speaker.View()), format,
                     {SPEAKER_X, y});
    }
}

void DrawEntryText(const tagSAVE_DATA& state, int age)
{
    constexpr int OLDER_ENTRIES_BOTTOM = 560;

    const tagWINDOW_DEF& window = state.WindowDefs[WINDOW_MESSAGE];
    Point origin{window.textDx, window.textDy};

    // With the older entries the surface begins a page above the screen, so the topmost may be partly cut
    // off.
    const int above = window.rows * LINE_HEIGHT;
    // Row `above` of the tall surface is the top of the screen, so a screen position needs `above`
    // added to it. The smaller surface starts at the window's corner and needs only the text
    // offset.
    if (Options.Log.Old) {
        CreateTextSurface(SPR_LOG_TEXT, {SCREEN_WIDTH, SCREEN_HEIGHT + above}, {0, -above});
        origin = origin + WindowCorner(state.window) + Point{0, above};
    } else {
        CreateTextSurface(SPR_LOG_TEXT, {window.width, window.height}, WindowCorner(window));
    }

    DrawText(SPR_LOG_TEXT, SPR_LOG_SOURCE, state.backlog.Entry(age).text,
             {Shell->FBaseFont, UNREAD_TEXT_COLOUR, BASE_FONT_SIZE, LINE_HEIGHT, window.columns, window.rows,
              true},
             origin);
    if (Options.Log.Old)
        DrawOlderEntries(state, age, above + OLDER_ENTRIES_BOTTOM);
    Sprites[SPR_LOG_SOURCE]->Release();
}

} // namespace

void SetupBacklogScreen(const tagSAVE_DATA& state)
{
    const Point corner = WindowCorner(state.window);
    LoadWindowPicture(SPR_LOG_WINDOW, PsdPath("_WinLog"), corner);
    LoadOptionalPicture(SPR_LOG_OVERLAY, PsdPath("_WinLog_F"), corner);
    LoadOptionalPicture(SPR_LOG_PAGE_PICTURE, PsdPath("_WinLogPag"), corner + PAGE_PICTURE_OFFSET);
    Sprites[SPR_LOG_PAGE_PICTURE]->SetVisible(Options.Window.Board);

    if (const tagWINDOW_DEF plate = PlacedNamePlate(state); NamesPicture(plate.picture)) {
        LoadWindowPicture(SPR_LOG_NAME_PICTURE, PsdPath("_WinLogNam"), PictureCorner(plate));
        LoadOptionalPicture(SPR_LOG_NAME_OVERLAY, PsdPath("_WinLogNam_F"), PictureCorner(plate));
    }
}

void DrawBacklogEntry(const tagSAVE_DATA& state, int age)
{
    const tagBACKLOG_ENTRY& entry = state.backlog.Entry(age);
    DrawEntryText(state, age);

    // The sprite may still hold the name of the entry shown before.
    if (entry.speaker.Empty())
        Sprites[SPR_LOG_NAME_TEXT]->Release();
    else
        DrawSpeakerName(SPR_LOG_NAME_TEXT, SPR_LOG_NAME_SOURCE, entry.speaker, state, UNREAD_TEXT_COLOUR);
    ShowSprites({SPR_LOG_NAME_PICTURE, SPR_LOG_NAME_OVERLAY},
                Options.Window.Window && !entry.speaker.Empty());

    // The entry's recorded flags decide here, not those of the running game.
    Sprites[SPR_LOG_WINDOW]->SetVisible(Options.Window.Window && !entry.flags[FLAG_NOVEL_MODE]);
    // Age 2 of 15 is shown as 2/15, with the age padded to three places.
    ShowLabel(SPR_LOG_COUNTER, Format("%3d/%d", age, state.backlog.count),
              WindowCorner(state.window) + COUNTER_OFFSET);
}

} // namespace velto
