#pragma once
// Stop names of a given number of full-width cells for the strip's benchmarks.

#include <QString>

inline QString nameOf(int cells) {
    static const QString pool = QStringLiteral("県庁前市民会館入口中央病院北駅南通東西公園");
    QString s;
    for (int i = 0; i < cells; ++i)
        s += pool.at(i % pool.size());
    return s;
}
