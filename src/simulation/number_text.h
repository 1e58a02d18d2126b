// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zefira {

// Numbers as people read them, in the user's regional settings (QLocale()).

// A scroll bar's whole value: -37, 0, 100.
QString wholeNumberText(int value);
// The shortest decimal text of a real: 10, 0.7, -2.5 (0,7 with a comma locale).
QString shortestText(double value);
// "#,##0.0": the ruler labels; one that rounds to zero has no minus sign.
QString oneDecimalText(double value);
// "#,##0.00": the clock.
QString twoDecimalText(double value);

} // namespace zefira
