#pragma once

class QApplication;

// Start-up steps that need the application object; main() calls them in order.
namespace AppStart
{
void loadSkinSheet(QApplication &app);
// The same for the running application (the input method's settings reload the skin).
void reloadSkinSheet();
void installTranslator(QApplication &app);
void showAlreadyRunning();
void openInputWindowIfWanted();
// The input method window, which outlives the main window, at the program's end.
void closeInputWindow();
} // namespace AppStart
