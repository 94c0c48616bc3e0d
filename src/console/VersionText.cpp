/*
 * Builds the version box text from the values handed in, and takes the program's name from the
 * path of the running file.
 */
#include "console/VersionText.h"

#include <QCoreApplication>
#include <QFileInfo>

QString programBaseName() {
    // Only the last extension goes: "a.b.exe" gives "a.b".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString versionText(const QString& name, const QString& version, int year) {
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    text += QCoreApplication::translate("VersionText", "機種：") + name + crlf;
    text += QCoreApplication::translate("VersionText", "バージョン：") + version +
            QStringLiteral("  ServiceRelease 1") + crlf;
    text += crlf;
    text += QCoreApplication::translate("VersionText", "運賃表示器シミュレーター") + crlf;
    // Years under four digits are padded, so 33 becomes "0033".
    text += QStringLiteral("Copyright (C) fareboard developers ") +
            QString::number(year).rightJustified(4, u'0') + crlf;
    return text;
}
