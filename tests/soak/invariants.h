#pragma once
// What must hold after every user action on the main window, whatever came before.
#include <string>

namespace soak {

// "" when everything holds, else what did not. Looks at the main window "Form1" through the model, by the
// names the driver prints.
std::string checkInvariants();
// A new main window: forget the controls looked up in the last one.
void forgetWindow();

}  // namespace soak
