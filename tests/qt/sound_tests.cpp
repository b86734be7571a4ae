// Real sound through a private PulseAudio null sink (run_pulse.sh): what the backend plays is recorded
// from the sink's monitor, and each sound must arrive whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "monitor.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_sound.h"

namespace {

// Songs go through Qt's media player, whose GStreamer sink may drop the first few tens of milliseconds
// on a busy machine (a sanitizer build, parallel tests): a song must arrive as one stretch of its own pitch,
// never longer than it is and at least half of it. Key sounds go through our own output: exact.
constexpr double kSongLoss = 0.5;

// How long a test waits for what it listens for: generous, since a loaded machine is slow, not wrong.
constexpr int kDeadlineMs = 20000;

// A sound heard: where it lies in the recording, its pitch, and whether silence has been recorded after
// it (so that it is over).
struct Heard {
  monitor::Segment seg;
  double hz = 0;
  bool over = false;
  double seconds() const { return seg.seconds(); }
};

bool pitchIs(double hz, double want) {
  return std::fabs(hz - want) < want * 0.08;
}

class RealSound : public ::testing::Test {
 protected:
  // One recording for all the tests: the null sink takes a while to start delivering.
  static void SetUpTestSuite() {
    const char* s = std::getenv("ORVELCALC_TEST_SINK");
    if (!s) return;
    rec = new monitor::Recorder;
    recording = rec->start(s) && rec->waitRunning(10);
  }
  static void TearDownTestSuite() {
    delete rec;
    rec = nullptr;
  }

  void SetUp() override {
    if (!rec)
      GTEST_SKIP() << "no private PulseAudio server (run through tests/qt/run_pulse.sh; it says why not)";
    ASSERT_TRUE(recording) << "parec did not start, or the sink's monitor delivers nothing";
    ASSERT_TRUE(tmp.isValid());
    backend = std::make_unique<platform::qt::QtBackend>();
    ASSERT_TRUE(backend->sound().outputOpen()) << "the server is there, yet no output opened";
    QTest::qWait(200);
    from = rec->count();
  }
  void TearDown() override { backend.reset(); }

  std::string file(const char* name) { return QDir(tmp.path()).filePath(name).toStdString(); }

  // The pitch of the recording between two samples, from its zero crossings.
  double pitch(long start, long end) const {
    long crossings = 0;
    for (long i = start + 1; i < end; ++i)
      if ((samples[static_cast<size_t>(i - 1)] < 0) != (samples[static_cast<size_t>(i)] < 0)) ++crossings;
    return end > start ? crossings * monitor::kRate / (2.0 * static_cast<double>(end - start)) : 0;
  }

  // The sounds heard since the test began (louder than a tenth of full scale), with their pitches.
  std::vector<Heard> heardSoFar() {
    auto all = rec->samples();
    samples.assign(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    std::vector<Heard> out;
    for (const monitor::Segment& seg : monitor::segments(samples, 0.1, 5))
      out.push_back(Heard{seg, pitch(seg.start, seg.end),
                          static_cast<long>(samples.size()) - seg.end > monitor::kRate / 20});
    return out;
  }

  // Waits, the event loop running, until what has been heard satisfies `done`; false at the deadline.
  bool hearUntil(const std::function<bool(const std::vector<Heard>&)>& done) {
    return QTest::qWaitFor([&] { return done(heardSoFar()); }, kDeadlineMs);
  }

  // Everything heard, once the last sound is over; the recording goes to recording.wav for sox.
  std::vector<Heard> heard() {
    hearUntil([](const std::vector<Heard>& h) { return h.empty() || h.back().over; });
    auto h = heardSoFar();
    monitor::writeRecording(file("recording.wav"), samples);
    return h;
  }

  // sox's view of the recording: its largest amplitude.
  double soxMaxAmplitude() {
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QString::fromStdString(file("recording.wav")), "-n", "stat"});
    if (!sox.waitForFinished(10000)) return -1;
    for (const QString& line : QString::fromLocal8Bit(sox.readAllStandardError()).split('\n')) {
      if (line.startsWith(QStringLiteral("Maximum amplitude:")))
        return line.section(':', 1).trimmed().toDouble();
    }
    return -1;
  }

  static inline monitor::Recorder* rec = nullptr;
  static inline bool recording = false;
  size_t from = 0;
  QTemporaryDir tmp;
  std::unique_ptr<platform::qt::QtBackend> backend;
  std::vector<int16_t> samples;
};

std::string describe(const std::vector<Heard>& heard) {
  std::string out;
  for (const Heard& h : heard)
    out += std::to_string(static_cast<int>(h.seconds() * 1000 + 0.5)) + " ms at " +
           std::to_string(static_cast<int>(h.hz + 0.5)) + " Hz" + (h.over ? "" : " (still sounding)") + "; ";
  return out.empty() ? "nothing" : out;
}

// The number of sounds heard whole (over) at the pitch.
size_t wholeAt(const std::vector<Heard>& h, double hz) {
  return static_cast<size_t>(
      std::count_if(h.begin(), h.end(), [hz](const Heard& x) { return x.over && pitchIs(x.hz, hz); }));
}

void expectSong(const Heard& h, double seconds, double hz) {
  EXPECT_TRUE(pitchIs(h.hz, hz)) << h.hz << " Hz";
  EXPECT_LE(h.seconds(), seconds + 0.010);
  EXPECT_GE(h.seconds(), seconds * kSongLoss);
}

