#pragma once
// Clip animations played by name, one at a time or cross-faded (the "legacy" animation).
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rl {

/// Handle of a clip, valid for the player that made it.
struct ClipId {
    int index = -1;
    bool valid() const { return index >= 0; }
    bool operator==(const ClipId&) const = default;
};

class ClipPlayer {
public:
    /// `owner` names the animation in warnings (e.g. the object's path).
    explicit ClipPlayer(std::string owner = "animation");

    /// Length in seconds (> 0, else 1 s is used). A clip that does not loop stops at its end.
    ClipId add_clip(std::string_view name, float length_seconds, bool looping = false, float speed = 1.0f);
    /// Handle by name without a warning; invalid when there is none.
    ClipId find_clip(std::string_view name) const;

    /// Plays the clip at full weight and stops every other one. A clip that is already playing
    /// goes on from where it is; otherwise it starts from the beginning. An unknown name logs a
    /// warning once and returns false.
    bool play(std::string_view name);
    bool play(ClipId clip);
    /// Fades the clip in to full weight and every other clip out, over `fade_seconds`.
    bool cross_fade(std::string_view name, float fade_seconds = 0.3f);
    bool cross_fade(ClipId clip, float fade_seconds = 0.3f);
    void stop();
    void stop(std::string_view name);

    /// Advances every playing clip and every fade by dt seconds.
    void update(float dt);

    bool is_playing() const;
    bool is_playing(std::string_view name) const;
    bool is_playing(ClipId clip) const;
    /// Length in seconds; 0 (and a warning once) for an unknown name.
    float length(std::string_view name) const;
    float length(ClipId clip) const;
    /// Seconds into the clip; 0 when it is not playing.
    float time(ClipId clip) const;
    float normalized_time(ClipId clip) const;
    /// Blend weight 0..1; a fade from one clip to another keeps the two adding up to 1.
    float weight(std::string_view name) const;
    float weight(ClipId clip) const;
    const std::string& clip_name(ClipId clip) const;
    int clip_count() const { return static_cast<int>(clips_.size()); }

private:
    struct Clip {
        std::string name;
        float length;
        bool looping;
        float speed;
        bool playing = false;
        double time = 0.0;
        float weight = 0.0f;
        float target_weight = 0.0f;
        float fade_rate = 0.0f;  // weight per second
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    ClipId lookup(std::string_view name) const;
    const Clip* get(ClipId clip) const;
    void start(Clip& clip);
    static void halt(Clip& clip);
    void advance(Clip& clip, float dt);

    std::string owner_;
    std::vector<Clip> clips_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> names_;
    mutable std::unordered_set<std::string> warned_;  // so each unknown name is logged once
};

}  // namespace rl
