#pragma once
// What OpenAL Soft's loopback device mixed, kept as two channels, with the measures the
// listening tests ask of it. Times are seconds from the start of the recording.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/audio/audio_device.h"

namespace rl::test {

/// Loopback output at 44.1 kHz, so a test renders exactly one game frame of sound at a time.
inline AudioDeviceOptions loopback_output() {
    AudioDeviceOptions options;
    options.output = AudioOutput::loopback;
    options.sample_rate = 44100;
    return options;
}

enum class Channel { left, right, either };

class MixRecording {
public:
    /// Renders `seconds` more of the device's mix (rounded to whole frames).
    void record(AudioDevice& device, double seconds) {
        rate_ = device.render_rate();
        const auto frames = static_cast<int>(std::lround(seconds * rate_));
        const std::vector<float> mix = device.render(frames);
        for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
            left_.push_back(mix[i]);
            right_.push_back(mix[i + 1]);
        }
    }

    double seconds() const { return rate_ > 0 ? static_cast<double>(left_.size()) / rate_ : 0.0; }

    /// The largest absolute sample between two times.
    float peak(double from, double to, Channel channel = Channel::either) const {
        float best = 0.0f;
        for_each(from, to, channel, [&](float s) { best = std::max(best, std::abs(s)); });
        return best;
    }

    /// Root mean square between two times.
    float rms(double from, double to, Channel channel = Channel::either) const {
        double sum = 0.0;
        std::size_t count = 0;
        for_each(from, to, channel, [&](float s) {
            sum += static_cast<double>(s) * s;
            ++count;
        });
        return count > 0 ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
    }

    /// The longest stretch, in seconds, where both channels stay at or below `floor`.
    double longest_quiet(double from, double to, float floor) const {
        std::size_t run = 0, longest = 0;
        for (std::size_t i = index(from); i < index(to); ++i) {
            run = std::abs(left_[i]) <= floor && std::abs(right_[i]) <= floor ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return static_cast<double>(longest) / rate_;
    }

    /// The first time from `from` on where either channel goes above `threshold`; -1 if never.
    double first_sound(double from, float threshold) const {
        for (std::size_t i = index(from); i < left_.size(); ++i) {
            if (std::abs(left_[i]) > threshold || std::abs(right_[i]) > threshold) return static_cast<double>(i) / rate_;
        }
        return -1.0;
    }

    std::span<const float> left() const { return left_; }
    std::span<const float> right() const { return right_; }

private:
    std::size_t index(double seconds) const {
        const auto i = static_cast<std::size_t>(std::max(0.0, std::round(seconds * rate_)));
        return std::min(i, left_.size());
    }

    template <class F>
    void for_each(double from, double to, Channel channel, F&& f) const {
        for (std::size_t i = index(from); i < index(to); ++i) {
            if (channel != Channel::right) f(left_[i]);
            if (channel != Channel::left) f(right_[i]);
        }
    }

    int rate_ = 0;
    std::vector<float> left_, right_;
};

}  // namespace rl::test
