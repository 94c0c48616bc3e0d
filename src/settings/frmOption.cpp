#include "settings/frmOption.h"

#include "board/Form1.h"
#include "console/frmCtl.h"
#include "reslib/Clock.h"
#include "reslib/Fonts.h"
#include "settings/frmOptionLayout.h"
#include "widgets/FormControls.h"
#include "widgets/K_Degit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWindow>

namespace {

using formlayout::Controls;

template <class T> T* take(const Controls& c, const QString& name) {
    auto* w = qobject_cast<T*>(c.value(name));
    Q_ASSERT_X(w, "frmOption", qPrintable(name));
    return w;
}

// Fills arr[i] with the control "base[i]" for every index the layout uses.
template <class T, size_t N>
void bindArray(std::array<T*, N>& arr, const Controls& c, const char* base) {
    for (size_t i = 0; i < N; ++i)
        arr[i] =
            qobject_cast<T*>(c.value(QStringLiteral("%1[%2]").arg(QLatin1String(base)).arg(i)));
}

// The cross that the clear button shows.
QIcon crossIcon() {
    QPixmap pm(9, 9);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(1, 1, 7, 7);
    p.drawLine(7, 1, 1, 7);
    return QIcon(pm);
}

} // namespace

frmOption::frmOption(Form1* board, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_board(board) {
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("オプション"));
    setFixedSize(formlayout::px(optionlayout::kWindowWidth),
                 formlayout::px(optionlayout::kWindowHeight));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(optionlayout::kWindowBackColor));
    pal.setColor(QPalette::Button, toQColor(optionlayout::kWindowBackColor));
    // Disabled captions grey, as on the grey face they would otherwise vanish into.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(fonts::specFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    buildControls();
    styleControls();
    connectRules();
    connectDialogs();
    Form_Load();
}

frmOption::~frmOption() = default;

void frmOption::attachConsole(frmCtl* console) {
    m_console = console;
}

