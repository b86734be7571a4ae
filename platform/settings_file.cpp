#include "platform/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <cerrno>

namespace platform {

namespace {

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Valid UTF-8 with no control character: what a user can type as a setting.
bool isText(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return false;
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  const QString decoded = utf8.decode(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
  return !utf8.hasError();
}

// The whole file, or nullopt when it cannot be read within maxBytes.
std::optional<std::string> readBounded(const std::string& path, size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes(static_cast<size_t>(st.st_size) + 1, '\0');  // one more: a file that grew is too large
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got > maxBytes) return std::nullopt;
  bytes.resize(got);
  return bytes;
}

}  // namespace

std::optional<std::string> ReadSettingsValue(const std::string& nativePath, const std::string& name,
                                             size_t maxBytes) {
  const std::optional<std::string> bytes = readBounded(nativePath, maxBytes);
  if (!bytes) return std::nullopt;
  std::optional<std::string> value;
  bool general = true;
  size_t pos = 0;
  if (bytes->starts_with("\xEF\xBB\xBF")) pos = 3;
  while (pos <= bytes->size()) {
    size_t end = bytes->find('\n', pos);
    if (end == std::string::npos) end = bytes->size();
    std::string line = bytes->substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string t = trimmed(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t[0] == '[') {
      general = t == "[General]";
      continue;
    }
    const size_t eq = line.find('=');
    if (!general || eq == std::string::npos || trimmed(line.substr(0, eq)) != name) continue;
    value = trimmed(line.substr(eq + 1));
  }
  if (!value || value->empty() || !isText(*value)) return std::nullopt;
  return value;
}

}  // namespace platform
