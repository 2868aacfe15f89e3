/*
 * Decides at creation whether the game counts as released and keeps the answer in the static
 * dev_release. A non-zero stored flag settles it at once; otherwise the UTC date is held against
 * the expected one, then the stored country.
 */
#include "game/promo/read_date_starter.h"

#include <tuple>

#include "game/menus/preloadingscene.h"
#include "game/promo/release_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {
void read_date_starter::reflect(Reflect<read_date_starter>& r) {
    r.field("expected_date", &read_date_starter::expected_date)
        .field("expected_month", &read_date_starter::expected_month)
        .field("expected_year", &read_date_starter::expected_year)
        .method("compare_to_release", &read_date_starter::compare_to_release);
}

void read_date_starter::compare_to_release() {
    Prefs& prefs = engine().service<Prefs>();
    if (!prefs.has_key(keys::kDevRelease)) prefs.set_int(keys::kDevRelease, 0);
    if (prefs.get_int(keys::kDevRelease) != 0) {
        dev_release = true;
        return;
    }
    const CalendarDate today = engine().application().today_utc();
    date = today.day;
    month = today.month;
    year = today.year;
    // Compared as year, month, day: 1 January 2017 is past 28 May 2016 although its day and month
    // are smaller.
    if (std::tie(year, month, date) < std::tie(expected_year, expected_month, expected_date)) {
        dev_release = false;
        return;
    }
    if (prefs.get_string(keys::kWhichCountry) != "Pakistan" || preloadingscene::ignore_country) {
        dev_release = true;
        // Storing 1 makes later runs return early, without looking at date or country.
        prefs.set_int(keys::kDevRelease, 1);
    }
}

}  // namespace rl
