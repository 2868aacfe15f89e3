#pragma once
// The one argument a named message, a delayed call or a bound button carries.
#include <string>
#include <variant>

#include "platform/engine/ref.h"

namespace rl {

class Object;

class Value {
public:
    enum class Kind { none, boolean, integer, floating, string, object };

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(static_cast<float>(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(Object* v);
    Value(Ref<Object> v) : data_(std::move(v)) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool is_none() const { return kind() == Kind::none; }

    bool as_bool() const;                 ///< bool, or a non-zero number
    int as_int() const;                   ///< int, a float truncated, or a bool as 0/1
    float as_float() const;               ///< float, an int converted, or a bool as 0/1
    const std::string& as_string() const; ///< the string, or empty
    Object* as_object() const;            ///< the object, or nullptr
    /// Readable form for logs.
    std::string describe() const;

private:
    std::variant<std::monostate, bool, int, float, std::string, Ref<Object>> data_;
};

}  // namespace rl
