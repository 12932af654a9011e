// A linked GLSL program. Sources are written once in the common subset of GLSL 3.30 and
// GLSL ES 3.00; the version line and precision are prepended for the running context.
#pragma once

#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::detail {

class GlProgram {
public:
    // Throws std::runtime_error with the compiler's or linker's log, prefixed by name.
    GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // -1 when the program has no such active uniform (setting it then does nothing).
    int Uniform(const char* name) const;
    void Set(int location, int value) const;
    void Set(int location, float value) const;
    void Set(int location, glm::vec2 value) const;
    void Set(int location, glm::vec3 value) const;
    void Set(int location, glm::vec4 value) const;
    void Set(int location, const glm::mat4& value) const;

private:
    unsigned int m_Program = 0;
};

}  // namespace engine::detail
