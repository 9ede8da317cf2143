#include "resources/resources.h"

#include <QtCore/QDir>

static void initXingsuoResources()
{
    Q_INIT_RESOURCE(xingsuo);
}

namespace XsResources
{
void init()
{
    static const bool done = (initXingsuoResources(), true);
    Q_UNUSED(done);
}
} // namespace XsResources
