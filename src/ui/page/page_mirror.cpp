// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page/page_mirror.h"

#include "ui/access/mirrored_controls.h"
#include "ui/access/page_contract.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <vector>

namespace zefira {

namespace {

using emscripten::val;

struct Element {
    QPointer<QWidget> control;
    MirroredControl shown;
    val node;
    QElapsedTimer textShown;
};

// A text changed in the page costs the browser a layout and a paint of the
// page: the clock, which changes on every tick, shows its time at most once
// a second, but at once when the canvas points at it.
constexpr int kTextInterval = 1000; // ms

struct Mirror {
    QPointer<QWidget> window;
    QPointer<QWidget> pointedAt;
    std::vector<Element> elements;
    QTimer* catchUp = nullptr;
};

Mirror& mirror()
{
    static Mirror m;
    return m;
}

val byId(const char* id)
{
    return val::global("document").call<val>("getElementById", val(id));
}

bool exists(const val& node)
{
    return !node.isNull() && !node.isUndefined();
}

// The canvas Qt draws into, beside the mirror.
val canvasBeside(const val& container)
{
    return container["parentElement"].call<val>("querySelector", val("canvas"));
}

void setAttribute(val& node, const char* name, const QString& value)
{
    if (value.isEmpty())
        node.call<void>("removeAttribute", val(name));
    else
        node.call<void>("setAttribute", val(name), val(value.toStdString()));
}

// The clock's text changes on every tick: its text node is changed in
// place, which the browser lays out again on its own, where a new node would
// be styled and laid out with the page.
void setText(val& node, const QString& text)
{
    val first = node["firstChild"];
    if (exists(first) && first["nodeType"].as<int>() == 3 && !text.isEmpty())
        first.set("data", val(text.toStdString()));
    else
        node.set("textContent", val(text.toStdString()));
}

// Sets on the element what differs from what it shows.
void show(Element& e, const MirroredControl& now)
{
    const MirroredControl& was = e.shown;
    val& node = e.node;
    if (now.role != was.role)
        setAttribute(node, "role", now.role);
    if (now.name != was.name)
        setAttribute(node, "aria-label", now.name);
    if (now.role == QLatin1String("button") && now.name != was.name)
        node.set("textContent", val(now.name.toStdString()));
    if (now.text != was.text) {
        setText(node, now.text);
        e.textShown.start();
    }
    if (now.valueNow != was.valueNow)
        setAttribute(node, "aria-valuenow", now.valueNow);
    if (now.valueMin != was.valueMin)
        setAttribute(node, "aria-valuemin", now.valueMin);
    if (now.valueMax != was.valueMax)
        setAttribute(node, "aria-valuemax", now.valueMax);
    if (now.valueText != was.valueText)
        setAttribute(node, "aria-valuetext", now.valueText);
    if (now.description != was.description) {
        // Described by a hidden element, which every engine reads.
        val description = node["nextElementSibling"];
        description.set("textContent", val(now.description.toStdString()));
    }
    if (now.disabled != was.disabled)
        setAttribute(node, "aria-disabled", now.disabled ? QStringLiteral("true") : QString());
    if (now.focusable != was.focusable)
        setAttribute(node, "tabindex", now.focusable ? QStringLiteral("-1") : QString());
    e.shown = now;
}

void pointAt(QWidget* focused)
{
    val container = byId(page::kMirrorId);
    if (!exists(container))
        return;
    val canvas = canvasBeside(container);
    if (!exists(canvas))
        return;
    mirror().pointedAt = focused;
    QString id;
    for (Element& e : mirror().elements) {
        if (e.control == focused && e.control) {
            id = e.shown.id;
            show(e, mirrored(*e.control));
        }
    }
    setAttribute(canvas, "aria-activedescendant", id);
}

void build(QWidget& window)
{
    Mirror& m = mirror();
    m.window = &window;
    m.elements.clear();
    val container = byId(page::kMirrorId);
    if (!exists(container))
        return;
    val document = val::global("document");
    // The new window's controls go before the old one's, which the page
    // takes away once the screen reader has followed the focus to the new
    // ones: were the focused element taken away first, the screen reader
    // would move to the next one by itself, and say nothing of it (Orca).
    val shown = document.call<val>("createElement", val("div"));
    container.call<void>("prepend", shown);
    for (QWidget* widget : mirroredControls(window)) {
        const MirroredControl control = mirrored(*widget);
        const bool text = control.role.isEmpty();
        const bool image = control.role == QLatin1String("img");
        Element e{widget, MirroredControl{}, document.call<val>("createElement", val(text ? "p" : "div")), {}};
        e.node.set("id", val(control.id.toStdString()));
        shown.call<void>("appendChild", e.node);
        if (image) {
            val description = document.call<val>("createElement", val("div"));
            const QString id = control.id + QLatin1String(page::kDescriptionIdSuffix);
            description.set("id", val(id.toStdString()));
            description.set("hidden", val(true));
            shown.call<void>("appendChild", description);
            setAttribute(e.node, "aria-describedby", id);
        }
        if (control.role == QLatin1String("slider"))
            setAttribute(e.node, "aria-orientation", QStringLiteral("horizontal"));
        if (control.role == QLatin1String("textbox"))
            setAttribute(e.node, "aria-readonly", QStringLiteral("true"));
        show(e, control);
        m.elements.push_back(std::move(e));
    }
    pointAt(window.focusWidget());
}

void refreshAll();

// What the control shows now, but for a text changed again too soon.
void refresh(Element& e)
{
    Mirror& m = mirror();
    MirroredControl now = mirrored(*e.control);
    const bool soon = e.textShown.isValid() && !e.textShown.hasExpired(kTextInterval);
    if (now.text != e.shown.text && e.control != m.pointedAt && soon) {
        now.text = e.shown.text;
        if (!m.catchUp) {
            m.catchUp = new QTimer(qApp);
            m.catchUp->setSingleShot(true);
            QObject::connect(m.catchUp, &QTimer::timeout, refreshAll);
        }
        if (!m.catchUp->isActive())
            m.catchUp->start(int(kTextInterval - e.textShown.elapsed()));
    }
    show(e, now);
}

void refreshAll()
{
    for (Element& e : mirror().elements) {
        if (e.control) {
            e.textShown.invalidate();
            refresh(e);
        }
    }
}

Element* elementOf(QObject* object)
{
    for (Element& e : mirror().elements)
        if (e.control == object)
            return &e;
    return nullptr;
}

QWidget* controlOf(const std::string& id)
{
    for (const Element& e : mirror().elements)
        if (e.shown.id.toStdString() == id)
            return e.control;
    return nullptr;
}

void act(const std::string& id, const std::string& action)
{
    QWidget* control = controlOf(id);
    if (!control || !control->isEnabled())
        return;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    if (!a)
        return;
    if (action == "press") {
        if (QAccessibleActionInterface* actions = a->actionInterface())
            actions->doAction(QAccessibleActionInterface::pressAction());
    } else if (action == "focus") {
        if (control->focusPolicy() & Qt::TabFocus)
            control->setFocus(Qt::OtherFocusReason);
    } else if (action == "increment" || action == "decrement") {
        if (QAccessibleValueInterface* value = a->valueInterface()) {
            const double step = value->minimumStepSize().toDouble();
            value->setCurrentValue(value->currentValue().toDouble() + (action == "increment" ? step : -step));
        }
    }
}

void pointAtFocus()
{
    if (mirror().window)
        pointAt(mirror().window->focusWidget());
}

} // namespace

void mirrorInPage(QAccessibleEvent* event)
{
    Mirror& m = mirror();
    QObject* object = event->object();
    auto* widget = qobject_cast<QWidget*>(object);
    switch (event->type()) {
    case QAccessible::ObjectShow:
        if (widget && widget->isWindow() && widget != m.window)
            build(*widget);
        return;
    case QAccessible::Focus:
        if (!widget)
            return;
        if (widget->window() != m.window)
            build(*widget->window());
        pointAt(widget);
        return;
    case QAccessible::ValueChanged:
    case QAccessible::TextUpdated:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::StateChanged:
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
        if (Element* e = elementOf(object))
            if (e->control)
                refresh(*e);
        return;
    default:
        return;
    }
}

} // namespace zefira

EMSCRIPTEN_BINDINGS(zefira_mirror)
{
    emscripten::function(zefira::page::kMirrorAct, &zefira::act);
    emscripten::function(zefira::page::kMirrorFocus, &zefira::pointAtFocus);
}
