/*
 * Interns strings: the constructor returns the index of a known text or appends a new one, and
 * text() reads it back by that index. Entries are never removed, so an index stays valid.
 */
#include "platform/engine/name_id.h"

#include <deque>
#include <unordered_map>

namespace rl {
namespace {

struct NameTable {
    std::deque<std::string> texts{""};  // deque: references stay valid as it grows
    std::unordered_map<std::string_view, std::uint32_t> indices{{texts.front(), 0}};
};

NameTable& table() {
    static NameTable instance;
    return instance;
}

}  // namespace

NameId::NameId(std::string_view text) {
    NameTable& t = table();
    if (auto it = t.indices.find(text); it != t.indices.end()) {
        index_ = it->second;
        return;
    }
    index_ = static_cast<std::uint32_t>(t.texts.size());
    t.texts.emplace_back(text);
    // The key must view the stored string, since the caller's text may not outlive this call.
    t.indices.emplace(t.texts.back(), index_);
}

const std::string& NameId::text() const { return table().texts[index_]; }

std::uint32_t NameId::count() { return static_cast<std::uint32_t>(table().texts.size()); }

}  // namespace rl
