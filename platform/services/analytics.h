#pragma once
// Analytics: named custom events, each with integer parameters.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace rl {

class Analytics {
public:
    using Parameters = std::map<std::string, int, std::less<>>;

    virtual ~Analytics() = default;
    /// Records one event; sending it on is the service's business and never blocks a frame.
    virtual void custom_event(std::string_view name, const Parameters& parameters) = 0;

    /// With nothing installed: events go nowhere.
    static std::unique_ptr<Analytics> make_fallback();
};

}  // namespace rl
