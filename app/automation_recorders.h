#pragma once
// Stand-ins for the outside services that note what the game asked of them, so that the
// automation can report analytics events and opened links. Each hands the call on to the
// service it replaced.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/analytics.h"
#include "platform/services/link_opener.h"

namespace rl {

class RecordingAnalytics : public Analytics {
public:
    RecordingAnalytics(std::unique_ptr<Analytics> inner, std::vector<nlohmann::json>& sink)
        : inner_(std::move(inner)), sink_(sink) {}
    void custom_event(std::string_view name, const Parameters& parameters) override {
        nlohmann::json values = nlohmann::json::object();
        for (const auto& [key, value] : parameters) values[key] = value;
        sink_.push_back({{"type", "analytics"}, {"name", name}, {"parameters", values}});
        inner_->custom_event(name, parameters);
    }

private:
    std::unique_ptr<Analytics> inner_;
    std::vector<nlohmann::json>& sink_;
};

class RecordingLinkOpener : public LinkOpener {
public:
    RecordingLinkOpener(std::unique_ptr<LinkOpener> inner, std::vector<nlohmann::json>& sink)
        : inner_(std::move(inner)), sink_(sink) {}
    bool open(std::string_view address) override {
        const bool opened = inner_->open(address);
        sink_.push_back({{"type", "link"}, {"address", address}, {"opened", opened}});
        return opened;
    }

private:
    std::unique_ptr<LinkOpener> inner_;
    std::vector<nlohmann::json>& sink_;
};

}  // namespace rl
