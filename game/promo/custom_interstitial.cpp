/*
 * Covers the screen with a house advertisement, a picture with a link, when AdManager raises its
 * event. Downloaded pictures and links are copied over the scene's own at the start, and each
 * showing draws one slot from them. The static custom_ins_started goes up with the picture and
 * comes down when one of its three buttons is used, so other code can tell that the screen is
 * covered. Every way out passes through close, which hides the picture and settles the banner
 * according to IsInGame.
 */
#include "game/promo/custom_interstitial.h"

#include "game/ads/ad_manager.h"
#include "game/ads/banner_handler_script.h"
#include "game/promo/get_data_from_server.h"
#include "game/promo/house_ads.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/ui/raw_image.h"

namespace rl {
namespace {
constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 5;

// False for an unset panel as well as for one hidden by itself or by a parent.
bool shown(const Ref<Object>& panel) { return panel && panel->active_in_hierarchy(); }
}  // namespace

void Custom_Interstitial::reflect(Reflect<Custom_Interstitial>& r) {
    r.field("LevelStartPanel", &Custom_Interstitial::LevelStartPanel)
        .field("PausePanel", &Custom_Interstitial::PausePanel)
        .field("VictoryPanel", &Custom_Interstitial::VictoryPanel)
        .field("FailPanel", &Custom_Interstitial::FailPanel)
        .field("TimerImageObj", &Custom_Interstitial::TimerImageObj)
        .field("inst_bg", &Custom_Interstitial::inst_bg)
        .field("inst_images", &Custom_Interstitial::inst_images)
        .field("links", &Custom_Interstitial::links)
        .method("Show_Custom_Interstitial", &Custom_Interstitial::Show_Custom_Interstitial)
        .method("open_game", &Custom_Interstitial::open_game)
        .method("UI_Close_btn", &Custom_Interstitial::UI_Close_btn)
        .method("open_privacy", &Custom_Interstitial::open_privacy)
        .method("Show_Banner", &Custom_Interstitial::Show_Banner)
        .method("Hide_Banner", &Custom_Interstitial::Hide_Banner);
}

void Custom_Interstitial::on_create() {
    // Found before close runs, because Hide_Banner acts only when the ads object is known.
    ads_obj = house_ads::find_ads_object(engine());
    own_page_ = house_ads::own_store_page(engine());
    custom_ins_started = false;
    close();
}

void Custom_Interstitial::on_start() {
    server_obj = house_ads::downloads_of(ads_obj.get());
    copy_downloaded_pictures();
    // All four panels must be assigned and one of them showing at this moment for the scene to
    // count as a mission. The answer is not worked out again later in this code.
    const bool panels_set = LevelStartPanel && PausePanel && VictoryPanel && FailPanel;
    IsInGame = panels_set && (shown(LevelStartPanel) || shown(PausePanel) || shown(VictoryPanel) || shown(FailPanel));
}

void Custom_Interstitial::copy_downloaded_pictures() {
    const Get_Data_From_Server* downloads = server_obj.get();
    if (downloads == nullptr) return;
    // The size is made signed before the subtraction, so an empty list gives -1 and the loop is
    // skipped. Slot 0 is never copied: a list of 6 fills slots 1 to 5, the same range the draw
    // uses.
    const int last = static_cast<int>(downloads->Selected_Inst_images.size()) - 1;
    for (int slot = 1; slot <= last; ++slot) {
        const Picture picture = house_ads::at(downloads->Selected_Inst_images, slot);
        // A slot without a picture keeps both its old picture and its old link, so the two stay a
        // pair.
        if (!picture) continue;
        // Slot n needs a list of at least n + 1 entries before it can be written.
        house_ads::make_room(inst_images, slot + 1);
        house_ads::make_room(links, slot + 1);
        inst_images[static_cast<std::size_t>(slot)] = picture;
        links[static_cast<std::size_t>(slot)] = house_ads::at(downloads->Selected_inst_links, slot);
    }
}

void Custom_Interstitial::on_enable() {
    server_obj = house_ads::downloads_of(ads_obj.get());
    // Registered under this object's address, the key by which on_disable takes it out again. The
    // callback holds a bare pointer, so it must not outlive the component.
    AdManager::On_Show_Custom_Interstitial.add(this, [this] { Show_Custom_Interstitial(); });
    if (!house_ads::online(engine())) close();
}

void Custom_Interstitial::on_disable() { AdManager::On_Show_Custom_Interstitial.remove(this); }

// Offline, the request ends with the picture closed. Online, the flag goes up and the banner down
// before the picture appears.
void Custom_Interstitial::Show_Custom_Interstitial() {
    if (!house_ads::online(engine())) {
        close();
        return;
    }
    if (Object* timer = TimerImageObj.get()) timer->set_active(true);
    custom_ins_started = true;
    Hide_Banner();
    const int slot = house_ads::draw_slot(engine().random(), kFirstSlot, kLastSlot, links, own_page_);
    const Picture picture = house_ads::at(inst_images, slot);
    const std::string link = house_ads::at(links, slot);
    // A slot missing its picture or address keeps the previous showing's; the game's own page
    // is never advertised, even when the draws could not avoid it.
    if (picture && !link.empty() && link != own_page_) {
        if (RawImage* bg = inst_bg.get()) bg->set_image(picture);
        SelectedLink = link;
    }
    // Shown even if the drawn slot was unusable, with whatever picture the image already holds.
    if (RawImage* bg = inst_bg.get()) bg->object().set_active(true);
}

// The link opened is the one stored at the last usable showing, so picture and address match.
void Custom_Interstitial::open_game() {
    house_ads::open(engine(), SelectedLink);
    custom_ins_started = false;
    close();
}

void Custom_Interstitial::UI_Close_btn() {
    custom_ins_started = false;
    close();
}

void Custom_Interstitial::open_privacy() {
    house_ads::open(engine(), house_ads::ad_privacy_page(engine()));
    custom_ins_started = false;
    close();
}

void Custom_Interstitial::Show_Banner(BANNERTYPE Pr_BannerType) {
    if (Object* ads = ads_obj.get())
        if (AdManager* manager = ads->get_component<AdManager>()) manager->ShowBanner(Pr_BannerType);
}

// Only lowers the shared banner flag; the manager itself is not called.
void Custom_Interstitial::Hide_Banner() {
    if (ads_obj) AdManager::IsBannerOnScreen = false;
}

// In a mission the banner goes back to what the open panel wants, elsewhere it is turned off.
void Custom_Interstitial::close() {
    if (RawImage* bg = inst_bg.get()) bg->object().set_active(false);
    if (IsInGame) restore_mission_banner();
    else Hide_Banner();
}

// The first showing panel in the listed order decides. If it has no handler the search still ends
// there and the banner is left as it is; only when no panel is showing is the banner turned off.
void Custom_Interstitial::restore_mission_banner() {
    for (const Ref<Object>* panel : {&LevelStartPanel, &PausePanel, &VictoryPanel, &FailPanel}) {
        if (!shown(*panel)) continue;
        if (BannerHandlerScript* handler = (*panel)->get_component<BannerHandlerScript>()) handler->apply_banner_choice();
        return;
    }
    Hide_Banner();
}

}  // namespace rl
