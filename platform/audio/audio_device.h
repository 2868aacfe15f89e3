#pragma once
// The sound output and the listener. Without a device (as on CI, or when asked) the game
// runs silent: every source still keeps its state and timing from the game's updates.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace rl {

class AudioBackend;

enum class AudioOutput {
    automatic,  ///< the device if one opens, else silent
    silent,     ///< never touches a device: timing follows update() only, so runs repeat exactly
    loopback,   ///< OpenAL Soft mixes only when render() asks, so the mix heard is repeatable
};

struct AudioDeviceOptions {
    AudioOutput output = AudioOutput::automatic;
    /// An OpenAL device name; empty for the system's default.
    std::string device_name;
    /// Loopback only: frames per second of the rendered stereo mix.
    int sample_rate = 44100;
};

class AudioDevice {
public:
    explicit AudioDevice(const AudioDeviceOptions& options = AudioDeviceOptions());
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// True when no device is open.
    bool silent() const;
    /// The open device's name; empty when silent.
    const std::string& device_name() const;

    /// Where the ears are: world position, and a rotation whose +Z is the facing.
    void set_listener(Vec3 position, Quat rotation);
    Vec3 listener_position() const;
    Quat listener_rotation() const;
    /// Master volume 0..1 over every source.
    void set_listener_gain(float gain);
    float listener_gain() const;

    /// Once a frame, before the sources' updates: the listener's velocity (for Doppler) and
    /// freeing device memory of clips no longer held.
    void update(float dt);
    /// Around the sources' updates: their changes reach the mix together.
    void hold_updates();
    void release_updates();

    /// Loopback output: mixes the next `frames` stereo frames of everything playing, as
    /// interleaved left/right floats. Empty for any other output.
    std::vector<float> render(int frames);
    /// Frames per second of render(); 0 when not a loopback device.
    int render_rate() const;

private:
    friend class SoundSource;
    std::shared_ptr<AudioBackend> backend_;  // shared with the sources, which may outlive this
    Vec3 last_listener_position_{0.0f};
    bool moved_before_ = false;  // no velocity from the first placement
};

}  // namespace rl
