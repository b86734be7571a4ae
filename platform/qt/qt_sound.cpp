#include "platform/qt/qt_sound.h"

#include <sys/stat.h>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::qt {

void VoiceMixer::configure(int rate, int channels) {
  rate_ = rate > 0 ? rate : 44100;
  channels_ = channels > 0 ? channels : 2;
  // The playing voice is dropped because its step_ was worked out for the old rate.
  stop();
}

void VoiceMixer::start(std::shared_ptr<const PcmClip> clip) {
  if (!clip || clip->frames() == 0) {
    stop();
    return;
  }
  clip_ = std::move(clip);
  pos_ = 0;
  // Clip frames to advance per output frame: a 22050 Hz clip on a 44100 Hz output gives 0.5, so
  // each clip frame is spread over two output frames.
  step_ = static_cast<double>(clip_->rate) / rate_;
}

void VoiceMixer::stop() {
  clip_.reset();
  pos_ = 0;
}

void VoiceMixer::render(float* out, int frames) {
  // The whole block is zeroed first, so that returning without a clip, or at the clip's end,
  // leaves silence in the rest.
  std::fill(out, out + static_cast<size_t>(frames) * channels_, 0.0f);
  if (!clip_) return;
  const PcmClip& c = *clip_;
  const long n = c.frames();
  const int sc = c.channels;
  for (int i = 0; i < frames; ++i) {
    long k = static_cast<long>(pos_);
    if (k >= n) {
      stop();
      return;
    }
    // Linear interpolation: pos_ 10.25 gives a value a quarter of the way from frame 10 to frame
    // 11. The last frame has no successor and is paired with itself, which keeps the read inside
    // the samples.
    double frac = pos_ - static_cast<double>(k);
    const float* a = &c.samples[static_cast<size_t>(k) * sc];
    const float* b = k + 1 < n ? a + sc : a;
    float* o = out + static_cast<size_t>(i) * channels_;
    auto at = [&](int ch) { return static_cast<float>(a[ch] + (b[ch] - a[ch]) * frac); };
    if (channels_ == 1) {
      float sum = 0;
      for (int ch = 0; ch < std::min(sc, 2); ++ch) sum += at(ch);
      o[0] = sum / static_cast<float>(std::min(sc, 2));
    } else {
      // A mono clip goes to every output channel. Otherwise output channels beyond the clip's own
      // repeat its last one: a stereo clip on four outputs gives 0, 1, 1, 1.
      for (int ch = 0; ch < channels_; ++ch) o[ch] = at(sc == 1 ? 0 : std::min(ch, sc - 1));
    }
    pos_ += step_;
  }
}

namespace {

constexpr int kBufferMs = 20;  // what the output holds ahead: the latency of a new sound
constexpr int kFeedMs = 4;
constexpr int kRestMs = 3000;  // silence after which the output is closed, so that nothing wakes at rest
// Silence ahead of a sound that starts from rest: the server starts a resting stream by mixing it into
// what it has already rendered, which can take the first milliseconds; this lets it take silence.
constexpr int kLeadInMs = 12;
constexpr qint64 kRetryMs = 2000;  // how often to look again for an output after none was found
constexpr size_t kCacheBytes = 64u << 20;

void convert(const float* in, char* out, int samples, QAudioFormat::SampleFormat fmt) {
  for (int i = 0; i < samples; ++i) {
    // Without the clamp a sample above full scale would not fit the integer formats.
    float v = std::clamp(in[i], -1.0f, 1.0f);
    switch (fmt) {
      case QAudioFormat::UInt8:
        reinterpret_cast<uint8_t*>(out)[i] = static_cast<uint8_t>(std::lround(v * 127.0f) + 128);
        break;
      case QAudioFormat::Int16:
        reinterpret_cast<int16_t*>(out)[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
        break;
      case QAudioFormat::Int32:
        reinterpret_cast<int32_t*>(out)[i] = static_cast<int32_t>(std::lround(v * 2147483392.0));
        break;
      default:
        reinterpret_cast<float*>(out)[i] = v;
        break;
    }
  }
}

}  // namespace

struct WaveEngine::Worker {
  QAudioSink* sink = nullptr;
  QIODevice* io = nullptr;
  QTimer* feed = nullptr;  // runs while a sound plays, and until one buffer of silence follows it
  QTimer* rest = nullptr;  // closes the output after a while of silence
  long silentFrames = 0;   // written since the voice ended
  QAudioFormat format;
  VoiceMixer mixer;
  QElapsedTimer sinceAttempt;
  std::vector<float> scratch;
  QByteArray bytes;

  struct Cached {
    long long mtime = 0, size = 0;
    std::shared_ptr<const PcmClip> clip;
  };
  std::map<std::string, Cached> cache;
  size_t cacheBytes = 0;

  ~Worker() { shutdown(); }

  // In the sound thread, before it ends.
  void shutdown() {
    closeOutput();
    delete feed;
    feed = nullptr;
    delete rest;
    rest = nullptr;
  }

  void closeOutput() {
    if (feed) feed->stop();
    if (rest) rest->stop();
    if (sink) sink->stop();
    delete sink;
    sink = nullptr;
    io = nullptr;
    mixer.stop();
  }

