#pragma once
// Ad placement mediation on the ads object. For now it records the interstitial requests;
// walking the priority lists comes with the ad network.
#include <vector>

#include "game/ads/ad_types.h"
#include "platform/engine/reflect.h"

namespace rl {

class AdManager : public Component {
public:
    struct Request {
        INTERSTITIALTYPE type;
        bool with_date_check;
    };

    void ShowInterstitial(INTERSTITIALTYPE type, bool with_date_check) { requests_.push_back({type, with_date_check}); }
    const std::vector<Request>& requests() const { return requests_; }

    static void reflect(Reflect<AdManager>&) {}

private:
    std::vector<Request> requests_;
};

}  // namespace rl
