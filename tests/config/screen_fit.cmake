# The sheet and every dialog of the program on a 1366 x 768 screen in the three languages.
pembrosk_gtest(screen_fit_test SOURCES screen_fit_test.cpp ${CMAKE_SOURCE_DIR}/tests/app/qt_sanitizer_suppressions.cpp
    LIBS pembrosk_app Qt6::Test LABELS gui config TIMEOUT 120)
