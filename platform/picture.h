#pragma once
// A decoded picture (JPEG, BMP, PNG) or a drawing surface, in pixels.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/variant.h"

class QImage;

namespace platform {

class Image {
 public:
  Image();
  Image(int width, int height, Colour fill);
  Image(const Image& o);
  Image& operator=(const Image& o);
  ~Image();
  bool isNull() const;
  int width() const;
  int height() const;
  Colour pixel(int x, int y) const;  // black outside
  void setPixel(int x, int y, Colour c);
  // Draws src stretched over the pixel rectangle (x, y, w, h), a plain copy.
  void drawStretched(const Image& src, int x, int y, int w, int h);
  void fill(Colour c);
  // Every pixel of colour `from` in one of the columns xs and one of the rows ys becomes `to`; indices
  // outside the image are skipped. True when a pixel matched.
  bool replaceColour(const std::vector<int>& xs, const std::vector<int>& ys, Colour from, Colour to);
  bool save(const std::string& nativePath) const;
  // Backends only.
  const QImage& qimage() const;
  QImage& qimage();

 private:
  std::unique_ptr<QImage> img_;
};

// Loads a picture file (Windows-style or native path); nullopt when missing or unreadable. A file is
// decoded once and its pixels shared by every caller, until the file itself changes.
std::optional<Image> LoadPicture(const std::string& path);

}  // namespace platform
