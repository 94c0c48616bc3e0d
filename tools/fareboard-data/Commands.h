#pragma once
// The commands of fareboard-data. Each takes its file arguments, writes its listing to
// `out` and every problem to `err`, and returns the exit status: 0 done (warnings allowed),
// 1 bad input or a failed write (nothing written), 2 wrong use.

#include <QStringList>
#include <QTextStream>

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

// Writes `bytes` through a temporary file renamed into place: an existing file stays as it
// was unless the new one is complete. A failure is reported on `err`.
bool writeOutput(const QString& path, const QByteArray& bytes, QTextStream& err);

// The text of --help.
QString helpText();

} // namespace fareboard_data
