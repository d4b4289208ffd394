/*
 * Builds a GL program from a vertex and a fragment source and feeds its uniforms by name. Create
 * compiles both stages, links them and stamps the result with the device generation; a failure at
 * any step leaves through one lambda that logs and returns null. The Set overloads find their
 * uniform through Location, which remembers GL's answers per program. glUniform writes to the
 * program in use, so Use has to come before Set.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/render/Device.h"
#include "engine/render/GL.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <sstream>
#include <vector>

namespace engine {
namespace {

// "0:12(5): error ..." (Mesa) or "ERROR: 0:12: ..." -> line 12 of the source, quoted after the log.
std::string QuoteFailingLine(const std::string& log, const char* source) {
    int file = 0, line = 0;
    const char* p = log.c_str();
    if (std::sscanf(p, "%d:%d", &file, &line) != 2 && std::sscanf(p, "ERROR: %d:%d", &file, &line) != 2) return {};
    std::istringstream in(source);
    std::string text;
    for (int i = 1; std::getline(in, text); ++i)
        if (i == line) return fmt::format("\n  line {}: {}", line, text);
    return {};
}

uint32_t Compile(const std::string& name, GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL may report a length of 0, so the buffer holds at least one byte. The reported length
    // counts the terminating NUL, which the loop below strips along with trailing newlines.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    error = fmt::format("shader '{}': the {} stage does not compile: {}{}", name,
                        stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log, QuoteFailingLine(log, source));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<Shader> Shader::Create(const std::string& name, const char* vertexSource, const char* fragmentSource,
                                       std::string* errorOut) {
    std::string error;
    auto fail = [&](std::string message) -> std::unique_ptr<Shader> {
        // Log before the move: the message is empty afterwards.
        Log::Error("{}", message);
        if (errorOut) *errorOut = std::move(message);
        return nullptr;
    };
    if (!Device::Available()) return fail(fmt::format("shader '{}': no GL context to compile in", name));

    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return fail(error);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // The vertex stage is not attached to anything yet, so it would leak here.
        glDeleteShader(vs);
        return fail(error);
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        glDeleteProgram(program);
        return fail(fmt::format("shader '{}' does not link: {}", name, log.c_str()));
    }
    std::unique_ptr<Shader> shader(new Shader());
    shader->name_ = name;
    shader->program_ = program;
    shader->generation_ = Device::Generation();
    return shader;
}

Shader::~Shader() {
    // In a newer context the same number may name another program, so only a program of the
    // current generation is deleted.
    if (program_ && Device::Available() && generation_ == Device::Generation()) glDeleteProgram(program_);
}

void Shader::Use() const { glUseProgram(program_); }

int Shader::Location(const char* uniform) const {
    auto it = locations_.find(std::string_view(uniform));
    if (it != locations_.end()) return it->second;
    int location = glGetUniformLocation(program_, uniform);
    // A -1 is stored too, so a missing uniform costs one GL query and not one per frame.
    locations_.emplace(uniform, location);
    return location;
}

void Shader::Set(const char* u, int v) const { glUniform1i(Location(u), v); }
void Shader::Set(const char* u, float v) const { glUniform1f(Location(u), v); }
void Shader::Set(const char* u, const Vec2& v) const { glUniform2f(Location(u), v.x, v.y); }
void Shader::Set(const char* u, const Vec3& v) const { glUniform3f(Location(u), v.x, v.y, v.z); }
void Shader::Set(const char* u, const Vec4& v) const { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
void Shader::Set(const char* u, const Color& c) const { glUniform4f(Location(u), c.r, c.g, c.b, c.a); }
// glm stores matrices column by column as GL reads them, hence no transpose.
void Shader::Set(const char* u, const Mat4& m) const { glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace engine
