// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/announcer.h"

namespace zefira {

// Qt 6.4 on Linux and in the browser: told otherwise (announcer.h).
void installAnnouncer()
{
}

} // namespace zefira
