// The popup menu's copy and paste items.
#include <string>

#include "platform/runtime.h"
#include "platform/services.h"
#include "shell/form1.h"
#include "shell/palette.h"
#include "texts/texts.h"

namespace Clipboard = platform::Clipboard;

// Copies the selection of the box whose flag is set, and pastes a numeric clipboard into Text2 or
// Text1 after a Yes. The flags text1cps, text2cps and rtext1cps choose the box. Copying tests all
// three in turn, so if several are set, Text1's selection is the one left on the clipboard.
void Form1::copy1_Click() {
  if (text2cps.isTrue()) {
    Clipboard::Clear();
    Clipboard::SetText(Text2.SelText());
  }
  if (rtext1cps.isTrue()) {
    Clipboard::Clear();
    Clipboard::SetText(RichTextBox1.SelText());
    repaintTape();
  }
  if (text1cps.isTrue()) {
    Clipboard::Clear();
    Clipboard::SetText(Text1.SelText());
  }
}

void Form1::paste1_Click() {
  // Each block reads the clipboard anew: a Yes in the first empties it, so the second finds nothing.
  std::string number = Clipboard::GetText();
  if (platform::IsNumeric(number) && text2cps.isTrue()) {
    calc_.keySound("paste1");
    if (platform::MsgBox(texts().askPasteText2 + number, platform::vbYesNo, texts().titlePaste) ==
        platform::vbYes) {
      calc_.startReading(number);
      Text2.setSelText(number);
      Clipboard::Clear();
    }
  }
  number = Clipboard::GetText();
  if (platform::IsNumeric(number) && text1cps.isTrue()) {
    calc_.keySound("paste1");
    if (platform::MsgBox(texts().askPasteText1 + number, platform::vbYesNo, texts().titlePaste) ==
        platform::vbYes) {
      calc_.startReading(number);
      Text1.setSelText(number);
      // Comes after the insertion, so the tape gets Text1's whole new text and not just the pasted
      // number.
      RichTextBox1.Text = Text1.Text.get();
      Clipboard::Clear();
    }
  }
}
