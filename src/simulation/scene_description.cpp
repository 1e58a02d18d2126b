// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/scene_description.h"

#include "simulation/facing.h"
#include "simulation/kinematics.h"
#include "simulation/motion_events.h"
#include "simulation/number_text.h"
#include "simulation/run_state.h"

namespace zefira {

namespace {

// Puts a run into Spanish sentences for a screen reader. The finished text starts with the ruler's
// range and appends a part for each cart on the surface, then their first meeting; each appended
// part brings its own leading space. Positions are worked out again from the run's own parameters
// at its last clock, so computeRange must have filled the range first.
QString rulerText(const RunState& s)
{
    return QStringLiteral("Regla de %1 a %2.").arg(oneDecimalText(rulerValue(s, 0)), oneDecimalText(rulerValue(s, 5)));
}

// A cart is on the surface once a tick of this run has drawn it: the clock
// has moved and reached its start time.
bool isOnSurface(const RunState& s, const Parameters& p, const Cart& cart)
{
    // A start time of 0 would pass the second test at clock 0, before the first tick has drawn
    // anything.
    return s.Tiempo > 0 && s.Tiempo >= startTime(p, cart);
}

// Where the cart stands and the way it faces, then where and when it turned.
QString cartText(const RunState& s, const Parameters& p, const Cart& cart, const char* number, const char* colour,
                 double storedVelocity)
{
    // The stored velocity is also what the next startRun erases by.
    const QString facing
        = facesRight(storedVelocity) ? QStringLiteral("hacia la derecha") : QStringLiteral("hacia la izquierda");
    const QString name = QStringLiteral("Carro %1 (%2)").arg(QLatin1String(number), QLatin1String(colour));
    QString text = QStringLiteral(" %1 en %2, %3.").arg(name, oneDecimalText(position(p, cart, s.Tiempo)), facing);
    // With x0 = 0, start 0, velocity bar 20 and acceleration bar -10, the velocity at clock 3 is
    // -1, so the turn reads 2.0 at t = 2.00.
    if (const std::optional<Turn> turn = turnBy(p, cart, s.Tiempo))
        text += QStringLiteral(" %1 dio la vuelta en %2 en t = %3.")
                    .arg(name, oneDecimalText(turn->position), twoDecimalText(turn->time));
    return text;
}

QString meetingText(const RunState& s, const Parameters& p)
{
    const std::optional<Meeting> meeting = firstMeetingBy(p, s.Tiempo);
    // The empty string leaves the caller's text unchanged.
    if (!meeting)
        return {};
    const QString place = oneDecimalText(meeting->position);
    const QString time = twoDecimalText(meeting->time);
    if (meeting->together)
        return QStringLiteral(" Los carros estuvieron juntos desde %1 en t = %2.").arg(place, time);
    return QStringLiteral(" Los carros coincidieron en %1 en t = %2.").arg(place, time);
}

} // namespace

QString noRunDescription()
{
    return QStringLiteral("Todavía no se ha hecho ninguna simulación.");
}

QString runningDescription(const RunState& s)
{
    return QStringLiteral("Simulación en curso. ") + rulerText(s);
}

QString emptyRangeDescription()
{
    return QStringLiteral("La simulación no comenzó: los carros no cubren ninguna distancia.");
}

QString finishedRunDescription(const RunState& s)
{
    const Parameters& p = s.parameters;
    QString text = rulerText(s);
    const bool cart1 = isOnSurface(s, p, kCart1);
    const bool cart2 = isOnSurface(s, p, kCart2);
    if (cart1)
        text += cartText(s, p, kCart1, "1", "rojo", s.VelocidadCarro1);
    if (cart2)
        text += cartText(s, p, kCart2, "2", "azul", s.VelocidadCarro2);
    // Two carts starting at 0 from the same place would otherwise be reported as meeting in a run
    // ended at clock 0.
    if (cart1 && cart2)
        text += meetingText(s, p);
    if (!cart1 && !cart2)
        text += QStringLiteral(" Ningún carro sobre la pista.");
    return text;
}

} // namespace zefira
