/*
 * Runs the accelerated device in a real window: when its driver gets loaded, how long it keeps a
 * texture, and whether each presented frame matches the same list rendered into memory. Every test
 * makes its own RealWindow before it opens the device.
 */
#include "desktop/real_window.h"
#include "platform/screen.h"

#include <fstream>
#include <gmock/gmock.h>

namespace velto {
namespace {

using namespace platform;
using testing::ElementsAre;

DrawQuad QuadAt(Texture texture, float x, float y)
{
    const float right = x + float(texture.picture.size.width);
    const float bottom = y + float(texture.picture.size.height);
    // The corners run clockwise from the top left, one screen pixel to each texture pixel.
    return {texture, {{{x, y}, {right, y}, {right, bottom}, {x, bottom}}}};
}

std::vector<uint32_t> Render(const DrawList& list, Size size)
{
    std::vector<uint32_t> pixels(size_t(size.width) * size.height);
    EXPECT_TRUE(RenderDrawList(list, size, pixels));
    return pixels;
}

bool IsDriverLoaded()
{
    std::ifstream maps("/proc/self/maps");
    const std::string libraries(std::istreambuf_iterator<char>(maps), {});
    // The vendors' libraries carry these prefixes, so the generic libGLX.so and libEGL.so do not
    // count as a driver.
    return libraries.find("libGLX_") != std::string::npos || libraries.find("libEGL_") != std::string::npos;
}

// The mappings belong to the whole process, so a test that opened the device earlier in the same
// run could leave the driver loaded and make this one fail.
TEST(RealDevice, NoDriverIsLoadedUntilItIsOpened)
{
    RealWindow window;
    const uint32_t white = 0xFFFFFFFF;
    PresentPicture({&white, {1, 1}}, {0, 0, 1, 1}, SCREEN_RECT);
    ForgetTexture(1);
    EXPECT_FALSE(IsAcceleratedDeviceReady());
    EXPECT_FALSE(IsDriverLoaded());
    EXPECT_TRUE(OpenAcceleratedDevice());
    EXPECT_TRUE(IsDriverLoaded());
}

TEST(RealDevice, KeepsATextureUntilItChangesOrIsForgotten)
{
    RealWindow window;
    ASSERT_TRUE(OpenAcceleratedDevice());
    uint32_t pixels[] = {0xFF102030, 0xFFFFFFFF, 0xFF405060, 0xFFFFFFFF};
    // The pitch of 2 is wider than the picture, so its rows are pixels 0 and 2. White in the
    // output would mean that the pitch was ignored.
    Texture leftColumn{.id = 7, .revision = 1, .picture = {pixels, {1, 2}}, .pitch = 2};
    const auto draw = [&] { return Render({QuadAt(leftColumn, 0, 1)}, {1, 3}); };
    EXPECT_THAT(draw(), ElementsAre(0xFF000000, 0xFF102030, 0xFF405060));

    // The device goes by id and revision, not by contents, so whoever changes pixels has to raise
    // the revision or forget the texture.
    pixels[0] = 0xFF000001;
    EXPECT_EQ(draw()[1], 0xFF102030);
    ++leftColumn.revision;
    EXPECT_EQ(draw()[1], 0xFF000001);

    pixels[0] = 0xFF000002;
    ForgetTexture(leftColumn.id);
    EXPECT_EQ(draw()[1], 0xFF000002);
}

TEST(RealDevice, EachFrameLeavesNothingOfTheOneBefore)
{
    RealWindow window;
    ASSERT_TRUE(OpenAcceleratedDevice());
    const std::vector<uint32_t> pixels(size_t{50} * 40, 0xC0FF8000);
    const Texture texture{.id = 1, .picture = {pixels.data(), {50, 40}}};
    const DrawFill sky{SCREEN_RECT, 0xFF204080};
    const DrawFill veil{{100, 100, 600, 500}, 0x80FFFFFF};
    const DrawLines rain{{{10.5F, 700.5F}, {300.5F, 20.5F}}, 0xFFFFFFFF};
    // The quads hang over the edges, lie between pixels or have corners that are no usable
    // numbers, and the empty list comes last to show leftovers of all the others.
    const DrawList frames[] = {
        {sky, QuadAt(texture, 90, 90), veil},
        {sky, QuadAt(texture, 570.5F, 480.5F), veil},
        {sky, QuadAt(texture, -20, 750), veil, rain},
        {sky, QuadAt(texture, 1e30F, NAN), veil, veil},
        {sky, veil},
        {},
    };
    const auto present = [&](const DrawList& list) {
        ASSERT_TRUE(PresentDrawList(list));
        const std::vector<uint32_t> whole = Render(list, SCREEN_SIZE);
        // QImage uses the pixels in place, so whole has to live as long as expected. RGB32 ignores
        // their alpha.
        const QImage expected(reinterpret_cast<const uchar*>(whole.data()), SCREEN_WIDTH, SCREEN_HEIGHT,
                              QImage::Format_RGB32);
        EXPECT_TRUE(window.Shows(expected, window.Picture()));
    };
    for (const DrawList& list : frames)
        present(list);

    // As after a movie.
    PresentPicture(texture.picture, {0, 0, 50, 40}, SCREEN_RECT);
    present({});
}

} // namespace
} // namespace velto
