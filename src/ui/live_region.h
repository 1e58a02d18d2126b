// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zefira {

// In the browser no screen reader sees Qt's accessibility tree: what each of
// the program's accessibility events should say goes into the page's live
// region, the element with the id "anuncios", which the browser's screen
// reader reads out. Installed once the application object exists.
void announceInLiveRegion();

} // namespace zefira
