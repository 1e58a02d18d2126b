// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/number_text.h"

#include <QLocale>
#include <cmath>

namespace zefira {

QString wholeNumberText(int value)
{
    return QString::number(value);
}

QString shortestText(double value)
{
    return QLocale().toString(value, 'g', QLocale::FloatingPointShortest);
}

QString oneDecimalText(double value)
{
    // A ruler label just below zero reads 0.0, not -0.0.
    if (std::abs(value) * 10 < 0.5)
        value = 0.0;
    return QLocale().toString(value, 'f', 1);
}

QString twoDecimalText(double value)
{
    return QLocale().toString(value, 'f', 2);
}

} // namespace zefira
