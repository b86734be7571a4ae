// Time from a key sound's request (the backend's playWave, as sndPlaySound makes it) to its first sample
// at the audio sink. Needs a PulseAudio server with a sink named by ORVELCALC_TEST_SINK; run through
// bench/run.sh, which starts a private one.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "monitor.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_sound.h"

int main(int argc, char** argv) {
  const char* sink = std::getenv("ORVELCALC_TEST_SINK");
  if (!sink) {
    std::fprintf(stderr, "sound_latency_bench: no test sink (ORVELCALC_TEST_SINK); run bench/run.sh\n");
    return 2;
  }
  QApplication app(argc, argv);
  QTemporaryDir tmp;
  const std::string click = QDir(tmp.path()).filePath("click.wav").toStdString();
  // Shaped like the program's key sounds: mono 22.05 kHz, 16 bit.
  monitor::writeTone(click, 22050, 1, 0.060, 1000, 0.5);

  platform::qt::QtBackend backend;
  monitor::Recorder rec;
  if (!rec.start(sink)) {
    std::fprintf(stderr, "sound_latency_bench: parec did not start\n");
    return 1;
  }
  if (!rec.waitRunning(10)) {
    std::fprintf(stderr, "sound_latency_bench: the sink's monitor delivers nothing\n");
    return 1;
  }
  QTest::qWait(300);

  const int kRuns = 30;
  std::vector<monitor::Clock::time_point> asked;
  for (int i = 0; i < kRuns; ++i) {
    asked.push_back(monitor::Clock::now());
    backend.playWave(click);
    QTest::qWait(220 + (i * 37) % 60);  // unevenly spaced, so that no feed rhythm is favoured
  }
  // Sounds after a rest long enough for the output to have gone to sleep.
  const int kRests = 3;
  const int kRestMs = 8000;
  for (int i = 0; i < kRests; ++i) {
    QTest::qWait(kRestMs);
    asked.push_back(monitor::Clock::now());
    backend.playWave(click);
    QTest::qWait(300);
  }
  QTest::qWait(300);
  rec.stop();
  auto samples = rec.samples();
  auto segs = monitor::segments(samples, 0.05, 5);
  std::vector<double> ms;
  size_t k = 0;
  for (auto& t : asked) {
    while (k < segs.size() && rec.timeOf(segs[k].start) < t) ++k;
    if (k == segs.size()) break;
    ms.push_back(std::chrono::duration<double, std::milli>(rec.timeOf(segs[k].start) - t).count());
    ++k;
  }
  if (ms.size() != asked.size() || segs.size() != asked.size()) {
    std::fprintf(stderr, "sound_latency_bench: %zu requests, %zu sounds heard, %zu matched\n", asked.size(),
                 segs.size(), ms.size());
  }
  if (ms.empty()) return 1;
  std::vector<double> rested;
  if (ms.size() == asked.size()) {
    rested.assign(ms.end() - kRests, ms.end());
    ms.resize(ms.size() - kRests);
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  auto pct = [&](double p) { return sorted[static_cast<size_t>(p * (sorted.size() - 1) + 0.5)]; };
  double len = 0;
  for (auto& s : segs) len += s.seconds();
  std::printf("key sound: request -> first sample at the sink, %zu sounds\n", sorted.size());
  std::printf("  min %.1f ms, median %.1f ms, 90%% %.1f ms, max %.1f ms (goal: 40 ms or less)\n",
              sorted.front(), pct(0.5), pct(0.9), sorted.back());
  std::printf("  the first of them (nothing played before): %.1f ms\n", ms.front());
  for (size_t i = 0; i < rested.size(); ++i)
    std::printf("  after %d s at rest: %.1f ms (goal: 40 ms or less)\n", kRestMs / 1000, rested[i]);
  std::printf("  mean length heard %.1f ms of 60.0 ms\n", 1000 * len / static_cast<double>(segs.size()));
  const bool restedOk = std::all_of(rested.begin(), rested.end(), [](double v) { return v <= 40; });
  return pct(0.5) <= 40 && restedOk ? 0 : 3;
}
