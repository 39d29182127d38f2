# The program's resources, linked into the program as the OBJECT library
# buslens_ui_resources (included by ui/CMakeLists.txt).
buslens_add_resources(buslens_ui_resources ${CMAKE_CURRENT_LIST_DIR}/buslens.rc
                      DEPENDS ${CMAKE_CURRENT_LIST_DIR}/buslens.ico)
