#pragma once
// Private to platform/render: one linked GLSL program.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <string_view>

namespace rl {

class GlProgram {
public:
    /// Compiles and links; on failure returns null and `error` carries the driver's log.
    static std::unique_ptr<GlProgram> build(std::string_view name, const char* vertex_source,
                                            const char* fragment_source, std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    /// Location of a uniform; -1 (which OpenGL ignores) when the program has none of that name.
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    explicit GlProgram(GLuint id) : id_(id) {}
    GLuint id_ = 0;
};

}  // namespace rl
