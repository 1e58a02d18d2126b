// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's accessibility tree as a screen reader sees it: read over the
// real accessibility bus with libatspi, from another process.
#include <QElapsedTimer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <atspi/atspi.h>
#include <functional>
#include <memory>

namespace accessible {

using Object = std::shared_ptr<AtspiAccessible>;

inline Object own(AtspiAccessible* a)
{
    return Object(a, [](AtspiAccessible* p) {
        if (p)
            g_object_unref(p);
    });
}

inline QString take(gchar* text)
{
    const QString s = QString::fromUtf8(text ? text : "");
    g_free(text);
    return s;
}

inline QString name(const Object& o)
{
    return take(atspi_accessible_get_name(o.get(), nullptr));
}
// The role's name as the tests write it. libatspi names the roles itself,
// and at-spi2-core 2.56 (Debian 13) calls a push button "button".
inline QString roleName(const Object& o)
{
    if (atspi_accessible_get_role(o.get(), nullptr) == ATSPI_ROLE_PUSH_BUTTON)
        return QStringLiteral("push button");
    return take(atspi_accessible_get_role_name(o.get(), nullptr));
}
// The role's name in the program's own language, as the program answers on
// the bus. From at-spi2-core 2.56 (Debian 13) libatspi no longer asks: it
// names the role in the screen reader's language itself. The program's answer
// is what a screen reader that asks speaks, as Orca on Debian 12 does.
inline QString localizedRoleName(const Object& o)
{
    const AtspiObject* object = &o->parent;
    DBusMessage* call = dbus_message_new_method_call(object->app->bus_name, object->path, "org.a11y.atspi.Accessible",
                                                     "GetLocalizedRoleName");
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(object->app->bus, call, 5000, nullptr);
    dbus_message_unref(call);
    const char* text = nullptr;
    QString s;
    if (reply && dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID))
        s = QString::fromUtf8(text);
    if (reply)
        dbus_message_unref(reply);
    return s;
}
inline QString description(const Object& o)
{
    return take(atspi_accessible_get_description(o.get(), nullptr));
}
// "scroll bar: Velocidad 1", as a screen reader would announce the object.
inline QString label(const Object& o)
{
    return roleName(o) + ": " + name(o);
}

inline bool hasState(const Object& o, AtspiStateType state)
{
    AtspiStateSet* set = atspi_accessible_get_state_set(o.get());
    const bool has = atspi_state_set_contains(set, state);
    g_object_unref(set);
    return has;
}

inline QList<Object> children(const Object& o)
{
    QList<Object> out;
    const int n = atspi_accessible_get_child_count(o.get(), nullptr);
    for (int i = 0; i < n; ++i)
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(o.get(), i, nullptr))
            out << own(child);
    return out;
}

// The first object below `root`, depth first, for which `wanted` holds.
inline Object findBelow(const Object& root, const std::function<bool(const Object&)>& wanted)
{
    for (const Object& child : children(root)) {
        if (wanted(child))
            return child;
        if (Object found = findBelow(child, wanted))
            return found;
    }
    return {};
}

inline double value(const Object& o)
{
    AtspiValue* v = atspi_accessible_get_value_iface(o.get());
    const double current = v ? atspi_value_get_current_value(v, nullptr) : qQNaN();
    if (v)
        g_object_unref(v);
    return current;
}

inline void setValue(const Object& o, double value)
{
    if (AtspiValue* v = atspi_accessible_get_value_iface(o.get())) {
        atspi_value_set_current_value(v, value, nullptr);
        g_object_unref(v);
    }
}

inline void grabFocus(const Object& o)
{
    if (AtspiComponent* c = atspi_accessible_get_component_iface(o.get())) {
        atspi_component_grab_focus(c, nullptr);
        g_object_unref(c);
    }
}

// The object's place on the screen, in the screen's pixels.
inline QRect extents(const Object& o)
{
    AtspiComponent* c = atspi_accessible_get_component_iface(o.get());
    if (!c)
        return {};
    AtspiRect* r = atspi_component_get_extents(c, ATSPI_COORD_TYPE_SCREEN, nullptr);
    g_object_unref(c);
    const QRect place = r ? QRect(r->x, r->y, r->width, r->height) : QRect();
    g_free(r);
    return place;
}

