#pragma once
// Songs: one media player per open device. A player is expensive to make (100 ms and more), so it is made
// only when a song is first opened, and a closed device's player is kept for the next one.
#include <map>
#include <memory>
#include <string>
#include <vector>

class QMediaPlayer;
class QAudioOutput;

namespace platform::qt {

class MediaPlayers {
 public:
  MediaPlayers();
  ~MediaPlayers();
  MediaPlayers(const MediaPlayers&) = delete;
  MediaPlayers& operator=(const MediaPlayers&) = delete;

  bool open(const std::string& device, const std::string& nativePath);  // false: no such file
  bool play(const std::string& device);                                 // from the beginning
  void close(const std::string& device);                                // stops and releases the file
  bool isOpen(const std::string& device) const;

 private:
  struct Player {
    // The output first, so that the player that uses it goes before it.
    std::unique_ptr<QAudioOutput> output;
    std::unique_ptr<QMediaPlayer> player;
  };
  std::unique_ptr<Player> take();
  std::map<std::string, std::unique_ptr<Player>> open_;
  std::vector<std::unique_ptr<Player>> idle_;
};

}  // namespace platform::qt
