/*
 * Checks SoundClip against real sound files and raw sample lists. The file tests write their input
 * with libsndfile into a temporary folder held by the fixture, read it back through load() or
 * open(), and compare frame counts, levels and single samples. Failure tests turn the thrown error
 * into a string, so they can require that the message names the file or clip at fault. Samples are
 * interleaved throughout, so a frame holds one sample per channel.
 */
#include "platform/audio/sound_clip.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/audio/sound_stream.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace rl {
namespace {

/// Writes a file with libsndfile directly, as a sound tool would.
template <typename Sample>
void write_sound(const std::filesystem::path& file, int format, int channels, int rate,
                 const std::vector<Sample>& samples) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    // ASSERT_NE returns from this helper alone, so after a failed open the calling test still goes
    // on to its own checks.
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    // The sf_writef calls count frames, not samples: 44100 stereo samples make 22050 frames.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    if constexpr (std::is_same_v<Sample, float>) {
        EXPECT_EQ(sf_writef_float(out, samples.data(), frames), frames);
    } else {
        EXPECT_EQ(sf_writef_short(out, samples.data(), frames), frames);
    }
    // Closing completes the header and flushes the data, so it has to happen before a test loads
    // the file. The checks above are EXPECTs, so a short write still gets here.
    sf_close(out);
}

// Returns the message of the runtime_error that load() throws, or an empty string if the file
// loads. An exception of another type passes through and fails the test.
std::string load_error(const std::filesystem::path& file) {
    try {
        SoundClip::load(file);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

class SoundClipFiles : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(SoundClipFiles, StereoWavDecodesSampleForSample) {
    std::vector<std::int16_t> samples;
    // The left channel runs from -1000 to 999 and the right from 0 down to -2999, so swapped or
    // shifted channels can't compare equal. 22050 frames at 22050 Hz last exactly one second.
    for (int i = 0; i < 22050; ++i) {
        samples.push_back(static_cast<std::int16_t>(i % 2000 - 1000));
        samples.push_back(static_cast<std::int16_t>(-(i % 3000)));
    }
    const auto file = folder / "march.wav";
    write_sound(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, samples);

    const auto clip = SoundClip::load(file);
    EXPECT_EQ(clip->name(), "march");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sample_rate(), 22050);
    EXPECT_EQ(clip->frame_count(), 22050);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    // The sizes must match before std::equal runs, because it takes no end for the second range
    // and would read past a shorter one.
    ASSERT_EQ(clip->samples().size(), samples.size());
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), clip->samples().begin()));
}

TEST_F(SoundClipFiles, FloatWavIsScaledToFullRange) {
    const auto file = folder / "float.wav";
    write_sound(file, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 8000, std::vector<float>{0.0f, 0.5f, -1.0f, 1.0f});
    const auto clip = SoundClip::load(file);
    ASSERT_EQ(clip->frame_count(), 4);
    // The tolerance of 2 accepts a scale of either 32767 or 32768. The two checks below require
    // full-scale values to reach nearly the 16-bit limits without wrapping to the opposite sign.
    EXPECT_NEAR(clip->samples()[1], 16384, 2);
    EXPECT_LT(clip->samples()[2], -32700);
    EXPECT_GT(clip->samples()[3], 32700);
}

struct LevelCase {
    const char* name;
    int format;
    const char* file;
};
void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

class QuietFile : public SoundClipFiles, public ::testing::WithParamInterface<LevelCase> {};

