# The program as a desktop citizen: what screen readers find, the window on a small screen, the
# command line, and what a run leaves behind.
tessaly_gui_test(tst_accessibility SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_accessibility.cpp
                 LIBS tessaly_app)

add_executable(tessaly_opendialog_run ${CMAKE_CURRENT_LIST_DIR}/opendialog_run.cpp)
target_link_libraries(tessaly_opendialog_run PRIVATE tessaly_platform)
target_include_directories(tessaly_opendialog_run PRIVATE ${PROJECT_SOURCE_DIR})
tessaly_strict(tessaly_opendialog_run)

tessaly_gui_test(tst_desktop SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_desktop.cpp
                 LIBS tessaly_app SCREEN screen-1366x768.json)
add_dependencies(tst_desktop tessaly tessaly_opendialog_run)
target_compile_definitions(tst_desktop PRIVATE
  TESSALY_PROGRAM="$<TARGET_FILE:tessaly>"
  TESSALY_OPENDIALOG_RUN="$<TARGET_FILE:tessaly_opendialog_run>")
