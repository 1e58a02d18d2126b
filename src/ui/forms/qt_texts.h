// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zefira {

// Qt's own texts in Spanish, as the rest of the program, whatever the user's
// locale: the echo boxes' and scroll bars' context menus, and the role names
// the program hands a screen reader ("barra de desplazamiento"). Numbers keep the
// user's regional settings. Qt's translation, qtbase_es.qm, is read from Qt's
// translations folder.
void installSpanishQtTexts();

} // namespace zefira
