# The control tables' builder and binder, through real widgets.
pembrosk_gtest(control_binder_test SOURCES control_binder_test.cpp ${CMAKE_SOURCE_DIR}/tests/app/qt_sanitizer_suppressions.cpp
    LIBS pembrosk_config Qt6::Test LABELS gui config TIMEOUT 60)
pembrosk_gtest(message_box_test SOURCES message_box_test.cpp ${CMAKE_SOURCE_DIR}/tests/app/qt_sanitizer_suppressions.cpp
    LIBS pembrosk_config Qt6::Test LABELS gui config TIMEOUT 60)
