// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads of the two windows, asked in process as the
// accessibility bridge asks: names, roles, values in the echo's units, the
// captions' relations and Picture1's description.
#include "support/controls.h"
#include "support/layout_table.h"
#include "ui/access/announcements.h"
#include "ui/access/mirrored_controls.h"
#include "ui/forms/program_setup.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <memory>

using zefira::Form1;
using zefira::Form2;

namespace {

// A mirrored control's state and value, by its name.
using Details = QHash<QString, QString>;

// The title window, and the simulator window opened with "Continuar".
struct Windows {
    Windows()
    {
        title.showCentred();
        simulator = &controls::openSimulator(title);
    }
    template <typename T = QWidget>
    T* child(const char* name) const
    {
        return controls::child<T>(*simulator, QLatin1String(name));
    }
    QAccessibleInterface* accessible(const char* name) const
    {
        return QAccessible::queryAccessibleInterface(child(name));
    }
    // Sets the scroll bars as a user would, then runs to the end, tick by tick.
    void runToEnd(const QList<QPair<const char*, int>>& values)
    {
        for (const auto& [bar, value] : values)
            child<QScrollBar>(bar)->setValue(value);
        child<QPushButton>("Command1")->click();
        while (child<QPushButton>("Command3")->isEnabled())
            simulator->Timer1_Timer();
    }
    QString surfaceDescription() const { return accessible("Picture1")->text(QAccessible::Description); }

