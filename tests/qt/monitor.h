#pragma once
// Records what reaches a PulseAudio sink, through `parec` on the sink's monitor, with the arrival time
// of every block, so that a test can see each sound whole and a benchmark can time its first sample.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace monitor {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 44100;

struct Segment {
  long start = 0, end = 0;  // sample indices, end exclusive
  double seconds() const { return static_cast<double>(end - start) / kRate; }
};

class Recorder {
 public:
  ~Recorder() { stop(); }

  // Starts recording sink.monitor as 16-bit mono at 44.1 kHz. False when parec cannot start.
  bool start(const std::string& sink) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::string dev = "--device=" + sink + ".monitor";
    const char* argv[] = {"parec",        "--latency-msec=10", dev.c_str(), "--format=s16le",
                          "--rate=44100", "--channels=1",      "--raw",     nullptr};
    int rc = posix_spawnp(&pid_, "parec", &fa, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      pid_ = 0;
      return false;
    }
    fd_ = fds[0];
    reader_ = std::thread([this] { read(); });
    return true;
  }

  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int st = 0;
      waitpid(pid_, &st, 0);
      pid_ = 0;
    }
    if (reader_.joinable()) reader_.join();
    if (fd_ >= 0) {
      close(fd_);
      fd_ = -1;
    }
  }

  // Samples so far (copy).
  std::vector<int16_t> samples() {
    std::lock_guard<std::mutex> l(m_);
    return samples_;
  }
  size_t count() {
    std::lock_guard<std::mutex> l(m_);
    return samples_.size();
  }

  // The time at which sample i reached the sink, on the stream's own clock. A block arrives after its
  // samples were taken, by however long the recorder's own path took; the median over the blocks after
  // the first second is the typical delay, so that neither a burst nor a stall skews the clock.
  Clock::time_point timeOf(long i) {
    std::lock_guard<std::mutex> l(m_);
    std::vector<double> origins;
    for (auto& [t, end] : blocks_) {
      if (end < kRate && blocks_.back().second > 2 * kRate) continue;
      origins.push_back(std::chrono::duration<double>(t.time_since_epoch()).count() -
                        static_cast<double>(end) / kRate);
    }
    if (origins.empty()) return Clock::time_point{};
    std::nth_element(origins.begin(), origins.begin() + static_cast<long>(origins.size() / 2), origins.end());
    double at = origins[origins.size() / 2] + static_cast<double>(i) / kRate;
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(at)));
  }

  // Waits until the recorder delivers audio: the null sink starts late when nothing else plays.
  bool waitRunning(double seconds) {
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
      if (count() >= static_cast<size_t>(kRate / 4)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  void read() {
    std::vector<char> buf(4096);
    size_t carry = 0;
    for (;;) {
      ssize_t n = ::read(fd_, buf.data() + carry, buf.size() - carry);
      if (n <= 0) break;
      auto now = Clock::now();
      size_t have = carry + static_cast<size_t>(n);
      size_t whole = have / 2;
      std::lock_guard<std::mutex> l(m_);
      for (size_t k = 0; k < whole; ++k) {
        int16_t v;
        std::memcpy(&v, buf.data() + 2 * k, 2);
        samples_.push_back(v);
      }
      blocks_.emplace_back(now, static_cast<long>(samples_.size()));
      carry = have - 2 * whole;
      if (carry) buf[0] = buf[2 * whole];
    }
  }

  pid_t pid_ = 0;
  int fd_ = -1;
  std::thread reader_;
  std::mutex m_;
  std::vector<int16_t> samples_;
  std::vector<std::pair<Clock::time_point, long>> blocks_;
};

// Stretches of sound louder than `threshold` (0..1), gaps shorter than mergeMs joined.
inline std::vector<Segment> segments(const std::vector<int16_t>& s, double threshold, double mergeMs) {
  std::vector<Segment> out;
  const int thr = static_cast<int>(threshold * 32767);
  const long merge = static_cast<long>(mergeMs * kRate / 1000);
  for (long i = 0; i < static_cast<long>(s.size()); ++i) {
    if (std::abs(static_cast<int>(s[i])) < thr) continue;
    if (!out.empty() && i - out.back().end <= merge) {
      out.back().end = i + 1;
    } else {
      out.push_back(Segment{i, i + 1});
    }
  }
  return out;
}

// A mono 16-bit WAV of a sine tone (amplitude 0..1) with sharp ends.
inline bool writeTone(const std::string& path, int rate, int channels, double seconds, double hz,
                      double amp) {
  long frames = std::lround(seconds * rate);
  std::vector<int16_t> data(static_cast<size_t>(frames * channels));
  for (long i = 0; i < frames; ++i) {
    auto v = static_cast<int16_t>(std::lround(amp * 32767 * std::sin(2 * M_PI * hz * i / rate)));
    for (int c = 0; c < channels; ++c) data[static_cast<size_t>(i * channels + c)] = v;
  }
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(data.size() * 2);
  f.write("RIFF", 4);
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  f.write("data", 4);
  u32(bytes);
  f.write(reinterpret_cast<const char*>(data.data()), bytes);
  return static_cast<bool>(f);
}

// Writes recorded samples as a WAV, for sox and for a look afterwards.
inline bool writeRecording(const std::string& path, const std::vector<int16_t>& s) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
  f.write("RIFF", 4);
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  f.write(reinterpret_cast<const char*>(s.data()), bytes);
  return static_cast<bool>(f);
}

}  // namespace monitor
