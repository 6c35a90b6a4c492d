# The main window: dialog units, templates and menus, the input panels and the main dialog.
tessaly_gui_test(tst_dialogunits SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dialogunits.cpp
                 LIBS tessaly_platform)
tessaly_gui_test(tst_templates SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_templates.cpp
                 LIBS tessaly_res)
tessaly_gui_test(tst_panels SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_panels.cpp
                 LIBS tessaly_panels)
tessaly_gui_test(tst_mainwindow SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mainwindow.cpp
                 LIBS tessaly_app)
