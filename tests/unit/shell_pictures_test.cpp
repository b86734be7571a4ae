// The main window's pictures on the headless backend: the background 123.jpg stretched over the window
// and painted again from the file after each resize; the picture panel, whose pixel pass turns exactly
// RGB(79,79,79) black, and which a missing 23.jpg leaves empty with the toggle where it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless/headless.h"
#include "platform/model.h"
#include "platform/picture.h"
#include "platform/runtime.h"
#include "shell/form1.h"
#include "tests/unit/main_window_fixture.h"

namespace fs = std::filesystem;
using platform::Colour;
using platform::RGB;

namespace {

constexpr Colour kGrey = RGB(79, 79, 79);
constexpr Colour kNearGrey = RGB(79, 79, 80);
constexpr Colour kOther = RGB(200, 30, 30);

class PicturePanelTest : public MainWindowTest {
 protected:
  void start() {
    main_ = std::make_unique<Form1>();
    main_->Show();
  }
  // A 2 x 2 picture, saved losslessly under the JPEG's name (pictures load by their content).
  void writePicture(Colour topLeft, Colour topRight, Colour bottom, const std::string& name = "23") {
    platform::Image img(2, 2, bottom);
    img.setPixel(0, 0, topLeft);
    img.setPixel(1, 0, topRight);
    ASSERT_TRUE(img.save(dir_ + "/picture.png"));
    fs::rename(dir_ + "/picture.png", dir_ + "/" + name + ".jpg");
  }
  // The panel's drawing at a fraction of its width and height.
  Colour at(double fx, double fy) const {
    const platform::Image& d = main_->Picture3.canvas.drawing();
    return d.pixel(static_cast<int>(fx * d.width()), static_cast<int>(fy * d.height()));
  }
};

using BackgroundTest = PicturePanelTest;

TEST_F(BackgroundTest, StretchedOverTheWindowAndReloadedAtEachResize) {
  writePicture(kOther, kNearGrey, kGrey, "123");
  start();
  const platform::Image& d = main_->canvas.drawing();
  ASSERT_TRUE(main_->canvas.painted());
  EXPECT_EQ(d.pixel(0, 0), kOther);
  EXPECT_EQ(d.pixel(d.width() - 1, 0), kNearGrey);
  EXPECT_EQ(d.pixel(d.width() / 2, d.height() - 1), kGrey);
  // After the start-up a new size paints the file as it is now.
  writePicture(kNearGrey, kNearGrey, kNearGrey, "123");
  main_->Width = main_->Width + 150;
  EXPECT_EQ(main_->canvas.drawing().pixel(0, 0), kNearGrey);
  // Without the file the window keeps the background picture it had; nothing of the earlier size's
  // stretched paint stays on the resized window.
  fs::remove(dir_ + "/123.jpg");
  main_->Width = main_->Width - 300;
  ASSERT_NE(main_->picture(), nullptr);
  EXPECT_EQ(main_->picture()->pixel(0, 0), kNearGrey);
  EXPECT_EQ(main_->canvas.drawing().qimage().pixelColor(0, 0).alpha(), 0);
  EXPECT_TRUE(main_->resizebo);
}

TEST_F(PicturePanelTest, ShowsThePictureStretchedWithOnlyExactGreyTurnedBlack) {
  start();
  writePicture(kGrey, kNearGrey, kOther);
  main_->Picture3_Click();
  EXPECT_FALSE(main_->pDisp);
  ASSERT_TRUE(main_->Picture3.canvas.painted());
  const platform::Image& d = main_->Picture3.canvas.drawing();
  // Stretched over the whole panel: the quadrants follow the picture's pixels.
  EXPECT_EQ(at(0.25, 0.25), RGB(0, 0, 0));
  EXPECT_EQ(at(0.75, 0.25), kNearGrey);
  EXPECT_EQ(at(0.25, 0.75), kOther);
  EXPECT_EQ(at(0.99, 0.99), kOther);
  for (int y = 0; y < d.height(); ++y)
    for (int x = 0; x < d.width(); ++x) ASSERT_NE(d.pixel(x, y), kGrey) << x << "," << y;
}

TEST_F(PicturePanelTest, ClicksToggleAndEachShowLoadsTheFileAnew) {
  start();
  writePicture(kOther, kOther, kOther);
  main_->Picture3_Click();
  EXPECT_EQ(at(0.5, 0.5), kOther);
  main_->Picture3_Click();
  EXPECT_TRUE(main_->pDisp);
  EXPECT_FALSE(main_->Picture3.canvas.painted());
  EXPECT_EQ(main_->Picture3.picture(), nullptr);
  writePicture(kNearGrey, kNearGrey, kNearGrey);
  main_->Picture3_Click();
  EXPECT_FALSE(main_->pDisp);
  EXPECT_EQ(at(0.5, 0.5), kNearGrey);
}

TEST_F(PicturePanelTest, MissingPictureLeavesThePanelEmptyAndTheToggleUnchanged) {
  start();
  main_->Picture3_Click();
  EXPECT_TRUE(main_->pDisp);
  EXPECT_FALSE(main_->Picture3.canvas.painted());
  EXPECT_EQ(main_->Picture3.picture(), nullptr);
  // Once the file is there, the next click shows it.
  writePicture(kOther, kOther, kOther);
  main_->Picture3_Click();
  EXPECT_FALSE(main_->pDisp);
  EXPECT_EQ(at(0.5, 0.5), kOther);
}

// The panel's pass works on the surface's rows; it must give, pixel for pixel, what reading and setting
// each of the 1001 x 1001 points does, on the shipped picture and on a small one, at the panel's size and
// at sizes where points share pixels or leave pixels out.
TEST_F(PicturePanelTest, RowPassMatchesThePointByPointPass) {
  platform::Image small(5, 4, kOther);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      if ((x + y) % 2 == 0) small.setPixel(x, y, kGrey);
  small.setPixel(4, 3, kGrey);
  small.setPixel(1, 0, kNearGrey);
  auto shipped = platform::LoadPicture(std::string(ORVELCALC_DATA_EN) + "/23.jpg");
  ASSERT_TRUE(shipped.has_value());
  struct Case {
    const char* picture;
    const platform::Image* img;
    int w, h;
  };
  const Case cases[] = {
      {"23.jpg", &*shipped, 313, 209}, {"23.jpg", &*shipped, 1700, 1100}, {"small", &small, 313, 209},
      {"small", &small, 1500, 7},      {"small", &small, 3, 2},
  };
  for (const Case& c : cases) {
    platform::Canvas byPoint, byRow;
    long changed = 0;
    for (platform::Canvas* cv : {&byPoint, &byRow}) {
      cv->resizePixels(c.w, c.h);
      cv->Scale(0, 0, 4692, 3132);
      cv->PaintPicture(*c.img, 0, 0, 4692, 3132);
      cv->Scale(0, 0, 1000, 1000);
    }
    for (int x = 0; x <= 1000; ++x)
      for (int y = 0; y <= 1000; ++y)
        if (byPoint.Point(x, y) == kGrey) {
          byPoint.PSet(x, y, RGB(0, 0, 0));
          ++changed;
        }
    byRow.ReplaceColour(0, 0, 1000, 1000, kGrey, RGB(0, 0, 0));
    EXPECT_GT(changed, 0) << c.picture;
    EXPECT_EQ(byRow.painted(), byPoint.painted()) << c.picture;
    EXPECT_TRUE(byRow.drawing().qimage() == byPoint.drawing().qimage())
        << c.picture << " at " << c.w << "x" << c.h;
  }
}

}  // namespace
