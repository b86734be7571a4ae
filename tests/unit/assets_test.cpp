// The data files that ship beside each program: present in both program folders and usable as shipped.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folder is a build-time path, so the tests read the files from where the build put them. The
// name only labels failures.
struct Edition {
  const char* name;
  const char* folder;
};

const Edition kEditions[] = {{"en", ORVELCALC_DATA_EN}, {"zh", ORVELCALC_DATA_ZH}};

struct KeySound {
  std::string name;
  std::string file;
};

// The key-sound table, from the list that also drives assets/make-assets.sh.
std::vector<KeySound> keySounds() {
  // A list that cannot be opened gives no rows rather than an error; the test that demands 48 rows
  // is what notices it.
  std::ifstream in(std::string(ORVELCALC_SOURCE_DIR) + "/assets/keysounds.tsv");
  std::vector<KeySound> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    KeySound row;
    // Fields are cut at tabs, not at blanks, so a name such as "L N" stays whole. Whatever follows
    // a second tab is left unread.
    std::getline(fields, row.name, '\t');
    std::getline(fields, row.file, '\t');
    rows.push_back(row);
  }
  return rows;
}

// Reads the bytes unchanged, since binary mode does no line-end translation and the CR LF test
// depends on that. A file that cannot be opened reads as an empty string, which the callers' size
// checks catch.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QImage loadImage(const fs::path& path) {
  return QImage(QString::fromStdString(path.string()));
}

// Walks the text one character at a time: the high bits of the lead byte tell how many
// continuation bytes follow, and each of those must look like 10xxxxxx. For C3 B7, C3 asks for one
// more byte, B7 passes, and the walk moves on by two.
bool validUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t more = c < 0x80             ? 0
                        : (c & 0xE0) == 0xC0 ? 1
                        : (c & 0xF0) == 0xE0 ? 2
                        : (c & 0xF8) == 0xF0 ? 3
                                             : 4;
    // A count of 4 marks a byte that cannot start a character. The second condition rejects a
    // character cut off by the end of the text, and keeps the inner loop inside the string.
    if (more == 4 || i + more >= s.size()) return false;
    for (size_t k = 1; k <= more; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += more + 1;
  }
  return true;
}

struct WavInfo {
  bool opened = false;
  int format = 0;
  int channels = 0;
  int rate = 0;
  sf_count_t frames = 0;
  // Stays -1 when no sample is loud enough, so silence can be told from a sound at frame 0.
  sf_count_t firstLoudFrame = -1;  // first frame with a sample above 2% of full scale
};

// Reads blocks of 1024 frames only until the first loud sample is found; the other fields come
// from the header. If the file cannot be opened, the defaults are returned with opened still
// false.
WavInfo readWav(const fs::path& path) {
  WavInfo info;
  // libsndfile wants the format field to be zero when it opens a file for reading, hence the empty
  // braces.
  SF_INFO sfinfo{};
  SNDFILE* f = sf_open(path.string().c_str(), SFM_READ, &sfinfo);
  if (!f) return info;
  info.opened = true;
  info.format = sfinfo.format;
  info.channels = sfinfo.channels;
  info.rate = sfinfo.samplerate;
  info.frames = sfinfo.frames;
  std::vector<float> buf(static_cast<size_t>(sfinfo.channels) * 1024);
  sf_count_t at = 0;
  sf_count_t got;
  while (info.firstLoudFrame < 0 && (got = sf_readf_float(f, buf.data(), 1024)) > 0) {
    for (sf_count_t i = 0; i < got * sfinfo.channels; ++i) {
      if (buf[static_cast<size_t>(i)] > 0.02f || buf[static_cast<size_t>(i)] < -0.02f) {
        // Samples of the channels are interleaved, so the division turns a sample index into a
        // frame index: in stereo, sample 7 of the block that starts at frame 1024 lies in frame
        // 1027.
        info.firstLoudFrame = at + i / sfinfo.channels;
        // This leaves only the inner loop; the outer one stops because firstLoudFrame is no longer
        // negative.
        break;
      }
    }
    at += got;
  }
  sf_close(f);
  return info;
}

TEST(KeySoundList, HasTheFortyEightRowsOfTheTable) {
  const auto rows = keySounds();
  ASSERT_EQ(rows.size(), 48u);
  std::set<std::string> names, files;
  for (const auto& r : rows) {
    names.insert(r.name);
    files.insert(r.file);
  }
  // The sets drop duplicates, so a size below 48 means that a value was repeated.
  EXPECT_EQ(names.size(), 48u) << "a sound name is listed twice";
  EXPECT_EQ(files.size(), 48u) << "a file is listed twice";
  // Names with blanks and non-ASCII characters survive the list intact.
  EXPECT_TRUE(names.count("L N"));
  EXPECT_TRUE(names.count("\u00F7"));
  EXPECT_TRUE(names.count("\u03C0"));
}

