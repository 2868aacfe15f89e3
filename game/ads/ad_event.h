#pragma once
// An event without arguments that the house-ad views subscribe to while they are enabled.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace rl {

class AdEvent {
public:
    using Handler = std::function<void()>;

    /// Adds `handler` under `subscriber` (replacing what that subscriber had added before).
    void add(const void* subscriber, Handler handler) {
        remove(subscriber);
        handlers_.emplace_back(subscriber, std::move(handler));
    }
    void remove(const void* subscriber) {
        std::erase_if(handlers_, [subscriber](const auto& entry) { return entry.first == subscriber; });
    }
    bool has_subscribers() const { return !handlers_.empty(); }
    /// Calls every handler; one that subscribes or leaves meanwhile does not disturb the others.
    void raise() const {
        const auto calling = handlers_;
        for (const auto& [subscriber, handler] : calling) handler();
    }
    void clear() { handlers_.clear(); }

private:
    std::vector<std::pair<const void*, Handler>> handlers_;
};

}  // namespace rl