  bool ensureOutput(QObject* ctx) {
    if (sink) return true;
    if (sinceAttempt.isValid() && sinceAttempt.elapsed() < kRetryMs) return false;
    sinceAttempt.start();
    if (!feed) {
      feed = new QTimer(ctx);
      feed->setTimerType(Qt::PreciseTimer);
      QObject::connect(feed, &QTimer::timeout, ctx, [this] { pump(); });
      rest = new QTimer(ctx);
      rest->setSingleShot(true);
      QObject::connect(rest, &QTimer::timeout, ctx, [this] { closeOutput(); });
    }
    QAudioDevice dev = QMediaDevices::defaultAudioOutput();
    if (dev.isNull()) return false;
    QAudioFormat f;
    f.setSampleRate(44100);
    f.setChannelCount(2);
    f.setSampleFormat(QAudioFormat::Int16);
    if (!dev.isFormatSupported(f)) f = dev.preferredFormat();
    if (f.sampleRate() <= 0 || f.channelCount() <= 0 || f.bytesPerFrame() <= 0) return false;
    sink = new QAudioSink(dev, f, ctx);
    sink->setBufferSize(f.bytesForDuration(kBufferMs * 1000));
    io = sink->start();
    if (!io) {
      delete sink;
      sink = nullptr;
      return false;
    }
    format = f;
    mixer.configure(f.sampleRate(), f.channelCount());
    sinceAttempt.invalidate();  // only failures wait before the next attempt
    return true;
  }

  // Keeps the output's buffer full: the voice, then one buffer of silence, so that the end of a sound
  // always plays; then the feed rests until the next sound.
  void pump() {
    if (!sink || !io) return;
    if (sink->error() != QAudio::NoError && sink->error() != QAudio::UnderrunError) {
      closeOutput();  // the server went away; look for an output again at the next sound
      return;
    }
    const int frames = static_cast<int>(sink->bytesFree()) / format.bytesPerFrame();
    if (frames <= 0) return;
    write(frames, true);
    silentFrames = mixer.active() ? 0 : silentFrames + frames;
    if (silentFrames >= format.framesForDuration(kBufferMs * 1000)) {
      feed->stop();
      rest->start(kRestMs);
    }
  }

  // Writes `frames` frames of the voice (or of silence) to the output.
  void write(int frames, bool voice) {
    const int channels = format.channelCount();
    scratch.resize(static_cast<size_t>(frames) * channels);
    if (voice)
      mixer.render(scratch.data(), frames);
    else
      std::fill(scratch.begin(), scratch.end(), 0.0f);
    bytes.resize(static_cast<qsizetype>(frames) * format.bytesPerFrame());
    convert(scratch.data(), bytes.data(), frames * channels, format.sampleFormat());
    io->write(bytes);
  }

  // A cached clip counts only while the file's modification time and size are unchanged, so a
  // replaced file is decoded again. When a new clip would take the cache over its limit, the whole
  // cache is emptied; a clip bigger than the limit is returned but not kept. A clip that is still
  // playing survives this, because the mixer shares its ownership.
  std::shared_ptr<const PcmClip> load(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    auto it = cache.find(path);
    if (it != cache.end() && it->second.mtime == st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec &&
        it->second.size == st.st_size)
      return it->second.clip;
    auto clip = decodeSoundFile(path);
    if (!clip) return nullptr;
    size_t b = clip->samples.size() * sizeof(float);
    if (it != cache.end()) {
      cacheBytes -= it->second.clip->samples.size() * sizeof(float);
      cache.erase(it);
    }
    if (cacheBytes + b > kCacheBytes) {
      cache.clear();
      cacheBytes = 0;
    }
    if (b <= kCacheBytes) {
      cache[path] = Cached{st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, st.st_size, clip};
      cacheBytes += b;
    }
    return clip;
  }

  void play(QObject* ctx, const std::string& path) {
    if (!ensureOutput(ctx)) return;
    // Nothing thrown may leave the sound thread: a sound that cannot be had stays silent.
    std::shared_ptr<const PcmClip> clip;
    try {
      clip = load(path);
    } catch (...) {
      clip.reset();
    }
    if (!clip) {
      mixer.stop();  // an unplayable file still ends the sound that was playing
      return;
    }
    const bool resting = !feed->isActive();
    mixer.start(std::move(clip));
    silentFrames = 0;
    rest->stop();
    if (resting) write(format.framesForDuration(kLeadInMs * 1000), false);
    pump();
    if (sink && !feed->isActive()) feed->start(kFeedMs);
  }

  void stop() {
    mixer.stop();  // the feed writes the buffer of silence that follows and then rests
  }
};

WaveEngine::WaveEngine() : thread_(std::make_unique<QThread>()), w_(std::make_unique<Worker>()) {
  // The device list lives in a process-wide object; make it here, in the window thread, before the sound
  // thread asks for it.
  (void)QMediaDevices::audioOutputs();
  thread_->setObjectName("sound");
  ctx_ = new QObject;
  ctx_->moveToThread(thread_.get());
  thread_->start();
}

WaveEngine::~WaveEngine() {
  QMetaObject::invokeMethod(
      ctx_, [this] { w_->shutdown(); }, Qt::BlockingQueuedConnection);
  thread_->quit();
  thread_->wait();
  delete ctx_;
}

void WaveEngine::play(const std::string& nativePath) {
  QMetaObject::invokeMethod(
      ctx_, [this, nativePath] { w_->play(ctx_, nativePath); }, Qt::QueuedConnection);
}

void WaveEngine::stop() {
  QMetaObject::invokeMethod(
      ctx_, [this] { w_->stop(); }, Qt::QueuedConnection);
}

bool WaveEngine::outputOpen() {
  bool open = false;
  QMetaObject::invokeMethod(
      ctx_,
      [this, &open] {
        open = w_->ensureOutput(ctx_);
        if (open && !w_->feed->isActive()) w_->rest->start(kRestMs);
      },
      Qt::BlockingQueuedConnection);
  return open;
}

bool WaveEngine::atRest() {
  bool resting = false;
  QMetaObject::invokeMethod(
      ctx_, [this, &resting] { resting = !w_->sink && !(w_->feed && w_->feed->isActive()); },
      Qt::BlockingQueuedConnection);
  return resting;
}

}  // namespace platform::qt