    Form1 title;
    Form2* simulator = nullptr;
};

const QList<QPair<const char*, int>> kClassroomRun{{"HScroll3", 20}, {"HScroll8", -10}, {"HScroll7", 30}};

// The entries of the context menu that a right click on the widget opens,
// without their shortcut keys and mnemonics. A scroll bar runs its menu in an
// event loop of its own; an echo box only opens it.
QStringList contextMenuOf(QWidget* widget)
{
    QStringList entries;
    auto read = [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions())
                if (!action->isSeparator())
                    entries << action->text().section('\t', 0, 0).remove('&');
            menu->close();
        }
    };
    QTimer whileOpen;
    whileOpen.setSingleShot(true);
    QObject::connect(&whileOpen, &QTimer::timeout, read);
    whileOpen.start(0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, widget->rect().center(),
                            widget->mapToGlobal(widget->rect().center()));
    QCoreApplication::sendEvent(widget, &event);
    if (entries.isEmpty())
        read();
    return entries;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { zefira::setUpProgram(); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Qt's own texts are Spanish as the program's, in any locale: the menus
    // of an echo box and of a scroll bar, in Qt's Spanish translation.
    void contextMenusAreSpanish_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("echo box") << "Text3" << QStringList{"Deshacer", "Rehacer", "Cortar",          "Copiar",
                                                            "Pegar",    "Borrar",  "Seleccionar todo"};
        QTest::newRow("scroll bar") << "HScroll3" << QStringList{"Desplazar hasta aquí",
                                                                 "Borde izquierdo",
                                                                 "Borde derecho",
                                                                 "Una página a la izquierda",
                                                                 "Una página a la derecha",
                                                                 "Desplazar hacia la izquierda",
                                                                 "Desplazar hacia la derecha"};
    }
    void contextMenusAreSpanish()
    {
#ifdef __EMSCRIPTEN__
        QSKIP("A context menu waits in an event loop of its own, which the browser's one thread cannot run");
#endif
        QFETCH(QString, control);
        QFETCH(QStringList, entries);
        Windows w;
        QCOMPARE(contextMenuOf(w.child(qPrintable(control))), entries);
    }

    // The role names that the accessibility bridge hands a screen reader
    // with each object are Qt's texts too.
    void roleNamesAreSpanish_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("spanish");
        QTest::newRow("scroll bar") << "scroll bar"
                                    << "barra de desplazamiento";
        QTest::newRow("push button") << "push button"
                                     << "botón pulsable";
        QTest::newRow("window") << "frame"
                                << "marco";
        QTest::newRow("Picture1 and the logo") << "graphic"
                                               << "gráfico";
        QTest::newRow("echo box") << "text"
                                  << "texto";
    }
    void roleNamesAreSpanish()
    {
        QFETCH(QString, role);
        QFETCH(QString, spanish);
        Windows w;
        QCOMPARE(QCoreApplication::translate("QSpiAccessibleBridge", qPrintable(role)), spanish);
    }

    // What the browser's live region says for each accessibility event:
    // Picture1's new description, and nothing the page's mirror of the
    // controls already says (a focus, a value) nor a tick's clock text.
    void announcements_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("hidden");
        const QString noRun = QStringLiteral("Todavía no se ha hecho ninguna simulación.");
        QTest::newRow("Picture1's new description")
            << "Picture1" << int(QAccessible::DescriptionChanged) << noRun << false;
        QTest::newRow("the hidden window's") << "Picture1" << int(QAccessible::DescriptionChanged) << "" << true;
        QTest::newRow("focus on a scroll bar") << "HScroll3" << int(QAccessible::Focus) << "" << false;
        QTest::newRow("focus on Picture1") << "Picture1" << int(QAccessible::Focus) << "" << false;
        QTest::newRow("the focused bar's new value") << "HScroll3" << int(QAccessible::ValueChanged) << "" << false;
        QTest::newRow("the clock's text") << "Text8" << int(QAccessible::TextUpdated) << "" << false;
    }
    void announcements()
    {
        QFETCH(QString, control);
        QFETCH(int, event);
        QFETCH(QString, words);
        QFETCH(bool, hidden);
        Windows w;
        if (hidden)
            w.simulator->hide();
        w.child("HScroll3")->setFocus();
        QWidget* object = w.child(qPrintable(control));
        std::unique_ptr<QAccessibleEvent> happened;
        if (event == QAccessible::ValueChanged)
            happened = std::make_unique<QAccessibleValueChangeEvent>(object, 3);
        else if (event == QAccessible::TextUpdated)
            happened
                = std::make_unique<QAccessibleTextUpdateEvent>(object, 0, QStringLiteral("0"), QStringLiteral("0.03"));
        else
            happened = std::make_unique<QAccessibleEvent>(object, QAccessible::Event(event));
        QCOMPARE(zefira::announcement(happened.get()), words);
    }

    // Each window's controls as the browser's page mirrors them for a screen
    // reader, in the layout table's reading order (name, role and caption),
    // each with its state and the value as the echo shows it.
    void mirroredControls_data()
    {
        QTest::addColumn<bool>("simulator");
        QTest::addColumn<Details>("details");
        QTest::newRow("title window") << false
                                      << Details{
                                             {"Command1", " focusable"},
                                             {"Command2", " focusable"},
                                         };
        Details simulator{
            {"Text8", " text '0' focusable"},
            {"Command1", " focusable"},
            {"Command3", " disabled focusable"},
            {"Command2", " focusable"},
            {"Picture1", " about 'Todavía no se ha hecho ninguna simulación.' focusable"},
        };
        // Each bar, its range and value, and its echo box with the value as
        // it shows it.
        const QList<QStringList> bars{
            {"HScroll1", "Text1", "-100..100 = 2", "2"},   {"HScroll2", "Text2", "-100..100 = 0", "0"},
            {"HScroll3", "Text3", "-10..10 = 0.3", "0,3"}, {"HScroll4", "Text4", "-10..10 = 0", "0"},
            {"HScroll8", "Text9", "-5..5 = -1", "-1"},     {"HScroll9", "Text10", "-5..5 = 0", "0"},
            {"HScroll5", "Text5", "0..10 = 0", "0"},       {"HScroll6", "Text6", "0..10 = 0", "0"},
            {"HScroll7", "Text7", "0..10 = 0", "0"},
        };
        for (const QStringList& b : bars) {
            simulator[b[0]] = ' ' + b[2] + " '" + b[3] + "' focusable";
            simulator[b[1]] = " text '" + b[3] + "' focusable";
        }
        QTest::newRow("simulator window") << true << simulator;
    }
    void mirroredControls()
    {
        QFETCH(bool, simulator);
        QFETCH(Details, details);
        QStringList shown;
        for (const QStringList& control : fakes::readingOrder(simulator ? "simulator" : "title"))
            shown << control[0] + ' ' + control[1] + " '" + control[2] + "'" + details.value(control[0]);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Windows w;
        w.child<QScrollBar>("HScroll1")->setValue(2);
        w.child<QScrollBar>("HScroll3")->setValue(3);
        w.child<QScrollBar>("HScroll8")->setValue(-10);
        QWidget& window = simulator ? static_cast<QWidget&>(*w.simulator) : w.title;
        QStringList seen;
        for (QWidget* control : zefira::mirroredControls(window)) {
            const zefira::MirroredControl m = zefira::mirrored(*control);
            QCOMPARE(m.id, "espejo-" + control->objectName());
            QString line = control->objectName() + ' ' + (m.role.isEmpty() ? QStringLiteral("text") : m.role);
            if (!m.name.isEmpty())
                line += " '" + m.name + "'";
            if (!m.text.isEmpty() || m.role == QLatin1String("textbox"))
                line += (m.role.isEmpty() ? " '" : " text '") + m.text + "'";
            if (!m.valueNow.isEmpty())
                line += ' ' + m.valueMin + ".." + m.valueMax + " = " + m.valueNow + " '" + m.valueText + "'";
            if (!m.description.isEmpty())
                line += " about '" + m.description + "'";
            if (m.disabled)
                line += " disabled";
            if (m.focusable)
                line += " focusable";
            seen << line;
        }
        QLocale::setDefault(QLocale::c());
        QCOMPARE(seen, shown);
    }

    // A run locks the scroll bars and "Iniciar Movimiento" in the mirror too.
    void mirroredDuringARun()
    {
        Windows w;
        for (const auto& [bar, value] : kClassroomRun)
            w.child<QScrollBar>(bar)->setValue(value);
        w.child<QPushButton>("Command1")->click();
        QVERIFY(zefira::mirrored(*w.child("HScroll3")).disabled);
        QVERIFY(zefira::mirrored(*w.child("Command1")).disabled);
        QVERIFY(!zefira::mirrored(*w.child("Command3")).disabled);
        QVERIFY(zefira::mirrored(*w.child("Picture1")).description.startsWith("Simulación en curso."));
    }

    void windowsAndPicturesAreNamed()
    {
        Windows w;
        for (QWidget* window : {static_cast<QWidget*>(&w.title), static_cast<QWidget*>(w.simulator)}) {
            QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
            QCOMPARE(frame->role(), QAccessible::Window);
            QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Bostel."));
        }
        QAccessibleInterface* logo
            = QAccessible::queryAccessibleInterface(controls::child(w.title, QStringLiteral("Image1")));
        QCOMPARE(logo->role(), QAccessible::Graphic);
        QCOMPARE(logo->text(QAccessible::Name), QStringLiteral("Logotipo de Zefira"));
        QAccessibleInterface* picture = w.accessible("Picture1");
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Simulación"));
        QVERIFY(picture->state().focusable);
        // Both are on the tree, as children of their windows.
        QVERIFY(QAccessible::queryAccessibleInterface(&w.title)->indexOfChild(logo) >= 0);
        QVERIFY(QAccessible::queryAccessibleInterface(w.simulator)->indexOfChild(picture) >= 0);
    }

    // Value, range and step in the units the echo box shows.
    void scrollBarValuesInTheEchoUnits_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("value");
        QTest::addColumn<double>("reported");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("step");
        QTest::newRow("position") << "HScroll1"
                                  << "Posición Inicial 1" << -37 << -37.0 << -100.0 << 100.0 << 1.0;
        QTest::newRow("velocity") << "HScroll3"
                                  << "Velocidad 1" << 7 << 0.7 << -10.0 << 10.0 << 0.1;
        QTest::newRow("start time") << "HScroll6"
                                    << "Tiempo Inicial 2" << 25 << 2.5 << 0.0 << 10.0 << 0.1;
        QTest::newRow("final time") << "HScroll7"
                                    << "Tiempo Final" << 100 << 10.0 << 0.0 << 10.0 << 0.1;
        QTest::newRow("acceleration") << "HScroll9"
                                      << "Aceleración 2" << -3 << -0.3 << -5.0 << 5.0 << 0.1;
    }
    void scrollBarValuesInTheEchoUnits()
    {
        QFETCH(QString, bar);
        QFETCH(QString, caption);
        QFETCH(int, value);
        QFETCH(double, reported);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, step);
        Windows w;
        w.child<QScrollBar>(qPrintable(bar))->setValue(value);
        QAccessibleInterface* a = w.accessible(qPrintable(bar));
        QCOMPARE(a->role(), QAccessible::ScrollBar);
        QCOMPARE(a->text(QAccessible::Name), caption);
        QAccessibleValueInterface* v = a->valueInterface();
        QVERIFY(v);
        QCOMPARE(v->currentValue().toDouble(), reported);
        QCOMPARE(v->minimumValue().toDouble(), min);
        QCOMPARE(v->maximumValue().toDouble(), max);
        QCOMPARE(v->minimumStepSize().toDouble(), step);
    }

    // A value set through the bridge goes to the nearest whole step, within
    // the range, and its echo follows as after any change.
    void settingAValueInTheEchoUnits_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("echoBox");
        QTest::addColumn<double>("set");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("echo");
        QTest::newRow("velocity 0.7") << "HScroll3"
                                      << "Text3" << 0.7 << 7 << "0.7";
        QTest::newRow("velocity 0.74 rounds down") << "HScroll3"
                                                   << "Text3" << 0.74 << 7 << "0.7";
        QTest::newRow("velocity -0.26 rounds to -0.3") << "HScroll4"
                                                       << "Text4" << -0.26 << -3 << "-0.3";
        QTest::newRow("acceleration past Max") << "HScroll8"
                                               << "Text9" << 12.0 << 50 << "5";
        QTest::newRow("velocity below Min") << "HScroll3"
                                            << "Text3" << -12.0 << -100 << "-10";
        QTest::newRow("position 42.6") << "HScroll2"
                                       << "Text2" << 42.6 << 43 << "43";
    }
    void settingAValueInTheEchoUnits()
    {
        QFETCH(QString, bar);
        QFETCH(QString, echoBox);
        QFETCH(double, set);
        QFETCH(int, value);
        QFETCH(QString, echo);
        Windows w;
        w.child<QLineEdit>(qPrintable(echoBox))->setText(QStringLiteral("typed"));
        w.accessible(qPrintable(bar))->valueInterface()->setCurrentValue(set);
        QCOMPARE(w.child<QScrollBar>(qPrintable(bar))->value(), value);
        QCOMPARE(w.child<QLineEdit>(qPrintable(echoBox))->text(), echo);
    }

    // From Qt 6.8 each bar also gives its echo box's text, in the user's
    // regional settings, as the object attribute "valuetext", which Orca
    // speaks rather than writing the number out itself: "2,2", not "2". It
    // follows every change of the value. Not on Windows.
    void valueTextIsTheEchoText_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("echoBox");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("position 1") << "HScroll1"
                                    << "Text1" << -37 << "-37";
        QTest::newRow("position 2") << "HScroll2"
                                    << "Text2" << 100 << "100";
        QTest::newRow("velocity 1") << "HScroll3"
                                    << "Text3" << 3 << "0,3";
        QTest::newRow("velocity 2") << "HScroll4"
                                    << "Text4" << -25 << "-2,5";
        QTest::newRow("start time 1") << "HScroll5"
                                      << "Text5" << 22 << "2,2";
        QTest::newRow("start time 2") << "HScroll6"
                                      << "Text6" << 100 << "10";
        QTest::newRow("final time") << "HScroll7"
                                    << "Text7" << 22 << "2,2";
        QTest::newRow("acceleration 1") << "HScroll8"
                                        << "Text9" << -50 << "-5";
        QTest::newRow("acceleration 2") << "HScroll9"
                                        << "Text10" << 7 << "0,7";
    }
    void valueTextIsTheEchoText()
    {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QSKIP("Qt before 6.8 hands a screen reader no object attributes");
#else
        QFETCH(QString, bar);
        QFETCH(QString, echoBox);
        QFETCH(int, value);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Windows w;
        QAccessibleAttributesInterface* attributes = w.accessible(qPrintable(bar))->attributesInterface();
#ifdef Q_OS_WIN
        // UI Automation has the echo's text as the bar's value, and nothing more.
        QVERIFY(!attributes);
#else
        QVERIFY(attributes);
        QVERIFY(attributes->attributeKeys().contains(QAccessible::Attribute::Custom));
        auto valueText = [&] {
            return attributes->attributeValue(QAccessible::Attribute::Custom)
                .value<QHash<QString, QString>>()
                .value(QStringLiteral("valuetext"));
        };
        QCOMPARE(valueText(), QStringLiteral("0"));
        w.child<QScrollBar>(qPrintable(bar))->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(valueText(), w.child<QLineEdit>(qPrintable(echoBox))->text());
        w.child<QScrollBar>(qPrintable(bar))->setValue(value);
        QCOMPARE(w.child<QLineEdit>(qPrintable(echoBox))->text(), text);
        QCOMPARE(valueText(), text);
#endif
#endif
    }

    void lockedBarRefusesAValue()
    {
        Windows w;
        w.child<QScrollBar>("HScroll7")->setValue(30);
        w.child<QScrollBar>("HScroll3")->setValue(5);
        w.child<QPushButton>("Command1")->click();
        w.accessible("HScroll3")->valueInterface()->setCurrentValue(2.0);
        QCOMPARE(w.child<QScrollBar>("HScroll3")->value(), 5);
    }

    // Each caption labels its control; the clock's caption labels Text8.
    void captionsLabelTheirControls_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("control");
        QTest::newRow("Posición Inicial 1") << "Label1"
                                            << "HScroll1";
        QTest::newRow("Velocidad 2") << "Label4"
                                     << "HScroll4";
        QTest::newRow("Tiempo Final") << "Label7"
                                      << "HScroll7";
        QTest::newRow("Tiempo de Simulación") << "Label8"
                                              << "Text8";
        QTest::newRow("Aceleración 1") << "Label9"
                                       << "HScroll8";
        QTest::newRow("Aceleración 2") << "Label10"
                                       << "HScroll9";
    }
    void captionsLabelTheirControls()
    {
        QFETCH(QString, label);
        QFETCH(QString, control);
        Windows w;
        QAccessibleInterface* caption = w.accessible(qPrintable(label));
        QAccessibleInterface* target = w.accessible(qPrintable(control));
        // Qt names the relation by what the other object is: the caption is
        // the control's Label, the control is the caption's Labelled.
        const auto labels = target->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), caption->object());
        const auto labelled = caption->relations(QAccessible::Labelled);
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled.first().first->object(), target->object());
        QCOMPARE(target->text(QAccessible::Name), caption->text(QAccessible::Name));
    }

    void surfaceDescription_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("finished");
        QTest::newRow("C") << QLocale::c() << fakes::classroomOutcomeWithPoints();
        QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain) << fakes::classroomOutcome();
    }
    // Before any run, and after the classroom run with cart 2 standing at 1:
    // cart 1 passes it at t = 2 - sqrt(2), turns at 2.0 and ends just short
    // of 1.5 (x(3.025) = 1.4746875), facing left.
    void surfaceDescription()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, finished);
        QLocale::setDefault(locale);
        Windows w;
        QCOMPARE(w.surfaceDescription(), QStringLiteral("Todavía no se ha hecho ninguna simulación."));
        w.runToEnd(kClassroomRun + QList<QPair<const char*, int>>{{"HScroll2", 1}});
        QCOMPARE(w.surfaceDescription(), finished);
    }

    // The description is written when a run begins and when it ends; the
    // ticks in between leave it, or a class would hear nothing else.
    void descriptionChangesAtTheStartAndTheEndOnly()
    {
        Windows w;
        w.child<QScrollBar>("HScroll3")->setValue(20);
        w.child<QScrollBar>("HScroll7")->setValue(30);
        w.child<QPushButton>("Command1")->click();
        const QString running = QStringLiteral("Simulación en curso. Regla de 0.0 a 6.0.");
        QCOMPARE(w.surfaceDescription(), running);
        for (int i = 0; i < 40; ++i) {
            w.simulator->Timer1_Timer();
            QCOMPARE(w.surfaceDescription(), running);
        }
        w.child<QPushButton>("Command3")->click();
        // At 1.0, cart 1 has covered 2.0 facing right.
        const QString stopped = QStringLiteral("Regla de 0.0 a 6.0. Carro 1 (rojo) en 2.0, hacia la derecha. "
                                               "Carro 2 (azul) en 0.0, hacia la izquierda. "
                                               "Los carros coincidieron en 0.0 en t = 0.00.");
        QCOMPARE(w.surfaceDescription(), stopped);
        // Idle, neither button changes what the surface shows, whatever the
        // scroll bars say now.
        w.child<QScrollBar>("HScroll3")->setValue(-40);
        w.child<QPushButton>("Command3")->setEnabled(true);
        w.child<QPushButton>("Command3")->click();
        w.child<QPushButton>("Command2")->click();
        QCOMPARE(w.surfaceDescription(), stopped);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
