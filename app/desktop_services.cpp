#include "app/desktop_services.h"

#include "app/app_options.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/clipboard_share_sheet.h"
#include "platform/services/desktop_analytics.h"
#include "platform/services/desktop_link_opener.h"
#include "platform/services/services_config.h"
#include "platform/services/share_notice.h"
#include "platform/services/test_ad_card.h"
#include "platform/services/test_mode_ad_network.h"
#include "platform/services/web_remote_config.h"
#include "platform/web/curl_web_requests.h"

namespace rl {

void install_desktop_services(Engine& engine, const AppOptions& options) {
    // Installed even offline: the default promotion content is read from file:// addresses.
    auto& web = engine.system<CurlWebRequests>();
    WebLimits limits;
    limits.network = !options.offline;
    web.set_limits(limits);
    engine.provide<WebRequests>(web);

    // The video-ad network's test mode is the one this build has.
    engine.provide<AdNetwork>(engine.system<TestModeAdNetwork>());
    engine.system<TestAdCard>();  // in a window, the shown test ad covers the game

    const ServicesConfig& config = ServicesConfig::of(engine);
    const std::string remote_config = ServicesConfig::resolve(config.remote_config_address, engine.settings().asset_root);
    engine.provide<RemoteConfig>(std::make_unique<WebRemoteConfig>(engine.service<WebRequests>(), remote_config));

    engine.provide<ShareSheet>(std::make_unique<ClipboardShareSheet>(&engine.system<ShareNotice>()));

    // The automation records analytics events and links itself (it reports them).
    if (!options.automate.empty()) return;
    auto& analytics = engine.system<DesktopAnalytics>();
    AnalyticsSettings settings;
    if (!engine.settings().data_dir.empty()) settings.file = engine.settings().data_dir / "analytics.jsonl";
    settings.endpoint = config.analytics_endpoint;
    analytics.configure(settings);
    engine.provide<Analytics>(analytics);

    std::vector<std::string> prefixes = config.deep_link_prefixes;
    prefixes.push_back(config.store_page_prefix);
    const LinkOpening opening = options.headless ? LinkOpening::record_only : LinkOpening::desktop;
    engine.provide<LinkOpener>(std::make_unique<DesktopLinkOpener>(opening, std::move(prefixes)));
}

}  // namespace rl