// Every key sound, and the spoken instructions: 16-bit PCM WAV, mono or stereo, 22050 or 44100 Hz, sounding
// within 30 ms of its start. The sounds of the spoken result fit one 618 ms tick with room to spare.
TEST(DataFiles, SoundsArePcmWavsThatStartAtOnce) {
  auto files = keySounds();
  // The instructions have no row in the list. The name stays empty because only the file is used
  // below.
  files.push_back({"", "shuoming.wav"});
  const std::set<std::string> spokenResult = {"0.wav", "1.wav", "2.wav", "3.wav", "4.wav",   "5.wav",
                                              "6.wav", "7.wav", "8.wav", "9.wav", "dot.wav", "fushu.wav"};
  for (const auto& ed : kEditions) {
    for (const auto& row : files) {
      SCOPED_TRACE(std::string(ed.name) + "/" + row.file);
      const WavInfo w = readWav(fs::path(ed.folder) / row.file);
      ASSERT_TRUE(w.opened) << sf_strerror(nullptr);
      // The format value packs the container and the sample encoding together, so each is masked
      // out before it is compared.
      EXPECT_EQ(w.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
      EXPECT_EQ(w.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
      EXPECT_TRUE(w.channels == 1 || w.channels == 2) << w.channels;
      EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
      // This has to come before the time check, because -1 would pass as a negative time. At 22050
      // Hz the last frame allowed below is 661, about 29.98 ms.
      ASSERT_GE(w.firstLoudFrame, 0) << "silent";
      EXPECT_LT(w.firstLoudFrame * 1000.0 / w.rate, 30.0);
      if (spokenResult.count(row.file)) {
        EXPECT_LT(w.frames * 1000.0 / w.rate, 600.0);
      }
    }
  }
}

// Which edition ships which file besides the key sounds.
TEST(DataFiles, EachEditionShipsItsFiles) {
  // The flags work both ways: false demands that the file is absent, so instructions.png turning
  // up in the zh folder fails the test.
  struct Case {
    const char* file;
    bool en, zh;
  } const cases[] = {{"123.jpg", true, true},          {"23.jpg", true, true},
                     {"picture1.bmp", true, true},     {"orvelcalc.png", true, true},
                     {"coclus.txt", true, true},       {"shuoming.wav", true, true},
                     {"instructions.png", true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(fs::exists(fs::path(ORVELCALC_DATA_EN) / c.file), c.en) << "en/" << c.file;
    EXPECT_EQ(fs::exists(fs::path(ORVELCALC_DATA_ZH) / c.file), c.zh) << "zh/" << c.file;
  }
}

TEST(DataFiles, PicturesDecode) {
  for (const auto& ed : kEditions) {
    SCOPED_TRACE(ed.name);
    const fs::path dir(ed.folder);
    const QImage background = loadImage(dir / "123.jpg");
    EXPECT_EQ(background.width(), 1920);
    EXPECT_EQ(background.height(), 1080);
    const QImage icon = loadImage(dir / "orvelcalc.png");
    // A picture that fails to load has width and height 0 and would pass as square, so it is ruled
    // out first.
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), icon.height());
  }
  EXPECT_FALSE(loadImage(fs::path(ORVELCALC_DATA_EN) / "instructions.png").isNull());
}

// The picture panel turns exactly RGB(79,79,79) black: the picture must decode to that colour in places,
// and hold near misses that must stay as they are.
TEST(DataFiles, PanelPictureDecodesToTheExactGrey) {
  for (const auto& ed : kEditions) {
    SCOPED_TRACE(ed.name);
    const QImage img = loadImage(fs::path(ed.folder) / "23.jpg").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(img.isNull());
    long exact = 0, near = 0;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y);
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        // Near misses leave out the exact colour: (79,80,78) counts as near, while (79,79,82) is
        // off by 3 and counts as neither.
        if (r == 79 && g == 79 && b == 79) {
          ++exact;
        } else if (std::abs(r - 79) <= 2 && std::abs(g - 79) <= 2 && std::abs(b - 79) <= 2) {
          ++near;
        }
      }
    }
    // Widened before the multiplication so that the product is computed as a long.
    const long all = static_cast<long>(img.width()) * img.height();
    EXPECT_GT(exact, all / 10);
    EXPECT_GT(near, all / 20);
  }
}

TEST(DataFiles, PictureBoxBitmapIs78By58At24Bits) {
  for (const auto& ed : kEditions) {
    SCOPED_TRACE(ed.name);
    const std::string bmp = readAll(fs::path(ed.folder) / "picture1.bmp");
    // A BMP file header of 14 bytes and an info header of 40 make 54, which covers every offset
    // read below.
    ASSERT_GE(bmp.size(), 54u);
    // The step through unsigned char keeps bytes from 0x80 up from being sign-extended.
    const auto u8 = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bmp[i])); };
    const auto le32 = [&](size_t i) { return u8(i) | u8(i + 1) << 8 | u8(i + 2) << 16 | u8(i + 3) << 24; };
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // Offset 18 holds the width, 22 the height and 28 the bits per pixel, all little-endian. A
    // height of -58 is stored as C6 FF FF FF, which is why it is made signed before abs.
    EXPECT_EQ(le32(18), 78u);
    EXPECT_EQ(std::abs(static_cast<int32_t>(le32(22))), 58);  // negative when stored top down
    EXPECT_EQ(u8(28) | u8(29) << 8, 24u);
    const QImage img = loadImage(fs::path(ed.folder) / "picture1.bmp");
    EXPECT_EQ(img.size().width(), 78);
    EXPECT_EQ(img.size().height(), 58);
  }
}

// The instructions text: UTF-8, every line ended by CR LF, the whole ended by one CR LF.
TEST(DataFiles, InstructionsTextHasCrLfLines) {
  for (const auto& ed : kEditions) {
    SCOPED_TRACE(ed.name);
    const std::string text = readAll(fs::path(ed.folder) / "coclus.txt");
    // Also keeps the tail checks at the end of the loop from counting back past the start of a
    // short text.
    ASSERT_GT(text.size(), 100u);
    EXPECT_TRUE(validUtf8(text));
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "lone LF at byte " << i;
      }
      if (text[i] == '\r') {
        EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "lone CR at byte " << i;
      }
    }
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_NE(text.substr(text.size() - 4), "\r\n\r\n");
  }
}

}  // namespace
