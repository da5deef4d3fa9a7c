/*
 * Builds WAV files byte by byte and feeds them to the loader, from memory for the format rules and
 * from disk for names and path errors. Two tables drive most of it: good files with the exact
 * samples they must give, and broken files with a fragment of the log line that must explain the
 * refusal. Two sweeps then cut a good file at each length and overwrite its header bytes one at a
 * time. Throughout, a refused file means a null clip and a log line, while the tables' good files
 * must log nothing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "WavBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioClip;
using namespace wavbytes;

// The span only points into `b`, so the bytes have to outlive it. Callers pass a named buffer or a
// table entry that lives through the load.
std::span<const std::byte> View(const Bytes& b) { return std::span<const std::byte>(b); }

// ---- Well-formed files of every encoding ----

struct DecodeCase {
  const char* name;
  // The complete file, RIFF header included, as the loader receives it.
  Bytes file;
  int channels;
  int sampleRate;
  // The size divided by `channels` also gives the frame count the clip must report.
  std::vector<float> expected;  // interleaved
};

// 8-bit WAV samples are unsigned with silence at 128, so the values are written as they are,
// without a sign conversion.
Bytes Pcm8(std::initializer_list<unsigned> values) {
  Bytes b;
  for (unsigned v : values) PutU8(b, v);
  return b;
}

// The cast keeps the two's complement bits: -8388608 becomes 0xFF800000, whose low 24 bits,
// 0x800000, are the most negative 24-bit sample.
Bytes Pcm24(std::initializer_list<std::int32_t> values) {
  Bytes b;
  for (std::int32_t v : values) PutU24(b, static_cast<std::uint32_t>(v));
  return b;
}

// Conversion to unsigned is defined for negative values too, so the smallest int32 turns into
// 0x80000000 without overflow.
Bytes Pcm32(std::initializer_list<std::int32_t> values) {
  Bytes b;
  for (std::int32_t v : values) PutU32(b, static_cast<std::uint32_t>(v));
  return b;
}

// Integer samples are expected to be divided by half their range: 16384 / 32768 = 0.5, and for 8
// bits (64 - 128) / 128 = -0.5. The lowest value therefore gives exactly -1, while the highest
// stays one step below 1, as in 127 / 128. The extensible cases repeat plain encodings behind the
// longer 'fmt ' body and must decode in the same way.
std::vector<DecodeCase> DecodeCases() {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  return {
      {"pcm8 mono",
       Riff({Chunk("fmt ", FmtBody({.bits = 8})), Chunk("data", Pcm8({0, 128, 255, 64}))}),
       1,
       8000,
       {-1.0f, 0.0f, 127 / 128.0f, -0.5f}},
      {"pcm16 mono",
       Riff({Chunk("fmt ", FmtBody({.sampleRate = 44100})),
             Chunk("data", Pcm16({-32768, 0, 16384, 32767}))}),
       1,
       44100,
       {-1.0f, 0.0f, 0.5f, 32767 / 32768.0f}},
      {"pcm16 stereo",
       Riff({Chunk("fmt ", FmtBody({.channels = 2, .sampleRate = 22050})),
             Chunk("data", Pcm16({8192, -8192, 16384, -16384}))}),
       2,
       22050,
       {0.25f, -0.25f, 0.5f, -0.5f}},
      {"pcm24 stereo",
       Riff({Chunk("fmt ", FmtBody({.channels = 2, .sampleRate = 48000, .bits = 24})),
             Chunk("data", Pcm24({-8388608, 4194304, 0, 8388607}))}),
       2,
       48000,
       {-1.0f, 0.5f, 0.0f, 8388607 / 8388608.0f}},
      {"pcm32 mono",
       Riff({Chunk("fmt ", FmtBody({.bits = 32})),
             Chunk("data",
                   Pcm32({std::numeric_limits<std::int32_t>::min(), 1073741824, -536870912}))}),
       1,
       8000,
       {-1.0f, 0.5f, -0.25f}},
      {"float32 mono",
       Riff({Chunk("fmt ", FmtBody({.format = 3, .bits = 32})),
             Chunk("data", Float32({0.25f, -0.75f, 1.0f, 0.0f}))}),
       1,
       8000,
       {0.25f, -0.75f, 1.0f, 0.0f}},
      // Out-of-range and non-finite floats must not reach the mix.
      {"float32 stereo with bad values",
       Riff({Chunk("fmt ", FmtBody({.format = 3, .channels = 2, .bits = 32})),
             Chunk("data", Float32({2.0f, -3.0f, nan, 0.5f}))}),
       2,
       8000,
       {1.0f, -1.0f, 0.0f, 0.5f}},
      {"extensible pcm16 stereo",
       Riff({Chunk("fmt ", FmtBody({.channels = 2, .extensible = true})),
             Chunk("data", Pcm16({16384, -32768}))}),
       2,
       8000,
       {0.5f, -1.0f}},
      {"extensible float32 mono",
       Riff({Chunk("fmt ", FmtBody({.format = 3, .bits = 32, .extensible = true})),
             Chunk("data", Float32({-0.5f}))}),
       1,
       8000,
       {-0.5f}},
  };
}

TEST(AudioClipWavTest, DecodesEveryEncoding) {
  for (const DecodeCase& c : DecodeCases()) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    const auto clip = AudioClip::LoadWav(View(c.file), c.name);
    // The loader's own reason is added to the failure message. The check for an empty log comes
    // first because front() on an empty container is undefined.
    ASSERT_NE(clip, nullptr) << (log.lines().empty() ? "" : log.lines().front());
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), c.sampleRate);
    const int frames = static_cast<int>(c.expected.size()) / c.channels;
    EXPECT_EQ(clip->frames(), frames);
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(frames) / c.sampleRate);
    // Must stop the test on a mismatch, because the loop below indexes the clip by the expected
    // size.
    ASSERT_EQ(clip->samples().size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(clip->samples()[i], c.expected[i], 1e-6f) << "sample " << i;
    }
    // A good file has to load without any message, so a warning about a valid encoding fails here
    // as well.
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(AudioClipWavTest, SkipsOtherChunksAndTheirPadding) {
  // An odd-sized chunk before 'fmt ' (its pad byte must be skipped), a 'fact' chunk between
  // 'fmt ' and 'data', an odd-sized 'data' chunk, and bytes after the RIFF's end.
  Bytes list;
  // Seven characters make the chunk odd-sized, which forces a pad byte. A reader that ignored it
  // would look for the next chunk one byte too early and miss 'fmt '.
  for (char c : std::string("INFOabc")) PutU8(list, static_cast<unsigned char>(c));
  Bytes fact;
  PutU32(fact, 3);
  Bytes file = Riff({Chunk("LIST", list), Chunk("fmt ", FmtBody({.bits = 8})), Chunk("fact", fact),
                     Chunk("data", Pcm8({255, 0, 128}))});
  // Added after the RIFF size was written, so these two bytes lie outside the size it states and
  // must be ignored, unlike a file shorter than its stated size.
  file.push_back(std::byte{0x7F});
  file.push_back(std::byte{0x7F});

  const auto clip = AudioClip::LoadWav(View(file), "chunks");
  ASSERT_NE(clip, nullptr);
  // The 'data' chunk has three bytes plus padding. Taking the pad byte for a sample would give
  // four frames.
  ASSERT_EQ(clip->frames(), 3);
  EXPECT_NEAR(clip->Sample(0, 0), 127 / 128.0f, 1e-6f);
  EXPECT_NEAR(clip->Sample(1, 0), -1.0f, 1e-6f);
  EXPECT_NEAR(clip->Sample(2, 0), 0.0f, 1e-6f);
}

// ---- Malformed files ----

struct MalformedCase {
  const char* name;
  Bytes file;
  // Part of the expected message. It ties each file to its own reason, so a file refused by some
  // other check still fails the test.
  const char* logFragment;
};

// Works on its own copy, so the good file can be reused for the next case. `at` counts from the
// start of `b`, which may be a whole file or just a chunk body.
Bytes WithU32(Bytes b, std::size_t at, std::uint32_t value) {
  PatchU32(b, at, value);
  return b;
}

// `drop` must not exceed the size: the subtraction is unsigned and would wrap round to a huge
// length.
Bytes Truncated(Bytes b, std::size_t drop) {
  b.resize(b.size() - drop);
  return b;
}

// Starts from good files and bodies and breaks one thing per case, so that the check under test is
// the one that answers.
std::vector<MalformedCase> MalformedCases() {
  const Bytes good = SimpleWav();
  // SimpleWav: RIFF header 0..11, 'fmt ' header 12..19, body 20..35, 'data' header 36..43.
  constexpr std::size_t kFmtSize = 16;
  // A chunk header is a four-byte id followed by a four-byte size, so the size fields are at 12 +
  // 4 = 16 and 36 + 4 = 40.
  constexpr std::size_t kDataSize = 40;
  Bytes notRiff = good;
  notRiff[3] = std::byte{'X'};
  Bytes notWave = good;
  notWave[8] = std::byte{'A'};
  // A valid 'data' chunk for the cases whose fault lies in 'fmt ' or in its absence.
  const Bytes data = Chunk("data", Pcm16({1, 2}));
  // Some cases need a second value to isolate the fault. The 12-bit file states a block align of
  // 2, so that only its bit depth is objectionable. Stereo 16-bit needs 2 * 2 = 4 bytes per frame,
  // so a block align of 2 contradicts it, and three such samples, 6 bytes, make one and a half
  // frames. "header only" keeps 8 bytes, less than the 12-byte RIFF header.
  return {
      {"empty", {}, "too short"},
      {"header only", Truncated(good, good.size() - 8), "too short"},
      {"not riff", notRiff, "not a RIFF file"},
      {"not wave", notWave, "not a WAVE file"},
      {"truncated", Truncated(good, 3), "RIFF size says"},
      {"riff size too small", WithU32(good, 4, 2), "RIFF size says"},
      {"data size past the end", WithU32(good, kDataSize, 9), "chunk 'data' claims 9 bytes"},
      {"fmt size past the end", WithU32(good, kFmtSize, 1000), "chunk 'fmt ' claims 1000"},
      {"fmt too small", Riff({Chunk("fmt ", Bytes(12)), data}), "too small"},
      {"extensible fmt too small", Riff({Chunk("fmt ", WithU32(FmtBody({}), 0, 0xFFFE)), data}),
       "extensible"},
      {"no fmt", Riff({data}), "no 'fmt ' chunk"},
      {"no data", Riff({Chunk("fmt ", FmtBody({}))}), "no 'data' chunk"},
      {"adpcm", Riff({Chunk("fmt ", FmtBody({.format = 2, .bits = 4})), data}),
       "unsupported encoding (format 2"},
      {"12-bit pcm", Riff({Chunk("fmt ", FmtBody({.bits = 12, .blockAlign = 2})), data}),
       "unsupported encoding"},
      {"64-bit float", Riff({Chunk("fmt ", FmtBody({.format = 3, .bits = 64})), data}),
       "unsupported encoding"},
      {"six channels", Riff({Chunk("fmt ", FmtBody({.channels = 6})), data}), "6 channels"},
      {"no channels", Riff({Chunk("fmt ", FmtBody({.channels = 0})), data}), "0 channels"},
      {"zero sample rate", Riff({Chunk("fmt ", FmtBody({.sampleRate = 0})), data}), "sample rate"},
      {"huge sample rate", Riff({Chunk("fmt ", FmtBody({.sampleRate = 0xFFFFFFFF})), data}),
       "sample rate"},
      {"wrong block align", Riff({Chunk("fmt ", FmtBody({.channels = 2, .blockAlign = 2})), data}),
       "block align 2"},
      {"partial frame",
       Riff({Chunk("fmt ", FmtBody({.channels = 2})), Chunk("data", Pcm16({1, 2, 3}))}),
       "not a whole number"},
      {"empty data", Riff({Chunk("fmt ", FmtBody({})), Chunk("data", {})}), "no samples"},
  };
}

TEST(AudioClipWavTest, MalformedFilesGiveNothingAndSayWhy) {
  for (const MalformedCase& c : MalformedCases()) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    EXPECT_EQ(AudioClip::LoadWav(View(c.file), "broken.wav"), nullptr);
    // One refusal gives exactly one line, not a trail of follow-up errors. It is an ASSERT because
    // the messages below read the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("broken.wav")) << log.lines().front();
    EXPECT_TRUE(log.Contains(c.logFragment)) << log.lines().front();
  }
}

// Runs from the empty file up to one byte short. The full length is left out because that file is
// valid. Cuts can fall inside a header, between chunks or within the samples, and each must be
// refused with a single line.
TEST(AudioClipWavTest, EveryPrefixOfAFileIsRejected) {
  const Bytes good = SimpleWav();
  for (std::size_t size = 0; size < good.size(); ++size) {
    engine::LogCapture log;
    // The cast gives the iterator offset a signed type, as iterator arithmetic expects.
    const Bytes prefix(good.begin(), good.begin() + static_cast<long>(size));
    EXPECT_EQ(AudioClip::LoadWav(View(prefix), "cut"), nullptr) << size << " bytes";
    EXPECT_EQ(log.lines().size(), 1u) << size << " bytes";
  }
}

// Both outcomes are allowed because some overwritten bytes do no harm: a byte may already hold the
// value, or another sample rate may be just as valid. What must not happen is a clip whose figures
// disagree with its samples.
TEST(AudioClipWavTest, CorruptHeaderBytesGiveARejectionOrAConsistentClip) {
  const Bytes good = Riff({Chunk("fmt ", FmtBody({.channels = 2})),
                           Chunk("data", Pcm16({100, -100, 200, -200, 300, -300}))});
  // 44 bytes cover the RIFF header (12), the 'fmt ' header and body (8 + 16) and the 'data' header
  // (8). The samples after them are left alone, since any value there is valid.
  for (std::size_t at = 0; at < 44; ++at) {
    for (unsigned value : {0x00u, 0x01u, 0x7Fu, 0xFFu}) {
      // A fresh copy each time, so exactly one byte is replaced and damage does not build up.
      Bytes file = good;
      file[at] = static_cast<std::byte>(value);
      engine::LogCapture log;
      const auto clip = AudioClip::LoadWav(View(file), "corrupt");
      if (!clip) {
        EXPECT_EQ(log.lines().size(), 1u) << "byte " << at << " = " << value;
        continue;
      }
      EXPECT_TRUE(clip->channels() == 1 || clip->channels() == 2);
      EXPECT_GT(clip->sampleRate(), 0);
      // Sample(frame, channel) can only stay within the samples if this product matches their
      // number.
      EXPECT_EQ(clip->samples().size(),
                static_cast<std::size_t>(clip->frames() * clip->channels()));
      for (float s : clip->samples()) EXPECT_TRUE(s >= -1.0f && s <= 1.0f);
    }
  }
}

// ---- Files on disk ----

class AudioClipWavFileTest : public ::testing::Test {
 protected:
  // The process id and the test name go into the directory name, so tests running in parallel,
  // even in separate processes, do not overwrite each other's files.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("gh_audio_wav_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  // Runs after a failed assertion too, so the directory does not stay behind.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path Write(const char* name, const Bytes& bytes) {
    const auto path = dir_ / name;
    // Binary mode prevents newline translation from changing sample bytes. The stream closes when
    // the function returns, so the file is complete before the caller loads it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
  }

  std::filesystem::path dir_;
};

TEST_F(AudioClipWavFileTest, LoadsAFileAndNamesTheClipAfterIt) {
  const auto clip = AudioClip::LoadWav(Write("hop.wav", SimpleWav()));
  ASSERT_NE(clip, nullptr);
  // The name is the file name without its directory and extension.
  EXPECT_EQ(clip->name(), "hop");
  EXPECT_EQ(clip->frames(), 4);
  EXPECT_NEAR(clip->Sample(1, 0), 1000 / 32768.0f, 1e-6f);
}

TEST_F(AudioClipWavFileTest, MissingOrBrokenFilesAreLoggedByPath) {
  engine::LogCapture log;
  EXPECT_EQ(AudioClip::LoadWav(dir_ / "absent.wav"), nullptr);
  EXPECT_TRUE(log.Contains("absent.wav"));
  EXPECT_TRUE(log.Contains("cannot be opened"));

  // Without this, lines about the absent file would still be in the log when the broken one is
  // checked.
  log.Clear();
  const auto broken = Write("broken.wav", Truncated(SimpleWav(), 2));
  EXPECT_EQ(AudioClip::LoadWav(broken), nullptr);
  EXPECT_TRUE(log.Contains(broken.string()));
  EXPECT_TRUE(log.Contains("RIFF size says"));
}

}  // namespace
