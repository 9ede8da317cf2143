/*
 * Turns the build's two string macros into QStrings and joins them without a separator.
 */
#include "app/core/programinfo.h"

#include "programinfo_config.h"

QString programTitle()
{
    return QStringLiteral(XS_PROGRAM_TITLE);
}

QString programVersion()
{
    return QStringLiteral(XS_PROGRAM_VERSION);
}

QString appTitle()
{
    return programTitle() + programVersion();
}
