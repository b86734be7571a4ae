#include "platform/qt/qt_wavfile.h"

#include <sndfile.h>

namespace platform::qt {

std::shared_ptr<const PcmClip> decodeSoundFile(const std::string& nativePath) {
  SF_INFO info{};
  SNDFILE* f = sf_open(nativePath.c_str(), SFM_READ, &info);
  if (!f) return nullptr;
  std::shared_ptr<PcmClip> clip;
  // Longer than ten minutes is not a sound this program plays; refuse rather than fill memory.
  if (info.channels > 0 && info.channels <= 64 && info.samplerate > 0 && info.samplerate <= 768000 &&
      info.frames > 0 && info.frames <= static_cast<sf_count_t>(info.samplerate) * 600) {
    clip = std::make_shared<PcmClip>();
    clip->rate = info.samplerate;
    clip->channels = info.channels;
    clip->samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t got = sf_readf_float(f, clip->samples.data(), info.frames);
    if (got <= 0) {
      clip.reset();
    } else {
      clip->samples.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));
    }
  }
  sf_close(f);
  return clip;
}

}  // namespace platform::qt
