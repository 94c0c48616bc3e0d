/*
 * Works on names as raw bytes, before Qt's decoding can replace any of them. The folder listing
 * and the command-line scan both use isUtf8() to tell good names from bad ones, and the bad ones
 * reach messages through escapedName(). The scan stops at its first bad argument, which
 * notUtf8ArgumentText() puts into words.
 */
#include "reslib/FileNameBytes.h"

#include <QFile>

#include <algorithm>
#include <dirent.h>

namespace reslib {

namespace {

// The length of the UTF-8 sequence that `lead` begins, or 0 for a byte that begins none.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

bool isUtf8(QByteArrayView bytes) {
    return bytes.isValidUtf8();
}

QString escapedName(QByteArrayView bytes) {
    QString out;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const int n = sequenceLength(b);
        const bool control = b < 0x20 || b == 0x7F;
        // The length is tested before sliced(), which must stay inside the view. A cut E3 81 at
        // the end wants three bytes, so E3 and then 81 are escaped singly.
        if (n > 0 && !control && i + n <= bytes.size() && bytes.sliced(i, n).isValidUtf8()) {
            out += QString::fromUtf8(bytes.sliced(i, n));
            i += n;
            continue;
        }
        out += QStringLiteral("\\x%1").arg(uint(b), 2, 16, QLatin1Char('0'));
        ++i;
    }
    return out;
}

QString renameAdvice() {
    return QStringLiteral("rename it (for example with convmv -f shift_jis -t utf8)");
}

FolderNames folderNames(const QString& folder) {
    FolderNames found;
    DIR* d = ::opendir(QFile::encodeName(folder).constData());
    if (!d)
        return found;
    found.opened = true;
    QList<QByteArray> odd;
    while (const dirent* e = ::readdir(d)) {
        // The view points into readdir()'s entry, which the next call may overwrite, so both lists
        // take copies.
        const QByteArrayView name(e->d_name);
        if (name == "." || name == "..")
            continue;
        if (isUtf8(name))
            found.names << QString::fromUtf8(name);
        else
            odd << name.toByteArray();
    }
    ::closedir(d);
    found.names.sort();
    // Sorted before escaping: the bytes `a` 0x93 precede a lone 0x93, but as text the backslash of
    // \x93 would come before `a`.
    std::sort(odd.begin(), odd.end());
    for (const QByteArray& name : odd)
        found.notUtf8 << escapedName(name);
    return found;
}

NotUtf8Argument firstNotUtf8Argument(int argc, const char* const* argv) {
    NotUtf8Argument a;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView arg(argv[i]);
        if (isUtf8(arg)) {
            optionsEnd = optionsEnd || arg == "--";
            continue;
        }
        a.index = i;
        a.value = arg.toByteArray();
        const qsizetype equals = arg.indexOf('=');
        // `--out=` followed by 0x93 has its equals sign at 5, giving option --out and the lone
        // byte as value; above 2 means the option has a name.
        if (!optionsEnd && arg.startsWith("--") && equals > 2) {
            a.option = arg.first(equals).toByteArray();
            a.value = arg.sliced(equals + 1).toByteArray();
        } else if (!optionsEnd && i > 1) {
            // The argument before has already passed as UTF-8. One holding '=' carries its own
            // value, so this one then counts as an operand.
            const QByteArrayView before(argv[i - 1]);
            if (before.startsWith("-") && before != "--" && !before.contains('='))
                a.option = before.toByteArray();
        }
        return a;
    }
    return a;
}

QString notUtf8ArgumentText(const NotUtf8Argument& argument,
                            const QList<QByteArrayView>& textOptions) {
    const bool text = !argument.option.isEmpty() &&
                      std::find(textOptions.begin(), textOptions.end(),
                                QByteArrayView(argument.option)) != textOptions.end();
    // Both texts go into one arg() call, so a %2 inside the value is not itself replaced.
    if (text)
        return QStringLiteral("the value \"%1\" of %2 is not UTF-8")
            .arg(escapedName(argument.value), escapedName(argument.option));
    return QStringLiteral("the file name \"%1\" is not UTF-8; %2")
        .arg(escapedName(argument.value), renameAdvice());
}

} // namespace reslib
