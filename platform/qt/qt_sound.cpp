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
  stop();
}

void VoiceMixer::start(std::shared_ptr<const PcmClip> clip) {
  if (!clip || clip->frames() == 0) {
    stop();
    return;
  }
  clip_ = std::move(clip);
  pos_ = 0;
  step_ = static_cast<double>(clip_->rate) / rate_;
}

void VoiceMixer::stop() {
  clip_.reset();
  pos_ = 0;
}

void VoiceMixer::render(float* out, int frames) {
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
      for (int ch = 0; ch < channels_; ++ch) o[ch] = at(sc == 1 ? 0 : std::min(ch, sc - 1));
    }
    pos_ += step_;
  }
}

namespace {

constexpr int kBufferMs = 20;  // what the output holds ahead: the latency of a new sound
constexpr int kFeedMs = 4;
constexpr qint64 kRetryMs = 2000;  // how often to look again for an output after none was found
constexpr size_t kCacheBytes = 64u << 20;

void convert(const float* in, char* out, int samples, QAudioFormat::SampleFormat fmt) {
  for (int i = 0; i < samples; ++i) {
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
  QTimer* feed = nullptr;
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

  ~Worker() { closeOutput(); }

  void closeOutput() {
    delete feed;
    feed = nullptr;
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
    feed = new QTimer(ctx);
    feed->setTimerType(Qt::PreciseTimer);
    QObject::connect(feed, &QTimer::timeout, ctx, [this] { pump(); });
    feed->start(kFeedMs);
    return true;
  }

  // Keeps the output's buffer full: the voice, then silence, so that the end of a sound always plays.
  void pump() {
    if (!sink || !io) return;
    if (sink->error() != QAudio::NoError && sink->error() != QAudio::UnderrunError) {
      closeOutput();  // the server went away; look for an output again at the next sound
      return;
    }
    const int frameBytes = format.bytesPerFrame();
    int frames = static_cast<int>(sink->bytesFree()) / frameBytes;
    if (frames <= 0) return;
    const int channels = format.channelCount();
    scratch.resize(static_cast<size_t>(frames) * channels);
    mixer.render(scratch.data(), frames);
    bytes.resize(static_cast<qsizetype>(frames) * frameBytes);
    convert(scratch.data(), bytes.data(), frames * channels, format.sampleFormat());
    io->write(bytes);
  }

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
    mixer.start(std::move(clip));
    pump();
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
  // Open the output now, so that the first key sound does not wait for it.
  QMetaObject::invokeMethod(
      ctx_, [this] { w_->ensureOutput(ctx_); }, Qt::QueuedConnection);
}

WaveEngine::~WaveEngine() {
  QMetaObject::invokeMethod(
      ctx_, [this] { w_->closeOutput(); }, Qt::BlockingQueuedConnection);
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
      ctx_, [this] { w_->mixer.stop(); }, Qt::QueuedConnection);
}

bool WaveEngine::outputOpen() {
  bool open = false;
  QMetaObject::invokeMethod(
      ctx_, [this, &open] { open = w_->sink != nullptr; }, Qt::BlockingQueuedConnection);
  return open;
}

}  // namespace platform::qt
