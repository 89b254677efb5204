// Labels, text sources, and the layout of a text source into another sprite's picture.
#include "data/system_error.h"
#include "display/display.h"
#include "display/glyphs.h"
#include "display/sprite.h"
#include "settings/developer.h"

#include <utility>

namespace velto {

// The sprite holds it through a shared pointer and a running layout through a weak one, so its
// release shows there as expiry.
struct TextSource {
    std::string text;
    TextFormat format;
};

namespace {

constexpr int PLACE_BAD_LINE_START = 1762;
constexpr int PLACE_OVERFLOW = 1777;
constexpr int PLACE_BAD_CONTROL_CODE = 1832;

// Advance per byte, so a two-byte character takes 26; ten bytes make a label 134 wide with the
// margin.
constexpr int LABEL_BYTE_WIDTH = 13;
constexpr int LABEL_MARGIN = 4;
constexpr int LABEL_HEIGHT = 31;

constexpr int MAX_CHARS = 10000;
constexpr int SMALLEST_LARGE_FONT = 28;
constexpr int LARGE_LINE_HEIGHT = 68;
constexpr int RUBY_SIZE = 13;
constexpr int RUBY_NUDGE = 6;

/// One byte or two. Empty at the end of the text, and for a lead byte that the text ends on.
std::string_view FirstCharacter(std::string_view text)
{
    const size_t length = !text.empty() && IsLeadByte(text[0]) ? 2 : 1;
    return length <= text.size() ? text.substr(0, length) : std::string_view();
}

bool IsFullWidthSpace(std::string_view character)
{
    return character == "　"_sj;
}

bool IsBlank(std::string_view character)
{
    return character == " " || character == "\t" || IsFullWidthSpace(character);
}

// Tabs and line breaks draw nothing but still take up their width, so the text stays on one line.
// The rim is drawn once, after all glyphs.
void RenderLabel(Surface target, std::string_view text, const platform::Font& font, Ink ink)
{
    int x = 0;
    for (auto character = FirstCharacter(text); !character.empty(); character = FirstCharacter(text)) {
        if (character != "\t" && character != "\n" && character != "\r")
            DrawGlyph(target, font, character, ink.grey, {x, 0});
        x += LABEL_BYTE_WIDTH * static_cast<int>(character.size());
        text.remove_prefix(character.size());
    }
    if (ink.rim != 0)
        DrawRim(target, ink.rim);
}

/// One run of LayoutMessage. Its waits and reports handle events, which can empty any slot, so it works on a
/// copy of the text and asks for the source and the target anew each time it needs them.
class Layout {
public:
    Layout(const std::shared_ptr<TextSource>& source, const std::shared_ptr<CDIBitmap>& target, Point origin,
           const LayoutOptions& options)
        : source_(source), target_(target), options_(options), text_(source->text), format_(source->format),
          origin_(origin), indentColumn_(options.indentColumn), waitFrames_(options.waitFrames)
    {}

    void Run();

    bool HasSource() const { return !source_.expired(); }
    bool IsIntact() const { return HasSource() && !target_.expired(); }
    Point Pen() const { return {origin_.x + x_, origin_.y + y_}; }
    int IndentColumn() const { return indentColumn_; }

    /// Without what overflowed or was reported, so that the next layout does not report it again.
    const std::string& Text() const { return text_; }

private:
    std::string_view Rest() const
    {
        // substr throws for a start beyond the end, hence the limit.
        return std::string_view(text_).substr(std::min(position_, text_.size()));
    }
    std::string_view Current() const { return FirstCharacter(Rest()); }
    bool AtLaterLineStart() const { return x_ == 0 && y_ > 0; }
    int Column() const { return x_ / format_.fontSize; }
    int LineHeight() const
    {
        return format_.fontSize >= SMALLEST_LARGE_FONT ? LARGE_LINE_HEIGHT : format_.lineHeight;
    }

    bool HasRoom() const;
    void CheckLineStart();
    void Overflow();
    void Report(int place, std::string_view message, std::string_view detail = {}) const;

    void TakeSingleByte();
    void TakeFullWidth();
    void TakeControlCode();
    void TakeDollarCode();
    void TakeRuby();
    void Place(std::string_view character);
    void BreakLine();
    void Draw(std::string_view character) const;
    void DrawMessageChar(const platform::Font& font, std::string_view character, Point cell) const;

