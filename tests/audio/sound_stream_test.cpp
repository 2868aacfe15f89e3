// Long tracks are read from their file piece by piece, and a looping read runs on from the
// last frame into the first.
#include "platform/audio/sound_stream.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace rl {
namespace {

/// A stereo clip whose every sample is different, so a misplaced frame shows.
std::vector<std::int16_t> numbered_samples(int frames) {
    // Two interleaved samples per frame. The modulo keeps values inside 16 bits, and they stay
    // distinct up to 15000 frames; the 12000 used here give 24000 samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i % 30000);
    return samples;
}

class StreamedFile : public ::testing::Test {
protected:
    // The folder and the samples are initialised before this body runs, whatever their place below
    // it. The saved track lasts 1.5 s, over the 1.0 s limit given to open(), so the clip is
    // streamed.
    StreamedFile() {
        SoundClip("track", samples, 2, 8000).save_wav(folder / "track.wav");
        clip = SoundClip::open(folder / "track.wav", 1.0);
    }

    /// Reads the stream in pieces of `piece` frames until `frames` are read or it ends.
    std::vector<std::int16_t> read_all(SoundStream& stream, int frames, int piece, bool loop) {
        std::vector<std::int16_t> out;
        std::vector<std::int16_t> buffer(static_cast<std::size_t>(piece) * 2);
        while (static_cast<int>(out.size()) < frames * 2) {
            // read() returns frames while the buffer is measured in samples, hence the factor of
            // 2. A count below the piece size means the clip has ended.
            const auto got = stream.read(buffer, loop);
            out.insert(out.end(), buffer.begin(), buffer.begin() + got * 2);
            if (got < piece) break;
        }
        // The last piece may run past the requested length and is trimmed. Taking the smaller size
        // keeps an early end from being padded with zeros.
        out.resize(std::min(out.size(), static_cast<std::size_t>(frames) * 2));
        return out;
    }

    TempFolder folder;
    const std::vector<std::int16_t> samples = numbered_samples(12000);  // 1.5 s at 8 kHz
    std::shared_ptr<const SoundClip> clip;
};

TEST_F(StreamedFile, LongFileIsOnlyDescribed) {
    EXPECT_TRUE(clip->streamed());
    EXPECT_TRUE(clip->samples().empty());
    EXPECT_EQ(clip->frame_count(), 12000);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    EXPECT_EQ(clip->name(), "track");
    // With a limit of 2.0 s the same file counts as short and is loaded whole.
    const auto short_clip = SoundClip::open(folder / "track.wav", 2.0);
    EXPECT_FALSE(short_clip->streamed());
    EXPECT_EQ(short_clip->samples().size(), samples.size());
}

struct PieceCase {
    const char* name;
    int piece;  ///< frames per read
};
void PrintTo(const PieceCase& c, std::ostream* out) { *out << c.name; }

class StreamPieces : public StreamedFile, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(StreamPieces, ReadsTheWholeClipOnceWithoutLoop) {
    SoundStream stream(clip);
    // 20000 frames are more than the clip has, so the read must end by itself. With pieces of
    // 12000 the first read is full and a second one has to report the end.
    EXPECT_EQ(read_all(stream, 20000, GetParam().piece, false), samples);
}

TEST_P(StreamPieces, LoopRunsOnIntoTheStartWithoutASeam) {
    SoundStream stream(clip);
    // 30000 frames are two and a half passes through the clip, so the seam is crossed twice.
    const auto heard = read_all(stream, 30000, GetParam().piece, true);
    ASSERT_EQ(heard.size(), 60000u);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        ASSERT_EQ(heard[i], samples[i % samples.size()]) << "sample " << i;
    }
}

// 12000 is not a multiple of 777, so the seam falls inside a piece; 12000 puts it exactly between
// pieces; 25000 makes one read cross it twice.
INSTANTIATE_TEST_SUITE_P(Table, StreamPieces,
                         ::testing::Values(PieceCase{"game buffer", 8192}, PieceCase{"odd size", 777},
                                           PieceCase{"exactly the clip", 12000},
                                           PieceCase{"longer than the clip", 25000}),
                         CaseName{});

TEST_F(StreamedFile, SeekStartsTheNextReadThereAndStaysInTheClip) {
    SoundStream stream(clip);
    stream.seek(11000);
    EXPECT_EQ(stream.position(), 11000);
    const auto tail = read_all(stream, 5000, 500, false);
    // Frame 11000 starts at sample 22000, and the 1000 frames left come before the stream runs
    // dry.
    EXPECT_EQ(tail, std::vector<std::int16_t>(samples.begin() + 22000, samples.end()));
    stream.seek(-5);
    EXPECT_EQ(stream.position(), 0);
    stream.seek(99999);
    // The end of the clip is itself a valid position, one past the last frame, so a seek too far
    // stops at 12000.
    EXPECT_EQ(stream.position(), 12000);
}

TEST_F(StreamedFile, ClipInMemoryStreamsFromItsSamples) {
    // load() keeps the samples in memory, so this covers the stream's other source. 24000 looping
    // frames must be exactly two passes.
    SoundStream stream(SoundClip::load(folder / "track.wav"));
    auto twice = samples;
    twice.insert(twice.end(), samples.begin(), samples.end());
    EXPECT_EQ(read_all(stream, 24000, 5000, true), twice);
}

TEST_F(StreamedFile, VanishedFileIsNamedWhenPlayed) {
    // The clip holds just a description of the file, so deleting the file shows when a stream is
    // constructed, and the error has to name it.
    std::filesystem::remove(folder / "track.wav");
    try {
        SoundStream stream(clip);
        FAIL() << "a stream of a missing file opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("track.wav"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace rl
