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
#include <QRect>
#include <QRegularExpression>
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

// The picture's description after the classroom session, in Spanish, and in
// a locale of decimal points.
inline QString classroomOutcome()
{
    return layoutTable()["classroomOutcome"].toString();
}
inline QString classroomOutcomeWithPoints()
{
    return classroomOutcome().replace(QRegularExpression(QStringLiteral("(\\d),(\\d)")), QStringLiteral("\\1.\\2"));
}

// A scroll bar's place in its column ("left", "right") and row
// ("position", "velocity", "acceleration", "start", "final"), and its echo
// box's beside it.
inline QRect scrollBarAt(const char* column, const char* row)
{
    const QJsonObject bars = layoutTable()["scrollBars"].toObject();
    return {bars["columns"][QLatin1String(column)].toInt(), bars["rows"][QLatin1String(row)].toInt(),
            bars["width"].toInt(), bars["height"].toInt()};
}
inline QRect echoBoxAt(const char* column, const char* row)
{
    const QJsonObject echo = layoutTable()["scrollBars"][QLatin1String("echoBox")].toObject();
    const QRect bar = scrollBarAt(column, row);
    return {bar.left() + echo["offset"].toInt(), bar.top(), echo["width"].toInt(), echo["height"].toInt()};
}

} // namespace fakes
