# The program as a desktop citizen: what screen readers find, the window on a small screen, the
# command line, and what a run leaves behind.
tessaly_gui_test(tst_accessibility SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_accessibility.cpp
                 LIBS tessaly_app)
