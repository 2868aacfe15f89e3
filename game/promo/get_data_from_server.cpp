/*
 * The downloads run as a chain. Creation reads the configuration, sizes the slot tables and
 * requests the campaign list; only an accepted list starts the requests for the icon sheet and for
 * one full-screen picture. That order matters because an arriving picture is paired with a link
 * that the list must already have filled in. Slots count from 1, so index 0 of each table stays
 * spare. A request that fails ends its own routine and leaves the tables as they were.
 */
#include "game/promo/get_data_from_server.h"

#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/engine/json_document.h"
#include "platform/engine/log.h"
#include "platform/services/services_config.h"
#include "platform/web/web_requests.h"

namespace rl {
namespace {

constexpr int kIconSide = 128;
constexpr int kSheetSide = 4 * kIconSide;
constexpr std::size_t kPairEntries = 32;  // 16 games, each a package id and a name
constexpr int kInstImages = 5;

// Upper-case letters, dots and underscores do not count here, so they survive in an id only
// between two characters that do.
bool id_character(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The returned views point into `body`, which must outlive them. Empty entries are dropped and
// take no place in the later pairing: "a,,b," gives just a and b.
std::vector<std::string_view> split_entries(std::string_view body) {
    std::vector<std::string_view> entries;
    while (!body.empty()) {
        const std::size_t comma = body.find(',');
        const std::string_view entry = body.substr(0, comma);
        if (!entry.empty()) entries.push_back(entry);
        if (comma == std::string_view::npos) break;
        body.remove_prefix(comma + 1);
    }
    return entries;
}

// Nothing is clipped here: the caller must make sure that the whole 128x128 square at (left, top)
// lies inside the sheet.
Image cut(const Image& sheet, int left, int top) {
    Image icon(kIconSide, kIconSide);
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) icon.set(x, y, sheet.at(left + x, top + y));
    }
    return icon;
}

// Null when no web service is installed; the routines below then end without sending a request.
WebRequests* web_of(Engine& engine) { return engine.services().find<WebRequests>(); }

}  // namespace

std::string clean_package_entry(std::string_view entry) {
    std::string bare;
    for (const char c : entry) {
        if (c != ' ' && c != '\n') bare += c;
    }
    // Trimming from both ends drops quotes and similar wrapping but keeps the dots inside:
    // "\"com.abc.game1\";" becomes com.abc.game1.
    std::size_t first = 0;
    while (first < bare.size() && !id_character(bare[first])) ++first;
    if (first == bare.size()) return {};
    // This backward scan needs no lower bound, because the forward scan has already found a
    // character that stops it.
    std::size_t last = bare.size() - 1;
    while (!id_character(bare[last])) --last;
    return bare.substr(first, last - first + 1);
}

void Get_Data_From_Server::reflect(Reflect<Get_Data_From_Server>& r) {
    r.field("MyWebLink", &Get_Data_From_Server::MyWebLink)
        .field("account_is", &Get_Data_From_Server::account_is)
        .field("account_name_is", &Get_Data_From_Server::account_name_is)
        .field("LinksGot", &Get_Data_From_Server::LinksGot)
        .field("NativeIconGot", &Get_Data_From_Server::NativeIconGot);
}

// The order counts: the addresses need the package id and the configured site, and a campaign list
// is rejected while the tables are unsized, so the first download starts last.
void Get_Data_From_Server::on_create() {
    my_package_id = engine().application().package_identifier();
    object().set_tag("ads_obj");
    read_configuration();
    engine().keep_across_loads(object());
    make_tables();
    start_routine("DownloadNativeGameID", DownloadNativeGameID());
}

void Get_Data_From_Server::read_configuration() {
    const std::filesystem::path root = engine().settings().asset_root;
    // Set ahead of the early returns, so store pages can be built even when the accounts file is
    // unusable.
    store_prefix_ = ServicesConfig::of(engine()).store_page_prefix;
    std::string error;
    const int selected = static_cast<int>(account_is);
    // The account number comes from the scene and may be any integer. Outside 0 to 42 the scene's
    // own site and code stay in place.
    if (selected < 0 || selected >= kAccountCount) return;
    const std::filesystem::path file = root / "config" / "promo_accounts.json";
    const auto document = JsonDocument::load(file, error);
    if (!document) {
        log::error("promotion accounts: " + error + "; the house ads keep the scene's site");
        return;
    }
    const SceneNode accounts = document->root()["accounts"];
    // The count must match exactly; this is also what keeps the index, checked above against the
    // same constant, inside the array.
    if (accounts.kind() != SceneNode::Kind::array || accounts.size() != kAccountCount) {
        log::error(file.string() + ": \"accounts\" must list " + std::to_string(kAccountCount) + " accounts");
        return;
    }
    const SceneNode row = accounts[static_cast<std::size_t>(selected)];
    account_name_is = row["code"].as_string();
    // The site must end with a slash, since the package id and "inst/" are appended to it
    // directly.
    MyWebLink = ServicesConfig::resolve(row["site"].as_string(), root);  // "asset:" is the shipped site
}

void Get_Data_From_Server::make_tables() {
    // Sizes are one more than the highest slot: 16 promoted games, 5 full-screen pictures and 2
    // selected pictures. Later writes index the tables without growing them.
    native_links.assign(17, {});
    native_names.assign(17, {});
    native_images.assign(17, nullptr);
    inst_links.assign(6, {});
    top_new_games_links.assign(6, {});
    Inst_images.assign(6, nullptr);
    Selected_Inst_images.assign(3, nullptr);
    Selected_inst_links.assign(3, {});
}

