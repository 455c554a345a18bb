# The SNMP, e-mail, SMS and events pages in the real browser against the agent web server on loopback.
pembrosk_gtest(webcfg_snmp_pages_browser_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/snmp_pages_browser_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/browser_test_process.cpp
    LIBS pembrosk_browser_sanitizer_options pembrosk_webcfg_browser pembrosk_config pembrosk_test_support Qt6::Test
        Qt6::Widgets
    LABELS webcfg browser gui
    TIMEOUT 240)
