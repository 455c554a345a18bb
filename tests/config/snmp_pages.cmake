# The SNMP, e-mail and SMS pages through their widgets.
pembrosk_gtest(snmp_set_page_test SOURCES snmp_set_page_test.cpp ${CMAKE_SOURCE_DIR}/tests/app/qt_sanitizer_suppressions.cpp
    LIBS pembrosk_config Qt6::Test LABELS gui config TIMEOUT 120)
# Pictures of the pages and the chooser for docs/ (not a test).
add_executable(snmp_pages_screenshot snmp_pages_screenshot.cpp)
target_link_libraries(snmp_pages_screenshot PRIVATE pembrosk_config)
pembrosk_gtest(email_sms_pages_test SOURCES email_sms_pages_test.cpp ${CMAKE_SOURCE_DIR}/tests/app/qt_sanitizer_suppressions.cpp
    LIBS pembrosk_config Qt6::Test LABELS gui config TIMEOUT 120)
