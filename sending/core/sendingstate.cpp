#include "sending/core/sendingports.h"
#include "sending/core/sendingstate.h"

#include <cstdlib>
#include <ctime>

QString segmentPracticeMode()
{
    return QStringLiteral("分段练习");
}

QString challengeMode()
{
    return QStringLiteral("挑战");
}

RandomDraw timeSeededDraw()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return [] { return std::rand(); };
}