TEST_F(RealSound, KeySoundsAndASongArriveWhole) {
  // Shaped like the program's key sounds (mono, 22.05 kHz) and its songs (stereo, 44.1 kHz).
  const std::string key = file("key.wav"), song = file("song.wav");
  ASSERT_TRUE(monitor::writeTone(key, 22050, 1, 0.120, 1000, 0.5));
  ASSERT_TRUE(monitor::writeTone(song, 44100, 2, 0.600, 440, 0.4));
  for (size_t i = 0; i < 3; ++i) {
    backend->playWave(key);
    ASSERT_TRUE(hearUntil([i](const auto& h) { return wholeAt(h, 1000) == i + 1; }))
        << "key sound " << i << " not heard: " << describe(heardSoFar());
  }
  ASSERT_TRUE(backend->mediaOpen("c:\\song.wav", song));
  ASSERT_TRUE(backend->mediaPlay("c:\\song.wav"));
  ASSERT_TRUE(hearUntil([](const auto& h) { return wholeAt(h, 440) == 1; })) << describe(heardSoFar());
  backend->mediaClose("c:\\song.wav");
  auto s = heard();
  ASSERT_EQ(s.size(), 4u) << describe(s);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(pitchIs(s[i].hz, 1000)) << "key sound " << i << ": " << describe(s);
    EXPECT_NEAR(s[i].seconds(), 0.120, 0.005) << "key sound " << i << ": " << describe(s);
  }
  expectSong(s[3], 0.600, 440);
  EXPECT_NEAR(soxMaxAmplitude(), 0.5, 0.03);
}

TEST_F(RealSound, NewSoundEndsTheOldAndStopEndsIt) {
  const std::string longTone = file("long.wav"), shortTone = file("short.wav");
  ASSERT_TRUE(monitor::writeTone(longTone, 22050, 1, 1.0, 600, 0.5));
  ASSERT_TRUE(monitor::writeTone(shortTone, 22050, 1, 0.100, 1200, 0.5));
  backend->playWave(longTone);
  ASSERT_TRUE(hearUntil([](const auto& h) { return !h.empty() && h[0].seconds() > 0.1; }))
      << describe(heardSoFar());
  backend->playWave(shortTone);  // the long one ends here, the short one plays whole
  ASSERT_TRUE(hearUntil([](const auto& h) { return !h.empty() && h[0].over; })) << describe(heardSoFar());
  backend->playWave(longTone);
  ASSERT_TRUE(hearUntil([](const auto& h) { return h.size() == 2 && h[1].seconds() > 0.05; }))
      << describe(heardSoFar());
  backend->stopWave();
  auto s = heard();
  // The first tone and the second touch: one stretch, the long tone cut short, then the short one whole.
  ASSERT_EQ(s.size(), 2u) << describe(s);
  const long tail = monitor::kRate / 10, edge = monitor::kRate / 200;
  const monitor::Segment& first = s[0].seg;
  ASSERT_GT(first.end - first.start, tail + 2 * edge) << describe(s);
  EXPECT_LT(s[0].seconds(), 1.0) << "the long tone was not cut: " << describe(s);
  EXPECT_TRUE(pitchIs(pitch(first.start, first.end - tail - edge), 600)) << describe(s);
  EXPECT_TRUE(pitchIs(pitch(first.end - tail + edge, first.end), 1200)) << describe(s);
  EXPECT_NEAR(s[0].seconds() - (first.end - tail - first.start) / double(monitor::kRate), 0.100, 0.005);
  // The stopped one: the long tone again, ended before its end.
  EXPECT_TRUE(pitchIs(s[1].hz, 600)) << describe(s);
  EXPECT_LT(s[1].seconds(), 0.95) << describe(s);
}

TEST_F(RealSound, ClosedSongCanBeReplacedAndPlaysAnew) {
  const std::string song = file("123.wav");
  ASSERT_TRUE(monitor::writeTone(song, 44100, 2, 0.300, 440, 0.4));
  ASSERT_TRUE(backend->mediaOpen("c:\\123.wav", song));
  ASSERT_TRUE(backend->mediaPlay("c:\\123.wav"));
  ASSERT_TRUE(hearUntil([](const auto& h) { return wholeAt(h, 440) == 1; })) << describe(heardSoFar());
  backend->mediaClose("c:\\123.wav");
  ASSERT_TRUE(QFile::remove(QString::fromStdString(song)));
  ASSERT_TRUE(monitor::writeTone(song, 44100, 2, 0.700, 660, 0.4));
  ASSERT_TRUE(backend->mediaOpen("c:\\123.wav", song));
  ASSERT_TRUE(backend->mediaPlay("c:\\123.wav"));
  ASSERT_TRUE(hearUntil([](const auto& h) { return wholeAt(h, 660) == 1; })) << describe(heardSoFar());
  backend->mediaClose("c:\\123.wav");
  auto s = heard();
  ASSERT_EQ(s.size(), 2u) << describe(s);
  expectSong(s[0], 0.300, 440);
  expectSong(s[1], 0.700, 660);
}

// At rest nothing runs: the output closes a few seconds after the last sound, and the next sound opens it
// again and arrives whole.
TEST_F(RealSound, TheOutputRestsInSilenceAndWakesForTheNextSound) {
  const std::string key = file("key.wav");
  ASSERT_TRUE(monitor::writeTone(key, 22050, 1, 0.120, 1000, 0.5));
  backend->playWave(key);
  EXPECT_FALSE(backend->sound().atRest());
  ASSERT_TRUE(QTest::qWaitFor([&] { return backend->sound().atRest(); }, 10000)) << "the output never rested";
  backend->playWave(key);
  EXPECT_FALSE(backend->sound().atRest());
  ASSERT_TRUE(hearUntil([](const auto& h) { return wholeAt(h, 1000) == 2; })) << describe(heardSoFar());
  auto s = heard();
  ASSERT_EQ(s.size(), 2u) << describe(s);
  for (const auto& seg : s) EXPECT_NEAR(seg.seconds(), 0.120, 0.005) << describe(s);
}

}  // namespace
