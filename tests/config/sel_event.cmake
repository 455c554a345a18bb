# The event chooser through its widgets.
pembrosk_gtest(sel_event_dlg_test SOURCES sel_event_dlg_test.cpp ${CMAKE_SOURCE_DIR}/tests/app/qt_sanitizer_suppressions.cpp
    LIBS pembrosk_config Qt6::Test LABELS gui config TIMEOUT 60)
