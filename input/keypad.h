#pragma once
// What the key pad's handlers share: the colours, and the reset that "CE" extends.
#include "platform/variant.h"

class Form1;

// Each pressed colour is its array's release colour with red and blue exchanged.
namespace keycolours {
inline constexpr platform::Colour entryPressed = platform::RGB(228, 226, 205);
inline constexpr platform::Colour entryReleased = platform::RGB(205, 226, 228);
inline constexpr platform::Colour operatorPressed = platform::RGB(188, 213, 218);
inline constexpr platform::Colour operatorReleased = platform::RGB(218, 213, 188);
inline constexpr platform::Colour functionPressed = platform::RGB(174, 227, 232);
inline constexpr platform::Colour functionReleased = platform::RGB(232, 227, 174);
inline constexpr platform::Colour keyhighlight = platform::RGB(19, 191, 55);
inline constexpr platform::Colour displayBox = platform::RGB(158, 239, 158);
inline constexpr platform::Colour tape = platform::RGB(232, 227, 174);
inline constexpr platform::Colour rightClickHighlight = platform::RGB(239, 239, 158);
}  // namespace keycolours

// The reset with the tape's colour repainted right after the tape is emptied ("CE").
void resetWithTapeColour(Form1& f);
