// SPDX-License-Identifier: GPL-3.0-or-later
// How big a long test is, set from outside: the build makes it smaller under
// an emulator, and a developer larger to look harder.
#pragma once

#include <QtGlobal>

namespace settings {

// The environment variable NAME as a whole number, else FALLBACK.
inline quint64 number(const char* name, quint64 fallback)
{
    bool ok = false;
    const quint64 v = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? v : fallback;
}

} // namespace settings