// A quarter-scale tone stays at a quarter: the levels a sound designer gave the files are the
// levels the mix hears, whatever the file's kind.
TEST_P(QuietFile, KeepsItsOwnLevel) {
    std::vector<float> tone(22050);
    // A step of 0.0628 radians gives about 100 samples per cycle, so the second of sound holds
    // some 220 full cycles and its peak really reaches 0.25.
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.25f * std::sin(0.0628f * static_cast<float>(i));
    const auto file = folder / GetParam().file;
    write_sound(file, GetParam().format, 1, 22050, tone);
    // The tone lasts 1 s, longer than the 0.5 s limit given to open(), so the second clip is
    // streamed and both ways of reading are measured.
    for (const auto& clip : {SoundClip::load(file), SoundClip::open(file, 0.5)}) {
        std::vector<std::int16_t> samples(clip->samples().begin(), clip->samples().end());
        // A streamed clip keeps no samples in memory, so the copy above is empty and the whole
        // mono second is read through a stream instead.
        if (clip->streamed()) {
            SoundStream stream(clip);
            samples.resize(22050);
            stream.read(samples, false);
        }
        int peak = 0;
        for (const std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // A quarter of full scale is about 8192. The margin of 0.02 leaves room for Vorbis, which
        // doesn't restore samples exactly.
        EXPECT_NEAR(peak / 32767.0, 0.25, 0.02) << (clip->streamed() ? "streamed" : "loaded");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, QuietFile,
                         ::testing::Values(LevelCase{"float wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, "quiet.wav"},
                                           LevelCase{"ogg vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, "quiet.ogg"},
                                           LevelCase{"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, "quiet.flac"}),
                         CaseName{});

TEST_F(SoundClipFiles, SavedWavLoadsBack) {
    // Six samples in two channels make 3 frames. The -2.0 at index 4 is the left sample of the
    // last frame and lies outside the range on purpose.
    const std::vector<float> samples{0.0f, 0.25f, -0.25f, 1.0f, -2.0f, 0.5f};
    const auto clip = SoundClip::from_samples("beep", samples, 2, 11025);
    const auto file = folder / "beep.wav";
    clip->save_wav(file);
    const auto loaded = SoundClip::load(file);
    EXPECT_EQ(loaded->frame_count(), 3);
    EXPECT_EQ(loaded->channels(), 2);
    EXPECT_EQ(loaded->sample_rate(), 11025);
    EXPECT_TRUE(std::equal(clip->samples().begin(), clip->samples().end(), loaded->samples().begin()));
    EXPECT_EQ(loaded->samples()[4], -32767) << "out-of-range samples are clipped";
}

TEST_F(SoundClipFiles, BrokenOrMissingFileNamesItself) {
    const auto broken = folder / "broken_shot.wav";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(broken) << "RIFF....WAVEthis is not a sound";
    const std::string broken_error = load_error(broken);
    EXPECT_NE(broken_error.find(broken.string()), std::string::npos) << broken_error;

    const auto missing = folder / "no_such_taunt.ogg";
    const std::string missing_error = load_error(missing);
    EXPECT_NE(missing_error.find(missing.string()), std::string::npos) << missing_error;

    const auto surround = folder / "surround.wav";
    // Sixteen samples over 4 channels are 4 whole frames, so the file is well formed and the
    // channel count is the reason for refusing it.
    write_sound(surround, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4, 8000, std::vector<std::int16_t>(16));
    const std::string surround_error = load_error(surround);
    EXPECT_NE(surround_error.find("4 channels"), std::string::npos) << surround_error;
    EXPECT_NE(surround_error.find(surround.string()), std::string::npos);
}

TEST(SoundClip, BadLayoutIsRefusedWithItsName) {
    // Gives the constructor's error message, or an empty string if the layout is accepted.
    const auto refuse = [](int channels, int rate, std::size_t count) {
        try {
            SoundClip("drum", std::vector<std::int16_t>(count), channels, rate);
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // One fault per call: three channels, although 3 samples would fill a frame; a rate of zero;
    // and 3 samples that don't divide into stereo frames. Four samples make two stereo frames and
    // pass.
    EXPECT_NE(refuse(3, 8000, 3).find("drum"), std::string::npos);
    EXPECT_NE(refuse(1, 0, 3).find("drum"), std::string::npos);
    EXPECT_NE(refuse(2, 8000, 3).find("drum"), std::string::npos);
    EXPECT_EQ(refuse(2, 8000, 4), "");
}

}  // namespace
}  // namespace rl
