#include "options/frmOption.h"

#include "board/Form1.h"
#include "console/frmCtl.h"
#include "options/frmOptionLayout.h"
#include "reslib/Clock.h"
#include "reslib/Fonts.h"
#include "reslib/WindowPlace.h"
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
#include <QTimer>
#include <QWindow>

namespace {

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

frmOption::frmOption(OptionsModel& model, Messages& messages, Form1* board, frmCtl* console,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      CustColors(model.CustColors), m_model(model), m_messages(messages), m_board(board),
      m_console(console) {
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(tr("オプション"));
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
    showModel();
    connectModel();
}

frmOption::~frmOption() = default;

int frmOption::runModal() {
    showModel();
    return exec();
}

void frmOption::buildControls() {
    // Every caption of the window wraps within its control, as the layout was designed.
    constexpr unsigned kAll = formlayout::style::Wrapped;
    formlayout::Binder b("frmOption",
                         formlayout::buildForm(this, optionlayout::windowTable(), kAll));
    b.bind(Option1, "Option1");
    b.bind(Frame1, "Frame1");
    b.bind(Command4, "Command4");
    for (int page = 0; page < optionlayout::kPageCount; ++page)
        b.add(formlayout::buildForm(Frame1[size_t(page)], optionlayout::pageTable(page), kAll));

    // Page 0.
    b.bind(Label3, "Label3");
    b.bind(Text2, "Text2");
    b.bind(Command3, "Command3");
    b.bind(Command10, "Command10");
    // Page 1. Label4[0] and Label5[0] are not in the layout.
    b.bind(Check1, "Check1");
    b.bind(Frame3, "Frame3");
    b.bind(Label15, "Label15");
    b.bind(Label4, "Label4", {0});
    b.bind(Command5, "Command5");
    b.bind(Combo2, "Combo2");
    b.bind(Check2, "Check2");
    b.bind(Frame4, "Frame4");
    b.bind(Option3, "Option3");
    b.bind(Frame6, "Frame6");
    b.bind(txtSelectPanel, "txtSelectPanel");
    b.bind(Command6, "Command6");
    b.bind(Label12, "Label12");
    b.bind(Label5, "Label5", {0});
    // Page 2.
    b.bind(Frame5, "Frame5");
    b.bind(Label6, "Label6");
    b.bind(Command8, "Command8");
    b.bind(Check3, "Check3");
    b.bind(Combo4, "Combo4");
    b.bind(Label7, "Label7");
    // Page 3.
    b.bind(Frame11, "Frame11");
    b.bind(Label8, "Label8");
    b.bind(Command9, "Command9");
    b.bind(Label9, "Label9");
    b.bind(Combo3, "Combo3");
    b.bind(Check4, "Check4");
    b.bind(Frame12, "Frame12");
    b.bind(Label17, "Label17");
    b.bind(Combo6, "Combo6");
    b.bind(Label16, "Label16");
    b.bind(Combo5, "Combo5");
    b.bind(Check5, "Check5");
    // Page 4. Label1[6], Label1[8] and the sound pair [2] are not in the layout.
    b.bind(Label1, "Label1", {6, 8});
    b.bind(txtSelectSound, "txtSelectSound", {2});
    b.bind(cmdSelectSound, "cmdSelectSound", {2});
    b.bind(Option5, "Option5");
    b.bind(Frame2, "Frame2");
    b.bind(Frame8, "Frame8");
    b.bind(Frame9, "Frame9");
    b.bind(Option6, "Option6");
    b.bind(Option2, "Option2");
    b.bind(Option7, "Option7");
    b.bind(Combo1, "Combo1");
    // Page 5.
    b.bind(chkUseSeiriPrev, "chkUseSeiriPrev");
    b.bind(Frame10, "Frame10");
    b.bind(Label2, "Label2");
    b.bind(txtSeiriPlgDir, "txtSeiriPlgDir");
    b.bind(Command1, "Command1");
    b.bind(Command11, "Command11");
    b.bind(Label11, "Label11");
    b.bind(List1, "List1");
    b.bind(Label13, "Label13");
    b.bind(txtPlginComment, "txtPlginComment");
    b.bind(Frame7, "Frame7");
    b.bind(Option4, "Option4");
    b.bind(Label14, "Label14");
    b.bind(Label10, "Label10");
    b.bind(Command7, "Command7");
    b.finish();

    // The preview cell of page 2 is a digit widget, placed from its own row.
    const formlayout::ControlDef& preview = optionlayout::kDegitPreview;
    K_Degit1 = new K_Degit(Frame5[0]);
    K_Degit1->setObjectName(QString::fromUtf8(preview.name));
    K_Degit1->setAccessibleName(tr(preview.accessible));
    const formlayout::PixelRect r = formlayout::pixelRect(preview);
    K_Degit1->setGeometry(r.x, r.y, r.w, r.h);
    K_Degit1->setUserSet(false);
    K_Degit1->setValue(QStringLiteral("123"));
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
        Combo3->addItem(tr(e));
    for (const char* e : optionlayout::combo5Entries())
        Combo5->addItem(tr(e));
    for (const char* e : optionlayout::combo6Entries())
        Combo6->addItem(tr(e));
    Combo3->setCurrentIndex(-1);
    Combo5->setCurrentIndex(-1);
    Combo6->setCurrentIndex(-1);

    // The data column list sits in the blank of its caption.
    if (auto* caption = qobject_cast<CaptionLabel*>(Label1[2]))
        caption->setBlankHolder(Combo1);

    txtPlginComment->setReadOnly(true);
    txtPlginComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette commentPal = txtPlginComment->palette();
    commentPal.setColor(QPalette::Base, QColor(192, 192, 192));
    txtPlginComment->setPalette(commentPal);

    Command11->setIcon(crossIcon());
    Command11->setToolTip(tr("プラグインの指定を解除"));
}

void frmOption::Form_Load() {
    K_Degit1->setDegitSize(0);
    // The numbers 1..150 (1..50 for the cells), each list filled in one insertion.
    QStringList numbers;
    for (int i = 1; i <= 150; ++i)
        numbers << QString::number(i);
    const QStringList cells = numbers.mid(0, 50);
    for (size_t k = 0; k < 4; ++k)
        Combo4[k]->addItems(cells);
    for (size_t k = 0; k < 4; ++k)
        Combo4[k]->setCurrentIndex(0);
    Combo1->addItems(numbers);
    Combo4[4]->addItems(numbers);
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
        {"1,2,3...", 50},
        {"0,1,2...", 49},
        {QT_TRANSLATE_NOOP("frmOption", "「なし」、1,2..."), 49},
        {QT_TRANSLATE_NOOP("frmOption", "「なし」、2,3..."), 50},
        {QT_TRANSLATE_NOOP("frmOption", "「無券」、1,2..."), 49},
        {QT_TRANSLATE_NOOP("frmOption", "「無券」、2,3..."), 50},
        {QT_TRANSLATE_NOOP("frmOption", "「券なし」、1,2..."), 49},
        {QT_TRANSLATE_NOOP("frmOption", "「券なし」、2,3..."), 50},
        {QT_TRANSLATE_NOOP("frmOption", "「券無し」、1,2..."), 49},
        {QT_TRANSLATE_NOOP("frmOption", "「券無し」、2,3..."), 50},
        {QT_TRANSLATE_NOOP("frmOption", "(無地)、1,2..."), 49},
        {QT_TRANSLATE_NOOP("frmOption", "(無地)、2,3..."), 50},
    };
    Combo2->clear();
    for (const Entry& e : kEntries) {
        QString entry = tr(e.text) + QLatin1Char(' ') + QString::number(e.last);
        if (Combo2->count() == 0)
            entry += tr(" （既定の表示）");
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
    // A typed plug-in path that names no plug-in was told and put back: the window stays open
    // on it, so that the operator sees which plug-in is in force.
    if (!takeTypedPlugin())
        return;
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
    // Once mapped: above the board and the console as a window of the program as a whole, so
    // that minimising it (where the window manager still offers that) minimises only itself,
    // not the board it would otherwise belong to.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            announceOwner(*this, nullptr);
    });
}
