list(APPEND XS_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/crijndael.h
  ${CMAKE_CURRENT_LIST_DIR}/crijndael.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aestextcipher.h
  ${CMAKE_CURRENT_LIST_DIR}/aestextcipher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/myapp_cipher.cpp
)
list(APPEND XS_GUI_SOURCES
)
