/*
 * Turns a draw list into pixels in memory. SetUp prepares the context, the lasting GL state and
 * three shader programs. Render then binds a target of the wanted size, clears and draws within
 * the area, and reads that area back. Each textured quad goes through BindTexture, which uploads a
 * picture when it is new or changed and keeps it until Forget. The drawing methods rely on the
 * state from SetUp, so one that alters it has to put it back.
 */
#include "platform/desktop/gl_renderer.h"

#include "platform/desktop/glx_check.h"
#include "platform/sanitizer.h"

#include <QColor>
#include <cmath>

namespace velto::platform {
namespace {

constexpr int LEAST_TEXTURE_SIZE = 2048;
// Together with the reversed type this puts blue in the lowest byte of each 32-bit word and alpha
// in the highest: 0xAARRGGBB.
constexpr GLenum PIXEL_ORDER = GL_BGRA;
constexpr GLenum PIXEL_TYPE = GL_UNSIGNED_INT_8_8_8_8_REV;
constexpr GLuint POSITION = 0;
constexpr GLuint TEXTURE_CORNER = 1;
constexpr Vertex TEXTURE_CORNERS[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// OpenGL counts rows from the bottom, in textures and in reading back alike, so nothing needs flipping.
constexpr char VERTEX_SHADER[] = R"(
    attribute vec2 position;
    attribute vec2 corner;
    uniform vec2 targetSize;
    varying vec2 place;
    void main()
    {
        place = corner;
        gl_Position = vec4(position * 2.0 / targetSize - 1.0, 0.0, 1.0);
    })";

constexpr char PLAIN_SHADER[] = R"(
    uniform vec4 colour;
    void main() { gl_FragColor = colour; })";

constexpr char TEXTURED_SHADER[] = R"(
    uniform sampler2D picture;
    uniform vec4 colour;
    varying vec2 place;
    void main() { gl_FragColor = texture2D(picture, place) * colour; })";

// The place is rounded down to its block, and the half leads to the middle of the block's first
// texel. With blocks of 8 in a picture 64 wide, place 0.3 is texel 19.2 and reads at 16.5 / 64.
// The grey weights add up to 255 but are divided by 256, so white comes out as 254.
constexpr char EFFECTS_SHADER[] = R"(
    uniform sampler2D picture;
    uniform vec4 colour;
    uniform vec2 pictureSize;
    uniform float block;
    uniform bool monochrome;
    varying vec2 place;
    void main()
    {
        vec2 blockStart = (floor(place * pictureSize / block) * block + 0.5) / pictureSize;
        vec4 texel = texture2D(picture, block > 1.0 ? blockStart : place);
        if (monochrome)
            texel.rgb = vec3(floor((dot(texel.rgb * 255.0, vec3(76.0, 150.0, 29.0)) + 0.5) / 256.0) / 255.0);
        gl_FragColor = texel * colour;
    })";

bool Build(QOpenGLShaderProgram& program, const char* fragmentShader)
{
    if (!program.addShaderFromSourceCode(QOpenGLShader::Vertex, VERTEX_SHADER) ||
        !program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragmentShader))
        return false;
    // Locations count only from the next linking. Being the same in all three programs, they let
    // the vertex arrays stay as they are when the program changes.
    program.bindAttributeLocation("position", POSITION);
    program.bindAttributeLocation("corner", TEXTURE_CORNER);
    return program.link();
}

std::array<Vertex, 4> Corners(Vertex origin, float width, float height)
{
    // Goes round the rectangle in the order of TEXTURE_CORNERS, as a triangle fan needs it.
    const auto [x, y] = origin;
    return {{{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}};
}

/// Then filtering would change nothing, and a software driver is much faster without it.
bool LiesOnWholePixels(const DrawQuad& quad)
{
    // A picture of 64 by 48 with its first corner at (10, 20) passes if it is neither scaled nor
    // turned. At (10.5, 20) the origin rounds to 11, the corners differ, and the quad is filtered.
    const Vertex origin{std::round(quad.corners[0].x), std::round(quad.corners[0].y)};
    const Size size = quad.texture.picture.size;
    return quad.corners == Corners(origin, float(size.width), float(size.height));
}

} // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create()
{
    std::unique_ptr<GlRenderer> renderer(new GlRenderer);
    return renderer->SetUp() ? std::move(renderer) : nullptr;
}

