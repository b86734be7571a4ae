#include "platform/qt/qt_wavfile.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>

namespace platform::qt {

namespace {

// A key sound lasts a few seconds and the spoken instructions under a minute. The header's own claims
// (channels, rate, length) are never trusted for an allocation: a file is read in small blocks and refused
// as soon as it proves longer than this.
constexpr long long kMaxSeconds = 60;
constexpr long long kMaxSamples = kMaxSeconds * 48000 * 2;
constexpr long long kMaxFileBytes = 64ll << 20;
constexpr int kMaxChannels = 8;
constexpr int kMaxRate = 192000;
constexpr sf_count_t kBlockFrames = 4096;

std::shared_ptr<const PcmClip> decodeOpen(SNDFILE* f, const SF_INFO& info) {
  if (info.channels <= 0 || info.channels > kMaxChannels || info.samplerate <= 0 ||
      info.samplerate > kMaxRate)
    return nullptr;
  const long long maxFrames = std::min(kMaxSamples / info.channels, kMaxSeconds * info.samplerate);
  // A header that already claims more is taken at its word; one that claims less is not believed either.
  if (info.frames > maxFrames) return nullptr;
  auto clip = std::make_shared<PcmClip>();
  clip->rate = info.samplerate;
  clip->channels = info.channels;
  std::vector<float> block(static_cast<size_t>(kBlockFrames) * static_cast<size_t>(info.channels));
  long long frames = 0;
  for (;;) {
    const sf_count_t got = sf_readf_float(f, block.data(), kBlockFrames);
    if (got <= 0) break;
    frames += got;
    if (frames > maxFrames) return nullptr;
    clip->samples.insert(clip->samples.end(), block.begin(), block.begin() + got * info.channels);
  }
  if (frames == 0 || sf_error(f) != SF_ERR_NO_ERROR) return nullptr;
  clip->samples.shrink_to_fit();
  return clip;
}

}  // namespace

std::shared_ptr<const PcmClip> decodeSoundFile(const std::string& nativePath) {
  // O_NONBLOCK: a planted FIFO must not hang the sound thread in open().
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size > kMaxFileBytes) {
    ::close(fd);
    return nullptr;
  }
  SF_INFO info{};
  SNDFILE* f = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);  // closes fd
  if (!f) return nullptr;
  std::shared_ptr<const PcmClip> clip;
  try {
    clip = decodeOpen(f, info);
  } catch (...) {
    // Out of memory or a decoder's own failure: the sound stays silent, as a missing one.
    clip.reset();
  }
  sf_close(f);
  return clip;
}

}  // namespace platform::qt
