list(APPEND XS_CORE_SOURCES
)
list(APPEND XS_GUI_SOURCES
)
# The deployment's secret maker needs the core library, which is defined after the lists.
cmake_language(DEFER CALL include ${CMAKE_SOURCE_DIR}/tools/secretmaker/secretmaker.cmake)
