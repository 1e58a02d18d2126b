// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded runs of the motion, recorded as the surface and the panel are told
// them, so that two builds of the program can be compared bit for bit: every
// coordinate of every drawing call (the cart figures' strokes included), its
// colour, the ruler's texts, the clock's text, the description and the run
// state, step by step (step 0 is the start, step k the k-th tick).
#pragma once

#include <QString>
#include <cstdint>

namespace run_record {

// One recorded value: a double or float by its bits, a whole number, or a text.
struct Value {
    enum Kind : char { Double = 'd', Float = 'f', Whole = 'i', Text = 's' } kind;
    std::uint64_t bits = 0;
    QString text;
};

// Where a value stands in its run: its step, and either the drawing call of
// that step it belongs to (numbered from 1, with its kind) or none (call 0:
// the panel, the run state, the scroll bars).
struct Place {
    int step;
    int call;
    const char* kind;
    const char* field;
    // Such as "3 stroke.x1", the third drawing call's first x, or "Text8".
    QString name() const;
};

class Sink {
public:
    virtual ~Sink() = default;
    virtual void value(const Place& at, const Value& v) = 0;
};

// Runs the seeded run to its end (the scroll bars anywhere in their ranges),
// telling the sink every value, in order. Returns the number of steps.
int record(std::uint64_t seed, Sink& sink);

// A value as a line's payload: its kind, then its bits in hexadecimal or its
// text, the same on every platform.
QString payload(const Value& v);
// The payload for a person: the number in decimal and in hexadecimal
// floating point, or the text.
QString readable(const QString& payload);

// FNV-1a over every value of a run, with a count.
class Digest : public Sink {
public:
    void value(const Place& at, const Value& v) override;
    std::uint64_t hash = 14695981039346656037ull;
    std::uint64_t values = 0;
    int steps = 0;
};

// The lines the builds exchange.
QString runLine(std::uint64_t seed, const Digest& d);
QString valueLine(std::uint64_t seed, const Place& at, const Value& v);

} // namespace run_record
