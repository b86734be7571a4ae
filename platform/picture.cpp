#include "platform/picture.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <deque>
#include <map>
#include <mutex>

#include "platform/runtime.h"

namespace platform {

namespace {

// The latest stretched background of each source: a picture stretched over a whole surface, shared with
// that surface until either is drawn on, so that painting it again at the same size (each show, each
// resize handler run for one size, each click that shows the panel's picture) costs a look-up.
struct Stretched {
  qint64 source;
  QSize size;
  QRect rect;
  QImage image;
};
constexpr size_t kStretchedKept = 4;
std::mutex stretchedMutex;
std::deque<Stretched> stretchedCache;

void draw(QImage& target, const QRect& rect, const QImage& source) {
  QPainter painter(&target);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(rect, source);
}

// The surface of `size` with `source` stretched over `rect`, which covers it.
QImage stretchedOver(const QImage& source, QSize size, const QRect& rect) {
  const qint64 key = source.cacheKey();
  {
    std::lock_guard<std::mutex> lock(stretchedMutex);
    for (auto it = stretchedCache.begin(); it != stretchedCache.end(); ++it) {
      if (it->source == key && it->size == size && it->rect == rect) {
        Stretched hit = *it;
        stretchedCache.erase(it);
        stretchedCache.push_front(hit);
        return hit.image;
      }
    }
  }
  QImage piece(size, QImage::Format_RGB32);
  if (piece.isNull()) return piece;
  piece.fill(Qt::white);  // an edge the stretch might leave is what a fresh surface shows
  draw(piece, rect, source);
  std::lock_guard<std::mutex> lock(stretchedMutex);
  // One per source: the one a window shows now; a resize makes the earlier one useless.
  std::erase_if(stretchedCache, [key](const Stretched& e) { return e.source == key; });
  stretchedCache.push_front(Stretched{key, size, rect, piece});
  if (stretchedCache.size() > kStretchedKept) stretchedCache.pop_back();
  return piece;
}

}  // namespace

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
  const QRect rect(x, y, w, h);
  // An opaque picture over the whole surface leaves nothing of what lay beneath: the result depends on
  // the source, the size and the rectangle only, and can be reused.
  // (A window's clear surface is covered all over as well, so it may become the opaque piece.)
  const bool opaque =
      source.format() == QImage::Format_RGB32 &&
      (img_->format() == QImage::Format_RGB32 || img_->format() == QImage::Format_ARGB32_Premultiplied);
  if (opaque && source.size() != rect.size() && rect.contains(img_->rect())) {
    const QImage piece = stretchedOver(source, img_->size(), rect);
    if (!piece.isNull()) *img_ = piece;
    return;
  }
  draw(*img_, rect, source);
}

void Image::fill(Colour c) {
  if (isNull()) return;
  img_->fill(QColor(c.r, c.g, c.b));
}

bool Image::replaceColour(const std::vector<int>& xs, const std::vector<int>& ys, Colour from, Colour to) {
  if (isNull()) return false;
  const int w = img_->width(), h = img_->height();
  if (img_->format() != QImage::Format_RGB32) {
    bool any = false;
    for (int y : ys) {
      if (y < 0 || y >= h) continue;
      for (int x : xs) {
        if (x < 0 || x >= w || pixel(x, y) != from) continue;
        setPixel(x, y, to);
        any = true;
      }
    }
    return any;
  }
  const QRgb want = qRgb(from.r, from.g, from.b) & 0xffffff;
  const QRgb put = qRgb(to.r, to.g, to.b);
  bool any = false;
  for (int y : ys) {
    if (y < 0 || y >= h) continue;
    const QRgb* in = reinterpret_cast<const QRgb*>(img_->constScanLine(y));
    QRgb* out = nullptr;  // the image is written (and so detached) only once a pixel matches
    for (int x : xs) {
      if (x < 0 || x >= w || (in[x] & 0xffffff) != want) continue;
      if (!out) {
        out = reinterpret_cast<QRgb*>(img_->scanLine(y));
        in = out;
      }
      out[x] = put;
      any = true;
    }
  }
  return any;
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

namespace {

// What tells one version of a file from another without reading it.
struct FileStamp {
  long long size = 0, mtimeNs = 0, ctimeNs = 0;
  unsigned long long device = 0, inode = 0;
  bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const std::string& nativePath) {
  struct stat st {};
  if (nativePath.empty() || ::stat(nativePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileStamp{st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                   st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec, st.st_dev, st.st_ino};
}

struct Decoded {
  FileStamp stamp;
  QImage image;
};
constexpr qsizetype kDecodedBytesKept = 64 << 20;
std::mutex decodedMutex;
std::map<std::string, Decoded> decodedFiles;

QImage decode(const std::string& nativePath) {
  // Read the bytes ourselves and let the decoder go by the content, not by the file name.
  const std::optional<std::string> bytes = ReadFileBytes(nativePath);
  if (!bytes || bytes->empty()) return QImage();
  QImage decoded =
      QImage::fromData(QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size())));
  if (decoded.isNull()) return decoded;
  return decoded.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

std::optional<Image> LoadPicture(const std::string& path) {
  const std::string native = MapPath(path);
  const std::optional<FileStamp> stamp = stampOf(native);
  if (!stamp) {
    std::lock_guard<std::mutex> lock(decodedMutex);
    decodedFiles.erase(native);
    return std::nullopt;
  }
  Image img;
  {
    std::lock_guard<std::mutex> lock(decodedMutex);
    auto it = decodedFiles.find(native);
    if (it != decodedFiles.end() && it->second.stamp == *stamp) {
      img.qimage() = it->second.image;
      return img;
    }
  }
  img.qimage() = decode(native);
  if (img.isNull()) return std::nullopt;
  // Kept only when the file did not change while it was read.
  if (stampOf(native) == stamp) {
    std::lock_guard<std::mutex> lock(decodedMutex);
    decodedFiles.erase(native);
    qsizetype kept = 0;
    for (const auto& [name, d] : decodedFiles) kept += d.image.sizeInBytes();
    if (kept + img.qimage().sizeInBytes() > kDecodedBytesKept) decodedFiles.clear();
    if (img.qimage().sizeInBytes() <= kDecodedBytesKept) decodedFiles[native] = Decoded{*stamp, img.qimage()};
  }
  return img;
}

}  // namespace platform
