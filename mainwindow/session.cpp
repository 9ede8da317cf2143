/*
 * Defines the one instance of each piece of shared typing state, and the test for certified
 * segment numbers.
 */
#include "mainwindow/session.h"

KeyState keyState;
ResultHistories resultHistories;
ResultFields resultFields;
CurrentTextState textState;

int typedLength = 0;
int hookUnavailable = 0;
int hookTraceCount = 0;
bool externalImeMode = true;
QString skillKey;
QString detailKey;
QString isFirstSubmit = QStringLiteral("1");

bool isCertifiedSegment(int segmentNumber)
{
    // Both ends count: 99999 and 100005 pass, 99998 and 100006 do not.
    return segmentNumber == 999 || segmentNumber == 9999 || (segmentNumber >= 99999 && segmentNumber <= 100005);
}
