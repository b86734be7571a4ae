#pragma once
// The user's settings file: lines NAME=VALUE, as a user writes them by hand.
#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// The value of NAME in the settings file at nativePath, exactly as written after the "=" (blanks around it
// trimmed), outside any section or in [General]; the last line wins. nullopt, so that the caller takes its
// default, when the file is missing, unreadable, not a regular file or larger than maxBytes, and when the
// value is empty or is no text (not UTF-8, or holding control characters). The file is read once.
std::optional<std::string> ReadSettingsValue(const std::string& nativePath, const std::string& name,
                                             size_t maxBytes = size_t{1} << 20);

}  // namespace platform
