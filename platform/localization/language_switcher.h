#pragma once
// A language button's switch: pressing the button calls set_language with a code or name (or
// apply() for the button's own `language`), and every translated label follows.
#include <string>

#include "platform/engine/reflect.h"

namespace rl {

class LanguageSwitcher : public Component {
public:
    std::string language = "English";  ///< the button's language, by name or code

    LanguageSwitcher() { skip_frame_hooks(); }

    /// Shows the interface in this language (code or name).
    void set_language(std::string code_or_name);
    /// Shows the interface in the button's own language.
    void apply();
    /// The button's language as the term table names it ("German"), for its caption.
    std::string language_name() const;

    static void reflect(Reflect<LanguageSwitcher>& r) {
        r.field("language", &LanguageSwitcher::language)
            .method("set_language", &LanguageSwitcher::set_language)
            .method("apply", &LanguageSwitcher::apply);
    }
};

}  // namespace rl
