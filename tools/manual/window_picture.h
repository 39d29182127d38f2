// A picture of the main window as the program shows it, with numbered marks on its
// fields, for the manual.
#pragma once

#include <QImage>

namespace manual {

// Opens form 102 of the program's resources on the real window side, shows one
// function's header in it, and returns the window's picture with every mark of
// kMarks drawn on it; a null image when the form could not be opened. Needs the
// QApplication.
QImage MarkedWindowPicture();

} // namespace manual
