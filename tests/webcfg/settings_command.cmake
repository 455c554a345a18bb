# "&Settings..." in the real main window with the real browser engine against agents on loopback.
pembrosk_gtest(webcfg_settings_command_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_command_test.cpp ${CMAKE_CURRENT_LIST_DIR}/browser_test_process.cpp
    LIBS pembrosk_browser_sanitizer_options pembrosk_app pembrosk_test_support Qt6::Test
    LABELS webcfg browser gui
    TIMEOUT 240)
