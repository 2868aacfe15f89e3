#pragma once
// The store panel: tabs of packs bought with coins. Opened inside a mission it stops the
// mission's time until it closes.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class store_selection : public Component {
public:
    Ref<Object> nec_panel;      ///< the not-enough-coins panel
    Ref<Object> loading_panel;
    bool is_game_play = false;  ///< opened inside a mission
    int total_coins = 0;        ///< last read counts
    int total_medi_pack = 0;
    int total_air_strike_pack = 0;
    std::vector<Ref<Object>> highlight_btn;    ///< per tab, its button's highlighted look
    std::vector<Ref<Object>> active_panel;     ///< per tab, its content
    std::vector<Ref<Object>> highlight_panel;  ///< per tab, a highlight over its content
    Ref<Object> prev_panel;                    ///< the panel to return to
    Ref<Object> prev_panel_for_header;
    int active_panel_no = 0;  ///< the tab to open, set by the opener
    Ref<Object> ads_obj;

    void on_start() override;
    void on_enable() override;
    void on_disable() override;

    void play_btn_pressed();
    void buy_medic_pack(Object* obj_clicked);
    void buy_air_strike_pack(Object* obj_clicked);
    void buy_armour_pack(Object* obj_clicked);
    void back_pressed();
    void panel_active_click(int no);
    void button_active_click(int no);
    void get_count_of_items();
    void Hide_Banner();
    void set_prev_panel(Object* obj) { prev_panel = obj; }
    void prev_panel_rec(Object* obj) { prev_panel_for_header = obj; }
    void set_active_panel_no(int no) { active_panel_no = no; }

    static void reflect(Reflect<store_selection>& r);

private:
    void open_tab();
    void stop_mission_time() const;
    void buy_pack(Object* obj_clicked, const char* count_key, int& last_count);
    void not_enough_coins();
    void close_into(Ref<Object>& panel);
    void click() const;
};

}  // namespace rl
