#pragma once
// The radio voice's words at the bottom of the mission screen while its line is heard, in the
// language shown. A line's text is the term "SUB_" and its clip's name in capitals
// ("head_shot" gives "SUB_HEAD_SHOT"); a clip without such a term (an effect) shows nothing.
// The player can switch them off in the settings (stored under keys::kSubtitles).
#include <string>
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class Prefs;
class Text;

class Subtitles : public Component {
public:
    std::vector<Ref<Object>> voices;  ///< the objects whose sound sources speak lines
    Ref<Object> box;    ///< shown while a line with words is heard
    Ref<Text> line;     ///< the label that shows the words

    /// After the frame's updates, so a line started this frame shows at once.
    void on_late_update() override;

    /// The subtitle term of a clip name.
    static std::string term_for(const std::string& clip_name);
    /// Whether the stored settings show subtitles.
    static bool switched_on(const Prefs& prefs);

    static void reflect(Reflect<Subtitles>& r);

private:
    /// The term of the newest line sounding on any of the voices that has words; empty when none.
    std::string heard_term() const;
    void show(bool on);
};

}  // namespace rl
