list(APPEND XS_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/apptitle.h
  ${CMAKE_CURRENT_LIST_DIR}/apptitle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session.h
  ${CMAKE_CURRENT_LIST_DIR}/session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textprep.h
  ${CMAKE_CURRENT_LIST_DIR}/textprep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pager.h
  ${CMAKE_CURRENT_LIST_DIR}/pager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/referencehtml.h
  ${CMAKE_CURRENT_LIST_DIR}/referencehtml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typingclock.h
  ${CMAKE_CURRENT_LIST_DIR}/typingclock.cpp
)
list(APPEND XS_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmmain.h
  ${CMAKE_CURRENT_LIST_DIR}/frmmain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmmain_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmmain_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmmain_clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmmain_pending.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmmain_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entryedit.h
  ${CMAKE_CURRENT_LIST_DIR}/entryedit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/referenceblocks.h
  ${CMAKE_CURRENT_LIST_DIR}/referenceblocks.cpp
  ${CMAKE_SOURCE_DIR}/forms/frmmain.ui
)
list(APPEND XS_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/textsources.h
  ${CMAKE_CURRENT_LIST_DIR}/textsources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collections.h
  ${CMAKE_CURRENT_LIST_DIR}/collections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/codetable.h
  ${CMAKE_CURRENT_LIST_DIR}/codetable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typingmodes.h
  ${CMAKE_CURRENT_LIST_DIR}/typingmodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/peaks.h
  ${CMAKE_CURRENT_LIST_DIR}/peaks.cpp
)
list(APPEND XS_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/keycapturer.h
  ${CMAKE_CURRENT_LIST_DIR}/keycapturer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keycounter.h
  ${CMAKE_CURRENT_LIST_DIR}/keycounter.cpp
)
list(APPEND XS_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/myglobalshortcut.h
  ${CMAKE_CURRENT_LIST_DIR}/myglobalshortcut.cpp
)
list(APPEND XS_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/metrics.h
  ${CMAKE_CURRENT_LIST_DIR}/metrics.cpp
)
list(APPEND XS_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/resultline.h
  ${CMAKE_CURRENT_LIST_DIR}/resultline.cpp
)
list(APPEND XS_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/deployconfig.h
  ${CMAKE_CURRENT_LIST_DIR}/deployconfig.cpp
)
list(APPEND XS_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/chart.h
  ${CMAKE_CURRENT_LIST_DIR}/chart.cpp
  ${CMAKE_SOURCE_DIR}/forms/chart.ui
)
list(APPEND XS_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/typingrecords.h
  ${CMAKE_CURRENT_LIST_DIR}/typingrecords.cpp
)
list(APPEND XS_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmmain_result.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmmain_sources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmmain_modes.cpp
)
