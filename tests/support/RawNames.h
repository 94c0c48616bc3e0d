#pragma once
// Files whose names are bytes that are not UTF-8, made and looked for past Qt (which would
// encode a QString name as UTF-8), and programs run with such bytes in their arguments.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rawnames {

// The Shift_JIS bytes of 東京, a name an old Windows disk holds.
inline const QByteArray kTokyoSjis = "\x93\x8c\x8b\x9e";
// The same as they appear in a message.
inline const char kTokyoEscaped[] = "\\x93\\x8c\\x8b\\x9e";

// Writes `bytes` to the file `name` (bytes) in `folder`.
inline bool save(const QString& folder, const QByteArray& name, const QByteArray& bytes) {
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// Every name in `folder` as bytes, . and .. left out.
inline QList<QByteArray> entries(const QString& folder) {
    QList<QByteArray> names;
    DIR* d = ::opendir(QFile::encodeName(folder).constData());
    if (!d)
        return names;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(d);
    return names;
}

// Makes the folder `name` (bytes) in `folder`.
inline bool makeFolder(const QString& folder, const QByteArray& name) {
    return ::mkdir((QFile::encodeName(folder) + '/' + name).constData(), 0755) == 0;
}

// Whether a name in `folder` holds U+FFFD, the mark of a name Qt decoded and wrote back.
inline bool holdsReplacement(const QString& folder) {
    for (const QByteArray& name : entries(folder))
        if (name.contains("\xEF\xBF\xBD"))
            return true;
    return false;
}

struct Run {
    bool ended = false;
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Runs `program` with `args` as they are, bytes that are not UTF-8 included: QProcess would
// encode its arguments as UTF-8, so the child executes the program itself. `rawVars`
// ("NAME=bytes") go into its environment after `env`, which should not hold their names.
inline Run run(const QString& program, const QList<QByteArray>& args, const QString& workDir,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
               const QList<QByteArray>& rawVars = {}) {
    const QByteArray path = QFile::encodeName(program);
    QList<QByteArray> all{path};
    all << args;
    std::vector<char*> argv;
    for (QByteArray& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The child's environment is handed to execve as Qt would hand it.
    QList<QByteArray> vars;
    for (const QString& v : env.toStringList())
        vars << QFile::encodeName(v);
    vars << rawVars;
    std::vector<char*> envp;
    for (QByteArray& v : vars)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.setChildProcessModifier([&path, &argv, &envp] {
        ::execve(path.constData(), argv.data(), envp.data());
        ::_exit(127);
    });
    p.start(program, {});
    Run r;
    r.ended = p.waitForFinished(60000);
    if (!r.ended) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace rawnames
