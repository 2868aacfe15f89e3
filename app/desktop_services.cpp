#include "app/desktop_services.h"

#include "app/app_options.h"
#include "platform/engine/engine.h"
#include "platform/web/curl_web_requests.h"

namespace rl {

void install_desktop_services(Engine& engine, const AppOptions& options) {
    // Installed even offline: the default promotion content is read from file:// addresses.
    engine.provide<WebRequests>(engine.system<CurlWebRequests>());
}

}  // namespace rl
