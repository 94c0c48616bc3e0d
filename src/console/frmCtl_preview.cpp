// The ticket preview's own controls: the opener Check4 that widens the console to show the
// preview at its right, and the copy menu of the picture.

#include "console/frmCtl.h"
#include "console/frmCtl_layout.h"
#include "ticket/TicketPlugin.h"
#include "ticket/mdlSeiriken.h"
#include "widgets/FormLayout.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

void frmCtl::connectPreview() {
    // Also when the stored state is written back: the preview opens or closes with it.
    connect(Check4, &QPushButton::toggled, this, &frmCtl::Check4_Click);
    picSeirikenPrev->installEventFilter(this);
    connect(MnuHideCopy, &QAction::triggered, this, &frmCtl::MnuHideCopy_Click);
    Combo1->setFocusPolicy(Qt::NoFocus); // the preview starts closed
}

void frmCtl::Check4_Click() {
    using namespace consolelayout;
    const bool open = Check4->isChecked();
    // The widths are the window's outer ones; the client is narrower by the frame.
    const int frame = formlayout::px(kOuterWidthClosedTwips) - formlayout::px(kWidthTwips);
    const int outer = formlayout::px(open ? kOuterWidthOpenTwips : kOuterWidthClosedTwips);
    setFixedSize(outer - frame, height());
    keepPreviewOnScreen(open);
    // Beyond the right edge the company list can show no focus: out of the tab order then.
    Combo1->setFocusPolicy(open ? Qt::WheelFocus : Qt::NoFocus);
    Check4->setText(open ? QStringLiteral("<<") : QStringLiteral(">>"));
    Check4->setToolTip(open ? tr("整理券プレビューを隠します") : tr("整理券プレビューを開きます"));
}

bool frmCtl::previewMousePress(QMouseEvent* event) {
    if (event->button() != Qt::RightButton)
        return false;
    MnuHide->popup(event->globalPosition().toPoint());
    return true;
}

void frmCtl::MnuHideCopy_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // The ticket at its own size, also when the picture shows it scaled down.
    clipboard->setImage(m_ticketPicture.isNull() ? picSeirikenPrev->grab().toImage()
                                                 : m_ticketPicture);
}

QSize frmCtl::ticketPictureSize() const {
    return m_ticketSize.isValid() ? m_ticketSize : picSeirikenPrev->size();
}

void frmCtl::setTicketPictureSize(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    m_ticketSize = QSize(width, height);
    picSeirikenPrev->resize(ticket::previewSize(m_ticketSize));
}

void frmCtl::setTicketPicture(const QImage& picture) {
    m_ticketPicture = picture;
    picSeirikenPrev->setPixmap(QPixmap::fromImage(ticket::previewPicture(picture)));
}

void frmCtl::clearCompanies() {
    Combo1->clear();
}

int frmCtl::companyIndex() const {
    return Combo1->currentIndex();
}

std::optional<QString> frmCtl::companyName() const {
    if (Combo1->currentIndex() < 0 || Combo1->currentText().isEmpty())
        return std::nullopt;
    return Combo1->currentText();
}

bool frmCtl::chooseCompany(const QString& name) {
    const int at = Combo1->findText(name, Qt::MatchExactly);
    if (at < 0)
        return false;
    Combo1->setCurrentIndex(at);
    return true;
}

void frmCtl::takePlugin(const QString& path) {
    ticket::PlgInfo info;
    if (path.isEmpty() || LM4_GetPlgInfo(path, info) == 0)
        return;
    takePlugin(path, info);
}

void frmCtl::takePlugin(const QString& path, const ticket::PlgInfo& info) {
    setTicketPictureSize(info.PreviewWidth, info.PreviewHeight);
    if (info.CompanyCount >= 1) {
        LM4_SetCorpAddList(path, Combo1);
        // Nothing is chosen until the operator picks a company.
        Combo1->setCurrentIndex(-1);
    }
}
