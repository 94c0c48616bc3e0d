/*
 * Runs a separate voice check program as a child process and turns the way it ended into an
 * Outcome, with a reason in words unless it spoke. check starts the child, waits for it and hands
 * its wait status to fromStatus. checkKept stands in front of check: it builds a key from the
 * state of the files involved and skips the child when the kept file holds exactly that key. That
 * file is the one thing carried from one run to the next.
 */
#include "sound/VoiceCheck.h"

#include "reslib/ProgramData.h"
#include "reslib/SafeFile.h"
#include "sound/VoiceCheckCodes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

// Handed to posix_spawn, so the child sees the same ESPEAK_DATA_PATH as this process; verdictKey
// counts that variable for the same reason.
extern char** environ;

namespace voicecheck {

namespace {

// The child starts with every signal at its default and none blocked, whatever this process
// set for itself, so that a crash ends it and its time limits can fire.
struct SpawnAttributes {
    SpawnAttributes() {
        posix_spawnattr_init(&attr);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attr, &none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigdefault(&attr, &all);
        // The mask and the default set above take effect only through these flags; without them
        // posix_spawn ignores both.
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr); }
    posix_spawnattr_t attr;
};

// What espeak-ng prints about its data goes nowhere: the outcome is said in one line. The
// child gets none of this process's other files (a socket, a lock) either.
struct SpawnFiles {
    SpawnFiles() {
        posix_spawn_file_actions_init(&actions);
        // Each open lands on the descriptor number given, replacing whatever this process has
        // there.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // File actions run in the order they were added, so this comes after the three opens and
        // closes from 3 up, leaving just 0, 1 and 2.
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    }
    ~SpawnFiles() { posix_spawn_file_actions_destroy(&actions); }
    posix_spawn_file_actions_t actions;
};

// Expects a status filled in by waitpid without WUNTRACED, so the child has either exited or been
// ended by a signal. `checker` serves only to name the program in the messages.
Result fromStatus(int status, const QString& checker) {
    if (WIFEXITED(status)) {
        switch (WEXITSTATUS(status)) {
        case kSpoke:
            return {Outcome::Spoke, {}};
        case kNotStarted:
            return {Outcome::NotStarted,
                    QStringLiteral("espeak-ng did not start (espeak-ng-data missing?)")};
        case kNoJapaneseVoice:
            return {Outcome::NoJapaneseVoice,
                    QStringLiteral("espeak-ng has no Japanese voice (ja)")};
        case kNoEnglishVoice:
            return {Outcome::NoEnglishVoice, QStringLiteral("espeak-ng has no English voice (en)")};
        case kSilent:
            return {Outcome::Silent,
                    QStringLiteral("espeak-ng's Japanese voice gave no sound in a trial line "
                                   "(its data damaged?)")};
        case 127: // the dynamic loader's: a library of the check's is not there
            return {Outcome::NotRun,
                    QStringLiteral("the voice check %1 did not start (libespeak-ng missing?)")
                        .arg(checker)};
        default:
            return {Outcome::NotRun, QStringLiteral("the voice check %1 ended with status %2")
                                         .arg(checker)
                                         .arg(WEXITSTATUS(status))};
        }
    }
    const int sig = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (sig == SIGALRM || sig == SIGXCPU)
        return {Outcome::TimedOut,
                QStringLiteral("espeak-ng's voice data is damaged: a trial line did not end")};
    // Gives the name without its prefix: SIGSEGV comes back as "SEGV" and the message says
    // SIGSEGV. A signal without a name, such as a real-time one, gives null and reads "SIG?".
    const char* name = sigabbrev_np(sig);
    return {Outcome::Crashed,
            QStringLiteral("espeak-ng's voice data is damaged: a trial line ended it by SIG%1")
                .arg(QString::fromLatin1(name ? name : "?"))};
}

} // namespace

Result check(const QString& checker, const QString& espeakData, Language language) {
    // argv below points into these two byte arrays, so they have to live until posix_spawn has
    // returned.
    const QByteArray program = QFile::encodeName(checker);
    const QByteArray data = QFile::encodeName(espeakData);
    char en[] = "en";
    // The data path is passed even when empty, because the child looks for "en" in its second
    // argument. An empty path with English gives {program, "", "en"}, and the child takes "" as no
    // path given. For Japanese the list ends one place earlier.
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(data.constData()),
                    language == Language::English ? en : nullptr, nullptr};
    const SpawnAttributes attributes;
    const SpawnFiles files;
    pid_t pid = -1;
    // posix_spawn returns the error number itself instead of setting errno, so `spawned` is what
    // the message is made from. The path is used as it stands, with no search through PATH.
    const int spawned =
        posix_spawn(&pid, program.constData(), &files.actions, &attributes.attr, argv, environ);
    if (spawned != 0)
        return {Outcome::NotRun, QStringLiteral("the voice check %1 did not start: %2")
                                     .arg(checker, qt_error_string(spawned))};
    int status = 0;
    pid_t ended;
    // A signal handled in this process can interrupt the wait; giving up then would lose the
    // verdict and leave the ended child unreaped.
    do {
        ended = waitpid(pid, &status, 0);
    } while (ended < 0 && errno == EINTR);
    // Reached for instance with ECHILD, when SIGCHLD is ignored in this process and the system has
    // discarded the status.
    if (ended != pid)
        return {
            Outcome::NotRun,
            QStringLiteral("the voice check %1 was lost: %2").arg(checker, qt_error_string(errno))};
    return fromStatus(status, checker);
}