std::string Get_Data_From_Server::get_me_random_inst_link() {
    // The upper bound is exclusive, so this draws 1 to 5; the size test covers a call made before
    // the tables exist.
    const int slot = engine().random().range(1, 6);
    return static_cast<std::size_t>(slot) < top_new_games_links.size() ? top_new_games_links[slot] : std::string();
}

bool Get_Data_From_Server::read_campaign_list(std::string_view body) {
    const std::vector<std::string_view> entries = split_entries(body);
    const std::size_t n = entries.size();
    // Both conditions are tested before the first write, so a rejected list leaves the tables and
    // LinksGot untouched.
    if (n < kPairEntries || native_links.size() < 17) return false;
    LinksGot = true;
    for (std::size_t k = 0; k < 16; ++k) {
        // Ids and names alternate: for k = 2, entries 4 and 5 fill slot 3. Only the id is cleaned;
        // the name keeps its spaces and line feeds. An entry with no usable id leaves an empty
        // link rather than a bare prefix.
        const std::string id = clean_package_entry(entries[2 * k]);
        native_names[k + 1] = std::string(entries[2 * k + 1]);
        native_links[k + 1] = id.empty() ? std::string() : store_page(id);
    }
    for (std::size_t i = 1; i <= kInstImages; ++i) {
        // The full-screen links are counted from the end of the list. With 37 entries, slot 1
        // takes entry 36 and slot 5 takes entry 32.
        const std::string id = clean_package_entry(entries[n - i]);
        const std::string page = id.empty() ? std::string() : store_page(id);
        inst_links[i] = page;
        top_new_games_links[i] = page;
    }
    return true;
}

bool Get_Data_From_Server::cut_icon_sheet(const Image& sheet) {
    // Checked up front so that each cut below stays inside the sheet and each slot inside the
    // table.
    if (sheet.width < kSheetSide || sheet.height < kSheetSide || native_images.size() < 17) return false;
    NativeIconGot = true;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The rectangle's bottom edge sits 384 - 128 r above the sheet's bottom.
            const int top = sheet.height - (384 - kIconSide * r) - kIconSide;
            // Slots run row by row from the top left: r = 2, c = 3 is slot 12, cut at (384, 256)
            // from a 512-pixel sheet. Rows are measured from the bottom edge, so a sheet 600 high
            // starts at row 88 and its extra strip on top is ignored.
            native_images[1 + 4 * r + c] = std::make_shared<const Image>(cut(sheet, kIconSide * c, top));
        }
    }
    return true;
}

void Get_Data_From_Server::keep_inst_image(Texture picture, int n) {
    // The counter is static: it numbers pictures by arrival over the whole run, not by image
    // number, and a new component carries on from the old count.
    const int m = ++inst_counter;
    if (m < 6 && static_cast<std::size_t>(m) < Inst_images.size()) Inst_images[m] = picture;
    log::info(" -------------  " + std::to_string(m) + "        " + std::to_string(n));
    // Only two pictures are offered; later ones are not stored past the selected tables.
    if (m >= static_cast<int>(Selected_Inst_images.size()) || 6 - n >= static_cast<int>(inst_links.size())) return;
    Selected_Inst_images[m] = Inst_images[m];
    // Links were filed from the end of the list, so the image number is mirrored: picture 2 takes
    // inst_links[4], the second of the last five entries.
    Selected_inst_links[m] = inst_links[6 - n];
}

Routine Get_Data_From_Server::DownloadNativeGameID() {
    WebRequests* web = web_of(engine());
    if (web == nullptr) co_return;
    const WebResponse response = co_await web_get(*web, base_address() + "/compaign.html");
    if (!response.ok()) co_return;
    if (!read_campaign_list(response.body)) {
        log::warning("the campaign list from " + base_address() + " is too short; the house ads keep their own");
        co_return;
    }
    // Started only now because keep_inst_image reads inst_links, which the list has just filled.
    start_routine("CallToDownloadNativeIcons", CallToDownloadNativeIcons());
    start_routine("DownloadInstImage", DownloadInstImage());
}

Routine Get_Data_From_Server::CallToDownloadNativeIcons() {
    WebRequests* web = web_of(engine());
    if (web == nullptr) co_return;
    const WebResponse response = co_await web_get_image(*web, base_address() + "/ads.jpg");
    if (!response.ok() || !response.image) co_return;
    if (!cut_icon_sheet(*response.image)) {
        log::warning("the icon sheet from " + base_address() + " is smaller than 512x512; it is not used");
    }
}

Routine Get_Data_From_Server::DownloadInstImage() {
    // Draws 1 to 5 and repeats until the number differs from this component's previous one; the
    // initial -1 matches no draw. The number is remembered before the request, so a failed picture
    // also counts as the previous one.
    int n = engine().random().range(1, 6);
    while (n == PreRandVal) n = engine().random().range(1, 6);
    PreRandVal = n;
    WebRequests* web = web_of(engine());
    if (web == nullptr) co_return;
    // These pictures sit directly under the account's site, while the campaign list and the icon
    // sheet sit under the package id.
    const WebResponse response = co_await web_get_image(*web, MyWebLink + "inst/" + std::to_string(n) + ".jpg");
    if (!response.ok() || !response.image) {
        log::info(response.error);
        co_return;
    }
    keep_inst_image(response.image, n);
}

}  // namespace rl
