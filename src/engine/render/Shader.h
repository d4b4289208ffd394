#pragma once
// A GL ES program made from GLSL ES 3.00 sources embedded in the code. A compile or link error
// logs the shader's name, the stage, GL's log and the source line it points at.
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Shader {
public:
    // Null, with the error logged (and in *error when given), when it does not compile or link.
    static std::unique_ptr<Shader> Create(const std::string& name, const char* vertexSource,
                                          const char* fragmentSource, std::string* error = nullptr);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void Use() const;
    uint32_t program() const { return program_; }
    const std::string& name() const { return name_; }

    // -1 when the program has no such active uniform (GL optimised it away); setting it is a no-op.
    int Location(const char* uniform) const;
    void Set(const char* uniform, int value) const;
    void Set(const char* uniform, float value) const;
    void Set(const char* uniform, const Vec2& value) const;
    void Set(const char* uniform, const Vec3& value) const;
    void Set(const char* uniform, const Vec4& value) const;
    void Set(const char* uniform, const Color& value) const;
    void Set(const char* uniform, const Mat4& value) const;

private:
    Shader() = default;
    std::string name_;
    uint32_t program_ = 0;
    uint32_t generation_ = 0;
    // Looked up by the caller's C string, with no std::string made per call.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    mutable std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations_;
};

}  // namespace engine
