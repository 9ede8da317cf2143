#pragma once

#include "mainwindow/core/session.h"

#include <QtCore/QString>

// The two modes of the sending window.
QString segmentPracticeMode(); // "分段练习"
QString challengeMode(); // "挑战"