GlRenderer::~GlRenderer()
{
    // The members free their objects through the current context. The textures go with the context itself.
    if (!IsLost())
        MakeCurrent();
}

bool GlRenderer::SetUp()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setOption(QSurfaceFormat::ResetNotification);
    context_.setFormat(format);
    // The check has to come before create(), which may abort the program where GLX is unusable.
    if (IsGlxUnusable() || !context_.create() || context_.isOpenGLES())
        return false;
    // The surface takes the format that the context really got, which may differ from the one
    // asked for.
    surface_.setFormat(context_.format());
    surface_.create();
    if (!MakeCurrent())
        return false;

    // Needs the current context, and has to precede the first gl call.
    initializeOpenGLFunctions();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    if (maxTextureSize_ < LEAST_TEXTURE_SIZE || !hasOpenGLFeature(Framebuffers) ||
        !hasOpenGLFeature(NPOTTextures))
        return false;

    // The scissor confines glClear as well as the shapes, so Render leaves the rest of the target
    // alone.
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE); // The target stays opaque.
    glClearColor(0, 0, 0, 1);
    glEnableVertexAttribArray(POSITION);
    // No vertex buffer is bound, so this is an address in our own memory, read at each draw. The
    // array is static, and the pointer therefore holds for good.
    glVertexAttribPointer(TEXTURE_CORNER, 2, GL_FLOAT, GL_FALSE, 0, TEXTURE_CORNERS);
    return Build(plain_, PLAIN_SHADER) && Build(textured_, TEXTURED_SHADER) &&
           Build(effects_, EFFECTS_SHADER);
}

bool GlRenderer::Render(const DrawList& list, Size size, QRect area, std::span<uint32_t> pixels)
{
    // The buffer must hold the whole picture even for a small area, since the rows are written at
    // their places in it. The area has to lie within the size.
    if (std::ssize(pixels) < ptrdiff_t{size.width} * size.height || !MakeCurrent() || !BindTarget(size))
        return false;
    glScissor(area.x(), area.y(), area.width(), area.height());
    glClear(GL_COLOR_BUFFER_BIT);
    for (const auto& item : list)
        std::visit([this](const auto& shape) { Draw(shape); }, item);
    // Rows in memory are as long as the whole picture, not as the area. At a width of 800, an area
    // at (100, 20) begins at pixel 20 * 800 + 100 = 16100.
    glPixelStorei(GL_PACK_ROW_LENGTH, size.width);
    glReadPixels(area.x(), area.y(), area.width(), area.height(), PIXEL_ORDER, PIXEL_TYPE,
                 pixels.data() + ptrdiff_t{area.y()} * size.width + area.x());

    // Making the context current is also how Qt learns that it has been lost meanwhile.
    const bool drawn = glGetError() == GL_NO_ERROR;
    // MakeCurrent stands first so that it runs even after a GL error, and IsLost is up to date
    // when the caller asks.
    return MakeCurrent() && drawn;
}

void GlRenderer::Forget(uint64_t textureId)
{
    // The entry goes even if the context cannot be made current. An id that was never uploaded is
    // passed over.
    if (const auto upload = uploads_.extract(textureId); upload && MakeCurrent())
        glDeleteTextures(1, &upload.mapped().name);
}

bool GlRenderer::BindTarget(Size size)
{
    const QSize wanted(size.width, size.height);
    if (!target_ || target_->size() != wanted) {
        target_ = std::make_unique<QOpenGLFramebufferObject>(wanted);
        // Stored in our own byte order, the target is drawn into faster and read back by a plain copy.
        glBindTexture(GL_TEXTURE_2D, target_->texture());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width, size.height, 0, PIXEL_ORDER, PIXEL_TYPE, nullptr);
    }
    glViewport(0, 0, size.width, size.height);
    return target_->bind();
}

