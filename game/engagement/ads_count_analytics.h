#pragma once
// Ads_Count_Analytics: on the ads object; reports each ad shown, by kind, with its running count.
#include <string>

#include "platform/engine/reflect.h"

namespace rl {

class Get_Data_From_Server;

class Ads_Count_Analytics : public Component {
public:
    /// "admob", "orvia", "home" or "reward"; any other value does nothing.
    void Push_Ad_Data(std::string Ad_is);

    static void reflect(Reflect<Ads_Count_Analytics>& r) {
        r.method("Push_Ad_Data", &Ads_Count_Analytics::Push_Ad_Data);
    }

private:
    Ref<Get_Data_From_Server> server_script;
};

}  // namespace rl
