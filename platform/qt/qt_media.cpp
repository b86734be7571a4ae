/*
 * Keeps one Qt player per device name in a map; open() draws it from an idle list or builds it,
 * and close() puts it back there without its source.
 */
#include "platform/qt/qt_media.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace platform::qt {

MediaPlayers::MediaPlayers() = default;

MediaPlayers::~MediaPlayers() {
  // Idle players need no stop: close() stopped them before they were listed.
  for (auto& [name, p] : open_) p->player->stop();
}

std::unique_ptr<MediaPlayers::Player> MediaPlayers::take() {
  if (!idle_.empty()) {
    auto p = std::move(idle_.back());
    idle_.pop_back();
    return p;
  }
  auto p = std::make_unique<Player>();
  p->player = std::make_unique<QMediaPlayer>();
  p->output = std::make_unique<QAudioOutput>();
  p->player->setAudioOutput(p->output.get());
  return p;
}

bool MediaPlayers::open(const std::string& device, const std::string& nativePath) {
  QFileInfo fi(QString::fromStdString(nativePath));
  // Tested before close(), so an unusable path leaves the device's current song open.
  if (!fi.isFile() || !fi.isReadable()) return false;
  close(device);
  auto p = take();
  p->player->setSource(QUrl::fromLocalFile(fi.absoluteFilePath()));
  open_[device] = std::move(p);
  return true;
}

bool MediaPlayers::play(const std::string& device) {
  auto it = open_.find(device);
  if (it == open_.end()) return false;
  QMediaPlayer& mp = *it->second->player;
  // stop() goes back to the beginning; a seek on a song still loading would lose its first moments.
  if (mp.playbackState() != QMediaPlayer::StoppedState) mp.stop();
  mp.play();
  // True means only that the device was open; a later decoding failure is not reported here.
  return true;
}

void MediaPlayers::close(const std::string& device) {
  auto it = open_.find(device);
  if (it == open_.end()) return;
  // Moved out first, since erasing the entry would otherwise destroy the player.
  auto p = std::move(it->second);
  open_.erase(it);
  p->player->stop();
  p->player->setSource(QUrl());  // lets go of the file
  idle_.push_back(std::move(p));
}

bool MediaPlayers::isOpen(const std::string& device) const {
  return open_.count(device) != 0;
}

}  // namespace platform::qt
