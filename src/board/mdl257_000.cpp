/*
 * Numbers the ticket-number labels of a board and zeroes its fare cells. SeirikenNumSet turns a
 * style into a starting label and an offset, then passes each number through numberCaption and
 * toFullWidth to its label. The helpers boardOf and label throw a RoutineError on a null pointer,
 * which SeirikenNumSet catches and hands to showError, so that error does not reach the caller.
 * ClearDegit instead skips whatever is null without a message.
 */
#include "board/mdl257_000.h"

#include "board/BoardLayout.h"
#include "board/Form1.h"
#include "reslib/Fonts.h"
#include "reslib/Messages.h"
#include "widgets/K_Degit.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>

namespace mdl257_000 {

namespace {

// A failure inside a routine, with the number and description its message tells.
struct RoutineError {
    int number;
    QString description;
};

RoutineError objectNotSet() {
    return {91,
            QCoreApplication::translate(
                "mdl257_000", "オブジェクト変数または With ブロック変数が設定されていません。")};
}

Form1& boardOf(Form1* form) {
    if (!form)
        throw objectNotSet();
    return *form;
}

// `n` indexes lblSeiriNum directly with no range check; the callers here keep it within 1..50.
QLabel& label(Form1& form, int n) {
    QLabel* l = form.lblSeiriNum[n];
    if (!l)
        throw objectNotSet();
    return *l;
}

// What label 1 shows in styles 2..11; empty for any other style.
QString labelOneWord(qint16 style) {
    switch (style) {
    case 2:
    case 3:
        return QStringLiteral("な し");
    case 4:
    case 5:
        return QStringLiteral("無 券");
    case 6:
    case 7:
        return QStringLiteral("券なし");
    case 8:
    case 9:
        return QStringLiteral("券無し");
    default:
        return QString();
    }
}

QString numberCaption(int n, bool zeroPad) {
    // Padding happens before widening: 5 becomes "05" and then "０５", while 12 is the same either
    // way.
    const QString digits =
        zeroPad ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n);
    return toFullWidth(digits);
}

void setFaceName(QLabel& l, const QString& face) {
    // Starts from the label's current font, so its size and weight carry over.
    l.setFont(labelFace(l.font(), face));
}

void showError(Messages& messages, QWidget* owner, const RoutineError& e) {
    const QString crlf = QStringLiteral("\r\n");
    const QString text =
        QCoreApplication::translate("mdl257_000", "エラーです！") + crlf + crlf +
        QCoreApplication::translate("mdl257_000", "コード：") + QString::number(e.number) + crlf +
        crlf + QCoreApplication::translate("mdl257_000", "内容：") + e.description + crlf + crlf +
        QCoreApplication::translate("mdl257_000", "モジュール：IniIO-SeirikenNumSet( )");
    messages.tell(
        {QCoreApplication::translate("mdl257_000", "エラー！"), text, UserMessage::Icon::Critical},
        owner);
}

} // namespace

QFont labelFace(QFont font, const QString& face) {
    font.setFamily(fonts::resolveFamily(face));
    // The incoming font may still carry the tightened spacing of an earlier KLabel2 call; without
    // this reset the proportional face would inherit it.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    if (face == QLatin1String("KLabel2")) {
        const QFontMetricsF m(font);
        // The difference is negative when the full-width digit is wider: advances of 8 and 16 give
        // -8 after each character.
        font.setLetterSpacing(QFont::AbsoluteSpacing,
                              m.horizontalAdvance(QStringLiteral("0")) -
                                  m.horizontalAdvance(QStringLiteral("０")));
    }
    return font;
}

QString toFullWidth(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ')
            out += QChar(0x3000);
        else if (u >= 0x21 && u <= 0x7E)
            out += QChar(char16_t(u + 0xFEE0));
        else
            out += c;
    }
    return out;
}

void ClearDegit(Form1* form) {
    if (!form)
        return;
    for (int n = 1; n <= boardlayout::kCellCount; ++n) {
        if (K_Degit* cell = form->Degit[n])
            cell->setValue(qint32(0));
    }
}

void SeirikenNumSet(Form1* board, qint16 style, qint16 zeroPad, Messages& messages) {
    try {
        Form1& form = boardOf(board);
        const QString word = labelOneWord(style);
        QLabel& first = label(form, 1);
        if (style < 2) {
            setFaceName(first, QStringLiteral("KLabel2"));
        } else {
            setFaceName(first, QStringLiteral("ＭＳ Ｐゴシック"));
            first.setText(word);
        }

        const bool pad = zeroPad != 0;
        // Label n + 1 shows number n + offset, for n from `from` to 49.
        int from = 0;
        int offset = 0;
        if (style == 0) {
            // Label 1 shows 1 and label 50 shows 50.
            offset = 1;
        } else if (style == 1) {
            // With offset 0, label 1 shows 0 and label 50 shows 49.
            from = 0;
        } else if (style >= 2 && style <= 11) {
            from = 1;
            // Label 1 keeps its word. Even styles put 1 on label 2 and end at 49; odd ones put 2
            // there and end at 50.
            offset = style % 2 == 0 ? 0 : 1;
        } else {
            return;
        }
        for (int i = from; i <= 49; ++i)
            label(form, i + 1).setText(numberCaption(i + offset, pad));
    } catch (const RoutineError& e) {
        showError(messages, board, e);
    }
}

} // namespace mdl257_000
