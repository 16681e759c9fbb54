#include "bake/audio/recording.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include <unistd.h>
#include <sndfile.hh>

#include "bake/job.h"
#include "engine/math/scalar.h"
#include "engine/world/asset.h"

namespace vantora::bake {
namespace {

/// -1.5 dB, which leaves room for the overshoot of resampling and of lossy coding.
constexpr float kHighestPeak = 0.84f;
constexpr double kOggQuality = 0.5;

std::string Encode(const Samples& samples, int format, int channels) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> scratch(std::tmpfile(), std::fclose);
  if (!scratch) throw ContentError("there is no room for a temporary file");
  const int descriptor = fileno(scratch.get());
  {
    SndfileHandle file(dup(descriptor), true, SFM_WRITE, format, channels, kSampleRate);
    double quality = kOggQuality;
    if (channels == 2) file.command(SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    // In pieces, because the Vorbis encoder puts all that it is given on the stack.
    constexpr std::size_t kPiece = 8192;
    for (std::size_t at = 0; at < samples.size(); at += kPiece) {
      const auto count = static_cast<sf_count_t>(std::min(kPiece, samples.size() - at));
      if (file.write(&samples[at], count) != count) throw ContentError(file.strError());
    }
  }
  std::string bytes(lseek(descriptor, 0, SEEK_END), '\0');
  if (pread(descriptor, bytes.data(), bytes.size(), 0) != std::ssize(bytes))
    throw ContentError("a temporary file was lost");
  return bytes;
}

/// The checksum of an Ogg page: CRC-32 with the polynomial 0x04c11db7, not reflected, from 0.
std::uint32_t OggChecksum(std::string_view page) {
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
      std::uint32_t remainder = byte << 24;
      for (int bit = 0; bit < 8; ++bit) remainder = (remainder << 1) ^ (remainder & 0x80000000u ? 0x04c11db7u : 0);
      table[byte] = remainder;
    }
    return table;
  }();
  std::uint32_t crc = 0;
  for (const char c : page) crc = (crc << 8) ^ kTable[((crc >> 24) ^ static_cast<unsigned char>(c)) & 0xff];
  return crc;
}

/// The encoder numbers its stream at random, so the same music would come out as other bytes at every bake. This
/// writes `serial` into every page of the one stream in `bytes` instead, with each page's checksum made anew.
void SetOggSerial(std::string& bytes, std::uint32_t serial) {
  constexpr std::size_t kSerialAt = 14, kChecksumAt = 22, kSegmentsAt = 26, kHeaderSize = 27;
  std::size_t page = 0;
  while (page < bytes.size()) {
    if (bytes.compare(page, 4, "OggS") != 0 || page + kHeaderSize > bytes.size())
      throw ContentError("the encoder wrote a damaged Ogg page");
    const auto segments = static_cast<unsigned char>(bytes[page + kSegmentsAt]);
    std::size_t size = kHeaderSize + segments;
    if (page + size > bytes.size()) throw ContentError("the encoder wrote a damaged Ogg page");
    for (std::size_t i = 0; i < segments; ++i) size += static_cast<unsigned char>(bytes[page + kHeaderSize + i]);
    if (page + size > bytes.size()) throw ContentError("the encoder wrote a damaged Ogg page");
    char* header = bytes.data() + page;
    std::memcpy(header + kSerialAt, &serial, sizeof(serial));  // Ogg's numbers are little-endian, as is the machine.
    std::memset(header + kChecksumAt, 0, 4);
    const std::uint32_t checksum = OggChecksum(std::string_view(header, size));
    std::memcpy(header + kChecksumAt, &checksum, sizeof(checksum));
    page += size;
  }
}

}  // namespace

int FramesIn(double seconds) { return RoundToInt(seconds * kSampleRate); }

float Peak(const Samples& samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

void Scale(Samples& samples, float gain) {
  for (float& sample : samples) sample *= gain;
}

void SetLoudness(Samples& samples, float decibels, std::size_t window) {
  double energy = 0;
  double most = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    energy += Square(samples[i]) - (i >= window ? Square(samples[i - window]) : 0);
    most = std::max(most, energy);
  }
  if (most == 0) return;
  const double wanted = std::pow(10, decibels / 20.0) / std::sqrt(most / window);
  Scale(samples, std::min(static_cast<float>(wanted), kHighestPeak / Peak(samples)));
}

std::string EncodeWav(const Samples& samples) { return Encode(samples, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1); }

std::string EncodeOgg(const Samples& samples, std::string_view name) {
  std::string bytes = Encode(samples, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2);
  const std::string_view sound(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float));
  SetOggSerial(bytes, static_cast<std::uint32_t>(Digest(name) ^ Digest(sound)));
  return bytes;
}

}  // namespace vantora::bake
