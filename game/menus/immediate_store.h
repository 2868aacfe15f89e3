#pragma once
// What the two immediate-mode stores share: a store of medic-kit and air-strike packs (and, in
// the larger one, armour) drawn from on_gui with a skin over whatever is behind it, laid out at
// 1280 × 800 and scaled to the screen. It stops the game while it shows and paints its own
// not-enough-coins prompt over itself. A scene or another controller shows it by setting
// `is_store_selected`.
#include <string>
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/ui/immediate/gui_rect.h"
#include "platform/ui/immediate/gui_style.h"

namespace rl {

class Gui;

class ImmediateStore : public Component {
public:
    float native_width = 1280.0f, native_height = 800.0f;  ///< design resolution
    bool called = false;                ///< time was stopped for this showing
    int total_coins = 0;                ///< last read
    bool show_not_enough_propmt = false;
    int total_medi_pack = 0, total_air_strike_pack = 0;  ///< last read
    int armour_type_euiped = -1;        ///< the stored "armour_selected"
    GuiSkin skin;                       ///< custom styles 8 (coins), 11 (pack prices), 18 (armour price)
    bool is_store_selected = false;     ///< draw the store
    bool is_game_play = false;          ///< opened in a running mission: no play button
    std::string store_bg;
    GuiRect store_bgR;
    GuiRect total_coins_labelR;
    GuiStyle play_btn;
    GuiRect play_btnR;
    std::vector<GuiStyle> medi_pack_screen_btn;
    std::vector<GuiRect> medi_pack_screen_btnR;
    GuiRect medi_pack_labelR;           ///< declared, not drawn
    std::vector<int> medi_prices;       ///< per pack, coins
    std::vector<int> medi_pack_deal;    ///< per pack, kits
    std::vector<GuiStyle> air_strike_screen_btn;
    std::vector<GuiRect> air_strike_screen_btnR;
    GuiRect air_strike_labelR;          ///< declared, not drawn
    std::vector<int> air_strike_prices;
    std::vector<int> air_strike_pack_deal;
    int armour_price = 325;
    GuiStyle armour_btn;
    GuiRect armour_btnR;
    GuiStyle back_btn;
    GuiRect back_btnR;
    std::string black_trans_bg;         ///< dims the store behind the prompt
    std::string not_coin_main_bg;
    GuiRect not_coin_main_bgR{0.0f, 0.0f, 1280.0f, 800.0f};
    std::string not_coin_bg;
    GuiRect not_coin_bgR;
    GuiStyle ok_btn;
    GuiRect ok_btnR;
    GuiStyle generic_more_games_btn;
    GuiRect generic_more_game_btnR{0.0f, 0.0f, 100.0f, 100.0f};

    void on_create() override;
    void on_start() override;
    void on_gui() override;

    /// Reads the coins and both counts; in a running mission the interface recounts too.
    void get_count_of_items();
    // Two arguments: called from code, not by name.
    void buy_medic_pack(int medic_count, int current_price);
    void buy_air_strike_pack(int air_strike_count, int current_price);
    /// Only the store that sells armour offers this.
    void buy_armour_pack(int armour_no, int current_price);

protected:
    /// What a variant writes on a fresh install and how it differs.
    struct Variant {
        int air_strikes_seeded;
        int medic_packs_seeded;
        bool sells_armour;             ///< also seeds "rate_us_pressed" and has the more-games button
        bool stops_time_each_showing;  ///< false: only the first showing in the scene stops time
    };
    ImmediateStore(Variant variant, std::vector<int> prices);

    /// Spends the price when the coins cover it (then true), else raises the prompt.
    bool pay(int price);
    void draw_store(Gui& gui);
    void draw_packs(Gui& gui, const std::vector<GuiStyle>& styles, const std::vector<GuiRect>& rects,
                    const std::vector<int>& prices, const std::vector<int>& deals, bool medic);
    void draw_prompt(Gui& gui);
    void leave();
    /// A caption in the language shown, looked up again only when the language changes.
    const std::string& caption(int which);

    template <class T>
    static void reflect_common(Reflect<T>& r);

    Variant variant_;

private:
    void buy(const char* count_key, int& count, int added, int price);

    int captions_version_ = -1;
    std::vector<std::string> captions_;
};

template <class T>
void ImmediateStore::reflect_common(Reflect<T>& r) {
    r.field("native_width", &T::native_width)
        .field("native_height", &T::native_height)
        .field("called", &T::called)
        .field("total_coins", &T::total_coins)
        .field("show_not_enough_propmt", &T::show_not_enough_propmt)
        .field("total_medi_pack", &T::total_medi_pack)
        .field("total_air_strike_pack", &T::total_air_strike_pack)
        .field("armour_type_euiped", &T::armour_type_euiped)
        .field("skin", &T::skin)
        .field("is_store_selected", &T::is_store_selected)
        .field("is_game_play", &T::is_game_play)
        .field("store_bg", &T::store_bg)
        .field("store_bgR", &T::store_bgR)
        .field("total_coins_labelR", &T::total_coins_labelR)
        .field("play_btn", &T::play_btn)
        .field("play_btnR", &T::play_btnR)
        .field("medi_pack_screen_btn", &T::medi_pack_screen_btn)
        .field("medi_pack_screen_btnR", &T::medi_pack_screen_btnR)
        .field("medi_pack_labelR", &T::medi_pack_labelR)
        .field("medi_prices", &T::medi_prices)
        .field("medi_pack_deal", &T::medi_pack_deal)
        .field("air_strike_screen_btn", &T::air_strike_screen_btn)
        .field("air_strike_screen_btnR", &T::air_strike_screen_btnR)
        .field("air_strike_labelR", &T::air_strike_labelR)
        .field("air_strike_prices", &T::air_strike_prices)
        .field("air_strike_pack_deal", &T::air_strike_pack_deal)
        .field("armour_price", &T::armour_price)
        .field("armour_btn", &T::armour_btn)
        .field("armour_btnR", &T::armour_btnR)
        .field("back_btn", &T::back_btn)
        .field("back_btnR", &T::back_btnR)
        .field("black_trans_bg", &T::black_trans_bg)
        .field("not_coin_main_bg", &T::not_coin_main_bg)
        .field("not_coin_main_bgR", &T::not_coin_main_bgR)
        .field("not_coin_bg", &T::not_coin_bg)
        .field("not_coin_bgR", &T::not_coin_bgR)
        .field("ok_btn", &T::ok_btn)
        .field("ok_btnR", &T::ok_btnR)
        .field("generic_more_games_btn", &T::generic_more_games_btn)
        .field("generic_more_game_btnR", &T::generic_more_game_btnR)
        .method("get_count_of_items", &T::get_count_of_items);
}

}  // namespace rl
