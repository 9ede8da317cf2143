#pragma once

#include "mainwindow/resultline.h"

#include <QtCore/QString>

// The result line's secrets are deployment values, not part of the program: they are read
// from the deployment file and never written to the log, the screen or another file.
class DeployConfig
{
public:
    static QString defaultPath(); // "CONFIG/deploy.ini", relative to the working directory

    // Group Deployment: ResultCheckText1, ResultCheckPhrase1, ResultCheckText2,
    // ResultCheckPhrase2, ResultHashKey, DetailHashKey. Missing keys read as empty, so a
    // line is still built and checked the same way by the same installation.
    static ResultSecrets resultSecrets(const QString &path = defaultPath());

    // The check secret from its stored form: the first stored text, deciphered with the first
    // phrase, is itself a cipher text that the second stored text's plain text deciphers.
    static QString checkSecret(
        const QString &text1, const QString &phrase1, const QString &text2, const QString &phrase2);

    // Writes the group Deployment of the file at path (other groups kept): the check secret in
    // its stored form, made with the three given pass phrases (the inner key and the two
    // phrases), and the two hash keys. False when enciphering or writing failed.
    struct Material {
        QString checkSecret;
        QString innerKey;
        QString phrase1;
        QString phrase2;
        QString resultHashKey;
        QString detailHashKey;
    };
    static bool write(const QString &path, const Material &material);
};
