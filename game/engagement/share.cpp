/*
 * Finds the share plugin's class name at start and later shares only if that name was found. The
 * name is static, so one Share component's start serves them all.
 */
#include "game/engagement/share.h"

#include "game/promo/links.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/services_config.h"
#include "platform/services/share_sheet.h"

namespace rl {

bool Share::can_share() const { return engine().application().platform() != PlatformKind::ios; }

void Share::on_start() {
    if (!can_share()) return;
    sharePluginClass = ServicesConfig::of(engine()).share_plugin_class;
    log::info(sharePluginClass.empty() ? "sharePluginClass is null" : "sharePluginClass is not null");
}

void Share::share_game() {
    if (can_share()) CallShare();
}

// Does not ask can_share itself; on iOS it relies on on_start having left the class name empty.
void Share::CallShare() { CallShare("Brovask", "Real awesome game", "Try this game as a challenge " + links::rate_us_link); }

// With an empty class name both log lines still appear, but nothing is shared.
void Share::CallShare(const std::string& handline, const std::string& subject, const std::string& text) {
    log::info("share call start");
    if (!sharePluginClass.empty()) engine().service<ShareSheet>().share(handline, subject, text);
    log::info("share call end");
}

}  // namespace rl
