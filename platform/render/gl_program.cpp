/*
 * Builds a GLSL program from vertex and fragment source and owns the resulting OpenGL object. Each
 * stage is compiled, then both are linked; the first step that fails supplies the driver's log for
 * the error message, and the objects made so far are deleted. An OpenGL context must be current
 * for building and for destruction.
 */
#include "platform/render/gl_program.h"

#include <algorithm>
#include <vector>

namespace rl {
namespace {

std::string info_log(GLuint object, bool is_program) {
    GLint length = 0;
    is_program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    is_program ? glGetProgramInfoLog(object, length, nullptr, text.data())
               : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, a name OpenGL never gives to a shader, and leaves nothing to delete.
GLuint compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + info_log(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::build(std::string_view name, const char* vertex_source,
                                            const char* fragment_source, std::string& error) {
    std::string why;
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source, why);
    // Skipped when the vertex stage failed, so `why` keeps that stage's log.
    const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragment_source, why) : 0;
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            // The log belongs to the program, so it has to be read before the delete.
            why = "link: " + info_log(program, true);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Shaders attached to a linked program are only marked here; OpenGL frees them once the
    // program goes.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (!program) {
        error = "The " + std::string(name) + " shader does not build: " + why;
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

}  // namespace rl
