#pragma once

#include "platform/screen.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <memory>
#include <unordered_map>

namespace velto::platform {

/// Draws lists with OpenGL, off screen, and reads the pixels back. The window therefore has one way of
/// showing a picture on every desktop, and no buffer swap waits against the game's own pacing.
class GlRenderer : private QOpenGLFunctions {
public:
    /// Null when there is no usable OpenGL.
    static std::unique_ptr<GlRenderer> Create();
    ~GlRenderer();

    bool IsLost() const { return !context_.isValid(); }

    /// Of the `size` pixels, only those within `area` are drawn and written.
    bool Render(const DrawList& list, Size size, QRect area, std::span<uint32_t> pixels);

    void Forget(uint64_t textureId);

private:
    struct Upload {
        GLuint name = 0;
        Texture source; ///< Only compared: its pixels may be gone.
    };

    GlRenderer() = default;
    bool SetUp();
    bool MakeCurrent() { return context_.makeCurrent(&surface_); }
    bool BindTarget(Size size);
    bool BindTexture(const Texture& texture);
    void UseProgram(QOpenGLShaderProgram& program, uint32_t colour);
    void DrawVertices(GLenum shape, std::span<const Vertex> vertices);

    void Draw(const DrawQuad& quad);
    void Draw(const DrawLines& lines);
    void Draw(const DrawFill& fill);

    QOffscreenSurface surface_;
    QOpenGLContext context_;
    QOpenGLShaderProgram plain_;
    QOpenGLShaderProgram textured_;
    QOpenGLShaderProgram effects_; ///< Apart from `textured_`, since a software driver runs every branch.
    std::unique_ptr<QOpenGLFramebufferObject> target_;
    std::unordered_map<uint64_t, Upload> uploads_;
    GLint maxTextureSize_ = 0;
};

} // namespace velto::platform
