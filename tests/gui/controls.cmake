# Tests of the editable list: editing by mouse and keyboard, and its own drawing.
tessaly_gui_test(tst_listctrlex_edit SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_listctrlex_edit.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/tst_listctrlex_fixture.h LIBS tessaly_controls)
tessaly_gui_test(tst_listctrlex_draw SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_listctrlex_draw.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/tst_listctrlex_fixture.h LIBS tessaly_controls)
