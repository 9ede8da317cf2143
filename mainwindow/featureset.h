#pragma once

#include <QtCore/QList>

class Feature;
class MainWindowContext;

// Makes every feature of the program for one main window, in the order their stages run.
// frmMain calls it and cannot include the features' headers (they include the context), so
// it is defined where the program is composed: start/featureset.cpp.
QList<Feature *> attachFeatures(MainWindowContext &context);
