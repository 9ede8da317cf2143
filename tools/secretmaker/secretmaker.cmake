# Makes a deployment's result-line secrets; built on demand:
#   cmake --build <build folder> --target xs_secretmaker
add_executable(xs_secretmaker EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/secretmaker/main.cpp)
target_link_libraries(xs_secretmaker PRIVATE xscore)
