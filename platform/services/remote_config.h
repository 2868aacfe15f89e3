#pragma once
// The remote configuration: a fetch that completes in a later frame, then booleans read by key.
#include <functional>
#include <memory>
#include <string_view>

namespace rl {

class RemoteConfig {
public:
    using FetchCompleted = std::function<void()>;

    virtual ~RemoteConfig() = default;
    /// Asks for the current configuration; `done` runs once, on the main loop, when it is back
    /// (or has failed, in which case the values stay as they were).
    virtual void fetch(FetchCompleted done) = 0;
    /// The fetched value of `key`, or `fallback` when the configuration has none.
    virtual bool get_bool(std::string_view key, bool fallback = false) const = 0;

    /// With nothing installed: a configuration that holds no key and completes every fetch.
    static std::unique_ptr<RemoteConfig> make_fallback();
};

}  // namespace rl
