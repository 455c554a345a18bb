#The schedule, system time, modem and environment pages through their widgets in a real sheet.
pembrosk_gtest(periphery_pages_test SOURCES ${CMAKE_CURRENT_LIST_DIR} /
               periphery_pages_test.cpp ${CMAKE_SOURCE_DIR} / tests / app /
               qt_sanitizer_suppressions.cpp LIBS pembrosk_config Qt6::Test LABELS gui config TIMEOUT 120)
