tessaly_gui_test(tst_textfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_textfile.cpp
                 LIBS tessaly_platform)