inline QString text(const Object& o)
{
    AtspiText* t = atspi_accessible_get_text_iface(o.get());
    const QString s = t ? take(atspi_text_get_text(t, 0, -1, nullptr)) : QString();
    if (t)
        g_object_unref(t);
    return s;
}

// The object that this object's caption labels, or that labels it.
inline QStringList relationTargets(const Object& o, AtspiRelationType type)
{
    QStringList out;
    GArray* relations = atspi_accessible_get_relation_set(o.get(), nullptr);
    for (guint i = 0; relations && i < relations->len; ++i) {
        AtspiRelation* r = g_array_index(relations, AtspiRelation*, i);
        if (atspi_relation_get_relation_type(r) == type)
            for (int t = 0; t < atspi_relation_get_n_targets(r); ++t)
                out << label(own(atspi_relation_get_target(r, t)));
        g_object_unref(r);
    }
    if (relations)
        g_array_free(relations, true);
    return out;
}

// An application on the bus, by its name, or null.
inline Object applicationNamed(const QString& wanted)
{
    atspi_init();
    for (const Object& app : children(own(atspi_get_desktop(0))))
        if (name(app) == wanted)
            return app;
    return {};
}

// The description changes announced on the bus, as "name: new description",
// from the moment this is made; they arrive while the event loop runs.
class DescriptionChanges {
public:
    DescriptionChanges()
    {
        atspi_init();
        listener_ = atspi_event_listener_new(&DescriptionChanges::onChange, this, nullptr);
        atspi_event_listener_register(listener_, "object:property-change:accessible-description", nullptr);
    }
    ~DescriptionChanges()
    {
        atspi_event_listener_deregister(listener_, "object:property-change:accessible-description", nullptr);
        g_object_unref(listener_);
    }
    DescriptionChanges(const DescriptionChanges&) = delete;
    DescriptionChanges& operator=(const DescriptionChanges&) = delete;

    QStringList heard;

private:
    static void onChange(AtspiEvent* event, void* self)
    {
        const QString text = G_VALUE_HOLDS_STRING(&event->any_data)
                                 ? QString::fromUtf8(g_value_get_string(&event->any_data))
                                 : description(own(static_cast<AtspiAccessible*>(g_object_ref(event->source))));
        static_cast<DescriptionChanges*>(self)->heard
            << name(own(static_cast<AtspiAccessible*>(g_object_ref(event->source)))) + ": " + text;
        g_boxed_free(ATSPI_TYPE_EVENT, event);
    }

    AtspiEventListener* listener_;
};

// A running application's tree, found by its process id.
class Application {
public:
    bool find(qint64 pid, int ms = 10000)
    {
        atspi_init();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            for (const Object& app : children(own(atspi_get_desktop(0)))) {
                // Qt's, not the empty one that GTK's bridge adds for the
                // same process when Qt's GTK theme is in use (GNOME).
                if (atspi_accessible_get_process_id(app.get(), nullptr) == guint(pid)
                    && take(atspi_accessible_get_toolkit_name(app.get(), nullptr)) == QLatin1String("Qt")) {
                    // Every read goes to the program, never to a stale copy.
                    atspi_accessible_set_cache_mask(app.get(), ATSPI_CACHE_NONE);
                    root_ = app;
                    return true;
                }
            }
            QTest::qWait(100);
        }
        return false;
    }

    const Object& root() const { return root_; }

    // The showing window's object with this role name and name.
    Object find(const QString& role, const QString& objectName) const
    {
        return findBelow(showingWindow(),
                         [&](const Object& o) { return roleName(o) == role && name(o) == objectName; });
    }
    Object showingWindow() const
    {
        for (const Object& window : children(root_))
            if (hasState(window, ATSPI_STATE_SHOWING))
                return window;
        return {};
    }
    // The label of the object that has the keyboard focus, or "".
    QString focus() const
    {
        const Object o = findBelow(root_, [](const Object& o) { return hasState(o, ATSPI_STATE_FOCUSED); });
        return o ? label(o) : QString();
    }

private:
    Object root_;
};

} // namespace accessible
