/*
 * Builds small pictures and sounds in memory, so that a test's game needs no real assets, and
 * tells where its buttons can be clicked. The PSD helpers all end in FramesPsd, while the BMP is
 * put together byte by byte. Buttons are drawn by their enum number through ButtonArea, and
 * PlaceOf computes the click point from the same area, so drawing and clicking agree.
 */
#include "engine/fixtures.h"

#include "authoring/psd_writer.h"
#include "authoring/wave_writer.h"

#include <cmath>
#include <numbers>

namespace velto {
namespace {

constexpr uint32_t NAVY = 0xFF000060;
constexpr uint32_t GREY = 0xFF606060;
constexpr uint32_t YELLOW = 0xFFFFFF00;

// Icons and buttons all lie at one place under the text; each picture has its square at another x.
constexpr Point BAR_CORNER{404, 728};
// Reaches the screen's lower right corner: 404 + 620 = 1024 and 728 + 40 = 768.
constexpr Size BAR_SIZE{620, 40};
constexpr int BUTTON_SIDE = 32;

// Relative to the bar. Steps of 40 leave 8 pixels between neighbours, so that no two numbers
// overlap.
Rect ButtonArea(int number)
{
    return Rect::At({number * 40, 4}, {BUTTON_SIDE, BUTTON_SIDE});
}

// In screen coordinates. Number 1 gives 404 + 40 + 16 = 460 and 728 + 4 + 16 = 748.
Point ButtonCentre(int number)
{
    const Rect area = ButtonArea(number);
    return {BAR_CORNER.x + area.left + BUTTON_SIDE / 2, BAR_CORNER.y + area.top + BUTTON_SIDE / 2};
}

// Two frames at the same place, told apart by colour alone.
Bytes Button(auto which)
{
    return FramesPsd({GREY, YELLOW}, ButtonArea(static_cast<int>(which)), BAR_SIZE);
}

Bytes HelpTexts()
{
    // The parentheses matter: with braces the vector would hold the two values 17 and GREY.
    return FramesPsd(std::vector(17, GREY), {0, 0, 8, 8}, {8, 8});
}

Bytes WaitIcon(uint32_t colour)
{
    return FramesPsd({colour, colour}, ButtonArea(0), BAR_SIZE);
}

// Lowest byte first, so 0x123456 in 3 bytes becomes 56 34 12. For a colour that is the blue,
// green, red order of a BMP.
void AppendNumber(Bytes& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> 8 * i));
}

} // namespace

Bytes PlainBmp(uint32_t rgb, Size size)
{
    Bytes row;
    for (int x = 0; x < size.width; ++x)
        AppendNumber(row, rgb, 3);
    // BMP rows fill whole groups of 4 bytes: a width of 3 has 9 bytes and is padded to 12.
    row.resize((row.size() + 3) / 4 * 4);

    constexpr int INFO_SIZE = 40;
    constexpr int PIXELS_OFFSET = 14 + INFO_SIZE;
    const int fileSize = PIXELS_OFFSET + static_cast<int>(row.size()) * size.height;
    Bytes file{'B', 'M'};
    for (int field : {fileSize, 0, PIXELS_OFFSET, INFO_SIZE, size.width, size.height})
        AppendNumber(file, field, 4);
    AppendNumber(file, 1, 2); // Planes.
    AppendNumber(file, 24, 2);
    // Fills the rest of the header with zeros, 24 bytes after the 30 written so far. Zero there
    // also means uncompressed.
    file.resize(PIXELS_OFFSET);
    // A positive height stores the rows from the bottom up, which makes no difference as they are
    // all equal.
    for (int y = 0; y < size.height; ++y)
        file.insert(file.end(), row.begin(), row.end());
    return file;
}

Bytes PlainPsd(uint32_t argb, Size size)
{
    return FramesPsd({argb}, Rect::At({}, size), size);
}

