#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The three secrets of the check codes (deployment values, never shown).
struct ResultSecrets {
    QString checkSecret;
    QByteArray resultHashKey;
    QByteArray detailHashKey;
};

// The groups of the chat-window integration that a deployment names: the official group (its
// number goes to the clipboard from the help menu) and the raw-text competition group (whose
// texts must not be shared). Empty when not configured.
struct DeployGroups {
    QString officialGroupNumber;
    QString rawTextCompetitionGroup;
};

// The addresses of the speech service (its text-to-speech endpoint, until the base information
// names one) and of the tutorial pages. Empty when not configured.
struct MediaDeployment {
    QString voiceUrl;
    QString tutorialUrl;
};

// The web service of a deployment: where it lives and the stored form of the secret that its
// requests are signed with (two cipher texts and two pass phrases, see storedSecret).
struct ServiceDeployment {
    QString siteRoot; // no trailing "/"
    QString signText1;
    QString signPhrase1;
    QString signText2;
    QString signPhrase2;
};

// The result line's secrets and the web service's address and signing material are deployment
// values, not part of the program: they are read from the deployment file and never written
// to the log, the screen or another file.
class DeployConfig
{
public:
    static QString defaultPath(); // "CONFIG/deploy.ini", relative to the working directory

    // Group Deployment: ResultCheckText1, ResultCheckPhrase1, ResultCheckText2,
    // ResultCheckPhrase2, ResultHashKey, DetailHashKey. Missing keys read as empty, so a
    // line is still built and checked the same way by the same installation.
    static ResultSecrets resultSecrets(const QString &path = defaultPath());

    // Group Deployment: OfficialGroupNumber, RawTextGroupNumber.
    static DeployGroups groups(const QString &path = defaultPath());

    // Group Deployment: VoiceUrl, TutorialUrl.
    static MediaDeployment mediaDeployment(const QString &path = defaultPath());

    // Group Deployment: SplitLibraryUrl, the page that offers the split-picture packs for
    // download; empty when not configured.
    static QString splitLibraryUrl(const QString &path = defaultPath());

    // Group Deployment: TypingClubUrl, the typing club's site (打字俱乐部); empty when not
    // configured.
    static QString typingClubUrl(const QString &path = defaultPath());

    // Group Deployment: SiteRoot, SignText1, SignPhrase1, SignText2, SignPhrase2; missing keys
    // read as empty (and then nothing is sent to the service). Say once in the log when the file
    // is missing.
    static ServiceDeployment serviceDeployment(const QString &path = defaultPath());

    // A secret from its stored form: the first stored text, deciphered with the first phrase,
    // is itself a cipher text that the second stored text's plain text deciphers. The empty
    // text when any step refuses its data.
    static QString storedSecret(
        const QString &text1, const QString &phrase1, const QString &text2, const QString &phrase2);

    // Writes the group Deployment of the file at path (other groups and keys kept): the check
    // secret in its stored form, made with the three given pass phrases (the inner key and the
    // two phrases), and the two hash keys; the site root when one is given; the signing secret
    // in the same stored form when one is given. False when enciphering or writing failed.
    struct Material {
        QString checkSecret;
        QString innerKey;
        QString phrase1;
        QString phrase2;
        QString resultHashKey;
        QString detailHashKey;
        QString siteRoot;
        QString signSecret;
        QString signInnerKey;
        QString signPhrase1;
        QString signPhrase2;
    };
    static bool write(const QString &path, const Material &material);
};
