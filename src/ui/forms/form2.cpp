// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms/form2.h"

#include "ui/forms/fonts.h"
#include "ui/forms/interval_timer.h"
#include "ui/forms/panel_scroll_bar.h"
#include "ui/forms/picture_box.h"
#include "ui/forms/program_window.h"
#include "ui/forms/scroll_bar_style.h"
#include "ui/forms/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>
#include <chrono>

namespace zefira {

namespace {

// Each tick's time on the monotonic clock, in microseconds, for measuring the
// animation's steadiness: QT_LOGGING_RULES="zefira.tick.info=true". Silent
// otherwise.
Q_LOGGING_CATEGORY(tickLog, "zefira.tick", QtWarningMsg)

struct ScrollBarSetup {
    int bar;     // n of HScroll n
    // The two numbers part from bar 8 on, because Text8 is the clock: bar 8 echoes in Text9 and
    // bar 9 in Text10.
    int echoBox; // n of Text n, and of its caption Label n
    const char* caption;
    // In the bar's steps, not the shown unit: -100 to 100 is -100 to 100 for a position, but -10
    // to 10 for a bar that counts tenths.
    int min;
    int max;
    int largeChange;
    // In twips, as are captionLeft and captionWidth: a rowTop of 360 is 24 pixels.
    int rowTop;
    bool rightGroup;
    int captionLeft;
    int captionWidth;
    bool centred;
};

// The panel: cart 1 and the final time on the left, cart 2 on the right.
constexpr ScrollBarSetup kScrollBars[] = {
    {1, 1, "Posición Inicial 1", -100, 100, 5, 360, false, 120, 1815, false},
    {2, 2, "Posición Inicial 2", -100, 100, 5, 360, true, 5160, 1815, false},
    {3, 3, "Velocidad 1", -100, 100, 2, 960, false, 360, 1335, false},
    {4, 4, "Velocidad 2", -100, 100, 2, 960, true, 5400, 1335, false},
    {5, 5, "Tiempo Inicial 1", 0, 100, 2, 2160, false, 240, 1695, false},
    {6, 6, "Tiempo Inicial 2", 0, 100, 2, 2160, true, 5280, 1695, false},
    {7, 7, "Tiempo Final", 0, 100, 2, 2760, false, 240, 1335, false},
    {8, 9, "Aceleración 1", -50, 50, 2, 1560, false, 240, 1695, true},
    {9, 10, "Aceleración 2", -50, 50, 2, 1560, true, 5280, 1575, true},
};

// Indexed by group, 0 for the left column and 1 for the right, in twips: 2160 is pixel 144 and
// 7320 is pixel 488.
constexpr int kScrollLeft[] = {2160, 7320};
constexpr int kTextLeft[] = {3600, 8760};
constexpr QColor kPictureBackground(0, 255, 255);

QFont panelFont()
{
    return windowFont("@Arial Unicode MS", 9.75, true, false);
}

QLabel* caption(QWidget* parent, const QString& text, QRect place, bool centred)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(panelFont());
    // A label centres its text vertically by default; AlignTop keeps the caption at the top of its
    // row.
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    return label;
}

QPushButton* button(QWidget* parent, const QString& text, QRect place)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(place);
    b->setFont(panelFont());
    // Lets Enter press the focused button; outside a dialog it would otherwise answer only to
    // Space.
    b->setAutoDefault(true);
    return b;
}

} // namespace

// Picture1 is made in the initializer list because scene_ takes a reference to its canvas, and the
// header declares Picture1 before scene_, so it exists by then. The body builds the controls
// before it chains their tab order, and calls Form_Load last, when the buttons and echo boxes it
// writes to exist.
Form2::Form2(QWidget& titleWindow)
    : Picture1(new PictureBox(QSize(px(10455), px(3495)), kPictureBackground, this)), titleWindow_(titleWindow),
      scene_(Picture1->canvas())
{
    setUpProgramWindow(*this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->move(px(240), px(4200));
    Picture1->setAccessibleName(QStringLiteral("Simulación"));
    Picture1->setAccessibleDescription(simulator_.panel().sceneDescription);
    buildPanel();
    buildButtons();
    setTabOrderAsLaidOut();

    Timer1 = new IntervalTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &IntervalTimer::timeout, this, &Form2::Timer1_Timer);

    Form_Load();
    HScrollBars[0]->setFocus();
}

Form2::~Form2() = default;

void Form2::buildPanel()
{
    for (const ScrollBarSetup& s : kScrollBars) {
        const int group = s.rightGroup ? 1 : 0;
        // Positions are whole numbers; every other bar counts tenths.
        auto* bar = new PanelScrollBar(s.bar <= 2 ? 1 : 10, this);
        bar->setObjectName(QStringLiteral("HScroll%1").arg(s.bar));
        bar->setGeometry(twipsRect(kScrollLeft[group], s.rowTop, 1095, 255));
        // The range goes in before the value, and valueChanged is connected only at the end of the
        // loop body, so setting up a bar does not reach HScroll_Change. Form_Load fills the echo
        // boxes instead.
        bar->setRange(s.min, s.max);
        bar->setSingleStep(1);
        bar->setPageStep(s.largeChange);
        bar->setValue(0);
        // The echo changes when a value is committed, not while the thumb
        // is dragged.
        bar->setTracking(false);
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->setStyle(scrollBarStyle());
        HScrollBars[s.bar - 1] = bar;

        auto* text = new QLineEdit(this);
        text->setObjectName(QStringLiteral("Text%1").arg(s.echoBox));
        text->setGeometry(twipsRect(kTextLeft[group], s.rowTop, 1095, 285));
        text->setFont(panelFont());
        // The loop leaves slot 7 of Texts and Labels empty; the clock takes it below.
        Texts[s.echoBox - 1] = text;

        const QString name = QString::fromUtf8(s.caption);
        QLabel* label = caption(this, name, twipsRect(s.captionLeft, s.rowTop, s.captionWidth, 255), s.centred);
        label->setObjectName(QStringLiteral("Label%1").arg(s.echoBox));
        label->setBuddy(bar);
        Labels[s.echoBox - 1] = label;
        bar->setAccessibleName(name);
        text->setAccessibleName(name);

        // The bar's number is copied into the lambda, since the handler runs long after the loop
        // has ended.
        connect(bar, &QScrollBar::valueChanged, this, [this, n = s.bar] { HScroll_Change(n); });
    }

    const QString clockName = QStringLiteral("Tiempo de Simulación");
    Labels[7] = caption(this, clockName, twipsRect(5880, 2760, 2415, 375), false);
    Labels[7]->setObjectName(QStringLiteral("Label8"));
    auto* clock = new QLineEdit(this);
    clock->setObjectName(QStringLiteral("Text8"));
    Labels[7]->setBuddy(clock);
    clock->setGeometry(twipsRect(8760, 2760, 1095, 375));
    clock->setFont(windowFont("Arial Unicode MS", 9.75, true, false));
    clock->setAccessibleName(clockName);
    Texts[7] = clock;
}

