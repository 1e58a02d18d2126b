#include "simulation/number_text.h"

#include <QLocale>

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
    return QLocale().toString(value, 'f', 1);
}

QString twoDecimalText(double value)
{
    return QLocale().toString(value, 'f', 2);
}

} // namespace zefira
