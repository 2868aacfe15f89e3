/*
 * Keeps the release flag in a static and in the stored settings, and decides on creation whether a
 * new remote check is due. A due check first stores the next date and then fetches, so a fetch
 * that gets no answer also waits for that date. Debug builds force the flag to 1 and leave the
 * answer handler off, so a remote answer does not change it there.
 */
#include "game/promo/read_date.h"

#include <tuple>

#include "game/promo/release_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/ref.h"
#include "platform/prefs/prefs.h"
#include "platform/services/remote_config.h"

namespace rl {

void read_date::reflect(Reflect<read_date>& r) {
    r.field("expected_date", &read_date::expected_date)
        .field("expected_month", &read_date::expected_month)
        .field("expected_year", &read_date::expected_year)
        .method("FetchCompleted", &read_date::FetchCompleted);
}

void read_date::on_create() {
    Prefs& prefs = engine().service<Prefs>();
    if (engine().application().is_debug_build()) {
        dev_release = true;
        prefs.set_int(keys::kDevRelease, 1);
    } else {
        handler_added_ = true;
    }
    // The stored month stands for the whole date: without it no check was ever scheduled, and one
    // is made at once.
    if (prefs.has_key(keys::kNextMonth)) {
        read_today();
        read_expected();
        // Compares year, then month, then day. With 5 March stored, 28 February returns here,
        // while 5 March itself goes on to a new check.
        if (std::tie(year, month, date) < std::tie(expected_year, expected_month, expected_date)) return;
    }
    AddDaysinDateAndCall();
}

void read_date::on_enable() {
    Prefs& prefs = engine().service<Prefs>();
    if (!prefs.has_key(keys::kDevRelease)) {
        prefs.set_int(keys::kDevRelease, 0);
        dev_release = false;
    }
    // Brings the last stored answer into this run before any fetch has completed.
    if (prefs.get_int(keys::kDevRelease) == 1) dev_release = true;
}

void read_date::on_disable() {
    if (engine().application().is_debug_build()) {
        dev_release = true;
        engine().service<Prefs>().set_int(keys::kDevRelease, 1);
    } else {
        handler_added_ = false;
    }
}

void read_date::FetchCompleted() {
    IsHoliday = engine().service<RemoteConfig>().get_bool("IsHoliday", false);
    // The flag is the inverse of the remote key, so a missing key, read as false, counts as
    // released.
    dev_release = !IsHoliday;
    engine().service<Prefs>().set_int(keys::kDevRelease, dev_release ? 1 : 0);
}

// Months count as 30 days: the check after the 26th lands early in the next month.
void read_date::AddDaysinDateAndCall() {
    read_today();
    Prefs& prefs = engine().service<Prefs>();
    int next_year = year;
    // Day 25 gives day 30 even in February; the comparison still works, because 1 March sorts
    // after 30 February.
    if (date <= 25) {
        prefs.set_int(keys::kNextDate, date + 5);
        prefs.set_int(keys::kNextMonth, month);
    } else {
        // Day 26 gives 31 % 30 = 1 and day 31 gives 6, both in the next month; December rolls over
        // to month 1 of the next year.
        prefs.set_int(keys::kNextDate, (date + 5) % 30);
        if (month + 1 < 13) {
            prefs.set_int(keys::kNextMonth, month + 1);
        } else {
            prefs.set_int(keys::kNextMonth, 1);
            next_year = year + 1;
        }
    }
    prefs.set_int(keys::kNextYear, next_year);
    read_expected();
    fetch();
}

void read_date::read_today() {
    const CalendarDate today = engine().application().today_utc();
    date = today.day;
    month = today.month;
    year = today.year;
}

void read_date::read_expected() {
    const Prefs& prefs = engine().service<Prefs>();
    expected_year = prefs.get_int(keys::kNextYear);
    expected_month = prefs.get_int(keys::kNextMonth);
    expected_date = prefs.get_int(keys::kNextDate);
}

// The answer may come after this component is gone, or after its handler was removed.
void read_date::fetch() {
    const Ref<read_date> self(this);
    engine().service<RemoteConfig>().fetch([self] {
        read_date* alive = self.get();
        if (alive != nullptr && alive->handler_added_) alive->FetchCompleted();
    });
}

}  // namespace rl
