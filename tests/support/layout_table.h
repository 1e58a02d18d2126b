// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The orders of the layout table (tests/layout/layout.json), which the
// real-window and browser tests read too: compiled into the in-process
// tests that check them (":/layout.json"), as a page has no files to read.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace fakes {

inline QJsonObject layoutTable()
{
    QFile file(QStringLiteral(":/layout.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the layout table is not compiled into this test");
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The simulator window's controls in Tab order, as a screen reader tells
// each: "scroll bar: Velocidad 1".
inline QStringList tabOrder()
{
    QStringList order;
    for (const QJsonValue& control : layoutTable()["tabOrder"].toArray())
        order << control.toString();
    return order;
}

// A window's ("title", "simulator") controls in the mirror's reading order:
// each its name, role and caption.
inline QList<QStringList> readingOrder(const char* window)
{
    QList<QStringList> order;
    for (const QJsonValue& control : layoutTable()["readingOrder"][QLatin1String(window)].toArray()) {
        QStringList fields;
        for (const QJsonValue& field : control.toArray())
            fields << field.toString();
        order << fields;
    }
    return order;
}

} // namespace fakes
