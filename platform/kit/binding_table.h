#pragma once
// The controls' bindings: the shipped table (assets/config/bindings.json) with the player's own
// choices laid over it. A player's choices are kept in the stored settings under one key of its
// own, holding only the controls that differ from the shipped table, so a later table's new
// defaults still reach the controls the player never changed.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace rl {

class Prefs;

class BindingTable {
public:
    static constexpr const char* kStoredKey = "opt_bindings";

    /// Reads the shipped table; false with `error` naming the file when it cannot be used.
    bool load_defaults(const std::filesystem::path& file, std::string& error);
    /// Lays the stored choices over the defaults; a broken entry is logged and skipped.
    void apply_stored(const Prefs& prefs);

    /// The controls, in the order of the shipped table.
    std::vector<std::string> controls() const;
    /// The names bound to a control: keys, mouse buttons ("mouse left") and pad buttons ("pad a").
    const std::vector<std::string>& keys(const std::string& control) const;
    /// Binds `key` to `control` in place of its first key of the same device (a pad button
    /// replaces a pad button, a key or mouse button one of those). A control that held `key`
    /// takes the replaced name instead, so no name is bound twice.
    void rebind(const std::string& control, const std::string& key);
    /// Stores the controls that differ from the shipped table.
    void store(Prefs& prefs) const;
    /// Back to the shipped table, stored.
    void reset(Prefs& prefs);

    static bool is_pad(const std::string& key) { return key.rfind("pad ", 0) == 0; }

    float mouse_degrees_per_pixel = 0.15f;
    float pad_degrees_per_second = 120.0f;

private:
    using Table = std::vector<std::pair<std::string, std::vector<std::string>>>;
    static std::vector<std::string>* find(Table& table, const std::string& control);
    static const std::vector<std::string>* find(const Table& table, const std::string& control);

    Table defaults_;
    Table bound_;
    std::string file_;
};

}  // namespace rl