void frmOption::buildControls() {
    // Every caption of the window wraps within its control, as the layout was designed.
    constexpr unsigned kAll = formlayout::style::Wrapped;
    Controls c = formlayout::buildForm(this, optionlayout::windowTable(), kAll);
    bindArray(Option1, c, "Option1");
    bindArray(Frame1, c, "Frame1");
    Command4 = take<QPushButton>(c, QStringLiteral("Command4"));
    for (int page = 0; page < optionlayout::kPageCount; ++page) {
        const Controls pc =
            formlayout::buildForm(Frame1[size_t(page)], optionlayout::pageTable(page), kAll);
        for (auto it = pc.cbegin(); it != pc.cend(); ++it)
            c.insert(it.key(), it.value());
    }

    // Page 0.
    bindArray(Label3, c, "Label3");
    bindArray(Text2, c, "Text2");
    bindArray(Command3, c, "Command3");
    bindArray(Command10, c, "Command10");
    // Page 1.
    Check1 = take<QCheckBox>(c, QStringLiteral("Check1"));
    Frame3 = take<QGroupBox>(c, QStringLiteral("Frame3"));
    Label15 = take<QLabel>(c, QStringLiteral("Label15"));
    bindArray(Label4, c, "Label4");
    bindArray(Command5, c, "Command5");
    Combo2 = take<QComboBox>(c, QStringLiteral("Combo2"));
    Check2 = take<QCheckBox>(c, QStringLiteral("Check2"));
    Frame4 = take<QGroupBox>(c, QStringLiteral("Frame4"));
    bindArray(Option3, c, "Option3");
    bindArray(Frame6, c, "Frame6");
    bindArray(txtSelectPanel, c, "txtSelectPanel");
    bindArray(Command6, c, "Command6");
    Label12 = take<QLabel>(c, QStringLiteral("Label12"));
    bindArray(Label5, c, "Label5");
    // Page 2.
    bindArray(Frame5, c, "Frame5");
    bindArray(Label6, c, "Label6");
    bindArray(Command8, c, "Command8");
    bindArray(Check3, c, "Check3");
    bindArray(Combo4, c, "Combo4");
    Label7 = take<QLabel>(c, QStringLiteral("Label7"));
    K_Degit1 = new K_Degit(Frame5[0]);
    K_Degit1->setObjectName(QStringLiteral("K_Degit1"));
    K_Degit1->setAccessibleName(QStringLiteral("K_Degit1"));
    const formlayout::PixelRect r = formlayout::pixelRect(optionlayout::kDegitPreview);
    K_Degit1->setGeometry(r.x, r.y, r.w, r.h);
    K_Degit1->setUserSet(false);
    K_Degit1->setValue(QStringLiteral("123"));
    // Page 3.
    Frame11 = take<QGroupBox>(c, QStringLiteral("Frame11"));
    bindArray(Label8, c, "Label8");
    bindArray(Command9, c, "Command9");
    Label9 = take<QLabel>(c, QStringLiteral("Label9"));
    Combo3 = take<QComboBox>(c, QStringLiteral("Combo3"));
    Check4 = take<QCheckBox>(c, QStringLiteral("Check4"));
    Frame12 = take<QGroupBox>(c, QStringLiteral("Frame12"));
    Label17 = take<QLabel>(c, QStringLiteral("Label17"));
    Combo6 = take<QComboBox>(c, QStringLiteral("Combo6"));
    Label16 = take<QLabel>(c, QStringLiteral("Label16"));
    Combo5 = take<QComboBox>(c, QStringLiteral("Combo5"));
    Check5 = take<QCheckBox>(c, QStringLiteral("Check5"));
    // Page 4.
    bindArray(Label1, c, "Label1");
    bindArray(txtSelectSound, c, "txtSelectSound");
    bindArray(cmdSelectSound, c, "cmdSelectSound");
    bindArray(Option5, c, "Option5");
    bindArray(Frame2, c, "Frame2");
    Frame8 = take<QGroupBox>(c, QStringLiteral("Frame8"));
    Frame9 = take<QGroupBox>(c, QStringLiteral("Frame9"));
    bindArray(Option6, c, "Option6");
    bindArray(Option2, c, "Option2");
    bindArray(Option7, c, "Option7");
    Combo1 = take<QComboBox>(c, QStringLiteral("Combo1"));
    // Page 5.
    chkUseSeiriPrev = take<QCheckBox>(c, QStringLiteral("chkUseSeiriPrev"));
    Frame10 = take<QGroupBox>(c, QStringLiteral("Frame10"));
    Label2 = take<QLabel>(c, QStringLiteral("Label2"));
    txtSeiriPlgDir = take<QLineEdit>(c, QStringLiteral("txtSeiriPlgDir"));
    Command1 = take<QPushButton>(c, QStringLiteral("Command1"));
    Command11 = take<QPushButton>(c, QStringLiteral("Command11"));
    Label11 = take<QLabel>(c, QStringLiteral("Label11"));
    List1 = take<QListWidget>(c, QStringLiteral("List1"));
    Label13 = take<QLabel>(c, QStringLiteral("Label13"));
    txtPlginComment = take<QPlainTextEdit>(c, QStringLiteral("txtPlginComment"));
    Frame7 = take<QGroupBox>(c, QStringLiteral("Frame7"));
    bindArray(Option4, c, "Option4");
    Label14 = take<QLabel>(c, QStringLiteral("Label14"));
    Label10 = take<QLabel>(c, QStringLiteral("Label10"));
    Command7 = take<QPushButton>(c, QStringLiteral("Command7"));
}

void frmOption::styleControls() {
    // Frames are opaque, so that the page and sound frames in front hide those behind; check
    // boxes and option buttons too, so that Check1 covers the edge of Frame3 it sits on.
    for (QGroupBox* frame : findChildren<QGroupBox*>())
        frame->setAutoFillBackground(true);
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            b->setAutoFillBackground(true);
    }
    // The window has no default button (keyPressEvent): otherwise the first button of the
    // window, a page button, would take every Enter pressed in a text box.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    for (const char* e : optionlayout::combo3Entries())
        Combo3->addItem(QString::fromUtf8(e));
    for (const char* e : optionlayout::combo5Entries())
        Combo5->addItem(QString::fromUtf8(e));
    for (const char* e : optionlayout::combo6Entries())
        Combo6->addItem(QString::fromUtf8(e));
    Combo3->setCurrentIndex(-1);
    Combo5->setCurrentIndex(-1);
    Combo6->setCurrentIndex(-1);

    txtPlginComment->setReadOnly(true);
    txtPlginComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette commentPal = txtPlginComment->palette();
    commentPal.setColor(QPalette::Base, QColor(192, 192, 192));
    txtPlginComment->setPalette(commentPal);

    Command11->setIcon(crossIcon());
    Command11->setToolTip(QStringLiteral("プラグインの指定を解除"));
    // The plug-in bridge is not there yet: choosing and clearing a plug-in stay off.
    Command1->setEnabled(false);
    Command11->setEnabled(false);
}

