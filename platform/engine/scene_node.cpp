/*
 * Answers questions about one JSON value by casting the stored pointer back to the library's type.
 * A node owns nothing; indexing gives another node into the same document. Check with kind() or
 * the is_ tests before an as_ method, which can throw on a wrong type.
 */
#include "platform/engine/scene_node.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace rl {
namespace {
using Json = nlohmann::ordered_json;
// The cast is unchecked: the pointer must be to an ordered_json, whose members stay in file order,
// as keys() needs.
const Json& json_of(const void* p) { return *static_cast<const Json*>(p); }
}  // namespace

SceneNode::Kind SceneNode::kind() const {
    const Json& j = json_of(json_);
    if (j.is_boolean()) return Kind::boolean;
    if (j.is_number()) return Kind::number;
    if (j.is_string()) return Kind::string;
    if (j.is_array()) return Kind::array;
    if (j.is_object()) return Kind::object;
    return Kind::null;
}

const char* SceneNode::kind_name() const {
    switch (kind()) {
        case Kind::boolean: return "a boolean";
        case Kind::number: return "a number";
        case Kind::string: return "a string";
        case Kind::array: return "an array";
        case Kind::object: return "an object";
        default: return "null";
    }
}

bool SceneNode::is_integer() const { return json_of(json_).is_number_integer(); }
bool SceneNode::is_integer_in(long long lo, long long hi) const {
    const Json& j = json_of(json_);
    // Compared as unsigned, since 18446744073709551615 would turn into -1 as a long long; the test
    // on hi keeps a negative bound from becoming a huge one.
    if (j.is_number_unsigned()) return hi >= 0 && j.get<unsigned long long>() <= static_cast<unsigned long long>(hi);
    // A whole number too large for 64 bits is held as a floating one by the parser and ends here.
    if (!j.is_number_integer()) return false;
    const long long v = j.get<long long>();
    return v >= lo && v <= hi;
}
bool SceneNode::is_number_within(double limit) const {
    const Json& j = json_of(json_);
    return j.is_number() && std::fabs(j.get<double>()) <= limit;
}
std::string SceneNode::text() const {
    constexpr std::size_t kLongest = 40;
    std::string t = json_of(json_).dump();
    if (t.size() > kLongest) t = t.substr(0, kLongest) + "...";
    return t;
}
bool SceneNode::as_bool() const { return json_of(json_).get<bool>(); }
double SceneNode::as_number() const { return json_of(json_).get<double>(); }
// A fraction is cut off, 2.7 giving 2, which is_integer() can rule out.
long long SceneNode::as_integer() const { return json_of(json_).get<long long>(); }
std::string SceneNode::as_string() const { return json_of(json_).get<std::string>(); }
std::size_t SceneNode::size() const { return json_of(json_).size(); }
// No range check: the index must be below size().
SceneNode SceneNode::operator[](std::size_t index) const { return SceneNode(&json_of(json_)[index]); }
bool SceneNode::has(std::string_view key) const {
    const Json& j = json_of(json_);
    return j.is_object() && j.contains(key);
}
SceneNode SceneNode::operator[](std::string_view key) const {
    return SceneNode(&json_of(json_).at(std::string(key)));
}
std::vector<std::string> SceneNode::keys() const {
    std::vector<std::string> names;
    for (const auto& item : json_of(json_).items()) names.push_back(item.key());
    return names;
}

}  // namespace rl