    std::weak_ptr<TextSource> source_;
    std::weak_ptr<CDIBitmap> target_;
    // Kept by reference, so the options must outlive the layout.
    const LayoutOptions& options_;
    std::string text_;
    const TextFormat format_;
    const Point origin_;
    int indentColumn_;
    int waitFrames_;
    size_t position_ = 0;
    int x_ = 0;
    int y_ = 0;
    int count_ = 0;
    bool lineStartReported_ = false;
    size_t swallowedLineFeed_ = std::string::npos; ///< After a character that moved on to the next line.
};

void Layout::Run()
{
    // Waits and reports may have emptied a slot, so source and target are tested before each
    // character. Overflow ends the loop by cutting the text at the current position.
    while (count_ < MAX_CHARS && IsIntact()) {
        if (ZenSpaceCut && AtLaterLineStart() && IsBlank(Current()))
            position_ += Current().size();
        if (Current().empty())
            return;
        CheckLineStart();
        if (!HasRoom())
            Overflow();
        else if (Current().size() == 2)
            TakeFullWidth();
        else
            TakeSingleByte();
    }
}

/// Rows are counted in the format's own line height, so a line of large text takes two.
bool Layout::HasRoom() const
{
    // Column() divides by the font size and this line by the line height, so both must be
    // positive. With a line height of 34 and 3 rows, y 68 still has room and 136 has none.
    return format_.fontSize > 0 && format_.lineHeight > 0 && y_ / format_.lineHeight < format_.rows;
}

void Layout::CheckLineStart()
{
    if (!LayoutCheck || lineStartReported_ || !AtLaterLineStart() || options_.backlogOpen)
        return;
    const std::string_view after = Rest().substr(Current().size());
    const bool endsLine = after.empty() || after[0] == '\n' || after[0] == '\t';
    // Reports a blank at the start of a later line, or a KinsokuChars character that stands alone
    // on one, once per layout.
    if (IsBlank(Current()) || (endsLine && IsKinsokuChar(KinsokuChars, Current()))) {
        lineStartReported_ = true;
        Report(PLACE_BAD_LINE_START, "体裁が悪い\n"_sj, Rest());
    }
}

void Layout::Overflow()
{
    text_.resize(position_);
    if (format_.isMessage && DebugMode && !options_.backlogOpen)
        Report(PLACE_OVERFLOW, "メッセージがあふれました"_sj);
}

void Layout::Report(int place, std::string_view message, std::string_view detail) const
{
    ShowSystemError(ERROR_SOURCE, place, message, detail);
    if (options_.stopSkipping)
        options_.stopSkipping();
}

void Layout::TakeSingleByte()
{
    const std::string_view character = Current();
    // Moved on first, so the code handlers find what follows the backslash or dollar in Rest().
    ++position_;
    switch (character[0]) {
    case '\r': break;
    case '\n':
        if (position_ - 1 != swallowedLineFeed_)
            BreakLine();
        break;
    case '\\': TakeControlCode(); break;
    case '$': TakeDollarCode(); break;
    default:
        Draw(character);
        ++count_;
        // A single byte takes half a cell and is not tested against the columns; the next two-byte
        // character may break the line.
        x_ += format_.fontSize / 2;
    }
}

// Applies the indent first, then lets the columns decide: place the character, set it in the last
// column and break, cut the text, or open a new line. The last branch leaves position_ alone, so
// Run brings the same character again.
void Layout::TakeFullWidth()
{
    const std::string_view character = Current();
    // Read before the indent changes x_. A character that has just been carried over must not be
    // carried again, which would loop without end.
    const bool beganLine = AtLaterLineStart();
    const bool indents = IsKinsokuChar(IndentChars, character);
    // An IndentChars character that opens a message makes column 0 the indent column, unless one
    // is already set.
    if (indents && format_.isMessage && x_ == 0 && y_ == 0 && indentColumn_ == NO_INDENT)
        indentColumn_ = 0;

    const bool inIndentColumn = Column() == indentColumn_;
    // With font size 24, indent column 0 and indentContinuation, a later line starts at x 24,
    // under the text that follows the opening character.
    if (inIndentColumn && (indents ? y_ > 0 : options_.indentContinuation))
        x_ += format_.fontSize;

    // With 20 columns, ordinary message characters fill 0 to 18. The last column is left to
    // KinsokuChars characters and to text that is no message, after which the line breaks.
    if ((inIndentColumn && indents) || Column() + 1 < format_.columns) {
        Place(character);
    } else if (!format_.isMessage || IsKinsokuChar(KinsokuChars, character)) {
        Place(character);
        BreakLine();
        // The break was just made, so a line feed right here would leave an empty line.
        if (Rest().starts_with('\n'))
            ++position_;
    } else if (beganLine) {
        Overflow(); // No later line has more room than this one.
    } else {
        // The character opens the next line, and the break that the text has after it is the one made here.
        BreakLine();
        // For a character at 40 this is 42, where TakeSingleByte ignores a line feed.
        swallowedLineFeed_ = position_ + character.size();
    }
}

void Layout::TakeControlCode()
{
    if (Rest().empty())
        return;
    // A bad code is overwritten with a space when reported. LayoutMessage stores the text back,
    // and a space passes silently next time.
    char& code = text_[position_++];
    if (code == 'n' || code == 'N')
        BreakLine();
    else if (code != ' ')
        ShowSystemError(ERROR_SOURCE, PLACE_BAD_CONTROL_CODE, "不正な制御コード"_sj,
                        std::string{'[', std::exchange(code, ' '), ']'});
}

// $n ends the waits for the rest of the text, and $r opens ruby. After a dollar with anything
// else, Run takes what follows as usual.
void Layout::TakeDollarCode()
{
    if (Rest().starts_with('n')) {
        ++position_;
        waitFrames_ = 0;
    } else if (Rest().starts_with('r')) {
        ++position_;
        TakeRuby();
    }
}

// Draws the text up to the closing $ in RubyFont, starting 13 pixels above the line. It works with
// its own x and y, so the pen stays where it was and the main text follows below.
void Layout::TakeRuby()
{
    const int64_t cell = format_.fontSize;
    int x = x_;
    int y = y_ - RUBY_SIZE;
    for (std::string_view character = Current(); !character.empty(); character = Current()) {
        // With 20 columns of 24, ruby wraps at x 456 to the next line.
        if (x >= (int64_t{format_.columns} - 1) * cell) {
            x = 0;
            y += LineHeight();
        }
        if (x == indentColumn_ * cell)
            x += format_.fontSize;

        // Passed before the test, so the closing $ is consumed too.
        position_ += character.size();
        if (character == "$")
            return;
        if (character == "-") {
            x -= RUBY_NUDGE;
        } else if (character == "+") {
            x += RUBY_NUDGE;
        } else if (character.size() == 2) {
            DrawMessageChar(RubyFont, character, {origin_.x + x, origin_.y + y});
            x += RUBY_SIZE;
        }
    }
}

void Layout::Place(std::string_view character)
{
    if (!IsFullWidthSpace(character)) {
        Draw(character);
        // The wait may release either sprite; what follows uses just the layout's own members.
        if (waitFrames_ != 0 && options_.wait)
            options_.wait(waitFrames_);
    }
    position_ += character.size();
    ++count_;
    x_ += format_.fontSize;
}

void Layout::BreakLine()
{
    x_ = 0;
    y_ += LineHeight();
}

void Layout::Draw(std::string_view character) const
{
    // The font is read from the source, not from the copy, so SetFont during a wait takes effect
    // on the next character.
    if (const auto source = source_.lock(); source && character != " ")
        DrawMessageChar(source->format.font, character, Pen());
}

void Layout::DrawMessageChar(const platform::Font& font, std::string_view character, Point cell) const
{
    const auto target = target_.lock();
    if (!target)
        return;
    const Ink ink(format_.colour);
    const Surface pixels = target->EditPixels();
    DrawGlyph(pixels, font, character, ink.grey, cell);
    // The rim is drawn just around this cell: 37 by 26 pixels for font size 24.
    const int size = format_.fontSize;
    if (ink.rim != 0)
        DrawRim(pixels.Part(Rect::At(cell, {size + size / 2 + 1, size + 2})), ink.rim);
}

} // namespace

// Compares whole two-byte entries, so a match cannot straddle two of them, and a single byte
// matches nothing.
bool IsKinsokuChar(std::string_view table, std::string_view character)
{
    for (size_t i = 0; i + 1 < table.size(); i += 2) {
        if (table.substr(i, 2) == character)
            return true;
    }
    return false;
}

bool CDIBSprite::CreateLabel(std::string_view text, const platform::Font& font, uint32_t colour)
{
    if (DeviceLost ||
        !HoldNewPicture({static_cast<int>(text.size()) * LABEL_BYTE_WIDTH + LABEL_MARGIN, LABEL_HEIGHT}, 1,
                        false))
        return false;
    bitmap_->SetHasAlpha(true);
    RenderLabel(bitmap_->EditPixels(), text, font, Ink(colour));
    indentColumn_ = NO_INDENT;
    return true;
}

bool CDIBSprite::CreateText(std::string_view text, const TextFormat& format)
{
    if (DeviceLost)
        return false;
    Release();
    // The text ends at its first zero byte; without one the whole of it is taken.
    text_ = std::make_shared<TextSource>(TextSource{std::string(text.substr(0, text.find('\0'))), format});
    Start(false);
    indentColumn_ = NO_INDENT;
    return true;
}

void CDIBSprite::SetFont(const platform::Font& font)
{
    if (text_)
        text_->format.font = font;
}

bool CDIBSprite::LayoutMessage(CDIBSprite& target, const LayoutOptions& options)
{
    if (!text_ || !target.IsValid())
        return false;
    // This sprite's own position is the pen's origin inside the target's picture.
    Layout layout(text_, target.bitmap_, Position(), options);
    layout.Run();
    if (!layout.HasSource())
        return false; // This very sprite may be gone.
    text_->text = layout.Text();
    end_ = layout.Pen();
    indentColumn_ = layout.IndentColumn();
    // False if the target's picture was lost on the way, though text and pen are stored even then.
    return layout.IsIntact();
}

} // namespace velto
