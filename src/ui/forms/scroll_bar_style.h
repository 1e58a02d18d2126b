// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QStyle;

namespace zefira {

// The classic scroll bar, with a raised square thumb on a dotted track: it
// stands out, also on a projector, where a flat thumb is hard to see.
// Owned by the application.
QStyle* scrollBarStyle();

} // namespace zefira
