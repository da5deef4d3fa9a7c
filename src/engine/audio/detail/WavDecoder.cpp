/*
 * Turns a WAVE file in memory into float samples in two passes. DecodeWav first walks the chunks,
 * checking each size against the bytes that remain, and notes the format and where the sample data
 * lies. It then checks that the format is one DecodeSample can read and that the data divides into
 * whole frames, and only then converts sample by sample. Each failed check fills the error text
 * and returns at once, so later steps rely on what earlier ones established.
 */
#include "engine/audio/detail/WavDecoder.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/audio/AudioClip.h"

namespace engine::detail {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value byte by byte, low byte first, so neither the alignment of p nor the host's byte
// order matters. The caller makes sure the bytes exist.
std::uint16_t U16(const std::byte* p) {
  return static_cast<std::uint16_t>(std::to_integer<unsigned>(p[0]) |
                                    (std::to_integer<unsigned>(p[1]) << 8));
}

std::uint32_t U32(const std::byte* p) {
  return static_cast<std::uint32_t>(std::to_integer<unsigned>(p[0])) |
         (static_cast<std::uint32_t>(std::to_integer<unsigned>(p[1])) << 8) |
         (static_cast<std::uint32_t>(std::to_integer<unsigned>(p[2])) << 16) |
         (static_cast<std::uint32_t>(std::to_integer<unsigned>(p[3])) << 24);
}

bool IdIs(const std::byte* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// Chunk ids come straight from the file, so bytes outside printable ASCII become '?' to keep the
// log line readable.
std::string IdText(const std::byte* p) {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>(p[i]);
    text += (c >= 32 && c < 127) ? c : '?';
  }
  return text;
}

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int blockAlign = 0;
  int bits = 0;
};

// Checks only that the chunk is long enough for the fields read here; whether their values are
// supported is decided in DecodeWav once the walk is over.
bool ParseFormat(std::span<const std::byte> chunk, Format& format, std::string& error) {
  if (chunk.size() < 16) {
    error = "'fmt ' chunk is too small (" + std::to_string(chunk.size()) + " bytes, needs 16)";
    return false;
  }
  const std::byte* p = chunk.data();
  format.tag = U16(p);
  format.channels = U16(p + 2);
  const std::uint32_t rate = U32(p + 4);
  // A rate above the limit may not fit an int, so it becomes -1, which DecodeWav reports as out of
  // range; 0 stays 0 and is reported as a number.
  format.sampleRate =
      rate > static_cast<std::uint32_t>(AudioClip::kMaxSampleRate) ? -1 : static_cast<int>(rate);
  format.blockAlign = U16(p + 12);
  format.bits = U16(p + 14);
  if (format.tag == kFormatExtensible) {
    // The real encoding is the first two bytes of the sub-format GUID.
    if (chunk.size() < 40) {
      error = "extensible 'fmt ' chunk is too small (" + std::to_string(chunk.size()) +
              " bytes, needs 40)";
      return false;
    }
    format.tag = U16(p + 24);
  }
  return true;
}

// Integer samples are divided by the size of their most negative value, so the lowest lands on -1
// and the highest just below 1: in 16 bits, -32768 gives -1 and 32767 about 0.99997.
float DecodeSample(const std::byte* p, const Format& format) {
  switch (format.bits) {
    case 8:  // unsigned, silence at 128
      return (static_cast<float>(std::to_integer<int>(p[0])) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
    case 24: {
      std::uint32_t v = static_cast<std::uint32_t>(std::to_integer<unsigned>(p[0])) |
                        (static_cast<std::uint32_t>(std::to_integer<unsigned>(p[1])) << 8) |
                        (static_cast<std::uint32_t>(std::to_integer<unsigned>(p[2])) << 16);
      // Bit 23 is the sign of a 24-bit sample: 0xFFFFFF becomes 0xFFFFFFFF, which is -1, instead
      // of 16777215.
      if (v & 0x800000u) v |= 0xFF000000u;  // sign-extend
      return static_cast<float>(static_cast<std::int32_t>(v)) / 8388608.0f;
    }
    case 32:
      if (format.tag == kFormatFloat) {
        const std::uint32_t bitsValue = U32(p);
        float f;
        std::memcpy(&f, &bitsValue, sizeof f);
        // A NaN or an infinity in a file must not poison the mix.
        if (!std::isfinite(f)) return 0.0f;
        return f < -1.0f ? -1.0f : (f > 1.0f ? 1.0f : f);
      }
      return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(U32(p))) /
                                2147483648.0);
    default:
      return 0.0f;
  }
}

}  // namespace

