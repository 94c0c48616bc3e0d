#pragma once
// fareboard-data run as a separate program, for the tests of its messages and files.

#include <QProcess>
#include <QString>
#include <QStringList>

struct ToolRun {
    int status = -1; // -1: it hangs or it crashed
    QString out;
    QString err;
};

inline ToolRun runTool(const QStringList& args, const QString& workDir) {
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.start(QStringLiteral(FAREDATA_TOOL), args);
    ToolRun r;
    if (!p.waitForFinished(30000))
        return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
