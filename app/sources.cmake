list(APPEND XS_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/myapp.h
  ${CMAKE_CURRENT_LIST_DIR}/settings.def
  ${CMAKE_CURRENT_LIST_DIR}/myapp_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/myapp_symbols.cpp
  ${CMAKE_CURRENT_LIST_DIR}/myapp_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/logmessage.h
  ${CMAKE_CURRENT_LIST_DIR}/logmessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/singleinstance.h
  ${CMAKE_CURRENT_LIST_DIR}/singleinstance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup.h
  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
)
list(APPEND XS_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/appstart.h
  ${CMAKE_CURRENT_LIST_DIR}/appstart.cpp
)
