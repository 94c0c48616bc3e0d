// Route and section entry: the two entry panels, the ten-key with its display, the digit
// lists and the panel switch; what the fare panel asks of them.

#include "console/TenKey.h"
#include "console/frmCtl.h"
#include "settings/OptionsModel.h"
#include "sound/mdlSndAPI.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Route lists and ten-key keys play the sound of txtSelectSound(1), the section lists that of
// txtSelectSound(0).
constexpr int kRouteEntrySound = 1;
constexpr int kSectionEntrySound = 0;

// The text of the selected entry of `list`; nothing when no entry is selected.
QString selectedText(const QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.front()->text();
}

} // namespace

void frmCtl::connectEntry() {
    for (int i = 0; i < int(Frame1.size()); ++i)
        Frame1[i]->installEventFilter(this);
    for (int k = 0; k < int(CommandButton1.size()); ++k)
        connect(CommandButton1[k], &QPushButton::clicked, this,
                [this, k] { CommandButton1_Click(k); });
    // Clicks of the operator only: a list position written by code plays nothing.
    for (int i = 0; i < int(List2.size()); ++i)
        connect(List2[i], &QListWidget::itemClicked, this, [this, i] { List2_Click(i); });
    for (int i = 0; i < int(List3.size()); ++i)
        connect(List3[i], &QListWidget::itemClicked, this, [this, i] { List3_Click(i); });
    // The wheel over a list, and its Up, Down and digit keys.
    for (QListWidget* list : List2) {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }
    for (QListWidget* list : List3) {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }
    for (int i = 0; i < int(Command1.size()); ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
}

frmCtl::Entry frmCtl::entry(int panel) const {
    Entry e;
    if (panel == 0) {
        for (const QListWidget* list : List2)
            e.route += selectedText(list);
        for (const QListWidget* list : List3)
            e.section += selectedText(list);
    } else {
        e.route = Label2[0]->text();
        e.section = Label2[2]->text();
    }
    return e;
}

void frmCtl::playEntrySound(int box) {
    if (m_options)
        m_sound.PlaySnd(m_options->soundFile(box), QStringLiteral("S1"), false, 0);
}

QListWidget* frmCtl::digitListOf(const QObject* watched, bool& route) const {
    for (QListWidget* l : List2) {
        if (watched == l || watched == l->viewport()) {
            route = true;
            return l;
        }
    }
    for (QListWidget* l : List3) {
        if (watched == l || watched == l->viewport()) {
            route = false;
            return l;
        }
    }
    return nullptr;
}

int frmCtl::digitListRow(const QListWidget* list) {
    // One entry high: without a choice, the digit shown at the top is where a step starts.
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    const QModelIndex shown = list->indexAt(QPoint(1, 1));
    return !chosen.isEmpty() ? list->row(chosen.front()) : shown.isValid() ? shown.row() : 0;
}

void frmCtl::chooseDigit(QListWidget* list, int row, bool route) {
    const int to = std::clamp(row, 0, list->count() - 1);
    list->setCurrentRow(to);
    list->scrollToItem(list->item(to), QAbstractItemView::PositionAtTop);
    // Every choice the operator makes sounds, as a click on the list does, also one that stays
    // on the same digit.
    playEntrySound(route ? kRouteEntrySound : kSectionEntrySound);
}

bool frmCtl::wheelOnDigitList(QObject* watched, QWheelEvent* event) {
    bool route = false;
    QListWidget* list = digitListOf(watched, route);
    if (!list)
        return false;
    const int notch = event->angleDelta().y();
    if (notch == 0 || !list->isEnabled())
        return true;
    chooseDigit(list, digitListRow(list) + (notch > 0 ? -1 : 1), route);
    return true;
}

bool frmCtl::keyOnDigitList(QObject* watched, QKeyEvent* event) {
    bool route = false;
    QListWidget* list = digitListOf(watched, route);
    if (!list || watched != list || !list->isEnabled() || list->count() == 0 ||
        (event->modifiers() & ~Qt::KeypadModifier))
        return false;
    const int key = event->key();
    int row = -1;
    if (key == Qt::Key_Up) {
        row = digitListRow(list) - 1;
    } else if (key == Qt::Key_Down) {
        row = digitListRow(list) + 1;
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const QList<QListWidgetItem*> found =
            list->findItems(QString(QChar(u'0' + (key - Qt::Key_0))), Qt::MatchExactly);
        if (found.isEmpty())
            return false;
        row = list->row(found.front());
    } else {
        return false;
    }
    chooseDigit(list, row, route);
    return true;
}

void frmCtl::Frame1_DblClick(int i) {
    // A panel the display clear has disabled does not switch.
    if (i < 0 || i >= int(Frame1.size()) || !Frame1[i]->isEnabled())
        return;
    EntryMode = qint16(i);
    // The panels lie at the same place: sending one to the back shows the other. Only the
    // order changes; lists and displays keep what they hold.
    const bool focusInside = Frame1[i]->isAncestorOf(focusWidget());
    Frame1[i]->lower();
    showFrontPanelOnly();
    // The focus was on the panel now behind: it goes to the one in front.
    if (focusInside)
        focusFrontPanel();
}

void frmCtl::CommandButton1_Click(int k) {
    // Every key sounds, also one that then does nothing.
    playEntrySound(kRouteEntrySound);
    QString route = Label2[0]->text();
    QString section = Label2[2]->text();
    tenkey::press(k, TenKeyMode, route, section);
    if (route != Label2[0]->text())
        Label2[0]->setText(route);
    if (section != Label2[2]->text())
        Label2[2]->setText(section);
}

void frmCtl::List2_Click(int) {
    playEntrySound(kRouteEntrySound);
}

void frmCtl::List3_Click(int) {
    playEntrySound(kSectionEntrySound);
}

void frmCtl::keyOnTenKey(const QString& route, const QString& section) {
    auto digits = [this](const QString& text) {
        for (QChar c : text)
            if (c.isDigit())
                CommandButton1_Click(c.digitValue());
    };
    CommandButton1_Click(tenkey::kRouteKey);
    digits(route);
    CommandButton1_Click(tenkey::kSectionKey);
    digits(section);
    Command1_Click(1);
}

void frmCtl::keyInFront(const QString& route, const QString& section) {
    if (frontPanel() == 1) {
        keyOnTenKey(route, section);
        return;
    }
    // The digit lists: each list on its digit, the number right-aligned with leading zeros (a
    // section not given is 000, the first), then the panel's リセット.
    auto choose = [this](auto& lists, const QString& text, bool isRoute) {
        QString digits;
        for (QChar c : text)
            if (c.isDigit())
                digits += c;
        digits = digits.right(int(lists.size())).rightJustified(int(lists.size()), u'0');
        for (size_t k = 0; k < lists.size(); ++k) {
            const QList<QListWidgetItem*> found =
                lists[k]->findItems(QString(digits[qsizetype(k)]), Qt::MatchExactly);
            if (!found.isEmpty())
                chooseDigit(lists[k], lists[k]->row(found.front()), isRoute);
        }
    };
    choose(List2, route, true);
    choose(List3, section, false);
    Command1_Click(0);
}

void frmCtl::Command1_Click(int i) {
    if (m_actions.reset && (i == 0 || i == 1))
        m_actions.reset(entry(i), rideInputs());
}
