#pragma once
// The release flag: the stored "dev_rel", refreshed from the remote key "IsHoliday" at most
// every five days, so the publisher can switch the held-back placements off again.
#include "platform/engine/reflect.h"

namespace rl {

class read_date : public Component {
public:
    /// The game counts as released: the date-gated placements may show.
    static inline bool dev_release = false;

    /// The next check date as read from the stored settings.
    int expected_date = 0;
    int expected_month = 0;
    int expected_year = 0;

    /// The remote configuration has answered (whatever the answer's status).
    void FetchCompleted();

    void on_create() override;
    void on_enable() override;
    void on_disable() override;

    static void reflect(Reflect<read_date>& r);

private:
    void AddDaysinDateAndCall();
    void read_today();
    void read_expected();
    void fetch();

    int date = 0;
    int month = 0;
    int year = 0;
    bool IsHoliday = false;
    bool handler_added_ = false;
};

}  // namespace rl
