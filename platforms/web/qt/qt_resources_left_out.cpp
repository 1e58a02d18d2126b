// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build leaves Qt's styles' standard icons out of the module
// (the top CMakeLists.txt); Qt Widgets still registers them at start-up.
int qInitResources_qstyle();
int qInitResources_qstyle()
{
    return 1;
}
