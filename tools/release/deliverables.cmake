# SPDX-License-Identifier: GPL-3.0-or-later
# What the Windows and the browser deliverables share: the release's time, for
# builds that give the same bytes, and the licences of all that they ship.

# zefira_release_epoch(OUT): the release's time (tools/release/release_time.sh).
function(zefira_release_epoch out)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/release/release_time.sh
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "debian/changelog has no date for the release")
  endif()
  set(${out} ${epoch} PARENT_SCOPE)
endfunction()

# zefira_licences(KIND FOLDER FILES): writes licencias/ for KIND (windows or
# web) into FOLDER, and sets FILES to its files, sorted: Zefira's licence,
# Qt's with its notice, the third-party code in Qt, and the tool chain's
# run-time libraries. Qt's attributions come from its source, fetched once
# into the cache.
function(zefira_licences kind folder files)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/licences/qt_attributions.sh
    OUTPUT_VARIABLE attributions OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Qt's attributions could not be read from its source")
  endif()
  file(REMOVE_RECURSE ${folder})
  execute_process(COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/licences/write_licences.py ${kind} ${attributions}
    ${PROJECT_SOURCE_DIR}/COPYING ${folder} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the licences could not be written")
  endif()
  file(GLOB found ${folder}/*.txt)
  list(SORT found)
  set(${files} ${found} PARENT_SCOPE)
endfunction()
