// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleEvent;

namespace zefira {

// What the page's mirror of the controls cannot say, that a run begins and
// how it ended, goes into the page's live region, the element with the id
// "anuncios", which the browser's screen reader reads out (announcements.h).
void sayInLiveRegion(QAccessibleEvent* event);

} // namespace zefira
