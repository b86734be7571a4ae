#pragma once
// Message boxes, clipboard, screen, key sounds and media commands.
#include <string>

namespace platform {

enum { vbOKOnly = 0, vbOKCancel = 1, vbYesNo = 4 };
enum { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// Modal, no icon; returns vbOK, vbCancel, vbYes or vbNo. Yes is the default of Yes/No, OK of OK/Cancel.
// CR LF in the prompt shows as a line break.
int MsgBox(const std::string& prompt, int buttons, const std::string& title);
// The answer as the transcript names it: "ok", "cancel", "yes", "no".
const char* MsgBoxAnswerName(int answer);

namespace Clipboard {
void Clear();
void SetText(const std::string& s);
std::string GetText();  // "" when it holds no text
}  // namespace Clipboard

namespace Screen {
float Width();   // twips
float Height();  // twips
}  // namespace Screen

// Play: name = path of a WAV file, flags 3 (async, no default sound). A new sound ends the one playing;
// a missing or unplayable file plays nothing. Stop: name "0", flags 0. Returns 1.
int sndPlaySound(const std::string& name, int flags);
constexpr int SND_ASYNC = 1;
constexpr int SND_NODEFAULT = 2;

// "open PATH", "play PATH", "close PATH": one device per path, named without regard to case.
// A command for a path that is not open, or an empty path, fails without effect. 0 on success.
int mciSendString(const std::string& command);

}  // namespace platform
