#pragma once
// Key sounds: one audio output fed in small blocks from its own thread, so that a sound starts within a
// few tens of milliseconds, is never cut short at its end, and a stalled window thread cannot make it
// stutter. One sound at a time: a new one ends the one playing. The output opens with the first sound
// and closes after a few seconds of silence; between sounds nothing runs.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/qt/qt_wavfile.h"

class QObject;
class QThread;

namespace platform::qt {

// One voice, resampled on the fly (linear) and mapped to the output's channels.
class VoiceMixer {
 public:
  void configure(int rate, int channels);
  void start(std::shared_ptr<const PcmClip> clip);  // replaces the voice that is playing
  void stop();
  bool active() const { return clip_ != nullptr; }
  // Writes `frames` frames of interleaved output; silence once the voice has ended.
  void render(float* out, int frames);

 private:
  int rate_ = 44100, channels_ = 2;
  std::shared_ptr<const PcmClip> clip_;
  double pos_ = 0, step_ = 1;
};

class WaveEngine {
 public:
  WaveEngine();
  ~WaveEngine();
  WaveEngine(const WaveEngine&) = delete;
  WaveEngine& operator=(const WaveEngine&) = delete;

  // Both return at once; the work happens on the sound thread.
  void play(const std::string& nativePath);
  void stop();

  // For tests and the benchmark: wait until the sound thread has handled every earlier request. The
  // first opens the output unless it is open and tells whether one is (it closes again after a rest);
  // the second tells whether the sound is at rest: no output open and nothing feeding it.
  bool outputOpen();
  bool atRest();

 private:
  struct Worker;
  std::unique_ptr<QThread> thread_;
  QObject* ctx_ = nullptr;  // lives in the sound thread
  std::unique_ptr<Worker> w_;
};

}  // namespace platform::qt
