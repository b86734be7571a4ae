// Sound files that lie about their size, or are no sound at all: decoded to nothing, never to a crash or to
// an allocation the header asked for.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "monitor.h"
#include "platform/qt/qt_wavfile.h"

using platform::qt::decodeSoundFile;

namespace {

// Writes `seconds` of a quiet square wave in the given libsndfile format; false when this libsndfile cannot.
bool writeSound(const std::string& path, int format, int rate, int channels, double seconds,
                float amp = 0.1f) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  // A libsndfile built without a codec, such as Vorbis, fails here, and the caller can skip the
  // case.
  if (!sf_format_check(&info)) return false;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  const long frames = static_cast<long>(seconds * rate);
  std::vector<float> block(static_cast<size_t>(4096 * channels), 0.0f);
  // i / channels is the frame number, so the channels of a frame get the same value. The wave is
  // 25 frames up and 25 down.
  for (size_t i = 0; i < block.size(); ++i) block[i] = (i / channels) % 50 < 25 ? amp : -amp;
  // The one block is written again and again, the last time in part: 40 s at 22050 Hz are 882000
  // frames, 215 full blocks and 1360 frames.
  for (long done = 0; done < frames; done += 4096)
    sf_writef_float(f, block.data(), std::min(4096L, frames - done));
  // Closing completes the file and its header, so it has to come before the file is read.
  sf_close(f);
  return true;
}

// Overwrites bytes of a file at an offset, as a hand-edited header.
void patch(const std::string& path, long offset, const void* bytes, size_t n) {
  // ReadWrite keeps the contents; WriteOnly alone would empty the file on opening.
  QFile f(QString::fromStdString(path));
  // A failed ASSERT leaves this function only. The caller goes on with the file as it is, and the
  // test counts as failed.
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek(offset));
  ASSERT_EQ(f.write(static_cast<const char*>(bytes), static_cast<qint64>(n)), static_cast<qint64>(n));
}

// The bytes go out in the host's order, which matches the little-endian fields of a WAV header on
// a little-endian machine.
void patch32(const std::string& path, long offset, uint32_t v) {
  patch(path, offset, &v, 4);
}
void patch16(const std::string& path, long offset, uint16_t v) {
  patch(path, offset, &v, 2);
}

// make creates the file at the path it is given; frames is the length that decodeSoundFile must
// then report.
struct FileCase {
  const char* what;
  std::function<bool(const std::string&)> make;  // false: this machine cannot make it (skipped)
  long frames;                                   // -1: refused
};

TEST(SoundFiles, HeadersThatLieAndFilesThatAreNoSound) {
  QTemporaryDir tmp;
  const FileCase cases[] = {
      {"a short key sound",
       [](const std::string& p) { return monitor::writeTone(p, 22050, 1, 0.5, 440, 0.5); }, 11025},
      {"spoken instructions of 40 s",
       [](const std::string& p) { return writeSound(p, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 40); },
       882000},
      {"longer than any sound of the program (61 s)",
       [](const std::string& p) { return writeSound(p, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 61); }, -1},
      {"header claims 64 channels at 768 kHz for 600 s",
       [](const std::string& p) {
         if (!monitor::writeTone(p, 44100, 2, 1.3, 440, 0.5)) return false;  // ~228 KB
         // In a WAV file with the plain 44-byte header, 22 is the channel count, 24 the sample
         // rate, 28 the bytes per second and 32 the bytes per frame, here 64 * 2 = 128. The four
         // agree with each other.
         patch16(p, 22, 64);
         patch32(p, 24, 768000);
         patch32(p, 28, 768000u * 64 * 2);
         patch16(p, 32, 128);
         patch32(p, 4, 0xFFFFFFF0u);
         patch32(p, 40, 0xFFFFFFC0u);
         return true;
       },
       -1},
      {"header claims 4 GB of stereo at 44.1 kHz, the file holds 1.3 s",
       [](const std::string& p) {
         if (!monitor::writeTone(p, 44100, 2, 1.3, 440, 0.5)) return false;
         patch32(p, 4, 0xFFFFFFF0u);
         // Offset 40 is the size of the sample data. The length must come from what is there: 1.3
         // s * 44100 = 57330 frames.
         patch32(p, 40, 0xFFFFFFC0u);
         return true;
       },
       57330},
      {"header claims 1 s, the file holds 0.1 s",
       [](const std::string& p) {
         if (!monitor::writeTone(p, 8000, 1, 0.1, 440, 0.5)) return false;
         // 16000 bytes are 8000 frames of 16-bit mono, one second; the file has 0.1 * 8000 = 800.
         patch32(p, 40, 16000);
         return true;
       },
       800},
      {"small FLAC of a silence a little longer than a minute",
       [](const std::string& p) { return writeSound(p, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 1, 61, 0); },
       -1},
      {"Ogg Vorbis a little longer than a minute",
       [](const std::string& p) { return writeSound(p, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 8000, 1, 61); }, -1},
      {"random bytes",
       [](const std::string& p) {
         QFile f(QString::fromStdString(p));
         if (!f.open(QIODevice::WriteOnly)) return false;
         std::vector<char> junk(4096);
         uint32_t x = 12345;
         // A generator with a fixed seed: the bytes look random but are the same in each run.
         for (char& c : junk) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
         f.write(junk.data(), static_cast<qint64>(junk.size()));
         return true;
       },
       -1},
      {"empty",
       [](const std::string& p) { return QFile(QString::fromStdString(p)).open(QIODevice::WriteOnly); }, -1},
      {"a folder", [](const std::string& p) { return QDir().mkdir(QString::fromStdString(p)); }, -1},
      {"a FIFO with no writer", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, -1},
  };
  int n = 0;
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A number of its own for each case, since mkdir and mkfifo need a path that does not exist
    // yet. The name ends in .wav for FLAC and Ogg as well.
    const std::string path = QDir(tmp.path()).filePath(QString("s%1.wav").arg(n++)).toStdString();
    if (!c.make(path)) {
      std::printf("skipped (this libsndfile cannot write it): %s\n", c.what);
      continue;
    }
    // Opening a FIFO for reading normally blocks until a writer comes, so a decoder that just
    // opened the path would hang here.
    auto clip = decodeSoundFile(path);
    if (c.frames < 0) {
      EXPECT_EQ(clip, nullptr);
    } else {
      ASSERT_NE(clip, nullptr);
      EXPECT_EQ(clip->frames(), c.frames);
    }
  }
  EXPECT_EQ(decodeSoundFile(QDir(tmp.path()).filePath("missing.wav").toStdString()), nullptr);
}

}  // namespace
