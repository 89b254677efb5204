// The story's text: messages, the speaker, the text size and the player's names.
#include "data/read_list.h"
#include "display/sprite.h"
#include "message/window_parts.h"
#include "script/arguments.h"
#include "script/shell.h"
#include "settings/options.h"

#include <utility>

namespace velto {
namespace {

constexpr size_t MAX_PAGE_BYTES = 1999;
constexpr size_t MAX_NAME_BYTES = 128;

// The inner minimum keeps the subtraction from wrapping below zero when the text is already too
// long. With 1990 of 1999 bytes used, 9 are left.
void AppendUpTo(std::string& text, std::string_view more, size_t maxBytes)
{
    text += CutText(more, maxBytes - std::min(text.size(), maxBytes));
}

/// Lines that begin with a double-byte character go on with the message before them.
std::string JoinFollowingLines(CScript& script, std::string text)
{
    while (script.IsAtLineBreak()) {
        AppendUpTo(text, "\n", MAX_TOKEN_BYTES);
        const std::string_view next = script.PeekToken(MAX_TOKEN_BYTES).text;
        if (next.empty() || !IsLeadByte(next.front()))
            break;
        AppendUpTo(text, script.ReadToken(MAX_TOKEN_BYTES), MAX_TOKEN_BYTES);
    }
    return text;
}

/// In the text surface, which spans the screen's width at the window's height.
Point PageOrigin(const tagWINDOW_DEF& window)
{
    // The y leaves out window.y because the surface itself stands there: a window at 100, 400 with
    // its text at 20, 10 gives 120, 10.
    return {window.x + window.textDx, window.textDy};
}

void ClearTextSurface(const tagWINDOW_DEF& window)
{
    CDIBSprite& surface = *Sprites[SPR_MESSAGE_TEXT];
    if (surface.IsValid() && surface.GetHeight() == window.height && surface.GetY() == window.y)
        surface.GetBitmap()->Fill(0);
    else
        CreateTextSurface(SPR_MESSAGE_TEXT, {SCREEN_WIDTH, window.height}, {0, window.y});
}

/// The wait after each character. Setting `frames` to 0 shows the rest of the message at once.
void WaitInText(CScript& script, int& frames)
{
    const auto clicked = [&] {
        if (!TakeInput(INPUT_DECIDE))
            return false;
        script.StopAutoAndSkip();
        return true;
    };

    script.Update();
    // `clicked` stands first so that a click is taken, and stops auto and skip, even while the
    // skip input is held.
    bool hurry = clicked() || IsInputHeld(INPUT_SKIP) || SkipMode || script.JumpMode;
    for (int frame = 0; frame < frames && !hurry; ++frame) {
        script.Update();
        script.RenderFrame();
        hurry = Shell->IsLeaving() || clicked();
    }
    if (hurry)
        frames = 0;
}

/// Lays the text out from the cursor on, and leaves the cursor at its end.
void DrawMessageLine(CScript& script, std::string_view text, uint32_t colour, int framesPerCharacter)
{
    const tagWINDOW_DEF window = script.State->window;
    const int lineStart = PageOrigin(window).x;

    // The layout must see the whole line to break it, so blanks stand in for the columns already used.
    int usedColumns = (script.TextCursor.x - lineStart) / BASE_FONT_SIZE;
    if (script.IndentColumn != NO_INDENT)
        --usedColumns;
    std::string line;
    // Each blank takes two bytes. A cursor three widths along gives three blanks, or two while an
    // indent is in force; a count of -1, from an indent at the line's start, adds none.
    for (int column = 0; column < usedColumns && line.size() + 2 <= MAX_TOKEN_BYTES; ++column)
        line += "　"_sj;
    line += text;

    DrawText(SPR_MESSAGE_TEXT, SPR_MESSAGE_SOURCE, line,
             {Shell->FMessageFont, colour, script.MessageFontSize(), LINE_HEIGHT, window.columns, window.rows,
              true},
             {lineStart, script.TextCursor.y},
             {.indentColumn = script.IndentColumn,
              .indentContinuation = true,
              .wait = [&](int& frames) { WaitInText(script, frames); },
              .waitFrames = framesPerCharacter});

    // DrawText leaves its source sprite alive, and the end of the layout is read from it here for
    // the next message to go on from.
    const CDIBSprite& source = *Sprites[SPR_MESSAGE_SOURCE];
    script.TextCursor = {source.GetEndX(), source.GetEndY()};
    script.IndentColumn = source.GetIndentColumn();
}

void BeginPage(CScript& script)
{
    // A jump draws its last page afresh when it ends.
    if (!script.JumpMode)
        ClearTextSurface(script.State->window);
    script.TextCursor = PageOrigin(script.State->window);
    script.IndentColumn = NO_INDENT;
}

} // namespace

// True just for an unread message of the top-level script. It goes by `State->messageIndex`, so
// NumberMessage must have run for this message first. CmdVo uses the answer to end a jump, CmdMsg
// to choose the colour.
bool CScript::StopAtUnreadMessage()
{
    if (!TopLevel || ReadList.CheckRead(FileName, State->messageIndex, false))
        return false;
    if (Options.Skip.Unread)
        SetAutoMode(false);
    if (Options.Skip2.Unread)
        SetSkipMode(false);
    return true;
}

// PageText gathers the whole page with its placeholders unexpanded, while only the new text is
// drawn here. RedrawPage can then draw the page again with the names as they are by that time.
bool CScript::CmdMsg(std::string text)
{
    constexpr int SPEED_STEPS_PER_FRAME = 8;

    const bool unread = StopAtUnreadMessage();
    // StopAtUnreadMessage also says false outside the top-level script, hence the second test of
    // TopLevel. In read mode NumberMessage gives each message the index 0, so the read marks say
    // nothing about it.
    const bool greyed = !unread && TopLevel && Options.Message.Readed && !State->flags[FLAG_READ_MODE];
    const uint32_t colour = greyed ? ReadTextColour() : UNREAD_TEXT_COLOUR;
    text = JoinFollowingLines(*this, std::move(text));

    if (std::exchange(NewPage, false)) {
        PageText.clear();
        BeginPage(*this);
        if (VoiceHideActive)
            Sprites[SPR_MESSAGE_TEXT]->SetVisible(false);
    }
    // Kept even in a jump, which draws nothing here but needs the page for its redraw at the end.
    AppendUpTo(PageText, text, MAX_PAGE_BYTES);
    if (JumpMode)
        return true;

    FadeNovelDimmer(DimmerFor::Text);
    ShowNamePlate(colour);
    if (VoiceHideActive)
        ShowSprites(SPR_WINDOW, false);
    // Whole frames only: a speed of 20 waits 2 frames per character, and one below 8 none at all.
    DrawMessageLine(*this, ExpandNamePlaceholders(text), colour,
                    Options.Message.Speed / SPEED_STEPS_PER_FRAME);
    return true;
}

void CScript::RedrawPage()
{
    // Without the release, BeginPage would reuse a surface that still fits.
    Sprites[SPR_MESSAGE_TEXT]->Release();
    BeginPage(*this);
    if (PageText.empty())
        return;
    const bool greyed = TopLevel && Options.Message.Readed;
    DrawMessageLine(*this, ExpandNamePlaceholders(PageText), greyed ? ReadTextColour() : UNREAD_TEXT_COLOUR,
                    0);
}

std::string CScript::ExpandNamePlaceholders(std::string_view text)
{
    const std::string& given = "●名●"_sj;
    const std::string& family = "▲氏▲"_sj;

    std::string result;
    while (!text.empty()) {
        // Going by whole characters keeps the second byte of one from being taken for the start of
        // a placeholder. The minimum guards against a lead byte at the very end. An inserted name
        // is not searched again.
        size_t length = std::min<size_t>(CharacterLength(text.front()), text.size());
        if (text.starts_with(given)) {
            result += Options.User.Name;
            length = given.size();
        } else if (text.starts_with(family)) {
            result += Options.User.Family;
            length = family.size();
        } else {
            result += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return result;
}

bool CScript::CmdMsg2()
{
    SpeakerName = CutText(ExpandNamePlaceholders(Arguments(*this).Word()), MAX_ARGUMENT_BYTES);
    return true;
}

bool CScript::CmdCls()
{
    ReleaseSprites({SPR_FACE, SPR_MESSAGE_TEXT, SPR_MESSAGE_SOURCE});
    ClearNamePlate();
    // The next message opens the page, and so takes the window that is current by then.
    NewPage = true;
    PageText.clear();
    return true;
}

// The flag holds the script's size less one: CmdMoji(6) stores 5 and gives 67 here. Numbers
// without a case, among them the 1 of a zero flag, give the base size.
int CScript::MessageFontSize() const
{
    switch (State->flags[FLAG_TEXT_SIZE] + 1) {
    case 2: return 40;
    case 4: return 54;
    case 6: return 67;
    case 9: return 81;
    default: return BASE_FONT_SIZE;
    }
}

bool CScript::CmdMoji(int size)
{
    State->flags[FLAG_TEXT_SIZE] = static_cast<uint8_t>(size - 1);
    RefreshMessageFont();
    return true;
}

// DrawMessageLine passes this font together with MessageFontSize, so it has to be made anew when
// the flag changes.
void CScript::RefreshMessageFont() const
{
    Shell->FMessageFont = Shell->CreateTextFont(MessageFontSize());
}

bool CScript::CmdDefIndent()
{
    IndentChars = Arguments(*this).Word();
    return true;
}

bool CScript::CmdDefKinsoku()
{
    KinsokuChars = Arguments(*this).Word();
    return true;
}

bool CScript::CmdDefSp(CharaPlace place)
{
    State->SetCharaX(place, static_cast<int16_t>(Arguments(*this).Number()));
    return true;
}

bool CScript::CmdName()
{
    const std::string which = Arguments(*this).Word();
    EndJumpMode();
    RenderFrame();
    if (which != "FIRST" && which != "LAST") {
        ParamError(which);
        return true;
    }
    std::string& name = which == "FIRST" ? Options.User.Name : Options.User.Family;
    name = CutText(Shell->AskName(name), MAX_NAME_BYTES);
    return true;
}

} // namespace velto
