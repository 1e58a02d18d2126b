// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace zefira {

// One of the shown window's controls as the browser's page shows it to a
// screen reader, read from the control's accessibility interface: its ARIA
// role, name and state, and its value as its echo shows it.
struct MirroredControl {
    QString id;   // the element's id in the page: "espejo-HScroll3"
    QString role; // "button", "slider", "textbox", "img", or "" for text
    QString name;
    QString text;        // what a text box, or plain text, holds
    QString valueNow;    // a scroll bar's value, in its echo's units: "0.3"
    QString valueMin;    // "-10"
    QString valueMax;    // "10"
    QString valueText;   // the value as the echo shows it: "0,3"
    QString description; // an image's: what the scene shows
    bool disabled = false;
    bool focusable = false;
};

// The element id of `control`, whether it is mirrored or not.
QString mirrorId(const QWidget& control);
// `control` as mirrored; an empty role and text when nothing of it is, as a
// caption that names a control or a control of a role the page has no use for.
MirroredControl mirrored(QWidget& control);
// The window's shown controls that are mirrored, as a reader meets them on
// the window: row by row, top to bottom, each row left to right.
QList<QWidget*> mirroredControls(QWidget& window);

} // namespace zefira