bool DecodeWav(std::span<const std::byte> bytes, DecodedWav& out, std::string& error) {
  if (bytes.size() < 12) {
    error = "too short for a RIFF header (" + std::to_string(bytes.size()) + " bytes)";
    return false;
  }
  if (!IdIs(bytes.data(), "RIFF")) {
    error = "not a RIFF file (starts with '" + IdText(bytes.data()) + "')";
    return false;
  }
  if (!IdIs(bytes.data() + 8, "WAVE")) {
    error = "not a WAVE file (form '" + IdText(bytes.data() + 8) + "')";
    return false;
  }
  // Held in 64 bits so that adding the 8 header bytes cannot wrap for a size near the 32-bit
  // maximum.
  const std::uint64_t riffSize = U32(bytes.data() + 4);
  if (riffSize < 4 || riffSize + 8 > bytes.size()) {
    error = "RIFF size says " + std::to_string(riffSize + 8) + " bytes but the file has " +
            std::to_string(bytes.size());
    return false;
  }

  // Walk the chunks; anything but 'fmt ' and 'data' (LIST, fact, cue, ...) is skipped.
  std::optional<Format> format;
  // Only a view into `bytes`; decoding waits until the walk ends, so 'data' may come before 'fmt
  // '.
  std::optional<std::span<const std::byte>> data;
  // The walk stops at the size the RIFF header declares; bytes after it are ignored.
  const std::size_t end = static_cast<std::size_t>(riffSize + 8);
  std::size_t at = 12;
  // `at` never passes `end`, so this unsigned subtraction cannot wrap. Fewer than 8 leftover bytes
  // cannot hold a chunk header and are ignored.
  while (end - at >= 8) {
    const std::byte* header = bytes.data() + at;
    const std::uint64_t size = U32(header + 4);
    at += 8;
    if (size > end - at) {
      error = "chunk '" + IdText(header) + "' claims " + std::to_string(size) + " bytes but only " +
              std::to_string(end - at) + " remain";
      return false;
    }
    const std::span<const std::byte> body = bytes.subspan(at, static_cast<std::size_t>(size));
    // The first chunk of each kind counts; a repeat matches neither branch and is skipped.
    if (IdIs(header, "fmt ") && !format) {
      Format parsed;
      if (!ParseFormat(body, parsed, error)) return false;
      format = parsed;
    } else if (IdIs(header, "data") && !data) {
      data = body;
    }
    at += static_cast<std::size_t>(size);
    // A 5-byte chunk moves `at` by 6. If the last chunk lacks its padding byte, the walk simply
    // ends.
    if ((size & 1u) != 0 && at < end) ++at;  // chunks are padded to even sizes
  }

  if (!format) {
    error = "no 'fmt ' chunk";
    return false;
  }
  if (!data) {
    error = "no 'data' chunk";
    return false;
  }
  const Format& f = *format;
  const bool pcm =
      f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool ieee = f.tag == kFormatFloat && f.bits == 32;
  if (!pcm && !ieee) {
    error = "unsupported encoding (format " + std::to_string(f.tag) + ", " +
            std::to_string(f.bits) + " bits)";
    return false;
  }
  if (f.channels != 1 && f.channels != 2) {
    error = std::to_string(f.channels) + " channels (only mono and stereo are supported)";
    return false;
  }
  if (f.sampleRate <= 0) {
    error = "sample rate " +
            (f.sampleRate < 0 ? std::string("out of range") : std::to_string(f.sampleRate));
    return false;
  }
  const int bytesPerSample = f.bits / 8;
  // This also proves blockAlign is at least 1, since channels and bytesPerSample are, so the
  // remainder taken below never divides by zero.
  if (f.blockAlign != f.channels * bytesPerSample) {
    error = "block align " + std::to_string(f.blockAlign) + " does not match " +
            std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits";
    return false;
  }
  if (data->empty()) {
    error = "no samples in the 'data' chunk";
    return false;
  }
  if (data->size() % static_cast<std::size_t>(f.blockAlign) != 0) {
    error = "'data' size " + std::to_string(data->size()) + " is not a whole number of " +
            std::to_string(f.blockAlign) + "-byte frames";
    return false;
  }

  // Counts single samples, not frames: 8 bytes of 16-bit stereo are 4 samples, or 2 frames.
  const std::size_t count = data->size() / static_cast<std::size_t>(bytesPerSample);
  out.samples.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    out.samples[i] = DecodeSample(data->data() + i * static_cast<std::size_t>(bytesPerSample), f);
  }
  out.channels = f.channels;
  out.sampleRate = f.sampleRate;
  return true;
}

}  // namespace engine::detail
