# A settings job with event rows whose own box is clear and modem boxes of another type, in the real main
# window with the real browser engine against an agent web server on loopback.
pembrosk_gtest(webcfg_settings_sheet_rows_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_sheet_rows_test.cpp ${CMAKE_CURRENT_LIST_DIR}/browser_test_process.cpp
    LIBS pembrosk_browser_sanitizer_options pembrosk_app pembrosk_test_support Qt6::Test
    LABELS webcfg browser gui
    TIMEOUT 180)
