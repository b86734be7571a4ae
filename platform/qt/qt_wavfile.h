#pragma once
// Sound files read into memory for the key sounds.
#include <memory>
#include <string>
#include <vector>

namespace platform::qt {

// A decoded sound: interleaved float samples at the file's own rate and channel count.
struct PcmClip {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;
  long frames() const { return channels ? static_cast<long>(samples.size()) / channels : 0; }
};

// Reads a WAV (or any format libsndfile knows); nullptr when the file is missing, unreadable, not a regular
// file, or longer than a sound of this program can be. Never throws.
std::shared_ptr<const PcmClip> decodeSoundFile(const std::string& nativePath);

}  // namespace platform::qt
