// The settings file, and the fonts and cursor that it names.
#include "app/failure.h"
#include "app/main_form.h"
#include "display/display.h"
#include "platform/files.h"
#include "script/script.h"
#include "settings/options.h"

namespace velto {
namespace {

constexpr int RUBY_FONT_SIZE = 13;

/// The values of `Font.Style`.
enum FontStyle { STYLE_NORMAL, STYLE_BOLD, STYLE_ITALIC, STYLE_BOLD_ITALIC };

} // namespace

platform::FontChoice TMainForm::ChosenFont()
{
    // A value outside the four styles gives neither bold nor italic.
    const int style = Options.Font.Style;
    return {.face = Options.Font.Name,
            .bold = style == STYLE_BOLD || style == STYLE_BOLD_ITALIC,
            .italic = style == STYLE_ITALIC || style == STYLE_BOLD_ITALIC};
}

bool TMainForm::LoadSettings(std::string_view path)
{
    ReadSettings(path);
    return Options.Display.Window;
}

bool TMainForm::SaveSettings(std::string_view path)
{
    // Before the display exists, the value read from the file is kept and written back.
    if (Dib)
        Options.Display.Window = Dib->IsWindowed();
    if (WriteSettings(path))
        return true;
    ReportUnwritable(path);
    return false;
}

platform::Font TMainForm::CreateTextFont(int height) const
{
    const platform::FontChoice font = ChosenFont();
    return {font.face, height, font.bold, font.italic};
}

// Has to run again after a change of font or message size, since these fonts are made from the
// settings at the time of the call.
void TMainForm::CreateTextFonts()
{
    FBaseFont = CreateTextFont(BASE_FONT_SIZE);
    FMessageFont = CreateTextFont(RunningScript().MessageFontSize());
    FLogFont = CreateTextFont(LOG_FONT_SIZE);
    RubyFont = CreateTextFont(RUBY_FONT_SIZE);
}

void TMainForm::ChangeFont(const platform::FontChoice& font)
{
    Options.Font.Name = font.face;
    // Bold is 1 and italic is 2, so both together give 3, which is STYLE_BOLD_ITALIC. Reordering
    // the enum would break this.
    Options.Font.Style =
        (font.bold ? STYLE_BOLD : STYLE_NORMAL) | (font.italic ? STYLE_ITALIC : STYLE_NORMAL);
    // Comes after the options are set, because CreateTextFont reads the font from them.
    CreateTextFonts();
    FFontChanged = true;
}

void TMainForm::MnFontClick()
{
    // A cancelled dialog returns no font and changes nothing.
    if (const auto font = platform::ChooseFont(ChosenFont()))
        ChangeFont(*font);
}

void TMainForm::MnFontNormalClick()
{
    // A freshly made option record supplies the default font name.
    ChangeFont({.face = tagOPTION_DATA{}.Font.Name});
}

void TMainForm::SetCursorFile(std::string_view path)
{
    std::filesystem::path file;
    if (path.starts_with('/'))
        file = ToUtf8(path);
    else if (!path.empty())
        file = platform::FindHostFile(path).value_or("");
    // A name that is not found ends as an empty path, just like no name at all.
    platform::SetMouseCursor(file);
}

} // namespace velto
