#pragma once
// Private to platform/audio: the OpenAL device and context, clip buffers and the listener.
// Without a device it holds only the listener, and every voice keeps time by itself.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/sound_clip.h"
#include "platform/engine/math.h"

namespace rl {

struct ListenerState {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    Vec3 velocity{0.0f};  // from position changes between updates
    float gain = 1.0f;
};

class AudioBackend {
public:
    /// Opens the named device (empty: the default one); `want_device` false stays silent.
    static std::shared_ptr<AudioBackend> open(bool want_device, const std::string& device_name);
    /// A device that mixes only when render() is called; silent when OpenAL cannot loop back.
    static std::shared_ptr<AudioBackend> open_loopback(int sample_rate);
    ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    bool silent() const { return context_ == nullptr; }
    const std::string& device_name() const { return device_name_; }
    bool has_source_radius() const { return source_radius_; }
    /// Loopback frames per second; 0 for a real-time device or none.
    int render_rate() const { return render_ != nullptr ? render_rate_ : 0; }
    /// Mixes `frames` stereo float frames into `out` (2 × frames values).
    void render(float* out, int frames);

    ListenerState& listener() { return listener_; }
    const ListenerState& listener() const { return listener_; }
    void apply_listener_gain();

    /// Between these two, source changes are gathered and reach the mix together, so one
    /// frame's positions and gains are heard in the same instant (and cost one hand-over).
    void hold_updates();
    void release_updates();
    /// Makes this context the current one (OpenAL keeps one per process).
    void make_current();
    /// The AL buffer holding a clip, made the first time; 0 when silent, for a streamed clip
    /// or on failure.
    ALuint buffer_for(const std::shared_ptr<const SoundClip>& clip);
    /// A new AL source; 0 when silent or out of sources.
    ALuint create_source();
    void destroy_source(ALuint source);
    /// Frees the buffers of clips nobody holds any more.
    void release_unused_buffers();

private:
    AudioBackend() = default;
    /// Shared by both kinds of device once one is open.
    bool start_context(const ALCint* attributes);

    struct Buffer {
        std::weak_ptr<const SoundClip> clip;
        ALuint id;
    };

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::string device_name_;
    bool source_radius_ = false;
    LPALCRENDERSAMPLESSOFT render_ = nullptr;
    LPALDEFERUPDATESSOFT defer_updates_ = nullptr;
    LPALPROCESSUPDATESSOFT process_updates_ = nullptr;
    int render_rate_ = 0;
    ListenerState listener_;
    std::unordered_map<const SoundClip*, Buffer> buffers_;
    bool warned_out_of_sources_ = false;
};

}  // namespace rl
