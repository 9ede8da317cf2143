#pragma once

#include <QtCore/QString>

// The program's loadable modules: parts that the first window does not need (the chart's
// plotting, audio, the credential store) sit in shared objects of their own beside the program
// and are opened the first time they are used, so a start neither loads nor maps them.
//
// A module "xsname" is the file "xsname.so" in the module folder. It exports two C functions:
// xsModuleVersion(), which must return moduleVersion (a module of another build of the program
// is refused rather than called with interfaces it does not know), and xsCreate(), the factory
// of its interface, whose signature each interface declares.
namespace Modules
{

// Raised whenever an interface between the program and its modules changes.
constexpr int moduleVersion = 1;

// The folder the modules are opened from: the environment variable XS_MODULE_DIR when set,
// else the program's own folder.
QString folder();
// Overrides the folder (tests); an empty path restores the default.
void setFolder(const QString &path);

// The factory of module `name`, opening it on the first call. Null, with *error saying why
// (the message also goes to the log, once per module and folder), when the file is missing,
// cannot be loaded, or is of another build. A module once opened stays open.
void *factory(const QString &name, QString *error);

// True when module `name` has been opened by this process.
bool isOpen(const QString &name);

} // namespace Modules
