#pragma once
// The windows' colours, named once.
#include "platform/variant.h"

namespace palette {
using platform::Colour;
using platform::RGB;

inline constexpr Colour pale = RGB(232, 227, 174);        // tape, labels, panels, dialogs
inline constexpr Colour displayBox = RGB(158, 239, 158);  // the display boxes and the input boxes
inline constexpr Colour rightClickHighlight = RGB(239, 239, 158);
inline constexpr Colour window = RGB(192, 192, 192);
inline constexpr Colour dialogLabel = RGB(192, 218, 202);

// Each pressed colour of a key array is its release colour with red and blue exchanged.
inline constexpr Colour entryPressed = RGB(228, 226, 205);
inline constexpr Colour entryReleased = RGB(205, 226, 228);
inline constexpr Colour operatorPressed = RGB(188, 213, 218);
inline constexpr Colour operatorReleased = RGB(218, 213, 188);  // also the instructions window's keys
inline constexpr Colour functionPressed = RGB(174, 227, 232);
inline constexpr Colour functionReleased = pale;
inline constexpr Colour keyHighlight = RGB(19, 191, 55);  // a key typed on the keyboard
inline constexpr Colour modeKeyArithmetic = RGB(228, 213, 188);

// Design values of the key pad and the angle options.
inline constexpr Colour keyLightYellow = RGB(255, 255, 192);
inline constexpr Colour keyYellow = RGB(255, 255, 128);
inline constexpr Colour keyGreen = RGB(128, 255, 128);
inline constexpr Colour option = RGB(192, 255, 192);
inline constexpr Colour optionSelected = RGB(255, 191, 0);
}  // namespace palette
