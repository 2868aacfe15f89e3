#pragma once
// The calendar rule at start-up: from the release date on, the game counts as released unless
// the player's stored country is held back.
#include "platform/engine/reflect.h"

namespace rl {

class read_date_starter : public Component {
public:
    /// Its own answer; the stored "dev_rel" is what the gates go by.
    static inline bool dev_release = false;

    /// The release date (day, month, year).
    int expected_date = 28;
    int expected_month = 5;
    int expected_year = 2016;

    void compare_to_release();

    void on_create() override { compare_to_release(); }

    static void reflect(Reflect<read_date_starter>& r);

private:
    int date = 0;
    int month = 0;
    int year = 0;
};

}  // namespace rl