namespace {

// What the verdict for `espeakData` depends on: the files espeak-ng reads to speak Japanese in
// the folder it will use, and the check itself, each by size and modification time.
QByteArray verdictKey(const QString& checker, const QString& espeakData, Language language) {
    const QString envData = qEnvironmentVariable("ESPEAK_DATA_PATH");
    // The folder given wins over ESPEAK_DATA_PATH, and that over the folder set at build time.
    // This has to stay in step with where the child ends up reading, or the key would describe
    // files that were not tried.
    const QString folder = !espeakData.isEmpty() ? espeakData + QStringLiteral("/espeak-ng-data")
                           : !envData.isEmpty()  ? envData + QStringLiteral("/espeak-ng-data")
                                                 : QStringLiteral(FAREBOARD_ESPEAK_DATA_DIR);
    const bool english = language == Language::English;
    // The first line sets the two languages apart and carries a number; changing that text makes
    // every file kept so far fail to match, so the check runs again.
    QByteArray key = (english ? "fareboard voice check 1 en\n" : "fareboard voice check 1\n") +
                     QFile::encodeName(espeakData) + '\n' + QFile::encodeName(envData) + '\n';
    const QString files[] = {
        checker,
        folder + QStringLiteral("/phontab"),
        folder + QStringLiteral("/phondata"),
        folder + QStringLiteral("/phonindex"),
        folder + QStringLiteral("/intonations"),
        folder + (english ? QStringLiteral("/en_dict") : QStringLiteral("/ja_dict"))};
    for (const QString& file : files) {
        const QFileInfo info(file);
        // A missing file still gets its line, ending in "-1 -1", so the key changes as soon as the
        // file appears. One of 1000 bytes would read "<path> 1000 <milliseconds>".
        key += QFile::encodeName(info.absoluteFilePath()) + ' ' +
               QByteArray::number(info.exists() ? info.size() : -1) + ' ' +
               QByteArray::number(info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1) +
               '\n';
    }
    return key;
}

} // namespace

Result checkKept(const QString& checker, const QString& espeakData, const QString& givenFile,
                 Language language) {
    if (givenFile.isEmpty())
        return check(checker, espeakData, language);
    const QString keptFile =
        language == Language::English ? givenFile + QStringLiteral("-en") : givenFile;
    // Taken before the check runs: if a file is replaced meanwhile, the key kept is that of the
    // older state, and the next start checks again instead of relying on this verdict.
    const QByteArray key = verdictKey(checker, espeakData, language);
    QFile kept(keptFile);
    // The order matters: isFile comes before open, which could block on a FIFO, and the size test
    // comes before readAll, so an oversized file is not read into memory. Failing any of these
    // means running the check.
    if (QFileInfo(keptFile).isFile() && kept.size() <= 64 * 1024 &&
        kept.open(QIODevice::ReadOnly) && kept.readAll() == key)
        return {Outcome::Spoke, {}};
    // The file is still open here when it was read and did not match; it is closed before being
    // replaced below.
    kept.close();
    const Result r = check(checker, espeakData, language);
    if (r.outcome == Outcome::Spoke) {
        // Not keeping it only costs the next start another check.
        QDir().mkpath(QFileInfo(keptFile).absolutePath());
        (void)reslib::writeFileSafely(keptFile, key);
    }
    return r;
}

QString keptFilePath() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // GenericCacheLocation has no part for the application, so the program's own folder is added.
    // An empty result makes checkKept keep nothing and check each time.
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/fareboard/voice-check");
}

QString checkerPathFor(const QString& programFolder, const QString& installedRelative,
                       const QString& buildPath) {
    const QString installed = programdata::installedPath(programFolder, installedRelative);
    // buildPath is returned without a look at whether it exists; a wrong one shows up later as
    // NotRun from check.
    return !installed.isEmpty() && QFileInfo::exists(installed) ? installed : buildPath;
}

QString installedCheckerRelative() {
    return QStringLiteral(FAREBOARD_VOICE_CHECK_RELATIVE);
}

// Needs the QCoreApplication object to exist, since applicationDirPath relies on it.
QString checkerPath() {
    // Only a program run from this build's tree falls back to the build's check.
    return checkerPathFor(QCoreApplication::applicationDirPath(), installedCheckerRelative(),
                          QStringLiteral(FAREBOARD_VOICE_CHECK_BUILD));
}

} // namespace voicecheck
