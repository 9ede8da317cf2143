list(APPEND XS_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/keycodemap.h
  ${CMAKE_CURRENT_LIST_DIR}/keycodemap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quitrequest.h
  ${CMAKE_CURRENT_LIST_DIR}/quitrequest.cpp
)
list(APPEND XS_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/keyboardhook.h
  ${CMAKE_CURRENT_LIST_DIR}/keyboardhook_x11.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hotkey.h
  ${CMAKE_CURRENT_LIST_DIR}/hotkey_x11.cpp
)
# Per-user credential protection of the account record.
list(APPEND XS_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/credentials.h
  ${CMAKE_CURRENT_LIST_DIR}/credentials.cpp
  ${CMAKE_CURRENT_LIST_DIR}/credentials_secret.cpp
)
