#pragma once
// A read-only view of one value of a scene file (JSON underneath), so that component code
// reading its fields never sees the JSON library.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

class SceneNode {
public:
    enum class Kind { null, boolean, number, string, array, object };

    /// `json` points to a nlohmann::json that outlives the node.
    explicit SceneNode(const void* json) : json_(json) {}

    Kind kind() const;
    const char* kind_name() const;
    bool is_null() const { return kind() == Kind::null; }
    bool is_integer() const;
    /// A whole number from `lo` to `hi`, however large the number written in the file.
    bool is_integer_in(long long lo, long long hi) const;
    /// A number whose magnitude is at most `limit` (the largest float, for float fields).
    bool is_number_within(double limit) const;
    /// The value as written in JSON, cut short when long, for error messages.
    std::string text() const;

    bool as_bool() const;
    double as_number() const;
    long long as_integer() const;
    std::string as_string() const;

    std::size_t size() const;                     ///< elements of an array or members of an object
    SceneNode operator[](std::size_t index) const;  ///< array element
    bool has(std::string_view key) const;
    SceneNode operator[](std::string_view key) const;  ///< object member (must exist)
    std::vector<std::string> keys() const;         ///< object member names, in file order
    const void* raw() const { return json_; }

private:
    const void* json_;
};

}  // namespace rl