void Form2::buildButtons()
{
    Command1 = button(this, QStringLiteral("Iniciar Movimiento"), twipsRect(600, 3480, 2295, 495));
    Command3 = button(this, QStringLiteral("Detener Movimiento"), twipsRect(4320, 3480, 2415, 495));
    Command2 = button(this, QStringLiteral("Regresar"), twipsRect(8400, 3480, 1455, 495));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3->setObjectName(QStringLiteral("Command3"));
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);
}

void Form2::setTabOrderAsLaidOut()
{
    // Both helpers take the number in the control's name, so bar(1) is HScrollBars[0].
    auto bar = [this](int n) -> QWidget* { return HScrollBars[n - 1]; };
    auto text = [this](int n) -> QWidget* { return Texts[n - 1]; };
    const QWidget* order[] = {
        bar(1),  bar(2),  Picture1, Command1, bar(3),  bar(4),  bar(5),   bar(6),  bar(7),   Command2, text(1), text(2),
        text(3), text(4), text(5),  text(6),  text(7), text(8), Command3, text(9), text(10), bar(8),   bar(9),
    };
    // Each call links one control to the next, so 23 controls take 22 calls, starting from the
    // second.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

void Form2::Form_Load()
{
    Picture1->canvas().setDrawWidth(2);
    Picture1->canvas().setFontSize(15);
    Command3->setEnabled(false);
    // Matches the bars, which all start at 0, and sets the clock as well.
    for (QLineEdit* text : Texts)
        text->setText(QStringLiteral("0"));
}

Parameters Form2::parameters() const
{
    Parameters p;
    // Raw steps, not units: a bar showing 0.7 gives 7. No bar goes beyond -100 to 100, so the
    // narrowing to 16 bits loses nothing.
    for (int n = 1; n <= 9; ++n)
        p.values[n - 1] = static_cast<std::int16_t>(HScrollBars[n - 1]->value());
    return p;
}

void Form2::HScroll_Change(int n)
{
    // Finds the row by n - 1, so kScrollBars must stay in bar order. For n = 8 the row's echoBox
    // is 9, and the text goes to Texts[8], which is Text9.
    Texts[kScrollBars[n - 1].echoBox - 1]->setText(HScrollBars[n - 1]->echoText());
}

// Takes the set of flags that the simulator's start, tick and stop return, and refreshes just the
// controls those flags name. The values come from the simulator's panel state, so call it after
// the simulator has moved on.
void Form2::showRun(unsigned changed)
{
    const PanelState& panel = simulator_.panel();
    if (changed & Simulator::Running) {
        Timer1->set(panel.Timer1);
        // A locked panel disables the bars and the start button and enables the stop button, so
        // the parameters cannot be changed from the bars and just one of the two buttons can be
        // pressed.
        for (PanelScrollBar* bar : HScrollBars)
            bar->setEnabled(!panel.locked);
        Command1->setEnabled(!panel.locked);
        Command3->setEnabled(panel.locked);
    }
    if (changed & Simulator::Clock)
        Texts[7]->setText(panel.clockText);
    // Qt tells the screen reader when the description is set.
    if (changed & Simulator::Description)
        Picture1->setAccessibleDescription(panel.sceneDescription);
}

void Form2::Command1_Click()
{
    // Lives until the handler returns, so it spans all that start draws as well as the panel's
    // update.
    const Canvas::Batch batch(Picture1->canvas());
    showRun(simulator_.start(parameters(), scene_));
}

void Form2::Timer1_Timer()
{
    {
        // The inner block ends the batch before the time below is read, so the logged moment
        // includes the batch's own ending.
        const Canvas::Batch batch(Picture1->canvas());
        showRun(simulator_.tick(scene_));
    }
    // Spares the clock reading on each tick when the category is silent.
    if (tickLog().isInfoEnabled()) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        qCInfo(tickLog, "tick %lld",
               static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    }
}

void Form2::Command3_Click()
{
    showRun(simulator_.stop());
}

void Form2::Command2_Click()
{
    // Stops the run before the window hides, so the panel already shows the stopped state when the
    // window comes back. Hiding keeps the window and its bars' values.
    showRun(simulator_.stop());
    hide();
    titleWindow_.show();
    titleWindow_.activateWindow();
}

void Form2::closeEvent(QCloseEvent* event)
{
    // Turns the timer off but keeps its interval, so no tick comes in while the program is ending.
    Timer1->setEnabled(false);
    event->accept();
    endProgram();
}

} // namespace zefira
