// The audio player: the player label picks a song, the key label restarts it and arms Timer3.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/runtime.h"
#include "platform/services.h"
#include "shell/form1.h"
#include "texts/texts.h"

namespace {

void mci(const std::string& verb, const std::string& path) {
  platform::mciSendString(verb + " " + path);
}

void restartSong(const std::string& path) {
  mci("close", path);
  mci("open", path);
  mci("play", path);
}

// The chosen path as the dialog gave it against the song copy.
bool sameFile(const std::string& chosen, const std::string& copy) {
  std::error_code ec;
  return std::filesystem::equivalent(platform::DialogPath(chosen), platform::MapPath(copy), ec) && !ec;
}

// The chosen file's own name: what follows the last "/" or "\" of its path.
std::string ownName(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The copy is one entry directly in the "C:" folder; nothing else may be deleted or written.
bool inDriveFolder(const std::string& copy) {
  return std::filesystem::path(platform::MapPath(copy)).parent_path() ==
         std::filesystem::path(platform::MapPath("C:"));
}

}  // namespace

void Form1::Label3_DblClick() {
  for (const char* older : {"c:\\123.mp3", "c:\\123.wav", "c:\\123.wma"})
    if (platform::FileExists(older)) mci("close", older);
  thre = false;
  Timer3.Enabled = false;
  CommonDialog1.Filter = texts().filterAudio;

  // From the dialog on, any failure ends the handler silently; what was done stays done.
  try {
    CommonDialog1.CancelError = true;
    CommonDialog1.ShowOpen();
  } catch (const platform::CancelError&) {
    return;
  }
  const std::string chosen = CommonDialog1.FileName;
  if (!chosen.empty()) {
    xs = chosen;
    // The extension comes from the file's own name, never from its folders, so that the copy is always
    // "C:\123" plus that extension and a chosen path cannot steer the delete or the copy elsewhere.
    const std::string name = ownName(xs);
    const int dot = platform::InStr(name, ".");
    if (dot == 0) return;  // no extension to give the copy
    fys = "C:\\123" + platform::Mid(name, dot);
    Timer3.Enabled = true;
  }
  if (!inDriveFolder(fys)) return;
  // Choosing the song copy itself must not delete it before copying it onto itself. The delete removes
  // the entry itself (a link, never its target); the copy reads the chosen native path as it is.
  if (!sameFile(xs, fys)) {
    if (platform::FileExists(fys) && !platform::Kill(fys)) return;
    if (!platform::FileCopyFromNative(platform::DialogPath(xs), fys)) return;
  }
  restartSong(fys);
}

void Form1::Label1_Click() {
  calc_.flaga = true;
  if (fys.get().empty()) return;
  restartSong(fys);
  Timer3.Enabled = false;
  oa = true;
  ob = false;
  oc = false;
  od = false;
  thre = true;
  Timer3.Enabled = true;
}

void Form1::Timer3_Timer() {
  if (!thre) return;
  // A four-bit counter, oa lowest: restart the song when it wraps from 15 to 0.
  for (platform::Var<bool>* bit : {&oa, &ob, &oc, &od}) {
    if (!*bit) {
      *bit = true;
      return;
    }
    *bit = false;
  }
  if (!fys.get().empty()) restartSong(fys);
}