bool GlRenderer::BindTexture(const Texture& texture)
{
    const auto [width, height] = texture.picture.size;
    if (std::min(width, height) < 1 || std::max(width, height) > maxTextureSize_)
        return false;

    // An unknown id gets a new entry with name 0, which glGenTextures never hands out.
    Upload& upload = uploads_[texture.id];
    if (upload.name == 0)
        glGenTextures(1, &upload.name);
    // Bound even when nothing needs uploading, because the caller goes on to set the filter and
    // draw with it.
    glBindTexture(GL_TEXTURE_2D, upload.name);
    if (upload.source == texture)
        return true;

    // OpenGL counts the row length in pixels, not bytes, and so must the pitch.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.pitch);
    // The same size reuses the texture's storage, and only another size allocates it anew.
    if (upload.source.picture.size == texture.picture.size) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, PIXEL_ORDER, PIXEL_TYPE,
                        texture.picture.pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, PIXEL_ORDER, PIXEL_TYPE,
                     texture.picture.pixels);
        // By default textures repeat, and filtering would mix the opposite edge into the border.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    upload.source = texture;
    return true;
}

void GlRenderer::UseProgram(QOpenGLShaderProgram& program, uint32_t colour)
{
    // The program must be bound before its uniforms are set. The colour is 0xAARRGGBB: 0x80FF0000
    // gives red at about half opacity.
    program.bind();
    program.setUniformValue("targetSize", target_->size());
    program.setUniformValue("colour", QColor::fromRgba(colour));
}

void GlRenderer::DrawVertices(GLenum shape, std::span<const Vertex> vertices)
{
    // The vertices are read during glDrawArrays, so they need to last only for this call.
    glVertexAttribPointer(POSITION, 2, GL_FLOAT, GL_FALSE, 0, vertices.data());
    glDrawArrays(shape, 0, static_cast<GLsizei>(vertices.size()));
}

void GlRenderer::Draw(const DrawQuad& quad)
{
    if (!BindTexture(quad.texture))
        return;
    // The filter belongs to the texture, which may be drawn scaled one time and unscaled the next,
    // so it is set for each quad.
    const GLint filter = quad.mosaicBlock > 1 || LiesOnWholePixels(quad) ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);

    if (quad.mosaicBlock > 1 || quad.monochrome) {
        UseProgram(effects_, quad.colour);
        effects_.setUniformValue("pictureSize",
                                 QSize(quad.texture.picture.size.width, quad.texture.picture.size.height));
        effects_.setUniformValue("block", float(quad.mosaicBlock));
        effects_.setUniformValue("monochrome", GLint{quad.monochrome});
    } else {
        UseProgram(textured_, quad.colour);
    }
    // Enabled for quads only: the array has four entries, and a longer list of lines would have it
    // read past its end.
    glEnableVertexAttribArray(TEXTURE_CORNER);
    DrawVertices(GL_TRIANGLE_FAN, quad.corners);
    glDisableVertexAttribArray(TEXTURE_CORNER);
}

void GlRenderer::Draw(const DrawLines& lines)
{
    UseProgram(plain_, lines.colour);
    // Every two vertices make one separate line.
    DrawVertices(GL_LINES, lines.ends);
}

void GlRenderer::Draw(const DrawFill& fill)
{
    if (fill.area.Empty())
        return;
    UseProgram(plain_, fill.colour);
    const Vertex origin{float(fill.area.left), float(fill.area.top)};
    DrawVertices(GL_TRIANGLE_FAN, Corners(origin, float(fill.area.Width()), float(fill.area.Height())));
}

} // namespace velto::platform

#ifdef VELTO_ADDRESS_SANITIZER
/// Keeps the driver loaded until leaks are counted. Otherwise what its globals hold would be reported as
/// lost.
extern "C" [[gnu::visibility("default")]] int dlclose(void*) noexcept
{
    // Zero reports success, though the library stays loaded.
    return 0;
}
#endif
