#pragma once

// Builds WAVE files byte by byte, so that tests can make well-formed files of every encoding
// and break them in exactly one place.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace wavbytes {

using Bytes = std::vector<std::byte>;

inline void PutU8(Bytes& b, unsigned v) { b.push_back(static_cast<std::byte>(v & 0xFFu)); }
inline void PutU16(Bytes& b, unsigned v) {
  PutU8(b, v);
  PutU8(b, v >> 8);
}
inline void PutU24(Bytes& b, std::uint32_t v) {
  PutU16(b, v);
  PutU8(b, v >> 16);
}
inline void PutU32(Bytes& b, std::uint32_t v) {
  PutU16(b, v);
  PutU16(b, v >> 16);
}
inline void PutId(Bytes& b, const char* id) {
  for (int i = 0; i < 4; ++i) PutU8(b, static_cast<unsigned char>(id[i]));
}
inline void PatchU32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::byte>((v >> (8 * i)) & 0xFFu);
}

// A chunk: id, size, body, and the pad byte that keeps chunks at even offsets.
inline Bytes Chunk(const char* id, const Bytes& body) {
  Bytes b;
  PutId(b, id);
  PutU32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) PutU8(b, 0);
  return b;
}

struct Fmt {
  unsigned format = 1;  // 1 integer PCM, 3 float
  unsigned channels = 1;
  std::uint32_t sampleRate = 8000;
  unsigned bits = 16;
  int blockAlign = -1;  // -1: the right one
  bool extensible = false;
};

inline Bytes FmtBody(const Fmt& f) {
  Bytes b;
  const unsigned align =
      f.blockAlign >= 0 ? static_cast<unsigned>(f.blockAlign) : f.channels * f.bits / 8;
  PutU16(b, f.extensible ? 0xFFFEu : f.format);
  PutU16(b, f.channels);
  PutU32(b, f.sampleRate);
  PutU32(b, f.sampleRate * align);
  PutU16(b, align);
  PutU16(b, f.bits);
  if (f.extensible) {
    PutU16(b, 22);      // extra bytes
    PutU16(b, f.bits);  // valid bits
    PutU32(b, f.channels == 2 ? 3u : 4u);
    // Sub-format GUID: the format tag, then the fixed tail of the standard GUIDs.
    PutU16(b, f.format);
    const unsigned char tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    for (unsigned char c : tail) PutU8(b, c);
  }
  return b;
}

// RIFF/WAVE around the given chunks, with the RIFF size that fits them.
inline Bytes Riff(std::initializer_list<Bytes> chunks) {
  Bytes b;
  PutId(b, "RIFF");
  PutU32(b, 0);
  PutId(b, "WAVE");
  for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
  PatchU32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
  return b;
}

inline Bytes Pcm16(std::initializer_list<int> values) {
  Bytes b;
  for (int v : values) PutU16(b, static_cast<unsigned>(v) & 0xFFFFu);
  return b;
}

inline Bytes Float32(std::initializer_list<float> values) {
  Bytes b;
  for (float v : values) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(b, bits);
  }
  return b;
}

// A small valid file: 16-bit mono at 8 kHz, four samples.
inline Bytes SimpleWav() {
  return Riff({Chunk("fmt ", FmtBody({})), Chunk("data", Pcm16({0, 1000, -1000, 0}))});
}

}  // namespace wavbytes
