/*
 * Public face of the audio backend: it forwards to it and adds what the game side needs, namely a
 * unit-length listener rotation, a clamped gain and a measured velocity. The backend exists even
 * when silent, so no call has to test for it. set_listener() comes before update() in a frame,
 * since the velocity is taken from the position stored last.
 */
#include "platform/audio/audio_device.h"

#include <algorithm>

#include "platform/audio/audio_backend.h"

namespace rl {

AudioDevice::AudioDevice(const AudioDeviceOptions& options)
    : backend_(options.output == AudioOutput::loopback
                   ? AudioBackend::open_loopback(options.sample_rate)
                   : AudioBackend::open(options.output == AudioOutput::automatic, options.device_name)) {}

AudioDevice::~AudioDevice() = default;

bool AudioDevice::silent() const { return backend_->silent(); }
const std::string& AudioDevice::device_name() const { return backend_->device_name(); }

void AudioDevice::set_listener(Vec3 position, Quat rotation) {
    backend_->listener().position = position;
    const float size = glm::length(rotation);
    // Dividing by a length near zero would give a useless rotation, so such input becomes no
    // rotation.
    backend_->listener().rotation = size > 1e-6f ? rotation / size : identity_rotation();
}

Vec3 AudioDevice::listener_position() const { return backend_->listener().position; }
Quat AudioDevice::listener_rotation() const { return backend_->listener().rotation; }

void AudioDevice::set_listener_gain(float gain) {
    backend_->listener().gain = std::clamp(gain, 0.0f, 1.0f);
    backend_->apply_listener_gain();
}

float AudioDevice::listener_gain() const { return backend_->listener().gain; }

void AudioDevice::update(float dt) {
    ListenerState& listener = backend_->listener();
    // Needs an earlier position and a positive dt. Moving 0.5 m in 0.02 s gives 25 m/s; the first
    // update and a zero dt give zero.
    const bool measured = moved_before_ && dt > 0.0f;
    listener.velocity = measured ? (listener.position - last_listener_position_) / dt : Vec3(0.0f);
    last_listener_position_ = listener.position;
    moved_before_ = true;
    backend_->release_unused_buffers();
}

void AudioDevice::hold_updates() { backend_->hold_updates(); }
void AudioDevice::release_updates() { backend_->release_updates(); }

std::vector<float> AudioDevice::render(int frames) {
    if (backend_->render_rate() == 0 || frames <= 0) return {};
    // Two floats per frame: 512 frames need 1024 values.
    std::vector<float> mix(static_cast<std::size_t>(frames) * 2);
    backend_->render(mix.data(), frames);
    return mix;
}

int AudioDevice::render_rate() const { return backend_->render_rate(); }

}  // namespace rl
