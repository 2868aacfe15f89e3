#pragma once
// i_button_listner_script: the info button that slides the privacy button out and back.
#include "platform/engine/ref.h"
#include "platform/engine/reflect.h"

namespace rl {

class i_button_listner_script : public Component {
public:
    Ref<Object> privacy_policy_button;  ///< carries the animator with "move_out" and "move_back"

    void i_button_listner();

    static void reflect(Reflect<i_button_listner_script>& r) {
        r.field("privacy_policy_button", &i_button_listner_script::privacy_policy_button)
            .method("i_button_listner", &i_button_listner_script::i_button_listner);
    }

private:
    bool alter = true;
};

}  // namespace rl
