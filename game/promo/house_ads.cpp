/*
 * Shared helpers that let a view find the downloads, pick a game to promote and open its page. The
 * ads object is looked up by the tag that Get_Data_From_Server sets on creation, so the lookups
 * can give null and callers must test for it. A view copies the downloaded games into its own
 * tables and then draws a slot from them.
 */
#include "game/promo/house_ads.h"

#include "game/promo/get_data_from_server.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/services/link_opener.h"
#include "platform/services/services_config.h"

namespace rl::house_ads {
namespace {

constexpr int kMaxDraws = 64;

}  // namespace

Object* find_ads_object(Engine& engine) { return engine.find_with_tag("ads_obj"); }

Get_Data_From_Server* downloads_of(Object* ads) { return ads ? ads->get_component<Get_Data_From_Server>() : nullptr; }

bool online(Engine& engine) { return engine.application().internet_reachable(); }

std::string store_page(Engine& engine, std::string_view package_id) {
    return ServicesConfig::of(engine).store_page_prefix + std::string(package_id);
}

// Uses the same configured prefix as the downloaded links, so plain string comparison recognises
// the game's own entry.
std::string own_store_page(Engine& engine) { return store_page(engine, engine.application().package_identifier()); }

std::string ad_privacy_page(Engine& engine) { return ServicesConfig::of(engine).ad_privacy_page; }

void open(Engine& engine, const std::string& address) { engine.service<LinkOpener>().open(address); }

int draw_slot(Random& random, int first, int last, const std::vector<std::string>& addresses, const std::string& own) {
    int slot = random.range(first, last + 1);
    // At most 64 draws in all, counting the one above. A slot beyond the table reads as an empty
    // address, which differs from a real own page and is accepted.
    for (int draw = 1; draw < kMaxDraws && at(addresses, slot) == own; ++draw) slot = random.range(first, last + 1);
    return slot;
}

void copy_promoted_games(const Get_Data_From_Server& downloads, std::vector<Picture>& images,
                         std::vector<std::string>& links, std::vector<std::string>& names) {
    for (std::vector<std::string>* table : {&links, &names}) make_room(*table, kLastPromotedSlot + 1);
    make_room(images, kLastPromotedSlot + 1);
    for (int slot = kFirstPromotedSlot; slot <= kLastPromotedSlot; ++slot) {
        const Picture icon = at(downloads.native_images, slot);
        // A slot without an icon is skipped whole, so the scene's picture, link and name stay
        // together.
        if (!icon) continue;
        const auto k = static_cast<std::size_t>(slot);
        images[k] = icon;
        links[k] = at(downloads.native_links, slot);
        names[k] = at(downloads.native_names, slot);
    }
}

}  // namespace rl::house_ads
