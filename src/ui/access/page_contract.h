// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zefira::page {

// What the program and its browser page (platforms/web/ships/index.html.in, platforms/web/ships/start.js)
// know of each other, in one place: the functions the page calls, bound by
// these names, and the page's elements the program writes, by these ids.
// tests/source/check_page_contract.sh fails when the page or its tests name others.

// The functions the page calls.
inline constexpr char kSetScale[] = "zefiraSetScale";
inline constexpr char kBeforeKey[] = "zefiraBeforeKey";
inline constexpr char kFocusAtEdge[] = "zefiraFocusAtEdge";
inline constexpr char kFocusEdge[] = "zefiraFocusEdge";
inline constexpr char kFollowAccessibility[] = "zefiraFollowAccessibility";
inline constexpr char kMirrorAct[] = "zefiraMirrorAct";
inline constexpr char kMirrorFocus[] = "zefiraMirrorFocus";

// The element that holds the mirror of the shown window's controls; a
// control's element in it is "espejo-" and the control's object name, its
// description's that and "-descripcion".
inline constexpr char kMirrorId[] = "espejo";
inline constexpr char kMirroredIdPrefix[] = "espejo-";
inline constexpr char kDescriptionIdSuffix[] = "-descripcion";
// The page's live region.
inline constexpr char kLiveRegionId[] = "anuncios";

} // namespace zefira::page
