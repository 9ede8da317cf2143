list(APPEND XS_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/apptitle.h
  ${CMAKE_CURRENT_LIST_DIR}/apptitle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session.h
  ${CMAKE_CURRENT_LIST_DIR}/session.cpp
)
list(APPEND XS_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmmain.h
  ${CMAKE_CURRENT_LIST_DIR}/frmmain.cpp
  ${CMAKE_SOURCE_DIR}/forms/frmmain.ui
)