Bytes FramesPsd(const std::vector<uint32_t>& argb, Rect area, Size canvas)
{
    std::vector<authoring::PsdLayer> layers;
    for (uint32_t colour : argb)
        layers.push_back(
            {authoring::Picture::Filled({area.Width(), area.Height()}, colour), {area.left, area.top}});
    return authoring::MakeLayeredPsd(canvas, layers);
}

Bytes ToneWave(int milliseconds, int hertz)
{
    authoring::Pcm sound;
    // Computed in 64 bits, since 44100 times the milliseconds would overflow an int after about 48
    // seconds. 500 ms give 22050 frames.
    const int64_t frames = int64_t{sound.rate} * milliseconds / 1000;
    for (int64_t frame = 0; frame < frames; ++frame) {
        const double phase = 2 * std::numbers::pi * hertz * static_cast<double>(frame) / sound.rate;
        // The same value twice, once for each channel.
        sound.samples.insert(sound.samples.end(), 2, static_cast<int16_t>(16384 * std::sin(phase)));
    }
    return authoring::WriteWave(sound);
}

const std::map<std::string, Bytes>& InterfacePictures()
{
    // Built at the first call and shared by all later games.
    static const std::map<std::string, Bytes> pictures = {
        {"cg/_Window.psd", PlainPsd(NAVY, {1024, 210})},
        {"cg/_Name.psd", PlainPsd(NAVY, {240, 44})},
        {"cg/_Select.psd", PlainPsd(NAVY, {600, 44})},
        {"cg/_Select_S.psd", PlainPsd(GREY, {600, 44})},

        {"cg/_Ret.psd", WaitIcon(0xFFFF0000)},
        {"cg/_RetAuto.psd", WaitIcon(0xFF00FF00)},
        {"cg/_RetSkip.psd", WaitIcon(0xFF0000FF)},

        {"cg/_iBack.psd", PlainPsd(0, {8, 8})},
        {"cg/_iLog.psd", Button(BarIcon::Log)},
        {"cg/_iLoad.psd", Button(BarIcon::Load)},
        {"cg/_iSave.psd", Button(BarIcon::Save)},
        {"cg/_iPrevSel.psd", Button(BarIcon::PrevSel)},
        {"cg/_iNext.psd", Button(BarIcon::Next)},
        {"cg/_iSkip.psd", Button(BarIcon::Skip)},
        {"cg/_iAuto.psd", Button(BarIcon::Auto)},
        {"cg/_iOption.psd", Button(BarIcon::Option)},
        {"cg/_iExit.psd", Button(BarIcon::Exit)},
        {"cg/_iTitle.psd", Button(BarIcon::Title)},
        {"cg/_iHide.psd", Button(BarIcon::Hide)},
        {"cg/_iMessage.psd", HelpTexts()},

        {"cg/_WinLog.psd", PlainPsd(NAVY, {1024, 210})},
        {"cg/_WinLogNam.psd", PlainPsd(NAVY, {240, 44})},
        {"cg/_WinLogPag.psd", PlainPsd(NAVY, {160, 40})},
        {"cg/_lVo.psd", Button(LogButton::Voice)},
        {"cg/_lCont.psd", Button(LogButton::Continue)},
        {"cg/_lPrev.psd", Button(LogButton::Prev)},
        {"cg/_lNext.psd", Button(LogButton::Next)},
        {"cg/_lTop.psd", Button(LogButton::Top)},
        {"cg/_lBottom.psd", Button(LogButton::Bottom)},
        {"cg/_lClose.psd", Button(LogButton::Close)},
        {"cg/_lMessage.psd", HelpTexts()},
    };
    return pictures;
}

Point PlaceOf(BarIcon icon)
{
    return ButtonCentre(static_cast<int>(icon));
}

Point PlaceOf(LogButton button)
{
    return ButtonCentre(static_cast<int>(button));
}

// Follows the window_sel line of `Windows`: the first choice is 600 by 44 at 212, 40, so its
// centre is 512, 62, and the next lies 50 lower. A change there has to be repeated here.
Point PlaceOfChoice(int index)
{
    return {SCREEN_WIDTH / 2, 62 + 50 * index};
}

} // namespace velto
