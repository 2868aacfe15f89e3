/*
 * Turns the clock's current time into a UTC calendar date.
 */
#include "platform/engine/application.h"

namespace rl {

CalendarDate Application::today_utc() const {
    // Rounds down, not towards zero, so an hour before the 1970 epoch gives 31 December 1969.
    const auto days = std::chrono::floor<std::chrono::days>(clock_());
    const std::chrono::year_month_day ymd{days};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

}  // namespace rl
