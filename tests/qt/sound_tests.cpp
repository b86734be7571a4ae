// Real sound through a private PulseAudio null sink (run_pulse.sh): what the backend plays is recorded
// from the sink's monitor, and each sound must arrive whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <string>

#include "monitor.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_sound.h"

namespace {

// Songs go through Qt's media player, whose GStreamer sink may drop the first few tens of milliseconds
// on a busy machine (a sanitizer build, parallel tests). Key sounds go through our own output: exact.
constexpr double kSongSlack = 0.045;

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

  // The sounds heard since the test began (louder than a tenth of full scale).
  std::vector<monitor::Segment> heard() {
    QTest::qWait(300);
    auto all = rec->samples();
    samples.assign(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    monitor::writeRecording(file("recording.wav"), samples);
    return monitor::segments(samples, 0.1, 5);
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

std::string describe(const std::vector<monitor::Segment>& s) {
  std::string out;
  for (auto& x : s) out += std::to_string(static_cast<int>(x.seconds() * 1000 + 0.5)) + " ms; ";
  return out;
}

TEST_F(RealSound, KeySoundsAndASongArriveWhole) {
  // Shaped like the program's key sounds (mono, 22.05 kHz) and its songs (stereo, 44.1 kHz).
  const std::string key = file("key.wav"), song = file("song.wav");
  ASSERT_TRUE(monitor::writeTone(key, 22050, 1, 0.120, 1000, 0.5));
  ASSERT_TRUE(monitor::writeTone(song, 44100, 2, 0.600, 440, 0.4));
  for (int i = 0; i < 3; ++i) {
    backend->playWave(key);
    QTest::qWait(350);
  }
  ASSERT_TRUE(backend->mediaOpen("c:\\song.wav", song));
  ASSERT_TRUE(backend->mediaPlay("c:\\song.wav"));
  QTest::qWait(1500);
  backend->mediaClose("c:\\song.wav");
  auto s = heard();
  ASSERT_EQ(s.size(), 4u) << describe(s);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(s[i].seconds(), 0.120, 0.005) << "key sound " << i << ": " << describe(s);
  EXPECT_NEAR(s[3].seconds(), 0.600, kSongSlack) << describe(s);
  EXPECT_NEAR(soxMaxAmplitude(), 0.5, 0.03);
}

TEST_F(RealSound, NewSoundEndsTheOldAndStopEndsIt) {
  const std::string longTone = file("long.wav"), shortTone = file("short.wav");
  ASSERT_TRUE(monitor::writeTone(longTone, 22050, 1, 1.0, 600, 0.5));
  ASSERT_TRUE(monitor::writeTone(shortTone, 22050, 1, 0.100, 1200, 0.5));
  backend->playWave(longTone);
  QTest::qWait(300);
  backend->playWave(shortTone);  // the long one ends here, the short one plays whole
  QTest::qWait(500);
  backend->playWave(longTone);
  QTest::qWait(200);
  backend->stopWave();
  QTest::qWait(300);
  auto s = heard();
  // The first tone and the second touch: one stretch of about 300 + 100 ms, then the stopped one.
  ASSERT_EQ(s.size(), 2u) << describe(s);
  EXPECT_NEAR(s[0].seconds(), 0.400, 0.060) << describe(s);
  EXPECT_LT(s[1].seconds(), 0.400) << describe(s);
}

TEST_F(RealSound, ClosedSongCanBeReplacedAndPlaysAnew) {
  const std::string song = file("123.wav");
  ASSERT_TRUE(monitor::writeTone(song, 44100, 2, 0.300, 440, 0.4));
  ASSERT_TRUE(backend->mediaOpen("c:\\123.wav", song));
  ASSERT_TRUE(backend->mediaPlay("c:\\123.wav"));
  QTest::qWait(800);
  backend->mediaClose("c:\\123.wav");
  ASSERT_TRUE(QFile::remove(QString::fromStdString(song)));
  ASSERT_TRUE(monitor::writeTone(song, 44100, 2, 0.700, 660, 0.4));
  ASSERT_TRUE(backend->mediaOpen("c:\\123.wav", song));
  ASSERT_TRUE(backend->mediaPlay("c:\\123.wav"));
  QTest::qWait(2000);
  backend->mediaClose("c:\\123.wav");
  auto s = heard();
  ASSERT_EQ(s.size(), 2u) << describe(s);
  EXPECT_NEAR(s[0].seconds(), 0.300, kSongSlack) << describe(s);
  EXPECT_NEAR(s[1].seconds(), 0.700, kSongSlack) << describe(s);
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
  auto s = heard();
  ASSERT_EQ(s.size(), 2u) << describe(s);
  for (const auto& seg : s) EXPECT_NEAR(seg.seconds(), 0.120, 0.005) << describe(s);
}

}  // namespace
