// The console and the settings file's record of it: scroll settings, entry panel, late-night
// fares, the ticket preview's opener and the window's place.

#include "console/frmCtl.h"
#include "reslib/WindowPlace.h"
#include "settings/SettingsFileIo.h"
#include "widgets/FormLayout.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>

#include <limits>

using mdlIniIoEx::CtrlDataInfo;
using mdlIniIoEx::FileFailure;

void frmCtl::GetCtrlDataInfo(CtrlDataInfo& c) const {
    const QPoint place = placeShown(*this);
    c.Left = formlayout::twipsOf(place.x());
    c.Top = formlayout::twipsOf(place.y());
    c.HScroll1[0] = HScroll1[0]->value();
    c.HScroll1[1] = HScroll1[1]->value();
    c.EntryMode = EntryMode;
    c.Check4 = Check4->isChecked() ? 1 : 0;
    c.Check2 = Check2->isChecked() ? 1 : 0;
}

namespace {

// A scroll position as its bar takes it: within 16 bits, then within the bar's range.
FileFailure checkedScroll(int minimum, int maximum, qint32 v) {
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return mdlIniIoEx::overflow();
    if (v < minimum || v > maximum)
        return mdlIniIoEx::invalidProperty();
    return {};
}

FileFailure checkedScroll(const QScrollBar* bar, qint32 v) {
    return checkedScroll(bar->minimum(), bar->maximum(), v);
}

bool validCheck(qint16 v) {
    return v >= 0 && v <= 2;
}

} // namespace

FileFailure frmCtl::SetCtrlDataInfo(const CtrlDataInfo& c) {
    // The stored place, once taken, is no longer the corner to be kept.
    const QPoint place(formlayout::pixelsOfPlace(c.Left), formlayout::pixelsOfPlace(c.Top));
    m_storedPlaceTaken = moveIfOnAScreen(*this, place);
    if (m_storedPlaceTaken) {
        m_keepAtCorner = false;
        holdPlace(place);
    }
    for (int i = 0; i < 2; ++i) {
        const FileFailure f = checkedScroll(HScroll1[i], c.HScroll1[i]);
        if (!f.ok())
            return f;
        // A changed position runs the bar's handler, which passes both values to the strip.
        HScroll1[i]->setValue(int(c.HScroll1[i]));
    }
    EntryMode = c.EntryMode;
    if (!validCheck(c.Check4))
        return mdlIniIoEx::invalidProperty();
    Check4->setChecked(c.Check4 != 0); // opens or closes the ticket preview
    if (!validCheck(c.Check2))
        return mdlIniIoEx::invalidProperty();
    Check2->setChecked(c.Check2 != 0);
    Frame1_DblClick(EntryMode);
    return {};
}

FileFailure frmCtl::checkCtrlDataInfo(const CtrlDataInfo& c) {
    const int ranges[2][2] = {{kSpeedMin, kSpeedMax}, {kStartWaitMin, kStartWaitMax}};
    for (int i = 0; i < 2; ++i) {
        const FileFailure f = checkedScroll(ranges[i][0], ranges[i][1], c.HScroll1[i]);
        if (!f.ok())
            return f;
    }
    if (!validCheck(c.Check4) || !validCheck(c.Check2))
        return mdlIniIoEx::invalidProperty();
    return {};
}
