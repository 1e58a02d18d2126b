// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page/live_region.h"

#include "ui/access/announcements.h"
#include "ui/access/page_contract.h"

#include <emscripten/val.h>

namespace zefira {

// Turns an accessibility event into words and overwrites the live region's text with them.
void sayInLiveRegion(QAccessibleEvent* event)
{
    const QString words = announcement(event);
    // An event with nothing to say leaves the last words standing.
    if (words.isEmpty())
        return;
    using emscripten::val;
    val region = val::global("document").call<val>("getElementById", val(page::kLiveRegionId));
    if (region.isNull() || region.isUndefined())
        return;
    region.set("textContent", val(words.toStdString()));
}

} // namespace zefira