void frmOption::Form_Load() {
    K_Degit1->setDegitSize(0);
    for (int i = 1; i <= 50; ++i) {
        for (size_t k = 0; k < 4; ++k)
            Combo4[k]->addItem(QString::number(i));
    }
    for (size_t k = 0; k < 4; ++k)
        Combo4[k]->setCurrentIndex(0);
    for (int i = 1; i <= 150; ++i) {
        Combo1->addItem(QString::number(i));
        Combo4[4]->addItem(QString::number(i));
    }
    Combo1->setCurrentIndex(0);
    Combo4[4]->setCurrentIndex(0);
    AddComboItem();
    Label10->setText(appClock().now().date().toString(QStringLiteral("yyyy/MM/dd")));
}

void frmOption::AddComboItem() {
    // Each entry: the fixed text, a space and the number of the last label.
    struct Entry {
        const char* text;
        int last;
    };
    static constexpr Entry kEntries[] = {
        {"1,2,3...", 50},           {"0,1,2...", 49},           {"「なし」、1,2...", 49},
        {"「なし」、2,3...", 50},   {"「無券」、1,2...", 49},   {"「無券」、2,3...", 50},
        {"「券なし」、1,2...", 49}, {"「券なし」、2,3...", 50}, {"「券無し」、1,2...", 49},
        {"「券無し」、2,3...", 50}, {"(無地)、1,2...", 49},     {"(無地)、2,3...", 50},
    };
    Combo2->clear();
    for (const Entry& e : kEntries) {
        QString entry = QString::fromUtf8(e.text) + QLatin1Char(' ') + QString::number(e.last);
        if (Combo2->count() == 0)
            entry += QStringLiteral(" （既定の表示）");
        Combo2->addItem(entry);
    }
    Combo2->setCurrentIndex(0);
}

namespace {

// Which of `frames`, all children of one parent, lies in front.
template <size_t N> int frontmost(const std::array<QGroupBox*, N>& frames) {
    const QObjectList& kids = frames[0]->parentWidget()->children();
    int best = 0;
    qsizetype bestPos = -1;
    for (size_t i = 0; i < N; ++i) {
        const qsizetype pos = kids.indexOf(frames[i]);
        if (pos > bestPos) {
            bestPos = pos;
            best = int(i);
        }
    }
    return best;
}

} // namespace

int frmOption::currentPage() const {
    return frontmost(Frame1);
}

int frmOption::currentSoundPage() const {
    return frontmost(Frame2);
}

namespace {

// The chosen frame comes to the front. The frames behind it are also hidden, so that the Tab
// key cannot move into controls nobody can see.
template <size_t N> void showInFront(const std::array<QGroupBox*, N>& frames, size_t front) {
    for (size_t k = 0; k < N; ++k)
        frames[k]->setVisible(k == front);
    frames[front]->raise();
}

} // namespace

void frmOption::Option1_Click(int i) {
    showInFront(Frame1, size_t(i));
}

void frmOption::Option5_Click(int i) {
    showInFront(Frame2, size_t(i));
}

void frmOption::Command4_Click() {
    SetProp();
    QDialog::done(QDialog::Accepted);
}

// OK is the only way out: Escape and a close request of the window system do nothing. A close
// from the program itself (the application quitting) is let through.
void frmOption::reject() {}

void frmOption::closeEvent(QCloseEvent* event) {
    if (event->spontaneous())
        event->ignore();
    else
        event->accept(); // not QDialog::closeEvent, which would ask reject()
}

// Enter presses the focused button and does nothing elsewhere (in a text box, on a check box
// or on a page button).
void frmOption::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (button && !button->isCheckable() && button->isEnabled() && button->isVisible())
        button->click();
    event->accept();
}

// A window that belongs to the board: the window system keeps it out of the task bar and above
// the board.
// Placed once, at its first showing; after that it opens where it was last hidden (QDialog
// would otherwise centre it anew over the board, covering it, at every showing).
void frmOption::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_board && windowHandle() && m_board->windowHandle())
        windowHandle()->setTransientParent(m_board->windowHandle());
    setAttribute(Qt::WA_Moved);
}
