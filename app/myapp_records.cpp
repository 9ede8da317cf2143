/*
 * Gives the process-wide counters, account texts and progress numbers of myApp their storage; the
 * numbers start at 0 and the texts null, until other code assigns them.
 */
#include "app/myapp.h"

// Statistics and account record, progress record and file helpers.
int myApp::Jilu = 0;
int myApp::TempJilu = 0;
int myApp::Totaljs = 0;
double myApp::Totalti = 0;
int myApp::Totalco = 0;
QString myApp::Day;
QString myApp::Day2;
QString myApp::CurrentUserId;
QString myApp::CurrentUserName;
QString myApp::CurrentUserPwd;
QString myApp::Token;
QString myApp::Uuid;
int myApp::Zdzs = 0;
int myApp::sendingWindowTextLength = 0;

void myApp::ReadAccountRecord() { }
bool myApp::WriteAccountRecord()
{
    return false;
}
void myApp::ReadProgress() { }
bool myApp::WriteProgress()
{
    return false;
}
