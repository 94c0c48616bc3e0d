/*
 * Returns Qt's display name for the system, else the kernel type.
 */
#include "reslib/ApiLib.h"

#include <QSysInfo>

QString GetOsInfo() {
    QString name = QSysInfo::prettyProductName();
    if (name.isEmpty())
        name = QSysInfo::kernelType();
    return name;
}
