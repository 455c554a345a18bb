# The names screen readers give the apply boxes of the "Configure" sheet.
pembrosk_gtest(accessible_names_test SOURCES accessible_names_test.cpp ${CMAKE_SOURCE_DIR}/tests/app/qt_sanitizer_suppressions.cpp
    LIBS pembrosk_config Qt6::Test LABELS gui config TIMEOUT 60)
