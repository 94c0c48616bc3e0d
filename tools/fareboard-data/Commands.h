#pragma once
// The commands of fareboard-data. Each takes its file arguments, writes its listing to
// `out` and every problem to `err`, and returns the exit status: 0 done (warnings allowed),
// 1 bad input or a failed write (nothing written), 2 wrong use (an output that is one of the
// inputs, and for gtfs another route's files without --force, included). `COMMAND --help` is
// answered by main() before a command runs.

#include <QStringList>
#include <QTextStream>

namespace reslib {
class SafeWriteBatch;
}

namespace fareboard_data {

int toHy3(const QString& csvPath, const QString& hy3Path, QTextStream& err);
int toCsv(const QString& hy3Path, const QString& csvPath, QTextStream& err);
int check(const QStringList& paths, QTextStream& out, QTextStream& err);
int toTape(const QString& sourcePath, const QString& tapePath, QTextStream& err);
int toSound(const QString& descriptionPath, const QString& outPath, QTextStream& err);
int ticketCommand(const QStringList& args, QTextStream& err);
int checkTicketPlugin(const QString& path, QTextStream& out, QTextStream& err);
int gtfsCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int demoSettings(const QString& outPath, const QString& dataFolder, QTextStream& err);

// Writes `bytes` safely (reslib/SafeFile.h): on any failure the file there stays as it was, and
// the failure is reported on `err`.
bool writeOutput(const QString& path, const QByteArray& bytes, QTextStream& err);
// The same for one file of a run that writes many: the folders are synced by finishOutputs().
bool writeOutput(reslib::SafeWriteBatch& batch, const QString& path, const QByteArray& bytes,
                 QTextStream& err);
// Syncs the folders of `batch` once each; false after reporting the first that failed on `err`.
bool finishOutputs(reslib::SafeWriteBatch& batch, QTextStream& err);

// Whether one of `outputs` is the same file as one of `inputs` (through links and hard links
// too), which a command refuses before it reads or writes anything; says which on `err`.
bool outputIsAnInput(const QStringList& inputs, const QStringList& outputs, QTextStream& err);

// The text of --help.
QString helpText();
// The full help of one command (its usage, options and the formats it reads and writes), or
// an empty text for a name that is no command.
QString commandHelp(const QString& command);

} // namespace fareboard_data
