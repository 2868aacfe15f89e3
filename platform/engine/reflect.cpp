/*
 * Holds the non-template half of field reading and JSON output: name demangling, range checks,
 * string and number formatting, and the loops over number arrays and record members. Failures go
 * to LoadContext::fail(), and the code after those calls relies on it not returning.
 * read_record_fields() ties a key in the scene file to the reader stored for that field, which may
 * lead back into the checks here.
 */
#include "platform/engine/reflect.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

namespace rl {

std::string reflected_type_name(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it is released with std::free; if demangling
    // fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto colon = name.rfind("::");
    // rl::EnemyWaveSystem becomes EnemyWaveSystem: the + 2 skips both colons.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void check_integer_range(const SceneNode& n, LoadContext& c, long long lo, long long hi) {
    if (!n.is_integer_in(lo, hi))
        c.fail("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", found " + n.text());
}

void check_float_range(const SceneNode& n, LoadContext& c, double limit) {
    if (!n.is_number_within(limit)) {
        char bound[32];
        std::snprintf(bound, sizeof(bound), "%g", limit);
        c.fail(std::string("expected a number from -") + bound + " to " + bound + ", found " + n.text());
    }
}

std::string json_quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string json_number(double value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    // Nine significant digits are enough to read a float back unchanged.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

void read_numbers(const SceneNode& n, LoadContext& c, float* out, int count) {
    if (n.kind() != SceneNode::Kind::array || n.size() != static_cast<std::size_t>(count)) {
        c.fail("expected an array of " + std::to_string(count) + " numbers, found " +
               (n.kind() == SceneNode::Kind::array ? std::to_string(n.size()) + " elements" : n.kind_name()));
    }
    for (int i = 0; i < count; ++i) {
        const SceneNode element = n[static_cast<std::size_t>(i)];
        if (element.kind() != SceneNode::Kind::number) c.fail(std::string("expected a number, found ") + element.kind_name());
        // Checked before the cast, since converting a double beyond float's range is undefined.
        check_float_range(element, c, std::numeric_limits<float>::max());
        out[i] = static_cast<float>(element.as_number());
    }
}

void read_record_fields(const TypeInfo& info, void* self, const SceneNode& n, LoadContext& c) {
    if (n.kind() != SceneNode::Kind::object) c.fail(std::string("expected an object (") + info.name + "), found " + n.kind_name());
    // The loop goes over the keys in the file, so a field the file leaves out keeps the value it
    // had.
    for (const std::string& key : n.keys()) {
        const FieldInfo* field = info.field(key);
        if (field == nullptr) c.fail("unknown field '" + key + "' of " + info.name);
        c.push_field("." + key);
        field->read(self, n[key], c);
        c.pop_field();
    }
}

}  // namespace rl
