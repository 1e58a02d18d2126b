// SPDX-License-Identifier: GPL-3.0-or-later
#include "same_runs/run_record.h"

#include "drawing/cart_outline.h"
#include "simulation/run_state.h"
#include "simulation/scene.h"
#include "simulation/simulator.h"
#include "support/fakes.h"

#include <QColor>
#include <QLocale>
#include <cstdio>
#include <cstring>

namespace run_record {

namespace {

// std::bit_cast, which emscripten's library does not have yet.
template <typename To, typename From>
To sameBits(From from)
{
    // Both types must have the same size, or memcpy would copy past the end of the smaller one.
    // This pairs double with a 64-bit integer and float with a 32-bit one.
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// splitmix64: the same numbers from a seed on every platform, unlike the
// standard library's distributions.
struct Numbers {
    // Moves on with each draw, so a value depends on how many draws came before it.
    std::uint64_t state;
    std::uint64_t next()
    {
        // Unsigned arithmetic wraps modulo 2^64 by the language's rules, so overflow here gives
        // the same result with each compiler.
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Both ends are included: between(-50, 50) takes the remainder by 101, 0 to 100, and adds it
    // to -50. High must not be below low; high == low - 1 would divide by zero.
    int between(int low, int high) { return low + int(next() % std::uint64_t(high - low + 1)); }
};

// The scroll bars' ranges, HScroll1 ... HScroll9.
constexpr int kLowest[9] = {-100, -100, -100, -100, 0, 0, 0, -50, -50};
// Index i is HScroll(i + 1) in both tables. The limits fit the 16-bit values they are drawn for.
constexpr int kHighest[9] = {100, 100, 100, 100, 100, 100, 100, 50, 50};

// One draw per bar, in the bars' order. Another order or an extra draw would give the same seed a
// different run, and two builds compare only if they agree on this.
zefira::Parameters seeded(std::uint64_t seed)
{
    Numbers n{seed};
    zefira::Parameters p;
    for (int i = 0; i < 9; ++i)
        p.values[std::size_t(i)] = std::int16_t(n.between(kLowest[i], kHighest[i]));
    return p;
}

// Tells the sink every call of the run's scene, the cart figures as their
// strokes; each call is numbered within its step.
class Recorder : public zefira::Scene {
public:
    explicit Recorder(Sink& sink) : sink_(sink) {}

    // Call numbers restart at each step. With no kind set, a value told before the step's first
    // drawing call is placed at call 0.
    void nextStep()
    {
        ++step_;
        call_ = 0;
        kind_ = nullptr;
    }
    // The values told next belong to no drawing call.
    void endCalls() { kind_ = nullptr; }
    int step() const { return step_; }

    // Passing the bits rather than the number keeps apart values that compare equal, such as 0.0
    // and -0.0.
    void tellDouble(const char* name, double v) { tell(name, {Value::Double, sameBits<std::uint64_t>(v), {}}); }
    void tellFloat(const char* name, float v) { tell(name, {Value::Float, sameBits<std::uint32_t>(v), {}}); }
    // Widened with its sign before it becomes unsigned, so that payload() can cast it back: -1 is
    // stored as all ones and printed as -1.
    void tellWhole(const char* name, int v) { tell(name, {Value::Whole, std::uint64_t(std::int64_t(v)), {}}); }
    void tellText(const char* name, const QString& v) { tell(name, {Value::Text, 0, v}); }

    // A fixed size, so the coordinates do not depend on a window or screen.
    float Width() const override { return fakes::kW; }
    float Height() const override { return fakes::kH; }
    void line(float x1, float y1, float x2, float y2) override
    {
        call("line");
        points(x1, y1, x2, y2);
    }
    void box(float x1, float y1, float x2, float y2, zefira::Rgb c) override
    {
        call("box");
        points(x1, y1, x2, y2);
        colour(c.Rojo, c.Verde, c.Azul);
    }
    void circle(float x, float y, float radius, zefira::Rgb c) override { round("circle", x, y, radius, c); }
    void print(const QString& text) override
    {
        call("print");
        tellText("text", text);
    }
    void Carro_Derecho(double x, double y, zefira::Rgb c) override { figure("Carro_Derecho", x, y, c, true); }
    void Carro_Izquierdo(double x, double y, zefira::Rgb c) override { figure("Carro_Izquierdo", x, y, c, false); }
    // Groups tell the sink nothing and take no call number.
    void beginGroup() override {}
    void endGroup() override {}

    // The figure's surface: its strokes come here.
    void line(float x1, float y1, float x2, float y2, QColor c)
    {
        // The QColor argument selects this overload. Its own kind, "stroke", keeps the figure's
        // lines apart from the scene's "line" calls.
        call("stroke");
        points(x1, y1, x2, y2);
        colour(c.red(), c.green(), c.blue());
    }
    void circle(float x, float y, float radius, QColor c)
    {
        round("wheel", x, y, radius, {std::int16_t(c.red()), std::int16_t(c.green()), std::int16_t(c.blue())});
    }

private:
    // The count goes on after endCalls(), but without a kind the value is placed at call 0.
    void tell(const char* name, const Value& v) { sink_.value({step_, kind_ ? call_ : 0, kind_, name}, v); }
    void call(const char* kind)
    {
        ++call_;
        kind_ = kind;
    }
    void points(float x1, float y1, float x2, float y2)
    {
        tellFloat("x1", x1);
        tellFloat("y1", y1);
        tellFloat("x2", x2);
        tellFloat("y2", y2);
    }
    void colour(int r, int g, int b)
    {
        tellWhole("Rojo", r);
        tellWhole("Verde", g);
        tellWhole("Azul", b);
    }
    void round(const char* kind, float x, float y, float radius, zefira::Rgb c)
    {
        call(kind);
        tellFloat("x", x);
        tellFloat("y", y);
        tellFloat("radius", radius);
        colour(c.Rojo, c.Verde, c.Azul);
    }
    // The cart takes a call number of its own and its strokes take the following ones: if the cart
    // is call 3, its first stroke is call 4. Position and colour must be told before the outline
    // is drawn, since each stroke changes the current call and kind.
    void figure(const char* kind, double x, double y, zefira::Rgb c, bool right)
    {
        call(kind);
        tellDouble("PosicionX", x);
        tellDouble("PosicionY", y);
        colour(c.Rojo, c.Verde, c.Azul);
        zefira::drawCartOutline(*this, x, y, QColor(c.Rojo, c.Verde, c.Azul), right);
    }

    Sink& sink_;
    int step_ = 0;
    int call_ = 0;
    const char* kind_ = nullptr;
};

// What the panel shows and what the run keeps, after each step.
void tellPanelAndState(Recorder& r, const zefira::Simulator& simulator)
{
    // Without this, the panel's values would be placed under the last drawing call of the step.
    r.endCalls();
    const zefira::PanelState& panel = simulator.panel();
    r.tellText("Text8", panel.clockText);
    r.tellText("description", panel.sceneDescription);
    r.tellWhole("locked", panel.locked);
    r.tellWhole("Timer1.Enabled", panel.Timer1.Enabled);
    r.tellWhole("Timer1.Interval", panel.Timer1.Interval);
    const zefira::RunState& s = simulator.state();
    // The order is part of the record: the digest depends on it, and value lines are compared by
    // position.
    const std::pair<const char*, double> state[] = {
        {"Tiempo", s.Tiempo},
        {"TiempoAnterior", s.TiempoAnterior},
        {"XCarro1", s.XCarro1},
        {"XCarro2", s.XCarro2},
        {"VelocidadCarro1", s.VelocidadCarro1},
        {"VelocidadCarro2", s.VelocidadCarro2},
        {"PosicionInicial1", s.PosicionInicial1},
        {"PosicionInicial2", s.PosicionInicial2},
        {"PosicionFinal1", s.PosicionFinal1},
        {"PosicionFinal2", s.PosicionFinal2},
        {"PosicionRetorno1", s.PosicionRetorno1},
        {"PosicionRetorno2", s.PosicionRetorno2},
        {"Maximo1", s.Maximo1},
        {"Minimo1", s.Minimo1},
        {"Maximo2", s.Maximo2},
        {"Minimo2", s.Minimo2},
        {"Maximo", s.Maximo},
        {"Minimo", s.Minimo},
    };
    for (const auto& [name, value] : state)
        r.tellDouble(name, value);
}

// The digits are a minimum width, filled with zeros: hex(255, 8) gives 000000ff.
QString hex(std::uint64_t bits, int digits)
{
    return QStringLiteral("%1").arg(bits, digits, 16, QLatin1Char('0'));
}

} // namespace

int record(std::uint64_t seed, Sink& sink)
{
    // The program's texts as a Spanish classroom reads them, whatever the
    // machine's locale.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const zefira::Parameters p = seeded(seed);
    Recorder r(sink);
    // A new simulator for each run, so nothing is carried over from the seed before.
    zefira::Simulator simulator;
    const char* const bars[]
        = {"HScroll1", "HScroll2", "HScroll3", "HScroll4", "HScroll5", "HScroll6", "HScroll7", "HScroll8", "HScroll9"};
    for (int i = 1; i <= 9; ++i)
        r.tellWhole(bars[i - 1], p.HScroll(i));
    (void)simulator.start(p, r);
    tellPanelAndState(r, simulator);
    while (simulator.running()) {
        // Before the tick, so that what the tick draws is placed in the new step.
        r.nextStep();
        (void)simulator.tick(r);
        tellPanelAndState(r, simulator);
    }
    // The start counts as a step: five ticks return 6.
    return r.step() + 1;
}

// For example, the single 1.0 gives "f 3f800000", the double 1.0 "d 3ff0000000000000" and the
// whole number -1 "i -1".
QString payload(const Value& v)
{
    switch (v.kind) {
    case Value::Double:
        return QStringLiteral("d ") + hex(v.bits, 16);
    case Value::Float:
        return QStringLiteral("f ") + hex(v.bits, 8);
    case Value::Whole:
        return QStringLiteral("i %1").arg(std::int64_t(v.bits));
    case Value::Text:
        break;
    }
    return QStringLiteral("s ") + v.text;
}

QString readable(const QString& payload)
{
    const QChar kind = payload.isEmpty() ? QChar() : payload.front();
    // Skips the kind letter and the space after it. An empty payload stays empty and comes back as
    // such.
    const QString rest = payload.mid(2);
    bool ok = false;
    // Tried on each payload, whatever its kind. A whole number or a text may also parse as
    // hexadecimal, so the kind is tested too before the bits are used.
    const std::uint64_t bits = rest.toULongLong(&ok, 16);
    char text[80];
    if (ok && kind == u'd') {
        const double d = sameBits<double>(bits);
        // Seventeen significant digits are enough to tell any two doubles apart; nine do the same
        // for a single below.
        std::snprintf(text, sizeof text, "%.17g (%a)", d, d);
        return QString::fromLatin1(text);
    }
    if (ok && kind == u'f') {
        const float f = sameBits<float>(std::uint32_t(bits));
        std::snprintf(text, sizeof text, "%.9g (%a, single)", double(f), double(f));
        return QString::fromLatin1(text);
    }
    if (kind == u's')
        return u'"' + rest + u'"';
    return rest;
}

QString Place::name() const
{
    if (!call)
        return QLatin1String(field);
    return QStringLiteral("%1 %2.%3").arg(call).arg(QLatin1String(kind), QLatin1String(field));
}

void Digest::value(const Place& at, const Value& v)
{
    // Each unit goes in whole, and the multiplication after it makes the result depend on the
    // order of the units.
    const auto add = [this](std::uint64_t unit) {
        hash ^= unit;
        hash *= 1099511628211ull;
    };
    add(std::uint64_t(at.step));
    add(std::uint64_t(at.call));
    // The kind is null for values outside a drawing call and then adds nothing; the field must not
    // be null.
    for (const char* c = at.kind; c && *c; ++c)
        add(std::uint64_t(*c));
    for (const char* c = at.field; *c; ++c)
        add(std::uint64_t(*c));
    add(std::uint64_t(v.kind));
    add(v.bits);
    for (QChar c : v.text)
        add(c.unicode());
    ++values;
    // Taken from the latest value, so steps must come in rising order: a last value in step 4
    // gives 5.
    steps = at.step + 1;
}

QString runLine(std::uint64_t seed, const Digest& d)
{
    // compare_runs finds these lines by the word and the digit after it, then compares them whole,
    // so a change of format must reach both builds.
    return QStringLiteral("run %1 %2 steps %3 values %4").arg(seed).arg(hex(d.hash, 16)).arg(d.steps).arg(d.values);
}

QString valueLine(std::uint64_t seed, const Place& at, const Value& v)
{
    // The name and payload go in through one arg() call, so a "%1" inside a recorded text is not
    // taken for a placeholder. compare_runs cuts the line at the first " = ", which the name
    // therefore must not contain.
    return QStringLiteral("value %1 %2 %3 = %4").arg(seed).arg(at.step).arg(at.name(), payload(v));
}

} // namespace run_record
