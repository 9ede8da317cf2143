#pragma once

class QApplication;

// Start-up steps that need the application object; main() calls them in order.
namespace AppStart
{
void loadSkinSheet(QApplication &app);
void installTranslator(QApplication &app);
void showAlreadyRunning();
void openInputWindowIfWanted();
} // namespace AppStart
