#pragma once
// What every house-ad view needs: the ads object and its downloads, the network test, the
// game's own store page (never advertised to itself) and opening a promoted page.
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/scene_picture.h"

namespace rl {

class Engine;
class Object;
class Random;
class Get_Data_From_Server;

namespace house_ads {

/// The promoted games fill slots 1 to 16 of the views' tables (slot 0 is not used).
inline constexpr int kFirstPromotedSlot = 1;
inline constexpr int kLastPromotedSlot = 16;
/// Seconds a rotating view (the banner, the icon row) shows one game.
inline constexpr float kSecondsPerPromotedGame = 3.0f;

/// The ads object (tagged "ads_obj"), or nullptr.
Object* find_ads_object(Engine& engine);
/// The downloads on the ads object, or nullptr.
Get_Data_From_Server* downloads_of(Object* ads);
bool online(Engine& engine);

/// The configured store page address of `package_id`.
std::string store_page(Engine& engine, std::string_view package_id);
/// The store page of the running game itself.
std::string own_store_page(Engine& engine);
/// The video-ad network's privacy page.
std::string ad_privacy_page(Engine& engine);
/// Hands an address to the installed link opener (which refuses what it must not open).
void open(Engine& engine, const std::string& address);

/// A slot drawn uniformly from [first, last] whose address is not `own`; the draws are bounded,
/// so when every address is the game's own the last draw stands.
int draw_slot(Random& random, int first, int last, const std::vector<std::string>& addresses, const std::string& own);

/// Element `slot` of a table, or an empty value when the table is shorter.
template <class T>
T at(const std::vector<T>& table, int slot) {
    return slot >= 0 && slot < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(slot)] : T{};
}
/// Makes sure a table has at least `slots` elements, so slot writes stay inside it.
template <class T>
void make_room(std::vector<T>& table, int slots) {
    if (static_cast<int>(table.size()) < slots) table.resize(static_cast<std::size_t>(slots));
}

/// Copies every downloaded promoted game (slots 1 to 16 whose icon arrived) into a view's tables.
void copy_promoted_games(const Get_Data_From_Server& downloads, std::vector<Picture>& images,
                         std::vector<std::string>& links, std::vector<std::string>& names);

}  // namespace house_ads
}  // namespace rl
