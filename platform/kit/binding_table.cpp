/*
 * Keeps two tables of controls and their key names: the shipped defaults and a working copy that
 * the player's choices change. load_defaults() has to come first, because apply_stored() and
 * rebind() only alter rows the working copy already has. store() writes the rows that differ as
 * JSON text into one setting, and apply_stored() reads that text back over the working copy.
 */
#include "platform/kit/binding_table.h"

#include <algorithm>

#include "platform/engine/json_document.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs.h"

namespace rl {
namespace {
constexpr int kMostLookRate = 100000;  // degrees; far past any usable sensitivity, still a sane float

// These two names hold numbers instead of key lists. They go to the public float members and get
// no row in either table, so store() and reset() leave them alone.
bool is_rate(const std::string& name) {
    return name == "mouse_look_degrees_per_pixel" || name == "pad_look_degrees_per_second";
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Entries that are not strings are dropped without a message, so a list may come back shorter or
// empty.
std::vector<std::string> names_in(const SceneNode& list) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].kind() == SceneNode::Kind::string) names.push_back(list[i].as_string());
    }
    return names;
}
}  // namespace

// The pointer leads into the table itself, so callers can edit the row in place. It holds only
// until the table grows or is replaced.
std::vector<std::string>* BindingTable::find(Table& table, const std::string& control) {
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& row) { return row.first == control; });
    return it == table.end() ? nullptr : &it->second;
}

const std::vector<std::string>* BindingTable::find(const Table& table, const std::string& control) {
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& row) { return row.first == control; });
    return it == table.end() ? nullptr : &it->second;
}

bool BindingTable::load_defaults(const std::filesystem::path& file, std::string& error) {
    file_ = file.string();
    auto doc = JsonDocument::load(file, error);
    // A readable document of the wrong shape is dropped here, so it leaves by the same failure
    // return as an unreadable one, with both tables untouched.
    if (doc && doc->root().kind() != SceneNode::Kind::object) {
        error = file_ + ": must hold one object of control names and key lists, found " + doc->root().kind_name();
        doc.reset();
    }
    if (!doc) return false;
    const SceneNode root = doc->root();
    for (const std::string& control : root.keys()) {
        const SceneNode value = root[control];
        if (is_rate(control)) {
            float& rate = control == "mouse_look_degrees_per_pixel" ? mouse_degrees_per_pixel : pad_degrees_per_second;
            // A value outside the range leaves the rate at what it was before, at first the
            // default in the header.
            if (value.is_number_within(kMostLookRate)) {
                rate = static_cast<float>(value.as_number());
            } else {
                log::warning(file_ + ": '" + control + "' must be a number from -" + std::to_string(kMostLookRate) + " to " +
                             std::to_string(kMostLookRate) + ", found " + value.text() + "; the value is ignored");
            }
        } else if (value.kind() == SceneNode::Kind::array) {
            defaults_.emplace_back(control, names_in(value));
        } else {
            // The control gets no row at all, so keys() gives an empty list for it and rebind()
            // ignores it.
            log::warning(file_ + ": control '" + control + "' must list key names; it is left unbound");
        }
    }
    bound_ = defaults_;
    return true;
}

void BindingTable::apply_stored(const Prefs& prefs) {
    const std::string text = prefs.get_string(kStoredKey, "");
    if (text.empty()) return;
    std::string error;
    auto doc = JsonDocument::parse(text, std::string("the stored setting '") + kStoredKey + "'", error);
    if (!doc || doc->root().kind() != SceneNode::Kind::object) {
        log::warning(std::string("the stored key bindings ('") + kStoredKey + "') cannot be read" +
                     (error.empty() ? "" : ": " + error) + "; the shipped bindings apply (rebind in Settings, Controls)");
        return;
    }
    const SceneNode root = doc->root();
    for (const std::string& control : root.keys()) {
        // A stored name without a shipped row cannot add a control. For a known one the stored
        // list replaces the whole row, so an empty list leaves that control without keys.
        std::vector<std::string>* keys = find(bound_, control);
        if (keys == nullptr || root[control].kind() != SceneNode::Kind::array) {
            log::warning(std::string("the stored key bindings ('") + kStoredKey + "') name '" + control +
                         "', which is no control of " + file_ + " or lists no keys; it is skipped");
            continue;
        }
        *keys = names_in(root[control]);
    }
}

std::vector<std::string> BindingTable::controls() const {
    std::vector<std::string> names;
    for (const auto& [control, keys] : bound_) names.push_back(control);
    return names;
}

const std::vector<std::string>& BindingTable::keys(const std::string& control) const {
    // Static, so the reference returned for an unknown control stays valid after the call.
    static const std::vector<std::string> none;
    const std::vector<std::string>* keys = find(bound_, control);
    return keys ? *keys : none;
}

// With jump on "space" and "pad a" and use on "e", binding "e" to jump replaces "space", keeps
// "pad a", and gives "space" to use.
void BindingTable::rebind(const std::string& control, const std::string& key) {
    std::vector<std::string>* target = find(bound_, control);
    if (target == nullptr || std::find(target->begin(), target->end(), key) != target->end()) return;
    // Only pad and non-pad are told apart, so a mouse button can replace a keyboard key.
    const auto same_device = std::find_if(target->begin(), target->end(), [&](const std::string& k) { return is_pad(k) == is_pad(key); });
    std::string replaced;
    if (same_device != target->end()) {
        // Saved before the overwrite, since the loop below hands this name to the control that
        // loses the key.
        replaced = *same_device;
        *same_device = key;
    } else {
        // Nothing was given up here, so replaced stays empty and another holder of the key simply
        // loses it.
        target->push_back(key);
    }
    for (auto& [other, keys] : bound_) {
        if (other == control) continue;
        const auto held = std::find(keys.begin(), keys.end(), key);
        if (held == keys.end()) continue;
        // Swapped, not duplicated: the other control takes what this one gave up, or just loses it.
        if (replaced.empty() || std::find(keys.begin(), keys.end(), replaced) != keys.end()) {
            keys.erase(held);
        } else {
            *held = replaced;
        }
    }
}

void BindingTable::store(Prefs& prefs) const {
    std::string text = "{";
    for (const auto& [control, keys] : bound_) {
        const std::vector<std::string>* shipped = find(defaults_, control);
        // The comparison includes order, so the same keys in another order count as a change and
        // are stored.
        if (shipped && *shipped == keys) continue;
        // The opening brace is one character, so a longer text means a row is already written and
        // needs a comma after it.
        if (text.size() > 1) text += ",";
        text += quoted(control) + ":[";
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i > 0) text += ',';
            text += quoted(keys[i]);
        }
        text += "]";
    }
    // With no differences the text is "{}", which apply_stored() reads as no changes.
    prefs.set_string(kStoredKey, text + "}");
}

void BindingTable::reset(Prefs& prefs) {
    bound_ = defaults_;
    store(prefs);
}

}  // namespace rl
