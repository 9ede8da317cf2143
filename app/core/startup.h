#pragma once

#include <QtCore/QString>

// Process-wide values set during start-up.
extern QString appFilePath;

// Must run before the application object exists: scaling is on only for the setting 0;
// high-resolution pictures ("@2x") always.
void applyHighDpiSetting(int supportHighDpiScalingMode);
