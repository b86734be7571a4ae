/*
 * Holds a picture in a QImage and lets callers read, write, stretch, fill, save and load it. Sized
 * surfaces and loaded pictures are both 32-bit RGB, so setPixel can store a colour directly rather
 * than a palette index. Every constructor allocates the QImage, so img_ is never a null pointer;
 * an empty picture is a null QImage, which isNull reports.
 */
#include "platform/picture.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include "platform/runtime.h"

namespace platform {

Image::Image() : img_(std::make_unique<QImage>()) {}

Image::Image(int width, int height, Colour fill) : img_(std::make_unique<QImage>()) {
  // A size of zero or less leaves the picture null.
  if (width <= 0 || height <= 0) return;
  *img_ = QImage(width, height, QImage::Format_RGB32);
  if (!img_->isNull()) this->fill(fill);
}

// QImage shares pixels between copies until one is written to, so copying is cheap.
Image::Image(const Image& o) : img_(std::make_unique<QImage>(*o.img_)) {}

Image& Image::operator=(const Image& o) {
  *img_ = *o.img_;
  return *this;
}

Image::~Image() = default;

bool Image::isNull() const {
  return img_->isNull();
}
int Image::width() const {
  return img_->width();
}
int Image::height() const {
  return img_->height();
}

Colour Image::pixel(int x, int y) const {
  // With width 10, x may be 0 to 9; x = 10 gives the default colour.
  if (!img_->valid(x, y)) return Colour{};
  const QRgb p = img_->pixel(x, y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

void Image::setPixel(int x, int y, Colour c) {
  if (!img_->valid(x, y)) return;
  img_->setPixel(x, y, qRgb(c.r, c.g, c.b));
}

void Image::drawStretched(const Image& src, int x, int y, int w, int h) {
  if (isNull() || src.isNull() || w <= 0 || h <= 0) return;
  // A shared copy of the source keeps it intact when src is this image itself.
  const QImage source = *src.img_;
  QPainter painter(img_.get());
  // Without smoothing, colours are never blended: a 2x2 source drawn at 4x4 turns each pixel into
  // a 2x2 block.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(x, y, w, h), source);
}

void Image::fill(Colour c) {
  if (isNull()) return;
  img_->fill(QColor(c.r, c.g, c.b));
}

bool Image::save(const std::string& nativePath) const {
  return !isNull() && img_->save(QString::fromStdString(nativePath));
}

const QImage& Image::qimage() const {
  return *img_;
}
QImage& Image::qimage() {
  return *img_;
}

std::optional<Image> LoadPicture(const std::string& path) {
  // Read the bytes ourselves and let the decoder go by the content, not by the file name.
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes || bytes->empty()) return std::nullopt;
  // fromRawData doesn't copy, so bytes must outlive the decoding.
  QImage decoded =
      QImage::fromData(QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size())));
  if (decoded.isNull()) return std::nullopt;
  Image img;
  img.qimage() = decoded.convertToFormat(QImage::Format_RGB32);
  if (img.isNull()) return std::nullopt;
  return img;
}

}  // namespace platform
