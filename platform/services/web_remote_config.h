#pragma once
// The remote configuration as a JSON document of booleans fetched from a configured address
// (https://, or file:// for the offline default). A failed fetch keeps the values it had.
#include <map>
#include <string>

#include "platform/services/remote_config.h"

namespace rl {

class WebRequests;

class WebRemoteConfig final : public RemoteConfig {
public:
    /// `web` must outlive this configuration's fetches.
    WebRemoteConfig(WebRequests& web, std::string address);

    void fetch(FetchCompleted done) override;
    bool get_bool(std::string_view key, bool fallback = false) const override;

    /// Takes the booleans of a JSON object; false (nothing changed) when it is not one.
    bool read_document(const std::string& text);

private:
    WebRequests& web_;
    std::string address_;
    std::map<std::string, bool, std::less<>> values_;
};

}  // namespace rl
