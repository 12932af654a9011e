/*
 * Builds a GL program from two shader bodies and wraps uniform access to it. The constructor
 * compiles each stage with a header chosen for the running context, links them, and turns a
 * failure into an exception carrying GL's log. Afterwards a caller looks up locations once with
 * Uniform, and calls Use before Set, because the setters write to whichever program is current.
 */
#include "engine/render/detail/gl_program.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace engine::detail {

namespace {

// The version directive has to come first in the source, so shader bodies must not contain their
// own. GLSL ES gives fragment shaders no default float precision, hence the extra line.
std::string Header(GLenum stage) {
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    std::string h = "#version 300 es\n";
    h += stage == GL_FRAGMENT_SHADER ? "precision mediump float;\n" : "precision highp float;\n";
    return h;
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero. Keeping at least one zeroed character makes an
    // absent log read as an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
    std::string source = Header(stage);
    source += body;
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object and has to be read before the deletion.
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the finished vertex shader
        // must be freed here.
        glDeleteShader(vs);
        throw;
    }
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vs);
    glAttachShader(m_Program, fs);
    glLinkProgram(m_Program);
    // Deleting an attached shader only marks it; GL frees it once the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(m_Program, true);
        // Freed by hand for the same reason as the vertex shader above: no destructor will follow
        // the throw.
        glDeleteProgram(m_Program);
        throw std::runtime_error(std::string(name) + " program: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(m_Program); }

void GlProgram::Use() const { glUseProgram(m_Program); }
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(m_Program, name); }
void GlProgram::Set(int location, int value) const { glUniform1i(location, value); }
void GlProgram::Set(int location, float value) const { glUniform1f(location, value); }
void GlProgram::Set(int location, glm::vec2 value) const { glUniform2fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, glm::vec3 value) const { glUniform3fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, glm::vec4 value) const { glUniform4fv(location, 1, glm::value_ptr(value)); }
// glm matrices are already column-major as GL expects, so the transpose flag stays false.
void GlProgram::Set(int location, const glm::mat4& value) const {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine::detail
