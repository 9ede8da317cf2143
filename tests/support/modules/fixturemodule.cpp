// Shared objects that sit where a module is looked for but are not fit to be opened: without
// XS_FIXTURE_VERSION it exports no entry point of a module at all; with it, a module of
// another build, whose version the program does not know.
#include <QtCore/QtGlobal>

#ifdef XS_FIXTURE_VERSION
extern "C" Q_DECL_EXPORT int xsModuleVersion()
{
    return XS_FIXTURE_VERSION;
}

extern "C" Q_DECL_EXPORT void *xsCreate()
{
    return nullptr;
}
#else
extern "C" Q_DECL_EXPORT int somethingElse()
{
    return 0;
}
#endif
