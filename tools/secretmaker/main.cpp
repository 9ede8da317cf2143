// Writes the Deployment group of a deploy.ini: the check secret of the result line in its
// stored form (two cipher texts and two pass phrases), the two hash keys and, when given, the
// web service's site root and its signing secret in the same stored form.
//
//   xs_secretmaker CONFIG/deploy.ini [https://site.example] < lines
//
// Standard input: line 1 the check secret; lines 2 and 3, when not empty, the result hash key
// and the detail hash key (ten digits each), else random ones are made; line 4, when given,
// the secret that the web service checks request signatures with. The secrets are read from
// standard input so they appear neither in the shell history nor in the process list, and
// nothing of them is printed.

#include "app/core/deployconfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTextStream>
#include <QtCore/QUrl>

namespace
{

QString randomText(int length, const QString &alphabet)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += alphabet.at(static_cast<int>(QRandomGenerator::system()->bounded(alphabet.size())));
    return text;
}

QString randomPhrase()
{
    return randomText(16, QStringLiteral("abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789"));
}

QString randomDigits()
{
    return randomText(10, QStringLiteral("0123456789"));
}

// Trailing bytes of value 0 to 16 do not survive the stored form.
bool endsInControlByte(const QString &secret)
{
    const QByteArray bytes = secret.toLocal8Bit();
    return !bytes.isEmpty() && static_cast<unsigned char>(bytes.at(bytes.size() - 1)) <= 16;
}

bool isSiteRoot(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        && !url.host().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

bool isTenDigits(const QString &key)
{
    if (key.size() != 10)
        return false;
    for (QChar c : key) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 3) {
        err << "usage: xs_secretmaker DEPLOY_INI [SITE_ROOT] < check-secret [result-hash-key [detail-hash-key "
               "[signing-secret]]]\n";
        return 2;
    }
    QString siteRoot = args.value(2);
    while (siteRoot.endsWith(QLatin1Char('/')))
        siteRoot.chop(1);
    if (args.size() == 3 && !isSiteRoot(siteRoot)) {
        err << "the site root must be an http or https address without query\n";
        return 2;
    }

    QTextStream in(stdin);
    const QString secret = in.readLine();
    QString resultHashKey = in.readLine().trimmed();
    QString detailHashKey = in.readLine().trimmed();
    const QString signSecret = in.readLine();
    if (secret.isEmpty()) {
        err << "the check secret (first line of standard input) is empty\n";
        return 2;
    }
    if (endsInControlByte(secret) || endsInControlByte(signSecret)) {
        err << "a secret must not end in a control character\n";
        return 2;
    }
    for (QString *key : { &resultHashKey, &detailHashKey }) {
        if (key->isEmpty())
            *key = randomDigits();
        else if (!isTenDigits(*key)) {
            err << "a hash key must be ten decimal digits\n";
            return 2;
        }
    }

    DeployConfig::Material material;
    material.checkSecret = secret;
    material.innerKey = randomPhrase();
    material.phrase1 = randomPhrase();
    material.phrase2 = randomPhrase();
    material.resultHashKey = resultHashKey;
    material.detailHashKey = detailHashKey;
    material.siteRoot = siteRoot;
    if (!signSecret.isEmpty()) {
        material.signSecret = signSecret;
        material.signInnerKey = randomPhrase();
        material.signPhrase1 = randomPhrase();
        material.signPhrase2 = randomPhrase();
    }
    const QString path = args.at(1);
    if (!DeployConfig::write(path, material)) {
        err << "could not write " << path << "\n";
        return 1;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    err << "written: " << path << "\n";
    return 0;
}
